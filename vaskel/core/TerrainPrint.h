#pragma once
// The terrain layout drawn: the preview's texts in paint box pixels, and the printed page.

#include <string>
#include <vector>

#include "common/PrintCanvas.h"
#include "common/Result.h"
#include "vaskel/core/Globvars.h"

namespace vaskel {

// The preview on a canvas of 96 dots per inch (the paint box): 3 x 5 squares of 120 pixels,
// drawn square by square, each a white square outlined in black and then its texts: line j
// (1..3), field j of the sector text when not empty, at (x + 2, y + 20 j) in a 9-point cell,
// kept inside its square as the printouts keep texts in their boxes.
inline constexpr int kPreviewSquare = 120;
void DrawPreview(korvath::PrintCanvas& canvas, const Globvars& vars);

// One page: "Type of World: " + WorldName at (25 mm, 10 mm) and LayoutLine ending at the grid's
// right edge on the same line, then the 50 mm grid from 25 mm across and 20 mm down with the
// sectors' items, each kept inside its square; with `picture`, the picture of the table
// (DrawTablePicture) on a page after it, under the same title band. Starts and ends the job;
// false when the device failed (the job is then aborted).
bool PrintTerrain(korvath::PrintCanvas& canvas, const Globvars& vars, bool picture = false);
// How far the page reaches from the printable area's corner (the grid, with half a millimetre
// for its thick lines): paper smaller than this gets the page scaled down to fit.
inline constexpr double kPageWidthMm = 25 + 3 * 50 + 0.5;
inline constexpr double kPageHeightMm = 20 + 5 * 50 + 0.5;

// Whether a whole event's tables can be drawn: `count` layouts numbered `firstSeed`,
// `firstSeed` + 1, … (each table has the whole stock); `world` -1 draws each table's world.
// Refused when a number would pass 4294967295, or naming the first table that cannot be drawn
// ("Table 4 of 20 (layout 45): …"). Leaves the last layout drawn in `vars`.
korvath::Outcome CheckTables(Globvars& vars, int position, int world, std::uint32_t firstSeed,
                             int count, bool mirrored = false);
// The tables CheckTables accepts, in one job, each printed on a page of its own as
// PrintTerrain prints it, and after several tables what the event needs ("What the Event
// Needs": each table's pieces, and per world and item the most one table takes and the total);
// every table is drawn before the job starts, so a refusal prints nothing. `lines` gets each
// table's "<world>: <LayoutLine>". With `picture`, each table's page is followed by its
// picture, as PrintTerrain prints it. A device failure aborts the job.
korvath::Outcome PrintTables(korvath::PrintCanvas& canvas, Globvars& vars, int position, int world,
                             std::uint32_t firstSeed, int count, bool mirrored = false,
                             std::vector<std::string>* lines = nullptr, bool picture = false);

// The page's title, for a PDF: "Korvath Terrain Layout (<world>)".
std::string LayoutTitle(const Globvars& vars);
// The file a print to PDF is offered as: "<world>-terrain.pdf" (the world's name made safe for
// a file name).
std::string LayoutFileName(const Globvars& vars);

}  // namespace vaskel
