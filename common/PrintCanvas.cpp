#include "PrintCanvas.h"

#include "PageMetrics.h"

#include <algorithm>
#include <vector>

#include "common/TextFields.h"

namespace korvath {

int CellHeight(int cellPoints, int resolution) {
    return static_cast<int>(
        RoundHalfEven(static_cast<long double>(cellPoints) * resolution / 72.0L));
}

int PrintCanvas::FontHeight() const {
    return CellHeight(Font().cellPoints, Resolution());
}

void PrintCanvas::SetFontSize(int cellPoints) {
    FontSpec f = Font();
    f.cellPoints = cellPoints;
    SetFont(f);
}

void PrintCanvas::SetFontStyle(FontStyle style) {
    FontSpec f = Font();
    f.style = style;
    SetFont(f);
}

void PrintCanvas::SetFontFace(std::string_view face) {
    FontSpec f = Font();
    f.face = std::string(face);
    SetFont(f);
}

namespace {

std::string_view WithoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Where a text made to fit must end: `gap` before `right` (never before x).
int FittedRight(int x, int right, int gap) {
    return std::max(x + 1, right - gap);
}

// Makes the font cell smaller, point by point down to 6 points, until the text fits from x to
// `gap` short of right, at full size as well as smaller; gives whether it does. The caller
// restores the font.
bool ShrinkToFit(PrintCanvas& canvas, int x, std::string_view text, int right, int gap) {
    const std::string_view measured = WithoutTrailingBlanks(text);
    const int fitted = FittedRight(x, right, gap);
    if (x + canvas.TextWidth(measured) <= fitted)
        return true;
    for (int points = canvas.Font().cellPoints - 1; points >= kSmallestCellPoints; --points) {
        canvas.SetFontSize(points);
        if (x + canvas.TextWidth(measured) <= fitted)
            return true;
    }
    return false;
}

// The places where the text's characters start (code points of UTF-8 text, bytes of any other),
// and its size at the end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    const bool utf8 = IsValidUtf8(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!utf8 || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

}  // namespace

std::string ElideMiddle(const PrintCanvas& canvas, std::string_view text, int room) {
    text = WithoutTrailingBlanks(text);
    // The ellipsis in the text's own encoding: U+2026, or byte 0x85 of Windows-1252.
    const std::string_view ellipsis = IsValidUtf8(text) ? "\xE2\x80\xA6" : "\x85";
    const std::vector<std::size_t> starts = CharacterStarts(text);
    const std::size_t characters = starts.size() - 1;
    const auto kept = [&](std::size_t k) {  // k characters: the first ceil(k/2), the last k/2
        const std::size_t head = starts[(k + 1) / 2];
        const std::size_t tail = starts[characters - k / 2];
        std::string s(text.substr(0, head));
        s += ellipsis;
        s += text.substr(tail);
        return s;
    };
    if (canvas.TextWidth(ellipsis) > room)
        return {};
    std::size_t low = 0;            // fits
    std::size_t high = characters;  // the whole text does not
    while (high - low > 1) {
        const std::size_t mid = (low + high) / 2;
        if (canvas.TextWidth(WithoutTrailingBlanks(kept(mid))) <= room)
            low = mid;
        else
            high = mid;
    }
    return kept(low);
}

std::vector<std::string> WrapText(const PrintCanvas& canvas, std::string_view text, int room) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && canvas.TextWidth(longer) > room) {
            lines.push_back(std::move(line));
            longer = std::string(word);
        }
        line = std::move(longer);
    }
    lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> WrapWhole(const PrintCanvas& canvas, std::string_view text, int room) {
    std::vector<std::string> lines;
    for (const std::string& line : WrapText(canvas, text, room)) {
        std::string_view rest = line;
        // A line still too wide: as many whole characters as fit, then the rest on.
        while (canvas.TextWidth(rest) > room) {
            std::size_t take = 0;
            for (std::size_t next = 0; next < rest.size();) {
                const std::size_t length = std::max<std::size_t>(1, Utf8SequenceAt(rest, next));
                if (take > 0 && canvas.TextWidth(rest.substr(0, next + length)) > room)
                    break;
                next += length;
                take = next;
            }
            lines.emplace_back(rest.substr(0, take));
            rest.remove_prefix(take);
        }
        lines.emplace_back(rest);
    }
    return lines;
}

void FitText(PrintCanvas& canvas, int x, int y, std::string_view text, int right, int gap) {
    if (right <= x)
        return;
    const FontSpec font = canvas.Font();
    if (ShrinkToFit(canvas, x, text, right, gap)) {
        canvas.Text(x, y, text);
    } else if (const std::string elided = ElideMiddle(canvas, text, FittedRight(x, right, gap) - x);
               !elided.empty()) {
        canvas.Text(x, y, elided);
    } else {
        canvas.ClippedText(x, y, right, y + canvas.FontHeight(), x, y, text);
    }
    if (!(canvas.Font() == font))
        canvas.SetFont(font);
}

void FitClippedText(PrintCanvas& canvas, int x1, int y1, int x2, int y2, int x, int y,
                    std::string_view text) {
    const FontSpec font = canvas.Font();
    std::string elided;
    if (!ShrinkToFit(canvas, x, text, x2, 0))
        elided = ElideMiddle(canvas, text, x2 - x);
    canvas.ClippedText(x1, y1, x2, y2, x, y, elided.empty() ? text : std::string_view(elided));
    if (!(canvas.Font() == font))
        canvas.SetFont(font);
}

}  // namespace korvath
