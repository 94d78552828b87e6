#pragma once
// Printing from the main window without the print dialog: one unit's roster card through the
// printer dialog, and the print preview of a report. Both offer the PDF beside the army file and
// print as the print dialog prints.

#include <filesystem>

#include "ordovan/core/ComVars.h"
#include "ordovan/core/ReportPage.h"

class QWidget;

namespace korvath {
class Prompts;
}

namespace ordovan {

void PrintUnitCard(QWidget* owner, korvath::Prompts& prompts, const ComVars& vars,
                   const UnitRec& unit, const std::filesystem::path& armyFile);

// Qt's print preview of the report, drawn as the print dialog prints it; printing from the
// preview prints the same pages.
void ShowPrintPreview(QWidget* owner, korvath::Prompts& prompts, const ComVars& vars, Report report,
                      const std::filesystem::path& armyFile);

}  // namespace ordovan
