#pragma once
// The army list file (".ovn"): the race line, then for every unit of the HQ, EL, TR, FA and HS
// chains its group code, name and squads; "**" between units, "*" between squads; every line
// ends with CR LF. Points are never stored: the reader prices every squad again with the
// catalogue in use.
//
// Error contract: nothing here shows anything. Failures come back as texts that name the file
// and the system's reason; the window shows them.

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Result.h"
#include "ordovan/core/ComVars.h"

namespace ordovan {

// The whole file as it is written: the groups' units, then the stray units. A unit being built
// or edited in a dialog (`inProgress`, when given) stands in place of the army's unit of its
// Id, or after the last unit of its group when it is new.
std::string ArmyFileText(const ComVars& vars, const UnitRec* inProgress = nullptr);
// Writes one unit: its group code line, its name and its squads ("*" between them).
void WriteUnit(std::string& out, std::string_view code, const UnitRec& unit);

// Writes the army through a temporary file that replaces the target only when everything was
// written, so a failed save leaves the previous file as it was.
korvath::Outcome SaveArmyFile(const ComVars& vars, const std::filesystem::path& path);

// An army file's path as the document keeps it and the recent armies list it: absolute, with
// "." and ".." taken out (as given when the working folder cannot be read).
std::filesystem::path AbsoluteArmyPath(const std::filesystem::path& path);

// What a load read (also when it failed part way: the units read before the failure stay).
struct ArmyRead {
    // "unit / squad" of every squad whose troop type the catalogue does not hold (kept as read).
    std::vector<std::string> notInCatalogue;
    // "unit / squad: entry" of every standard weapon left out because its whole text is a
    // line the file keeps for itself ("*", "**", "RW$", "AW$", "SP$"): written back, it
    // would end the squad or the unit.
    std::vector<std::string> entriesLeftOut;
    // "unit (code)" of every unit whose group code names no force group (kept as read, in
    // ComVars::StrayUnits).
    std::vector<std::string> strayUnits;
    // The file ends where the writer never ends one (before a squad's "SP$" line, right after
    // a "*" or a group line, inside a unit of a group other than HS (or an unknown code),
    // right after the "**" closing an HS unit): it was cut short. What it held is loaded all
    // the same.
    bool endsEarly = false;
    std::string lastUnit;  // the name of the last unit read
};
// A load's outcome. Its error names the file and the reason: Unreadable when the file cannot
// be opened or read (nothing was read), Refused when its first line is not the catalogue's
// race (another race's army, or no army at all), PartRead on a read error part way (the
// units read before it are in the chains).
using LoadResult = korvath::Result<ArmyRead>;

// What the last load of the army found besides the army itself, as the army check reports it.
struct LoadNotes {
    std::optional<std::string> endedEarlyAfter;  // the last unit read, when the file ends early
};
LoadNotes NotesOf(const ArmyRead& read);

// The race an army file is of: its first line as the reader reads it; nothing when the file
// cannot be read.
std::optional<std::string> ArmyRace(const std::filesystem::path& path);

// Reads an army into the (already emptied) chains of vars: units are appended to their group
// in file order and every squad is priced. A squad whose troop type the catalogue does not
// hold is kept as read, priced at 0 per model with what its entries carry, its characteristics
// unknown (kUnknownChars); a unit under a code that names no group is kept in StrayUnits. Both
// are listed. On a read error the units read so far stay. Lines end as
// korvath::LineReader says (CR, or LF in a file without CR; a byte-order mark is skipped).
LoadResult ReadArmy(ComVars& vars, std::istream& in);
// ReadArmy on a file: a file that cannot be opened or read gives an error naming it.
LoadResult LoadArmyFile(ComVars& vars, const std::filesystem::path& path);
// The same on a stream already opened on the file `path` (the error names that path).
LoadResult LoadArmyStream(ComVars& vars, std::istream& in, const std::filesystem::path& path);

}  // namespace ordovan
