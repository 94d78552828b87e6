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

// What the preview's layout tool bar chooses beside the report: roster cards to a page, the rules
// reference, and with the summary its statistics and the code to scan. The main window keeps
// it for the session.
struct PreviewLayout {
    int cardsPerPage = 1;
    bool reference = false;
    bool statistics = false;
    bool code = false;
};

// Qt's print preview of the report, drawn as the print dialog prints it, in the layout its
// layout tool bar chooses ("Cards per page" 1, 2 or 4; "Rules Reference"; "Statistics" and "QR
// Code" with the summary); printing from the preview prints the pages shown. `pointsLimit`: the
// army's, for the statistics and the army's text.
void ShowPrintPreview(QWidget* owner, korvath::Prompts& prompts, const ComVars& vars, Report report,
                      PreviewLayout& layout, int pointsLimit,
                      const std::filesystem::path& armyFile);

}  // namespace ordovan
