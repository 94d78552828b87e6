/*
 * Compares two armies and writes what differs as indented lines. Records are paired by name at two
 * levels, units within a group and squads within a unit, and each level gathers its lines in a
 * vector of its own before its heading is written, so that a heading appears just where something
 * lies under it. The comparison works on pointers and string views into both armies, which must
 * stay unchanged while it runs. ArmyDiffText then turns the result into text and adds the totals.
 */
#include "ArmyDiff.h"

#include <string_view>
#include <unordered_map>

#include "common/TextFields.h"
#include "ordovan/core/TroopOffers.h"
#include "ordovan/core/UnitRules.h"

namespace ordovan {

namespace {

using korvath::DecimalText;
using korvath::Utf8Text;

// Pairs the records of two chains by name as displayed ("Caf\xE9" in Windows-1252 and "Café"
// are one name), the k-th of a name with the k-th:
// calls `pair(a, b)` for each record of `from` (b nullptr when `to` has no such one left), then
// `pair(nullptr, b)` for each record of `to` left over, in its order.
template <typename Record>
std::vector<const Record*> RecordsOf(const Chain<Record>& chain) {
    // The pointers let stray units, sorted out by code, go through the same pairing as a group's
    // chain.
    std::vector<const Record*> records;
    for (const Record* r = chain.First(); r != nullptr; r = r->Next.get())
        records.push_back(r);
    return records;
}

// With three records of a name in `from` and two in `to`, the first two are paired in order and
// the third is passed with nullptr. The other way round, the third of `to` comes in the last loop.
template <typename Record, typename Pair>
void PairByName(const std::vector<const Record*>& from, const std::vector<const Record*>& to,
                Pair&& pair) {
    // Keyed by views of the records' own names; ShownNameKey serves as both hash and equality.
    std::unordered_map<std::string_view, std::vector<const Record*>, ShownNameKey, ShownNameKey>
        named;
    for (const Record* r : to)
        named[r->Name].push_back(r);
    std::unordered_map<std::string_view, std::size_t, ShownNameKey, ShownNameKey> taken;
    std::unordered_map<const Record*, bool> matched;
    for (const Record* r : from) {
        const auto found = named.find(r->Name);
        // How many records of this name in `to` are used up; it goes up only on a match.
        std::size_t& k = taken[r->Name];
        const Record* other =
            found != named.end() && k < found->second.size() ? found->second[k] : nullptr;
        if (other != nullptr) {
            ++k;
            matched[other] = true;
        }
        pair(r, other);
    }
    for (const Record* r : to) {
        if (!matched.contains(r))
            pair(nullptr, r);
    }
}
template <typename Record, typename Pair>
void PairByName(const Chain<Record>& from, const Chain<Record>& to, Pair&& pair) {
    PairByName(RecordsOf(from), RecordsOf(to), std::forward<Pair>(pair));
}

const char* ListWord(EntryList list) {
    switch (list) {
        case EntryList::Standard:
            return "standard";
        case EntryList::Replaceable:
            return "replaceable";
        case EntryList::Additional:
            return "additional";
        case EntryList::Abilities:
            return "abilities";
    }
    return "";
}

// What a list lost and gained: "replaceable Rifle (1) -> Long Rifle (3)" for a swap of one,
// else "abilities -Veterans (5), +Infiltrate (1)".
std::string ListChange(const SortedList& from, const SortedList& to, EntryList list) {
    // Net count per entry: above 0 is lost, below 0 gained. From {A, A, B} to {A, C} leaves A 1, B
    // 1 and C -1, so one A and B are lost and C is gained. A mere change of order gives nothing.
    std::unordered_map<std::string_view, long> count;
    for (const std::string& e : from)
        ++count[e];
    for (const std::string& e : to)
        --count[e];
    std::vector<std::string> lost;
    std::vector<std::string> gained;
    for (const std::string& e : from) {
        // Counting back to 0 lists an entry as often as it is in surplus, not as often as it
        // stands in the list.
        if (long& c = count[e]; c > 0) {
            lost.push_back(EntryShown(e, list));
            --c;
        }
    }
    for (const std::string& e : to) {
        if (long& c = count[e]; c < 0) {
            gained.push_back(EntryShown(e, list));
            ++c;
        }
    }
    if (lost.empty() && gained.empty())
        return {};
    std::string text = ListWord(list);
    // One out and one in reads as a swap, whether or not the two have anything to do with each
    // other.
    if (lost.size() == 1 && gained.size() == 1)
        return text + " " + lost[0] + " -> " + gained[0];
    const char* separator = " ";
    for (const std::string& e : lost) {
        text += separator + ("-" + e);
        separator = ", ";
    }
    for (const std::string& e : gained) {
        text += separator + ("+" + e);
        separator = ", ";
    }
    return text;
}

std::string Points(std::int32_t points) {
    return korvath::CountText(points, "point", "points");
}

// "  Name: added (50 points)": a unit (indent 2) or a squad (indent 4) only one army has.
std::string OnlyInOne(int indent, std::string_view name, const char* what, std::int32_t points) {
    return std::string(static_cast<std::size_t>(indent), ' ') + Utf8Text(name) + ": " + what +
           " (" + Points(points) + ")";
}

// Size and SquadTotal share one line, and each changed list gets its own. Both squads have the
// same displayed name, so the one of `to` stands for both.
void DiffSquads(const ModelRec& from, const ModelRec& to, std::vector<std::string>& out) {
    const std::string name = "    " + Utf8Text(to.Name) + ": ";
    std::vector<std::string> changes;
    if (from.Size != to.Size)
        changes.push_back(DecimalText(from.Size) + " -> " +
                          korvath::CountText(to.Size, "model", "models"));
    if (from.SquadTotal != to.SquadTotal)
        changes.push_back(DecimalText(from.SquadTotal) + " -> " + Points(to.SquadTotal));
    if (!changes.empty()) {
        std::string line = name + changes[0];
        for (std::size_t i = 1; i < changes.size(); ++i)
            line += ", " + changes[i];
        out.push_back(line);
    }
    for (const EntryList list : kEntryLists) {
        if (std::string change = ListChange(ListOf(from, list), ListOf(to, list), list);
            !change.empty())
            out.push_back(name + change);
    }
}

// Squads come first, since the unit's line is written above them but depends on whether there are
// any. A swap of entries at equal cost gives "changed" instead of two equal totals.
void DiffUnits(const UnitRec& from, const UnitRec& to, std::vector<std::string>& out) {
    std::vector<std::string> squads;
    // PairByName passes at most one nullptr, so the last branch has b.
    PairByName(from.Squads, to.Squads, [&](const ModelRec* a, const ModelRec* b) {
        if (a != nullptr && b != nullptr)
            DiffSquads(*a, *b, squads);
        else if (b == nullptr)
            squads.push_back(OnlyInOne(4, a->Name, "removed", a->SquadTotal));
        else
            squads.push_back(OnlyInOne(4, b->Name, "added", b->SquadTotal));
    });
    const std::int32_t before = UnitTotal(from);
    const std::int32_t after = UnitTotal(to);
    if (squads.empty() && before == after)
        return;
    std::string line = "  " + Utf8Text(to.Name) + ":";
    line += before != after ? " " + DecimalText(before) + " -> " + Points(after) : " changed";
    out.push_back(line);
    out.insert(out.end(), squads.begin(), squads.end());
}

// The units of a group, or of a code that names none, paired by name under that heading.
void DiffGroup(const std::vector<const UnitRec*>& from, const std::vector<const UnitRec*>& to,
               const std::string& heading, ArmyDifference& difference) {
    std::vector<std::string> units;
    PairByName(from, to, [&](const UnitRec* a, const UnitRec* b) {
        if (a != nullptr && b != nullptr)
            DiffUnits(*a, *b, units);
        else if (b == nullptr)
            units.push_back(OnlyInOne(2, a->Name, "removed", UnitTotal(*a)));
        else
            units.push_back(OnlyInOne(2, b->Name, "added", UnitTotal(*b)));
    });
    if (units.empty())
        return;
    difference.lines.push_back(heading);
    difference.lines.insert(difference.lines.end(), units.begin(), units.end());
}

}  // namespace

ArmyDifference DiffArmies(const ComVars& from, const ComVars& to) {
    ArmyDifference difference;
    difference.before = ArmyTotal(from);
    difference.after = ArmyTotal(to);
    for (std::size_t g = 0; g < kGroupCount; ++g)
        DiffGroup(RecordsOf(from.GroupList[g]), RecordsOf(to.GroupList[g]), kGroups[g].DisplayName,
                  difference);
    // Units under codes that name no group (outside the totals), code by code as first met.
    std::vector<std::string> codes;
    // The map has no order of its own, so codes keeps the order of first meeting: those of `from`,
    // then those just `to` has.
    std::unordered_map<std::string,
                       std::pair<std::vector<const UnitRec*>, std::vector<const UnitRec*>>>
        stray;
    for (const ComVars* army : {&from, &to}) {
        for (const UnitRec* u = army->StrayUnits.First(); u != nullptr; u = u->Next.get()) {
            // Codes are compared as stored, byte for byte, unlike the unit names under them.
            auto [it, added] = stray.try_emplace(u->Group);
            if (added)
                codes.push_back(u->Group);
            (army == &from ? it->second.first : it->second.second).push_back(u);
        }
    }
    for (const std::string& code : codes)
        DiffGroup(stray[code].first, stray[code].second, Utf8Text(code) + " (no force group)",
                  difference);
    return difference;
}

std::string ArmyDiffText(const ArmyDifference& difference) {
    if (difference.Same())
        return "The armies are the same.\n";
    std::string text;
    for (const std::string& line : difference.lines)
        text += line + "\n";
    // Widened first: the difference of two 32-bit totals may not fit 32 bits.
    const std::int64_t change =
        static_cast<std::int64_t>(difference.after) - static_cast<std::int64_t>(difference.before);
    // A negative number brings its own sign, so 595 to 573 ends in (-22), and an unchanged total
    // in (+0).
    text += "Total: " + DecimalText(difference.before) + " -> " + DecimalText(difference.after) +
            " (" + (change >= 0 ? "+" : "") + DecimalText(change) + ")\n";
    return text;
}

}  // namespace ordovan
