#pragma once
// What both programs do first: read the command line, answer on the terminal where no window
// is wanted, and set up the application for their window.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "common/DataFolders.h"

class QApplication;

namespace korvath {

// The program's arguments, its name first.
QStringList ArgumentsOf(int argc, char** argv);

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

// The window program's name (for the desktop's launcher and its settings) and icon.
void SetUpWindowProgram(QApplication& app, const QString& name, const QString& iconName);

}  // namespace korvath
