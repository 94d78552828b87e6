#include "Windows.h"

namespace ordovan {

OrdovanWindows::OrdovanWindows(ComVars& vars, korvath::Prompts& prompts,
                               const std::filesystem::path& catalogueDir)
    : OrdovanWindows(vars, prompts, FindAndLoadCatalogue(vars, {catalogueDir})) {}

OrdovanWindows::OrdovanWindows(ComVars& vars, korvath::Prompts& prompts,
                               const CatalogueResult& catalogue)
    : Form1(std::make_unique<TForm1>(vars, prompts, catalogue)),
      Form2(std::make_unique<TForm2>(vars, Form1.get())),
      Form4(std::make_unique<TForm4>(vars, Form1.get())),
      Form5(std::make_unique<TForm5>(vars, prompts, Form1.get())),
      Form6(std::make_unique<TForm6>(Form1.get())),
      Form7(std::make_unique<TForm7>(vars, Form1.get())),
      Form8(std::make_unique<TForm8>(vars, Form1.get())) {
    Form2->Form1 = Form1.get();
    Form2->Form4 = Form4.get();
    Form2->Form6 = Form6.get();
    Form4->Form1 = Form1.get();
    Form4->Form2 = Form2.get();
    Form4->Form7 = Form7.get();
    Form4->Form8 = Form8.get();
    Form1->seams.showUnitDialog = [this](const QString& caption) { Form2->ShowModal(caption); };
    Form1->seams.showSquadDialog = [this](const QString& caption) { Form4->ShowModal(caption); };
    Form1->seams.showErrorBox = [this](const QString& message) { Form6->ShowMessage(message); };
    Form1->seams.chosenReport = [this] {
        return Form5->RadioIndex() == 1 ? Report::Summary : Report::RosterCards;
    };
    Form5->Document = &Form1->Document();
    Form1->seams.showPrintDialog = [this] {
        Form5->show();
        Form5->raise();
        Form5->activateWindow();
    };
}

// The dialogs are children of the main window: they go first, while it still exists.
OrdovanWindows::~OrdovanWindows() {
    Form8.reset();
    Form7.reset();
    Form6.reset();
    Form5.reset();
    Form4.reset();
    Form2.reset();
}

}  // namespace ordovan
