#pragma once
// Printing the army without a dialog: one whole job of a report on a printer (a real one, or a
// PDF file), and the PDF file a print is offered as. The print dialog and the command line
// both print with these.

#include <QPrinter>
#include <QString>
#include <filesystem>

#include "common/Result.h"
#include "ordovan/core/ComVars.h"
#include "ordovan/core/PrintJob.h"

namespace ordovan {

// A print to a PDF file fails when the file was not written whole. The report's frame (a card a
// page, the summary) prints portrait whatever the printer was set to; compact cards print in
// the orientation the printer has.
korvath::Outcome PrintArmyTo(QPrinter& printer, const ComVars& vars, const PrintChoices& choices);

// "<race>-roster-cards.pdf" or "<race>-summary.pdf" beside the army file, or in the current
// folder when there is none; always an absolute path.
QString ReportPdfPath(const ComVars& vars, Report report, const std::filesystem::path& armyFile);

}  // namespace ordovan
