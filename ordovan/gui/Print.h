#pragma once
// The print dialog (TForm5): the report choice, fast printing, the printer, and one whole
// print job over the army. It is modeless: the army list window stays usable.

#include <QDialog>
#include <QPrinter>
#include <memory>

#include "ordovan/core/ComVars.h"
#include "ordovan/core/PrintJob.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace korvath {
class Prompts;
}

namespace ordovan {

class ArmyDocument;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    TForm5(const ComVars& vars, korvath::Prompts& prompts, QWidget* parent = nullptr);

    // The army printed: its file tells where a PDF is offered.
    const ArmyDocument* Document = nullptr;

    QGroupBox* RadioGroup1;
    QRadioButton* RosterCardItem;  // index 0, "Roster Card Per Unit"
    QRadioButton* SummaryItem;     // index 1, "Army List Summery"
    QCheckBox* FastPrintCheck;
    QPushButton* BitBtn1;
    QPushButton* PrintBut;
    QFrame* Panel1;
    QLabel* Panel1Caption;

    int RadioIndex() const;
    void PrintButClick();
    void BitBtn1Click();
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;  // Esc presses Cancel

private:
    const ComVars& vars_;
    korvath::Prompts& prompts_;
    // Made at the first print: setting up a printer loads the print system's plugin, which the
    // window's start need not wait for. Kept afterwards, so the chosen printer is offered again.
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace ordovan
