#pragma once
// The drawing surface the printouts draw on: a printer, a PDF file, or a recording surface in
// the tests. All coordinates are integer device units from the top-left corner of the
// printable area.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

enum class FontStyle { Regular, Bold, BoldItalic };

struct Colour {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    bool operator==(const Colour&) const = default;
};

inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kLightGrey{224, 224, 224};

struct FontSpec {
    std::string face = "Arial";
    int cellPoints = 12;  // height of the character cell (ascent + descent) in points
    FontStyle style = FontStyle::Regular;
    bool operator==(const FontSpec&) const = default;
};

class PrintCanvas {
public:
    virtual ~PrintCanvas() = default;

    // Begins the document (portrait) and its first page. False when the device cannot start.
    virtual bool StartJob() = 0;
    virtual void NewPage() = 0;
    // Ends the last page and the document. False when the device reported an error.
    virtual bool EndJob() = 0;
    // Gives up the job after an error.
    virtual void AbortJob() = 0;

    virtual int PageWidth() const = 0;   // printable width in device units
    virtual int PageHeight() const = 0;  // printable height in device units
    // Vertical dots per inch the drawing is laid out at. A surface that scales a layout down to
    // fit narrow paper reports a lower one, so that millimetres and font cells shrink by one
    // factor.
    virtual int Resolution() const = 0;
    // Dots per inch on the paper itself: more than Resolution() where the layout is scaled
    // down, so that what must keep a size on paper (a code's modules) can be measured.
    virtual int PaperResolution() const = 0;

    virtual void SetFont(const FontSpec& font) = 0;
    virtual FontSpec Font() const = 0;
    // Width in device units of a text drawn in the current font.
    virtual int TextWidth(std::string_view text) const = 0;
    // Cell height of the current font in device units: cellPoints x resolution / 72, rounded.
    int FontHeight() const;

    virtual void SetPenWidth(int width) = 0;
    virtual void SetBrush(Colour colour) = 0;

    // Outline with the pen, inside filled with the brush; x2 and y2 are exclusive edges.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // The ellipse that fits that rectangle, outlined and filled the same way.
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // The text's cell has its top-left corner at (x, y); its background is the brush colour.
    virtual void Text(int x, int y, std::string_view text) = 0;
    // Fills the rectangle with the brush and draws the text at (x, y), cut at the rectangle.
    virtual void ClippedText(int x1, int y1, int x2, int y2, int x, int y,
                             std::string_view text) = 0;

    // Convenience: the font with another cell size or style.
    void SetFontSize(int cellPoints);
    void SetFontStyle(FontStyle style);
    void SetFontFace(std::string_view face);
};

int CellHeight(int cellPoints, int resolution);

// The smallest font cell a text is made to fit its room with.
inline constexpr int kSmallestCellPoints = 6;

// The text shortened to `room` in the current font, both ends kept and "…" in the middle (so
// names that differ at their end stay apart): "The Most Honourable … Wardens No. 7". Empty when
// not even "…" fits.
std::string ElideMiddle(const PrintCanvas& canvas, std::string_view text, int room);

// The text in lines that each fit `room` in the current font, broken at blanks; a word wider
// than the room stands on a line of its own (FitText then shortens it). A text without a word
// is one empty line.
std::vector<std::string> WrapText(const PrintCanvas& canvas, std::string_view text, int room);

// The same, but a word wider than the room is broken between its characters too: every line
// fits the room, and nothing of the text is left out (a value that must never be shortened).
std::vector<std::string> WrapWhole(const PrintCanvas& canvas, std::string_view text, int room);

// Draws a text that keeps to its room, from x to `right`: in the current font when it fits
// (its width without trailing blanks), else with the font cell made smaller in whole points
// down to a 6-point cell, and shortened in the middle (ElideMiddle) if even that is too wide. Its
// top-left corner stays at (x, y); the current font is as before afterwards. Nothing is drawn when
// the room is empty. Every text, made smaller or shorter or not, ends `gap` before `right`: the gap
// to the next text of its row.
void FitText(PrintCanvas& canvas, int x, int y, std::string_view text, int right, int gap = 0);
// The same for a text drawn clipped in a rectangle (x1, y1)-(x2, y2): its room ends at x2.
void FitClippedText(PrintCanvas& canvas, int x1, int y1, int x2, int y2, int x, int y,
                    std::string_view text);

}  // namespace korvath
