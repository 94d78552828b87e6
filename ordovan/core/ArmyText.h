#pragma once
// The army as plain UTF-8 text, to paste into a chat or a forum:
//
//   Valdrin army: 573 points (limit 1000)
//
//   HeadQuarters
//     Command: 67
//       1 Marshal: 67 (52 per model)
//         Weapons: Pistol, Sabre; Frag Charges
//         Abilities: Battle Standard
//   ...
//
//   Total: 573
//
// Weapons are the standard ones, then after "; " the replaceable and additional ones, each by
// its name; empty weapon and ability lines are left out, and so is the limit when none is set.

#include <string>

#include "ordovan/core/ComVars.h"

namespace ordovan {

std::string ArmyText(const ComVars& vars, int pointsLimit);

}  // namespace ordovan
