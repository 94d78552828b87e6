#include "TerrainPrint.h"

#include "common/PageMetrics.h"
#include "common/TextFields.h"

namespace vaskel {

using korvath::GetField;

std::vector<PlacedText> PreviewTexts(const Globvars& vars) {
    std::vector<PlacedText> texts;
    for (int k = 0; k < kColumns; ++k) {
        for (int r = 0; r < kRows; ++r) {
            const std::string& sector =
                vars.SectorText[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
            for (int j = 1; j <= 3; ++j) {
                std::string line = GetField(sector, j);
                if (!line.empty()) {
                    texts.push_back(
                        {kPreviewSquare * k + 2, kPreviewSquare * r + 20 * j, std::move(line)});
                }
            }
        }
    }
    return texts;
}

bool PrintTerrain(korvath::PrintCanvas& canvas, const Globvars& vars) {
    if (!canvas.StartJob()) {
        canvas.AbortJob();
        return false;
    }
    const auto mm = [&](double length) { return korvath::MmToDevice(length, canvas.Resolution()); };
    canvas.SetPenWidth(5);
    canvas.SetFont({"Arial", 9, korvath::FontStyle::Regular});
    korvath::FitText(canvas, mm(25), mm(10), "Type of World: " + vars.WorldName,
                     canvas.PageWidth());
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
    if (!canvas.EndJob()) {
        canvas.AbortJob();
        return false;
    }
    return true;
}

}  // namespace vaskel
