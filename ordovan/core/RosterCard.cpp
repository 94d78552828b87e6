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
constexpr Column kColumns[12] = {{80, 81, "WS"},   {89, 91, "BS"},   {98, 101, "S"},
                                 {107, 110, "T"},  {116, 118, "W"},  {125, 129, "I"},
                                 {134, 137, "A"},  {143, 145, "Ld"}, {152, 154, "Sv"},
                                 {161, 163, "FA"}, {170, 172, "SA"}, {179, 181, "RA"}};

std::string CardValue(const ModelRec& squad, int k) {
    if (k < 9)
        return GetField(squad.Chars, k + 1);
    const std::uint8_t armour[3] = {squad.F_Arm, squad.S_Arm, squad.R_Arm};
    return ArmourText(armour[k - 9]);
}

bool NewPageIfFull(const ReportPage& page, const UnitRec& unit, int x, int& y, int& s) {
    if (!korvath::CheckNewPage(page.canvas, y, s))
        return false;
    RosterCardHeader(page, unit, x, y);
    return true;
}

void SquadTable(const ReportPage& page, const ModelRec& squad, int X, int Y) {
    const auto d = [&](double mm) { return page.d(mm); };
    // Heading row.
    for (const Column& c : kColumns)
        page.Box(X + d(c.left), Y, X + d(c.left) + d(9), Y + d(6));
    page.Box(X, Y, X + d(12), Y + d(6));
    page.Box(X + d(12), Y, X + d(80), Y + d(6));
    page.Text(X + d(4), Y + d(1), "No.");
    page.Text(X + d(14), Y + d(1), page.vars.SquadWord + " Name:");
    for (const Column& c : kColumns)
        page.Text(X + d(c.heading), Y + d(1), c.name);
    // Data row.
    page.Box(X, Y + d(6), X + d(12), Y + d(12));
    page.Box(X + d(12), Y + d(6), X + d(80), Y + d(12));
    page.Text(X + d(4), Y + d(7), korvath::DecimalText(squad.Size));
    page.canvas.SetFontStyle(FontStyle::Bold);
    page.Text(X + d(14), Y + d(7), squad.Name);
    page.canvas.SetFontStyle(FontStyle::Regular);
    for (int k = 0; k < 12; ++k) {
        const Column& c = kColumns[k];
        page.Box(X + d(c.left), Y + d(6), X + d(c.left) + d(9), Y + d(12));
        page.Text(X + d(c.left) + d(2), Y + d(7), CardValue(squad, k));
    }
}

void SymbolHeading(const ReportPage& page, int X, int y, const char* symbol, const char* heading,
                   double secondSymbolMm) {
    page.Font(kSymbols, 12, FontStyle::Regular);
    page.Text(X + page.d(2), y, symbol);
    page.Font(kArial, 12, FontStyle::Regular);
    page.Text(X + page.d(7), y, heading);
    page.Font(kSymbols, 12, FontStyle::Regular);
    page.Text(X + page.d(secondSymbolMm), y, symbol);
}

void WeaponRow(const ReportPage& page, const std::string& entry, int X, int rowTop) {
    const auto d = [&](double mm) { return page.d(mm); };
    page.Box(X, rowTop, X + d(188), rowTop + d(6));
    page.Box(X, rowTop, X + d(56), rowTop + d(6));
    page.Box(X + d(56), rowTop, X + d(128), rowTop + d(6));
    const FoundLine found = FindExact(GetField(entry, 1), page.vars.WeaponNameList);
    if (!found.found)
        return;
    const std::string& line = page.vars.WeaponSpecList[found.index];
    const int y = rowTop + d(2);
    page.Text(X + d(1), y, GetField(line, 1));
    page.Text(X + d(57), y, "R:" + GetField(line, 2));
    page.Text(X + d(69), y, "S:" + GetField(line, 3));
    page.Text(X + d(78), y, "AP:" + GetField(line, 4));
    page.Text(X + d(89), y, GetField(line, 5));
    page.canvas.ClippedText(X + d(129), rowTop + d(1), X + d(187), rowTop + d(5.5), X + d(129), y,
                            GetField(line, 6));
}

void SpecialRow(const ReportPage& page, const std::string& entry, int X, int rowTop) {
    const auto d = [&](double mm) { return page.d(mm); };
    page.Box(X, rowTop, X + d(188), rowTop + d(6));
    page.Box(X, rowTop, X + d(70), rowTop + d(6));
    const FoundLine found = FindExact(GetField(entry, 2), page.vars.SpecialNameList);
    if (!found.found)
        return;
    const std::string& line = page.vars.SpecialSpecList[found.index];
    page.Text(X + d(1), rowTop + d(2), GetField(line, 1));
    page.canvas.ClippedText(X + d(71), rowTop + d(1) + 2, X + d(187), rowTop + d(5.5), X + d(71),
                            rowTop + d(2), GetField(line, 2));
}

}  // namespace

FoundLine FindExact(const std::string& text, const TextList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == text)
            return {true, i};
    }
    return {false, list.size()};
}

void RosterCardHeader(const ReportPage& page, const UnitRec& unit, int X, int& Y) {
    const auto d = [&](double mm) { return page.d(mm); };
    korvath::PrintCanvas& c = page.canvas;
    const korvath::FontSpec saved = c.Font();
    page.Font(kArial, 24, FontStyle::Regular);
    page.Title("Korvath Roster Card (" + page.vars.RaceName + ")");
    c.SetPenWidth(5);
    page.Border(X, Y);
    page.Box(X, Y, X + d(80), Y + d(16));
    page.Box(X + d(80), Y, X + d(152), Y + d(16));
    page.Box(X + d(152), Y, X + d(188), Y + d(16));
    const std::string& word = page.vars.UnitWord;
    const std::pair<double, std::pair<std::string, std::string>> boxes[3] = {
        {2, {word + " Name:", unit.Name}},
        {82, {word + " Type:", unit.Group}},
        {154, {word + " Points Cost:", unit.Points}}};
    for (const auto& [mm, texts] : boxes) {
        page.Font(kArial, 12, FontStyle::Regular);
        page.Text(X + d(mm), Y + d(2), texts.first);
        page.Font(kComic, 18, FontStyle::BoldItalic);
        page.Text(X + d(mm), Y + d(8), texts.second);
    }
    c.SetFont(saved);
    Y += d(16);
}

void PrintRosterCard(const ReportPage& page, const UnitRec& unit) {
    const auto d = [&](double mm) { return page.d(mm); };
    korvath::PrintCanvas& c = page.canvas;
    const int X = d(5);
    int Y = d(15);
    page.Font(kArial, 12, FontStyle::Regular);
    RosterCardHeader(page, unit, X, Y);
    for (const ModelRec* squad = unit.Squads.First(); squad != nullptr; squad = squad->Next.get()) {
        int S = 0;
        page.Font(kArial, 12, FontStyle::Regular);
        c.SetBrush(korvath::kLightGrey);
        SquadTable(page, *squad, X, Y);
        S += d(6);
        c.SetBrush(korvath::kWhite);
        S += d(6);
        SymbolHeading(page, X, Y + S + d(1), "M ", "Weapons ", 26);
        page.Font(kArial, 9, FontStyle::Regular);
        S += d(6);
        for (const SortedList* list : {&squad->Weapons, &squad->RWeapons, &squad->AWeapons}) {
            for (const std::string& entry : *list) {
                NewPageIfFull(page, unit, X, Y, S);
                WeaponRow(page, entry, X, Y + S);
                S += d(6);
            }
        }
        c.SetFontSize(12);
        if (!squad->Specials.Empty()) {
            NewPageIfFull(page, unit, X, Y, S);
            SymbolHeading(page, X, Y + S + d(1), "N ", "Special Abilities ", 37);
            page.Font(kArial, 9, FontStyle::Regular);
            S += d(6);
            NewPageIfFull(page, unit, X, Y, S);
            // The abilities of one squad run on without a page check.
            for (const std::string& entry : squad->Specials) {
                SpecialRow(page, entry, X, Y + S);
                S += d(6);
            }
        }
        S += d(3);
        Y += S;
    }
}

}  // namespace ordovan
