/*
 * Builds the main window at once and gives each dialog a pair of functions to make and join it
 * later. The main window reaches the dialogs through its seams, while the dialogs reach one
 * another through what the join functions set. The lambdas keep references to vars and prompts, so
 * both must outlive this object.
 */
#include "Windows.h"

namespace ordovan {

// The catalogue is loaded while the arguments are evaluated, so vars is already filled when the
// other constructor makes Form1.
OrdovanWindows::OrdovanWindows(ComVars& vars, korvath::Prompts& prompts,
                               const std::filesystem::path& catalogueDir)
    : OrdovanWindows(vars, prompts, FindAndLoadCatalogue(vars, {catalogueDir})) {}

OrdovanWindows::OrdovanWindows(ComVars& vars, korvath::Prompts& prompts,
                               const CatalogueResult& catalogue)
    : Form1(std::make_unique<TForm1>(vars, prompts, catalogue)) {
    QWidget* owner = Form1.get();
    // The dialogs read the army; only the document, through the main window, writes it.
    const ComVars& army = vars;
    Form2.Set([&army, owner] { return std::make_unique<TForm2>(army, owner); },
              [this](TForm2& f) {
                  // Making the unit dialog also makes Form6 here, but the squad dialog waits until
                  // EditSquad is first called.
                  f.Form6 = Form6.get();
                  f.EditSquad = [this](const QString& caption) {
                      return Form4->ShowModal(caption);
                  };
              });
    Form4.Set([&army, owner] { return std::make_unique<TForm4>(army, owner); },
              [this](TForm4& f) {
                  f.Form7 = Form7.get();
                  f.Form8 = Form8.get();
              });
    Form5.Set([&army, &prompts, owner] { return std::make_unique<TForm5>(army, prompts, owner); },
              [this](TForm5& f) { f.Document = &Form1->Document(); });
    Form6.Set([owner] { return std::make_unique<TForm6>(owner); }, {});
    Form7.Set([&army, owner] { return std::make_unique<TForm7>(army, owner); }, {});
    Form8.Set([&army, owner] { return std::make_unique<TForm8>(army, owner); }, {});
    Form1->seams.showUnitDialog = [this](const QString& caption, UnitDraft draft) {
        return Form2->ShowModal(caption, std::move(draft));
    };
    Form1->seams.showSquadDialog = [this](const QString& caption) {
        return Form4->ShowModal(caption);
    };
    // Uses made(), so that asking about unfinished work does not itself create the unit dialog.
    Form1->seams.unitInProgress = [this]() -> const UnitRec* {
        return Form2.made() != nullptr ? Form2.made()->UnitInProgress() : nullptr;
    };
    Form1->seams.showErrorBox = [this](const QString& message) { Form6->ShowMessage(message); };
    // Index 1 gives the summary and any other index the roster cards; asking makes the print
    // dialog if needed.
    Form1->seams.chosenReport = [this] {
        return Form5->RadioIndex() == 1 ? Report::Summary : Report::RosterCards;
    };
    Form1->seams.showPrintDialog = [this] {
        Form5->show();
        Form5->raise();
        Form5->activateWindow();
    };
}

// The dialogs are children of the main window: they go first, while it still exists.
OrdovanWindows::~OrdovanWindows() {
    // Deleting a child takes it off its parent's list, so Form1 does not delete it a second time.
    Form8.reset();
    Form7.reset();
    Form6.reset();
    Form5.reset();
    Form4.reset();
    Form2.reset();
}

}  // namespace ordovan
