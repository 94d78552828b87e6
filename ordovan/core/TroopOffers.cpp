/*
 * Gathers what a troop type offers into flat lists and compares a squad's entries with them.
 * EntryList ties the parts together: it selects the squad's list, the matching offers and the
 * field that holds the name. StandingOf then looks for an offer that is the same or reads alike,
 * and uses EntryDifference to word what sets the entry apart. The lists hold views, so both the
 * troop type and the TroopOffers object must stay alive and unchanged while they are in use.
 */
#include "TroopOffers.h"

#include <algorithm>

#include "common/TextFields.h"
#include "ordovan/core/SquadRules.h"

namespace ordovan {

using korvath::DecimalText;
using korvath::FieldOf;
using korvath::NumberOf;
using korvath::Utf8Text;

TroopOffers::TroopOffers(const AllModelRec& troop)
    : standard(troop.WeaponList.begin(), troop.WeaponList.end()),
      additional(troop.A_WeaponList.begin(), troop.A_WeaponList.end()),
      abilities(troop.SpecialList.begin(), troop.SpecialList.end()) {
    // Each replaceable line feeds two lists: its default joins the standard weapons, and the
    // default and the substitutes all become replaceable options. Empty options, such as the one a
    // trailing comma gives, are dropped.
    for (const std::string& line : troop.R_WeaponList) {
        standard.push_back(FieldOf(line, 2));
        for (std::string& option : SubstituteOptions(line)) {
            if (!option.empty())
                replaceable.push_back(std::move(option));
        }
    }
    // The views are made only once the strings are complete, because a later push_back could
    // reallocate the vector and leave earlier views dangling.
    replaceableViews.assign(replaceable.begin(), replaceable.end());
}

const SortedList& ListOf(const ModelRec& squad, EntryList list) {
    switch (list) {
        case EntryList::Standard:
            return squad.Weapons;
        case EntryList::Replaceable:
            return squad.RWeapons;
        case EntryList::Additional:
            return squad.AWeapons;
        case EntryList::Abilities:
            break;
    }
    // Abilities are returned after the switch, so that every path ends in a return.
    return squad.Specials;
}

SortedList& ListOf(ModelRec& squad, EntryList list) {
    // Casting const away is allowed here because the squad came in as non-const; the choice of
    // list stays in one place.
    return const_cast<SortedList&>(ListOf(static_cast<const ModelRec&>(squad), list));
}

const std::vector<std::string_view>& OffersOf(const TroopOffers& offers, EntryList list) {
    switch (list) {
        case EntryList::Standard:
            return offers.standard;
        case EntryList::Replaceable:
            return offers.replaceableViews;
        case EntryList::Additional:
            return offers.additional;
        case EntryList::Abilities:
            break;
    }
    return offers.abilities;
}

int NameField(EntryList list) {
    return list == EntryList::Abilities ? 2 : 1;
}

namespace {

// "costs 2", "has no price" for a cost field that is empty.
std::string CostText(std::string_view cost, std::string_view where) {
    // An empty cost is worded apart from a written zero, which would read "costs 0 here".
    if (cost.empty())
        return where == "here" ? "has no price here" : "none in the catalogue";
    return (where == "here" ? "costs " : "") + DecimalText(NumberOf(cost)) + " " +
           std::string(where);
}

const char* CountedText(std::string_view flag) {
    return flag == "1" ? "once per squad" : "per model";
}

}  // namespace

std::string EntryShown(std::string_view entry, EntryList list) {
    const int field = NameField(list);
    std::string shown = Utf8Text(FieldOf(entry, field));
    const std::string_view cost = FieldOf(entry, field + 1);
    if (list == EntryList::Abilities)
        return shown + " (" + Utf8Text(cost.empty() ? "0" : cost) + " " +
               CountedText(FieldOf(entry, 4)) + ", category " + Utf8Text(FieldOf(entry, 1)) + ")";
    if (!cost.empty())
        shown += " (" + Utf8Text(cost) + ")";
    return shown;
}

// Clauses are joined with semicolons in a fixed order: cost, way of counting, category. For the
// abilities "1,Banner,15,1" and "1,Banner,10,0" this gives "costs 15 here, 10 in the catalogue; is
// counted once per squad here, per model in the catalogue".
std::string EntryDifference(std::string_view entry, std::string_view offer, int nameField) {
    std::string difference;
    const auto clause = [&](const std::string& text) {
        if (!difference.empty())
            difference += "; ";
        difference += text;
    };
    const std::string_view cost = FieldOf(entry, nameField + 1);
    const std::string_view offered = FieldOf(offer, nameField + 1);
    if (NumberOf(cost) != NumberOf(offered))
        clause(CostText(cost, "here") + ", " + CostText(offered, "in the catalogue"));
    if (nameField == 2) {
        const std::string_view counted = FieldOf(entry, 4);
        const std::string_view counts = FieldOf(offer, 4);
        // Only "1" means once per squad, so an empty flag and "0" count as the same.
        if ((counted == "1") != (counts == "1"))
            clause(std::string("is counted ") + CountedText(counted) + " here, " +
                   CountedText(counts) + " in the catalogue");
        const std::int32_t category = NumberOf(FieldOf(entry, 1));
        const std::int32_t offeredCategory = NumberOf(FieldOf(offer, 1));
        if (category != offeredCategory)
            clause("is of category " + DecimalText(category) + " here, " +
                   DecimalText(offeredCategory) + " in the catalogue");
    }
    return difference;
}

EntryStanding StandingOf(std::string_view entry, const std::vector<std::string_view>& offered,
                         int nameField) {
    EntryStanding standing;
    // An offer with identical text settles the matter before any field is compared.
    if (std::find(offered.begin(), offered.end(), entry) != offered.end())
        return standing;
    const std::string_view name = FieldOf(entry, nameField);
    int named = 0;
    for (std::string_view offer : offered) {
        if (FieldOf(offer, nameField) != name)
            continue;
        std::string difference = EntryDifference(entry, offer, nameField);
        // A later offer that reads alike still makes the entry Offered, even after an earlier one
        // differed. The catalogue and difference fields may then be filled already, so they have
        // meaning only for PricedOtherwise.
        if (difference.empty())
            return standing;  // reads as the catalogue's entry
        // Only the first differing offer is kept, while the count goes on. With offers "Rifle,2"
        // and "Rifle,3", the entry "Rifle,1" reports "costs 1 here, 2 in the catalogue" and is
        // ambiguous.
        if (named++ == 0) {
            standing.catalogue = offer;
            standing.difference = std::move(difference);
        }
    }
    standing.kind = named == 0 ? EntryStanding::NotOffered : EntryStanding::PricedOtherwise;
    standing.ambiguous = named > 1;
    return standing;
}

}  // namespace ordovan
