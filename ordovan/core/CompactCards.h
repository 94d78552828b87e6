#pragma once
// Roster cards several to a page: compact cards (every row of a card: its header, each squad's
// table, weapon and ability rows) laid out to the paper, in one column (two cards to a page) or
// two side by side (four to a page). A card is as tall as its rows: the cards fill each column
// top to bottom, a short one beside a tall one, and a card that does not fit the rest of its
// column goes on in the next (or on the next page) under its header again, with its squad's
// table "(continued)". No row is ever cut, and no characteristic, heading or value of a
// weapon's profile is ever shortened: the type is made smaller (down to a 6-point cell), a
// profile too long for its row goes on on a second line of the row, and a paper too narrow for
// four cards a page even so takes two.

#include <string>
#include <vector>

#include "ordovan/core/ReportPage.h"

namespace ordovan {

// The height of a unit's compact card in device units, laid out to the column of
// page.choices.cardsPerPage.
int CompactCardHeight(const ReportPage& page, const UnitRec& unit);

// The cards to a page the paper takes for these units: page.choices.cardsPerPage (4 or 2) when
// every card's values fit its column at the smallest readable type, else 2.
int CompactCardsThatFit(const ReportPage& page, const std::vector<const UnitRec*>& units);
// What the printout says when it took fewer cards a page than asked; "" when it did not.
std::string CompactCardsNote(int asked, int laid);

// The cards of the units, in that order, page.choices.cardsPerPage (2 or 4) to a page at the
// most, from the current page on; `note` (when not empty) under the first page's title.
void PrintCompactCards(const ReportPage& page, const std::vector<const UnitRec*>& units,
                       const std::string& note = {});

}  // namespace ordovan
