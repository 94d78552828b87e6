/*
 * Applies the rules for naming, copying and deleting units in a group's chain. Names are compared
 * as they show on screen, not only by their bytes, and searching, renaming and copying all rest on
 * that one comparison. Deleting clears the pointers in ComVars before the record leaves its chain,
 * so they do not go on naming something that is gone.
 */
#include "UnitRules.h"

#include <limits>
#include <unordered_set>
#include <utility>

#include "common/TextFields.h"
#include "common/TextLists.h"
#include "ordovan/core/ArmyCopy.h"

namespace ordovan {

bool SameDisplayedName(std::string_view a, std::string_view b) {
    if (a == b)
        return true;
    // Only a name that is not UTF-8 (read as Windows-1252) can show as another's bytes do.
    return (!korvath::IsValidUtf8(a) || !korvath::IsValidUtf8(b)) &&
           korvath::Utf8Text(a) == korvath::Utf8Text(b);
}

std::vector<const UnitRec*> UnitsNamed(const ComVars& vars, std::string_view given) {
    std::vector<const UnitRec*> named;
    const auto collect = [&](const auto& answers) {
        for (const Chain<UnitRec>& chain : vars.GroupList) {
            for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
                if (answers(*u))
                    named.push_back(u);
            }
        }
    };
    // The whole name is tried first, and the group form is used only if that finds nothing.
    // Matches come in group order, then in chain order.
    collect([&](const UnitRec& u) { return SameDisplayedName(u.Name, given); });
    const std::size_t slash = given.find('/');
    if (!named.empty() || slash == std::string_view::npos)
        return named;
    // The split is at the first slash, so "HQ/A/B" asks for the unit "A/B" in group "HQ". The
    // group part ignores letter case, but the name part does not.
    const std::string_view group = given.substr(0, slash);
    collect([&](const UnitRec& u) {
        const int g = GroupIndexOfName(u.Group);
        if (g < 0)
            return false;
        const GroupInfo& info = kGroups[static_cast<std::size_t>(g)];
        return (korvath::EqualNoCase(group, info.Code) ||
                korvath::EqualNoCase(group, info.DisplayName)) &&
               SameDisplayedName(u.Name, given.substr(slash + 1));
    });
    return named;
}

// This must agree with SameDisplayedName: if two names that show alike had different hashes, a set
// could miss the match. Valid UTF-8 is hashed directly, which saves building a converted string.
std::size_t DisplayedNameHash(std::string_view name) {
    if (korvath::IsValidUtf8(name))
        return std::hash<std::string_view>{}(name);
    return std::hash<std::string_view>{}(korvath::Utf8Text(name));
}

bool UnitNameIsFree(const Chain<UnitRec>& chain, const UnitRec* self, std::string_view name) {
    for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
        if (u != self && SameDisplayedName(u->Name, name))
            return false;
    }
    return true;
}

std::string OneLineName(std::string_view text) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end != std::string_view::npos)
        text = text.substr(0, end);
    std::string name;
    name.reserve(text.size());
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 32)
            name += c;
    }
    return name;
}

namespace {

// The base of a copy's name and its number: "Alpha (3)" gives "Alpha" and 3; a name that is
// no copy gives itself and 1.
std::pair<std::string_view, long long> CopyNumber(std::string_view name) {
    // Four characters are the least a number suffix can take: a space, two parentheses and one
    // digit.
    if (name.size() >= 4 && name.back() == ')') {
        const std::size_t open = name.rfind(" (");
        // At least one character must stand between the parentheses, so "Alpha ()" is an ordinary
        // name. In "Alpha (3)" the space is at 5, and the digits start at 7 with length 9 - 5 - 3
        // = 1.
        if (open != std::string_view::npos && open + 2 < name.size() - 1) {
            const std::string_view digits = name.substr(open + 2, name.size() - open - 3);
            if (digits.find_first_not_of("0123456789") == std::string_view::npos) {
                // Numbers too long for the count are copies all the same, numbered last.
                const long long number = digits.size() <= 18
                                             ? std::stoll(std::string(digits))
                                             : std::numeric_limits<long long>::max();
                return {name.substr(0, open), number};
            }
        }
    }
    return {name, 1};
}

}  // namespace

std::string CopyName(const Chain<UnitRec>& chain, std::string_view name) {
    name = CopyNumber(name).first;  // "Alpha (3)" is a copy of "Alpha"
    // Names are taken as they show: "Caf\xE9 (2)" (Windows-1252) takes "Café (2)" too.
    std::unordered_set<std::string_view, ShownNameKey, ShownNameKey> taken;
    // The set holds views of the units' own names, which stay put because the chain is not changed
    // here.
    for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get())
        taken.insert(u->Name);
    // Counting starts at 2 even when no unit has the bare name: a lone "Alpha (5)" is copied as
    // "Alpha (2)". The loop ends because the chain holds finitely many names.
    for (long long k = 2;; ++k) {
        std::string candidate = std::string(name) + " (" + std::to_string(k) + ")";
        if (!taken.contains(candidate))
            return candidate;
    }
}

UnitRec* DuplicateUnit(Chain<UnitRec>& chain, UnitRec& unit) {
    std::unique_ptr<UnitRec> copy = CloneUnit(unit);
    // The clone gets new identities for itself and for each squad, so that no two records in the
    // army share one.
    copy->Id = NewRecordId();
    for (ModelRec* s = copy->Squads.First(); s != nullptr; s = s->Next.get())
        s->Id = NewRecordId();
    copy->Name = CopyName(chain, unit.Name);
    // The base is a view into the copy's name, so it may be used only until the copy is moved into
    // the chain.
    const auto [base, number] = CopyNumber(copy->Name);
    // The original is the fallback position when no lower number exists, as when "Alpha (5)" alone
    // gives "Alpha (2)".
    UnitRec* after = &unit;
    for (UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
        const auto [otherBase, otherNumber] = CopyNumber(u->Name);
        // The last match in chain order wins. With Alpha, Alpha (2), Beta and Alpha (4), the new
        // Alpha (3) goes right after Alpha (2).
        if (SameDisplayedName(otherBase, base) && otherNumber < number)
            after = u;
    }
    return chain.InsertAfter(after, std::move(copy));
}

Rename RenameUnit(const Chain<UnitRec>& chain, UnitRec& unit, std::string_view text) {
    std::string name = OneLineName(text);
    if (SameDisplayedName(unit.Name, name))
        return Rename::Unchanged;  // the bytes the unit has are kept
    // A refused name leaves the unit untouched; the new name is stored only after both checks.
    if (!UnitNameIsFree(chain, &unit, name))
        return Rename::NameInUse;
    unit.Name = std::move(name);
    return Rename::Renamed;
}

bool SquadTakesItsUnit(const UnitRec& unit, const ModelRec& squad) {
    return unit.Next == nullptr && unit.Squads.First() == &squad && squad.Next == nullptr;
}

bool DeleteSquad(ComVars& vars, Chain<UnitRec>& chain, UnitRec& unit, ModelRec& squad) {
    if (vars.LastSquad == &squad)
        vars.LastSquad = nullptr;
    // This is asked before anything is unlinked, since the answer depends on the squad still being
    // in its unit. When it is true, the unit reference is no longer to be used after the call.
    if (SquadTakesItsUnit(unit, squad)) {
        DeleteUnit(vars, chain, unit);
        return true;
    }
    unit.Squads.Unlink(&squad);
    return false;
}

void DeleteUnit(ComVars& vars, Chain<UnitRec>& chain, UnitRec& unit) {
    if (vars.CurrentUnit == &unit)
        vars.CurrentUnit = nullptr;
    // LastSquad is cleared whichever unit its squad belongs to, unlike CurrentUnit, which is
    // cleared only when it is this unit.
    vars.LastSquad = nullptr;
    chain.Unlink(&unit);
}

std::string StepName(std::string_view verb, std::string_view word, std::string_view name) {
    std::string text(verb);
    // Each optional part brings its own leading space, so a missing word or name leaves no gap.
    if (!word.empty())
        text += " " + std::string(word);
    if (!name.empty())
        text += " \"" + std::string(name) + "\"";
    return text;
}

std::string NameInUseMessage(std::string_view unitWord) {
    return std::string(unitWord) + " name is already in use! Choose another name for this " +
           std::string(unitWord);
}

}  // namespace ordovan
