#include "ArmyPrinter.h"

#include <QDir>
#include <QFileInfo>

#include "common/qt/DisplayText.h"
#include "common/qt/PdfFile.h"

namespace ordovan {

korvath::Outcome PrintArmyTo(QPrinter& printer, const ComVars& vars, const PrintChoices& choices) {
    // The layouts of the 188 mm frame print portrait, as they were laid out; those laid out to
    // the paper (compact cards) take the orientation chosen.
    const bool frame = ScaledToTheFrame(choices);
    const korvath::LayoutExtent extent{frame ? kReportWidthMm : 0, 0, frame};
    return korvath::PrintOn(printer, extent, [&](korvath::PrintCanvas& canvas) {
        return PrintArmy(canvas, vars, choices);
    });
}

QString ReportPdfPath(const ComVars& vars, Report report, const std::filesystem::path& armyFile) {
    const QDir folder = armyFile.empty()
                            ? QDir::current()
                            : QFileInfo(QString::fromStdString(armyFile.string())).absoluteDir();
    return QFileInfo(folder.filePath(
                         korvath::FileNameWithin(korvath::ToDisplay(ReportFileName(vars, report)))))
        .absoluteFilePath();
}

}  // namespace ordovan
