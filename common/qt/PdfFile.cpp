#include "PdfFile.h"

#include "common/TextFields.h"

#include <unistd.h>
#include <QFile>
#include <QPaintEngine>
#include <QPrinter>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>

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

namespace {

// A file beside `target` that the printer writes first, hidden, unique to this process.
std::filesystem::path StandInBeside(const std::filesystem::path& target) {
    static std::atomic<int> made{0};
    return target.parent_path() /
           (".korvath-" + std::to_string(::getpid()) + "-" + std::to_string(++made) + ".pdf");
}

std::filesystem::path PathOf(const QString& name) {
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

}  // namespace

Outcome PrintOn(QPrinter& printer, LayoutExtent extent,
                const std::function<Outcome(PrintCanvas&)>& draw) {
    // A printer drawing into a print preview keeps the file it proposes for printing, but
    // writes nothing to it: that file is neither touched nor checked.
    const bool writesPdf =
        printer.outputFormat() == QPrinter::PdfFormat && printer.paintEngine() != nullptr &&
        printer.paintEngine()->type() == QPaintEngine::Pdf && !printer.outputFileName().isEmpty();
    if (!writesPdf) {
        PainterCanvas canvas(printer, &printer, extent);
        return draw(canvas);
    }
    // The PDF is written beside the file the player chose and replaces it only once it is
    // whole: a failed print leaves an existing file as it was.
    const QString pdf = printer.outputFileName();
    const std::filesystem::path target = PathOf(pdf);
    const std::filesystem::path standIn = StandInBeside(target);
    // Gone however the print ends: renamed into place, or removed.
    const auto removeStandIn = qScopeGuard([&] {
        std::error_code ec;
        std::filesystem::remove(standIn, ec);
    });
    const auto cannotWrite = [&](const std::string& reason) {
        return Outcome::Failed("Cannot write \"" + pdf.toStdString() + "\": " + reason);
    };
    const QString standInName = QFile::decodeName(QByteArray::fromStdString(standIn.string()));
    {
        // Made here first to name the reason (a missing folder, no permission) that the
        // printer would not.
        QFile probe(standInName);
        if (!probe.open(QIODevice::WriteOnly))
            return cannotWrite(probe.errorString().toStdString());
    }
    printer.setOutputFileName(standInName);
    Outcome printed;
    {
        PainterCanvas canvas(printer, &printer, extent);
        printed = draw(canvas);
    }
    printer.setOutputFileName(pdf);
    if (!printed.ok())
        return printed;
    if (const Outcome whole = CheckPdfFile(standInName); !whole.ok())
        return cannotWrite(whole.error);
    std::error_code ec;
    std::filesystem::rename(standIn, target, ec);
    if (ec)
        return cannotWrite(ec.message());
    return {};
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
