#pragma once
// An army file carries each option's price in its entry ("Frag Charges,2"). When the catalogue
// has since changed a price, a loaded army would mix old option prices with new base points:
// these functions find such entries and, when the player asks, give them the catalogue's text.

#include <string>
#include <vector>

#include "ordovan/core/ComVars.h"

namespace ordovan {

struct PriceChange {
    UnitRec* unit = nullptr;
    ModelRec* squad = nullptr;
    SortedList* list = nullptr;  // the squad's RWeapons, AWeapons or Specials
    std::string stored;          // the entry as the army has it
    std::string catalogue;       // the catalogue's entry of the same name
};

// Every stored entry that differs in its whole text from the catalogue's entry of the same name:
// for replaceable weapons the option of the line that serves the slot (PairSlotsWithLines), for
// additional weapons the A_WeaponList line of the same field 1, for abilities the SpecialList
// line of the same field 2. A name that stands more than once in the troop type's list, or a
// catalogue entry the list already holds (ignoring case), gives no change.
std::vector<PriceChange> ChangedPrices(ComVars& vars);

// "Unit / Squad: stored -> catalogue".
std::string DescribeChange(const PriceChange& change);

// Puts the catalogue's entries in place of the stored ones and prices the squads and units
// again.
void TakeCataloguePrices(const ComVars& vars, const std::vector<PriceChange>& changes);

}  // namespace ordovan
