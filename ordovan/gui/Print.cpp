/*
 * Lets the player choose a report and prints the army, in a dialog that hides itself instead of
 * closing. The constructor lays out the controls at fixed places; PrintButClick then gathers the
 * choices, prepares the printer, asks the player about it and runs the whole job before it
 * returns. A wait message covers the report choice meanwhile. Turning down the printer or a failed
 * job leaves the dialog open for another try, while success hides it.
 */
#include "Print.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "common/TextFields.h"
#include "common/qt/Controls.h"
#include "common/qt/DisplayText.h"
#include "common/qt/Fonts.h"
#include "common/qt/Papers.h"
#include "common/qt/Prompts.h"
#include "ordovan/core/ArmyDocument.h"
#include "ordovan/core/PrintJob.h"
#include "ordovan/print/ArmyPrinter.h"

namespace ordovan {

TForm5::TForm5(const ComVars& vars, korvath::Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      vars_(vars),
      prompts_(prompts) {
    setObjectName("Form5");
    setWindowTitle("Print Army List");
    setModal(false);
    setFont(korvath::PixelFont("MS Sans Serif", 11));
    setFixedSize(338, 188);  // an outer size of 346 x 215 with the title bar and border

    RadioGroup1 = new QGroupBox(" Choose Report ", this);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setGeometry(24, 16, 289, 81);
    RosterCardItem = new QRadioButton("Roster Card Per Unit", RadioGroup1);
    RosterCardItem->setGeometry(8, 20, 270, 20);
    SummaryItem = new QRadioButton("Army List Summery", RadioGroup1);
    SummaryItem->setGeometry(8, 48, 270, 20);
    RosterCardItem->setChecked(true);

    FastPrintCheck =
        new QCheckBox("Fast printing on inkjet and bubblejet printers (no borders)", this);
    FastPrintCheck->setObjectName("FastPrintCheck");
    FastPrintCheck->setGeometry(32, 104, 289, 17);
    // The long caption was laid out for a narrower face: the box may use the dialog's width,
    // and the font shrinks by a pixel or two rather than the caption being cut off.
    FastPrintCheck->resize(
        std::min(width() - 34, std::max(289, FastPrintCheck->sizeHint().width())), 17);
    // The box is 289 to 304 wide, as 338 - 34 = 304. Starting from the dialog's 11 pixels, the
    // loop tries 10 and then 9 and stops as soon as the caption fits.
    for (int pixels = 10;
         FastPrintCheck->sizeHint().width() > FastPrintCheck->width() && pixels >= 9; --pixels) {
        QFont smaller = FastPrintCheck->font();
        smaller.setPixelSize(pixels);
        FastPrintCheck->setFont(smaller);
    }

    BitBtn1 = korvath::PlaceButton(this, "BitBtn1", "Cancel", QRect(48, 144, 97, 25));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    PrintBut = korvath::PlaceButton(this, "PrintBut", "Print", QRect(192, 144, 97, 25));
    PrintBut->setIcon(
        QIcon::fromTheme("document-print", style()->standardIcon(QStyle::SP_DialogOkButton)));
    // QDialog makes its buttons auto-default, so that Enter presses one; with this off for both,
    // Enter does not start a print by accident.
    PrintBut->setAutoDefault(false);
    BitBtn1->setAutoDefault(false);

    // Lies over the report choice and stays hidden except during a job.
    Panel1 = korvath::PlacePanel(this, "Panel1", QRect(8, 32, 321, 89));
    Panel1->setAutoFillBackground(true);
    Panel1Caption = new QLabel("Printing.............. Please Wait", Panel1);
    Panel1Caption->setGeometry(2, 2, 317, 85);
    Panel1Caption->setAlignment(Qt::AlignCenter);
    Panel1Caption->setFont(korvath::PixelFont("MS Sans Serif", 13, true));
    Panel1->hide();

    connect(PrintBut, &QPushButton::clicked, this, &TForm5::PrintButClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm5::BitBtn1Click);
}

int TForm5::RadioIndex() const {
    return SummaryItem->isChecked() ? 1 : 0;
}

void TForm5::showEvent(QShowEvent* event) {
    // A finished job hides the dialog with the wait message still up, so each showing has to clear
    // it first.
    FormActivate();
    QDialog::showEvent(event);
}

void TForm5::FormActivate() {
    Panel1->hide();
}

void TForm5::BitBtn1Click() {
    // Only hides: the chosen report, the fast print tick and the printer are still there at the
    // next showing.
    hide();
}

void TForm5::reject() {
    BitBtn1Click();
}

void TForm5::PrintButClick() {
    // A print to a file is offered as <race>-roster-cards.pdf or <race>-summary.pdf beside the
    // army file (or in the current folder), with the report's title.
    PrintChoices choices;
    choices.report = RadioIndex() == 1 ? Report::Summary : Report::RosterCards;
    choices.fastPrint = FastPrintCheck->isChecked();
    if (printer_ == nullptr)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Proposed anew for each print, since the printer is kept while the report or the army's file
    // may have changed.
    korvath::ProposePrintFile(
        *printer_,
        ReportPdfPath(vars_, choices.report,
                      Document != nullptr ? Document->FileName() : std::filesystem::path()),
        korvath::ToDisplay(ReportTitle(vars_, choices.report)));
    // Has to come before the printer dialog, which then starts from the last layout; the layout is
    // remembered only once the player has accepted.
    korvath::UseLastPageLayout(*printer_);
    if (!prompts_.AskPrinter(this, *printer_))
        return;  // the dialog stays open
    korvath::RememberPageLayout(*printer_);
    Panel1->show();
    Panel1->raise();
    // Paints at once. The job runs within this click, so an ordinary update would wait until the
    // job was over.
    Panel1->repaint();
    const korvath::Outcome outcome = PrintArmyTo(*printer_, vars_, choices);
    if (!outcome.ok()) {
        Panel1->hide();
        prompts_.Tell(this, "Print Army List", QString::fromStdString(outcome.error));
        return;
    }
    hide();
}

}  // namespace ordovan
