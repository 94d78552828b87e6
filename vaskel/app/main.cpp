// vaskel: the terrain generator. The command line is read first: --help, --version and a wrong
// command line answer on the terminal, -o writes a page without a window or a display;
// otherwise the window opens (see vaskel/cli/Options.h).
#include <QApplication>
#include <iostream>

#include "common/DataFolders.h"
#include "common/FileSizeLimit.h"
#include "common/qt/ProgramStart.h"
#include "common/qt/Prompts.h"
#include "vaskel/cli/Actions.h"
#include "vaskel/cli/Options.h"
#include "vaskel/core/TerrainCatalogue.h"
#include "vaskel/gui/Windows.h"

// Only Action::Window breaks out of the switch. The other actions return from their case, so what
// follows the switch serves the window alone, and the exit code is that of the function called
// there.
int main(int argc, char** argv) {
    korvath::IgnoreFileSizeSignal();
    korvath::IgnoreRelativeConfigHome();
    using vaskel::cli::Action;
    const vaskel::cli::Options options =
        vaskel::cli::ParseOptions(korvath::ArgumentsOf(argc, argv));
    switch (options.action) {
        case Action::Help:
        case Action::Version:
            return korvath::AnswerOnTerminal(options.message, true, 0);
        case Action::Misuse:
            return korvath::AnswerOnTerminal(options.message, false, vaskel::cli::kMisuse);
        case Action::Print: {
            // Qt picks its platform plugin while QApplication is constructed, so the variable has
            // to be set before app exists.
            qputenv("QT_QPA_PLATFORM", "offscreen");  // no window, no display needed
            korvath::KeepQtQuiet();
            QApplication app(argc, argv);
            return vaskel::cli::PrintLayoutToFile(options, korvath::ProcessEnvironment(), std::cout,
                                                  std::cerr);
        }
        case Action::Text: {
            korvath::KeepQtQuiet();
            // Text and lint lay out no page, so a QCoreApplication is enough and no GUI platform
            // is started.
            QCoreApplication app(argc, argv);
            return vaskel::cli::LayoutsToText(options, korvath::ProcessEnvironment(), std::cout,
                                              std::cerr);
        }
        case Action::Lint: {
            korvath::KeepQtQuiet();
            QCoreApplication app(argc, argv);
            return vaskel::cli::LintToOutput(options, korvath::ProcessEnvironment(), std::cout,
                                             std::cerr);
        }
        case Action::Window:
            break;
    }
    // Asked before the display and before a window is built, so a --catalogue folder that is
    // refused ends with kMisuse and nothing opened.
    if (!korvath::GivenFolderHolds(options.catalogue, vaskel::kTerrainFileName))
        return vaskel::cli::kMisuse;
    if (!korvath::HasDisplay(argc, argv))
        return korvath::AnswerOnTerminal("vaskel: no display; use -o to write a layout without one",
                                         false, 1);
    // Has to stay ahead of QApplication. The value is held in a local declared before app, so it
    // also outlives the application object.
    const auto fonts = korvath::ReadFontConfigurationEarly();
    QApplication app(argc, argv);
    korvath::SetUpWindowProgram(app, "vaskel", "org.korvath.vaskel");
    // prompts and vars come before windows, which is handed both. Locals are destroyed in reverse
    // order, so the windows go while what they refer to still exists.
    korvath::QtPrompts prompts;
    vaskel::Globvars vars;
    vaskel::VaskelWindows windows(
        vars, prompts,
        korvath::CatalogueFolders(korvath::ProcessEnvironment(), options.catalogue, std::nullopt,
                                  "terrain"));
    if (options.seed)
        windows.Form1->UseSeedOnce(*options.seed);
    windows.Form1->show();
    return app.exec();
}
