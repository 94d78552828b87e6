/*
 * Turns a unit or squad into army-file records and readable text, reads such records back as
 * units, and tells why a squad or unit cannot go into a group. Both kinds of copy work on clones,
 * so the army copied from keeps its own records. Reading goes through the army file's loader into
 * a scratch army, and a squad is read as a unit with one more check. Reading does not test the
 * fit: a caller that pastes has to ask the misfit functions itself.
 */
#include "ArmyClipboard.h"

#include <sstream>

#include "common/TextFields.h"
#include "ordovan/core/ArmyCopy.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyText.h"
#include "ordovan/core/TroopOffers.h"

namespace ordovan {

namespace {

// The unit in its group of an army of its own: its records and its text.
ClipboardCopy CopyAlone(const ComVars& vars, std::unique_ptr<UnitRec> unit) {
    std::unique_ptr<ComVars> alone = CatalogueOnly(vars);
    const std::string code = GroupCodeOfUnit(*unit);
    const int g = GroupIndexOfCode(code);
    ClipboardCopy copy;
    copy.records = vars.RaceName + "\r\n";
    // The records are written before the unit is moved into the scratch army, since the pointer is
    // empty after that.
    WriteUnit(copy.records, code, *unit);
    // A code that names no group gives a negative index: the records still hold the unit, but the
    // text is made without it.
    if (g >= 0)
        alone->GroupList[static_cast<std::size_t>(g)].Append(std::move(unit));
    copy.text = ArmyText(*alone, 0);
    return copy;
}

// The entry's name as a message shows it: its name field, as the window shows it.
std::string EntryName(std::string_view entry, EntryList list) {
    return korvath::Utf8Text(korvath::GetField(entry, NameField(list)));
}

}  // namespace

ClipboardCopy CopyUnit(const ComVars& vars, const UnitRec& unit) {
    return CopyAlone(vars, CloneUnit(unit));
}

ClipboardCopy CopySquad(const ComVars& vars, const UnitRec& unit, const ModelRec& squad) {
    auto alone = std::make_unique<UnitRec>();
    alone->Name = unit.Name;
    alone->Group = unit.Group;
    alone->Squads.Append(CloneSquad(squad));
    // Summed after the squad is appended, because the source unit's points also cover its other
    // squads.
    alone->Points = korvath::DecimalText(UnitTotal(*alone));
    return CopyAlone(vars, std::move(alone));
}

korvath::Result<ClipboardRecords> ReadClipboardUnits(const ComVars& vars,
                                                     std::string_view records) {
    std::unique_ptr<ComVars> read = CatalogueOnly(vars);
    std::istringstream in{std::string(records)};
    const LoadResult loaded = ReadArmy(*read, in);
    korvath::Result<ClipboardRecords> result;
    // Tested before the general failure, which would otherwise hide the message naming the race.
    if (loaded.Is(korvath::Failure::Refused)) {
        result.Fail(
            "What the clipboard holds is not of the " + korvath::Utf8Text(vars.RaceName) + " army.",
            korvath::Failure::Refused);
        return result;
    }
    if (!loaded.ok() || !read->StrayUnits.Empty()) {
        result.Fail("What the clipboard holds cannot be read as units.");
        return result;
    }
    // Units come out in group order, not in the order of the records: one of group 2 written
    // before one of group 0 ends up after it.
    for (Chain<UnitRec>& chain : read->GroupList) {
        while (const UnitRec* unit = chain.First())
            result.units.Append(chain.Unlink(unit));
    }
    if (result.units.Empty())
        result.Fail("The clipboard holds no unit.");
    return result;
}

korvath::Result<ClipboardRecords> ReadClipboardSquad(const ComVars& vars,
                                                     std::string_view records) {
    korvath::Result<ClipboardRecords> result = ReadClipboardUnits(vars, records);
    if (result.ok()) {
        // Not null here, as a read without units has already failed.
        const UnitRec* unit = result.units.First();
        if (unit->Next != nullptr || unit->Squads.Count() != 1)
            result.Fail("What the clipboard holds is not one squad.");
    }
    return result;
}

std::string SquadMisfit(const ComVars& vars, int group, const ModelRec& squad) {
    const GroupInfo& info = kGroups[static_cast<std::size_t>(group)];
    const std::string squadName = "\"" + korvath::Utf8Text(squad.Name) + "\"";
    // Slot 0 means not found, so it must return before the slot is used to fetch the troop.
    const int slot = FindTroop(vars, squad.Name, info.Code);
    if (slot == 0)
        return std::string(info.DisplayName) + " has no troop type " + squadName + ".";
    const TroopOffers offers(vars.Troop(slot));
    for (const EntryList list : kEntryLists) {
        for (const std::string& entry : ListOf(squad, list)) {
            if (StandingOf(entry, OffersOf(offers, list), NameField(list)).kind ==
                EntryStanding::NotOffered)
                return squadName + " of " + info.DisplayName + " does not offer \"" +
                       EntryName(entry, list) + "\".";
        }
    }
    return {};
}

std::string UnitMisfit(const ComVars& vars, int group, const UnitRec& unit) {
    // A unit without squads fits every group.
    for (const ModelRec* s = unit.Squads.First(); s != nullptr; s = s->Next.get()) {
        if (std::string misfit = SquadMisfit(vars, group, *s); !misfit.empty())
            return misfit;
    }
    return {};
}

}  // namespace ordovan
