#pragma once
// The roster card of one unit: a header box with its name, group and points, then for every
// squad a shaded characteristics table, one row per weapon and one per special ability.

#include <string>

#include "ordovan/core/ReportPage.h"

namespace ordovan {

struct FoundLine {
    bool found;
    std::size_t index;  // the first equal line, or the line count when none
};
// Whole lines compared case-sensitively from the first.
FoundLine FindExact(const std::string& text, const TextList& list);

// The card's page header; moves Y down by 16 mm.
void RosterCardHeader(const ReportPage& page, const UnitRec& unit, int x, int& y);
// Draws the card beginning on the current page; breaks pages through CheckNewPage.
void PrintRosterCard(const ReportPage& page, const UnitRec& unit);

}  // namespace ordovan
