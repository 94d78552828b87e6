#pragma once
// What the printout tests read from a PDF through poppler's tools and zbar's scanner: its text,
// its pages, and the codes a page carries.

#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace testing {

// The text of a PDF, its pages parted by form feeds.
inline QString PdfText(const QString& path) {
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

// Pages of a PDF as pdfinfo reads them; -1 when it cannot be read.
inline int PdfPages(const QString& path) {
    QProcess info;
    info.start("pdfinfo", {path});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return -1;
    static const QRegularExpression pages("Pages:\\s+([0-9]+)");
    const QRegularExpressionMatch m = pages.match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Whether the first page of a PDF is wider than tall, as pdfinfo gives its size.
inline bool PdfLandscape(const QString& path) {
    QProcess info;
    info.start("pdfinfo", {path});
    info.waitForFinished(30000);
    static const QRegularExpression size("Page size:\\s+([0-9.]+) x ([0-9.]+)");
    const QRegularExpressionMatch m = size.match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
}

// What zbarimg reads from the codes on a page of a PDF (rendered at 150 dots per inch, a phone's
// photograph of a page or a cheap scanner): each code's text, a set of codes joined as one,
// without the line end zbarimg adds; empty when it finds no code.
inline QString ScannedCode(const QString& pdf, int page) {
    const QString stem = pdf + QString("-scan-%1").arg(page);
    QProcess render;
    render.start("pdftoppm", {"-r", "150", "-png", "-singlefile", "-f", QString::number(page), "-l",
                              QString::number(page), pdf, stem});
    render.waitForFinished(60000);
    QProcess scan;
    scan.start("zbarimg", {"--raw", "-q", stem + ".png"});
    scan.waitForFinished(60000);
    QString text = QString::fromUtf8(scan.readAllStandardOutput());
    if (text.endsWith('\n'))
        text.chop(1);
    return text;
}

}  // namespace testing
