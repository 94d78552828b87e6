#pragma once
// Rules for units as a whole: whether a name is free in a group, names that keep to one line,
// renaming, copies, deleting a squad or a unit, and the names of the player's steps.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ordovan/core/ComVars.h"

namespace ordovan {

// Whether two names show alike: the same bytes, or the same text once a name that is not
// UTF-8 is read as Windows-1252 ("Caf\xE9" and "Café").
bool SameDisplayedName(std::string_view a, std::string_view b);
// The units of the army a name given on the command line names: those of that whole name (as
// displayed), else, when none has it and it reads "GROUP/NAME", those of that name in the
// group of that code or name (any letter case). A unit named "HQ/Command" is the one
// "HQ/Command" names, not the HQ unit "Command".
std::vector<const UnitRec*> UnitsNamed(const ComVars& vars, std::string_view given);
// A hash that names showing alike share (SameDisplayedName): the hash of the text shown.
std::size_t DisplayedNameHash(std::string_view name);
// Hash and equality of names as they show, for hashed sets and maps keyed by names.
struct ShownNameKey {
    std::size_t operator()(std::string_view n) const { return DisplayedNameHash(n); }
    bool operator()(std::string_view a, std::string_view b) const {
        return SameDisplayedName(a, b);
    }
};

// False when a unit of the chain other than `self` has this name as displayed (letter case
// counts, no trimming); units of other groups do not count.
bool UnitNameIsFree(const Chain<UnitRec>& chain, const UnitRec* self, std::string_view name);

// The text as a name the army file can hold: its first line only (up to the first CR or LF),
// without control characters (bytes below 32, byte 26 among them).
std::string OneLineName(std::string_view text);

// The name a copy of a unit gets: "Name (k)" with the smallest k from 2 that no unit of the
// chain shows (SameDisplayedName); a name that already ends in " (k)" is copied from the name
// before it.
std::string CopyName(const Chain<UnitRec>& chain, std::string_view name);

// Copies a unit of the chain with all its squads and their lists under CopyName, with
// identities of its own; gives the copy. A copy "Base (k)" stands after the last of the base
// and its copies numbered below k, so the copies keep their number order.
UnitRec* DuplicateUnit(Chain<UnitRec>& chain, UnitRec& unit);

enum class Rename { Renamed, Unchanged, NameInUse };
// Gives the unit the text as its name (OneLineName of it) unless another unit of the chain has
// that name.
Rename RenameUnit(const Chain<UnitRec>& chain, UnitRec& unit, std::string_view text);

// Whether deleting the squad takes its unit along: it is the unit's only squad and the unit is
// the last of its group.
bool SquadTakesItsUnit(const UnitRec& unit, const ModelRec& squad);
// Takes the squad out of its unit. The only squad of the last unit of its group takes the unit
// with it (true); a unit with units behind it stays, empty. CurrentUnit and LastSquad are
// cleared when they pointed at what went.
bool DeleteSquad(ComVars& vars, Chain<UnitRec>& chain, UnitRec& unit, ModelRec& squad);
// Takes the unit and its squads out of the chain.
void DeleteUnit(ComVars& vars, Chain<UnitRec>& chain, UnitRec& unit);

// The name of a step of the player's in the race's words: `Delete Cohort "Command"`, or the
// verb alone when there is no name.
std::string StepName(std::string_view verb, std::string_view word = {}, std::string_view name = {});

// The message of the error box when a unit name is in use (the box shows its first 128
// characters).
std::string NameInUseMessage(std::string_view unitWord);

}  // namespace ordovan
