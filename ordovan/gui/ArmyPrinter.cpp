/*
 * Prints an army on a QPrinter, with a check of the written file when the output is a PDF, and
 * works out where a report's PDF goes.
 */
#include "ArmyPrinter.h"

#include <QDir>
#include <QFileInfo>

#include "common/qt/DisplayText.h"
#include "common/qt/PainterCanvas.h"
#include "common/qt/PdfFile.h"

namespace ordovan {

korvath::Outcome PrintArmyTo(QPrinter& printer, const ComVars& vars, const PrintChoices& choices) {
    printer.setPageOrientation(QPageLayout::Portrait);
    korvath::Outcome printed;
    {
        // The canvas lives only in this block, so it has finished with the printer before the PDF
        // is checked below.
        korvath::PainterCanvas canvas(printer, &printer, {kReportWidthMm, 0});
        printed = PrintArmy(canvas, vars, choices);
    }
    // A PDF file is checked whole: the PDF printer reports no failed write.
    if (printed.ok() && printer.outputFormat() == QPrinter::PdfFormat &&
        !printer.outputFileName().isEmpty())
        return korvath::CheckPdfFile(printer.outputFileName());
    return printed;
}

// An army without a file puts its report in the current folder; for an army file in /lists, a
// report named x.pdf gives /lists/x.pdf.
QString ReportPdfPath(const ComVars& vars, Report report, const std::filesystem::path& armyFile) {
    const QDir folder = armyFile.empty()
                            ? QDir::current()
                            : QFileInfo(QString::fromStdString(armyFile.string())).absoluteDir();
    return QFileInfo(folder.filePath(korvath::ToDisplay(ReportFileName(vars, report))))
        .absoluteFilePath();
}

}  // namespace ordovan
