// ordovan: the army list builder. The command line is read first: --help, --version and a
// wrong command line answer on the terminal, --print, --check and --text work without a window
// or a display; otherwise the window opens (see ordovan/cli/Options.h).
#include <QApplication>
#include <QTimer>
#include <iostream>

#include "common/DataFolders.h"
#include "common/FileSizeLimit.h"
#include "common/qt/ProgramStart.h"
#include "common/qt/Prompts.h"
#include "ordovan/cli/Actions.h"
#include "ordovan/cli/Options.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/ComVars.h"
#include "ordovan/gui/RaceChoice.h"
#include "ordovan/gui/Windows.h"

int main(int argc, char** argv) {
    korvath::IgnoreFileSizeSignal();
    korvath::IgnoreRelativeConfigHome();
    using ordovan::cli::Action;
    const ordovan::cli::Options options =
        ordovan::cli::ParseOptions(korvath::ArgumentsOf(argc, argv));
    switch (options.action) {
        case Action::Help:
        case Action::Version:
            return korvath::AnswerOnTerminal(options.message, true, 0);
        case Action::Misuse:
            return korvath::AnswerOnTerminal(options.message, false, ordovan::cli::kMisuse);
        case Action::Print: {
            qputenv("QT_QPA_PLATFORM", "offscreen");  // no window, no display needed
            korvath::KeepQtQuiet();
            QApplication app(argc, argv);
            return ordovan::cli::PrintToFile(options, korvath::ProcessEnvironment(), std::cerr);
        }
        case Action::Lint: {
            korvath::KeepQtQuiet();
            QCoreApplication app(argc, argv);
            return ordovan::cli::LintToOutput(options, korvath::ProcessEnvironment(), std::cout,
                                              std::cerr);
        }
        case Action::Import: {
            korvath::KeepQtQuiet();
            QCoreApplication app(argc, argv);
            return ordovan::cli::ImportToFile(options, korvath::ProcessEnvironment(), std::cin,
                                              std::cerr);
        }
        case Action::Check:
        case Action::Text:
        case Action::Diff:
        case Action::Changes: {
            korvath::KeepQtQuiet();
            QCoreApplication app(argc, argv);  // for the settings; no display needed
            const auto env = korvath::ProcessEnvironment();
            const auto act = options.action == Action::Check  ? ordovan::cli::CheckToOutput
                             : options.action == Action::Text ? ordovan::cli::TextToOutput
                             : options.action == Action::Diff ? ordovan::cli::DiffToOutput
                                                              : ordovan::cli::ChangesToOutput;
            return act(options, env, std::cout, std::cerr);
        }
        case Action::Window:
            break;
    }
    if (!korvath::GivenFolderHolds(options.catalogue, ordovan::kCatalogueFileName))
        return ordovan::cli::kMisuse;
    if (!korvath::HasDisplay(argc, argv))
        return korvath::AnswerOnTerminal(
            "ordovan: no display; use --print, --check, --text or --changes without one", false, 1);
    auto fonts = korvath::ReadFontConfigurationEarly();
    QApplication app(argc, argv);
    korvath::SetUpWindowProgram(app, "ordovan", "org.korvath.ordovan");
    auto vars = std::make_unique<ordovan::ComVars>();
    korvath::QtPrompts prompts;
    // With no catalogue at hand, a race folder's (the race last used, or the player's choice).
    const auto folders = ordovan::StartFolders(korvath::ProcessEnvironment(), options.catalogue,
                                               options.army, prompts);
    if (!folders)
        return 0;  // the player chose no race
    const ordovan::CatalogueResult catalogue = ordovan::FindAndLoadCatalogue(*vars, *folders);
    // The window's texts need the font configuration, read meanwhile on its own thread: waited
    // for here, not read a second time on this one.
    fonts.join();
    ordovan::OrdovanWindows windows(*vars, prompts, catalogue);
    QObject::connect(windows.Form1.get(), &ordovan::TForm1::Closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    windows.Form1->show();
    korvath::QuitAtFirstShowWhenAsked(app);
    // At logout the session sends SIGTERM (or SIGHUP): the army is kept for the next start.
    korvath::OnSessionEnd(windows.Form1.get(), [&windows] {
        windows.Form1->EndSession();
        QCoreApplication::exit(0);  // every dialog's loop ends too, with no question asked
    });
    // A copy of an army left by a run that did not end normally is offered first, then the
    // army file given is opened.
    std::optional<QString> army;
    if (options.army)
        army = QString::fromStdString(options.army->string());
    QTimer::singleShot(0, windows.Form1.get(),
                       [&windows, army] { windows.Form1->OpenAtStart(army); });
    return app.exec();
}
