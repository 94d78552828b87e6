#pragma once
// Units and squads on the clipboard, and where they fit.
//
// A copy carries the records exactly, as the army file writes them (the race line, then each
// unit's group code, name and squads, "**" between units), under a type of ours, so that a
// unit copied in one window pastes into another window of the same race with every byte; and
// it carries the army's text of what was copied (ArmyText), for a chat.
//
// A unit fits a group when every troop type of its squads exists under that group's code and
// offers every entry the squad holds (at any price: pasted squads keep their entries' prices
// as stored); a squad fits a unit when it fits the unit's group.

#include <string>
#include <string_view>

#include "common/Result.h"
#include "ordovan/core/ComVars.h"

namespace ordovan {

// The clipboard types: units (each with its squads), or one squad (in a unit of its own).
inline constexpr const char* kUnitsMimeType = "application/x-korvath-ordovan-units";
inline constexpr const char* kSquadMimeType = "application/x-korvath-ordovan-squad";

// What was copied, as the clipboard carries it.
struct ClipboardCopy {
    std::string records;  // the army file's lines of the units (kUnitsMimeType)
    std::string text;     // the army's text of them (ArmyText), as a chat shows it
};
ClipboardCopy CopyUnit(const ComVars& vars, const UnitRec& unit);
// The squad in a unit that stands for its own (the copy's records: kSquadMimeType).
ClipboardCopy CopySquad(const ComVars& vars, const UnitRec& unit, const ModelRec& squad);

// Records read back from a clipboard: units in the groups they came from (Group holds the
// group's display name), every squad priced with the catalogue as a load prices it.
struct ClipboardRecords {
    Chain<UnitRec> units;
};
// Refused, naming the race, when the records are of another race's army; Other when they hold
// no unit (or, for a squad, not exactly one squad) or a unit under no force group.
korvath::Result<ClipboardRecords> ReadClipboardUnits(const ComVars& vars, std::string_view records);
korvath::Result<ClipboardRecords> ReadClipboardSquad(const ComVars& vars, std::string_view records);

// Why the squad or the unit does not fit the group (0..4), naming the troop type or the entry
// that does not; "" when it fits.
std::string SquadMisfit(const ComVars& vars, int group, const ModelRec& squad);
std::string UnitMisfit(const ComVars& vars, int group, const UnitRec& unit);

}  // namespace ordovan
