#pragma once
// How one army differs from another of the same race, unit by unit, as text:
//
//   Troopers
//     First Line: 160 -> 182 points
//       Line Troopers: 10 -> 12 models, 110 -> 132 points
//       Line Troopers: replaceable Rifle (1) -> Long Rifle (3)
//       Scouts: added (50 points)
//     Reserve: added (90 points)
//   Total: 573 -> 595 (+22)
//
// Units are matched by group and name as displayed (the k-th unit of a name in a group with
// the k-th of that name in the other army's group), squads of a matched unit by troop type
// (the k-th squad of a type with the k-th). Only what differs is listed; each list of a squad
// (standard, replaceable, additional weapons, abilities) says what it lost and gained, and a
// list that lost one entry and gained one says it as a swap. Entries read as EntryShown gives
// them (an ability with how it counts and its category). Units under a code that names no
// group follow the groups, under "CODE (no force group)", paired as the groups' are.

#include <cstdint>
#include <string>
#include <vector>

#include "ordovan/core/ComVars.h"

namespace ordovan {

struct ArmyDifference {
    std::vector<std::string> lines;  // group headings, units, squads; "" when the same
    std::int32_t before = 0;         // the totals of the first army and of the second
    std::int32_t after = 0;
    bool Same() const { return lines.empty(); }
};

// What changed from army `from` to army `to` (both read with the same catalogue).
ArmyDifference DiffArmies(const ComVars& from, const ComVars& to);
// The difference as the text above, ending with the totals; "The armies are the same.\n"
// when they are.
std::string ArmyDiffText(const ArmyDifference& difference);

}  // namespace ordovan
