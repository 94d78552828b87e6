#include "PrintJob.h"

#include "common/PageMetrics.h"
#include "common/TextFields.h"
#include "ordovan/core/ArmyCode.h"
#include "ordovan/core/ArmyStatistics.h"
#include "ordovan/core/ArmySummary.h"
#include "ordovan/core/ArmyText.h"
#include "ordovan/core/CompactCards.h"
#include "ordovan/core/RosterCard.h"
#include "ordovan/core/RulesReference.h"
#include "ordovan/core/UnitRules.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace ordovan {

std::string ReportTitle(const ComVars& vars, Report report) {
    return (report == Report::Summary ? "Korvath Army Summary (" : "Korvath Roster Cards (") +
           vars.RaceName + ")";
}

std::string ReportFileName(const ComVars& vars, Report report) {
    return korvath::SafeFileName(vars.RaceName) +
           (report == Report::Summary ? "-summary.pdf" : "-roster-cards.pdf");
}

namespace {

// The units whose cards are chosen: by their Ids, else by the names given, else all;
// nothing when every unit is (then each is chosen).
std::optional<std::unordered_set<const UnitRec*>> ChosenUnits(const ComVars& vars,
                                                              const PrintChoices& choices) {
    if (choices.unitIds.empty() && choices.unitNames.empty())
        return std::nullopt;
    std::unordered_set<const UnitRec*> chosen;
    for (const Chain<UnitRec>& chain : vars.GroupList) {
        for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
            if (std::find(choices.unitIds.begin(), choices.unitIds.end(), u->Id) !=
                choices.unitIds.end())
                chosen.insert(u);
        }
    }
    if (choices.unitIds.empty()) {
        for (const std::string& name : choices.unitNames) {
            for (const UnitRec* u : UnitsNamed(vars, name))
                chosen.insert(u);
        }
    }
    return chosen;
}

}  // namespace

namespace {

// Draws nothing and counts the pages: a report laid out on it breaks its pages where it does
// on the real surface (breaks depend on positions only; widths are measured on the real one).
class PageCounter : public korvath::PrintCanvas {
public:
    explicit PageCounter(const korvath::PrintCanvas& real) : real_(real), font_(real.Font()) {}
    int pages = 0;

    bool StartJob() override {
        pages = 1;
        return true;
    }
    void NewPage() override { ++pages; }
    bool EndJob() override { return true; }
    void AbortJob() override {}
    int PageWidth() const override { return real_.PageWidth(); }
    int PageHeight() const override { return real_.PageHeight(); }
    int Resolution() const override { return real_.Resolution(); }
    int PaperResolution() const override { return real_.PaperResolution(); }
    void SetFont(const korvath::FontSpec& font) override { font_ = font; }
    korvath::FontSpec Font() const override { return font_; }
    int TextWidth(std::string_view text) const override {
        // Measured in the font this surface is set to, on the real surface's metrics.
        auto& real = const_cast<korvath::PrintCanvas&>(real_);
        const korvath::FontSpec saved = real.Font();
        real.SetFont(font_);
        const int width = real.TextWidth(text);
        real.SetFont(saved);
        return width;
    }
    void SetPenWidth(int) override {}
    void SetBrush(korvath::Colour) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Text(int, int, std::string_view) override {}
    void ClippedText(int, int, int, int, int, int, std::string_view) override {}

private:
    const korvath::PrintCanvas& real_;
    korvath::FontSpec font_;
};

// Passes everything on to the real surface and ends every page with "Page n of m" at its foot,
// inside the border (right-aligned 2 mm inside it, 5 mm above its bottom line), below the
// page-full line and the last row that may start above it.
class NumberedPages : public korvath::PrintCanvas {
public:
    // `right`: where the page numbers end, 2 mm inside the frame's right edge.
    NumberedPages(korvath::PrintCanvas& real, int pages, int right)
        : real_(real), pages_(pages), right_(right) {}

    bool StartJob() override { return real_.StartJob(); }
    void NewPage() override {
        Footer();
        ++page_;
        real_.NewPage();
    }
    bool EndJob() override {
        Footer();
        return real_.EndJob();
    }
    void AbortJob() override { real_.AbortJob(); }
    int PageWidth() const override { return real_.PageWidth(); }
    int PageHeight() const override { return real_.PageHeight(); }
    int Resolution() const override { return real_.Resolution(); }
    int PaperResolution() const override { return real_.PaperResolution(); }
    void SetFont(const korvath::FontSpec& font) override { real_.SetFont(font); }
    korvath::FontSpec Font() const override { return real_.Font(); }
    int TextWidth(std::string_view text) const override { return real_.TextWidth(text); }
    void SetPenWidth(int width) override { real_.SetPenWidth(width); }
    void SetBrush(korvath::Colour colour) override { real_.SetBrush(colour); }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        drawn_ = true;
        real_.Rectangle(x1, y1, x2, y2);
    }
    void Ellipse(int x1, int y1, int x2, int y2) override {
        drawn_ = true;
        real_.Ellipse(x1, y1, x2, y2);
    }
    void Text(int x, int y, std::string_view text) override {
        drawn_ = true;
        real_.Text(x, y, text);
    }
    void ClippedText(int x1, int y1, int x2, int y2, int x, int y, std::string_view text) override {
        drawn_ = true;
        real_.ClippedText(x1, y1, x2, y2, x, y, text);
    }

private:
    // A page on which nothing was drawn (no roster card at all) stays blank.
    void Footer() {
        if (!drawn_)
            return;
        drawn_ = false;
        const auto mm = [&](double length) {
            return korvath::MmToDevice(length, real_.Resolution());
        };
        const korvath::FontSpec font = real_.Font();
        real_.SetFont({"Arial", 9, korvath::FontStyle::Regular});
        real_.SetBrush(korvath::kWhite);
        const std::string text = "Page " + std::to_string(page_) + " of " + std::to_string(pages_);
        real_.Text(right_ - real_.TextWidth(text), korvath::PageFullLine(real_) + mm(15 - 5), text);
        real_.SetFont(font);
    }

    korvath::PrintCanvas& real_;
    int pages_;
    int right_;
    int page_ = 1;
    bool drawn_ = false;
};

// The report; false when it drew nothing (no unit has a card to print).
bool DrawReport(const ReportPage& page) {
    if (page.choices.report == Report::Summary) {
        const int end = PrintArmySummary(page);
        if (page.choices.code)
            PrintArmyCode(page, end, ArmyText(page.vars, page.choices.pointsLimit));
        if (page.choices.statistics)
            PrintStatisticsPages(page, page.choices.pointsLimit);
        return true;
    }
    std::vector<const UnitRec*> units;
    const auto chosen = ChosenUnits(page.vars, page.choices);
    for (const Chain<UnitRec>& group : page.vars.GroupList) {
        for (const UnitRec* unit = group.First(); unit != nullptr; unit = unit->Next.get()) {
            if (!unit->Squads.Empty() && (!chosen || chosen->contains(unit)))
                units.push_back(unit);
        }
    }
    if (page.choices.cardsPerPage > 1) {
        // The cards a page the paper takes; the printout says so when it is fewer.
        PrintChoices laid = page.choices;
        laid.cardsPerPage = CompactCardsThatFit(page, units);
        PrintCompactCards({page.canvas, page.vars, laid}, units,
                          CompactCardsNote(page.choices.cardsPerPage, laid.cardsPerPage));
    } else {
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (i > 0)
                page.canvas.NewPage();
            PrintRosterCard(page, *units[i]);
        }
    }
    return !units.empty();
}

// The report, and the rules reference after it when it is chosen.
void DrawJob(korvath::PrintCanvas& canvas, const ComVars& vars, const PrintChoices& choices) {
    const ReportPage page{canvas, vars, choices};
    const bool drawn = DrawReport(page);
    if (!choices.reference)
        return;
    const ReferencedNames names = ReferencedRules(vars);
    if (names.Empty())
        return;
    if (drawn)
        canvas.NewPage();
    PrintRulesReference(page, names);
}

}  // namespace

korvath::Outcome PrintArmy(korvath::PrintCanvas& canvas, const ComVars& vars,
                           const PrintChoices& choices) {
    // The pages are counted first on a surface that draws nothing, so that every page can say
    // how many there are.
    PageCounter counter(canvas);
    counter.StartJob();
    DrawJob(counter, vars, choices);
    if (!canvas.StartJob()) {
        canvas.AbortJob();
        return korvath::Outcome::Failed("The printer could not start the job.");
    }
    const ReportPage page{canvas, vars, choices};
    NumberedPages numbered(canvas, counter.pages, page.d(5) + page.FrameWidth() - page.d(2));
    DrawJob(numbered, vars, choices);
    if (!numbered.EndJob()) {
        canvas.AbortJob();
        return korvath::Outcome::Failed("The printer reported an error; the job was cancelled.");
    }
    return {};
}

}  // namespace ordovan
