#include "ArmyCode.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/QrCode.h"
#include "common/TextFields.h"
#include "ordovan/core/ArmyCodeParts.h"
#include "ordovan/core/ArmySummary.h"

namespace ordovan {

namespace {

using korvath::QrLevel;

constexpr korvath::Colour kInk{0, 0, 0};
// The side a code is drawn at when its modules may be larger than the smallest, and the light
// margin around each code (in modules) that scanners need.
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

// One way to print the text: as one code, or as `parts` codes of a version at most, at a level.
struct CodeChoice {
    int parts = 1;
    int version = 0;
    QrLevel level = QrLevel::Medium;
};

// The codes the text can be printed as, fewest codes first (the medium error correction level
// before the low one for as many codes): the smallest version for each count of parts.
std::vector<CodeChoice> CodeChoices(const std::string& text) {
    std::vector<CodeChoice> choices;
    for (const QrLevel level : {QrLevel::Medium, QrLevel::Low})
        for (int version = 1; version <= korvath::kLargestQrVersion; ++version)
            if (text.size() <=
                static_cast<std::size_t>(korvath::QrByteCapacity(version, level, false))) {
                choices.push_back({1, version, level});
                break;
            }
    for (const QrLevel level : {QrLevel::Medium, QrLevel::Low}) {
        // From the largest version down, each needing as many parts or more: the smallest
        // version for each count of parts.
        std::vector<CodeChoice> found;
        for (int version = korvath::kLargestQrVersion; version >= 1; --version) {
            const std::optional<int> parts = CodePartsNeeded(
                text, static_cast<std::size_t>(korvath::QrByteCapacity(version, level, true)));
            if (!parts || *parts > korvath::kMostQrParts)
                break;
            if (*parts < 2)
                continue;
            if (!found.empty() && found.back().parts == *parts)
                found.back().version = version;
            else
                found.push_back({*parts, version, level});
        }
        choices.insert(choices.end(), found.begin(), found.end());
    }
    std::stable_sort(choices.begin(), choices.end(),
                     [](const CodeChoice& a, const CodeChoice& b) { return a.parts < b.parts; });
    return choices;
}

// The largest module with which `parts` codes of `width` modules fit the room (each no larger
// than the largest side, unless the smallest module needs it), over every count of columns.
CodeGrid FitGrid(int parts, int width, const CodeRoom& room) {
    const int side = width + 2 * kQuietModules;
    const int label = parts > 1 ? room.label : 0;
    CodeGrid best;
    for (int columns = 1; columns <= parts; ++columns) {
        const int rows = (parts + columns - 1) / columns;
        const int across = room.width / (columns * side);
        const int down = (room.height - rows * label) / (rows * side);
        const int module = std::min(across, down);
        if (module > best.module)
            best = {columns, module};
    }
    best.module = std::min(best.module, std::max(room.largestSide / side, room.smallest));
    return best;
}

// The first choice whose codes fit the room with modules no smaller than the smallest.
std::optional<std::pair<CodeChoice, CodeGrid>> FitCodes(const std::vector<CodeChoice>& choices,
                                                        const CodeRoom& room) {
    for (const CodeChoice& choice : choices) {
        const CodeGrid grid = FitGrid(choice.parts, korvath::QrWidth(choice.version), room);
        if (grid.module >= room.smallest && grid.module > 0)
            return std::pair{choice, grid};
    }
    return std::nullopt;
}

std::vector<korvath::QrCode> Encode(const std::string& text, const CodeChoice& choice) {
    if (choice.version == 0)
        return {};
    if (choice.parts == 1) {
        std::optional<korvath::QrCode> code = korvath::EncodeQr(text);
        return code ? std::vector<korvath::QrCode>{std::move(*code)}
                    : std::vector<korvath::QrCode>{};
    }
    const std::vector<std::string> parts = SplitIntoCodeParts(
        text,
        static_cast<std::size_t>(korvath::QrByteCapacity(choice.version, choice.level, true)));
    return korvath::EncodeQrParts(parts, choice.level).value_or(std::vector<korvath::QrCode>{});
}

}  // namespace

ArmyCodes LayArmyCodes(const std::string& text, const CodeRoom& room) {
    const std::optional<std::pair<CodeChoice, CodeGrid>> fit = FitCodes(CodeChoices(text), room);
    if (!fit)
        return {};
    return {Encode(text, fit->first), fit->second};
}

std::string ArmyCodeCaption(const std::string& text, int codes) {
    const std::string army = "The army as text (" + Counted(korvath::CharacterCount(text)) + ")";
    if (codes == 0)
        return army + " is too long for the codes one page holds (up to " +
               std::to_string(korvath::kMostQrParts) +
               ", no module under 0.5 mm): copy it with Copy Army as Text (Ctrl+Shift+C).";
    if (codes == 1)
        return army + ": Paste Army Text (Ctrl+Shift+V) reads it back.";
    return army + " in " + std::to_string(codes) +
           " codes, scanned together or one by one in any order: Paste Army Text "
           "(Ctrl+Shift+V) reads them back.";
}

void PrintArmyCode(const ReportPage& page, int y, const std::string& text) {
    const auto d = [&](double mm) { return page.d(mm); };
    korvath::PrintCanvas& canvas = page.canvas;
    const int x = d(5) + d(2);
    const int right = d(5) + page.FrameWidth() - d(1);
    const int caption = d(10);  // two lines of it
    const int full = korvath::PageFullLine(canvas);
    CodeRoom room{right - x - d(1), full - (y + d(4)) - caption, d(5),
                  std::max(1, korvath::MmToDevice(kSmallestModuleMm, canvas.PaperResolution())),
                  d(kLargestSideMm)};
    const auto newPage = [&] {
        canvas.NewPage();
        page.canvas.SetPenWidth(5);
        SummaryHeader(page, d(5), d(15));
        return d(15);
    };
    ArmyCodes laid = LayArmyCodes(text, room);
    if (!laid.codes.empty()) {
        y += d(4);
    } else {
        // On a page of their own, or only the line saying why there are none.
        room.height = full - d(15) - caption;
        laid = LayArmyCodes(text, room);
        y = !laid.codes.empty() || y + d(4) + caption > full ? newPage() : y + d(4);
    }
    const int count = static_cast<int>(laid.codes.size());
    const int module = laid.grid.module;
    int widest = 0;
    for (const korvath::QrCode& code : laid.codes)
        widest = std::max(widest, code.width);
    const int side = (widest + 2 * kQuietModules) * module;
    const int label = count > 1 ? room.label : 0;
    page.Font(kArial, 9, korvath::FontStyle::Regular);
    for (int i = 0; i < count; ++i) {
        const int left = x + i % laid.grid.columns * side;
        const int top = y + i / laid.grid.columns * (side + label);
        const korvath::QrCode& code = laid.codes[static_cast<std::size_t>(i)];
        // A smaller code of a set is centred in its place.
        const int inset = (widest - code.width) / 2 * module;
        DrawModules(canvas, code, left + inset + kQuietModules * module,
                    top + inset + kQuietModules * module, module);
        if (label > 0) {
            const std::string name = std::to_string(i + 1) + " of " + std::to_string(count);
            page.Text(left + (side - canvas.TextWidth(name)) / 2, top + side, name, left + side);
        }
    }
    const int rows = count == 0 ? 0 : (count + laid.grid.columns - 1) / laid.grid.columns;
    page.Font(kArial, 10, korvath::FontStyle::Regular);
    int line = y + rows * (side + label) + d(2);
    for (const std::string& part :
         korvath::WrapWhole(canvas, ArmyCodeCaption(text, count), right - x - d(1))) {
        page.Text(x + d(1), line, part, right);
        line += canvas.FontHeight();
    }
    page.canvas.SetPenWidth(5);
}

}  // namespace ordovan
