#include "ArmyTree.h"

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
    for (int f = 1; f <= 9; ++f)
        cells.push_back(GetField(chars, f));
    for (std::uint8_t armour : {front, side, rear})
        cells.push_back(ArmourText(armour));
    return cells;
}

std::string CharacteristicsLine(const ModelRec& squad) {
    static constexpr const char* kLabels[9] = {
        "WS:", "BS:", "S:", "T:", "W:", "I:", "A:", "Ld:", "Sv:"};
    const auto fields = korvath::SplitFields(squad.Chars);
    std::string line = "Characteristics ->  ";
    for (std::size_t k = 0; k < 9; ++k) {
        if (k > 0)
            line += "   ";
        line += kLabels[k];
        if (k < fields.size())
            line += fields[k];
    }
    line += "   FA:" + ArmourText(squad.F_Arm);
    line += "   SA:" + ArmourText(squad.S_Arm);
    line += "   RA:" + ArmourText(squad.R_Arm);
    return line;
}

std::string StandardPointsOf(const ComVars& vars, const UnitRec& unit, const ModelRec& squad) {
    const int slot = FindTroop(vars, squad.Name, GroupCodeOfUnit(unit));
    return slot == 0 ? "?" : vars.Troop(slot).Points;
}

void AddUnitToTree(const ComVars& vars, const UnitRec& unit, ArmyTreeTexts& tree) {
    auto& lines = tree.lines;
    lines.push_back({1, unit.Name, unit.Id});
    for (const ModelRec* s = unit.Squads.First(); s != nullptr; s = s->Next.get()) {
        lines.push_back({2, s->Name, s->Id});
        lines.push_back({3, vars.SquadWord + "Size -> " + DecimalText(s->Size)});
        lines.push_back({3, "Standard Points -> " + StandardPointsOf(vars, unit, *s)});
        lines.push_back({3, "Modified Points -> " + DecimalText(s->SquadTotal)});
        lines.push_back({3, CharacteristicsLine(*s)});
        lines.push_back({3, "Weapons"});
        tree.total = korvath::SaturatingAdd(tree.total, s->SquadTotal);
        for (const SortedList* list : {&s->Weapons, &s->RWeapons, &s->AWeapons}) {
            for (const std::string& e : *list)
                lines.push_back({4, e});
        }
        if (!s->Specials.Empty()) {
            lines.push_back({3, "Special Abilities"});
            for (const std::string& e : s->Specials)
                lines.push_back({4, e});
        }
    }
}

ArmyTreeTexts BuildArmyTree(const ComVars& vars) {
    ArmyTreeTexts tree;
    for (int g = 0; g < kGroupCount; ++g) {
        const Chain<UnitRec>& chain = vars.GroupList[static_cast<std::size_t>(g)];
        if (chain.Empty())
            continue;
        tree.lines.push_back(
            {0, kGroups[static_cast<std::size_t>(g)].DisplayName, static_cast<RecordId>(g)});
        for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
            AddUnitToTree(vars, *u, tree);
        }
    }
    return tree;
}

}  // namespace ordovan
