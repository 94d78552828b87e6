#include "CompactCards.h"

#include <functional>

#include "common/TextFields.h"
#include "ordovan/core/ArmyTree.h"
#include "ordovan/core/RosterCard.h"

namespace ordovan {

using korvath::FontStyle;
using korvath::GetField;

namespace {

// Millimetres of a compact card: every row is 4 mm high; the header 7 mm; a gap after each
// squad.
constexpr double kRowMm = 4;
constexpr double kHeaderMm = 7;
constexpr double kSquadGapMm = 1.5;
// Between the cells of the grid.
constexpr double kCellGapMm = 4;

// The characteristics' columns, in millimetres of the card's 188: 12 of 10 from 68.
double CharacteristicLeft(int k) {
    return 68 + 10 * k;
}
constexpr const char* kCharacteristics[12] = {"WS", "BS", "S",  "T",  "W",  "I",
                                              "A",  "Ld", "Sv", "FA", "SA", "RA"};

bool HasWeaponRows(const ModelRec& squad) {
    return !squad.Weapons.Empty() || !squad.RWeapons.Empty() || !squad.AWeapons.Empty();
}

int WeaponRowCount(const ModelRec& squad) {
    return squad.Weapons.Count() + squad.RWeapons.Count() + squad.AWeapons.Count();
}

// One compact card, drawn row by row from `top` down to at most `bottom`. When a row would end
// below it, `nextPage` starts a page and gives its top, and the card goes on there.
class CompactCard {
public:
    CompactCard(const ReportPage& page, const UnitRec& unit, Span span, int top, int bottom,
                std::function<int()> nextPage)
        : page_(page),
          unit_(unit),
          span_(span),
          y_(top),
          bottom_(bottom),
          nextPage_(std::move(nextPage)) {}

    void Print() {
        Header();
        for (const ModelRec* squad = unit_.Squads.First(); squad != nullptr;
             squad = squad->Next.get())
            PrintSquad(*squad);
    }

private:
    int d(double mm) const { return page_.d(mm); }
    int At(double mm) const { return span_.At(mm); }
    void Font(const char* face, int points, FontStyle style = FontStyle::Regular) const {
        page_.Font(face, points, style);
    }
    // A text from `left` (mm of the 188) plus half a millimetre, kept half a millimetre clear
    // of `right`.
    void Cell(double left, double right, int y, const std::string& text) const {
        korvath::FitText(page_.canvas, At(left) + d(0.5), y, text, At(right), d(0.5));
    }

    void Header() {
        korvath::PrintCanvas& c = page_.canvas;
        c.SetPenWidth(5);
        constexpr double kEdges[4] = {0, 80, 152, 188};
        const std::array<HeaderText, 3> texts = CardHeaderTexts(page_.vars, unit_);
        for (std::size_t k = 0; k < 3; ++k) {
            const double left = kEdges[k], right = kEdges[k + 1];
            page_.Box(At(left), y_, At(right), y_ + d(kHeaderMm));
            Font(kArial, 6);
            Cell(left, right, y_ + d(0.4), texts[k].label);
            Font(kComic, 10, FontStyle::BoldItalic);
            Cell(left, right, y_ + d(2.9), texts[k].value);
        }
        c.SetPenWidth(1);
        y_ += d(kHeaderMm);
    }

    // The squad's two grey rows: the headings, and its size, name and characteristics.
    void Table(const ModelRec& squad, const std::string& name) {
        korvath::PrintCanvas& c = page_.canvas;
        c.SetBrush(korvath::kLightGrey);
        Font(kArial, 8);
        const int row = d(kRowMm);
        const int heading = y_ + d(0.6);
        const int values = y_ + row + d(0.6);
        for (int r = 0; r < 2; ++r) {
            page_.Box(At(0), y_ + r * row, At(10), y_ + (r + 1) * row);
            page_.Box(At(10), y_ + r * row, At(68), y_ + (r + 1) * row);
            for (int k = 0; k < 12; ++k)
                page_.Box(At(CharacteristicLeft(k)), y_ + r * row, At(CharacteristicLeft(k) + 10),
                          y_ + (r + 1) * row);
        }
        Cell(0, 10, heading, "No.");
        Cell(10, 68, heading, page_.vars.SquadWord + " Name:");
        Cell(0, 10, values, korvath::DecimalText(squad.Size));
        for (int k = 0; k < 12; ++k) {
            Cell(CharacteristicLeft(k), CharacteristicLeft(k) + 10, heading, kCharacteristics[k]);
            Cell(CharacteristicLeft(k), CharacteristicLeft(k) + 10, values, SquadValue(squad, k));
        }
        Font(kArial, 8, FontStyle::Bold);
        Cell(10, 68, values, name);
        c.SetBrush(korvath::kWhite);
        y_ += 2 * row;
    }

    // A heading of the symbol font: the symbol, the heading, the symbol again.
    void SymbolRow(const char* symbol, const std::string& heading) {
        const int y = y_ + d(0.6);
        korvath::PrintCanvas& c = page_.canvas;
        Font(kSymbols, 8);
        const int text = At(0) + d(1) + c.TextWidth(symbol) + d(0.5);
        page_.Text(At(0) + d(1), y, symbol, text);
        Font(kArial, 8);
        const int after = std::min(text + c.TextWidth(heading) + d(0.5), At(188) - d(4));
        page_.Text(text, y, heading, after);
        Font(kSymbols, 8);
        page_.Text(after, y, symbol, At(188));
        y_ += d(kRowMm);
    }

    void WeaponRow(const std::string& entry) {
        const int row = d(kRowMm);
        page_.Box(At(0), y_, At(188), y_ + row);
        page_.Box(At(0), y_, At(50), y_ + row);
        page_.Box(At(50), y_, At(124), y_ + row);
        if (const auto weapon = DescribedWeapon(page_.vars, GetField(entry, 1))) {
            // The card's columns, with more room for the profile's short texts.
            const int y = y_ + d(0.7);
            Font(kArial, 7);
            Cell(0, 50, y, weapon->name);
            Cell(50, 68, y, "R:" + weapon->range);
            Cell(68, 80, y, "S:" + weapon->strength);
            Cell(80, 93, y, "AP:" + weapon->piercing);
            Cell(93, 124, y, weapon->type);
            Cell(124, 188, y, weapon->description);
        }
        y_ += row;
    }

    void AbilityRow(const std::string& entry) {
        const int row = d(kRowMm);
        page_.Box(At(0), y_, At(188), y_ + row);
        page_.Box(At(0), y_, At(70), y_ + row);
        if (const auto ability = DescribedAbility(page_.vars, GetField(entry, 2))) {
            const int y = y_ + d(0.7);
            Font(kArial, 7);
            Cell(0, 70, y, ability->name);
            Cell(70, 188, y, ability->description);
        }
        y_ += row;
    }

    bool Fits(int height) const { return y_ + height <= bottom_; }

    void NewPage() {
        y_ = nextPage_();
        Header();
    }

    // Before `rows` rows of the squad: when they would end below the bottom, the card goes on
    // on a new page, with the squad's table "(continued)". True when it did.
    bool KeepOnPage(const ModelRec& squad, int rows) {
        if (Fits(rows * d(kRowMm)))
            return false;
        NewPage();
        Table(squad, squad.Name + " (continued)");
        return true;
    }

    void PrintSquad(const ModelRec& squad) {
        // The table, the weapons' heading and the first row after it stand together.
        const int first = HasWeaponRows(squad) ? 1 : squad.Specials.Empty() ? 0 : 2;
        if (!Fits((3 + first) * d(kRowMm)))
            NewPage();
        Table(squad, squad.Name);
        SymbolRow("M ", "Weapons ");
        for (const SortedList* list : {&squad.Weapons, &squad.RWeapons, &squad.AWeapons}) {
            for (const std::string& entry : *list) {
                KeepOnPage(squad, 1);
                WeaponRow(entry);
            }
        }
        if (!squad.Specials.Empty()) {
            KeepOnPage(squad, 2);
            SymbolRow("N ", "Special Abilities ");
            for (const std::string& entry : squad.Specials) {
                if (KeepOnPage(squad, 1))
                    SymbolRow("N ", "Special Abilities ");
                AbilityRow(entry);
            }
        }
        y_ += d(kSquadGapMm);
    }

    const ReportPage& page_;
    const UnitRec& unit_;
    const Span span_;
    int y_;
    const int bottom_;
    std::function<int()> nextPage_;
};

}  // namespace

int CompactCardHeight(const ReportPage& page, const UnitRec& unit) {
    int height = page.d(kHeaderMm);
    for (const ModelRec* squad = unit.Squads.First(); squad != nullptr; squad = squad->Next.get()) {
        int rows = 3 + WeaponRowCount(*squad);
        if (!squad->Specials.Empty())
            rows += 1 + squad->Specials.Count();
        height += rows * page.d(kRowMm) + page.d(kSquadGapMm);
    }
    return height;
}

void PrintCompactCards(const ReportPage& page, const std::vector<const UnitRec*>& units) {
    const auto d = [&](double mm) { return page.d(mm); };
    const int columns = page.choices.cardsPerPage >= 4 ? 2 : 1;
    const int cells = 2 * columns;
    const int left = d(5);
    const int top = d(15);
    const int bottom = korvath::PageFullLine(page.canvas);
    const int gap = d(kCellGapMm);
    const int width = (page.FrameWidth() - (columns - 1) * gap) / columns;
    const int height = (bottom - top - gap) / 2;
    const std::string title = "Korvath Roster Cards (" + page.vars.RaceName + ")";
    const auto startPage = [&](bool first) {
        if (!first)
            page.canvas.NewPage();
        page.Font(kArial, 24, FontStyle::Regular);
        page.Title(title);
        return top;
    };
    int used = -1;  // cells taken on the current page; -1 before the first card
    for (const UnitRec* unit : units) {
        if (CompactCardHeight(page, *unit) > height) {
            // A page of its own, as wide as the frame, going on as pages need.
            startPage(used < 0);
            CompactCard(page, *unit, {left, page.FrameWidth()}, top, bottom, [&] {
                return startPage(false);
            }).Print();
            used = cells;
            continue;
        }
        if (used < 0 || used == cells) {
            startPage(used < 0);
            used = 0;
        }
        const int cellTop = top + (used / columns) * (height + gap);
        const Span span{left + (used % columns) * (width + gap), width};
        CompactCard(page, *unit, span, cellTop, cellTop + height, [&] { return top; }).Print();
        ++used;
    }
}

}  // namespace ordovan
