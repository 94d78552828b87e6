#pragma once
// The terrain layout drawn: the preview's texts in paint box pixels, and the printed page.

#include <string>
#include <vector>

#include "common/PrintCanvas.h"
#include "vaskel/core/Globvars.h"

namespace vaskel {

struct PlacedText {
    int x;
    int y;
    std::string text;
};

// The preview: 3 x 5 squares of 120 pixels; line j (1..3) of a square at (x + 2, y + 20 j),
// field j of the sector text, when not empty.
inline constexpr int kPreviewSquare = 120;
std::vector<PlacedText> PreviewTexts(const Globvars& vars);

// One page: "Type of World: " + WorldName at (25 mm, 10 mm), then the 50 mm grid from 25 mm
// across and 20 mm down with the sectors' items, each kept inside its square. Starts and ends
// the job; false when the device failed (the job is then aborted).
bool PrintTerrain(korvath::PrintCanvas& canvas, const Globvars& vars);

}  // namespace vaskel
