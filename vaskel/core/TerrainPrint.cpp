#include "TerrainPrint.h"

#include <algorithm>

#include "common/PageMetrics.h"
#include "common/TextFields.h"
#include "vaskel/core/LayoutChanges.h"
#include "vaskel/core/TablePicture.h"
#include "vaskel/core/TerrainCatalogue.h"

namespace vaskel {

using korvath::GetField;

void DrawPreview(korvath::PrintCanvas& canvas, const Globvars& vars) {
    canvas.SetFont({"Arial", 9, korvath::FontStyle::Regular});
    canvas.SetPenWidth(1);
    canvas.SetBrush(korvath::kWhite);
    for (int k = 0; k < kColumns; ++k) {
        for (int r = 0; r < kRows; ++r) {
            const int x = kPreviewSquare * k;
            const int y = kPreviewSquare * r;
            canvas.Rectangle(x, y, x + kPreviewSquare, y + kPreviewSquare);
            const std::string& sector =
                vars.SectorText[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
            for (int j = 1; j <= 3; ++j) {
                const std::string line = GetField(sector, j);
                // Inside the square's outline.
                if (!line.empty())
                    korvath::FitText(canvas, x + 2, y + 20 * j, line, x + kPreviewSquare - 1);
            }
        }
    }
}

namespace {

// The title band of a layout's pages: "Type of World: " and the world, and the layout's line
// ending at the grid's right edge; one too long to leave the world's name room beside it
// (re-rolls) stands on a line of its own below.
void DrawPageTitle(korvath::PrintCanvas& canvas, const Globvars& vars) {
    const auto mm = [&](double length) { return korvath::MmToDevice(length, canvas.Resolution()); };
    canvas.SetBrush(korvath::kWhite);
    canvas.SetFont({"Arial", 9, korvath::FontStyle::Regular});
    const std::string layout = LayoutLine(vars);
    const int right = mm(25) + kColumns * mm(50);
    const int layoutX = right - canvas.TextWidth(layout);
    if (layoutX >= mm(25) + mm(60)) {
        korvath::FitText(canvas, mm(25), mm(10), "Type of World: " + vars.WorldName,
                         layoutX - mm(2));
        canvas.Text(layoutX, mm(10), layout);
    } else {
        korvath::FitText(canvas, mm(25), mm(10), "Type of World: " + vars.WorldName, right);
        korvath::FitText(canvas, std::max(mm(25), layoutX), mm(14.5), layout, right);
    }
}

// The page of the layout, on a job already started.
void DrawLayoutPage(korvath::PrintCanvas& canvas, const Globvars& vars) {
    const auto mm = [&](double length) { return korvath::MmToDevice(length, canvas.Resolution()); };
    canvas.SetPenWidth(5);
    DrawPageTitle(canvas, vars);
    int y = mm(20);
    for (int r = 0; r < kRows; ++r) {
        int x = mm(25);
        for (int k = 0; k < kColumns; ++k) {
            canvas.Rectangle(x, y, x + mm(50), y + mm(50));
            const std::string& sector =
                vars.SectorText[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
            for (int j = 1; j <= 3; ++j) {
                const std::string line = GetField(sector, j);
                if (!line.empty())
                    korvath::FitText(canvas, x + mm(5), y + j * mm(10), line, x + mm(50));
            }
            x += mm(50);
        }
        y += mm(50);
    }
}

// The picture of the table on a page of its own after the layout's, under the same title band.
void DrawPicturePage(korvath::PrintCanvas& canvas, const Globvars& vars) {
    canvas.NewPage();
    DrawPageTitle(canvas, vars);
    const TablePicture picture = PictureOf(vars);
    DrawTablePicture(canvas, picture, PageFrame(canvas, picture));
}

// Lines of text down the terrain page's width, a new page (titled again) when one would pass
// the grid's foot. The needs per world are a table: a box to tick, the item (its name wrapped
// within its column), the most one table takes and the total, each item on one row; a world's
// heading and the table's column headings stand again, "(continued)", on every page the table
// goes on to.
class EventPages {
public:
    explicit EventPages(korvath::PrintCanvas& canvas) : c_(canvas) {}

    void Start() {
        c_.NewPage();
        c_.SetFont({"Arial", 14, korvath::FontStyle::Bold});
        korvath::FitText(c_, mm(25), mm(8), "What the Event Needs", Right());
        y_ = mm(20);
        if (!world_.empty())
            Headings(true);
    }
    // Keeps room for `lines` lines on this page.
    void Keep(int lines) {
        if (y_ + lines * mm(kLineMm) > mm(270))
            Start();
    }
    void Line(const std::string& text, korvath::FontStyle style, double indentMm = 0) {
        Keep(1);
        c_.SetFont({"Arial", 9, style});
        korvath::FitText(c_, mm(25 + indentMm), y_, text, Right());
        y_ += mm(kLineMm);
    }
    // A world's table begins: its heading and the column headings, with its first row.
    void World(const std::string& world) {
        world_.clear();
        Keep(3);
        world_ = world;
        Headings(false);
    }
    // An item's row: the box, its name (on as many lines as it takes), and on its first line
    // the two numbers ending at 140 mm and at the right edge.
    void Row(const std::string& item, const std::string& most, const std::string& total) {
        c_.SetFont({"Arial", 9, korvath::FontStyle::Regular});
        const std::vector<std::string> name = korvath::WrapText(c_, item, NameRight() - mm(32));
        Keep(static_cast<int>(std::max<std::size_t>(1, name.size())));
        c_.SetFont({"Arial", 9, korvath::FontStyle::Regular});
        c_.SetPenWidth(3);
        c_.SetBrush(korvath::kWhite);
        c_.Rectangle(mm(26), y_ + mm(0.5), mm(29), y_ + mm(3.5));
        int first = y_;
        for (const std::string& line : name) {
            korvath::FitText(c_, mm(32), y_, line, NameRight());
            y_ += mm(kLineMm);
        }
        if (name.empty())
            y_ += mm(kLineMm);
        std::swap(first, y_);
        Numbers(most, total);
        std::swap(first, y_);
    }
    void Gap() { y_ += mm(kLineMm) / 2; }
    int Width() const { return Right() - mm(30); }

private:
    static constexpr double kLineMm = 4.5;
    int mm(double length) const { return korvath::MmToDevice(length, c_.Resolution()); }
    int Right() const { return mm(25) + kColumns * mm(50); }
    int NameRight() const { return mm(100); }

    void Headings(bool continued) {
        Line("In all: " + world_ + (continued ? " (continued)" : ""), korvath::FontStyle::Bold);
        c_.SetFont({"Arial", 9, korvath::FontStyle::Bold});
        korvath::FitText(c_, mm(32), y_, "Item", NameRight());
        Numbers("Most on a table", "All tables");
        y_ += mm(kLineMm);
    }
    void Numbers(const std::string& most, const std::string& total) {
        for (const auto& [text, end] : {std::pair{most, mm(140)}, std::pair{total, Right()}})
            korvath::FitText(c_, std::max(NameRight() + mm(1), end - c_.TextWidth(text)), y_, text,
                             end);
    }

    korvath::PrintCanvas& c_;
    int y_ = 0;
    std::string world_;  // the world whose table is being drawn
};

// After the tables: each table's pieces, then per world and item the most one table takes and
// the total over all tables.
void DrawEventPages(korvath::PrintCanvas& canvas, const EventNeeds& needs) {
    EventPages pages(canvas);
    pages.Start();
    pages.Line("Each table", korvath::FontStyle::Bold);
    for (std::size_t t = 0; t < needs.tables.size(); ++t) {
        const EventTable& table = needs.tables[t];
        std::string pieces;
        for (const auto& [item, count] : table.pieces)
            pieces += (pieces.empty() ? "" : ", ") + item + " " + std::to_string(count);
        canvas.SetFont({"Arial", 9, korvath::FontStyle::Regular});
        const std::vector<std::string> lines =
            korvath::WrapText(canvas, pieces.empty() ? "(no terrain)" : pieces, pages.Width());
        pages.Keep(1 + static_cast<int>(lines.size()));
        pages.Line(
            "Table " + std::to_string(t + 1) + ": " + table.world + " \xc2\xb7 " + table.line,
            korvath::FontStyle::Regular);
        for (const std::string& line : lines)
            pages.Line(line, korvath::FontStyle::Regular, 5);
    }
    for (const auto& [world, items] : needs.perWorld) {
        pages.Gap();
        pages.World(world);
        for (const auto& [item, need] : items)
            pages.Row(item, std::to_string(need.most), std::to_string(need.total));
    }
}

}  // namespace

bool PrintTerrain(korvath::PrintCanvas& canvas, const Globvars& vars, bool picture) {
    if (!canvas.StartJob()) {
        canvas.AbortJob();
        return false;
    }
    DrawLayoutPage(canvas, vars);
    if (picture)
        DrawPicturePage(canvas, vars);
    if (!canvas.EndJob()) {
        canvas.AbortJob();
        return false;
    }
    return true;
}

korvath::Outcome CheckTables(Globvars& vars, int position, int world, std::uint32_t firstSeed,
                             int count, bool mirrored) {
    if (count < 1)
        return korvath::Outcome::Failed("There is no table to print.");
    if (std::uint64_t{firstSeed} + static_cast<std::uint64_t>(count) - 1 > 0xFFFFFFFFull)
        return korvath::Outcome::Failed(
            "Layout numbers go up to 4294967295: " + std::to_string(count) + " tables from " +
            std::to_string(firstSeed) + " would pass it.");
    for (int t = 0; t < count; ++t) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(t);
        const korvath::Outcome drawn = GenerateLayout(vars, position, world, seed, mirrored);
        if (!drawn.ok())
            return count == 1
                       ? drawn
                       : korvath::Outcome::Failed("Table " + std::to_string(t + 1) + " of " +
                                                  std::to_string(count) + " (layout " +
                                                  std::to_string(seed) + "): " + drawn.error);
    }
    return {};
}

korvath::Outcome PrintTables(korvath::PrintCanvas& canvas, Globvars& vars, int position, int world,
                             std::uint32_t firstSeed, int count, bool mirrored,
                             std::vector<std::string>* lines, bool picture) {
    // Every table is drawn before the job starts: a failure prints nothing.
    if (const korvath::Outcome checked =
            CheckTables(vars, position, world, firstSeed, count, mirrored);
        !checked.ok())
        return checked;
    EventNeeds needs;
    if (!canvas.StartJob()) {
        canvas.AbortJob();
        return korvath::Outcome::Failed("The printer could not start the job.");
    }
    for (int t = 0; t < count; ++t) {
        // Drawn again from its number: the same layout as checked.
        (void)GenerateLayout(vars, position, world, firstSeed + static_cast<std::uint32_t>(t),
                             mirrored);
        if (t > 0)
            canvas.NewPage();
        DrawLayoutPage(canvas, vars);
        if (picture)
            DrawPicturePage(canvas, vars);
        needs.Add(vars);
        if (lines != nullptr)
            lines->push_back(vars.WorldName + ": " + LayoutLine(vars));
    }
    if (count > 1)
        DrawEventPages(canvas, needs);
    if (!canvas.EndJob()) {
        canvas.AbortJob();
        return korvath::Outcome::Failed("The printer reported an error; the job was cancelled.");
    }
    return {};
}

std::string LayoutTitle(const Globvars& vars) {
    return "Korvath Terrain Layout (" + vars.WorldName + ")";
}

std::string LayoutFileName(const Globvars& vars) {
    return korvath::SafeFileName(vars.WorldName) + "-terrain.pdf";
}

}  // namespace vaskel
