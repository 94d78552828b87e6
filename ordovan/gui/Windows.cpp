#include "Windows.h"

namespace ordovan {

OrdovanWindows::OrdovanWindows(ComVars& vars, korvath::Prompts& prompts,
                               const std::filesystem::path& catalogueDir)
    : OrdovanWindows(vars, prompts, FindAndLoadCatalogue(vars, {catalogueDir})) {}

OrdovanWindows::OrdovanWindows(ComVars& vars, korvath::Prompts& prompts,
                               const CatalogueResult& catalogue)
    : Form1(std::make_unique<TForm1>(vars, prompts, catalogue)) {
    QWidget* owner = Form1.get();
    Form2.Set([&vars, owner] { return std::make_unique<TForm2>(vars, owner); },
              [this](TForm2& f) {
                  f.Form1 = Form1.get();
                  f.Form4 = Form4.get();
                  f.Form6 = Form6.get();
              });
    Form4.Set([&vars, owner] { return std::make_unique<TForm4>(vars, owner); },
              [this](TForm4& f) {
                  f.Form1 = Form1.get();
                  f.Form2 = Form2.get();
                  f.Form7 = Form7.get();
                  f.Form8 = Form8.get();
              });
    Form5.Set([&vars, &prompts, owner] { return std::make_unique<TForm5>(vars, prompts, owner); },
              [this](TForm5& f) { f.Document = &Form1->Document(); });
    Form6.Set([owner] { return std::make_unique<TForm6>(owner); }, {});
    Form7.Set([&vars, owner] { return std::make_unique<TForm7>(vars, owner); }, {});
    Form8.Set([&vars, owner] { return std::make_unique<TForm8>(vars, owner); }, {});
    Form1->seams.showUnitDialog = [this](const QString& caption) { Form2->ShowModal(caption); };
    Form1->seams.showSquadDialog = [this](const QString& caption) { Form4->ShowModal(caption); };
    Form1->seams.showErrorBox = [this](const QString& message) { Form6->ShowMessage(message); };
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
    Form8.reset();
    Form7.reset();
    Form6.reset();
    Form5.reset();
    Form4.reset();
    Form2.reset();
}

}  // namespace ordovan
