#pragma once
// What makes an army not legal, found in one pass: a total over the points limit, no
// HeadQuarters unit, squad sizes outside their troop type's limits, entries the troop type does
// not offer (or offers at another price), replaceable slots left empty (carrying neither their
// default nor a substitute), more additional weapons than the allowance leaves
// room for, more special abilities than allowed (in all or of a category), squads of troop
// types the catalogue does not hold, units under codes that name no group, a file that ended
// early, two units of one name in a group, units
// without squads. One line of UTF-8 text per finding, naming the unit and the squad (by its
// place in the unit when another squad of the unit has its name).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ComVars.h"

namespace ordovan {

// `pointsLimit` 0: no limit.
std::vector<std::string> CheckArmy(const ComVars& vars, int pointsLimit,
                                   const LoadNotes& notes = {});

// "427 left" or "32 over" the points limit; "" without a limit.
std::string LimitStanding(std::int32_t total, int pointsLimit);

// What the army check window and the command line say when there is nothing to report.
inline constexpr const char* kNoProblems = "No problems found.";
// What the check and the catalogue changes say of a squad whose troop type the catalogue does
// not hold (followed by its points), and of a unit under a code that names no group.
inline constexpr const char* kNotInCatalogueText =
    "the catalogue has no such troop type; its own price is unknown, so it counts 0 per model "
    "with what its entries carry";
inline constexpr const char* kStrayUnitText =
    "no force group has that code: the unit is outside the army (not in the tree or the "
    "totals) and is saved as it was read.";

}  // namespace ordovan
