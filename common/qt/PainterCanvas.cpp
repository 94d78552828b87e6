#include "PainterCanvas.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinter>
#include <cmath>

#include "common/qt/DisplayText.h"
#include "common/qt/Fonts.h"

namespace korvath {

QString DrawnText(const FontSpec& font, std::string_view text) {
    QString shown = ToDisplay(text);
    if (font.face == "Wingdings") {
        shown.replace(QChar('M'), QString::fromUcs4(U"\U0001F4A3"));
        shown.replace(QChar('N'), QString(QChar(0x2620)));
    }
    return shown;
}

namespace {
QFont QtFont(const FontSpec& font, int resolution) {
    return CellFont(QString::fromStdString(font.face), CellHeight(font.cellPoints, resolution),
                    font.style != FontStyle::Regular, font.style == FontStyle::BoldItalic);
}
}  // namespace

int MeasuredWidth(const FontSpec& font, int resolution, std::string_view text) {
    const QFontMetricsF metrics(QtFont(font, resolution));
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(DrawnText(font, text))));
}

PainterCanvas::PainterCanvas(QPagedPaintDevice& device, QPrinter* printer)
    : device_(device), printer_(printer) {
    SetFont(font_);
}

bool PainterCanvas::StartJob() {
    device_.setPageOrientation(QPageLayout::Portrait);
    if (!painter_.begin(&device_)) {
        failed_ = true;
        return false;
    }
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setFont(qfont_);
    return true;
}

void PainterCanvas::NewPage() {
    if (!painter_.isActive())
        return;
    if (!device_.newPage())
        failed_ = true;
}

bool PainterCanvas::EndJob() {
    if (!painter_.isActive())
        return false;
    const bool ended = painter_.end();
    const bool printerOk = printer_ == nullptr || printer_->printerState() != QPrinter::Error;
    return ended && printerOk && !failed_;
}

void PainterCanvas::AbortJob() {
    if (printer_ != nullptr)
        printer_->abort();
    if (painter_.isActive())
        painter_.end();
}

int PainterCanvas::PageWidth() const {
    return device_.width();
}

int PainterCanvas::Resolution() const {
    return device_.logicalDpiY();
}

void PainterCanvas::SetFont(const FontSpec& font) {
    font_ = font;
    qfont_ = QtFont(font, Resolution());
    if (painter_.isActive())
        painter_.setFont(qfont_);
}

void PainterCanvas::SetPenWidth(int width) {
    penWidth_ = width;
}

void PainterCanvas::SetBrush(Colour colour) {
    brush_ = QColor(colour.red, colour.green, colour.blue);
}

void PainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!painter_.isActive())
        return;
    painter_.setPen(QPen(Qt::black, penWidth_));
    painter_.setBrush(brush_);
    painter_.drawRect(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

int PainterCanvas::TextWidth(std::string_view text) const {
    return MeasuredWidth(font_, Resolution(), text);
}

void PainterCanvas::DrawCellText(int x, int y, const QString& text) {
    const QFontMetrics metrics(qfont_, &device_);
    painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), brush_);
    painter_.setPen(Qt::black);
    painter_.drawText(QPoint(x, y + metrics.ascent()), text);
}

void PainterCanvas::Text(int x, int y, std::string_view text) {
    if (!painter_.isActive())
        return;
    DrawCellText(x, y, DrawnText(font_, text));
}

void PainterCanvas::ClippedText(int x1, int y1, int x2, int y2, int x, int y,
                                std::string_view text) {
    if (!painter_.isActive())
        return;
    const QRect clip(x1, y1, x2 - x1, y2 - y1);
    painter_.fillRect(clip, brush_);
    painter_.save();
    painter_.setClipRect(clip);
    DrawCellText(x, y, DrawnText(font_, text));
    painter_.restore();
}

}  // namespace korvath
