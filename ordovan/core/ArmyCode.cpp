#include "ArmyCode.h"

#include <algorithm>
#include <optional>

#include "common/QrCode.h"
#include "common/TextFields.h"
#include "ordovan/core/ArmySummary.h"

namespace ordovan {

namespace {

constexpr korvath::Colour kInk{0, 0, 0};
// The code's largest side, and the light margin around it (in modules) that scanners need.
constexpr double kLargestSideMm = 70;
constexpr int kQuietModules = 4;

std::string Counted(std::size_t n) {
    return korvath::GroupedCount(static_cast<std::int64_t>(n), "character", "characters");
}

// The dark modules row by row, a run of them as one rectangle.
void DrawModules(korvath::PrintCanvas& canvas, const korvath::QrCode& code, int x, int y,
                 int module) {
    canvas.SetPenWidth(1);
    canvas.SetBrush(kInk);
    for (int row = 0; row < code.width; ++row) {
        for (int column = 0; column < code.width;) {
            if (!code.Dark(column, row)) {
                ++column;
                continue;
            }
            int end = column;
            while (end < code.width && code.Dark(end, row))
                ++end;
            canvas.Rectangle(x + column * module, y + row * module, x + end * module,
                             y + (row + 1) * module);
            column = end;
        }
    }
    canvas.SetBrush(korvath::kWhite);
}

}  // namespace

std::string ArmyCodeCaption(const std::string& text, bool encoded) {
    if (!encoded)
        return "The army as text (" + Counted(korvath::CharacterCount(text)) +
               ") is too long for one code: copy it with Copy Army as Text (Ctrl+Shift+C).";
    return "The army as text (" + Counted(korvath::CharacterCount(text)) +
           "): Paste Army Text (Ctrl+Shift+V) reads it back.";
}

void PrintArmyCode(const ReportPage& page, int y, const std::string& text) {
    const auto d = [&](double mm) { return page.d(mm); };
    korvath::PrintCanvas& canvas = page.canvas;
    const std::optional<korvath::QrCode> code = korvath::EncodeQr(text);
    const int modules = code ? code->width + 2 * kQuietModules : 0;
    const int module = code ? std::max(1, d(kLargestSideMm) / modules) : 0;
    const int side = module * modules;
    const int caption = d(8);
    if (y + d(4) + side + caption > korvath::PageFullLine(canvas)) {
        canvas.NewPage();
        page.canvas.SetPenWidth(5);
        SummaryHeader(page, d(5), d(15));
        y = d(15);
    } else {
        y += d(4);
    }
    const int x = d(5) + d(2);
    if (code)
        DrawModules(canvas, *code, x + kQuietModules * module, y + kQuietModules * module, module);
    page.Font(kArial, 10, korvath::FontStyle::Regular);
    page.Text(x + d(1), y + side + d(2), ArmyCodeCaption(text, code.has_value()),
              d(5) + page.FrameWidth() - d(1));
    page.canvas.SetPenWidth(5);
}

}  // namespace ordovan
