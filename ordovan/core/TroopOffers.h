#pragma once
// What a troop type offers, and how an entry a squad carries stands against it: offered as it
// is, offered at another price (by what the points rule reads from the entry), or not offered.
// The army check and the catalogue changes judge entries by these alike.

#include <string>
#include <string_view>
#include <vector>

#include "ordovan/core/ComVars.h"

namespace ordovan {

// A troop type's offers, gathered once for all the squads of that type: its standard weapons
// (and the defaults of its replaceable lines, as files written by hand keep them), the options
// of its replaceable lines, its additional weapons and its abilities. Views into the troop
// type, which outlives them.
struct TroopOffers {
    explicit TroopOffers(const AllModelRec& troop);
    std::vector<std::string> replaceable;  // the defaults and "substitute,cost"
    std::vector<std::string_view> standard;
    std::vector<std::string_view> replaceableViews;
    std::vector<std::string_view> additional;
    std::vector<std::string_view> abilities;
};

// The four lists of a squad, in the order the tree shows them.
enum class EntryList { Standard, Replaceable, Additional, Abilities };
inline constexpr EntryList kEntryLists[] = {EntryList::Standard, EntryList::Replaceable,
                                            EntryList::Additional, EntryList::Abilities};
const SortedList& ListOf(const ModelRec& squad, EntryList list);
SortedList& ListOf(ModelRec& squad, EntryList list);
const std::vector<std::string_view>& OffersOf(const TroopOffers& offers, EntryList list);
// The field of an entry that holds its name: 1 for weapons, 2 for abilities; its cost follows.
int NameField(EntryList list);

struct EntryStanding {
    enum Kind { Offered, PricedOtherwise, NotOffered } kind = Offered;
    // PricedOtherwise: the first offer of the entry's name, and what differs from it.
    std::string_view catalogue;
    std::string difference;
    // PricedOtherwise: more than one offer has the entry's name (and none is alike).
    bool ambiguous = false;
};
// How an entry stands against the offers of its list: Offered when one offer is the same text
// or reads alike (EntryDifference gives ""), PricedOtherwise when offers of its name all differ.
EntryStanding StandingOf(std::string_view entry, const std::vector<std::string_view>& offered,
                         int nameField);

// An entry as the player reads it: a weapon's name with its price ("Rifle (1)", "Rifle"), an
// ability's with its price, how it counts and its category ("Battle Standard (15 once per
// squad, category 1)"), so that two entries that read differently are shown differently.
std::string EntryShown(std::string_view entry, EntryList list);

// What differs between an entry and an offer of the same name, by what the points rule reads
// from them: the cost (texts that read as the same number are the same cost) and, for
// abilities (`nameField` 2), the category and whether it is counted once per squad or per
// model. "" when nothing does; else, for example, "costs 2 here, 3 in the catalogue" or
// "has no price here, 3 in the catalogue".
std::string EntryDifference(std::string_view entry, std::string_view offer, int nameField);

}  // namespace ordovan
