#include "TerrainPrint.h"

#include "common/PageMetrics.h"
#include "common/TextFields.h"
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

// The page of the layout, on a job already started.
void DrawLayoutPage(korvath::PrintCanvas& canvas, const Globvars& vars) {
    const auto mm = [&](double length) { return korvath::MmToDevice(length, canvas.Resolution()); };
    canvas.SetPenWidth(5);
    canvas.SetFont({"Arial", 9, korvath::FontStyle::Regular});
    // The layout's line ends at the grid's right edge.
    const std::string layout = LayoutLine(vars);
    const int layoutX = mm(25) + kColumns * mm(50) - canvas.TextWidth(layout);
    korvath::FitText(canvas, mm(25), mm(10), "Type of World: " + vars.WorldName, layoutX - mm(2));
    canvas.Text(layoutX, mm(10), layout);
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

}  // namespace

bool PrintTerrain(korvath::PrintCanvas& canvas, const Globvars& vars) {
    if (!canvas.StartJob()) {
        canvas.AbortJob();
        return false;
    }
    DrawLayoutPage(canvas, vars);
    if (!canvas.EndJob()) {
        canvas.AbortJob();
        return false;
    }
    return true;
}

korvath::Outcome CheckTables(Globvars& vars, int position, int world, std::uint32_t firstSeed,
                             int count) {
    if (count < 1)
        return korvath::Outcome::Failed("There is no table to print.");
    if (std::uint64_t{firstSeed} + static_cast<std::uint64_t>(count) - 1 > 0xFFFFFFFFull)
        return korvath::Outcome::Failed(
            "Layout numbers go up to 4294967295: " + std::to_string(count) + " tables from " +
            std::to_string(firstSeed) + " would pass it.");
    for (int t = 0; t < count; ++t) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(t);
        const korvath::Outcome drawn = GenerateLayout(vars, position, world, seed);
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
                             std::uint32_t firstSeed, int count, std::vector<std::string>* lines) {
    // Every table is drawn before the job starts: a failure prints nothing.
    if (const korvath::Outcome checked = CheckTables(vars, position, world, firstSeed, count);
        !checked.ok())
        return checked;
    if (!canvas.StartJob()) {
        canvas.AbortJob();
        return korvath::Outcome::Failed("The printer could not start the job.");
    }
    for (int t = 0; t < count; ++t) {
        // Drawn again from its number: the same layout as checked.
        (void)GenerateLayout(vars, position, world, firstSeed + static_cast<std::uint32_t>(t));
        if (t > 0)
            canvas.NewPage();
        DrawLayoutPage(canvas, vars);
        if (lines != nullptr)
            lines->push_back(vars.WorldName + ": " + LayoutLine(vars));
    }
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
