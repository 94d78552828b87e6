/*
 * Draws one unit's roster card on a print canvas and looks up the catalogue texts it prints.
 * PrintRosterCard makes a Card, which draws the page header and then walks the unit's squads,
 * giving each a table, weapon rows and ability rows. Weapon and ability rows are placed at Y_ +
 * S_: Y_ is the top of the current squad, S_ how far down it the drawing has come. Room is tested
 * before a row is drawn, and a page break draws the header again.
 */
#include "RosterCard.h"

#include "common/TextFields.h"
#include "ordovan/core/ArmyTree.h"

namespace ordovan {

using korvath::FontStyle;
using korvath::GetField;

namespace {

struct Column {
    int left;          // L: left edge in mm from X
    int heading;       // H: heading position in mm from X
    const char* name;  // heading text
};
// Left edges step by 9 mm, the width of a cell, so the last cell ends at 179 + 9 = 188 mm.
// SquadTable passes the position in this array to SquadValue, so the two orders have to agree.
constexpr Column kColumns[12] = {{80, 81, "WS"},   {89, 91, "BS"},   {98, 101, "S"},
                                 {107, 110, "T"},  {116, 118, "W"},  {125, 129, "I"},
                                 {134, 137, "A"},  {143, 145, "Ld"}, {152, 154, "Sv"},
                                 {161, 163, "FA"}, {170, 172, "SA"}, {179, 181, "RA"}};

// The squad's two grey table rows at Y: the headings and the squad's values, its name given
// (the squad's own, or with " (continued)" on a page that goes on with the squad).
void SquadTable(const ReportPage& page, const ModelRec& squad, const std::string& name, int X,
                int Y) {
    const auto d = [&](double mm) { return page.d(mm); };
    // Heading row.
    for (const Column& c : kColumns)
        page.Box(X + d(c.left), Y, X + d(c.left) + d(9), Y + d(6));
    page.Box(X, Y, X + d(12), Y + d(6));
    page.Box(X + d(12), Y, X + d(80), Y + d(6));
    page.Text(X + d(4), Y + d(1), "No.", X + d(12));
    page.Text(X + d(14), Y + d(1), page.vars.SquadWord + " Name:", X + d(80));
    for (const Column& c : kColumns)
        page.Text(X + d(c.heading), Y + d(1), c.name, X + d(c.left) + d(9));
    // Data row.
    page.Box(X, Y + d(6), X + d(12), Y + d(12));
    page.Box(X + d(12), Y + d(6), X + d(80), Y + d(12));
    page.Text(X + d(4), Y + d(7), korvath::DecimalText(squad.Size), X + d(12));
    page.canvas.SetFontStyle(FontStyle::Bold);
    page.Text(X + d(14), Y + d(7), name, X + d(80));
    page.canvas.SetFontStyle(FontStyle::Regular);
    for (int k = 0; k < 12; ++k) {
        const Column& c = kColumns[k];
        page.Box(X + d(c.left), Y + d(6), X + d(c.left) + d(9), Y + d(12));
        page.Text(X + d(c.left) + d(2), Y + d(7), SquadValue(squad, k), X + d(c.left) + d(9));
    }
}

// The cells are ruled before the weapon is looked up, so an entry without a description still
// leaves an empty row.
void WeaponRow(const ReportPage& page, const std::string& entry, int X, int rowTop) {
    const auto d = [&](double mm) { return page.d(mm); };
    page.Box(X, rowTop, X + d(188), rowTop + d(6));
    page.Box(X, rowTop, X + d(56), rowTop + d(6));
    page.Box(X + d(56), rowTop, X + d(128), rowTop + d(6));
    const std::optional<WeaponProfile> weapon = DescribedWeapon(page.vars, GetField(entry, 1));
    if (!weapon)
        return;
    const int y = rowTop + d(2);
    page.RowText(X + d(1), y, weapon->name, X + d(56));
    page.RowText(X + d(57), y, "R:" + weapon->range, X + d(69));
    page.RowText(X + d(69), y, "S:" + weapon->strength, X + d(78));
    page.RowText(X + d(78), y, "AP:" + weapon->piercing, X + d(89));
    page.RowText(X + d(89), y, weapon->type, X + d(128));
    korvath::FitClippedText(page.canvas, X + d(129), rowTop + d(1), X + d(187), rowTop + d(5.5),
                            X + d(129), y, weapon->description);
}

// An ability's name is field 2 of its entry, where a weapon's is field 1. Again an entry without a
// description keeps its empty cells.
void SpecialRow(const ReportPage& page, const std::string& entry, int X, int rowTop) {
    const auto d = [&](double mm) { return page.d(mm); };
    page.Box(X, rowTop, X + d(188), rowTop + d(6));
    page.Box(X, rowTop, X + d(70), rowTop + d(6));
    const std::optional<AbilityProfile> ability = DescribedAbility(page.vars, GetField(entry, 2));
    if (!ability)
        return;
    page.Text(X + d(1), rowTop + d(2), ability->name, X + d(70));
    korvath::FitClippedText(page.canvas, X + d(71), rowTop + d(1) + 2, X + d(187), rowTop + d(5.5),
                            X + d(71), rowTop + d(2), ability->description);
}

// One card, drawn squad by squad. A page break inside a squad's rows goes on, under the unit
// box, with the squad's table rows again.
class Card {
public:
    // The frame starts 5 mm in and 15 mm down, which leaves the title its place at 5 mm. Both
    // references are kept, so the page and the unit must outlive the card.
    Card(const ReportPage& page, const UnitRec& unit)
        : page_(page), unit_(unit), X_(page.d(5)), Y_(page.d(15)) {}

    void Print() {
        page_.Font(kArial, 12, FontStyle::Regular);
        RosterCardHeader(page_, unit_, X_, Y_);
        for (const ModelRec* squad = unit_.Squads.First(); squad != nullptr;
             squad = squad->Next.get())
            PrintSquad(*squad);
    }

private:
    int d(double mm) const { return page_.d(mm); }

    // Leaves Y_ just under the new header. PrintSquad goes on adding to S_ after this call, so S_
    // has to be 0 then; KeepOnPage sets it itself.
    void NewPage() {
        korvath::BreakPage(page_.canvas, Y_, S_);
        RosterCardHeader(page_, unit_, X_, Y_);
    }

    // Does not move S_: the callers account for the two rows. The font is put back because a break
    // can fall between rows printed in 9-point type, and the brush so that those rows are not
    // shaded.
    void Table(const ModelRec& squad, const std::string& name) {
        korvath::PrintCanvas& c = page_.canvas;
        const korvath::FontSpec font = c.Font();
        page_.Font(kArial, 12, FontStyle::Regular);
        c.SetBrush(korvath::kLightGrey);
        SquadTable(page_, squad, name, X_, Y_);
        c.SetBrush(korvath::kWhite);
        c.SetFont(font);
    }

    // Before a row of the squad at Y + S (and Y + S + `after` for what must stand with it):
    // when it would not start above the page-full line, a new page goes on with the squad.
    // True when it did.
    bool KeepOnPage(const ModelRec& squad, int after = 0) {
        // Only the top of the row is tested, so one that starts just above the line is still drawn
        // here and may reach almost 6 mm past it.
        if (page_.StartsAboveTheLine(Y_ + S_ + after))
            return false;
        NewPage();
        Table(squad, squad.Name + " (continued)");
        S_ = d(6) + d(6);
        return true;
    }

    // The abilities' heading, and the font of their rows.
    void AbilitiesHeading() {
        page_.canvas.SetFontSize(12);
        SymbolHeading(page_, X_, Y_ + S_ + d(1), "N ", "Special Abilities ", 37);
        // SymbolHeading leaves the symbol font set, and the rows would print in it without this.
        page_.Font(kArial, 9, FontStyle::Regular);
        S_ += d(6);
    }

    // Y_ stays at the squad's top while S_ grows. In millimetres, for a first squad with two
    // weapons and one ability: table 12, weapons heading 18, two rows 30, abilities heading 36,
    // one row 42, gap 45. The next squad then starts at 31 + 45 = 76.
    void PrintSquad(const ModelRec& squad) {
        korvath::PrintCanvas& c = page_.canvas;
        S_ = 0;
        // The table rows, the weapons heading and the first weapon row stand on one page; a
        // squad without weapon rows keeps its abilities heading and first ability there too.
        const bool weapons =
            !squad.Weapons.Empty() || !squad.RWeapons.Empty() || !squad.AWeapons.Empty();
        // How far below the table the last thing kept with it starts: with weapons the first
        // weapon row, 6 mm down after its heading; with abilities only, both headings come first,
        // so 12 mm; with neither, the weapons heading itself, at 0.
        const int firstRow = weapons ? d(6) : !squad.Specials.Empty() ? d(6) + d(6) : 0;
        if (!page_.StartsAboveTheLine(Y_ + d(6) + d(6) + firstRow))
            NewPage();
        Table(squad, squad.Name);
        page_.Font(kArial, 12, FontStyle::Regular);
        S_ += d(6);
        S_ += d(6);
        SymbolHeading(page_, X_, Y_ + S_ + d(1), "M ", "Weapons ", 26);
        page_.Font(kArial, 9, FontStyle::Regular);
        S_ += d(6);
        // The three lists run on under one heading. After a break only the table is repeated, not
        // this heading, which is why KeepOnPage's result is not used here.
        for (const SortedList* list : {&squad.Weapons, &squad.RWeapons, &squad.AWeapons}) {
            for (const std::string& entry : *list) {
                KeepOnPage(squad);
                WeaponRow(page_, entry, X_, Y_ + S_);
                S_ += d(6);
            }
        }
        c.SetFontSize(12);
        if (!squad.Specials.Empty()) {
            // The heading stands on the page of the first ability, and again on every page
            // the abilities go on to.
            KeepOnPage(squad, d(6));
            AbilitiesHeading();
            for (const std::string& entry : squad.Specials) {
                if (KeepOnPage(squad))
                    AbilitiesHeading();
                SpecialRow(page_, entry, X_, Y_ + S_);
                S_ += d(6);
            }
        }
        S_ += d(3);
        Y_ += S_;
    }

    const ReportPage& page_;
    const UnitRec& unit_;
    const int X_;
    int Y_;
    int S_ = 0;
};

}  // namespace

FoundLine FindExact(const std::string& text, const TextList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == text)
            return {true, i};
    }
    return {false, list.size()};
}

// Returns with the symbol font set, so a caller printing more text sets its own first. The
// heading's room ends at the second symbol: with 26 it has 26 - 7 = 19 mm.
void SymbolHeading(const ReportPage& page, int X, int y, const char* symbol,
                   const std::string& heading, double secondSymbolMm) {
    page.Font(kSymbols, 12, FontStyle::Regular);
    page.Text(X + page.d(2), y, symbol, X + page.d(7));
    page.Font(kArial, 12, FontStyle::Regular);
    page.Text(X + page.d(7), y, heading, X + page.d(secondSymbolMm));
    page.Font(kSymbols, 12, FontStyle::Regular);
    page.Text(X + page.d(secondSymbolMm), y, symbol, X + page.d(188));
}

// The two lists are parallel: line i of the specifications describes name i, so there must be a
// line for each name. With duplicate names the first one is used.
std::optional<WeaponProfile> DescribedWeapon(const ComVars& vars, const std::string& name) {
    const FoundLine found = FindExact(name, vars.WeaponNameList);
    if (!found.found)
        return std::nullopt;
    const std::string& line = vars.WeaponSpecList[found.index];
    return WeaponProfile{GetField(line, 1), GetField(line, 2), GetField(line, 3),
                         GetField(line, 4), GetField(line, 5), GetField(line, 6)};
}

std::optional<AbilityProfile> DescribedAbility(const ComVars& vars, const std::string& name) {
    const FoundLine found = FindExact(name, vars.SpecialNameList);
    if (!found.found)
        return std::nullopt;
    const std::string& line = vars.SpecialSpecList[found.index];
    return AbilityProfile{GetField(line, 1), GetField(line, 2)};
}

std::array<HeaderText, 3> CardHeaderTexts(const ComVars& vars, const UnitRec& unit) {
    const std::string& word = vars.UnitWord;
    return {HeaderText{word + " Name:", unit.Name}, HeaderText{word + " Type:", unit.Group},
            HeaderText{word + " Points Cost:", unit.Points}};
}

// The caller's font is put back at the end but the pen width is not, so it stays in force for the
// rows that follow.
void RosterCardHeader(const ReportPage& page, const UnitRec& unit, int X, int& Y) {
    const auto d = [&](double mm) { return page.d(mm); };
    korvath::PrintCanvas& c = page.canvas;
    const korvath::FontSpec saved = c.Font();
    // Title centres by the canvas's font height, so the font has to be set before it.
    page.Font(kArial, 24, FontStyle::Regular);
    page.Title("Korvath Roster Card (" + page.vars.RaceName + ")");
    c.SetPenWidth(5);
    page.Border(X, Y);
    page.Box(X, Y, X + d(80), Y + d(16));
    page.Box(X + d(80), Y, X + d(152), Y + d(16));
    page.Box(X + d(152), Y, X + d(188), Y + d(16));
    struct Place {
        double at, right;
    };
    constexpr Place kPlaces[3] = {{2, 80}, {82, 152}, {154, 188}};
    const std::array<HeaderText, 3> texts = CardHeaderTexts(page.vars, unit);
    for (std::size_t k = 0; k < 3; ++k) {
        const Place& b = kPlaces[k];
        page.Font(kArial, 12, FontStyle::Regular);
        page.Text(X + d(b.at), Y + d(2), texts[k].label, X + d(b.right));
        page.Font(kComic, 18, FontStyle::BoldItalic);
        page.Text(X + d(b.at), Y + d(8), texts[k].value, X + d(b.right));
    }
    c.SetFont(saved);
    Y += d(16);
}

void PrintRosterCard(const ReportPage& page, const UnitRec& unit) {
    Card(page, unit).Print();
}

}  // namespace ordovan
