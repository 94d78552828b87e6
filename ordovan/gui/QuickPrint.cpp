#include "QuickPrint.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

#include "common/qt/DisplayText.h"
#include "common/qt/Papers.h"
#include "common/qt/Prompts.h"
#include "ordovan/core/PrintJob.h"
#include "ordovan/print/ArmyPrinter.h"

namespace ordovan {

using korvath::ToDisplay;

namespace {

void Print(QWidget* owner, korvath::Prompts& prompts, QPrinter& printer, const ComVars& vars,
           const PrintChoices& choices) {
    const korvath::Outcome printed = PrintArmyTo(printer, vars, choices);
    if (!printed.ok())
        prompts.Tell(owner, "Print Army List", ToDisplay(printed.error));
}

}  // namespace

void PrintUnitCard(QWidget* owner, korvath::Prompts& prompts, const ComVars& vars,
                   const UnitRec& unit, const std::filesystem::path& armyFile) {
    PrintChoices choices;
    choices.unitIds = {unit.Id};  // that unit, not every unit of its name
    QPrinter printer(QPrinter::HighResolution);
    korvath::ProposePrintFile(printer, ReportPdfPath(vars, Report::RosterCards, armyFile),
                              ToDisplay(ReportTitle(vars, Report::RosterCards)));
    korvath::UseLastPageLayout(printer);
    if (!prompts.AskPrinter(owner, printer))
        return;
    korvath::RememberPageLayout(printer);
    Print(owner, prompts, printer, vars, choices);
}

void ShowPrintPreview(QWidget* owner, korvath::Prompts& prompts, const ComVars& vars, Report report,
                      const std::filesystem::path& armyFile) {
    PrintChoices choices;
    choices.report = report;
    QPrinter printer(QPrinter::HighResolution);
    korvath::ProposePrintFile(printer, ReportPdfPath(vars, report, armyFile),
                              ToDisplay(ReportTitle(vars, report)));
    korvath::UseLastPageLayout(printer);
    QPrintPreviewDialog preview(&printer, owner);
    preview.setObjectName("PrintPreview");
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, owner,
                     [&](QPrinter* target) { Print(owner, prompts, *target, vars, choices); });
    preview.exec();
    korvath::RememberPageLayout(printer);  // as its page setup left it
}

}  // namespace ordovan
