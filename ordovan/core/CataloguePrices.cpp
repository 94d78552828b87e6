/*
 * Finds weapons and abilities in the army's squads whose stored text differs from the catalogue's
 * entry of the same name, and puts the catalogue's entries in their place. ChangedPrices collects
 * the differences without altering the army, and TakeCataloguePrices then swaps the entries and
 * prices the squads and units again. The changes point straight into the units, squads and lists,
 * so these must stay alive and in place between the two calls.
 */
#include "CataloguePrices.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "common/TextFields.h"
#include "ordovan/core/SquadDraft.h"
#include "ordovan/core/SquadPoints.h"
#include "ordovan/core/SquadRules.h"

namespace ordovan {

namespace {

std::string WeaponName(const std::string& entry) {
    return korvath::GetField(entry, 1);
}
// An ability entry begins with its category, so its name is the second field, not the first.
std::string AbilityName(const std::string& entry) {
    return korvath::GetField(entry, 2);
}

// The catalogue's entries by name, with how often each name stands.
struct ByName {
    std::map<std::string, std::pair<int, std::string>> entries;
    void Add(std::string name, const std::string& entry) {
        // A new name starts with a count of 0, so its first entry is kept and later ones merely
        // raise the count.
        auto& [count, first] = entries[std::move(name)];
        if (count++ == 0)
            first = entry;
    }
    // The one entry of that name, or nullptr when there is none or more than one.
    const std::string* Unique(const std::string& name) const {
        // A name that stands twice is ambiguous, even if both entries read the same, and so offers
        // no replacement.
        const auto it = entries.find(name);
        return it != entries.end() && it->second.first == 1 ? &it->second.second : nullptr;
    }
};

// Records a change unless there is no single catalogue entry, the text is already the same, or the
// list holds the catalogue's entry already. In the last case a swap would put the same entry in
// twice.
void Consider(std::vector<PriceChange>& changes, UnitRec& unit, ModelRec& squad, SortedList& list,
              const std::string& stored, const std::string* catalogue) {
    if (catalogue != nullptr && *catalogue != stored && !list.ContainsNoCase(*catalogue))
        changes.push_back({&unit, &squad, &list, stored, *catalogue});
}

// A troop type's entries by name, made once for all the squads of that type.
struct TroopEntries {
    explicit TroopEntries(const AllModelRec& troop) {
        for (const std::string& line : troop.R_WeaponList) {
            // Added for each line, even one without options, so that the index matches the line
            // numbers PairSlotsWithLines gives.
            lineOptions.push_back(SubstituteOptions(line));
            for (const std::string& option : lineOptions.back())
                replaceable.Add(WeaponName(option), option);
        }
        for (const std::string& line : troop.A_WeaponList)
            additional.Add(WeaponName(line), line);
        for (const std::string& line : troop.SpecialList)
            abilities.Add(AbilityName(line), line);
    }
    std::vector<std::vector<std::string>> lineOptions;  // the options of each R_WeaponList line
    ByName replaceable, additional, abilities;
};

void SquadChanges(std::vector<PriceChange>& changes, UnitRec& unit, ModelRec& squad,
                  const AllModelRec& troop, const TroopEntries& catalogue) {
    const std::vector<int> pairing = PairSlotsWithLines(squad.RWeapons.Lines(), troop.R_WeaponList);
    for (std::size_t e = 0; e < squad.RWeapons.Count(); ++e) {
        // No catalogue line serves this slot, so there is nothing to compare it with.
        if (pairing[e] < 0)
            continue;
        const std::string& stored = squad.RWeapons[e];
        // Only an option of the line serving the slot can be the catalogue's entry for it.
        const std::string* option = catalogue.replaceable.Unique(WeaponName(stored));
        const auto& own = catalogue.lineOptions[static_cast<std::size_t>(pairing[e])];
        // The name may be unique in the troop type and still belong to another line, whose price
        // does not apply to this slot.
        if (option != nullptr && std::find(own.begin(), own.end(), *option) != own.end())
            Consider(changes, unit, squad, squad.RWeapons, stored, option);
    }
    for (const std::string& stored : squad.AWeapons)
        Consider(changes, unit, squad, squad.AWeapons, stored,
                 catalogue.additional.Unique(WeaponName(stored)));
    for (const std::string& stored : squad.Specials)
        Consider(changes, unit, squad, squad.Specials, stored,
                 catalogue.abilities.Unique(AbilityName(stored)));
}

}  // namespace

std::vector<PriceChange> ChangedPrices(ComVars& vars) {
    std::vector<PriceChange> changes;
    // Slots count from 1 and 0 means that no troop type was found, hence the extra place. An
    // element is made when the first squad of its type turns up.
    std::array<std::unique_ptr<TroopEntries>, kCatalogSlots + 1> entries;  // by troop slot
    for (Chain<UnitRec>& chain : vars.GroupList) {
        for (UnitRec* unit = chain.First(); unit != nullptr; unit = unit->Next.get()) {
            for (ModelRec* squad = unit->Squads.First(); squad != nullptr;
                 squad = squad->Next.get()) {
                const int slot = TroopOfSquad(vars, *unit, *squad);
                if (slot == 0)
                    continue;
                auto& catalogue = entries[static_cast<std::size_t>(slot)];
                if (catalogue == nullptr)
                    catalogue = std::make_unique<TroopEntries>(vars.Troop(slot));
                SquadChanges(changes, *unit, *squad, vars.Troop(slot), *catalogue);
            }
        }
    }
    return changes;
}

std::string DescribeChange(const PriceChange& change) {
    return change.unit->Name + " / " + change.squad->Name + ": " + change.stored + " -> " +
           change.catalogue;
}

// Expects the changes of ChangedPrices with the same catalogue still loaded: the troop slot is
// looked up again below and used without a test for 0.
void TakeCataloguePrices(const ComVars& vars, const std::vector<PriceChange>& changes) {
    for (const PriceChange& change : changes) {
        const long at = change.list->IndexOfNoCase(change.stored);
        // The search ignores case, so it may hit an entry that differs in case; such a hit, or
        // none at all, is skipped rather than replacing the wrong entry.
        if (at < 0 || (*change.list)[static_cast<std::size_t>(at)] != change.stored)
            continue;
        change.list->Delete(static_cast<std::size_t>(at));
        change.list->Add(change.catalogue);
    }
    // A second pass, so that a squad is priced with all its swaps made. A squad with several
    // changes is simply priced again.
    for (const PriceChange& change : changes) {
        const int slot = TroopOfSquad(vars, *change.unit, *change.squad);
        // The squad must be stored before the unit is added up, or the total would still hold the
        // squad's old price.
        PriceAndStoreSquad(*change.squad, vars.Troop(slot).Points);
        change.unit->Points = korvath::DecimalText(UnitTotal(*change.unit));
    }
}

}  // namespace ordovan
