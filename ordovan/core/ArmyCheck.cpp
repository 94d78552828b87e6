#include "ArmyCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include "common/TextFields.h"
#include "ordovan/core/ReadAhead.h"
#include "ordovan/core/SquadDraft.h"
#include "ordovan/core/SquadRules.h"
#include "ordovan/core/TroopOffers.h"
#include "ordovan/core/UnitRules.h"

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

// "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string Ordinal(std::size_t n) {
    const std::size_t tens = n % 100;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : n % 10 == 1            ? "st"
                         : n % 10 == 2            ? "nd"
                         : n % 10 == 3            ? "rd"
                                                  : "th";
    return DecimalText(static_cast<long long>(n)) + suffix;
}

// What a squad is called in the check's lines: "unit / squad", and its place in the unit when
// another squad of the unit has its name ("unit / squad (2nd squad)"); made when first needed.
class SquadName {
public:
    SquadName(const ComVars& vars, const UnitRec& unit, const ModelRec& squad)
        : vars_(vars), unit_(unit), squad_(squad) {}
    std::string_view operator()() {
        if (!text_.empty())
            return text_;
        std::size_t named = 0;     // squads of the unit with this name
        std::size_t position = 0;  // the squad's place in the unit, from 1
        std::size_t place = 0;
        for (const ModelRec* s = unit_.Squads.First(); s != nullptr; s = s->Next.get()) {
            ++place;
            if (s == &squad_)
                position = place;
            if (s->Name == squad_.Name)
                ++named;
        }
        text_ = Line({Utf8Text(unit_.Name), " / ", Utf8Text(squad_.Name)});
        if (named > 1)
            text_ += Line({" (", Ordinal(position), " ", Utf8Text(vars_.SquadWord), ")"});
        text_ += ": ";
        return text_;
    }

private:
    const ComVars& vars_;
    const UnitRec& unit_;
    const ModelRec& squad_;
    std::string text_;
};

// The entries of a squad the troop type does not offer: a finding for each entry whose name
// no offer of the catalogue's list has, and one for an entry whose name it offers at another
// price (StandingOf: texts that read as the same price are the same).
void CheckOffered(std::vector<std::string>& findings, SquadName& where, const ModelRec& squad,
                  EntryList list, const TroopOffers& offers, const AllModelRec& troop) {
    const int nameField = NameField(list);
    for (const std::string& entry : ListOf(squad, list)) {
        const EntryStanding standing = StandingOf(entry, OffersOf(offers, list), nameField);
        if (standing.kind == EntryStanding::Offered)
            continue;
        const std::string_view name = FieldOf(entry, nameField);
        if (standing.kind == EntryStanding::NotOffered) {
            findings.push_back(Line({where(), "\"", Utf8Text(name), "\" is not a choice of ",
                                     Utf8Text(troop.Name), "."}));
        } else {
            findings.push_back(
                Line({where(), "\"", Utf8Text(name), "\" ", standing.difference, "."}));
        }
    }
}

// A troop type's offers, with the replaceable slot counts worked out for its squads.
struct Offers : TroopOffers {
    explicit Offers(const AllModelRec& troop) : TroopOffers(troop) {}

    // ReplaceSlotCount of a squad's replaceable entries, worked out once for each set of them
    // (squads of one troop type mostly carry the same).
    std::size_t SlotCount(const AllModelRec& troop, const SortedList& entries) {
        std::string key;
        for (const std::string& entry : entries) {
            key += entry;
            key += '\n';
        }
        const auto [it, added] = slotCounts.try_emplace(std::move(key), 0);
        if (added)
            it->second = ReplaceSlotCount(troop.R_WeaponList, entries);
        return it->second;
    }
    // EmptySlotDefaults of a squad, worked out once for each set of its lists.
    const std::vector<std::string>& EmptySlots(const AllModelRec& troop, const ModelRec& squad) {
        std::string key;
        for (const SortedList* list : {&squad.RWeapons, &squad.Weapons}) {
            for (const std::string& entry : *list) {
                key += entry;
                key += '\n';
            }
            key += '\0';
        }
        const auto [it, added] = emptySlots.try_emplace(std::move(key));
        if (added)
            it->second = EmptySlotDefaults(troop.R_WeaponList, squad.RWeapons, squad.Weapons);
        return it->second;
    }
    std::unordered_map<std::string, std::size_t> slotCounts;
    std::unordered_map<std::string, std::vector<std::string>> emptySlots;
};

// How many units of each name a group has: an open-addressing table of 8-byte slots in one
// block, kept from group to group, beside the names met in the order met. The table is the only
// part of the check read out of order; small slots keep it in the processor's cache for far
// larger groups. A table of nodes (one allocation per unit) or sorting the names slows the check
// down more than the army grows once the army no longer fits in the caches.
class NameCounts {
public:
    void Clear() {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        names_.clear();
    }
    // Asks the processor for the slot of the unit to be counted next, while the unit before it
    // is checked: the slots are read out of order, the one part of the check that is.
    void Expect(const UnitRec& unit) {
        expected_ = {&unit, Hash(unit)};
        if (!slots_.empty())
            __builtin_prefetch(&slots_[expected_.hash & (slots_.size() - 1)]);
    }
    // Counts one more unit of this name and gives how many there are now.
    int Add(const UnitRec& unit) {
        if (4 * (names_.size() + 1) > 3 * slots_.size())
            Grow();
        const std::uint32_t hash = expected_.unit == &unit ? expected_.hash : Hash(unit);
        Slot& slot = Find(slots_, hash, unit.Name);
        if (slot.name == 0) {
            names_.push_back({&unit, 0});
            slot = {hash, static_cast<std::uint32_t>(names_.size())};
        }
        return static_cast<int>(++names_[slot.name - 1].count);
    }

private:
    struct Name {
        const UnitRec* unit;  // the first unit of the name
        std::uint32_t count;
    };
    struct Expected {
        const UnitRec* unit = nullptr;
        std::uint32_t hash = 0;
    };
    static std::uint32_t Hash(const UnitRec& unit) {
        return static_cast<std::uint32_t>(DisplayedNameHash(unit.Name));
    }
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t name = 0;  // 1 + the name's index in names_; 0: the slot is free
    };
    Slot& Find(std::vector<Slot>& slots, std::uint32_t hash, std::string_view name) const {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots[i];
            if (slot.name == 0 ||
                (slot.hash == hash && SameDisplayedName(names_[slot.name - 1].unit->Name, name)))
                return slot;
        }
    }
    void Grow() {
        std::vector<Slot> bigger(std::max<std::size_t>(64, 2 * slots_.size()));
        for (const Slot& slot : slots_) {
            if (slot.name != 0)
                Find(bigger, slot.hash, names_[slot.name - 1].unit->Name) = slot;
        }
        slots_.swap(bigger);
    }
    std::vector<Slot> slots_;
    std::vector<Name> names_;
    Expected expected_;
};

// `categories`: room for the categories of the squad's abilities, kept between squads.
void CheckSquad(std::vector<std::string>& findings, SquadName where, const ModelRec& squad,
                const AllModelRec& troop, Offers& offers, std::vector<int>& categories) {
    for (EntryList list : kEntryLists)
        CheckOffered(findings, where, squad, list, offers, troop);
    for (const std::string& byDefault : offers.EmptySlots(troop, squad)) {
        findings.push_back(Line({where(), "the slot of \"", Utf8Text(byDefault),
                                 "\" is empty: it carries neither that weapon nor one that "
                                 "replaces it."}));
    }
    if (squad.Size < troop.Min || squad.Size > troop.Max) {
        findings.push_back(
            Line({where(), korvath::CountText(squad.Size, "model", "models"), ", outside ",
                  DecimalText(troop.Min), " to ", DecimalText(troop.Max), "."}));
    }
    // The allowance counts the replaceable slots as the squad dialog shows them.
    const std::size_t slots = offers.SlotCount(troop, squad.RWeapons);
    const long long allowed =
        std::max(0, FreeWeaponSlots(troop.Weapons, squad.Weapons.Count(), slots, 0));
    const auto additional = static_cast<long long>(squad.AWeapons.Count());
    if (additional > allowed) {
        findings.push_back(Line(
            {where(), korvath::CountText(additional, "additional weapon", "additional weapons"),
             ", ", DecimalText(allowed), " allowed."}));
    }
    const auto abilities = static_cast<long long>(squad.Specials.Count());
    if (abilities > troop.SpecialCount) {
        findings.push_back(
            Line({where(), korvath::CountText(abilities, "special ability", "special abilities"),
                  ", ", DecimalText(troop.SpecialCount), " allowed."}));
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
            findings.push_back(
                Line({where(), korvath::CountText(taken, "special ability", "special abilities"),
                      " of category ", DecimalText(category), ", ", DecimalText(allowedOf),
                      " allowed."}));
        }
    }
}

}  // namespace

std::string LimitStanding(std::int32_t total, int pointsLimit) {
    if (pointsLimit <= 0)
        return {};
    const long long left = static_cast<long long>(pointsLimit) - total;
    return left >= 0 ? DecimalText(left) + " left" : DecimalText(-left) + " over";
}

std::vector<std::string> CheckArmy(const ComVars& vars, int pointsLimit, const LoadNotes& notes) {
    // One pass over the army: on armies far larger than any cache, every pass counts.
    std::vector<std::string> findings;
    std::vector<int> categories;
    std::int32_t total = 0;
    if (vars.GroupList[0].Empty())
        findings.push_back("The army has no HeadQuarters unit.");
    NameCounts names;
    std::array<std::optional<Offers>, kCatalogSlots> offers;
    const std::string word = Utf8Text(vars.UnitWord);
    const std::string squads = Utf8Text(vars.SquadWord) + "s";
    for (int g = 0; g < kGroupCount; ++g) {
        const Chain<UnitRec>& chain = vars.GroupList[static_cast<std::size_t>(g)];
        const std::string_view group = kGroups[static_cast<std::size_t>(g)].DisplayName;
        names.Clear();
        ReadAhead ahead(chain);
        for (const UnitRec* unit = chain.First(); unit != nullptr; unit = unit->Next.get()) {
            if (names.Add(*unit) == 2) {
                findings.push_back(Line({group, ": more than one ", word, " is named \"",
                                         Utf8Text(unit->Name), "\"."}));
            }
            if (const UnitRec* next = unit->Next.get())
                names.Expect(*next);
            if (unit->Squads.Empty()) {
                findings.push_back(Line(
                    {Utf8Text(unit->Name), " (", group, "): the ", word, " has no ", squads, "."}));
            }
            for (const ModelRec* s = unit->Squads.First(); s != nullptr; s = s->Next.get()) {
                ahead.Step();
                total = korvath::SaturatingAdd(total, s->SquadTotal);
                if (const int slot = TroopOfSquad(vars, *unit, *s); slot != 0) {
                    std::optional<Offers>& offered = offers[static_cast<std::size_t>(slot - 1)];
                    if (!offered)
                        offered.emplace(vars.Troop(slot));
                    CheckSquad(findings, SquadName(vars, *unit, *s), *s, vars.Troop(slot), *offered,
                               categories);
                } else {
                    findings.push_back(
                        Line({SquadName(vars, *unit, *s)(), kNotInCatalogueText, " (",
                              korvath::CountText(s->SquadTotal, "point", "points"), ")."}));
                }
            }
        }
    }
    // The total (as ArmyTotal adds it) heads the list.
    if (pointsLimit > 0 && total > pointsLimit) {
        findings.insert(findings.begin(),
                        Line({"The army's total, ", DecimalText(total),
                              " points, is over the limit of ", DecimalText(pointsLimit), "."}));
    }
    for (const UnitRec* unit = vars.StrayUnits.First(); unit != nullptr; unit = unit->Next.get()) {
        findings.push_back(
            Line({Utf8Text(unit->Name), " (", Utf8Text(unit->Group), "): ", kStrayUnitText}));
    }
    if (notes.endedEarlyAfter) {
        findings.push_back(Line(
            {"The file ends early after ", word, " \"", Utf8Text(*notes.endedEarlyAfter), "\"."}));
    }
    return findings;
}

}  // namespace ordovan
