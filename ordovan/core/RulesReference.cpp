/*
 * Collects the weapons and special abilities an army holds and prints them as a reference, each
 * name once. ReferencedRules walks groups, units and squads into sorted name lists;
 * PrintRulesReference turns the names into rows of cells and hands them to a Reference, section by
 * section. That object keeps the running position y_, which headings and rows move down the page.
 * Drawing begins on the canvas's current page, without starting a new one.
 */
#include "RulesReference.h"

#include <algorithm>
#include <set>
#include <span>

#include "common/TextFields.h"
#include "ordovan/core/RosterCard.h"

namespace ordovan {

using korvath::FontStyle;
using korvath::GetField;

namespace {

// Millimetres of the reference: a section's heading row, its columns' heading row, a line of
// a row and the room a row keeps above and below its lines.
constexpr double kHeadingMm = 7;
constexpr double kColumnsMm = 6;
constexpr double kLineMm = 4;
constexpr double kRowPaddingMm = 2;
constexpr double kSectionGapMm = 4;

struct Column {
    double left, right;  // in millimetres of the frame's 188
    const char* heading;
};
// The same edges as the roster card's weapon row. WeaponCells fills its cells in this order, and
// the last column is the one that wraps over lines.
constexpr Column kWeaponColumns[6] = {{0, 56, "Name"},   {56, 69, "Range"},
                                      {69, 78, "S"},     {78, 89, "AP"},
                                      {89, 128, "Type"}, {128, 188, "Description"}};
constexpr Column kAbilityColumns[2] = {{0, 70, "Name"}, {70, 188, "Description"}};

struct Section {
    const char* symbol;
    std::string heading;
    double secondSymbolMm;  // where the heading's second symbol stands
    // Further right than secondSymbolMm, as " (continued)" makes the heading longer: 48 mm against
    // 26 for the weapons.
    double continuedSymbolMm;
    std::span<const Column> columns;
};

// A row's texts, one per column; the last column's runs on over lines.
using Cells = std::vector<std::string>;

// A name without a description still gets a row, with empty cells to keep one per column, because
// DrawPart indexes the row by column.
Cells WeaponCells(const ComVars& vars, const std::string& name) {
    if (const auto weapon = DescribedWeapon(vars, name))
        return {weapon->name,     weapon->range, weapon->strength,
                weapon->piercing, weapon->type,  weapon->description};
    return {name, "", "", "", "", kNotDescribed};
}

Cells AbilityCells(const ComVars& vars, const std::string& name) {
    if (const auto ability = DescribedAbility(vars, name))
        return {ability->name, ability->description};
    return {name, kNotDescribed};
}

// Only ASCII letters are lowered; bytes from 128 up stay as they are, so multi-byte UTF-8
// characters are not broken.
std::string SortKey(const std::string& name) {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) {
        return static_cast<char>(c < 128 ? std::tolower(c) : c);
    });
    return key;
}

// The set hands the names over in byte order, and the stable sort keeps that order between names
// that differ only in case: Axe, Bow, axe becomes Axe, axe, Bow.
std::vector<std::string> Sorted(const std::set<std::string>& names) {
    std::vector<std::string> sorted(names.begin(), names.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return SortKey(a) < SortKey(b);
    });
    return sorted;
}

class Reference {
public:
    // y_ is initialised from top_, so it has to stay declared after it.
    explicit Reference(const ReportPage& page)
        : page_(page),
          span_{page.d(5), page.FrameWidth()},
          top_(page.d(15)),
          bottom_(korvath::PageFullLine(page.canvas)),
          y_(top_) {}

    void Title() const {
        page_.Font(kArial, 24, FontStyle::Regular);
        page_.Title("Korvath Rules Reference (" + page_.vars.RaceName + ")");
    }

    void Print(const Section& section, const std::vector<Cells>& rows) {
        if (rows.empty())
            return;
        // No gap at the top of a page, where y_ still equals top_.
        if (y_ > top_)
            y_ += d(kSectionGapMm);
        // The headings stand with the first row: all of it, or its first line when it is
        // taller than any page.
        const int first = RowHeight(int(Lines(section, rows.front()).size()));
        const int need = first <= bottom_ - FirstRowTop() ? first : RowHeight(1);
        if (y_ + d(kHeadingMm) + d(kColumnsMm) + need > bottom_)
            NewPage();
        Headings(section, false);
        for (const Cells& row : rows)
            PrintRow(section, row);
    }

private:
    int d(double mm) const { return page_.d(mm); }
    int At(double mm) const { return span_.At(mm); }
    // Three lines take 3 * 4 + 2 = 14 mm. The line height is converted to device units before it
    // is multiplied, as in DrawPart, so the box and its lines agree at any resolution.
    int RowHeight(int lines) const { return lines * d(kLineMm) + d(kRowPaddingMm); }
    int FirstRowTop() const { return top_ + d(kHeadingMm) + d(kColumnsMm); }
    // Unlike the roster card, which tests where a row starts, this wants the whole row to end at
    // or above the line.
    bool Fits(int lines) const { return y_ + RowHeight(lines) <= bottom_; }

    // Leaves the section's headings to the caller, because Print wants them plain and PrintRow
    // marked as continued.
    void NewPage() {
        page_.canvas.NewPage();
        Title();
        y_ = top_;
    }

    void Headings(const Section& section, bool continued) {
        page_.canvas.SetBrush(korvath::kWhite);
        SymbolHeading(page_, span_.left, y_ + d(1), section.symbol,
                      continued ? section.heading + " (continued) " : section.heading + " ",
                      continued ? section.continuedSymbolMm : section.secondSymbolMm);
        y_ += d(kHeadingMm);
        page_.canvas.SetBrush(korvath::kLightGrey);
        page_.Font(kArial, 9, FontStyle::Bold);
        for (const Column& column : section.columns) {
            page_.Box(At(column.left), y_, At(column.right), y_ + d(kColumnsMm));
            page_.RowText(At(column.left) + d(1), y_ + d(1.4), column.heading, At(column.right));
        }
        page_.canvas.SetBrush(korvath::kWhite);
        y_ += d(kColumnsMm);
    }

    // The last column's text in the lines its room holds.
    std::vector<std::string> Lines(const Section& section, const Cells& row) const {
        const Column& last = section.columns.back();
        // WrapText works with the font set on the canvas, so this has to be the one DrawPart
        // prints the lines in.
        page_.Font(kArial, 9, FontStyle::Regular);
        return korvath::WrapText(page_.canvas, row.back(),
                                 At(last.right) - d(1) - (At(last.left) + d(1)));
    }

    // Lines [from, from + count) of a row at y_; the other columns' texts on its first part.
    void DrawPart(const Section& section, const Cells& row, const std::vector<std::string>& lines,
                  std::size_t from, int count) {
        const int height = RowHeight(count);
        page_.Box(At(0), y_, At(188), y_ + height);
        for (std::size_t k = 0; k < section.columns.size(); ++k) {
            const Column& column = section.columns[k];
            page_.Box(At(column.left), y_, At(column.right), y_ + height);
            const bool last = k + 1 == section.columns.size();
            if (last || from > 0)
                continue;
            page_.Font(kArial, 9, k == 0 ? FontStyle::Bold : FontStyle::Regular);
            page_.RowText(At(column.left) + d(1), y_ + d(1), row[k], At(column.right));
        }
        const Column& last = section.columns.back();
        page_.Font(kArial, 9, FontStyle::Regular);
        for (int i = 0; i < count; ++i)
            page_.RowText(At(last.left) + d(1), y_ + d(1) + i * d(kLineMm), lines[from + i],
                          At(last.right));
        y_ += height;
    }

    // The whole row where it fits, else on the next page; a row taller than a page runs on
    // over pages, as many lines on each as it holds.
    void PrintRow(const Section& section, const Cells& row) {
        const std::vector<std::string> lines = Lines(section, row);
        std::size_t from = 0;
        while (true) {
            const int rest = int(lines.size() - from);
            if (Fits(rest)) {
                DrawPart(section, row, lines, from, rest);
                return;
            }
            // The row moves on when its rest fits a fresh page, or when not even one line fits
            // here; otherwise it is split. Say the line is at 250 mm: a fresh page has 250 - 28 =
            // 222 mm for rows. Sixty lines need 242, so at y_ = 150 the 100 mm left take 24 lines
            // (98 mm), and the other 36 (146 mm) go on the next page.
            if (RowHeight(rest) <= bottom_ - FirstRowTop() || !Fits(1)) {
                NewPage();
                Headings(section, true);
                continue;
            }
            int count = 1;
            // Stops short of `rest`, which did not fit, so at least one line is left for the next
            // page.
            while (Fits(count + 1))
                ++count;
            DrawPart(section, row, lines, from, count);
            from += count;
            NewPage();
            Headings(section, true);
        }
    }

    const ReportPage& page_;
    const Span span_;
    const int top_;
    const int bottom_;
    int y_;
};

}  // namespace

// The sets keep each name once however many squads hold it. The fields are those the roster card
// looks up by: 1 for weapons, 2 for abilities.
ReferencedNames ReferencedRules(const ComVars& vars) {
    std::set<std::string> weapons, abilities;
    for (const Chain<UnitRec>& group : vars.GroupList) {
        for (const UnitRec* unit = group.First(); unit != nullptr; unit = unit->Next.get()) {
            for (const ModelRec* s = unit->Squads.First(); s != nullptr; s = s->Next.get()) {
                for (const SortedList* list : {&s->Weapons, &s->RWeapons, &s->AWeapons})
                    for (const std::string& entry : *list)
                        weapons.insert(GetField(entry, 1));
                for (const std::string& entry : s->Specials)
                    abilities.insert(GetField(entry, 2));
            }
        }
    }
    return {Sorted(weapons), Sorted(abilities)};
}

void PrintRulesReference(const ReportPage& page, const ReferencedNames& names) {
    if (names.Empty())
        return;
    std::vector<Cells> weapons, abilities;
    for (const std::string& name : names.weapons)
        weapons.push_back(WeaponCells(page.vars, name));
    for (const std::string& name : names.abilities)
        abilities.push_back(AbilityCells(page.vars, name));
    Reference reference(page);
    reference.Title();
    // With no weapons Print returns without moving y_, and the abilities start at the top of this
    // page.
    reference.Print({"M ", "Weapons", 26, 48, kWeaponColumns}, weapons);
    reference.Print({"N ", "Special Abilities", 37, 66, kAbilityColumns}, abilities);
}

}  // namespace ordovan
