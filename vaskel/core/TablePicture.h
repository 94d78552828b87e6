#pragma once
// The table seen from above: each sector's items as footprints to scale, placed where the
// layout's number puts them, and its drawing on a page or a window.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/PrintCanvas.h"
#include "vaskel/core/Globvars.h"

namespace korvath {
class ProfileFile;
}

namespace vaskel {

// An item's footprint in inches: width across the table, depth down it.
struct Footprint {
    double width = 5;
    double depth = 5;
    bool round = false;
    bool operator==(const Footprint&) const = default;
};
// The footprint of an item whose line gives none.
inline constexpr Footprint kDefaultFootprint{5, 5, false};

// "6x4 round", "6 x 4", "2.5X3 rect": width x depth in inches (each more than 0 and at most
// 1000), then rect (the default) or round. Nothing when the text is not of that form.
std::optional<Footprint> ParseFootprint(std::string_view text);
// The footprint an item line gives as its third field ("Dune,4,6x4 round"); the default when it
// gives none or one that does not read.
Footprint FootprintOf(std::string_view itemLine);
// A length in inches: a number more than 0 and at most `most` ("72", "44.5").
std::optional<double> ParseInches(std::string_view text, double most = 1000);
// "16", "14.4", "2.25": inches as the picture writes them.
std::string InchesText(double inches);
// "6 × 4 in": a width and a depth as the picture writes them.
std::string SizeText(double width, double depth);

// The largest footprint a sector of the table holds: the sector less half the gap between items
// on each side.
Footprint SectorRoom(double tableLength, double tableWidth);

// The section and keys that size the table: [Table] Length=72 and Width=48, each at most 240 in
// (20 feet).
inline constexpr const char* kTableSection = "Table";
inline constexpr double kLongestTable = 240;
// The table's length and width from [Table], each key that reads kept, the others left at 72
// and 48. A [Table] section that [Worlds] names as a world is that world's, not the table's.
void ReadTableSize(Globvars& vars, const korvath::ProfileFile& file);

// Where the items go inside their sector: clear of each other by half an inch, and clear of the
// two corners that hold the sector's number (top left, and bottom right for its turned mirror).
inline constexpr double kItemGap = 0.5;
inline constexpr double kTagInches = 2;
// Positions are drawn on a quarter-inch grid; this many are drawn at random before the free
// places are tried in order, so an item that fits anywhere is placed.
inline constexpr double kPlacementStep = 0.25;
inline constexpr int kRandomPlacements = 64;
// A sector that cannot place every item is arranged again, up to this many times in all.
inline constexpr int kArrangements = 8;

// A footprint too small to hold its name (a rect under 3 x 1.5 in, a round one under 4 x 2.5 in)
// has it on a band of its own beneath, 1.75 in deep and at least 6 in wide, kept clear as the
// footprint is.
inline constexpr double kLabelBandDepth = 1.75;
inline constexpr double kLabelBandWidth = 6;
bool LabelInside(const Footprint& footprint);

// A box in inches from the table's top-left corner.
struct InchBox {
    double x = 0, y = 0, width = 0, depth = 0;
};
struct PlacedItem {
    std::string name;
    Footprint footprint;
    double x = 0;  // the footprint's top-left corner, in inches from the table's
    double y = 0;
    InchBox label;  // where its name is written: the footprint, or its band
};
struct LeftOutItem {
    std::string name;
    Footprint footprint;
    bool tooLarge = false;  // larger than the sector; else there was no room left
};
struct SectorPicture {
    int number = 0;                                  // 1..15, in the order sectors are filled
    double left = 0, top = 0, width = 0, depth = 0;  // inches from the table's top-left corner
    std::vector<PlacedItem> placed;
    std::vector<LeftOutItem> leftOut;
};
struct TablePicture {
    double length = kTableLength;
    double width = kTableWidth;
    std::array<SectorPicture, kSectors> sectors;
    bool AnyLeftOut() const;
};

// The draws that place sector `sector`'s items (1..15) of layout `number` after `times`
// re-rolls of it: std::mt19937 seeded through std::seed_seq{number, sector, times, 1}.
using Draw = std::function<int(int n)>;
Draw PlacementDraw(std::uint32_t number, int sector, int times);

// The picture of the layout in `vars`: each sector's items, the largest first, each at the first
// free place of kRandomPlacements drawn, else the first free place in reading order of the
// quarter-inch grid, else left out; a sector arranged again while that places more, up to
// kArrangements times; what stays left out is listed. A mirrored table's pair is placed once and
// its mirror turned half round, as the table is. The same layout line gives the same picture.
TablePicture PictureOf(const Globvars& vars);

// Where a picture is drawn, in device units: the table's top-left corner and its scale, the
// column beside it where items left out are listed, and where the legend under it ends.
struct PictureFrame {
    int left = 0;
    int top = 0;
    double unitsPerInch = 1;
    int listLeft = 0;
    int listRight = 0;
    int listBottom = 0;
    int legendRight = 0;
};
// Draws the table: its sectors with their numbers, each placed item as its footprint (a
// rectangle or an ellipse) with its name inside, the deployment edges (the long edges, marked
// A and B beside the table), items left out listed beside their sector's row with the reason,
// and a legend under the table. Returns the legend's foot.
int DrawTablePicture(korvath::PrintCanvas& canvas, const TablePicture& picture,
                     const PictureFrame& frame);
// The frame of the printed picture: the layout page's title band above, the table within
// 31..139 mm across and 20..245 mm down, its list from 146 mm to the page's right.
PictureFrame PageFrame(const korvath::PrintCanvas& canvas, const TablePicture& picture);

}  // namespace vaskel
