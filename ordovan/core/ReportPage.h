#pragma once
// What the army printouts share while they draw: the canvas, the army, the choices of the
// print dialog and the millimetre conversion at the canvas's resolution.

#include <algorithm>
#include <string>
#include <vector>

#include "common/PageMetrics.h"
#include "common/PrintCanvas.h"
#include "ordovan/core/ComVars.h"

namespace ordovan {

// The faces the reports name; the printing surface maps them to installed fonts.
inline constexpr const char* kArial = "Arial";
inline constexpr const char* kComic = "Comic Sans MS";
inline constexpr const char* kSymbols = "Wingdings";

enum class Report { RosterCards = 0, Summary = 1 };

struct PrintChoices {
    Report report = Report::RosterCards;
    bool fastPrint = false;  // no page border
    // Roster cards of the units of these names only (UnitsNamed: compared as displayed;
    // "GROUP/NAME" names the units of that name in that group, by its code or name), or of these
    // units only (the tree's choice, by their Ids); neither: every unit. The summary always shows
    // the whole army.
    std::vector<std::string> unitNames;
    std::vector<RecordId> unitIds;
    // Roster cards to a page: 1, a card per page on the report's frame; 2 or 4, compact cards
    // in a grid laid out to the paper.
    int cardsPerPage = 1;
    // After the report, the rules reference: every weapon and special ability the army holds,
    // with its description.
    bool reference = false;
    // With the summary: the army's statistics on pages after it, and on its last page a code
    // to scan holding the army's text.
    bool statistics = false;
    bool code = false;
    // The points limit the statistics and the army's text give (0: none).
    int pointsLimit = 0;
};

// The layouts drawn on the 188 mm frame (a card a page, and the summary) are scaled down
// whole on narrow paper; compact cards are laid out to the paper itself, so that no font on
// them prints under its 6-point cell.
inline bool ScaledToTheFrame(const PrintChoices& choices) {
    return choices.report == Report::Summary || choices.cardsPerPage <= 1;
}

// How far the reports reach across from the printable area's left edge: the border, 5 mm in
// and 188 mm wide, with half a millimetre for its thick line. Narrower paper gets the whole
// drawing scaled down to fit.
inline constexpr double kReportWidthMm = 5 + 188 + 0.5;

// A width a layout of the frame's 188 mm is drawn across in proportion: a compact card's cell,
// or the frame of a page narrower than 188 mm.
struct Span {
    int left;
    int width;
    // Where `mm` of the 188 falls.
    int At(double mm) const { return left + static_cast<int>(width * mm / 188); }
};

struct ReportPage {
    korvath::PrintCanvas& canvas;
    const ComVars& vars;
    const PrintChoices& choices;

    // d(mm): millimetres in device units.
    int d(double mm) const { return korvath::MmToDevice(mm, canvas.Resolution()); }
    // The width the page's drawing takes from 5 mm in: the frame's 188 mm, or on paper too
    // narrow for it (a layout not scaled to the frame) what the paper has, keeping the frame's
    // half millimetre on the right.
    int FrameWidth() const {
        return canvas.PageWidth() >= d(kReportWidthMm)
                   ? d(188)
                   : canvas.PageWidth() - d(kReportWidthMm - 188);
    }
    void Font(const char* face, int cellPoints, korvath::FontStyle style) const {
        canvas.SetFont({face, cellPoints, style});
    }
    void Box(int x1, int y1, int x2, int y2) const { canvas.Rectangle(x1, y1, x2, y2); }
    // A text with its top-left corner at (x, y) that keeps to its room, up to `right`.
    void Text(int x, int y, const std::string& text, int right) const {
        korvath::FitText(canvas, x, y, text, right);
    }
    // The same for a text the next text of its row follows at `right`: made smaller or
    // shorter, it keeps 1 mm clear of it.
    void RowText(int x, int y, const std::string& text, int right) const {
        korvath::FitText(canvas, x, y, text, right, d(1));
    }
    // The page title, centred by the rule of the page model, at 5 mm from the top, kept on the
    // printable width.
    void Title(const std::string& title) const {
        const int x = korvath::CentredTitleX(canvas.PageWidth(), title, canvas.FontHeight());
        Text(std::max(x, 0), d(5), title, canvas.PageWidth());
    }
    // The 188 mm wide page border, unless fast printing is chosen: 260 mm high, less on paper
    // where the page-full line moves up.
    void Border(int x, int y) const {
        if (!choices.fastPrint)
            canvas.Rectangle(x, y, x + d(188), y + korvath::PageFullLine(canvas));
    }
    // Whether something starting at y starts above the page-full line.
    bool StartsAboveTheLine(int y) const { return y < korvath::PageFullLine(canvas); }
};

}  // namespace ordovan
