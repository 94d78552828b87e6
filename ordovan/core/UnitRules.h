#pragma once
// Rules for units as a whole: whether a name is free in a group, names that keep to one line.

#include <string>
#include <string_view>

#include "ordovan/core/ComVars.h"

namespace ordovan {

// False when a unit of the chain other than `self` has exactly this name (letter case counts,
// no trimming); units of other groups do not count.
bool UnitNameIsFree(const Chain<UnitRec>& chain, const UnitRec* self, std::string_view name);

// The text as a name the army file can hold: its first line only (up to the first CR or LF),
// without control characters (bytes below 32, byte 26 among them).
std::string OneLineName(std::string_view text);

// The name a copy of a unit gets: "Name (k)" with the smallest k from 2 that no unit of the
// chain has; a name that already ends in " (k)" is copied from the name before it.
std::string CopyName(const Chain<UnitRec>& chain, std::string_view name);

// Copies a unit of the chain with all its squads and their lists right behind it, under
// CopyName; gives the copy.
UnitRec* DuplicateUnit(Chain<UnitRec>& chain, UnitRec& unit);

// The message of the error box when a unit name is in use (the box shows its first 128
// characters).
std::string NameInUseMessage(std::string_view unitWord);

}  // namespace ordovan
