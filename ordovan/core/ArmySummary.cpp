/*
 * Prints the army's units as a grid of boxes, page after page. PrintArmySummary walks the force
 * groups and, for a unit, has UnitHeading draw the shaded row and the column headings, then
 * SquadRow draw its squads. The current place is Y + S, where Y is the top of the page's content
 * and S how far the rows have come. The row functions rely on the font and brush left by their
 * caller, so the order in which sizes are set and put back matters.
 */
#include "ArmySummary.h"

#include "ordovan/core/ArmyTree.h"

#include <algorithm>

#include "common/TextFields.h"

namespace ordovan {

using korvath::DecimalText;
using korvath::FontStyle;
using korvath::GetField;

namespace {

// The order is tied to SummaryValue, which gives the value of column k under heading k.
constexpr const char* kHeadings[14] = {"WS", "BS", "S",  "T",  "W",  "I",  "A",
                                       "Ld", "Sv", "FA", "SA", "RA", "wp", "sp"};

// Fourteen columns of 8 mm: the last starts at 76 + 8 * 13 = 180 and ends at 188, flush with the
// unit's header row.
double ColumnLeft(int k) {
    return 76 + 8 * k;
}  // k from 0

// Columns 0 to 11 come from SquadValue; the last two are counts taken here, where column 12 adds
// the standard and the additional weapons.
std::string SummaryValue(const ModelRec& squad, int k) {
    std::string value;
    if (k < 12) {
        value = SquadValue(squad, k);
    } else if (k == 12) {
        value = DecimalText(static_cast<long long>(squad.Weapons.Count() + squad.AWeapons.Count()));
    } else {
        value = DecimalText(static_cast<long long>(squad.Specials.Count()));
    }
    // Applies to characteristics and counts alike, but only to the exact text "0".
    return value == "0" ? "-" : value;
}

// An estimate from the number of characters, not a measured width, and it depends on the font size
// set at the time of the call. With a font height of 33, one character gives 16.5, rounded to 16,
// and three give 49.5, rounded to 50.
int HalfWidth(const ReportPage& page, const std::string& text) {
    const long double w =
        0.5L * page.canvas.FontHeight() * static_cast<long double>(korvath::CharacterCount(text));
    return static_cast<int>(korvath::RoundHalfEven(w));
}

// `continued`: the unit goes on from the page before, and its name says so.
void UnitHeaderRow(const ReportPage& page, const UnitRec& unit, int X, int top, bool continued) {
    const auto d = [&](double mm) { return page.d(mm); };
    struct Box {
        double left, right, labelAt, valueAt;
        std::string label, value;
    };
    // The boxes share their edges and together span 0 to 188. Each label may run only as far as
    // its value's start.
    const Box boxes[4] = {
        {0, 76, 1, 24,
         page.vars.UnitWord + " Name: ", continued ? unit.Name + " (continued)" : unit.Name},
        {76, 124, 77, 87, "Type: ", unit.Group},
        {124, 156, 125, 138, "Points:", unit.Points},
        {156, 188, 157, 168, "Total:", DecimalText(ArmyTotal(page.vars))},
    };
    for (const Box& b : boxes) {
        page.Box(X + d(b.left), top, X + d(b.right), top + d(8));
        page.Text(X + d(b.labelAt), top + d(2), b.label, X + d(b.valueAt));
        page.Font(kComic, 14, FontStyle::Bold);
        page.Text(X + d(b.valueAt), top + d(1.5), b.value, X + d(b.right));
        // Put back for the next box's label, and after the last box for the column headings, which
        // expect this font.
        page.Font(kArial, 12, FontStyle::Regular);
    }
}

// The room of the text of column k: to the right edge of its box, or to where the next
// column's text starts, whichever comes first.
int ColumnRoom(const ReportPage& page, int X, int k, int nextTextX) {
    const int boxRight = X + page.d(ColumnLeft(k)) + page.d(8);
    // The last column has no neighbour, so the 0 its callers pass for nextTextX is not looked at.
    return k + 1 < 14 ? std::min(boxRight, nextTextX) : boxRight;
}

void TableHeadingRow(const ReportPage& page, int X, int top) {
    const auto d = [&](double mm) { return page.d(mm); };
    page.Box(X, top, X + d(8), top + d(6));
    page.Text(X + d(1), top + d(1), "No.", X + d(8));
    page.Box(X + d(8), top, X + d(76), top + d(6));
    page.Text(X + d(9), top + d(1), "Squad Name", X + d(76));
    for (int k = 0; k < 14; ++k) {
        const double left = ColumnLeft(k);
        page.Box(X + d(left), top, X + d(left) + d(8), top + d(6));
        // The size must be set before CentredHeadingX is asked, since the centring is worked out
        // from the current font height.
        page.canvas.SetFontSize(10);
        const int next =
            k + 1 < 14 ? CentredHeadingX(page, X, ColumnLeft(k + 1), kHeadings[k + 1]) : 0;
        page.Text(CentredHeadingX(page, X, left, kHeadings[k]), top + d(1.25), kHeadings[k],
                  ColumnRoom(page, X, k, next));
        page.canvas.SetFontSize(12);
    }
}

void SquadRow(const ReportPage& page, const ModelRec& squad, int X, int top) {
    const auto d = [&](double mm) { return page.d(mm); };
    page.Box(X, top, X + d(8), top + d(6));
    page.Text(X + d(2), top + d(1), DecimalText(squad.Size), X + d(8));
    page.Box(X + d(8), top, X + d(76), top + d(6));
    // This size stays set when the function returns; PrintArmySummary goes back to 12 before the
    // next row, whose squad size is drawn first.
    page.canvas.SetFontSize(9);
    page.Text(X + d(9), top + d(1.75), squad.Name, X + d(76));
    // All values are worked out beforehand, because the room of one column depends on where the
    // text of the next one starts.
    std::string values[14];
    for (int k = 0; k < 14; ++k)
        values[k] = SummaryValue(squad, k);
    for (int k = 0; k < 14; ++k) {
        const double left = ColumnLeft(k);
        page.Box(X + d(left), top, X + d(left) + d(8), top + d(6));
        const int next = k + 1 < 14 ? CentredValueX(page, X, ColumnLeft(k + 1), values[k + 1]) : 0;
        page.Text(CentredValueX(page, X, left, values[k]), top + d(1.75), values[k],
                  ColumnRoom(page, X, k, next));
    }
}

// The unit's header row and the table's heading row, at Y + S; moves S below them.
void UnitHeading(const ReportPage& page, const UnitRec& unit, int X, int Y, int& S,
                 bool continued = false) {
    korvath::PrintCanvas& c = page.canvas;
    page.Font(kArial, 12, FontStyle::Regular);
    // Only the unit's own row is shaded; the brush is white again before the column headings are
    // drawn.
    c.SetBrush(korvath::kLightGrey);
    UnitHeaderRow(page, unit, X, Y + S, continued);
    c.SetBrush(korvath::kWhite);
    S += page.d(8);
    TableHeadingRow(page, X, Y + S);
    S += page.d(6);
}

}  // namespace

int CentredHeadingX(const ReportPage& page, int x, double left, const std::string& text) {
    return x + page.d(left + 4.5) - HalfWidth(page, text);
}

int CentredValueX(const ReportPage& page, int x, double left, const std::string& text) {
    int x0 = page.d(left + 4) - HalfWidth(page, text);
    // A wide value is held 1 mm inside its box and grows to the right only. At 10 units per mm,
    // column 76 with a half width of 35 would start at 800 - 35 = 765 and is moved to 770.
    if (x0 < page.d(left + 1))
        x0 = page.d(left + 1);
    return x + x0;
}

void SummaryHeader(const ReportPage& page, int X, int Y) {
    korvath::PrintCanvas& c = page.canvas;
    // The title changes the font, so the caller's font is kept and restored; a page can then be
    // broken between two squad rows.
    const korvath::FontSpec saved = c.Font();
    page.Font(kArial, 24, FontStyle::Regular);
    page.Title("Korvath Army Summary (" + page.vars.RaceName + ")");
    page.Border(X, Y);
    c.SetFont(saved);
}

int PrintArmySummary(const ReportPage& page) {
    const auto d = [&](double mm) { return page.d(mm); };
    korvath::PrintCanvas& c = page.canvas;
    const int X = d(5);
    int Y = d(15);
    int S = 0;
    // Y and S go through BreakPage, and nothing else here brings the place back to the top of a
    // page.
    const auto newPage = [&] {
        korvath::BreakPage(c, Y, S);
        SummaryHeader(page, X, Y);
    };
    c.SetPenWidth(5);
    SummaryHeader(page, X, Y);
    for (const Chain<UnitRec>& group : page.vars.GroupList) {
        for (const UnitRec* unit = group.First(); unit != nullptr; unit = unit->Next.get()) {
            // The unit's header row, the column headings and its first squad row stand on one
            // page; a page is broken only before something is drawn on the next, never after the
            // last row.
            const bool squads = !unit->Squads.Empty();
            // The place tested is where the last of the rows that belong together starts: 8 mm
            // down for the column headings alone, 14 mm down when a squad row follows them.
            if (!page.StartsAboveTheLine(Y + S + d(8) + (squads ? d(6) : 0)))
                newPage();
            UnitHeading(page, *unit, X, Y, S);
            for (const ModelRec* squad = unit->Squads.First(); squad != nullptr;
                 squad = squad->Next.get()) {
                if (!page.StartsAboveTheLine(Y + S)) {
                    // A page that goes on with the unit begins with its header again.
                    newPage();
                    UnitHeading(page, *unit, X, Y, S, true);
                }
                SquadRow(page, *squad, X, Y + S);
                S += d(6);
                c.SetFontSize(12);
            }
        }
    }
    return Y + S;
}

}  // namespace ordovan
