#include "PrintCanvas.h"

#include "PageMetrics.h"

namespace korvath {

int CellHeight(int cellPoints, int resolution) {
    return static_cast<int>(
        RoundHalfEven(static_cast<long double>(cellPoints) * resolution / 72.0L));
}

int PrintCanvas::FontHeight() const {
    return CellHeight(Font().cellPoints, Resolution());
}

void PrintCanvas::SetFontSize(int cellPoints) {
    FontSpec f = Font();
    f.cellPoints = cellPoints;
    SetFont(f);
}

void PrintCanvas::SetFontStyle(FontStyle style) {
    FontSpec f = Font();
    f.style = style;
    SetFont(f);
}

void PrintCanvas::SetFontFace(std::string_view face) {
    FontSpec f = Font();
    f.face = std::string(face);
    SetFont(f);
}

namespace {

std::string_view WithoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Makes the font cell smaller, point by point down to 6 points, until the text fits from x to
// right; gives whether it does. The caller restores the font.
bool ShrinkToFit(PrintCanvas& canvas, int x, std::string_view text, int right) {
    const std::string_view measured = WithoutTrailingBlanks(text);
    if (x + canvas.TextWidth(measured) <= right)
        return true;
    for (int points = canvas.Font().cellPoints - 1; points >= kSmallestCellPoints; --points) {
        canvas.SetFontSize(points);
        if (x + canvas.TextWidth(measured) <= right)
            return true;
    }
    return false;
}

}  // namespace

void FitText(PrintCanvas& canvas, int x, int y, std::string_view text, int right) {
    if (right <= x)
        return;
    const FontSpec font = canvas.Font();
    if (ShrinkToFit(canvas, x, text, right)) {
        canvas.Text(x, y, text);
    } else {
        canvas.ClippedText(x, y, right, y + canvas.FontHeight(), x, y, text);
    }
    if (!(canvas.Font() == font))
        canvas.SetFont(font);
}

void FitClippedText(PrintCanvas& canvas, int x1, int y1, int x2, int y2, int x, int y,
                    std::string_view text) {
    const FontSpec font = canvas.Font();
    ShrinkToFit(canvas, x, text, x2);
    canvas.ClippedText(x1, y1, x2, y2, x, y, text);
    if (!(canvas.Font() == font))
        canvas.SetFont(font);
}

}  // namespace korvath
