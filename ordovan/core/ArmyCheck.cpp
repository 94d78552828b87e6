#include "ArmyCheck.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "common/TextFields.h"
#include "ordovan/core/SquadDraft.h"
#include "ordovan/core/SquadRules.h"

namespace ordovan {

using korvath::DecimalText;
using korvath::FieldOf;
using korvath::NumberOf;
using korvath::Utf8Text;

namespace {

// One line of the check, its parts joined with one allocation (an army full of faults gives
// hundreds of thousands of lines).
std::string Line(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    std::string line;
    line.reserve(size);
    for (std::string_view part : parts)
        line += part;
    return line;
}

// "1 model", "3 models".
std::string Counted(long long n, std::string_view one, std::string_view many) {
    return Line({DecimalText(n), " ", n == 1 ? one : many});
}

// What a squad is called in the check's lines: "unit / squad", made when first needed.
class SquadName {
public:
    SquadName(const UnitRec& unit, const ModelRec& squad) : unit_(unit), squad_(squad) {}
    std::string_view operator()() {
        if (text_.empty())
            text_ = Line({Utf8Text(unit_.Name), " / ", Utf8Text(squad_.Name), ": "});
        return text_;
    }

private:
    const UnitRec& unit_;
    const ModelRec& squad_;
    std::string text_;
};

// How many units of each name a group has: an open-addressing table in one block, kept from
// group to group. A table of nodes (one allocation per unit) or sorting the names slows the
// check down more than the army grows once the army no longer fits in the processor's caches.
class NameCounts {
public:
    void Clear() {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        used_ = 0;
    }
    // Counts one more unit of this name and gives how many there are now.
    int Add(const UnitRec& unit) {
        if (2 * (used_ + 1) > slots_.size())
            Grow();
        const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(unit.Name));
        Slot& slot = Find(slots_, hash, unit.Name);
        if (slot.unit == nullptr) {
            slot = {hash, 0, &unit};
            ++used_;
        }
        return static_cast<int>(++slot.count);
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t count = 0;
        const UnitRec* unit = nullptr;  // the first unit of the name; none: the slot is free
    };
    static Slot& Find(std::vector<Slot>& slots, std::uint32_t hash, std::string_view name) {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots[i];
            if (slot.unit == nullptr || (slot.hash == hash && slot.unit->Name == name))
                return slot;
        }
    }
    void Grow() {
        std::vector<Slot> bigger(std::max<std::size_t>(64, 2 * slots_.size()));
        for (const Slot& slot : slots_) {
            if (slot.unit != nullptr)
                Find(bigger, slot.hash, slot.unit->Name) = slot;
        }
        slots_.swap(bigger);
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// `categories`: room for the categories of the squad's abilities, kept between squads.
void CheckSquad(std::vector<std::string>& findings, SquadName where, const ModelRec& squad,
                const AllModelRec& troop, std::vector<int>& categories) {
    if (squad.Size < troop.Min || squad.Size > troop.Max) {
        findings.push_back(Line({where(), Counted(squad.Size, "model", "models"), ", outside ",
                                 DecimalText(troop.Min), " to ", DecimalText(troop.Max), "."}));
    }
    // The allowance counts the replaceable slots as the squad dialog shows them.
    const std::size_t slots = ReplaceSlotCount(troop.R_WeaponList, squad.RWeapons);
    const long long allowed =
        std::max(0, FreeWeaponSlots(troop.Weapons, squad.Weapons.Count(), slots, 0));
    const auto additional = static_cast<long long>(squad.AWeapons.Count());
    if (additional > allowed) {
        findings.push_back(
            Line({where(), Counted(additional, "additional weapon", "additional weapons"), ", ",
                  DecimalText(allowed), " allowed."}));
    }
    const auto abilities = static_cast<long long>(squad.Specials.Count());
    if (abilities > troop.SpecialCount) {
        findings.push_back(
            Line({where(), Counted(abilities, "special ability", "special abilities"), ", ",
                  DecimalText(troop.SpecialCount), " allowed."}));
    }
    categories.clear();
    for (const std::string& entry : squad.Specials)
        categories.push_back(NumberOf(FieldOf(entry, 1)));
    std::sort(categories.begin(), categories.end());
    for (auto run = categories.begin(); run != categories.end();) {
        const int category = *run;
        const auto end = std::upper_bound(run, categories.end(), category);
        const auto taken = static_cast<long long>(end - run);
        run = end;
        const int allowedOf = std::max(SpecialGroupLimit(troop.Specials, category), 0);
        if (taken > allowedOf) {
            findings.push_back(Line(
                {where(), Counted(taken, "special ability", "special abilities"), " of category ",
                 DecimalText(category), ", ", DecimalText(allowedOf), " allowed."}));
        }
    }
}

}  // namespace

std::vector<std::string> CheckArmy(const ComVars& vars, int pointsLimit,
                                   const std::vector<std::string>& leftOut) {
    // One pass over the army: on armies far larger than any cache, every pass counts.
    std::vector<std::string> findings;
    std::vector<int> categories;
    std::int32_t total = 0;
    if (vars.GroupList[0].Empty())
        findings.push_back("The army has no HeadQuarters unit.");
    NameCounts names;
    for (int g = 0; g < kGroupCount; ++g) {
        const Chain<UnitRec>& chain = vars.GroupList[static_cast<std::size_t>(g)];
        const std::string_view group = kGroups[static_cast<std::size_t>(g)].DisplayName;
        names.Clear();
        for (const UnitRec* unit = chain.First(); unit != nullptr; unit = unit->Next.get()) {
            if (names.Add(*unit) == 2) {
                findings.push_back(
                    Line({group, ": more than one unit is named \"", Utf8Text(unit->Name), "\"."}));
            }
            if (unit->Squads.Empty()) {
                findings.push_back(
                    Line({Utf8Text(unit->Name), " (", group, "): the unit has no squads."}));
            }
            for (const ModelRec* s = unit->Squads.First(); s != nullptr; s = s->Next.get()) {
                total = korvath::SaturatingAdd(total, s->SquadTotal);
                if (const int slot = TroopOfSquad(vars, *unit, *s); slot != 0)
                    CheckSquad(findings, SquadName(*unit, *s), *s, vars.Troop(slot), categories);
            }
        }
    }
    // The total (as ArmyTotal adds it) heads the list.
    if (pointsLimit > 0 && total > pointsLimit) {
        findings.insert(findings.begin(),
                        Line({"The army's total, ", DecimalText(total),
                              " points, is over the limit of ", DecimalText(pointsLimit), "."}));
    }
    for (const std::string& squad : leftOut) {
        findings.push_back(Line(
            {Utf8Text(squad), ": left out on loading, the catalogue has no such troop type."}));
    }
    return findings;
}

}  // namespace ordovan
