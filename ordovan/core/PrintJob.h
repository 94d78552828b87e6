#pragma once
// One whole print job over the army: roster cards (a page each for every unit with squads) or
// the summary, on a canvas that the caller has set up.

#include <string>

#include "common/Result.h"

#include "ordovan/core/ReportPage.h"

namespace ordovan {

// The report's title, for a PDF: "Korvath Roster Cards (<race>)", "Korvath Army Summary (<race>)".
std::string ReportTitle(const ComVars& vars, Report report);
// The file a print to PDF is offered as: "<race>-roster-cards.pdf", "<race>-summary.pdf" (the
// race's name made safe for a file name).
std::string ReportFileName(const ComVars& vars, Report report);

// Starts the job, draws the chosen report and ends the job, every page ending with "Page n of
// m" at its foot (the pages are counted first on a surface that draws nothing). When the
// device fails, the job is aborted and the outcome says so.
korvath::Outcome PrintArmy(korvath::PrintCanvas& canvas, const ComVars& vars,
                           const PrintChoices& choices);

}  // namespace ordovan
