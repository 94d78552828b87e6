/*
 * Flattens the army's groups, units and squads into depth-first text lines that share one string
 * buffer. BuildArmyTree first has TreeSizeOf walk the chains to bound the storage, then walks them
 * again while AddUnitToTree appends the lines and adds up the points. The two walks must agree, so
 * a line or label added to one has to be counted in the other. The small formatting helpers give
 * armour and characteristics the same look in the tree and in the stats cells.
 */
#include "ArmyTree.h"

#include <algorithm>
#include <array>

#include "common/TextFields.h"

namespace ordovan {

using korvath::DecimalText;
using korvath::GetField;

std::string ArmourText(std::uint8_t value) {
    return value == 0 ? "-" : DecimalText(value);
}

std::vector<std::string> StatsCells(const std::string& name, const std::string& points,
                                    const std::string& chars, std::uint8_t front, std::uint8_t side,
                                    std::uint8_t rear) {
    std::vector<std::string> cells{name, points};
    // GetField counts fields from 1, so the cells come out as 2 + 9 + 3 = 14 whatever chars holds.
    for (int f = 1; f <= 9; ++f)
        cells.push_back(GetField(chars, f));
    for (std::uint8_t armour : {front, side, rear})
        cells.push_back(ArmourText(armour));
    return cells;
}

// k must lie in 0..11, because k - 9 indexes the armour array unchecked: k = 10 gives armour[1],
// the side value.
std::string SquadValue(const ModelRec& squad, int k) {
    if (k < 9)
        return GetField(squad.Chars, k + 1);
    // An unknown troop has no armour values to show, and without this test a stored 0 would read
    // as "-", meaning no armour.
    if (squad.Chars == kUnknownChars)
        return "?";
    const std::uint8_t armour[3] = {squad.F_Arm, squad.S_Arm, squad.R_Arm};
    return ArmourText(armour[k - 9]);
}

void AppendCharacteristicsLine(const ModelRec& squad, std::string& out) {
    static constexpr std::string_view kLabels[9] = {
        "WS:", "BS:", "S:", "T:", "W:", "I:", "A:", "Ld:", "Sv:"};
    const auto fields = korvath::SplitFields(squad.Chars);
    out += "Characteristics ->  ";
    for (std::size_t k = 0; k < 9; ++k) {
        if (k > 0)
            out += "   ";
        out += kLabels[k];
        // A Chars text with too few fields keeps its remaining labels, with nothing after them:
        // "4,3" gives "WS:4   BS:3   S:   T:" and so on.
        if (k < fields.size())
            out += fields[k];
    }
    static constexpr std::array<std::string_view, 3> kArmour = {"   FA:", "   SA:", "   RA:"};
    for (int k = 9; k < 12; ++k) {
        out += kArmour[static_cast<std::size_t>(k - 9)];
        out += SquadValue(squad, k);
    }
}

void AddUnitToTree(const ComVars& vars, const UnitRec& unit, ArmyTreeTexts& tree) {
    tree.Add(1, unit.Name, unit.Id);
    const std::string code = GroupCodeOfUnit(unit);
    for (const ModelRec* s = unit.Squads.First(); s != nullptr; s = s->Next.get()) {
        // The lookup uses the unit's group code as well as the squad's name. Slot 0 means not
        // found; catalogue slots count from 1, so Troop(slot) is read only after that test.
        const int slot = FindTroop(vars, s->Name, code);
        tree.Add(2, s->Id, [&](std::string& out) {
            out += s->Name;
            if (slot == 0)
                out += kNotInCatalogueMark;
        });
        tree.Add(3, 0, [&](std::string& out) {
            out += vars.SquadWord;
            out += "Size -> ";
            out += DecimalText(s->Size);
        });
        tree.Add(3, 0, [&](std::string& out) {
            out += "Standard Points -> ";
            out += slot == 0 ? std::string_view("?") : std::string_view(vars.Troop(slot).Points);
        });
        tree.Add(3, 0, [&](std::string& out) {
            out += "Modified Points -> ";
            out += DecimalText(s->SquadTotal);
        });
        tree.Add(3, 0, [&](std::string& out) { AppendCharacteristicsLine(*s, out); });
        // This heading appears even when all three weapon lists are empty, unlike "Special
        // Abilities"; TreeSizeOf counts it among a squad's six fixed lines.
        tree.Add(3, "Weapons");
        // The sum carries on from unit to unit in the same tree, and stops at the limit instead of
        // wrapping round.
        tree.total = korvath::SaturatingAdd(tree.total, s->SquadTotal);
        for (const SortedList* list : {&s->Weapons, &s->RWeapons, &s->AWeapons}) {
            for (const std::string& e : *list)
                tree.Add(4, e);
        }
        if (!s->Specials.Empty()) {
            tree.Add(3, "Special Abilities");
            for (const std::string& e : s->Specials)
                tree.Add(4, e);
        }
    }
}

namespace {

// How many lines the tree of the army has, and how many bytes their texts take at the most:
// they are stored in blocks of those sizes, not in ones that doubled their way there (which,
// with the copy each doubling makes, hold up to three times as much for a moment).
struct TreeSize {
    std::size_t lines = 0;
    std::size_t text = 0;
};
// The length of n in decimal, sign included: -1234 starts at 2 and is divided three times, giving
// 5.
std::size_t Digits(std::int64_t n) {
    std::size_t digits = n < 0 ? 2 : 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10)
        ++digits;
    return digits;
}

// Text is an upper bound: every squad is charged for the longest price and the not-in-catalogue
// mark.
TreeSize TreeSizeOf(const ComVars& vars) {
    // The longest catalogue price a "Standard Points -> " line may show.
    std::size_t points = 1;
    for (const AllModelRec& troop : vars.TroopCatalog)
        points = std::max(points, troop.Points.size());
    // A squad's lines but its name's, its numbers' and its characteristics': "Size -> ",
    // "Standard Points -> " with the longest price, "Modified Points -> ", the
    // characteristics' labels (nine, eight gaps of three, three armour labels with at most
    // three characters each) and "Weapons".
    const std::size_t fixed =
        vars.SquadWord.size() + 8 + 19 + points + 19 + 20 + 22 + 8 * 3 + 3 * 6 + 3 * 3 + 7;
    TreeSize size;
    for (std::size_t g = 0; g < kGroupCount; ++g) {
        const Chain<UnitRec>& chain = vars.GroupList[g];
        if (!chain.Empty()) {
            ++size.lines;
            size.text += std::string_view(kGroups[g].DisplayName).size();
        }
        for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
            ++size.lines;
            size.text += u->Name.size();
            for (const ModelRec* s = u->Squads.First(); s != nullptr; s = s->Next.get()) {
                // Name, size, standard points, modified points, characteristics and "Weapons".
                size.lines += 6;
                size.text += s->Name.size() + std::string_view(kNotInCatalogueMark).size() + fixed +
                             Digits(s->Size) + Digits(s->SquadTotal) + s->Chars.size();
                for (const SortedList* list :
                     {&s->Weapons, &s->RWeapons, &s->AWeapons, &s->Specials}) {
                    size.lines += list->Count();
                    for (const std::string& e : *list)
                        size.text += e.size();
                }
                if (!s->Specials.Empty()) {
                    ++size.lines;
                    size.text += 17;  // "Special Abilities"
                }
            }
        }
    }
    return size;
}

}  // namespace

ArmyTreeTexts BuildArmyTree(const ComVars& vars) {
    ArmyTreeTexts tree;
    const TreeSize size = TreeSizeOf(vars);
    // Both reservations must come before the first Add to spare the regrowth. Lines hold offsets
    // into the text, not pointers, so a low estimate would cost only time.
    tree.lines.reserve(size.lines);
    tree.text.reserve(size.text);
    for (int g = 0; g < kGroupCount; ++g) {
        const Chain<UnitRec>& chain = vars.GroupList[static_cast<std::size_t>(g)];
        if (chain.Empty())
            continue;
        // The first group's record is 0, the same as a detail line's, so only the level tells them
        // apart.
        tree.Add(0, kGroups[static_cast<std::size_t>(g)].DisplayName, static_cast<RecordId>(g));
        for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
            AddUnitToTree(vars, *u, tree);
        }
    }
    return tree;
}

}  // namespace ordovan
