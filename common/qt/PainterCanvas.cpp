/*
 * Draws the printouts through a QPainter, on paper or on a widget. PainterSurface keeps the font,
 * pen width and brush itself and applies them as it draws, so they can be set before a job begins;
 * drawing calls without an active painter do nothing. Font sizes follow from Resolution(), so
 * PainterCanvas shrinks a whole drawing by reporting a lower resolution, and must set its font
 * again whenever that changes. A job runs from StartJob through NewPage to EndJob or AbortJob, and
 * a failure on the way is remembered until EndJob reports it.
 */
#include "PainterCanvas.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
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
// Every style but Regular is drawn bold; only BoldItalic is also slanted.
QFont QtFont(const FontSpec& font, int resolution) {
    return CellFont(QString::fromStdString(font.face), CellHeight(font.cellPoints, resolution),
                    font.style != FontStyle::Regular, font.style == FontStyle::BoldItalic);
}
}  // namespace

int MeasuredWidth(const FontSpec& font, int resolution, std::string_view text) {
    const QFontMetricsF metrics(QtFont(font, resolution));
    // Rounded up, so that a width reserved from this value is not a fraction too small.
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(DrawnText(font, text))));
}

// Only the address is stored here: PainterCanvas passes its own painter, which is constructed
// after this base. The font is left to the derived constructors, because Resolution() is virtual.
PainterSurface::PainterSurface(QPainter* painter, QPaintDevice& device)
    : painter_(painter), device_(device) {}

void PainterSurface::UsePainterFont() {
    painter_->setFont(qfont_);
}

void PainterSurface::SetFont(const FontSpec& font) {
    font_ = font;
    qfont_ = QtFont(font, Resolution());
    // Before a job the font is only kept; StartJob applies it through UsePainterFont once the
    // painter has begun.
    if (painter_->isActive())
        painter_->setFont(qfont_);
}

void PainterSurface::SetPenWidth(int width) {
    penWidth_ = width;
}

void PainterSurface::SetBrush(Colour colour) {
    brush_ = QColor(colour.red, colour.green, colour.blue);
}

QRectF PainterSurface::Outlined(int x1, int y1, int x2, int y2) {
    painter_->setPen(QPen(Qt::black, penWidth_));
    painter_->setBrush(brush_);
    // Qt's outline reaches one pixel past the width given. From 10 to 20 the width is 9, and a pen
    // of 1 covers pixels 10 to 19.
    return QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1);  // x2 and y2 are exclusive
}

void PainterSurface::Rectangle(int x1, int y1, int x2, int y2) {
    if (painter_->isActive())
        painter_->drawRect(Outlined(x1, y1, x2, y2));
}

void PainterSurface::Ellipse(int x1, int y1, int x2, int y2) {
    if (painter_->isActive())
        painter_->drawEllipse(Outlined(x1, y1, x2, y2));
}

int PainterSurface::TextWidth(std::string_view text) const {
    return MeasuredWidth(font_, Resolution(), text);
}

void PainterSurface::DrawCellText(int x, int y, const QString& text) {
    const QFontMetrics metrics(qfont_, &device_);
    // Text is opaque: its cell is filled with the brush first. Here y is the top of the cell,
    // while drawText wants the baseline, hence the ascent added below.
    painter_->fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), brush_);
    painter_->setPen(Qt::black);
    painter_->drawText(QPoint(x, y + metrics.ascent()), text);
}

void PainterSurface::Text(int x, int y, std::string_view text) {
    if (!painter_->isActive())
        return;
    DrawCellText(x, y, DrawnText(font_, text));
}

void PainterSurface::ClippedText(int x1, int y1, int x2, int y2, int x, int y,
                                 std::string_view text) {
    if (!painter_->isActive())
        return;
    const QRect clip(x1, y1, x2 - x1, y2 - y1);
    painter_->fillRect(clip, brush_);
    // The clip would otherwise stay on the painter and cut off later drawing.
    painter_->save();
    painter_->setClipRect(clip);
    DrawCellText(x, y, DrawnText(font_, text));
    painter_->restore();
}

PainterCanvas::PainterCanvas(QPagedPaintDevice& device, QPrinter* printer, LayoutExtent extent)
    : PainterSurface(&painter_, device), pages_(device), printer_(printer), extent_(extent) {
    // The font height depends on resolution_, which is still 0 until this call.
    FitExtent();
    SetFont(Font());
}

void PainterCanvas::FitExtent() {
    const int real = pages_.logicalDpiY();
    double scale = 1.0;
    const auto fit = [&](double mm, int room) {
        // The tighter direction decides for both. At 600 dpi, 254 mm need 6000 units; with room
        // for 5705 the scale is about 0.951 and the resolution 570, rounded down so that the
        // drawing still fits.
        if (mm > 0)
            scale = std::min(scale, room / (mm * real / 25.4));
    };
    fit(extent_.widthMm, pages_.width());
    fit(extent_.heightMm, pages_.height());
    resolution_ = scale < 1.0 ? static_cast<int>(std::floor(real * scale)) : real;
}

int PainterCanvas::PaperResolution() const {
    return pages_.logicalDpiY();
}

bool PainterCanvas::StartJob() {
    if (extent_.portrait)
        pages_.setPageOrientation(QPageLayout::Portrait);
    // Turning the paper swaps its width and height, so the fit and then the font are worked out
    // again, before the painter begins.
    FitExtent();
    SetFont(Font());
    if (!painter_.begin(&pages_)) {
        failed_ = true;
        return false;
    }
    painter_.setRenderHint(QPainter::Antialiasing, false);
    UsePainterFont();
    return true;
}

void PainterCanvas::NewPage() {
    if (!painter_.isActive())
        return;
    // Starting the job already opens the first page, so this is for the pages after it.
    if (!pages_.newPage())
        failed_ = true;
}

bool PainterCanvas::EndJob() {
    if (!painter_.isActive())
        return false;
    // The painter is ended before the printer's state is read, so an error while finishing counts
    // too.
    const bool ended = painter_.end();
    const bool printerOk = printer_ == nullptr || printer_->printerState() != QPrinter::Error;
    return ended && printerOk && !failed_;
}

void PainterCanvas::AbortJob() {
    // Aborted while the painter is still active, since ending it first would complete the job.
    if (printer_ != nullptr)
        printer_->abort();
    if (painter_.isActive())
        painter_.end();
}

int PainterCanvas::PageWidth() const {
    return pages_.width();
}

int PainterCanvas::PageHeight() const {
    return pages_.height();
}

int PainterCanvas::Resolution() const {
    return resolution_;
}

ScreenCanvas::ScreenCanvas(QPainter& painter, QWidget& widget) : PainterSurface(&painter, widget) {
    SetFont(Font());
}

int ScreenCanvas::PageWidth() const {
    return device_.width();
}

int ScreenCanvas::PageHeight() const {
    return device_.height();
}

}  // namespace korvath
