#pragma once
// What makes an army not legal, found in one pass: a total over the points limit, no
// HeadQuarters unit, squad sizes outside their troop type's limits, more additional weapons
// than the allowance leaves room for, more special abilities than allowed (in all or of a
// category), squads the last load left out, two units of one name in a group, units without
// squads. One line of UTF-8 text per finding, naming the unit and the squad.

#include <string>
#include <vector>

#include "ordovan/core/ComVars.h"

namespace ordovan {

// `pointsLimit` 0: no limit. `leftOut`: "unit / squad" of the squads the last load left out.
std::vector<std::string> CheckArmy(const ComVars& vars, int pointsLimit,
                                   const std::vector<std::string>& leftOut);

// What the army check window and the command line say when there is nothing to report.
inline constexpr const char* kNoProblems = "No problems found.";

}  // namespace ordovan
