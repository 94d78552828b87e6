#pragma once
// Generators of inputs far larger than any player builds.

#include <string>

namespace korvath::bench {

// A catalogue with 99 troop sections, 255 keys of each numbered kind in every section and
// `weaponSpecs` weapon description lines.
std::string LargeCatalogue(int weaponSpecs = 2000);

// A small catalogue of one troop type per group, named "T" + group code, whose lists fill an
// army's squads.
std::string ArmyCatalogue();
// ArmyCatalogue offering everything LargeArmy's squads carry, with room for it (two special
// abilities, five weapons): its army passes the check but for its total, and its units fit
// where a paste puts them.
std::string RoomyArmyCatalogue();
// An army list file of `units` units spread over the five groups, each with `squads` squads
// whose four lists are all filled.
std::string LargeArmy(int units, int squads = 3);
// An army of one HQ unit with one squad (of troop type "THQ") holding `entries` replaceable
// entries, written in ascending or descending order.
std::string OneLongSquad(int entries, bool descending);

}  // namespace korvath::bench
