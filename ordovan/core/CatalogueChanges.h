#pragma once
// Every difference between an army and its catalogue, grouped by unit, each with its repair:
// an entry the catalogue prices otherwise (take the catalogue's price), an entry it no longer
// offers (remove it), a squad of a troop type it no longer holds (remove the squad; a renamed
// troop type counts as gone), a squad outside its size limits (resize it to the nearest), more
// special abilities than allowed and a unit under a code that names no group (no repair: the
// line says what to do). Entries are judged as the army check judges them (TroopOffers).
//
// A repair names its unit and squad by their Ids, so that it finds them again in the army as
// it stands when the player asks for it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ordovan/core/ComVars.h"
#include "ordovan/core/TroopOffers.h"

namespace ordovan {

struct CatalogueChange {
    enum Kind { Price, NotOffered, TroopGone, SizeOutside, AbilitiesOver, StrayUnit };
    Kind kind = Price;
    RecordId unit = 0;
    RecordId squad = 0;
    EntryList list = EntryList::Standard;  // Price, NotOffered: the squad's list
    std::string stored;                    // Price, NotOffered: the entry as the army holds it
    std::string catalogue;                 // Price: the catalogue's entry in its place
    int size = 0;                          // SizeOutside: the nearest size within the limits
    std::string text;                      // what differs (UTF-8)
    std::string repair;                    // what the repair does, or what to do without one
    bool repairable = false;
};

struct UnitChanges {
    RecordId unit = 0;  // 0: a unit under a code that names no group
    std::string name;   // the unit's name as the army holds it
    std::string title;  // "Name (HeadQuarters)", "Name (XX)" (UTF-8)
    std::vector<CatalogueChange> changes;
};

// The differences, unit by unit in the army's order, the units outside the groups last.
std::vector<UnitChanges> FindCatalogueChanges(const ComVars& vars);
// Every change of every unit, in that order.
std::vector<CatalogueChange> AllChanges(const std::vector<UnitChanges>& units);

// What a window shows of the differences: the units that have any, with their texts, until
// `places` of them are shown (a unit is shown whole); and how many units and places differ in
// all, and how many places have a repair. The rest are only counted: an army far larger than
// any player builds may differ in millions of places.
struct CatalogueChangesPage {
    std::vector<UnitChanges> units;
    std::size_t unitsInAll = 0;
    std::size_t placesInAll = 0;
    std::size_t repairableInAll = 0;
    bool Whole() const { return units.size() == unitsInAll; }
};
CatalogueChangesPage FindCatalogueChangesPage(const ComVars& vars, std::size_t places);

// The name of the step that makes one repair, a unit's or the whole army's.
std::string RepairName(const ComVars& vars, const CatalogueChange& change);
std::string RepairUnitName(const ComVars& vars, const UnitChanges& unit);
inline constexpr const char* kRepairArmyName = "Bring Army Up to Catalogue";

// Makes the repairs of the repairable changes given whose unit and squad the army still holds
// as described, and prices the squads and units they touched again. True when any was made.
bool RepairCatalogueChanges(ComVars& vars, const std::vector<CatalogueChange>& changes);
// Makes the repair of every repairable change of the army, unit by unit, keeping no list of
// them all (Repair All, however many there are). True when any was made.
bool RepairAllCatalogueChanges(ComVars& vars);

// The list as text: each unit's title, then its changes indented, each with its repair.
std::string CatalogueChangesText(const std::vector<UnitChanges>& units);
inline constexpr const char* kNoCatalogueChanges = "The army matches its catalogue.";

}  // namespace ordovan
