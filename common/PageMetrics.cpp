/*
 * Computes positions on a printed page in whole device units. The caller keeps y and s:
 * CheckNewPage compares their sum with PageFullLine, and BreakPage resets both once the new page
 * has begun.
 */
#include "PageMetrics.h"

#include <algorithm>
#include <cmath>

#include "PrintCanvas.h"
#include "TextFields.h"

namespace korvath {

long RoundHalfEven(long double value) {
    const long double floorValue = std::floor(value);
    const long double diff = value - floorValue;
    long result = static_cast<long>(floorValue);
    // floor keeps diff at 0 or more for negative values too: 2.5 gives 2, 3.5 gives 4, and -2.5
    // goes from -3 up to -2.
    if (diff > 0.5L || (diff == 0.5L && (result % 2 != 0))) {
        ++result;
    }
    return result;
}

int MmToDevice(double mm, int resolution) {
    const long double dots = static_cast<long double>(mm) * static_cast<long double>(resolution) *
                             0.0393700787401574803L;
    return static_cast<int>(RoundHalfEven(dots));
}

int PageFullLine(const PrintCanvas& canvas) {
    const int resolution = canvas.Resolution();
    // Half a millimetre keeps a thick frame line's outer half on the paper too.
    const int lowest = canvas.PageHeight() - MmToDevice(15.5, resolution);
    return std::min(MmToDevice(260, resolution), lowest);
}

bool CheckNewPage(PrintCanvas& canvas, int& y, int& s) {
    if (PageFullLine(canvas) > y + s)
        return false;
    BreakPage(canvas, y, s);
    return true;
}

void BreakPage(PrintCanvas& canvas, int& y, int& s) {
    canvas.NewPage();
    y = MmToDevice(15, canvas.Resolution());
    s = 0;
}

int CentredTitleX(int pageWidth, std::string_view title, int fontHeight) {
    const int half = static_cast<int>(CharacterCount(title)) / 2;
    // Counts a character as half the font height wide: 11 characters at height 100 on a page 4800
    // wide give 2400 - 250 = 2150.
    return pageWidth / 2 - (half * fontHeight) / 2;
}

}  // namespace korvath
