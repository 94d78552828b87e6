#pragma once
// The army as plain UTF-8 text, to paste into a chat or a forum, and back (ImportArmyText):
//
//   Valdrin army: 573 points (limit 1000)
//
//   HeadQuarters
//     Command: 67
//       1 Marshal: 67 (52 per model)
//         Standard: Pistol, Sabre
//         Added: Frag Charges (2)
//         Ability: Battle Standard (15 once per squad, category 1)
//   Elite Troops
//     Wardens: 96
//       6 River Wardens: 96 (16 per model)
//         Standard: Knife
//         Replaces Carbine: Rifle (1)
//   ...
//   XX (no force group)
//     Old Guard: 0
//
//   Total: 573
//
// A squad's lines say what the army file keeps of it: its standard weapons, each replaceable
// weapon (with the default it replaces, when the catalogue pairs it with one), each additional
// weapon and each ability, every one with its price as stored. A name that is not UTF-8 is
// shown as the window shows it, followed by " [1252]"; a name or an entry that would not read
// back as it is stands in double quotes, with \" \\ and \xHH for the bytes that need them.
// Units under a code that names no group follow the groups, under "CODE (no force group)".
// The points shown are the army's; reading the text back prices every squad again.

#include <optional>
#include <string>
#include <string_view>

#include "common/Result.h"
#include "ordovan/core/ComVars.h"

namespace ordovan {

std::string ArmyText(const ComVars& vars, int pointsLimit);

// Reads a text ArmyText wrote into the (already emptied) chains of vars, with the catalogue in
// vars: units and stray units are appended, every squad is priced. Refused, naming the race,
// when the text is of another race; Other, naming the line, when a line is not one ArmyText
// writes (nothing of the army is then kept).
korvath::Outcome ImportArmyText(ComVars& vars, std::string_view text);

// The race a text ArmyText wrote names; nothing when its first line names none.
std::optional<std::string> ArmyTextRace(std::string_view text);

}  // namespace ordovan
