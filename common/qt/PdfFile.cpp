#include "PdfFile.h"

#include "common/TextFields.h"

#include <unistd.h>
#include <QFile>
#include <QPaintEngine>
#include <QPrinter>
#include <algorithm>

namespace korvath {

Outcome CheckPdfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::Failed(file.errorString().toStdString());
    const qint64 size = file.size();
    file.seek(std::max<qint64>(0, size - 32));
    if (!file.readAll().trimmed().endsWith("%%EOF"))
        return Outcome::Failed(
            "the file was cut short (the disk is full, or a file-size limit was reached)");
    return {};
}

Outcome PrintOn(QPrinter& printer, LayoutExtent extent,
                const std::function<Outcome(PrintCanvas&)>& draw) {
    // A printer drawing into a print preview keeps the file it proposes for printing, but
    // writes nothing to it: that file is neither probed (which would empty it) nor checked.
    const bool writesPdf = printer.outputFormat() == QPrinter::PdfFormat &&
                           printer.paintEngine() != nullptr &&
                           printer.paintEngine()->type() == QPaintEngine::Pdf;
    const QString pdf = writesPdf ? printer.outputFileName() : QString();
    const auto cannotWrite = [&](const std::string& reason) {
        return Outcome::Failed("Cannot write \"" + pdf.toStdString() + "\": " + reason);
    };
    if (!pdf.isEmpty()) {
        // The printer is about to replace the file anyway; opening it here names the reason
        // (a missing folder, no permission) that the printer would not.
        QFile probe(pdf);
        if (!probe.open(QIODevice::WriteOnly))
            return cannotWrite(probe.errorString().toStdString());
    }
    Outcome printed;
    {
        PainterCanvas canvas(printer, &printer, extent);
        printed = draw(canvas);
    }
    if (pdf.isEmpty() || !printed.ok())
        return printed;
    const Outcome whole = CheckPdfFile(pdf);
    return whole.ok() ? whole : cannotWrite(whole.error);
}

PdfOutput::PdfOutput(std::filesystem::path path) : path_(std::move(path)) {
    if (!IsValidUtf8(path_.string()))
        standIn_ = path_.parent_path() / (".korvath-" + std::to_string(::getpid()) + ".pdf");
}

QString PdfOutput::PrinterFileName() const {
    return QString::fromStdString((standIn_.empty() ? path_ : standIn_).string());
}

Outcome PdfOutput::Finish(Outcome printed) const {
    if (standIn_.empty())
        return printed;
    std::error_code ec;
    if (printed.ok()) {
        std::filesystem::rename(standIn_, path_, ec);
        if (!ec)
            return printed;
        printed = Outcome::Failed("Cannot write \"" + path_.string() + "\": " + ec.message());
    }
    std::filesystem::remove(standIn_, ec);
    return printed;
}

}  // namespace korvath
