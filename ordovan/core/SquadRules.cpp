/*
 * Works out which troop types, weapon options and abilities are open to a squad, reading catalogue
 * records and text entries. Nothing here changes its arguments or keeps state between calls.
 * SpecialRoom builds on SpecialGroupLimit, and TroopOfSquad gives the slot that BasePoints takes.
 */
#include "SquadRules.h"

#include "common/TextFields.h"

namespace ordovan {

using korvath::GetField;
using korvath::NumberOf;

std::vector<int> TroopRun(const ComVars& vars, std::string_view groupCode) {
    std::vector<int> run;
    for (int slot = 1; slot <= kCatalogSlots; ++slot) {
        const AllModelRec& t = vars.Troop(slot);
        if (t.Name.empty())
            break;
        if (t.Type == groupCode) {
            run.push_back(slot);
        } else if (!run.empty()) {
            // The run has ended, so slots of the same type after a gap are not offered.
            break;
        }
    }
    return run;
}

std::vector<std::string> SubstituteOptions(std::string_view line) {
    const auto fields = korvath::SplitFields(line);
    std::vector<std::string> options;
    options.emplace_back(fields.size() >= 2 ? fields[1] : std::string_view{});
    // Substitutes come in pairs from the third field on: "key,Sword,Axe,5,Bow" gives "Sword",
    // "Axe,5" and "Bow".
    for (std::size_t i = 2; i < fields.size(); i += 2) {
        std::string option(fields[i]);
        if (i + 1 < fields.size()) {
            option += ',';
            option += fields[i + 1];
        }
        options.push_back(std::move(option));
    }
    return options;
}

int FreeWeaponSlots(int allowance, std::size_t standard, std::size_t replaceable,
                    std::size_t additional) {
    const long long free = static_cast<long long>(allowance) - static_cast<long long>(standard) -
                           static_cast<long long>(replaceable) - static_cast<long long>(additional);
    // A negative result means more weapons than the allowance, as 2 - 1 - 1 - 1 gives -1; the
    // floor keeps the cast to int in range.
    return static_cast<int>(std::max<long long>(free, -1000000));
}

int SpecialGroupLimit(std::string_view specials, int group) {
    return group >= 0 && group <= 254 ? NumberOf(korvath::FieldOf(specials, group + 1)) : 0;
}

bool SpecialRoom(std::string_view entry, int specialCount, std::string_view specials,
                 const std::vector<std::string>& taken) {
    if (static_cast<long long>(taken.size()) >= specialCount)
        return false;
    const int group = NumberOf(GetField(entry, 1));
    // Each ability already taken from the same group uses up one place: a limit of 2 with one
    // taken leaves 1, so the entry still fits.
    long long room = SpecialGroupLimit(specials, group);
    for (const std::string& t : taken) {
        if (NumberOf(GetField(t, 1)) == group)
            --room;
    }
    return room > 0;
}

int TroopOfSquad(const ComVars& vars, const UnitRec& unit, const ModelRec& squad) {
    return FindTroop(vars, squad.Name, GroupCodeOfUnit(unit));
}

std::string_view BasePoints(const ComVars& vars, int slot) {
    return slot != 0 ? std::string_view(vars.Troop(slot).Points) : std::string_view("0");
}

}  // namespace ordovan
