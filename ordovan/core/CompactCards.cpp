#include "CompactCards.h"

#include <algorithm>
#include <array>
#include <functional>

#include "common/TextFields.h"
#include "ordovan/core/ArmyTree.h"
#include "ordovan/core/RosterCard.h"

namespace ordovan {

using korvath::FontStyle;
using korvath::GetField;

namespace {

// Millimetres of a compact card: the header 7 mm; a line of a row as its font's cell needs
// (4 mm at 8 points); a gap after each squad and between cards.
constexpr double kHeaderMm = 7;
constexpr double kSquadGapMm = 1.5;
constexpr double kCellGapMm = 4;
constexpr double kPadMm = 0.5;
// Cards that begin in one column at the most.
constexpr int kCardsInAColumn = 2;
// The squad's name takes what the characteristics leave, and at least this much.
constexpr double kLeastNameMm = 12;
// A weapon's name column takes this share of the card's width.
constexpr double kWeaponNameShare = 0.3;
constexpr const char* kCharacteristics[12] = {"WS", "BS", "S",  "T",  "W",  "I",
                                              "A",  "Ld", "Sv", "FA", "SA", "RA"};

// How a card of a unit is laid out in a column: its fonts and its columns' widths, chosen so
// that no characteristic, no heading and no value of a weapon's profile is ever shortened.
// `fits` is false when not even the smallest readable type gives them room.
struct CardMeasure {
    bool fits = false;
    int tablePoints = 8;   // the squads' tables
    int weaponPoints = 7;  // the weapons' and abilities' rows
    int line = 0;          // one line of a row
    int no = 0;            // the size's column
    std::array<int, 12> characteristics{};
    int weaponName = 0;  // a weapon's (and an ability's) name column
};

// One weapon's row: its profile's texts (range, strength, AP, type), none ever shortened, in as
// many lines as they take after the name's column, and its description after them (shortened
// when it must be).
struct ProfileLine {
    std::string text;
    int line = 0;
    int x = 0;  // from the profile's left edge
};
struct WeaponLayout {
    std::vector<ProfileLine> texts;
    int descriptionLine = 0;
    int descriptionX = 0;
    int lines = 1;
};

class CardGeometry {
public:
    CardGeometry(const ReportPage& page, int width) : page_(page), width_(width) {}

    int d(double mm) const { return page_.d(mm); }
    int Width() const { return width_; }

    // The measures of a unit's card at the largest type that fits, down to 6 points.
    CardMeasure Measure(const UnitRec& unit) const {
        korvath::PrintCanvas& c = page_.canvas;
        const korvath::FontSpec saved = c.Font();
        CardMeasure m;
        for (int points = 8; points >= korvath::kSmallestCellPoints && !m.fits; --points) {
            m.tablePoints = points;
            m.weaponPoints = std::max(korvath::kSmallestCellPoints, points - 1);
            m.line = std::max(d(3), korvath::CellHeight(points, c.Resolution()) + d(1.2));
            c.SetFont({kArial, points, FontStyle::Regular});
            const int pad = 2 * d(kPadMm);
            m.no = c.TextWidth("No.") + pad;
            for (int k = 0; k < 12; ++k)
                m.characteristics[static_cast<std::size_t>(k)] =
                    c.TextWidth(kCharacteristics[k]) + pad;
            for (const ModelRec* s = unit.Squads.First(); s != nullptr; s = s->Next.get()) {
                m.no = std::max(m.no, c.TextWidth(korvath::DecimalText(s->Size)) + pad);
                for (int k = 0; k < 12; ++k) {
                    int& w = m.characteristics[static_cast<std::size_t>(k)];
                    w = std::max(w, c.TextWidth(SquadValue(*s, k)) + pad);
                }
            }
            int table = m.no + d(kLeastNameMm);
            for (const int w : m.characteristics)
                table += w;
            m.weaponName = static_cast<int>(width_ * kWeaponNameShare);
            m.fits = table <= width_;
        }
        c.SetFont(saved);
        return m;
    }

    // Where a weapon's profile stands in its row: its texts one after another, on a next line
    // when the line is full; its description after the last, or on a line of its own when
    // little room is left.
    WeaponLayout LayOut(const WeaponProfile& w, const CardMeasure& m) const {
        korvath::PrintCanvas& c = page_.canvas;
        const korvath::FontSpec saved = c.Font();
        c.SetFont({kArial, m.weaponPoints, FontStyle::Regular});
        WeaponLayout layout;
        const int room = ProfileRoom(m);
        const int pad = d(kPadMm);
        int x = 0;
        for (const std::string& text :
             {"R:" + w.range, "S:" + w.strength, "AP:" + w.piercing, w.type}) {
            if (text.empty())
                continue;
            // A text wider than the whole room takes lines of its own, broken, never shortened.
            const std::vector<std::string> pieces =
                c.TextWidth(text) + 2 * pad > room ? korvath::WrapWhole(c, text, room - 2 * pad)
                                                   : std::vector<std::string>{text};
            for (const std::string& piece : pieces) {
                const int width = c.TextWidth(piece) + 2 * pad;
                if (x > 0 && (x + width > room || pieces.size() > 1)) {
                    ++layout.lines;
                    x = 0;
                }
                layout.texts.push_back({piece, layout.lines - 1, x});
                x += width;
            }
        }
        // The description after the profile when a third of the room is left, else below it.
        if (!w.description.empty() && room - x < room / 3) {
            ++layout.lines;
            x = 0;
        }
        layout.descriptionLine = layout.lines - 1;
        layout.descriptionX = x;
        c.SetFont(saved);
        return layout;
    }
    int ProfileRoom(const CardMeasure& m) const { return width_ - m.weaponName; }

    // The height of a unit's card laid out so.
    int Height(const UnitRec& unit, const CardMeasure& m) const {
        int height = d(kHeaderMm);
        for (const ModelRec* squad = unit.Squads.First(); squad != nullptr;
             squad = squad->Next.get()) {
            int lines = 3;  // the table's two rows and the weapons' heading
            for (const SortedList* list : {&squad->Weapons, &squad->RWeapons, &squad->AWeapons})
                for (const std::string& entry : *list)
                    lines += WeaponLines(entry, m);
            if (!squad->Specials.Empty())
                lines += 1 + squad->Specials.Count();
            height += lines * m.line + d(kSquadGapMm);
        }
        return height;
    }
    int WeaponLines(const std::string& entry, const CardMeasure& m) const {
        const auto weapon = DescribedWeapon(page_.vars, GetField(entry, 1));
        return weapon ? LayOut(*weapon, m).lines : 1;
    }

private:
    const ReportPage& page_;
    const int width_;
};

// Where a card goes on: the top of the column it continues in, and the column.
struct Column {
    int top;
    Span span;
};

// One compact card, drawn row by row from `top` down to at most `bottom`. When a row would end
// below it, `next` gives the column the card goes on in (the next column, or a new page).
class CompactCard {
public:
    CompactCard(const ReportPage& page, const UnitRec& unit, const CardMeasure& m, Column at,
                int bottom, std::function<Column()> next)
        : page_(page),
          unit_(unit),
          m_(m),
          geometry_(page, at.span.width),
          span_(at.span),
          y_(at.top),
          bottom_(bottom),
          next_(std::move(next)) {}

    // Draws the card; gives where it ended.
    int Print() {
        Header();
        for (const ModelRec* squad = unit_.Squads.First(); squad != nullptr;
             squad = squad->Next.get())
            PrintSquad(*squad);
        return y_;
    }

private:
    int d(double mm) const { return page_.d(mm); }
    int Left() const { return span_.left; }
    int Right() const { return span_.left + span_.width; }
    void Font(const char* face, int points, FontStyle style = FontStyle::Regular) const {
        page_.Font(face, points, style);
    }
    // A text kept half a millimetre from the cell's edges (shortened only when it must be:
    // names and descriptions; every other cell is as wide as its text).
    void Cell(int left, int right, int y, const std::string& text) const {
        korvath::FitText(page_.canvas, left + d(kPadMm), y, text, right, d(kPadMm));
    }
    // The text's top in a line of a row starting at `top`.
    int TextTop(int top) const { return top + (m_.line - page_.canvas.FontHeight()) / 2; }

    void Header() {
        korvath::PrintCanvas& c = page_.canvas;
        c.SetPenWidth(5);
        const std::array<HeaderText, 3> texts = CardHeaderTexts(page_.vars, unit_);
        // The points' box as wide as its texts; the unit's name and its group share the rest.
        Font(kComic, 10, FontStyle::BoldItalic);
        int points = c.TextWidth(texts[2].value);
        Font(kArial, 6);
        points = std::max(points, c.TextWidth(texts[2].label)) + 2 * d(kPadMm) + d(1);
        const int rest = span_.width - points;
        const int edges[4] = {Left(), Left() + rest * 58 / 100, Right() - points, Right()};
        for (std::size_t k = 0; k < 3; ++k) {
            page_.Box(edges[k], y_, edges[k + 1], y_ + d(kHeaderMm));
            Font(kArial, 6);
            Cell(edges[k], edges[k + 1], y_ + d(0.4), texts[k].label);
            Font(kComic, 10, FontStyle::BoldItalic);
            Cell(edges[k], edges[k + 1], y_ + d(2.9), texts[k].value);
        }
        c.SetPenWidth(1);
        y_ += d(kHeaderMm);
    }

    // The squad's two grey rows: the headings, and its size, name and characteristics, every
    // characteristic's column as wide as its widest text, ending at the card's right edge.
    void Table(const ModelRec& squad, const std::string& name) {
        korvath::PrintCanvas& c = page_.canvas;
        c.SetBrush(korvath::kLightGrey);
        Font(kArial, m_.tablePoints);
        std::array<int, 13> edges{};  // the characteristics' left edges, and the right edge
        edges[12] = Right();
        for (int k = 11; k >= 0; --k)
            edges[static_cast<std::size_t>(k)] = edges[static_cast<std::size_t>(k) + 1] -
                                                 m_.characteristics[static_cast<std::size_t>(k)];
        const int nameLeft = Left() + m_.no;
        for (int r = 0; r < 2; ++r) {
            const int top = y_ + r * m_.line;
            const int bottom = top + m_.line;
            page_.Box(Left(), top, nameLeft, bottom);
            page_.Box(nameLeft, top, edges[0], bottom);
            for (int k = 0; k < 12; ++k)
                page_.Box(edges[static_cast<std::size_t>(k)], top,
                          edges[static_cast<std::size_t>(k) + 1], bottom);
        }
        const int heading = TextTop(y_);
        const int values = TextTop(y_ + m_.line);
        Cell(Left(), nameLeft, heading, "No.");
        Cell(nameLeft, edges[0], heading, page_.vars.SquadWord + " Name:");
        Cell(Left(), nameLeft, values, korvath::DecimalText(squad.Size));
        for (int k = 0; k < 12; ++k) {
            const int left = edges[static_cast<std::size_t>(k)];
            const int right = edges[static_cast<std::size_t>(k) + 1];
            Cell(left, right, heading, kCharacteristics[k]);
            Cell(left, right, values, SquadValue(squad, k));
        }
        Font(kArial, m_.tablePoints, FontStyle::Bold);
        Cell(nameLeft, edges[0], values, name);
        c.SetBrush(korvath::kWhite);
        y_ += 2 * m_.line;
    }

    // A heading of the symbol font: the symbol, the heading, the symbol again.
    void SymbolRow(const char* symbol, const std::string& heading) {
        korvath::PrintCanvas& c = page_.canvas;
        Font(kSymbols, m_.tablePoints);
        const int y = TextTop(y_);
        const int text = Left() + d(1) + c.TextWidth(symbol) + d(0.5);
        page_.Text(Left() + d(1), y, symbol, text);
        Font(kArial, m_.tablePoints);
        const int after = std::min(text + c.TextWidth(heading) + d(0.5), Right() - d(4));
        page_.Text(text, y, heading, after);
        Font(kSymbols, m_.tablePoints);
        page_.Text(after, y, symbol, Right());
        y_ += m_.line;
    }

    void WeaponRow(const std::string& entry) {
        const auto weapon = DescribedWeapon(page_.vars, GetField(entry, 1));
        const WeaponLayout layout = weapon ? geometry_.LayOut(*weapon, m_) : WeaponLayout{};
        const int height = layout.lines * m_.line;
        const int nameRight = Left() + m_.weaponName;
        page_.Box(Left(), y_, Right(), y_ + height);
        page_.Box(Left(), y_, nameRight, y_ + height);
        if (weapon) {
            Font(kArial, m_.weaponPoints);
            Cell(Left(), nameRight, TextTop(y_), weapon->name);
            for (const ProfileLine& t : layout.texts)
                Cell(nameRight + t.x, Right(), TextTop(y_ + t.line * m_.line), t.text);
            if (!weapon->description.empty())
                Cell(nameRight + layout.descriptionX, Right(),
                     TextTop(y_ + layout.descriptionLine * m_.line), weapon->description);
        }
        y_ += height;
    }

    void AbilityRow(const std::string& entry) {
        const int nameRight = Left() + m_.weaponName;
        page_.Box(Left(), y_, Right(), y_ + m_.line);
        page_.Box(Left(), y_, nameRight, y_ + m_.line);
        if (const auto ability = DescribedAbility(page_.vars, GetField(entry, 2))) {
            Font(kArial, m_.weaponPoints);
            Cell(Left(), nameRight, TextTop(y_), ability->name);
            Cell(nameRight, Right(), TextTop(y_), ability->description);
        }
        y_ += m_.line;
    }

    bool Fits(int height) const { return y_ + height <= bottom_; }

    void GoOn() {
        const Column next = next_();
        y_ = next.top;
        span_ = next.span;
        Header();
    }

    // Before a row of `height` of the squad: when it would end below the bottom, the card
    // goes on in the next column, with the squad's table "(continued)". True when it did.
    bool KeepOnPage(const ModelRec& squad, int height) {
        if (Fits(height))
            return false;
        GoOn();
        Table(squad, squad.Name + " (continued)");
        return true;
    }

    void PrintSquad(const ModelRec& squad) {
        // The table, the weapons' heading and the first row after it stand together.
        int first = 0;
        if (const SortedList* list = !squad.Weapons.Empty()    ? &squad.Weapons
                                     : !squad.RWeapons.Empty() ? &squad.RWeapons
                                     : !squad.AWeapons.Empty() ? &squad.AWeapons
                                                               : nullptr)
            first = geometry_.WeaponLines(list->Lines().front(), m_) * m_.line;
        else if (!squad.Specials.Empty())
            first = 2 * m_.line;
        if (!Fits(3 * m_.line + first))
            GoOn();
        Table(squad, squad.Name);
        SymbolRow("M ", "Weapons ");
        for (const SortedList* list : {&squad.Weapons, &squad.RWeapons, &squad.AWeapons}) {
            for (const std::string& entry : *list) {
                KeepOnPage(squad, geometry_.WeaponLines(entry, m_) * m_.line);
                WeaponRow(entry);
            }
        }
        if (!squad.Specials.Empty()) {
            KeepOnPage(squad, 2 * m_.line);
            SymbolRow("N ", "Special Abilities ");
            for (const std::string& entry : squad.Specials) {
                if (KeepOnPage(squad, m_.line))
                    SymbolRow("N ", "Special Abilities ");
                AbilityRow(entry);
            }
        }
        y_ += d(kSquadGapMm);
    }

    const ReportPage& page_;
    const UnitRec& unit_;
    const CardMeasure& m_;
    const CardGeometry geometry_;
    Span span_;
    int y_;
    const int bottom_;
    std::function<Column()> next_;
};

// The columns of a layout of `cards` to a page: one for 2, two side by side for 4.
int ColumnsOf(int cards) {
    return cards >= 4 ? 2 : 1;
}

int ColumnWidth(const ReportPage& page, int cards) {
    const int columns = ColumnsOf(cards);
    return (page.FrameWidth() - (columns - 1) * page.d(kCellGapMm)) / columns;
}

}  // namespace

int CompactCardHeight(const ReportPage& page, const UnitRec& unit) {
    const CardGeometry geometry(page, ColumnWidth(page, page.choices.cardsPerPage));
    return geometry.Height(unit, geometry.Measure(unit));
}

int CompactCardsThatFit(const ReportPage& page, const std::vector<const UnitRec*>& units) {
    if (page.choices.cardsPerPage < 4)
        return 2;
    const CardGeometry geometry(page, ColumnWidth(page, 4));
    return std::all_of(units.begin(), units.end(),
                       [&](const UnitRec* u) { return geometry.Measure(*u).fits; })
               ? 4
               : 2;
}

std::string CompactCardsNote(int asked, int laid) {
    if (asked == laid)
        return {};
    const auto words = [](int n) { return n == 4 ? "four" : "two"; };
    return std::string("Cards ") + words(asked) +
           " to a page do not fit this paper at the smallest readable type: " + words(laid) +
           " to a page.";
}

void PrintCompactCards(const ReportPage& page, const std::vector<const UnitRec*>& units,
                       const std::string& note) {
    const auto d = [&](double mm) { return page.d(mm); };
    const int columns = ColumnsOf(page.choices.cardsPerPage);
    const int width = ColumnWidth(page, page.choices.cardsPerPage);
    const int gap = d(kCellGapMm);
    const int bottom = korvath::PageFullLine(page.canvas);
    const CardGeometry geometry(page, width);
    const std::string title = "Korvath Roster Cards (" + page.vars.RaceName + ")";
    int top = d(15);
    bool first = true;
    const auto startPage = [&] {
        if (!first)
            page.canvas.NewPage();
        page.Font(kArial, 24, FontStyle::Regular);
        page.Title(title);
        top = d(15);
        if (first && !note.empty()) {
            // What the layout could not do on this paper, above the cards of the first page.
            page.Font(kArial, 8, FontStyle::Bold);
            page.Text(d(5), top, note, d(5) + page.FrameWidth());
            top += d(4.5);
        }
        first = false;
    };
    // The cards fill each column top to bottom by their own heights, the columns left to
    // right; two cards begin in a column at the most (so `cards` on a page).
    int column = 0;
    int y = 0;
    int begun = 0;  // in this column
    const auto spanOf = [&](int c) { return Span{d(5) + c * (width + gap), width}; };
    const auto nextColumn = [&] {
        if (column + 1 < columns) {
            ++column;
        } else {
            startPage();
            column = 0;
        }
        begun = 0;
        y = top;
        return Column{y, spanOf(column)};
    };
    startPage();
    y = top;
    for (const UnitRec* unit : units) {
        const CardMeasure m = geometry.Measure(*unit);
        const int height = geometry.Height(*unit, m);
        if (begun == kCardsInAColumn || (y > top && y + height > bottom))
            nextColumn();
        ++begun;
        y = CompactCard(page, *unit, m, {y, spanOf(column)}, bottom, nextColumn).Print() + gap;
    }
}

}  // namespace ordovan
