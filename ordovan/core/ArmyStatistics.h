#pragma once
// The army's statistics: points and share of the total per force group, per unit and per troop
// type, with units, squads and models, and the points limit with what is left; and the one
// drawing of them as bars, on any printing surface: the statistics window, the printed pages
// after the summary and the tests draw through it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/PrintCanvas.h"
#include "ordovan/core/ComVars.h"
#include "ordovan/core/ReportPage.h"

namespace ordovan {

struct StatisticsLine {
    std::string name;
    std::string group;  // a unit's force group; empty on the other lines
    std::int64_t points = 0;
    int units = 0;
    int squads = 0;
    std::int64_t models = 0;
};

struct ArmyStatistics {
    std::int64_t total = 0;
    int units = 0;
    int squads = 0;
    std::int64_t models = 0;
    int limit = 0;                         // 0: none
    std::vector<StatisticsLine> perGroup;  // the five force groups, in their order
    std::vector<StatisticsLine> perUnit;   // every unit, in the army's order
    std::vector<StatisticsLine> perTroop;  // per troop type: most points first, then by name
};

ArmyStatistics StatisticsOf(const ComVars& vars, int limit);

// "41.2%": the share with one decimal, halves away from zero; "0.0%" of a total of nothing.
std::string ShareText(std::int64_t points, std::int64_t total);

// Where the statistics are drawn: from `left`, `width` wide, from `top` down; a row that would
// end below `bottom` goes to a new page, which `newPage` starts and gives the top of.
struct StatisticsFrame {
    int left;
    int width;
    int top;
    int bottom;
    std::function<int()> newPage;
};

// Draws the statistics row by row (the totals, then a table per force group, per unit and per
// troop type, each line with its bar, as long against the table's longest as its points
// against the table's most; a table going on on a new page has its headings again, and never
// stands alone at a page's foot) and gives the y below the last row.
int DrawStatistics(korvath::PrintCanvas& canvas, const ArmyStatistics& statistics,
                   const StatisticsFrame& frame);

// The statistics' pages of a print: from a new page on, titled "Korvath Army Statistics
// (<race>)", within the report's frame.
void PrintStatisticsPages(const ReportPage& page, int limit);

}  // namespace ordovan
