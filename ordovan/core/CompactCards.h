#pragma once
// Roster cards several to a page: compact cards (every row of a card: its header, each squad's
// table, weapon and ability rows, in fonts of 6- to 10-point cells) in a grid of 2 cells (one
// above the other) or 4 (two by two) on each page, laid out to the cell's width. A card taller
// than its cell takes a page of its own, and goes on to further pages as a card of its own page
// does: under its header again, with its squad's table "(continued)". No row is ever cut.

#include <vector>

#include "ordovan/core/ReportPage.h"

namespace ordovan {

// The height of a unit's compact card in device units: its header, and for each squad its
// table, the weapons' heading and rows, the abilities' heading and rows and a gap.
int CompactCardHeight(const ReportPage& page, const UnitRec& unit);

// The cards of the units, in that order, page.choices.cardsPerPage (2 or 4) to a page, from the
// current page on.
void PrintCompactCards(const ReportPage& page, const std::vector<const UnitRec*>& units);

}  // namespace ordovan
