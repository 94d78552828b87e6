#pragma once
// What both programs do first: read the command line, answer on the terminal where no window
// is wanted, and set up the application for their window.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/DataFolders.h"

class QApplication;
class QCommandLineParser;
class QObject;
class QIcon;

namespace korvath {

// The program's arguments, its name first. UTF-8 is decoded; every other byte is kept as one
// escape character (U+DC80 to U+DCFF), so that ArgumentBytes gives back exactly what was
// typed: a file named in Windows-1252 bytes is found.
QStringList ArgumentsOf(int argc, char** argv);
// One option of a command line: its names, its help and the name of its value (none for a
// switch). The programs list theirs in a table and add them all.
struct CommandOption {
    QStringList names;
    const char* help;
    const char* value = nullptr;
};
void AddOptions(QCommandLineParser& parser, const std::vector<CommandOption>& table);

// Reads the arguments with the options added to `parser`, and gives what every command line
// answers alike, when it does: a command line that cannot be read (its error), --help (the help
// text) or --version ("<program> <version>"). Nothing when the program goes on.
enum class FirstAnswer { Misuse, Help, Version };
std::optional<std::pair<FirstAnswer, QString>> ParseArguments(QCommandLineParser& parser,
                                                              const QStringList& arguments,
                                                              const QString& program,
                                                              const QString& version);
// A program's options for such an answer (its Options has `action` with Misuse, Help and
// Version, and `message`); a misuse adds "Try '<program> --help'.".
template <typename Options>
Options AnswerOptions(FirstAnswer answer, const QString& text, const QString& program) {
    using Action = decltype(Options::action);
    Options o;
    o.action = answer == FirstAnswer::Misuse ? Action::Misuse
               : answer == FirstAnswer::Help ? Action::Help
                                             : Action::Version;
    o.message = answer == FirstAnswer::Misuse ? text + "\nTry '" + program + " --help'." : text;
    return o;
}

// The bytes of an argument (or of a value in it) as the program got them.
std::string ArgumentBytes(const QString& argument);
inline std::filesystem::path ArgumentPath(const QString& argument) {
    return std::filesystem::path(ArgumentBytes(argument));
}

// A relative XDG_CONFIG_HOME is ignored, as the base directory rules say (Qt would put the
// settings under the current folder): unset before anything reads the settings.
void IgnoreRelativeConfigHome();

// A text the command line answers with (help, version, a misuse) on stdout or stderr, and the
// exit status to end with.
int AnswerOnTerminal(const QString& text, bool toStdout, int status);

// Without a window, what Qt itself has to say (no runtime folder, a printer that could not
// start) is no news to the player: only critical messages reach the terminal.
void KeepQtQuiet();

// Where catalogues are looked for, for this process (once the application object exists).
SearchEnvironment ProcessEnvironment();

// A folder given with --catalogue is the only one tried: false, with a message on stderr, when
// it does not hold the file. True when no folder was given.
bool GivenFolderHolds(const std::optional<std::filesystem::path>& folder, const char* fileName);

// Whether a window can be shown: a display (DISPLAY or WAYLAND_DISPLAY), or a platform chosen
// with -platform or QT_QPA_PLATFORM. Without one, Qt would abort the program with its own
// advice; the program says so in one line instead.
bool HasDisplay(int argc, char** argv);

// Reads the system's font configuration on a thread of its own while Qt starts (loading its
// libraries and plugins), instead of at the window's first text. Called just before the
// application object; joined before the first window is made (else its first text would read
// the configuration a second time), or when the returned object goes.
std::jthread ReadFontConfigurationEarly();

// At logout the session sends SIGTERM (SIGHUP when its terminal goes): `end` runs on the
// window's thread, from the event loop, instead of the program dying on the spot. Called once,
// after the application object.
void OnSessionEnd(QObject* context, std::function<void()> end);

// For the start-up benchmark: when KORVATH_QUIT_AT_FIRST_SHOW is set, the program ends as soon
// as the events that show its window have been handled.
void QuitAtFirstShowWhenAsked(QApplication& app);

// The program's icon: the installed theme's, else the PNGs built into the program
// (":/icons/<size>/<id>.png"). PNG, not SVG: reading an SVG loads Qt's SVG engine and every
// image plugin before the window can show.
QIcon ProgramIcon(const QString& id);

// The window program's name (for its settings) and its reverse-DNS id, which names its
// launcher ("<id>.desktop"). The main window sets the icon (ProgramIcon); its dialogs take it
// from there.
void SetUpWindowProgram(QApplication& app, const QString& name, const QString& id);

}  // namespace korvath
