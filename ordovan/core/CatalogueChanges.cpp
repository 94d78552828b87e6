/*
 * Finds where an army's squads differ from the catalogue and makes the repairs. UnitFinder walks
 * one unit's squads, judges them against their troop types and hands what differs to Add, which
 * counts, records or words it as Detail asks. Repairs go through RepairInUnit, which looks the
 * squad up again in the army as it stands, changes it with RepairSquad or deletes it, then renews
 * the points. DefaultBack serves both the wording and the repair. Finding changes nothing in the
 * army, but a repair may delete a unit with its last squad, so the loops that repair must not
 * touch that unit afterwards.
 */
#include "CatalogueChanges.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <unordered_map>

#include "common/TextFields.h"
#include "ordovan/core/ArmyCheck.h"
#include "ordovan/core/ReadAhead.h"
#include "ordovan/core/SquadDraft.h"
#include "ordovan/core/SquadPoints.h"
#include "ordovan/core/SquadRules.h"
#include "ordovan/core/UnitRules.h"

namespace ordovan {

using korvath::DecimalText;
using korvath::FieldOf;
using korvath::Utf8Text;

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + Utf8Text(text) + "\"";
}

// The entry replaced (by `with`, or taken out when it is empty) in a copy of the list.
std::vector<std::string> Replaced(const SortedList& list, const std::string& entry,
                                  const std::string& with) {
    // Works on a copy, so that a repair can be priced without being made.
    std::vector<std::string> lines = list.Lines();
    // Only the first equal line goes: an entry held twice is still there once. When the entry is
    // not found, nothing is taken out but `with` is still added.
    const auto at = std::find(lines.begin(), lines.end(), entry);
    if (at != lines.end())
        lines.erase(at);
    // The new line goes to the end, out of sorted order; the result is only handed to the pricing,
    // never stored in the squad.
    if (!with.empty())
        lines.push_back(with);
    return lines;
}

// The default that comes back into its slot when a replaceable entry the catalogue no longer
// offers is taken out of the squad (its lists as they stand, the entry still in them): the
// slot it stood in would be empty otherwise.
std::optional<std::string> DefaultBack(const AllModelRec& troop, const ModelRec& squad,
                                       const std::string& entry) {
    // The removal is tried on a copy, so the squad still holds the entry when this returns.
    SortedList without = squad.RWeapons;
    const auto at = std::find(without.begin(), without.end(), entry);
    if (at == without.end())
        return std::nullopt;
    without.Delete(static_cast<std::size_t>(at - without.begin()));
    // Slots may stand empty already, for reasons that have nothing to do with this entry. Their
    // defaults are worked out first, so that they can be told from the one this removal frees.
    const std::vector<std::string> before =
        EmptySlotDefaults(troop.R_WeaponList, squad.RWeapons, squad.Weapons);
    std::vector<std::string> after = EmptySlotDefaults(troop.R_WeaponList, without, squad.Weapons);
    // Takes the earlier defaults from the later ones one for one, so duplicates count. With A
    // empty before and A, A, B empty after, one A is struck out and A is the answer; with A before
    // and A after, nothing is left and no default comes back.
    for (const std::string& empty : before) {
        if (const auto it = std::find(after.begin(), after.end(), empty); it != after.end())
            after.erase(it);
    }
    if (after.empty())
        return std::nullopt;
    // Only one entry was taken out, so one default is given back even if more are left over.
    return after.front();
}

// How much the finder works out of each change: its texts too (what the player reads), what
// its repair needs only, or no more than that there is one.
enum class Detail { Text, Records, Count };

// Finds the changes of one unit, knowing the army's total for what each repair does to it.
// Texts are made only at Detail::Text (an army far larger than any player builds may differ
// in millions of places).
class UnitFinder {
public:
    UnitFinder(const ComVars& vars, Detail detail) : vars_(vars), detail_(detail) {}

    // The unit's changes, after those in `out`; gives how many it has.
    std::size_t Find(const UnitRec& unit, ReadAhead& ahead, std::vector<UnitChanges>& out) {
        // The state of one call: Add and the pricing read unit_ and out_, and changes_ stays null
        // until the unit's first recorded change. A finder serves many units in turn, so all of it
        // must be set anew here, or a unit's changes would land under the one before.
        unit_ = &unit;
        changes_ = nullptr;
        out_ = &out;
        found_ = 0;
        repairable_ = 0;
        const std::string code = GroupCodeOfUnit(unit);
        for (const ModelRec* s = unit.Squads.First(); s != nullptr; s = s->Next.get()) {
            // Stepped before the lookup, so a squad whose troop type is gone is counted in the
            // walk too.
            ahead.Step();
            const int slot = FindTroop(vars_, s->Name, code);
            // Slot 0 means the catalogue has no such troop type. The squad then has no offers or
            // limits to be judged by, so this is its only change and the rest is skipped.
            if (slot == 0) {
                Add(
                    *s, CatalogueChange::TroopGone,
                    [&] {
                        return Utf8Text(s->Name) + ": " + kNotInCatalogueText + " (" +
                               korvath::CountText(s->SquadTotal, "point", "points") + ").";
                    },
                    [&] {
                        return "Remove the " + Utf8Text(vars_.SquadWord) + Effect(-s->SquadTotal);
                    },
                    true);
                continue;
            }
            // Slots count from 1 and the array from 0: slot 1 stands at index 0. The offers are
            // built when a troop type is first met and kept for the finder's later units, so the
            // catalogue must stay as it is while the finder is in use.
            std::optional<TroopOffers>& offers = offers_[static_cast<std::size_t>(slot - 1)];
            if (!offers)
                offers.emplace(vars_.Troop(slot));
            FindInSquad(*s, vars_.Troop(slot), *offers);
        }
        return found_;
    }
    // How many of the changes the last Find found have a repair.
    std::size_t Repairable() const { return repairable_; }

private:
    void FindInSquad(const ModelRec& squad, const AllModelRec& troop, const TroopOffers& offers) {
        for (EntryList list : kEntryLists) {
            const int nameField = NameField(list);
            for (const std::string& entry : ListOf(squad, list)) {
                const EntryStanding standing = StandingOf(entry, OffersOf(offers, list), nameField);
                if (standing.kind != EntryStanding::Offered)
                    EntryChange(squad, list, entry, standing, troop);
            }
        }
        // The limits themselves are allowed. With limits 5 to 10, a squad of 3 is to become 5 and
        // one of 12 is to become 10.
        if (squad.Size < troop.Min || squad.Size > troop.Max) {
            const int size = squad.Size < troop.Min ? troop.Min : troop.Max;
            // With reversed limits, say 10 to 5, no size would satisfy both, so the change is
            // reported without a repair.
            const bool possible = troop.Min <= troop.Max;
            CatalogueChange& change = Add(
                squad, CatalogueChange::SizeOutside,
                [&] {
                    return Utf8Text(squad.Name) + ": " +
                           korvath::CountText(squad.Size, "model", "models") + ", outside " +
                           DecimalText(troop.Min) + " to " + DecimalText(troop.Max) + ".";
                },
                [&] {
                    return possible ? "Resize it to " + DecimalText(size) +
                                          Effect(PriceWith(squad, size) - squad.SquadTotal)
                                    : std::string(
                                          "The catalogue's limits are reversed: correct them "
                                          "there.");
                },
                possible);
            change.size = size;
        }
        // Signed and wide, so that the comparison and the difference below cannot wrap as an
        // unsigned count would. With 4 abilities held and 2 allowed, `over` is 2.
        const auto abilities = static_cast<long long>(squad.Specials.Count());
        if (abilities > troop.SpecialCount) {
            const long long over = abilities - troop.SpecialCount;
            // Not repairable: nothing in the catalogue says which of the abilities should go, so
            // the choice is left to the player.
            Add(
                squad, CatalogueChange::AbilitiesOver,
                [&] {
                    return Utf8Text(squad.Name) + ": " +
                           korvath::CountText(abilities, "special ability", "special abilities") +
                           ", " + DecimalText(troop.SpecialCount) + " allowed.";
                },
                [&] {
                    return "Choose " + korvath::CountText(over, "ability", "abilities") +
                           " to remove in the " + Utf8Text(vars_.SquadWord) + " dialog (Edit).";
                },
                false);
        }
    }

    void EntryChange(const ModelRec& squad, EntryList list, const std::string& entry,
                     const EntryStanding& standing, const AllModelRec& troop) {
        // These are lambdas so that their strings are built only when Add asks for the texts, at
        // Detail::Text.
        const auto name = [&] { return Quoted(FieldOf(entry, NameField(list))); };
        const auto where = [&] { return Utf8Text(squad.Name) + ": "; };
        if (standing.kind == EntryStanding::NotOffered) {
            // Only the replaceable list has slots with defaults; an entry of another list is
            // simply removed. The answer found here is for the text alone: the repair works it out
            // again from the squad as it then stands.
            const auto back = [&] {
                return list == EntryList::Replaceable ? DefaultBack(troop, squad, entry)
                                                      : std::nullopt;
            };
            CatalogueChange& change = Add(
                squad, CatalogueChange::NotOffered,
                [&] {
                    return where() + name() + " is not a choice of " + Utf8Text(troop.Name) +
                           " any more.";
                },
                [&] {
                    const std::optional<std::string> comes = back();
                    return (comes ? "Put " + Quoted(*comes) + " back in its place"
                                  : std::string("Remove it")) +
                           Effect(PriceOf(squad, list, entry, comes.value_or("")) -
                                  squad.SquadTotal);
                },
                true);
            // Add returned the record just made, or the scratch one when only counting. The list
            // is cheap to set either way; the strings are copied only when the record is kept.
            change.list = list;
            if (detail_ != Detail::Count)
                change.stored = entry;
            return;
        }
        // What is neither offered as it stands nor refused is offered under other terms, so its
        // name matches but its text does not. When several catalogue entries bear the name, none
        // can be picked for the player and the change has no repair.
        CatalogueChange& change = Add(
            squad, CatalogueChange::Price,
            [&] { return where() + name() + " " + standing.difference + "."; },
            [&] {
                return standing.ambiguous ? "The catalogue offers " + name() +
                                                " more than once: choose it again in the " +
                                                Utf8Text(vars_.SquadWord) + " dialog (Edit)."
                                          : "Take the catalogue's entry" +
                                                Effect(PriceOf(squad, list, entry,
                                                               std::string(standing.catalogue)) -
                                                       squad.SquadTotal);
            },
            !standing.ambiguous);
        change.list = list;
        if (detail_ != Detail::Count) {
            change.stored = entry;
            change.catalogue = standing.catalogue;
        }
    }

    // The squad's points with the entry of the list replaced by `with` (removed when empty).
    std::int32_t PriceOf(const ModelRec& squad, EntryList list, const std::string& entry,
                         const std::string& with) const {
        // Only the list in question is changed; the other two are priced as the squad holds them.
        const auto lines = [&](EntryList l) {
            return l == list ? Replaced(ListOf(squad, l), entry, with) : ListOf(squad, l).Lines();
        };
        return PriceSquad(BasePoints(vars_, TroopOfSquad(vars_, *unit_, squad)),
                          lines(EntryList::Replaceable), lines(EntryList::Additional),
                          lines(EntryList::Abilities), squad.Size)
            .squad;
    }
    std::int32_t PriceWith(const ModelRec& squad, int size) const {
        return PriceSquad(BasePoints(vars_, TroopOfSquad(vars_, *unit_, squad)),
                          squad.RWeapons.Lines(), squad.AWeapons.Lines(), squad.Specials.Lines(),
                          size)
            .squad;
    }

    // What a repair changing the squad's points by `delta` does: ": the unit 160 -> 170, the
    // army 1500 -> 1510 points.", or " (the points stay as they are)."
    // The totals are added up when first needed: most armies have no change, and each is a
    // walk over records the finder would otherwise read once.
    std::string Effect(std::int64_t delta) {
        // Works from the difference, not from new totals: with the unit at 160, the army at 1500
        // and a delta of 10, it gives 160 -> 170 and 1500 -> 1510.
        if (delta == 0)
            return " (the points stay as they are).";
        // Kept for the finder's life, so the army must not change between calls that make texts.
        // RepairAllCatalogueChanges does change it, but its finder works at Detail::Records, where
        // this is never called.
        if (!armyTotal_)
            armyTotal_ = ArmyTotal(vars_);
        const std::int32_t unitTotal = UnitTotal(*unit_);
        // The sums are saturating, so a total near the end of its range stops there instead of
        // wrapping round.
        return ": the unit " + DecimalText(unitTotal) + " -> " +
               DecimalText(korvath::SaturatingAdd(unitTotal, delta)) + ", the army " +
               DecimalText(*armyTotal_) + " -> " +
               DecimalText(korvath::SaturatingAdd(*armyTotal_, delta)) + " points.";
    }

    // A change of the squad; counted only, at Detail::Count (its fields then go to a scratch
    // record).
    template <typename Text, typename Repair>
    CatalogueChange& Add(const ModelRec& squad, CatalogueChange::Kind kind, const Text& text,
                         const Repair& repair, bool repairable) {
        // Counted before the detail is looked at, so Find and Repairable give the same numbers at
        // each level.
        ++found_;
        repairable_ += repairable ? 1 : 0;
        // Returns before `out_` is touched: a unit that is only counted leaves no record in the
        // list.
        if (detail_ == Detail::Count)
            return scratch_;
        // The unit's record is made with its first change, so a unit without changes never
        // appears. At most one is added in a call of Find, which keeps the pointer taken below
        // valid until the next call, when it is reset.
        if (changes_ == nullptr) {
            out_->push_back({unit_->Id,
                             unit_->Name,
                             detail_ == Detail::Text
                                 ? Utf8Text(unit_->Name) + " (" + unit_->Group + ")"
                                 : std::string(),
                             {}});
            changes_ = &out_->back().changes;
        }
        // The reference handed back holds only until the next Add, which may move the records as
        // the vector grows; callers fill in their fields at once.
        CatalogueChange& change = changes_->emplace_back();
        change.kind = kind;
        change.unit = unit_->Id;
        change.squad = squad.Id;
        if (detail_ == Detail::Text) {
            change.text = text();
            change.repair = repair();
        }
        change.repairable = repairable;
        return change;
    }

    const ComVars& vars_;
    Detail detail_;
    std::optional<std::int32_t> armyTotal_;
    const UnitRec* unit_ = nullptr;
    std::vector<UnitChanges>* out_ = nullptr;
    std::vector<CatalogueChange>* changes_ = nullptr;  // the unit's, once it has one
    std::size_t found_ = 0;
    std::size_t repairable_ = 0;
    CatalogueChange scratch_;
    std::array<std::optional<TroopOffers>, kCatalogSlots> offers_;
};

}  // namespace

namespace {

// A unit under a code that names no group: one change, without a repair.
UnitChanges StrayChanges(const UnitRec& unit) {
    // Its unit and squad stay 0 and `repairable` stays false, so the repair functions pass over
    // it.
    CatalogueChange change;
    change.kind = CatalogueChange::StrayUnit;
    // The shared text begins in lower case; here it opens a line, so its first letter is raised
    // and the rest is appended from the second character on.
    change.text =
        std::string(1, static_cast<char>(std::toupper(kStrayUnitText[0]))) + (kStrayUnitText + 1);
    change.repair =
        "Change its group line to HQ, EL, TR, FA or HS in a text editor to bring "
        "it into the army.";
    return {0, unit.Name, Utf8Text(unit.Name) + " (" + Utf8Text(unit.Group) + ")", {change}};
}

}  // namespace

std::vector<UnitChanges> FindCatalogueChanges(const ComVars& vars) {
    // The largest size_t as the limit: the count of places stays below it, so the units are all
    // worded and none is merely counted.
    return FindCatalogueChangesPage(vars, static_cast<std::size_t>(-1)).units;
}

std::vector<CatalogueChange> AllChanges(const std::vector<UnitChanges>& units) {
    std::vector<CatalogueChange> all;
    for (const UnitChanges& unit : units)
        all.insert(all.end(), unit.changes.begin(), unit.changes.end());
    return all;
}

std::string RepairName(const ComVars& vars, const CatalogueChange& change) {
    switch (change.kind) {
        case CatalogueChange::Price:
            return "Take Catalogue Price";
        case CatalogueChange::NotOffered:
            return "Remove Entry Not Offered";
        case CatalogueChange::TroopGone:
            return StepName("Remove", vars.SquadWord + " Not in Catalogue");
        case CatalogueChange::SizeOutside:
            return StepName("Resize", vars.SquadWord) + " to Catalogue";
        case CatalogueChange::AbilitiesOver:
        case CatalogueChange::StrayUnit:
            break;
    }
    // Reached by the kinds that have no repair of their own; the name is a plain fallback.
    return "Repair";
}

std::string RepairUnitName(const ComVars& vars, const UnitChanges& unit) {
    return StepName("Bring", vars.UnitWord, unit.name) + " Up to Catalogue";
}

namespace {

// Where the army holds a unit by its Id: its chain, made once for all the repairs.
class UnitsById {
public:
    explicit UnitsById(ComVars& vars) {
        // Only the groups' chains are indexed, not the stray units. The map holds bare pointers
        // into those chains, so it is valid only while the units stay in place.
        for (Chain<UnitRec>& chain : vars.GroupList) {
            for (UnitRec* unit = chain.First(); unit != nullptr; unit = unit->Next.get())
                units_[unit->Id] = {unit, &chain};
        }
    }
    std::pair<UnitRec*, Chain<UnitRec>*> Find(RecordId id) const {
        const auto it = units_.find(id);
        // A pair of null pointers when the army no longer holds the unit; callers test the first.
        return it == units_.end() ? std::pair<UnitRec*, Chain<UnitRec>*>{} : it->second;
    }
    // Must be called once a unit has been deleted, or a later change naming it would be given a
    // pointer to a record that is gone.
    void Forget(RecordId id) { units_.erase(id); }

private:
    std::unordered_map<RecordId, std::pair<UnitRec*, Chain<UnitRec>*>> units_;
};

// Makes one repair on the squad of that troop type; false when the squad no longer holds what
// it describes.
bool RepairSquad(ModelRec& squad, const AllModelRec& troop, const CatalogueChange& change) {
    if (change.kind == CatalogueChange::SizeOutside) {
        // Already at that size, perhaps by an earlier repair: nothing is done and the caller does
        // not count it.
        if (squad.Size == change.size)
            return false;
        squad.Size = static_cast<std::uint8_t>(change.size);
        return true;
    }
    SortedList& list = ListOf(squad, change.list);
    // Looked up by its exact text. If the player has changed or removed the entry since the
    // changes were found, the repair is dropped rather than made on another entry.
    const auto at = std::find(list.begin(), list.end(), change.stored);
    if (at == list.end())
        return false;
    // A replaceable entry taken out leaves its slot with its default, as Swap back in the
    // squad dialog does.
    const std::optional<std::string> back =
        change.kind == CatalogueChange::NotOffered && change.list == EntryList::Replaceable
            ? DefaultBack(troop, squad, change.stored)
            : std::nullopt;
    list.Delete(static_cast<std::size_t>(at - list.begin()));
    // When the list already holds the catalogue's entry, whatever its case, the old one just goes,
    // so that the repair does not add it a second time.
    if (change.kind == CatalogueChange::Price && !list.ContainsNoCase(change.catalogue))
        list.Add(change.catalogue);
    if (back)
        list.Add(*back);
    return true;
}

}  // namespace

namespace {

// Makes one repairable change's repair on the unit of the chain; gives whether it was made,
// and sets `unitGone` when the unit went with its last squad.
bool RepairInUnit(ComVars& vars, Chain<UnitRec>& chain, UnitRec& unit,
                  const CatalogueChange& change, bool& unitGone) {
    // A change without a repair is turned away here, so callers may pass a mixed list. The squad
    // is searched for anew, since an earlier repair may have deleted it.
    ModelRec* squad = change.repairable ? FindRecord(unit.Squads, change.squad) : nullptr;
    if (squad == nullptr)
        return false;
    if (change.kind == CatalogueChange::TroopGone) {
        unitGone = DeleteSquad(vars, chain, unit, *squad);
        // When the unit went with the squad, `unit` refers to a deleted record and must not be
        // written to. Otherwise its points, held as text, are renewed without the squad.
        if (!unitGone)
            unit.Points = DecimalText(UnitTotal(unit));
        return true;
    }
    const int slot = TroopOfSquad(vars, unit, *squad);
    // The troop type must still be found, as it gives the slots' defaults and the base points for
    // the pricing below.
    if (slot == 0 || !RepairSquad(*squad, vars.Troop(slot), change))
        return false;
    // The squad is priced and stored first, so that the unit's total is taken with its new points.
    PriceAndStoreSquad(*squad, BasePoints(vars, slot));
    unit.Points = DecimalText(UnitTotal(unit));
    return true;
}

}  // namespace

bool RepairCatalogueChanges(ComVars& vars, const std::vector<CatalogueChange>& changes) {
    UnitsById units(vars);
    bool repaired = false;
    // Changes are taken in the order given, each on the army as the ones before left it; one that
    // no longer applies is passed over and the rest still go ahead.
    for (const CatalogueChange& change : changes) {
        const auto [unit, chain] = units.Find(change.unit);
        bool unitGone = false;
        if (unit != nullptr && RepairInUnit(vars, *chain, *unit, change, unitGone))
            repaired = true;
        if (unitGone)
            units.Forget(change.unit);
    }
    return repaired;
}

bool RepairAllCatalogueChanges(ComVars& vars) {
    // Records only: the repairs need the fields but not the texts, and leaving those out also
    // avoids adding up totals that the repairs would make stale.
    UnitFinder finder(vars, Detail::Records);
    bool repaired = false;
    std::vector<UnitChanges> found;
    for (Chain<UnitRec>& chain : vars.GroupList) {
        ReadAhead ahead(chain);
        for (UnitRec* unit = chain.First(); unit != nullptr;) {
            // Read before any repair, because the unit may be deleted with its last squad and its
            // link with it.
            UnitRec* next = unit->Next.get();
            // Emptied for each unit, so the list holds one record at most and front() is this
            // unit's. Memory stays bounded by a single unit however large the army is.
            found.clear();
            finder.Find(*unit, ahead, found);
            bool unitGone = false;
            for (const CatalogueChange& change :
                 found.empty() ? std::vector<CatalogueChange>{} : found.front().changes) {
                // Once the unit is gone its remaining changes are skipped, since `unit` no longer
                // points to a record.
                if (!unitGone && RepairInUnit(vars, chain, *unit, change, unitGone))
                    repaired = true;
            }
            unit = next;
        }
    }
    return repaired;
}

CatalogueChangesPage FindCatalogueChangesPage(const ComVars& vars, std::size_t places) {
    CatalogueChangesPage page;
    // Two finders, because the detail is fixed when one is made. Each keeps its own offers, so a
    // troop type met on both sides of the limit is prepared twice.
    UnitFinder text(vars, Detail::Text);
    UnitFinder count(vars, Detail::Count);
    for (const Chain<UnitRec>& chain : vars.GroupList) {
        ReadAhead ahead(chain);
        for (const UnitRec* unit = chain.First(); unit != nullptr; unit = unit->Next.get()) {
            // Chosen before the unit is searched, which is why a unit is never cut short. With a
            // limit of 100, 98 places so far and a unit with 5, all 5 are shown and the count
            // reaches 103; the units after it are only counted.
            UnitFinder& finder = page.placesInAll < places ? text : count;
            const std::size_t found = finder.Find(*unit, ahead, page.units);
            page.placesInAll += found;
            page.unitsInAll += found > 0 ? 1 : 0;
            // Refers to the last Find, so it must be read before the finder goes on to another
            // unit.
            page.repairableInAll += finder.Repairable();
        }
    }
    // Strays come last and count one place each. They have no repair, so repairableInAll is left
    // alone.
    for (const UnitRec* unit = vars.StrayUnits.First(); unit != nullptr; unit = unit->Next.get()) {
        if (page.placesInAll < places)
            page.units.push_back(StrayChanges(*unit));
        ++page.unitsInAll;
        ++page.placesInAll;
    }
    return page;
}

std::string CatalogueChangesText(const std::vector<UnitChanges>& units) {
    if (units.empty())
        return std::string(kNoCatalogueChanges) + "\n";
    std::string text;
    for (const UnitChanges& unit : units) {
        text += unit.title + "\n";
        for (const CatalogueChange& change : unit.changes) {
            text += "  " + change.text + "\n";
            // The label tells a repair the program can make from an instruction the player must
            // carry out. Both texts are filled only at Detail::Text, so changes found at another
            // level would give empty lines here.
            text += (change.repairable ? "    Repair: " : "    To do: ") + change.repair + "\n";
        }
    }
    return text;
}

}  // namespace ordovan
