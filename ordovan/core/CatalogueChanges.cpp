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
    std::vector<std::string> lines = list.Lines();
    const auto at = std::find(lines.begin(), lines.end(), entry);
    if (at != lines.end())
        lines.erase(at);
    if (!with.empty())
        lines.push_back(with);
    return lines;
}

// The default that comes back into its slot when a replaceable entry the catalogue no longer
// offers is taken out of the squad (its lists as they stand, the entry still in them): the
// slot it stood in would be empty otherwise.
std::optional<std::string> DefaultBack(const AllModelRec& troop, const ModelRec& squad,
                                       const std::string& entry) {
    SortedList without = squad.RWeapons;
    const auto at = std::find(without.begin(), without.end(), entry);
    if (at == without.end())
        return std::nullopt;
    without.Delete(static_cast<std::size_t>(at - without.begin()));
    const std::vector<std::string> before =
        EmptySlotDefaults(troop.R_WeaponList, squad.RWeapons, squad.Weapons);
    std::vector<std::string> after = EmptySlotDefaults(troop.R_WeaponList, without, squad.Weapons);
    for (const std::string& empty : before) {
        if (const auto it = std::find(after.begin(), after.end(), empty); it != after.end())
            after.erase(it);
    }
    if (after.empty())
        return std::nullopt;
    return after.front();
}

// Finds the changes of one unit, knowing the army's total for what each repair does to it.
class UnitFinder {
public:
    explicit UnitFinder(const ComVars& vars) : vars_(vars) {}

    void Find(const UnitRec& unit, ReadAhead& ahead, std::vector<UnitChanges>& out) {
        unit_ = &unit;
        changes_ = nullptr;
        out_ = &out;
        const std::string code = GroupCodeOfUnit(unit);
        for (const ModelRec* s = unit.Squads.First(); s != nullptr; s = s->Next.get()) {
            ahead.Step();
            const int slot = FindTroop(vars_, s->Name, code);
            if (slot == 0) {
                Add(*s, CatalogueChange::TroopGone,
                    Utf8Text(s->Name) + ": " + kNotInCatalogueText + " (" +
                        korvath::CountText(s->SquadTotal, "point", "points") + ").",
                    "Remove the " + Utf8Text(vars_.SquadWord) + Effect(-s->SquadTotal), true);
                continue;
            }
            std::optional<TroopOffers>& offers = offers_[static_cast<std::size_t>(slot - 1)];
            if (!offers)
                offers.emplace(vars_.Troop(slot));
            FindInSquad(*s, vars_.Troop(slot), *offers);
        }
    }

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
        if (squad.Size < troop.Min || squad.Size > troop.Max) {
            const int size = squad.Size < troop.Min ? troop.Min : troop.Max;
            const bool possible = troop.Min <= troop.Max;
            CatalogueChange& change = Add(
                squad, CatalogueChange::SizeOutside,
                Utf8Text(squad.Name) + ": " + korvath::CountText(squad.Size, "model", "models") +
                    ", outside " + DecimalText(troop.Min) + " to " + DecimalText(troop.Max) + ".",
                possible ? "Resize it to " + DecimalText(size) +
                               Effect(PriceWith(squad, size) - squad.SquadTotal)
                         : std::string("The catalogue's limits are reversed: correct them there."),
                possible);
            change.size = size;
        }
        const auto abilities = static_cast<long long>(squad.Specials.Count());
        if (abilities > troop.SpecialCount) {
            const long long over = abilities - troop.SpecialCount;
            Add(squad, CatalogueChange::AbilitiesOver,
                Utf8Text(squad.Name) + ": " + DecimalText(abilities) +
                    (abilities == 1 ? " special ability, " : " special abilities, ") +
                    DecimalText(troop.SpecialCount) + " allowed.",
                "Choose " + DecimalText(over) + (over == 1 ? " ability" : " abilities") +
                    " to remove in the " + Utf8Text(vars_.SquadWord) + " dialog (Edit).",
                false);
        }
    }

    void EntryChange(const ModelRec& squad, EntryList list, const std::string& entry,
                     const EntryStanding& standing, const AllModelRec& troop) {
        const std::string name = Quoted(FieldOf(entry, NameField(list)));
        const std::string where = Utf8Text(squad.Name) + ": ";
        if (standing.kind == EntryStanding::NotOffered) {
            const std::optional<std::string> back =
                list == EntryList::Replaceable ? DefaultBack(troop, squad, entry) : std::nullopt;
            CatalogueChange& change = Add(
                squad, CatalogueChange::NotOffered,
                where + name + " is not a choice of " + Utf8Text(troop.Name) + " any more.",
                (back ? "Put " + Quoted(*back) + " back in its place" : std::string("Remove it")) +
                    Effect(PriceOf(squad, list, entry, back.value_or("")) - squad.SquadTotal),
                true);
            change.list = list;
            change.stored = entry;
            return;
        }
        const std::string catalogue(standing.catalogue);
        CatalogueChange& change =
            Add(squad, CatalogueChange::Price, where + name + " " + standing.difference + ".",
                standing.ambiguous
                    ? "The catalogue offers " + name + " more than once: choose it again in the " +
                          Utf8Text(vars_.SquadWord) + " dialog (Edit)."
                    : "Take the catalogue's entry" +
                          Effect(PriceOf(squad, list, entry, catalogue) - squad.SquadTotal),
                !standing.ambiguous);
        change.list = list;
        change.stored = entry;
        change.catalogue = catalogue;
    }

    // The squad's points with the entry of the list replaced by `with` (removed when empty).
    std::int32_t PriceOf(const ModelRec& squad, EntryList list, const std::string& entry,
                         const std::string& with) const {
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
        if (delta == 0)
            return " (the points stay as they are).";
        if (!armyTotal_)
            armyTotal_ = ArmyTotal(vars_);
        const std::int32_t unitTotal = UnitTotal(*unit_);
        return ": the unit " + DecimalText(unitTotal) + " -> " +
               DecimalText(korvath::SaturatingAdd(unitTotal, delta)) + ", the army " +
               DecimalText(*armyTotal_) + " -> " +
               DecimalText(korvath::SaturatingAdd(*armyTotal_, delta)) + " points.";
    }

    CatalogueChange& Add(const ModelRec& squad, CatalogueChange::Kind kind, std::string text,
                         std::string repair, bool repairable) {
        if (changes_ == nullptr) {
            out_->push_back(
                {unit_->Id, unit_->Name, Utf8Text(unit_->Name) + " (" + unit_->Group + ")", {}});
            changes_ = &out_->back().changes;
        }
        CatalogueChange& change = changes_->emplace_back();
        change.kind = kind;
        change.unit = unit_->Id;
        change.squad = squad.Id;
        change.text = std::move(text);
        change.repair = std::move(repair);
        change.repairable = repairable;
        return change;
    }

    const ComVars& vars_;
    std::optional<std::int32_t> armyTotal_;
    const UnitRec* unit_ = nullptr;
    std::vector<UnitChanges>* out_ = nullptr;
    std::vector<CatalogueChange>* changes_ = nullptr;  // the unit's, once it has one
    std::array<std::optional<TroopOffers>, kCatalogSlots> offers_;
};

}  // namespace

std::vector<UnitChanges> FindCatalogueChanges(const ComVars& vars) {
    std::vector<UnitChanges> units;
    UnitFinder finder(vars);
    for (const Chain<UnitRec>& chain : vars.GroupList) {
        ReadAhead ahead(chain);
        for (const UnitRec* unit = chain.First(); unit != nullptr; unit = unit->Next.get())
            finder.Find(*unit, ahead, units);
    }
    for (const UnitRec* unit = vars.StrayUnits.First(); unit != nullptr; unit = unit->Next.get()) {
        CatalogueChange change;
        change.kind = CatalogueChange::StrayUnit;
        change.text = std::string(1, static_cast<char>(std::toupper(kStrayUnitText[0]))) +
                      (kStrayUnitText + 1);
        change.repair =
            "Change its group line to HQ, EL, TR, FA or HS in a text editor to bring "
            "it into the army.";
        units.push_back(
            {0, unit->Name, Utf8Text(unit->Name) + " (" + Utf8Text(unit->Group) + ")", {change}});
    }
    return units;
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
        for (Chain<UnitRec>& chain : vars.GroupList) {
            for (UnitRec* unit = chain.First(); unit != nullptr; unit = unit->Next.get())
                units_[unit->Id] = {unit, &chain};
        }
    }
    std::pair<UnitRec*, Chain<UnitRec>*> Find(RecordId id) const {
        const auto it = units_.find(id);
        return it == units_.end() ? std::pair<UnitRec*, Chain<UnitRec>*>{} : it->second;
    }
    void Forget(RecordId id) { units_.erase(id); }

private:
    std::unordered_map<RecordId, std::pair<UnitRec*, Chain<UnitRec>*>> units_;
};

// Makes one repair on the squad of that troop type; false when the squad no longer holds what
// it describes.
bool RepairSquad(ModelRec& squad, const AllModelRec& troop, const CatalogueChange& change) {
    if (change.kind == CatalogueChange::SizeOutside) {
        if (squad.Size == change.size)
            return false;
        squad.Size = static_cast<std::uint8_t>(change.size);
        return true;
    }
    SortedList& list = ListOf(squad, change.list);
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
    if (change.kind == CatalogueChange::Price && !list.ContainsNoCase(change.catalogue))
        list.Add(change.catalogue);
    if (back)
        list.Add(*back);
    return true;
}

}  // namespace

bool RepairCatalogueChanges(ComVars& vars, const std::vector<CatalogueChange>& changes) {
    UnitsById units(vars);
    bool repaired = false;
    for (const CatalogueChange& change : changes) {
        if (!change.repairable)
            continue;
        const auto [unit, chain] = units.Find(change.unit);
        ModelRec* squad = unit != nullptr ? FindRecord(unit->Squads, change.squad) : nullptr;
        if (squad == nullptr)
            continue;
        if (change.kind == CatalogueChange::TroopGone) {
            if (DeleteSquad(vars, *chain, *unit, *squad))
                units.Forget(change.unit);
            else
                unit->Points = DecimalText(UnitTotal(*unit));
            repaired = true;
            continue;
        }
        const int slot = TroopOfSquad(vars, *unit, *squad);
        if (slot == 0 || !RepairSquad(*squad, vars.Troop(slot), change))
            continue;
        PriceAndStoreSquad(*squad, BasePoints(vars, TroopOfSquad(vars, *unit, *squad)));
        unit->Points = DecimalText(UnitTotal(*unit));
        repaired = true;
    }
    return repaired;
}

std::string CatalogueChangesText(const std::vector<UnitChanges>& units) {
    if (units.empty())
        return std::string(kNoCatalogueChanges) + "\n";
    std::string text;
    for (const UnitChanges& unit : units) {
        text += unit.title + "\n";
        for (const CatalogueChange& change : unit.changes) {
            text += "  " + change.text + "\n";
            text += (change.repairable ? "    Repair: " : "    To do: ") + change.repair + "\n";
        }
    }
    return text;
}

}  // namespace ordovan
