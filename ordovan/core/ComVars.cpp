/*
 * Finds, builds, totals and empties the catalogue and army records held in ComVars. A group code
 * or display name becomes an index into kGroups, and the same index picks the chain in GroupList,
 * so both arrays must keep one order. CurrentGroup decides which chain NewUnit extends, so it has
 * to be set first. The totals add up the SquadTotal stored in each squad and price nothing
 * themselves.
 */
#include "ComVars.h"

#include <atomic>

#include "common/TextFields.h"

namespace ordovan {

RecordId NewRecordId() {
    // One counter for the whole run; atomic, so records made on any thread stay apart.
    static std::atomic<RecordId> next{1};
    // Relaxed order is enough: the Ids need only differ, and no other data is published through
    // the counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}

int GroupIndexOfCode(std::string_view code) {
    for (int i = 0; i < kGroupCount; ++i) {
        if (code == kGroups[static_cast<std::size_t>(i)].Code)
            return i;
    }
    return -1;
}

int GroupIndexOfName(std::string_view displayName) {
    for (int i = 0; i < kGroupCount; ++i) {
        if (displayName == kGroups[static_cast<std::size_t>(i)].DisplayName)
            return i;
    }
    return -1;
}

int FindTroop(const ComVars& vars, std::string_view name, std::string_view type) {
    for (int slot = 1; slot <= kCatalogSlots; ++slot) {
        const AllModelRec& t = vars.Troop(slot);
        if (t.Name == name && t.Type == type)
            return slot;
    }
    // 0 is no slot: Troop(0) would index outside the array, so callers test the result first.
    return 0;
}

void GroupCodeOf(std::string_view displayName, std::string& code) {
    const int g = GroupIndexOfName(displayName);
    if (g >= 0)
        code = kGroups[static_cast<std::size_t>(g)].Code;
}

std::string GroupCodeOfUnit(const UnitRec& unit) {
    // Starts empty because GroupCodeOf leaves it untouched for an unknown name, which yields "".
    std::string code;
    GroupCodeOf(unit.Group, code);
    return code;
}

Chain<UnitRec>* CurrentGroupList(ComVars& vars) {
    const int g = GroupIndexOfCode(vars.CurrentGroup);
    return g < 0 ? nullptr : &vars.GroupList[static_cast<std::size_t>(g)];
}

const Chain<UnitRec>* CurrentGroupList(const ComVars& vars) {
    const int g = GroupIndexOfCode(vars.CurrentGroup);
    return g < 0 ? nullptr : &vars.GroupList[static_cast<std::size_t>(g)];
}

UnitRec* NewUnit(ComVars& vars) {
    auto unit = std::make_unique<UnitRec>();
    unit->Name = vars.UnitWord;
    if (Chain<UnitRec>* chain = CurrentGroupList(vars)) {
        return chain->Append(std::move(unit));
    }
    // Held by vars, not by a chain: the next unit made this way destroys this one, and pointers to
    // it with it.
    vars.DetachedUnit = std::move(unit);
    return vars.DetachedUnit.get();
}

ModelRec* NewSquad(ComVars& vars, UnitRec& unit) {
    ModelRec* squad = unit.Squads.Append(std::make_unique<ModelRec>());
    vars.LastSquad = squad;
    return squad;
}

void CopyTroopToSquad(const AllModelRec& troop, ModelRec& squad) {
    squad.Name = troop.Name;
    squad.Points = troop.Points;
    // The squad starts at its smallest size. SquadTotal and the weapon lists are not touched here.
    squad.Size = troop.Min;
    squad.Min = troop.Min;
    squad.Max = troop.Max;
    squad.F_Arm = troop.F_Arm;
    squad.S_Arm = troop.S_Arm;
    squad.R_Arm = troop.R_Arm;
    squad.Chars = troop.Chars;
}

std::string FindLineByName(std::string_view name, const TextList& list) {
    for (const std::string& line : list) {
        const std::size_t comma = line.find(',');
        // "Frag Charges,2" is compared as "Frag Charges"; without a comma, substr takes the whole
        // line.
        if (std::string_view(line).substr(0, comma) == name)
            return line;
    }
    return {};
}

std::int32_t UnitTotal(const UnitRec& unit) {
    std::int32_t total = 0;
    for (const ModelRec* s = unit.Squads.First(); s != nullptr; s = s->Next.get()) {
        total = korvath::SaturatingAdd(total, s->SquadTotal);
    }
    return total;
}

// Stray units are not counted, so an army holding only those totals 0 although HasUnits is true.
std::int32_t ArmyTotal(const ComVars& vars) {
    std::int32_t total = 0;
    for (const Chain<UnitRec>& chain : vars.GroupList) {
        for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
            for (const ModelRec* s = u->Squads.First(); s != nullptr; s = s->Next.get())
                total = korvath::SaturatingAdd(total, s->SquadTotal);
        }
    }
    return total;
}

void FreeArmy(ComVars& vars) {
    for (Chain<UnitRec>& chain : vars.GroupList)
        chain.Clear();
    vars.StrayUnits.Clear();
    vars.CurrentUnit = nullptr;
    vars.LastSquad = nullptr;
}

bool HasUnits(const ComVars& vars) {
    for (const Chain<UnitRec>& chain : vars.GroupList) {
        if (!chain.Empty())
            return true;
    }
    return !vars.StrayUnits.Empty();
}

// CurrentGroup stays empty in the result, so NewUnit there makes a detached unit until a group is
// set; UnitWord and SquadWord keep their defaults.
std::unique_ptr<ComVars> CatalogueOnly(const ComVars& vars) {
    auto only = std::make_unique<ComVars>();
    only->TroopCatalog = vars.TroopCatalog;
    only->RaceName = vars.RaceName;
    return only;
}

}  // namespace ordovan
