// vaskel: the terrain generator. The command line is read first: --help, --version and a wrong
// command line answer on the terminal, -o writes a page without a window or a display;
// otherwise the window opens (see vaskel/cli/Options.h).
#include <QApplication>
#include <cstdio>
#include <iostream>

#include "common/DataFolders.h"
#include "common/qt/Fonts.h"
#include "common/qt/Prompts.h"
#include "vaskel/Windows.h"
#include "vaskel/cli/Actions.h"
#include "vaskel/cli/Options.h"
#include "vaskel/core/TerrainCatalogue.h"

namespace {

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Without a window, only the program's own messages reach the terminal.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs(qPrintable(message + "\n"), stderr);
}

korvath::SearchEnvironment Environment() {
    return korvath::SearchEnvironment::OfThisProcess(
        QCoreApplication::applicationDirPath().toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    using vaskel::cli::Action;
    const vaskel::cli::Options options = vaskel::cli::ParseOptions(Arguments(argc, argv));
    switch (options.action) {
        case Action::Help:
        case Action::Version:
            std::fputs(qPrintable(options.message + "\n"), stdout);
            return 0;
        case Action::Misuse:
            std::fputs(qPrintable(options.message + "\n"), stderr);
            return vaskel::cli::kMisuse;
        case Action::Print: {
            qputenv("QT_QPA_PLATFORM", "offscreen");  // no window, no display needed
            qInstallMessageHandler(QuietQt);
            QApplication app(argc, argv);
            return vaskel::cli::PrintLayoutToFile(options, Environment(), std::cout, std::cerr);
        }
        case Action::Window:
            break;
    }
    // A catalogue folder given on the command line is the only one tried.
    if (options.catalogue &&
        !korvath::FirstFolderHolding({*options.catalogue}, vaskel::kTerrainFileName)) {
        std::cerr << "There is no " << vaskel::kTerrainFileName << " in "
                  << options.catalogue->string() << ".\n";
        return vaskel::cli::kMisuse;
    }
    QApplication app(argc, argv);
    app.setApplicationName("vaskel");
    app.setDesktopFileName("vaskel");
    app.setWindowIcon(QIcon::fromTheme("korvath-vaskel", QIcon(":/icons/korvath-vaskel.svg")));
    korvath::InstallFontSubstitutes();
    korvath::QtPrompts prompts;
    vaskel::Globvars vars;
    vaskel::VaskelWindows windows(
        vars, prompts,
        korvath::CatalogueFolders(Environment(), options.catalogue, std::nullopt, "terrain"));
    if (options.seed)
        windows.Form1->UseSeedOnce(*options.seed);
    windows.Form1->show();
    return app.exec();
}
