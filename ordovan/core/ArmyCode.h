#pragma once
// The code to scan on the printed summary: a QR code of the army's text (the text Copy Army as
// Text copies, which Paste Army Text reads back), with a line saying what it holds. A text too
// long for one code of modules a scanner reads is split into several codes read as one (QR's
// structured append), all on one page; a text too long for 16 of them gets a line saying so
// instead.

#include <string>
#include <vector>

#include "common/QrCode.h"
#include "ordovan/core/ReportPage.h"

namespace ordovan {

// The smallest module printed, on the paper itself: smaller ones do not scan from a page
// photographed or rendered at 150 dots per inch.
inline constexpr double kSmallestModuleMm = 0.5;

// Where the codes go, in device units.
struct CodeRoom {
    int width = 0;        // across
    int height = 0;       // down, their labels included
    int label = 0;        // the height of the label ("2 of 3") under each of several codes
    int smallest = 1;     // module
    int largestSide = 0;  // of a code whose modules could be larger than the smallest
};

// The codes laid out in a grid, `columns` across, each module `module` device units.
struct CodeGrid {
    int columns = 1;
    int module = 0;
};
struct ArmyCodes {
    std::vector<korvath::QrCode> codes;  // none when no count of codes up to 16 fits the room
    CodeGrid grid;
};

// The fewest codes that hold the text and fit the room with modules no smaller than the
// smallest: one code, else the parts of whole lines (SplitIntoCodeParts) in a structured-append
// set, each code of the set as small as holds its part.
ArmyCodes LayArmyCodes(const std::string& text, const CodeRoom& room);

// The line under the codes: "The army as text (1,234 characters): Paste Army Text
// (Ctrl+Shift+V) reads it back.", the same for several codes, or why there is no code
// (`codes` is 0).
std::string ArmyCodeCaption(const std::string& text, int codes);

// Below `y` on the current summary page when the codes and their line fit above the page-full
// line, else on a summary page of its own.
void PrintArmyCode(const ReportPage& page, int y, const std::string& text);

}  // namespace ordovan
