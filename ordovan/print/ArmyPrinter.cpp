#include "ArmyPrinter.h"

#include <QDir>
#include <QFileInfo>

#include "common/qt/DisplayText.h"
#include "common/qt/PdfFile.h"

namespace ordovan {

korvath::Outcome PrintArmyTo(QPrinter& printer, const ComVars& vars, const PrintChoices& choices) {
    printer.setPageOrientation(QPageLayout::Portrait);
    const korvath::LayoutExtent extent{ScaledToTheFrame(choices) ? kReportWidthMm : 0, 0};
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
