#pragma once
// The printing surface on a QPainter: over a QPrinter chosen in the printer dialog, or over a
// QPdfWriter for a file. Fonts are sized so that their character cell (ascent + descent) has
// the height the printouts ask for; "Wingdings" "M" and "N" are drawn as the bomb and the
// skull and crossbones of Symbola.

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

#include "common/PrintCanvas.h"

class QPrinter;
class QWidget;

namespace korvath {

// The text as the surface draws it in a font: display text, with the two "Wingdings" codes as
// their symbols.
QString DrawnText(const FontSpec& font, std::string_view text);
// The width in device units of a text drawn in a font at a resolution, from the fonts the
// surface draws with; the recording surface of the tests measures with it too.
int MeasuredWidth(const FontSpec& font, int resolution, std::string_view text);

// Drawing on a QPainter: what the printed page and the screen preview share.
class PainterSurface : public PrintCanvas {
public:
    void SetFont(const FontSpec& font) override;
    FontSpec Font() const override { return font_; }
    int TextWidth(std::string_view text) const override;
    void SetPenWidth(int width) override;
    void SetBrush(Colour colour) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Text(int x, int y, std::string_view text) override;
    void ClippedText(int x1, int y1, int x2, int y2, int x, int y, std::string_view text) override;

protected:
    // The painter draws on `device` (it may begin later); both outlive the surface.
    PainterSurface(QPainter* painter, QPaintDevice& device);
    void UsePainterFont();

    QPainter* painter_;
    QPaintDevice& device_;

private:
    void DrawCellText(int x, int y, const QString& text);
    // The painter set to outline with the pen and fill with the brush, and the shape's box.
    QRectF Outlined(int x1, int y1, int x2, int y2);

    FontSpec font_;
    QFont qfont_;
    int penWidth_ = 1;
    QColor brush_ = Qt::white;
};

// How far a drawing reaches from the top-left corner of the printable area, in millimetres;
// 0: no limit that way. A layout drawn for portrait paper turns the paper portrait; one laid
// out to whatever page it gets keeps the orientation chosen.
struct LayoutExtent {
    double widthMm = 0;
    double heightMm = 0;
    bool portrait = true;
};

// The printing surface over a QPrinter (chosen in the printer dialog) or a QPdfWriter.
class PainterCanvas : public PainterSurface {
public:
    // The device must outlive the canvas. A QPrinter is aborted on AbortJob. On paper whose
    // printable area is smaller than `extent`, the whole drawing is scaled down by one factor
    // (through the resolution it reports) so that it stays on the paper.
    explicit PainterCanvas(QPagedPaintDevice& device, QPrinter* printer = nullptr,
                           LayoutExtent extent = {});

    bool StartJob() override;
    void NewPage() override;
    bool EndJob() override;
    void AbortJob() override;
    int PageWidth() const override;
    int PageHeight() const override;
    int Resolution() const override;
    int PaperResolution() const override;

private:
    void FitExtent();

    QPagedPaintDevice& pages_;
    QPrinter* printer_;
    LayoutExtent extent_;
    int resolution_ = 0;
    QPainter painter_;
    bool failed_ = false;
};

// A surface on a painter that already draws on a widget, at 96 dots per inch (a 9-point cell
// is 12 pixels high). It has no job and no pages.
class ScreenCanvas : public PainterSurface {
public:
    ScreenCanvas(QPainter& painter, QWidget& widget);

    bool StartJob() override { return true; }
    void NewPage() override {}
    bool EndJob() override { return true; }
    void AbortJob() override {}
    int PageWidth() const override;
    int PageHeight() const override;
    int Resolution() const override { return 96; }
    int PaperResolution() const override { return 96; }
};

}  // namespace korvath
