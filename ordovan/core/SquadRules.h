#pragma once
// The rules the unit and squad dialogs apply, as plain functions.

#include <string>
#include <string_view>
#include <vector>

#include "ordovan/core/ComVars.h"

namespace ordovan {

// The catalogue slots a group offers: from the first slot of that type, the unbroken run of
// slots of the type. The walk stops at the first empty slot.
std::vector<int> TroopRun(const ComVars& vars, std::string_view groupCode);

// The options of a replaceable weapon line "key,default,sub,cost,...": the default alone,
// then each substitute joined with its cost ("sub,cost"); an unpaired last field stands
// alone (so a trailing comma gives an empty last option).
std::vector<std::string> SubstituteOptions(std::string_view line);

// Weapon slots still free: the allowance less the standard, replaceable and additional
// weapons carried.
int FreeWeaponSlots(int allowance, std::size_t standard, std::size_t replaceable,
                    std::size_t additional);

// How many special abilities of group `group` a squad may take: field group + 1 of `specials`
// (0 for a group outside 0..254; may be negative, as the text gives it).
int SpecialGroupLimit(std::string_view specials, int group);

// Whether a special ability may still be taken: the squad has fewer than `specialCount`
// abilities and the ability's group (field 1) has room under its limit (SpecialGroupLimit).
// A group the text names no limit for has no room.
bool SpecialRoom(std::string_view entry, int specialCount, std::string_view specials,
                 const std::vector<std::string>& taken);

// The troop type of a squad of a unit, or 0 when the catalogue does not hold it.
int TroopOfSquad(const ComVars& vars, const UnitRec& unit, const ModelRec& squad);
// The base points a squad of troop type `slot` is priced with: the troop type's, "0" for a
// squad whose troop type the catalogue does not hold (slot 0).
std::string_view BasePoints(const ComVars& vars, int slot);

}  // namespace ordovan
