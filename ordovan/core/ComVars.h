#pragma once
// The shared state of the army list builder: the race catalogue, the army (five force groups,
// each a chain of units, each unit a chain of squads), the race's words, the weapon and
// special-ability description lists, and the "current" references and mode flags through which the
// windows hand work to one another. One ComVars exists per run; tests make a fresh one each.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "common/TextLists.h"
#include "ordovan/core/Chain.h"

namespace ordovan {

using korvath::SortedList;
using korvath::TextList;

inline constexpr int kCatalogSlots = 99;
inline constexpr int kGroupCount = 5;
inline constexpr const char* kDefaultChars = "0,0,0,0,0,0,0,0,0+";
// The characteristics of a squad whose troop type the catalogue does not hold: unknown.
inline constexpr const char* kUnknownChars = "?,?,?,?,?,?,?,?,?";

// One troop type of the race catalogue.
struct AllModelRec {
    std::string Name;
    std::string Points = "0";
    std::uint8_t Replaces = 0;
    std::string Type;
    std::uint8_t Min = 0;
    std::uint8_t Max = 0;
    std::uint8_t F_Arm = 0;
    std::uint8_t S_Arm = 0;
    std::uint8_t R_Arm = 0;
    std::string Chars = kDefaultChars;
    std::uint8_t Weapons = 0;
    SortedList WeaponList;
    SortedList R_WeaponList;
    SortedList A_WeaponList;
    std::uint8_t SpecialCount = 0;
    std::string Specials;
    SortedList SpecialList;
};

// A record's identity: unique within the run, kept by copies made for the undo history (so a
// window finds the same unit or squad again after an undo), new for a duplicate.
using RecordId = std::uint64_t;
RecordId NewRecordId();

// One squad of a unit.
struct ModelRec {
    RecordId Id = NewRecordId();
    std::string Name;
    std::string Points;
    std::int32_t SquadTotal = 0;
    std::uint8_t Size = 0;
    std::uint8_t Min = 0;
    std::uint8_t Max = 0;
    std::uint8_t F_Arm = 0;
    std::uint8_t S_Arm = 0;
    std::uint8_t R_Arm = 0;
    std::string Chars;
    SortedList Weapons;
    SortedList RWeapons;
    SortedList AWeapons;
    SortedList Specials;
    Owned<ModelRec> Next;
};

// One unit of a force group.
struct UnitRec {
    RecordId Id = NewRecordId();
    std::string Name;
    std::string Group;
    std::string Points;
    Chain<ModelRec> Squads;
    Owned<UnitRec> Next;
};

// The five force groups, always handled in this order.
struct GroupInfo {
    const char* Code;         // "HQ": current group, catalogue Type, file group line
    const char* DisplayName;  // "HeadQuarters": tree node, unit Group, questions
    const char* AddCaption;   // "HeadQuarters": unit dialog caption when adding
};
inline constexpr std::array<GroupInfo, kGroupCount> kGroups{{
    {"HQ", "HeadQuarters", "HeadQuarters"},
    {"EL", "Elite Troops", "Elite Troops"},
    {"TR", "Troopers", "Troops"},
    {"FA", "Fast Attack Force", "Fast Attack"},
    {"HS", "Heavy Support Units", "Heavy Support"},
}};

// The unit or squad of a chain that has that Id, or nullptr.
template <typename Record>
const Record* FindRecord(const Chain<Record>& chain, RecordId id) {
    for (const Record* r = chain.First(); r != nullptr; r = r->Next.get()) {
        if (r->Id == id)
            return r;
    }
    return nullptr;
}
template <typename Record>
Record* FindRecord(Chain<Record>& chain, RecordId id) {
    return const_cast<Record*>(FindRecord(std::as_const(chain), id));
}

// Index 0..4 of a group code or display name, or -1.
int GroupIndexOfCode(std::string_view code);
int GroupIndexOfName(std::string_view displayName);

struct ComVars {
    std::array<AllModelRec, kCatalogSlots> TroopCatalog;  // slot n is TroopCatalog[n - 1]
    std::string RaceName;
    std::string UnitWord = "Unit";
    std::string SquadWord = "Squad";
    TextList WeaponSpecList;
    TextList WeaponNameList;
    TextList SpecialSpecList;
    TextList SpecialNameList;

    std::array<Chain<UnitRec>, kGroupCount> GroupList;  // HQ, EL, TR, FA, HS
    // Units the army file holds under a group code that names no force group, as read (Group
    // holds that code): outside the tree and the totals, written back after the groups' units.
    Chain<UnitRec> StrayUnits;

    // The windows' selection and modes: where the windows hand work to one another, not part
    // of the army. Windows hold ComVars read-only and still set these (hence mutable); the
    // records they point at are read-only to them: the army changes only through ArmyDocument.
    mutable std::string CurrentGroup;
    mutable const UnitRec* CurrentUnit = nullptr;
    mutable const ModelRec* LastSquad = nullptr;
    mutable bool EditingUnit = false;
    mutable int SquadEditMode = 0;
    mutable bool CatalogMissing = false;
    mutable bool TreeCurrent = true;

    // A unit made by NewUnit for a group code that names no group: it belongs to no chain.
    std::unique_ptr<UnitRec> DetachedUnit;

    AllModelRec& Troop(int slot) { return TroopCatalog[static_cast<std::size_t>(slot - 1)]; }
    const AllModelRec& Troop(int slot) const {
        return TroopCatalog[static_cast<std::size_t>(slot - 1)];
    }
};

// Slot 1..99 of the first troop type whose Name and Type match exactly, or 0.
int FindTroop(const ComVars& vars, std::string_view name, std::string_view type);
// Sets `code` to the code of a display name; leaves it unchanged for any other text.
void GroupCodeOf(std::string_view displayName, std::string& code);
// The code of a unit's Group, or "" when it names no group.
std::string GroupCodeOfUnit(const UnitRec& unit);
// The chain of CurrentGroup, or nullptr when CurrentGroup is none of the five codes.
Chain<UnitRec>* CurrentGroupList(ComVars& vars);
const Chain<UnitRec>* CurrentGroupList(const ComVars& vars);
// Appends a unit named UnitWord to the chain of CurrentGroup and gives it.
UnitRec* NewUnit(ComVars& vars);
// Appends an empty squad to the unit and makes it LastSquad.
ModelRec* NewSquad(ComVars& vars, UnitRec& unit);
// Copies a catalogue slot's values into a squad.
void CopyTroopToSquad(const AllModelRec& troop, ModelRec& squad);
// The first line of the list whose field 1 equals the name exactly, or "".
std::string FindLineByName(std::string_view name, const TextList& list);
// Sum of SquadTotal over the unit's squads, saturated to 32 bits.
std::int32_t UnitTotal(const UnitRec& unit);
// Sum of SquadTotal over every squad of the army, saturated to 32 bits.
std::int32_t ArmyTotal(const ComVars& vars);
// Whether the army has any unit, in a group or under a code that names none.
bool HasUnits(const ComVars& vars);
// A ComVars holding the catalogue and the race of `vars` and no army: to read or write units
// apart from the army (a paste that may be refused, a copy's text).
std::unique_ptr<ComVars> CatalogueOnly(const ComVars& vars);
// Empties the five chains and the stray units; CurrentUnit and LastSquad, which pointed into
// them, are cleared.
void FreeArmy(ComVars& vars);

}  // namespace ordovan
