#include "ProgramStart.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <iostream>

namespace korvath {

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int AnswerOnTerminal(const QString& text, bool toStdout, int status) {
    std::fputs(qPrintable(text + "\n"), toStdout ? stdout : stderr);
    return status;
}

namespace {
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
    if (!folder || FirstFolderHolding({*folder}, fileName))
        return true;
    std::cerr << "There is no " << fileName << " in " << folder->string() << ".\n";
    return false;
}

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

void SetUpWindowProgram(QApplication& app, const QString& name, const QString& iconName) {
    app.setApplicationName(name);
    app.setDesktopFileName(name);
    app.setWindowIcon(QIcon::fromTheme(iconName, QIcon(":/icons/" + iconName + ".svg")));
}

}  // namespace korvath
