/*
 * Takes a program from raw argv bytes to a Qt application ready for its window. Arguments are
 * decoded by ArgumentsOf and read by ParseArguments; a file name among them has to go back through
 * ArgumentBytes before it reaches the file system, because a byte that is not UTF-8 travels inside
 * the QString as a lone low surrogate. The other functions settle the environment, messages,
 * fonts, signals and icon. The session-end code shares one socket pair between a signal handler,
 * which writes to it, and a notifier on the event loop, which reads it.
 */
#include "ProgramStart.h"

#include "common/TextFields.h"

#include <fontconfig/fontconfig.h>

#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string_view>

namespace korvath {

void AddOptions(QCommandLineParser& parser, const std::vector<CommandOption>& table) {
    // An empty value name is what makes an option a switch for QCommandLineParser, so a null
    // `value` is passed on as "".
    for (const CommandOption& option : table)
        parser.addOption({option.names, option.help, option.value != nullptr ? option.value : ""});
}

std::optional<std::pair<FirstAnswer, QString>> ParseArguments(QCommandLineParser& parser,
                                                              const QStringList& arguments,
                                                              const QString& program,
                                                              const QString& version) {
    // parse() only reports, where process() would print and end the program itself. An error is
    // answered first, so a misuse wins even when --help is on the same line.
    if (!parser.parse(arguments))
        return std::pair{FirstAnswer::Misuse, parser.errorText()};
    // "help" and "version" are looked up by these names, so the caller's option table has to
    // contain them. Qt puts the <executable_name> placeholder in its help text while no
    // application object exists.
    if (parser.isSet("help"))
        return std::pair{FirstAnswer::Help,
                         parser.helpText().replace("<executable_name>", program)};
    if (parser.isSet("version"))
        return std::pair{FirstAnswer::Version, program + " " + version};
    return std::nullopt;
}

namespace {

constexpr char16_t kByteEscape = 0xDC00;  // + a byte from 0x80: a lone low surrogate

// Valid sequences are decoded whole, and a byte that starts none becomes one escape unit. The
// bytes 63 61 66 E9 ("caf" and a Windows-1252 e-acute) give "caf" followed by U+DCE9.
QString DecodeArgument(std::string_view bytes) {
    QString text;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = Utf8SequenceAt(bytes, at);
        if (length == 0) {
            // The cast matters where char is signed: E9 would count as -23 and give U+DBE9, a high
            // surrogate outside the escape range.
            text += QChar(kByteEscape + static_cast<unsigned char>(bytes[at]));
            ++at;
        } else {
            text += QString::fromUtf8(bytes.data() + at, static_cast<qsizetype>(length));
            at += length;
        }
    }
    return text;
}

}  // namespace

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << DecodeArgument(argv[i]);
    return arguments;
}

// The inverse of DecodeArgument: text between escapes is turned into UTF-8 a run at a time, and
// each escape adds its single byte.
std::string ArgumentBytes(const QString& argument) {
    std::string bytes;
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
        bytes += argument.mid(runStart, end - runStart).toStdString();
    };
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const char16_t unit = argument[i].unicode();
        // A low surrogate behind a high one is half of a real character, not an escape: U+1F4C0 is
        // stored as D83D DCC0, and DCC0 alone would be taken for the byte C0.
        const bool escape = unit >= kByteEscape + 0x80 && unit <= kByteEscape + 0xFF &&
                            (i == 0 || !argument[i - 1].isHighSurrogate());
        if (escape) {
            flush(i);
            bytes += static_cast<char>(unit - kByteEscape);
            runStart = i + 1;
        }
    }
    // The text after the last escape, or the whole argument when it has none.
    flush(argument.size());
    return bytes;
}

void IgnoreRelativeConfigHome() {
    const QByteArray home = qgetenv("XDG_CONFIG_HOME");
    if (!home.isEmpty() && !home.startsWith('/'))
        qunsetenv("XDG_CONFIG_HOME");
}

// Hands `status` back so that a caller can print and return in one statement.
int AnswerOnTerminal(const QString& text, bool toStdout, int status) {
    std::fputs(qPrintable(text + "\n"), toStdout ? stdout : stderr);
    return status;
}

namespace {
// Debug, info and warning messages are dropped. After a fatal one Qt still ends the program once
// this returns.
void CriticalOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs(qPrintable(message + "\n"), stderr);
}
}  // namespace

void KeepQtQuiet() {
    qInstallMessageHandler(CriticalOnly);
}

SearchEnvironment ProcessEnvironment() {
    return SearchEnvironment::OfThisProcess(QCoreApplication::applicationDirPath().toStdString());
}

bool GivenFolderHolds(const std::optional<std::filesystem::path>& folder, const char* fileName) {
    // The search is run over a list of this one folder, so no other can satisfy it.
    if (!folder || FirstFolderHolding({*folder}, fileName))
        return true;
    std::cerr << "There is no " << fileName << " in " << folder->string() << ".\n";
    return false;
}

// A variable set to nothing counts as missing. The platform's name is not checked: "-platform
// offscreen" is enough for true.
bool HasDisplay(int argc, char** argv) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform" ||
            argument.starts_with("-platform=") || argument.starts_with("--platform="))
            return true;
    }
    return false;
}

// The caller has to keep the returned object: a std::jthread joins when destroyed, so dropping it
// would make the call wait for FcInit.
std::jthread ReadFontConfigurationEarly() {
    // Fontconfig's set-up is safe to run from two threads: whichever finishes first is kept.
    return std::jthread([] { FcInit(); });
}

namespace {

// The signal handler only writes a byte to this pair; the event loop reads it.
int sessionEndPipe[2] = {-1, -1};

// Only async-signal-safe calls are allowed here, and write() is one. The socket does not block, so
// a full buffer merely loses a byte while others are already waiting to wake the loop.
void SessionEndSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(sessionEndPipe[1], &byte, 1);
}

}  // namespace

void OnSessionEnd(QObject* context, std::function<void()> end) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sessionEndPipe) != 0)
        return;  // the program dies at the signal, as it would without this
    auto* notifier = new QSocketNotifier(sessionEndPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context,
                     [notifier, end = std::move(end)] {
                         char byte = 0;
                         // Several signals may have left several bytes; the non-blocking read ends
                         // the loop once they are gone.
                         while (::read(sessionEndPipe[0], &byte, 1) > 0) {
                         }
                         notifier->setEnabled(false);  // once is enough
                         end();
                     });
    // The handlers go in last, when the socket pair and its reader exist. SA_RESTART lets
    // interrupted system calls that support it resume instead of failing with EINTR.
    struct sigaction action {};
    action.sa_handler = SessionEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

void QuitAtFirstShowWhenAsked(QApplication& app) {
    // Even an empty value counts as set. The zero timer fires from the event loop; calling quit()
    // directly before the loop runs would have no effect.
    if (qEnvironmentVariableIsSet("KORVATH_QUIT_AT_FIRST_SHOW"))
        QTimer::singleShot(0, &app, &QApplication::quit);
}

QIcon ProgramIcon(const QString& id) {
    if (QIcon::hasThemeIcon(id))
        return QIcon::fromTheme(id);
    // Read as PNG, said outright: a reader left to guess asks every image plugin first.
    // One folder per size built in (desktop/Icons.cmake says which).
    QIcon icon;
    for (const QString& size : QDir(":/icons").entryList(QDir::Dirs)) {
        QImageReader reader(QString(":/icons/%1/%2.png").arg(size, id), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        // A size folder without this id gives a null image and is passed over; when no folder has
        // it, the icon returned is null.
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

void SetUpWindowProgram(QApplication& app, const QString& name, const QString& id) {
    app.setApplicationName(name);
    app.setDesktopFileName(id);
}

}  // namespace korvath
