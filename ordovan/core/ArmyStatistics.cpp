/*
 * Sums the squads of the army's force groups into lines per unit, per force group and per troop
 * type, and draws those lines as tables with bars. StatisticsOf does the counting in one walk over
 * the groups; DrawStatistics only reads the result, so the same figures can go to a window or to
 * paper. While drawing, one running y is moved down by the rows and set anew by the frame's
 * newPage when a row no longer fits. PrintStatisticsPages joins the two and supplies a frame whose
 * newPage repeats the page title.
 */
#include "ArmyStatistics.h"

#include <algorithm>
#include <map>

#include "common/PageMetrics.h"
#include "common/TextFields.h"
#include "ordovan/core/ArmyCheck.h"

namespace ordovan {

using korvath::DecimalText;
using korvath::FontStyle;
using korvath::GroupedDecimalText;

namespace {

// A bar's colour: a middle grey, as dark on paper as on a screen.
constexpr korvath::Colour kBar{128, 128, 128};

// Millimetres of the drawing: every row, a table's heading, the gap before a table.
constexpr double kRowMm = 6;
constexpr double kHeadingMm = 8;
constexpr double kTableGapMm = 4;

// Positions are on a scale of 188 across the frame, which At() stretches to its real width; they
// are true millimetres only when the frame is 188 mm wide.
struct Column {
    double left, right;  // in millimetres of the frame's 188
    bool number;         // right-aligned
};
// Name, the second column (units, or the unit's force group), squads, models, points, share,
// and the bar.
constexpr Column kColumns[6] = {{0, 52, false},   {52, 88, false},  {88, 104, true},
                                {104, 120, true}, {120, 138, true}, {138, 152, true}};
// The bar column runs from here to 188 and is not in kColumns, so the loops over the columns give
// it neither a heading nor a text.
constexpr double kBarLeft = 152;

struct Table {
    std::string heading;
    std::string columns[6];
    // Borrowed from the ArmyStatistics being drawn, which must outlive the table.
    const std::vector<StatisticsLine>* lines;
    bool secondIsGroup;  // the second column names a force group instead of counting units
};

class Drawing {
public:
    Drawing(korvath::PrintCanvas& canvas, const ArmyStatistics& statistics,
            const StatisticsFrame& frame)
        : c_(canvas), s_(statistics), f_(frame), y_(frame.top) {
        // At a coarse resolution 0.2 mm may round to 0, so the pen is kept at least one device
        // unit wide.
        c_.SetPenWidth(std::max(1, d(0.2)));
    }

    int Draw() {
        Totals();
        const Table tables[3] = {{"Points per force group",
                                  {"Force group", "Units", "Squads", "Models", "Points", "Share"},
                                  &s_.perGroup,
                                  false},
                                 {"Points per unit",
                                  {"Unit", "Force group", "Squads", "Models", "Points", "Share"},
                                  &s_.perUnit,
                                  true},
                                 {"Points per troop type",
                                  {"Troop type", "Units", "Squads", "Models", "Points", "Share"},
                                  &s_.perTroop,
                                  false}};
        for (const Table& table : tables)
            DrawTable(table);
        return y_;
    }

private:
    int d(double mm) const { return korvath::MmToDevice(mm, c_.Resolution()); }
    // Horizontal places scale with the frame's width, while d() gives real millimetres for heights
    // and margins. With a width of 940, At(52) is 940 * 52 / 188 = 260.
    int At(double mm) const { return f_.left + static_cast<int>(f_.width * mm / 188); }
    void Font(int points, FontStyle style = FontStyle::Regular) {
        c_.SetFont({"Arial", points, style});
    }
    // A row that ends exactly on the bottom edge still fits.
    bool Fits(int height) const { return y_ + height <= f_.bottom; }

    // A text in the column's box: from its left, or (a number) ending at its right.
    void Cell(const Column& column, int y, const std::string& text, bool number) {
        const int left = At(column.left) + d(1);
        const int right = At(column.right) - d(1);
        // A number wider than its box starts at the left margin instead of running into the column
        // before it.
        const int x = number ? std::max(left, right - c_.TextWidth(text)) : left;
        korvath::FitText(c_, x, y, text, right);
    }

    void Line(const std::string& text) {
        Font(10);
        korvath::FitText(c_, At(0) + d(1), y_ + d(1.5), text, At(188));
        y_ += d(kRowMm);
    }

    // These three rows are drawn without asking Fits(), so the frame must have room for them below
    // its top.
    void Totals() {
        Line("Total: " + GroupedDecimalText(s_.total) + " points");
        Line(korvath::GroupedCount(s_.units, "unit", "units") + ", " +
             korvath::GroupedCount(s_.squads, "squad", "squads") + ", " +
             korvath::GroupedCount(s_.models, "model", "models"));
        // The sum has 64 bits but the standing is worked out from 32, so it is held at the limits
        // instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
        const std::int32_t total =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(s_.total, INT32_MIN, INT32_MAX));
        Line(s_.limit > 0 ? "Points limit: " + GroupedDecimalText(s_.limit) + ", " +
                                LimitStanding(total, s_.limit)
                          : "No points limit");
    }

    void Headings(const Table& table, bool continued) {
        Font(12, FontStyle::Bold);
        korvath::FitText(c_, At(0) + d(1), y_ + d(2.5),
                         continued ? table.heading + " (continued)" : table.heading, At(188));
        y_ += d(kHeadingMm);
        // The grey brush fills the heading boxes and must be set back to white below, because
        // Row() draws its boxes with whatever brush it finds.
        c_.SetBrush(korvath::kLightGrey);
        Font(9, FontStyle::Bold);
        c_.Rectangle(At(0), y_, At(188), y_ + d(kRowMm));
        for (int k = 0; k < 6; ++k) {
            c_.Rectangle(At(kColumns[k].left), y_, At(kColumns[k].right), y_ + d(kRowMm));
            Cell(kColumns[k], y_ + d(1.5), table.columns[k], Numbers(table, k));
        }
        c_.SetBrush(korvath::kWhite);
        y_ += d(kRowMm);
    }

    // Whether column k of the table holds numbers.
    static bool Numbers(const Table& table, int k) {
        // Only the second column changes its kind from table to table, so its flag in kColumns is
        // not consulted.
        return k == 1 ? !table.secondIsGroup : kColumns[k].number;
    }

    // A line's row; its bar as long against the bar column as its points against `most`.
    void Row(const Table& table, const StatisticsLine& line, std::int64_t most) {
        const int top = y_;
        // The outer box also frames the bar column, which the loop over kColumns leaves out.
        c_.Rectangle(At(0), top, At(188), top + d(kRowMm));
        for (const Column& column : kColumns)
            c_.Rectangle(At(column.left), top, At(column.right), top + d(kRowMm));
        Font(9);
        const std::string texts[6] = {
            line.name,
            table.secondIsGroup ? line.group : GroupedDecimalText(line.units),
            GroupedDecimalText(line.squads),
            GroupedDecimalText(line.models),
            GroupedDecimalText(line.points),
            ShareText(line.points, s_.total)};
        for (int k = 0; k < 6; ++k)
            Cell(kColumns[k], top + d(1.5), texts[k], Numbers(table, k));
        // A line with no points or fewer gets no bar, and the test on `most` keeps the division
        // below from a zero.
        if (most > 0 && line.points > 0) {
            const int room = At(188) - d(1) - (At(kBarLeft) + d(1));
            const double share = std::min(1.0, double(line.points) / double(most));
            // With 150 points against a most of 600 the bar takes a quarter of the room; a tiny
            // share still shows as one device unit.
            const int width = std::max(1, static_cast<int>(room * share));
            c_.SetBrush(kBar);
            c_.Rectangle(At(kBarLeft) + d(1), top + d(1.5), At(kBarLeft) + d(1) + width,
                         top + d(kRowMm) - d(1.5));
            c_.SetBrush(korvath::kWhite);
        }
        y_ += d(kRowMm);
    }

    void DrawTable(const Table& table) {
        if (table.lines->empty())
            return;
        y_ += d(kTableGapMm);
        // Room is asked for the title, the column headings and one row together, 8 + 2 * 6 = 20
        // mm, so that headings are not left without a row under them. On a new page the gap added
        // above is dropped, since y_ is replaced.
        if (!Fits(d(kHeadingMm) + 2 * d(kRowMm)))
            y_ = f_.newPage();
        Headings(table, false);
        // Taken over the whole table before the first row, so bars keep one scale across a page
        // break.
        std::int64_t most = 0;
        for (const StatisticsLine& line : *table.lines)
            most = std::max(most, line.points);
        for (const StatisticsLine& line : *table.lines) {
            // The page is broken before a row that needs it, so no empty page follows the last
            // one.
            if (!Fits(d(kRowMm))) {
                y_ = f_.newPage();
                Headings(table, true);
            }
            Row(table, line, most);
        }
    }

    korvath::PrintCanvas& c_;
    const ArmyStatistics& s_;
    // Held by reference: the frame must live as long as the Drawing, which DrawStatistics ensures
    // by using it within one expression.
    const StatisticsFrame& f_;
    int y_;
};

}  // namespace

ArmyStatistics StatisticsOf(const ComVars& vars, int limit) {
    ArmyStatistics s;
    s.limit = limit;
    // Keyed by name, so squads of one troop type add up across units and groups, and the lines
    // come out in name order for the sort at the end.
    std::map<std::string, StatisticsLine> troops;
    for (std::size_t g = 0; g < kGroupCount; ++g) {
        StatisticsLine group{kGroups[g].DisplayName, {}, 0, 0, 0, 0};
        for (const UnitRec* unit = vars.GroupList[g].First(); unit != nullptr;
             unit = unit->Next.get()) {
            // The figures are points, units, squads and models, in that order; a unit's line
            // counts itself as one unit.
            StatisticsLine line{unit->Name, kGroups[g].DisplayName, 0, 1, 0, 0};
            std::map<std::string, bool> fielded;  // the troop types of this unit
            for (const ModelRec* squad = unit->Squads.First(); squad != nullptr;
                 squad = squad->Next.get()) {
                line.points += squad->SquadTotal;
                ++line.squads;
                line.models += squad->Size;
                StatisticsLine& troop = troops[squad->Name];
                troop.name = squad->Name;
                troop.points += squad->SquadTotal;
                ++troop.squads;
                troop.models += squad->Size;
                // A troop type counts a unit once however many squads it has there: two Scouts
                // squads in one unit add 2 to its squads and 1 to its units.
                if (!fielded[squad->Name]) {
                    fielded[squad->Name] = true;
                    ++troop.units;
                }
            }
            group.points += line.points;
            ++group.units;
            group.squads += line.squads;
            group.models += line.models;
            // The line is moved away here, so its sums must have gone into the group before this.
            s.perUnit.push_back(std::move(line));
        }
        s.total += group.points;
        s.units += group.units;
        s.squads += group.squads;
        s.models += group.models;
        // Pushed even when the group has no units, so perGroup keeps one line for each group, in
        // the order of kGroups.
        s.perGroup.push_back(std::move(group));
    }
    for (auto& [name, line] : troops)
        s.perTroop.push_back(std::move(line));
    // The sort must be stable: lines with equal points keep the name order the map gave them.
    std::stable_sort(
        s.perTroop.begin(), s.perTroop.end(),
        [](const StatisticsLine& a, const StatisticsLine& b) { return a.points > b.points; });
    return s;
}

std::string ShareText(std::int64_t points, std::int64_t total) {
    if (total <= 0)
        return "0.0%";
    // Tenths of a per cent, halves away from zero.
    const long double tenths = 1000.0L * static_cast<long double>(points) / total;
    // The cast cuts towards zero, so half a unit is added away from zero first: 1 of 16 is 62.5
    // tenths, which becomes 63 and reads "6.3%".
    const long long rounded = static_cast<long long>(tenths < 0 ? tenths - 0.5L : tenths + 0.5L);
    // The sign is written apart, because the whole part alone can lose it: -5 tenths has a whole
    // part of 0 but must read "-0.5%".
    const long long whole = (rounded < 0 ? -rounded : rounded) / 10;
    return std::string(rounded < 0 ? "-" : "") + DecimalText(whole) + "." +
           DecimalText((rounded < 0 ? -rounded : rounded) % 10) + "%";
}

int DrawStatistics(korvath::PrintCanvas& canvas, const ArmyStatistics& statistics,
                   const StatisticsFrame& frame) {
    return Drawing(canvas, statistics, frame).Draw();
}

void PrintStatisticsPages(const ReportPage& page, int limit) {
    // Draws the title on the current page and gives the y where the content starts, which serves
    // both the first page and the later ones.
    const auto title = [&] {
        page.Font(kArial, 24, FontStyle::Regular);
        page.Title("Korvath Army Statistics (" + page.vars.RaceName + ")");
        return page.d(15);
    };
    page.canvas.NewPage();
    // The members are initialised in order, so title() draws here, and it must come after
    // NewPage(). The newPage function captures locals by reference and may be called only while
    // this function runs.
    const StatisticsFrame frame{page.d(5), page.FrameWidth(), title(),
                                korvath::PageFullLine(page.canvas), [&] {
                                    page.canvas.NewPage();
                                    return title();
                                }};
    DrawStatistics(page.canvas, StatisticsOf(page.vars, limit), frame);
}

}  // namespace ordovan
