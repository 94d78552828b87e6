#pragma once
// The army summary: every unit as a shaded header row (name, group, points, army total) and a
// table with one row per squad, running down as many pages as needed.

#include <string>

#include "ordovan/core/ReportPage.h"

namespace ordovan {

// Title and border of a summary page; moves nothing.
void SummaryHeader(const ReportPage& page, int x, int y);
// Gives where its last row ends, on the last page.
int PrintArmySummary(const ReportPage& page);

// Horizontal start of a centred cell text in column L (mm): for headings X + d(L + 4.5) - w,
// for values X + max(d(L + 4) - w, d(L + 1)), where w is half the font height times the
// text's length, rounded half to even.
int CentredHeadingX(const ReportPage& page, int x, double left, const std::string& text);
int CentredValueX(const ReportPage& page, int x, double left, const std::string& text);

}  // namespace ordovan
