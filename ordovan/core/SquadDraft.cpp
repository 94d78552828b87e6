#include "SquadDraft.h"

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_map>

#include "common/TextFields.h"
#include "ordovan/core/SquadRules.h"

namespace ordovan {

namespace {

std::string_view WeaponName(std::string_view entry) {
    return entry.substr(0, entry.find(','));
}

std::string AbilityName(std::string_view entry) {
    return korvath::GetField(entry, 2);
}

// The available entries without those whose name is the name of a taken entry, where the name
// stands once in the troop type's list.
template <typename NameOf>
std::vector<std::string> Offered(const SortedList& available, const SortedList& taken,
                                 const SortedList& catalogue, NameOf nameOf) {
    std::unordered_map<std::string, int> inCatalogue;
    for (const std::string& line : catalogue)
        ++inCatalogue[std::string(nameOf(line))];
    std::unordered_map<std::string, bool> takenNames;
    for (const std::string& entry : taken)
        takenNames[std::string(nameOf(entry))] = true;
    std::vector<std::string> offered;
    for (const std::string& entry : available) {
        const std::string name(nameOf(entry));
        const auto count = inCatalogue.find(name);
        const bool unique = count == inCatalogue.end() || count->second == 1;
        if (!(unique && takenNames.contains(name)))
            offered.push_back(entry);
    }
    return offered;
}

// Kinds of match between an entry and a line, in the order they are preferred: the line's
// default; one of its substitutes, on a line with a default, then on a line with an empty
// default (which otherwise keeps its empty slot); an option of the same weapon name.
enum MatchKind { kDefault = 0, kSubstitute = 1, kSubstituteOfEmpty = 2, kNameOnly = 3 };

struct Candidate {
    int kind;
    int line;
    auto operator<=>(const Candidate&) const = default;
};

// The pairing the squad dialog's own order gives, made as large as it can be. First each
// entry, stored defaults before substitutes before name-only matches, takes the first line of
// its candidates (in order of preference) that serves no entry yet; then every entry left
// without a line looks for one along Kuhn's augmenting paths, exact entries first, so that an
// entry matching only by name never takes a line an exact entry could have had. An augmenting
// path never unmatches an entry, and moves one only where the pairing would be smaller
// otherwise: opening, accepting and reopening a squad pairs its slots as before.
class Matcher {
public:
    Matcher(const std::vector<std::vector<int>>& candidates, const std::vector<int>& bestKind,
            std::size_t lines)
        : candidates_(candidates), bestKind_(bestKind), lineOwner_(lines, -1), visited_(lines, 0) {}

    std::vector<int> Run() {
        std::vector<bool> matched(candidates_.size(), false);
        for (const int kind : {kDefault, kSubstitute, kSubstituteOfEmpty, kNameOnly}) {
            for (std::size_t e = 0; e < candidates_.size(); ++e) {
                if (bestKind_[e] != kind)
                    continue;
                for (int line : candidates_[e]) {
                    if (lineOwner_[static_cast<std::size_t>(line)] < 0) {
                        lineOwner_[static_cast<std::size_t>(line)] = static_cast<int>(e);
                        matched[e] = true;
                        break;
                    }
                }
            }
        }
        // An entry that finds no augmenting path never finds one later; nor does any entry
        // with the same candidates, so those are not searched again.
        std::set<std::vector<int>> failed;
        for (const bool exactPass : {true, false}) {
            for (std::size_t e = 0; e < candidates_.size(); ++e) {
                if (matched[e] || (bestKind_[e] != kNameOnly) != exactPass ||
                    candidates_[e].empty() || failed.contains(candidates_[e]))
                    continue;
                ++stamp_;
                if (!Augment(static_cast<int>(e)))
                    failed.insert(candidates_[e]);
            }
        }
        std::vector<int> lineOf(candidates_.size(), -1);
        for (std::size_t l = 0; l < lineOwner_.size(); ++l) {
            if (lineOwner_[l] >= 0)
                lineOf[static_cast<std::size_t>(lineOwner_[l])] = static_cast<int>(l);
        }
        return lineOf;
    }

private:
    // Depth is bounded by the number of lines (at most 255 keys).
    bool Augment(int entry) {
        for (int line : candidates_[static_cast<std::size_t>(entry)]) {
            const auto l = static_cast<std::size_t>(line);
            if (visited_[l] == stamp_)
                continue;
            visited_[l] = stamp_;
            if (lineOwner_[l] < 0 || Augment(lineOwner_[l])) {
                lineOwner_[l] = entry;
                return true;
            }
        }
        return false;
    }

    const std::vector<std::vector<int>>& candidates_;
    const std::vector<int>& bestKind_;
    std::vector<int> lineOwner_;
    std::vector<unsigned> visited_;
    unsigned stamp_ = 0;
};

}  // namespace

std::vector<int> PairSlotsWithLines(const std::vector<std::string>& entries,
                                    const SortedList& lines) {
    // Every option of every line, by its whole text and by its weapon name.
    std::unordered_map<std::string, std::vector<Candidate>> exact;
    std::unordered_map<std::string, std::vector<Candidate>> byName;
    for (std::size_t l = 0; l < lines.Count(); ++l) {
        const auto options = SubstituteOptions(lines[l]);
        const bool emptyDefault = options.front().empty();
        for (std::size_t k = 0; k < options.size(); ++k) {
            const int kind = k == 0 ? kDefault : emptyDefault ? kSubstituteOfEmpty : kSubstitute;
            exact[options[k]].push_back({kind, static_cast<int>(l)});
            byName[std::string(WeaponName(options[k]))].push_back({kNameOnly, static_cast<int>(l)});
        }
    }
    std::vector<std::vector<int>> candidates(entries.size());
    std::vector<int> bestKind(entries.size(), kNameOnly);
    for (std::size_t e = 0; e < entries.size(); ++e) {
        std::vector<Candidate> found;
        if (const auto it = exact.find(entries[e]); it != exact.end()) {
            found = it->second;
        } else if (const auto n = byName.find(std::string(WeaponName(entries[e])));
                   n != byName.end()) {
            found = n->second;
        }
        std::sort(found.begin(), found.end());
        if (!found.empty())
            bestKind[e] = found.front().kind;
        std::vector<int>& lineList = candidates[e];
        for (const Candidate& c : found) {
            if (std::find(lineList.begin(), lineList.end(), c.line) == lineList.end())
                lineList.push_back(c.line);
        }
    }
    return Matcher(candidates, bestKind, lines.Count()).Run();
}

void FillSquadFromTroop(ModelRec& squad, const AllModelRec& troop) {
    CopyTroopToSquad(troop, squad);
    squad.Weapons.Assign(troop.WeaponList.Lines());
    std::vector<std::string> defaults;
    for (const std::string& line : troop.R_WeaponList) {
        std::string standard = korvath::GetField(line, 2);
        if (!standard.empty())
            defaults.push_back(std::move(standard));
    }
    squad.RWeapons.Clear();
    squad.RWeapons.AddAll(std::move(defaults));
    squad.AWeapons.Clear();
    squad.Specials.Clear();
}

std::vector<ReplaceSlot> ReplaceSlots(const SortedList& lines, const SortedList& entries) {
    const std::vector<int> pairing = PairSlotsWithLines(entries.Lines(), lines);
    std::vector<bool> serving(lines.Count(), false);
    for (int line : pairing) {
        if (line >= 0)
            serving[static_cast<std::size_t>(line)] = true;
    }
    std::vector<ReplaceSlot> slots;
    // Slots carrying the empty entry sort before all others, as the list shows them.
    for (std::size_t l = 0; l < lines.Count(); ++l) {
        if (serving[l])
            continue;
        const auto options = SubstituteOptions(lines[l]);
        if (std::find(options.begin(), options.end(), "") != options.end())
            slots.push_back({"", static_cast<int>(l)});
    }
    for (std::size_t e = 0; e < entries.Count(); ++e)
        slots.push_back({entries[e], pairing[e]});
    return slots;
}

std::size_t ReplaceSlotCount(const SortedList& lines, const SortedList& entries) {
    if (lines.Empty())
        return entries.Count();  // every entry is a slot, and no line adds an empty one
    return ReplaceSlots(lines, entries).size();
}

std::vector<std::string> EmptySlotDefaults(const SortedList& lines, const SortedList& entries,
                                           const SortedList& standard) {
    if (lines.Empty())
        return {};
    const std::vector<int> pairing = PairSlotsWithLines(entries.Lines(), lines);
    std::vector<bool> serving(lines.Count(), false);
    std::size_t unpaired = 0;
    for (int line : pairing) {
        if (line >= 0)
            serving[static_cast<std::size_t>(line)] = true;
        else
            ++unpaired;
    }
    std::vector<std::string> empty;
    for (std::size_t l = 0; l < lines.Count(); ++l) {
        if (serving[l])
            continue;
        std::string byDefault = SubstituteOptions(lines[l]).front();
        if (byDefault.empty() || entries.ContainsNoCase(byDefault) ||
            standard.ContainsNoCase(byDefault))
            continue;
        if (unpaired > 0)
            --unpaired;  // an entry of its own stands in this slot
        else
            empty.push_back(std::move(byDefault));
    }
    return empty;
}

SquadDraft::SquadDraft(const AllModelRec* troop, const ModelRec& squad)
    : troop_(troop),
      standard_(squad.Weapons.Lines()),
      additions_(squad.AWeapons),
      abilities_(squad.Specials) {
    size = squad.Size;
    static const SortedList kNoLines;
    const SortedList& lines = troop != nullptr ? troop->R_WeaponList : kNoLines;
    slots_ = ReplaceSlots(lines, squad.RWeapons);

    for (const std::string& line : lines) {
        for (const std::string& option : SubstituteOptions(line))
            replaceableNames_.emplace_back(WeaponName(option));
    }
    std::sort(replaceableNames_.begin(), replaceableNames_.end());
    if (troop != nullptr) {
        std::vector<std::string> weapons, abilities;
        for (const std::string& line : troop->A_WeaponList) {
            if (!additions_.ContainsNoCase(line))
                weapons.push_back(line);
        }
        for (const std::string& line : troop->SpecialList) {
            if (!abilities_.ContainsNoCase(line))
                abilities.push_back(line);
        }
        availableWeapons_.AddAll(std::move(weapons));
        availableAbilities_.AddAll(std::move(abilities));
    }
}

bool SquadDraft::UniqueReplaceableName(std::string_view name) const {
    const auto [first, last] =
        std::equal_range(replaceableNames_.begin(), replaceableNames_.end(), name);
    return last - first == 1;
}

std::vector<std::string> SquadDraft::SlotOptions(std::size_t slot) const {
    const ReplaceSlot& own = slots_[slot];
    if (own.line < 0 || troop_ == nullptr)
        return {};
    std::vector<std::string> substitutes =
        SubstituteOptions(troop_->R_WeaponList[static_cast<std::size_t>(own.line)]);
    // For each substitute: how many slots carry it (ignoring case), and whether a slot carries
    // its weapon name. The tables hold the line's few substitutes; the slots are walked once.
    std::unordered_map<std::string_view, int, korvath::NoCaseHash, korvath::NoCaseEqual> carried;
    std::unordered_map<std::string_view, bool> carriedNames;
    for (const std::string& option : substitutes) {
        carried.emplace(option, 0);
        carriedNames.emplace(WeaponName(option), false);
    }
    for (const ReplaceSlot& s : slots_) {
        if (const auto it = carried.find(std::string_view(s.entry)); it != carried.end())
            ++it->second;
        if (const auto it = carriedNames.find(WeaponName(s.entry)); it != carriedNames.end())
            it->second = true;
    }
    // Copied, not moved: the tables' keys are views of the substitutes.
    std::vector<std::string> options;
    for (const std::string& option : substitutes) {
        if (option == own.entry)
            continue;
        const int others = carried.at(std::string_view(option)) -
                           (korvath::EqualNoCase(option, own.entry) ? 1 : 0);
        const std::string_view name = WeaponName(option);
        if (others == 0 && !(carriedNames.at(name) && UniqueReplaceableName(name)))
            options.push_back(option);
    }
    return options;
}

std::vector<std::string> SquadDraft::OfferedWeapons() const {
    static const SortedList kNone;
    return Offered(availableWeapons_, additions_, troop_ != nullptr ? troop_->A_WeaponList : kNone,
                   WeaponName);
}

std::vector<std::string> SquadDraft::OfferedAbilities() const {
    static const SortedList kNone;
    return Offered(availableAbilities_, abilities_, troop_ != nullptr ? troop_->SpecialList : kNone,
                   AbilityName);
}

std::string SquadDraft::Substitute(std::size_t slot, const std::string& option) {
    std::string carried = std::move(slots_[slot].entry);
    slots_[slot].entry = option;
    PairAgain();
    return carried;
}

void SquadDraft::PairAgain() {
    if (troop_ == nullptr)
        return;
    std::vector<std::string> carried;
    for (const ReplaceSlot& s : slots_) {
        if (!s.entry.empty())
            carried.push_back(s.entry);
    }
    SortedList entries;
    entries.AddAll(std::move(carried));
    const std::vector<ReplaceSlot> paired = ReplaceSlots(troop_->R_WeaponList, entries);
    std::vector<bool> used(paired.size(), false);
    std::vector<ReplaceSlot> kept;
    for (const ReplaceSlot& s : slots_) {
        for (std::size_t k = 0; k < paired.size(); ++k) {
            if (!used[k] && paired[k].entry == s.entry) {
                kept.push_back(paired[k]);
                used[k] = true;
                break;
            }
        }
    }
    // An empty slot the new pairing adds stands first, as the list shows such slots.
    std::vector<ReplaceSlot> slots;
    for (std::size_t k = 0; k < paired.size(); ++k) {
        if (!used[k])
            slots.push_back(paired[k]);
    }
    slots.insert(slots.end(), kept.begin(), kept.end());
    slots_ = std::move(slots);
}

int SquadDraft::FreeWeaponSlots() const {
    return ordovan::FreeWeaponSlots(troop_ != nullptr ? troop_->Weapons : 0, standard_.size(),
                                    slots_.size(), additions_.Count());
}

int SquadDraft::FreeAbilities() const {
    return (troop_ != nullptr ? troop_->SpecialCount : 0) - static_cast<int>(abilities_.Count());
}

bool SquadDraft::MayTakeAbility(std::string_view entry) const {
    return troop_ != nullptr &&
           SpecialRoom(entry, troop_->SpecialCount, troop_->Specials, abilities_.Lines());
}

namespace {
void Move(SortedList& from, SortedList& to, const std::string& entry) {
    const long index = from.IndexOfNoCase(entry);
    if (index < 0 || from[static_cast<std::size_t>(index)] != entry)
        return;
    std::string moved = entry;  // `entry` may be the very line deleted next
    from.Delete(static_cast<std::size_t>(index));
    to.Add(std::move(moved));
}
}  // namespace

void SquadDraft::TakeWeapon(const std::string& entry) {
    Move(availableWeapons_, additions_, entry);
}
void SquadDraft::GiveBackWeapon(const std::string& entry) {
    Move(additions_, availableWeapons_, entry);
}
void SquadDraft::TakeAbility(const std::string& entry) {
    Move(availableAbilities_, abilities_, entry);
}
void SquadDraft::GiveBackAbility(const std::string& entry) {
    Move(abilities_, availableAbilities_, entry);
}

std::vector<std::string> SquadDraft::SlotEntries() const {
    std::vector<std::string> entries;
    entries.reserve(slots_.size());
    for (const ReplaceSlot& s : slots_)
        entries.push_back(s.entry);
    return entries;
}

SquadPrice SquadDraft::Price() const {
    return PriceSquad(troop_ != nullptr ? troop_->Points : "0", SlotEntries(), additions_.Lines(),
                      abilities_.Lines(), size);
}

void SquadDraft::Store(ModelRec& squad) const {
    std::vector<std::string> replaceable;
    for (const ReplaceSlot& s : slots_) {
        if (!s.entry.empty())
            replaceable.push_back(s.entry);
    }
    squad.Weapons.Assign(standard_);
    squad.RWeapons.Assign(replaceable);
    squad.AWeapons.Assign(additions_.Lines());
    squad.Specials.Assign(abilities_.Lines());
    squad.Size = static_cast<std::uint8_t>(size);
    PriceAndStoreSquad(squad, troop_ != nullptr ? troop_->Points : squad.Points);
}

}  // namespace ordovan
