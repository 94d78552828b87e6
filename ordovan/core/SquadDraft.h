#pragma once
// The squad being configured in the squad dialog: its size, its lists, each replaceable slot
// paired with the catalogue line that serves it, and the moves the dialog allows. The dialog
// shows a draft and hands it back with Store; nothing reaches the squad before that.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ordovan/core/ComVars.h"
#include "ordovan/core/SquadPoints.h"

namespace ordovan {

// A replaceable slot: the weapon it carries now (its line's default, or "substitute,cost") and
// the troop type's R_WeaponList line that offers its options (-1: no line serves it).
struct ReplaceSlot {
    std::string entry;
    int line = -1;
};

// Pairs replaceable entries (in their list order) with R_WeaponList lines (in theirs): the index
// of the line serving each entry, or -1. A line serves an entry that equals one of its options
// exactly (its default, or a substitute joined with its cost); an entry that no line has
// exactly is served by a line with an option of the same weapon name (field 1), so armies
// saved with older prices still pair. Each line serves at most one entry. Among the pairings
// of the most entries, the one the dialog's own order gives: each stored default goes to the
// first line with that default; each substitute to the first line not yet serving that offers
// it and has a default, and only failing that to a line with an empty default (which
// otherwise keeps its empty slot); name-only matches last. So a squad reopens with the slots
// on the lines it was accepted with.
std::vector<int> PairSlotsWithLines(const std::vector<std::string>& entries,
                                    const SortedList& lines);

// The replaceable slots of a squad as the dialog lists them: first a slot carrying the empty
// entry for every line that serves no entry and has an empty option, then every entry with the
// line serving it (PairSlotsWithLines).
std::vector<ReplaceSlot> ReplaceSlots(const SortedList& lines, const SortedList& entries);
// How many slots ReplaceSlots gives, without building them where no line can add one.
std::size_t ReplaceSlotCount(const SortedList& lines, const SortedList& entries);

// The defaults of the replaceable slots a squad leaves empty: lines with a default that serve
// none of its entries (PairSlotsWithLines), less as many as its entries that no line serves
// (an entry the catalogue no longer offers still stands in a slot). A default the squad
// carries already fills its line: among its entries (the sorted list keeps one of two equal
// names), or among its standard weapons (as files written by hand keep them).
std::vector<std::string> EmptySlotDefaults(const SortedList& lines, const SortedList& entries,
                                           const SortedList& standard);

// A new squad of a troop type: the catalogue values, size Min, the standard weapons and the
// default of every replaceable line (an empty default is no entry: see SquadDraft).
void FillSquadFromTroop(ModelRec& squad, const AllModelRec& troop);

class SquadDraft {
public:
    // Opens a draft on a squad whose troop type is `troop` (nullptr when the catalogue does not
    // hold it: then nothing is offered). Slots are paired with lines once, here; a line left
    // without a slot that has an empty option gets a slot carrying that empty entry, which
    // counts towards the weapon allowance but is never stored.
    SquadDraft(const AllModelRec* troop, const ModelRec& squad);

    const AllModelRec* Troop() const { return troop_; }
    int size = 0;

    const std::vector<std::string>& Standard() const { return standard_; }
    // In the order the dialog lists them; a substitution keeps a slot's place.
    const std::vector<ReplaceSlot>& Slots() const { return slots_; }
    const SortedList& Additions() const { return additions_; }
    const SortedList& Abilities() const { return abilities_; }
    // What may be taken but is not: the catalogue's lines and whatever was given back.
    const SortedList& AvailableWeapons() const { return availableWeapons_; }
    const SortedList& AvailableAbilities() const { return availableAbilities_; }
    // The same as the dialog offers them: without an entry of the same name as one taken, so
    // that no weapon or ability can be taken twice at two prices (an entry saved with an older
    // price beside the catalogue's). Where a name stands more than once in the troop type's
    // list, whole lines are compared instead (as AvailableWeapons does). A weapon's name is
    // field 1 of its entry, an ability's field 2.
    std::vector<std::string> OfferedWeapons() const;
    std::vector<std::string> OfferedAbilities() const;

    // What a slot may carry instead of its entry: the options of its line, without its own
    // entry, without any option equal, ignoring case, to another slot's entry (so that no
    // slot is ever merged into another when the squad is stored), and without an option of the
    // same weapon name as any slot's entry where that name is the troop type's only one of
    // it. Nothing for a slot without a line.
    std::vector<std::string> SlotOptions(std::size_t slot) const;
    // The slot carries `option` from now on; gives back what it carried. The slots are then
    // paired with the lines as a reopening pairs them (PairSlotsWithLines), each keeping its
    // place: a slot may move to another line (and offer that line's options), and an empty
    // slot may appear or go, so that what the dialog shows is what the squad reopens with.
    std::string Substitute(std::size_t slot, const std::string& option);

    // The allowance less the standard, replaceable and additional weapons.
    int FreeWeaponSlots() const;
    int FreeAbilities() const;
    // Whether an available ability may be taken (total and group limits).
    bool MayTakeAbility(std::string_view entry) const;

    // Moves between a taken list and its available list. Nothing happens for an entry the
    // source list does not hold.
    void TakeWeapon(const std::string& entry);
    void GiveBackWeapon(const std::string& entry);
    void TakeAbility(const std::string& entry);
    void GiveBackAbility(const std::string& entry);

    SquadPrice Price() const;
    // Writes the draft into the squad: lists, size, and its points as PriceSquad gives them for
    // the lists as stored. Empty entries are left out.
    void Store(ModelRec& squad) const;

private:
    std::vector<std::string> SlotEntries() const;
    void PairAgain();
    // Whether the troop type's replaceable options name the weapon exactly once.
    bool UniqueReplaceableName(std::string_view name) const;

    const AllModelRec* troop_;
    std::vector<std::string> standard_;
    std::vector<ReplaceSlot> slots_;
    SortedList additions_;
    SortedList abilities_;
    SortedList availableWeapons_;
    SortedList availableAbilities_;
    std::vector<std::string> replaceableNames_;  // every option's weapon name, sorted
};

}  // namespace ordovan
