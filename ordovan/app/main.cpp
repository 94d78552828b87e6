// ordovan: the army list builder. The command line is read first: --help, --version and a
// wrong command line answer on the terminal, --print works without a window or a display;
// otherwise the window opens (see ordovan/cli/Options.h).
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <iostream>

#include "common/DataFolders.h"
#include "common/qt/Fonts.h"
#include "common/qt/Prompts.h"
#include "ordovan/Windows.h"
#include "ordovan/cli/Actions.h"
#include "ordovan/cli/Options.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/ComVars.h"

namespace {

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Without a window, what Qt itself has to say (no runtime folder, a printer that could not
// start) is no news to the player: only the program's own messages reach the terminal.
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
    using ordovan::cli::Action;
    const ordovan::cli::Options options = ordovan::cli::ParseOptions(Arguments(argc, argv));
    switch (options.action) {
        case Action::Help:
        case Action::Version:
            std::fputs(qPrintable(options.message + "\n"), stdout);
            return 0;
        case Action::Misuse:
            std::fputs(qPrintable(options.message + "\n"), stderr);
            return ordovan::cli::kMisuse;
        case Action::Print: {
            qputenv("QT_QPA_PLATFORM", "offscreen");  // no window, no display needed
            qInstallMessageHandler(QuietQt);
            QApplication app(argc, argv);
            korvath::InstallFontSubstitutes();
            return ordovan::cli::PrintToFile(options, Environment(), std::cerr);
        }
        case Action::Window:
            break;
    }

    // A catalogue folder given on the command line is the only one tried.
    if (options.catalogue &&
        !korvath::FirstFolderHolding({*options.catalogue}, ordovan::kCatalogueFileName)) {
        std::cerr << "There is no " << ordovan::kCatalogueFileName << " in "
                  << options.catalogue->string() << ".\n";
        return ordovan::cli::kMisuse;
    }
    QApplication app(argc, argv);
    app.setApplicationName("ordovan");
    app.setDesktopFileName("ordovan");
    app.setWindowIcon(QIcon::fromTheme("korvath-ordovan", QIcon(":/icons/korvath-ordovan.svg")));
    korvath::InstallFontSubstitutes();
    auto vars = std::make_unique<ordovan::ComVars>();
    const auto folders =
        korvath::CatalogueFolders(Environment(), options.catalogue, options.army, "valdrin");
    korvath::QtPrompts prompts;
    ordovan::OrdovanWindows windows(*vars, prompts, ordovan::FindAndLoadCatalogue(*vars, folders));
    QObject::connect(windows.Form1.get(), &ordovan::TForm1::Closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    windows.Form1->show();
    if (options.army && !vars->CatalogMissing) {
        const QString army = QString::fromStdString(options.army->string());
        QTimer::singleShot(0, windows.Form1.get(),
                           [&windows, army] { windows.Form1->LoadArmy(army); });
    }
    return app.exec();
}
