#pragma once
// The page model of the printouts: millimetres to device units, the page-full test and the
// centred title position.

#include <string_view>

namespace korvath {

class PrintCanvas;

// Device units of a length in millimetres at `resolution` dots per inch: mm x resolution / 25.4
// in extended precision, rounded to the nearest integer, halves to the even neighbour.
int MmToDevice(double mm, int resolution);

// The page-full line in device units: 260 mm down, or higher on paper whose printable area
// ends less than 15 mm below it (so the page's frame, which ends 15 mm below the line, stays on
// the paper).
int PageFullLine(const PrintCanvas& canvas);
// When Y + S reaches the page-full line, breaks the page (BreakPage) and returns true;
// otherwise changes nothing.
bool CheckNewPage(PrintCanvas& canvas, int& y, int& s);
// Ends the page, starts the next, sets Y to the top line (15 mm) and S to 0.
void BreakPage(PrintCanvas& canvas, int& y, int& s);

// Left edge of a centred page title: (page width div 2) - ((characters div 2) x font height)
// div 2, with integer division; no measured text width. Characters are those the title shows
// (code points of UTF-8 text, bytes of Windows-1252 text).
int CentredTitleX(int pageWidth, std::string_view title, int fontHeight);

// Nearest integer, halves to the even neighbour.
long RoundHalfEven(long double value);

}  // namespace korvath
