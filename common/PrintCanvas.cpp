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

}  // namespace korvath
