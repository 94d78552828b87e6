/*
 * Checks a parsed race catalogue and gathers a message, error or warning, for entries that would
 * be skipped, cut short or read otherwise than written. One Linter serves one run: it checks the
 * bytes and repeated names, then the section names, [Race], the two description sections and last
 * the troop sections. The order matters, because the troop checks look weapon and ability names up
 * in sets that the description sections fill. Within a troop section, numbered keys are first
 * sorted into four lists and then walked from 1 up, so that a gap ends a list wherever its keys
 * stand in the section. Messages are sorted by line at the end.
 */
#include "CatalogueLint.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

#include "common/ProfileFile.h"
#include "common/TextFields.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/ComVars.h"
#include "ordovan/core/SquadRules.h"

namespace ordovan {

using korvath::ProfileFile;

namespace {

// The position of a stem here is its kind: NumberedKeyOf returns it, Entry switches on it, and
// Lists and NeverTaken use 0, 1 and 2 as indexes. Reordering the stems means changing those too.
constexpr std::array<std::string_view, 4> kListStems{"Weapon", "R_Weapon", "A_Weapon", "Special"};
constexpr std::array<std::string_view, 3> kRaceKeys{"Name", "UnitName", "SquadName"};
constexpr std::array<std::string_view, 12> kTroopKeys{"Name",  "Points",   "Type",    "Min",
                                                      "Max",   "Replaces", "F_Arm",   "S_Arm",
                                                      "R_Arm", "Chars",    "Weapons", "Specials"};
// The keys whose absence is an error. Troop has a message for what each missing one leads to, and
// those not named there fall to "it is read as 0".
constexpr std::array<std::string_view, 5> kRequiredTroopKeys{"Name", "Points", "Type", "Min",
                                                             "Max"};
// The whole numbers a troop type keeps in one byte.
constexpr std::array<std::string_view, 8> kByteKeys{"Min",   "Max",   "Replaces", "F_Arm",
                                                    "S_Arm", "R_Arm", "Weapons",  "Points"};

// Troop sections are not listed because their names carry a number; IsTroopLike and the troop walk
// deal with them.
constexpr std::array<std::string_view, 3> kSections{"Race", "WeaponSpecs", "Specials"};

// Whether a section name is meant as a troop section: "Troop" (any case) and more.
bool IsTroopLike(std::string_view name) {
    // Six characters at the least, so a bare "Troop" does not count, while "troop1" and "Troop 1"
    // do and get their reason in Troops.
    return name.size() >= 6 && korvath::EqualNoCase(name.substr(0, 5), "Troop");
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The edit distance: the fewest insertions, deletions and replacements of one character that turn
// a into b, ignoring case. "Pionts" to "Points" is 2, since a swapped pair counts as two
// replacements. One row of the table is kept and overwritten for each character of a.
std::size_t Distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // The value up and to the left, which the row no longer holds once its cell is
        // overwritten.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before the next assignment replaces it, as it is the diagonal of the following
            // column.
            const std::size_t above = row[j];
            const bool same = korvath::EqualNoCase(a.substr(i - 1, 1), b.substr(j - 1, 1));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The known key nearest to a key the program never reads, when one is near.
template <std::size_t N>
std::string NearestKey(std::string_view key, const std::array<std::string_view, N>& known) {
    std::string nearest;
    // With the strict comparison below, 3 lets through distances of 1 and 2 at the most. On a tie
    // the earlier known key wins: "Mix" is one letter from both Min and Max and gives Min. An
    // empty result means that nothing is near.
    std::size_t best = 3;
    for (std::string_view k : known) {
        const std::size_t d = Distance(key, k);
        if (d < best) {
            best = d;
            nearest = k;
        }
    }
    return nearest;
}

// Kind (0..3) and number of a numbered list key as the loader reads it ("Weapon3"), or the
// number alone when it is past 255; nothing for other keys.
struct Numbered {
    int kind;
    long number;
};
// Splits off the trailing digits and compares the whole rest with the stems, so "R_Weapon12" gives
// kind 1 and number 12 and cannot be taken for a "Weapon" key. "Weapons" has no digits and stays
// an ordinary key.
std::optional<Numbered> NumberedKeyOf(std::string_view key) {
    std::size_t digits = key.size();
    while (digits > 0 && key[digits - 1] >= '0' && key[digits - 1] <= '9')
        --digits;
    const std::string_view number = key.substr(digits);
    // "Weapon0" and "Weapon03" are no list keys and end up reported as unknown. The limit of six
    // digits keeps std::stol from throwing on a number too large for a long.
    if (number.empty() || number.front() == '0' || number.size() > 6)
        return std::nullopt;
    for (int kind = 0; kind < 4; ++kind) {
        if (korvath::EqualNoCase(key.substr(0, digits), kListStems[static_cast<std::size_t>(kind)]))
            return Numbered{kind, std::stol(std::string(number))};
    }
    return std::nullopt;
}

// Bytes Windows-1252 leaves undefined.
bool HasUndefined1252(std::string_view text) {
    // The cast is needed because char may be signed: 0x81 would then be negative and equal none of
    // these values.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D;
    });
}

// Keeps a reference to the file, which must outlive it. Run is meant to be called once: it moves
// the messages out and leaves the sets of names and groups filled.
class Linter {
public:
    explicit Linter(const ProfileFile& file) : file_(file) {}

    std::vector<LintMessage> Run() {
        korvath::LintFileBytes(file_, messages_);
        // A troop section given again is named by the troop walk, which never reads it.
        korvath::LintRepeats(
            file_, [](std::string_view name) { return !IsTroopLike(name); }, messages_);
        NearMissSections();
        Race();
        // Both calls must come before Troops. With the sets still empty, Entry would warn of a
        // missing description for every weapon and ability it looks up.
        Specs("WeaponSpecs", 6, "weapon description", weaponSpecs_);
        Specs("Specials", 2, "special ability description", abilitySpecs_);
        Troops();
        // The checks run by subject, not by line. A stable sort keeps messages on the same line in
        // the order they were found.
        std::stable_sort(
            messages_.begin(), messages_.end(),
            [](const LintMessage& a, const LintMessage& b) { return a.line < b.line; });
        // A member is not moved out on return by itself; without std::move the list would be
        // copied.
        return std::move(messages_);
    }

private:
    void Error(std::size_t line, std::string text) {
        messages_.push_back({line, true, std::move(text)});
    }
    void Warning(std::size_t line, std::string text) {
        messages_.push_back({line, false, std::move(text)});
    }

    // A section whose name is one letter or two from a section the program reads.
    void NearMissSections() {
        const auto& names = file_.SectionNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            // These are reported by Troops, with the reason why they are not read.
            if (IsTroopLike(names[i]))
                continue;
            for (std::string_view known : kSections) {
                const std::size_t d = Distance(names[i], known);
                // Distance ignores case, so a name that differs in case alone gives 0 and draws no
                // warning. "Rase" is 1 away from "Race" and does. The break below leaves one
                // suggestion for a section.
                if (d > 0 && d <= 2 && !korvath::EqualNoCase(names[i], known)) {
                    Warning(file_.SectionLine(i), "the section [" + names[i] +
                                                      "] is never read (did you mean [" +
                                                      std::string(known) + "]?)");
                    break;
                }
            }
        }
    }

    // A section's values as text: encodings the program shows garbled.
    void Encoding(const ProfileFile::Entry& entry) {
        // The UTF-8 test has to come first, since the same bytes are proper parts of UTF-8
        // characters: "Á" is C3 81 there, and 81 alone would look undefined.
        if (!korvath::IsValidUtf8(entry.value) && HasUndefined1252(entry.value))
            Warning(file_.LineOf(entry.value),
                    "this value is neither UTF-8 nor Windows-1252 text: some of its characters "
                    "show as boxes");
    }

    // Ignores case and gives the first match, so when a section stands twice the later one is not
    // looked at by the callers.
    std::optional<std::size_t> SectionIndex(std::string_view name) const {
        const auto& names = file_.SectionNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (korvath::EqualNoCase(names[i], name))
                return i;
        }
        return std::nullopt;
    }

    void Race() {
        const auto race = SectionIndex("Race");
        if (!race) {
            Error(1, "there is no [Race] section: the race is called \"noname\"");
            return;
        }
        const std::size_t line = file_.SectionLine(*race);
        // Becomes true for a Name key even when its value is empty; the error at the end is for a
        // missing key.
        bool named = false;
        for (const ProfileFile::Entry& entry : file_.Entries(*race)) {
            Encoding(entry);
            const bool name = korvath::EqualNoCase(entry.key, "Name");
            named = named || name;
            if (name && entry.value.starts_with(korvath::kUtf8ByteOrderMark))
                Warning(file_.LineOf(entry.value),
                        "Name= starts with a byte-order mark, which is dropped: army files name "
                        "the race without it");
            // A key outside the known ones is reported with the nearest known key as a suggestion.
            if (std::none_of(kRaceKeys.begin(), kRaceKeys.end(), [&](std::string_view k) {
                    return korvath::EqualNoCase(k, entry.key);
                }))
                Unknown(entry, kRaceKeys);
        }
        if (!named)
            Error(line,
                  "[Race] has no Name=: the race is called \"noname\" and no army file of "
                  "it loads");
    }

    template <std::size_t N>
    void Unknown(const ProfileFile::Entry& entry, const std::array<std::string_view, N>& known) {
        const std::string nearest = NearestKey(entry.key, known);
        Warning(file_.LineOf(entry.key),
                "the key " + std::string(entry.key) + " is never read" +
                    (nearest.empty() ? std::string() : " (did you mean " + nearest + "?)"));
    }

    // Checks the number of fields and collects the first field of each line in `names`, which
    // Entry later searches by exact spelling. A missing section is no error here and leaves the
    // set empty.
    void Specs(const char* section, std::size_t fields, const char* what,
               std::set<std::string>& names) {
        const auto index = SectionIndex(section);
        if (!index)
            return;
        for (const ProfileFile::Entry& entry : file_.Entries(*index)) {
            Encoding(entry);
            const auto parts = korvath::SplitFields(entry.value);
            // Done before the count is checked, so a line with too few fields still counts as a
            // description and is not reported a second time as missing. It relies on SplitFields
            // giving at least one part, even for an empty value.
            names.insert(std::string(parts.front()));
            if (parts.size() < fields)
                Warning(file_.LineOf(entry.value),
                        std::string("a ") + what + " has " + std::to_string(fields) +
                            " fields; this one has " + std::to_string(parts.size()) +
                            ": the pop-up shows the others empty");
        }
    }

    void Troops() {
        // The walk the loader makes: Troop1, Troop2, … by exact name, in file order.
        const auto& names = file_.SectionNames();
        // The number wanted next. After the walk it is the first one not found, or past
        // kCatalogSlots when the catalogue is full, which the reasons below depend on.
        int number = 1;
        std::set<std::size_t> read;
        for (std::size_t i = 0; i < names.size() && number <= kCatalogSlots; ++i) {
            // The walk never goes back. For Troop1, Troop3, Troop2 it reads Troop1, passes Troop3
            // while waiting for 2, reads Troop2 and then finds no 3, so Troop3 is reported as
            // never read.
            if (names[i] != "Troop" + std::to_string(number))
                continue;
            read.insert(i);
            Troop(i);
            Together(i);
            ++number;
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (read.count(i) || !IsTroopLike(names[i]))
                continue;
            // The first reason that fits is given, from the spelling of the name to its place. A
            // second [Troop1] fits none of the earlier ones and gets the last, unless the
            // catalogue is full.
            const std::string why = names[i].substr(0, 5) != "Troop"
                                        ? "troop sections are read only as [TroopN], with that case"
                                    : names[i].find(' ') != std::string::npos
                                        ? "there is a space in the section name: write [TroopN]"
                                    : number > kCatalogSlots
                                        ? "a catalogue holds 99 troop types at the most"
                                        : "troop sections are read in order from [Troop1] on, "
                                          "and one is missing or out of place before it";
            Error(file_.SectionLine(i),
                  "[" + names[i] + "] is never read (" + why + "): its troop type is never shown");
        }
        // The first line of a name is left alone; the warnings stand on the later ones. The key
        // pairs group and name, so equal names in different groups are no clash.
        for (const auto& [key, lines] : troopNames_) {
            for (std::size_t k = 1; k < lines.size(); ++k)
                Warning(lines[k], "a second troop type named " + Quoted(key.second) + " in " +
                                      key.first + ": the lists show both under one name");
        }
    }

    // A group's troop types stand together: the lists offer the run of them from the first,
    // so one standing apart from its group is never shown.
    void Together(std::size_t section) {
        const auto type = Value(section, "Type");
        // A missing or unknown type is reported elsewhere. It leaves lastGroup_ as it was, so such
        // a section between two HQ ones does not split their run.
        if (!type || GroupIndexOfCode(*type) < 0)
            return;
        const std::string code(*type);
        // A group seen before but not just before has been interrupted: with the types HQ, TR, HQ
        // the third section is the one reported.
        if (code != lastGroup_ && groupsSeen_.count(code))
            Error(file_.SectionLine(section),
                  "[" + file_.SectionNames()[section] + "] of " + code +
                      " stands apart from the group's other troop types: it is never shown "
                      "(a group's troop types stand together)");
        groupsSeen_.insert(code);
        lastGroup_ = code;
    }

    // The first entry with that key, ignoring case. A key with nothing after the "=" gives an
    // empty text, not nullopt, so it does not count as missing.
    std::optional<std::string_view> Value(std::size_t section, std::string_view key) const {
        for (const ProfileFile::Entry& entry : file_.Entries(section)) {
            if (korvath::EqualNoCase(entry.key, key))
                return entry.value;
        }
        return std::nullopt;
    }

    // Checks one troop section: required keys first, then each entry, then the rules that need
    // several values together. Lists comes last because it needs the numbered keys of the whole
    // section.
    void Troop(std::size_t section) {
        const std::size_t header = file_.SectionLine(section);
        const std::string title = "[" + file_.SectionNames()[section] + "]";
        for (std::string_view key : kRequiredTroopKeys) {
            if (!Value(section, key))
                Error(header, title + " has no " + std::string(key) + "=: " +
                                  (key == "Name"     ? "its troop type is called \"noname\""
                                   : key == "Type"   ? "its troop type is never shown"
                                   : key == "Points" ? "its models cost 0 points"
                                                     : "it is read as 0"));
        }
        // One map for each kind, by number, so Lists meets the keys in ascending order however the
        // section mixes them. The pointers are used after the loop below, so what Entries returns
        // must outlive that loop.
        std::array<std::map<long, const ProfileFile::Entry*>, 4> lists;
        for (const ProfileFile::Entry& entry : file_.Entries(section)) {
            Encoding(entry);
            const std::size_t line = file_.LineOf(entry.key);
            if (const auto numbered = NumberedKeyOf(entry.key)) {
                // Kept out of the lists, otherwise Lists would report the same key again as lying
                // behind a gap.
                if (numbered->number > kMaxNumberedKeys)
                    Error(line, std::string(entry.key) + " is never read: a list holds " +
                                    std::to_string(kMaxNumberedKeys) + " entries at the most");
                else
                    lists[static_cast<std::size_t>(numbered->kind)][numbered->number] = &entry;
                continue;
            }
            if (std::none_of(kTroopKeys.begin(), kTroopKeys.end(), [&](std::string_view k) {
                    return korvath::EqualNoCase(k, entry.key);
                })) {
                Unknown(entry, kTroopKeys);
                continue;
            }
            TroopValue(entry, line);
        }
        const auto name = Value(section, "Name");
        const auto type = Value(section, "Type");
        if (name && IsArmyFileMarker(*name))
            Error(file_.LineOf(*name), "the troop name " + Quoted(*name) +
                                           " is a line the army file keeps for itself: the "
                                           "troop type is left out");
        // Troop types without a valid group are not shown, so they cannot clash in the lists and
        // are not counted.
        if (type && GroupIndexOfCode(*type) >= 0 && name)
            troopNames_[{std::string(*type), std::string(*name)}].push_back(file_.LineOf(*name));
        const auto min = Value(section, "Min"), max = Value(section, "Max");
        // Compared as the low bytes that are kept, not as written: Min=260 counts as 4 and is not
        // above Max=10, though TroopValue reports the 260 by itself. Values that are no numbers
        // are left to TroopValue as well.
        if (min && max && ProfileFile::ParseInteger(*min) && ProfileFile::ParseInteger(*max) &&
            (*ProfileFile::ParseInteger(*min) & 0xFF) > (*ProfileFile::ParseInteger(*max) & 0xFF))
            Error(file_.LineOf(*min), "Min=" + std::string(*min) + " is above Max=" +
                                          std::string(*max) + ": no squad of it can be legal");
        Lists(lists, section);
    }

    // Checks a single value of a known key that is not numbered. `line` is the line of the key.
    void TroopValue(const ProfileFile::Entry& entry, std::size_t line) {
        const std::string key(entry.key);
        if (korvath::EqualNoCase(key, "Type") && GroupIndexOfCode(entry.value) < 0) {
            Error(line, "Type=" + std::string(entry.value) +
                            " is not HQ, EL, TR, FA or HS: this troop type is never shown");
            return;
        }
        // Text values such as Name and Chars, and a Type with a valid code, need no number check.
        if (std::none_of(kByteKeys.begin(), kByteKeys.end(),
                         [&](std::string_view k) { return korvath::EqualNoCase(k, key); }))
            return;
        // Points is judged apart: it may go past 255, and a text with more than a number in it is
        // shown one way and priced another.
        const bool points = korvath::EqualNoCase(key, "Points");
        const auto number = ProfileFile::ParseInteger(entry.value);
        if (points && !korvath::ReadsWhole(entry.value)) {
            // The tables show the text as written; the price takes its leading digits.
            Error(line, key + "=" + std::string(entry.value) +
                            " is not a whole number: squads are priced at " +
                            std::to_string(korvath::NumberOf(entry.value)) +
                            " per model, but the tables show " + Quoted(entry.value));
        } else if (!number) {
            Error(line,
                  key + "=" + std::string(entry.value) + " is not a whole number: it is read as 0");
        } else if (!points && (*number < 0 || *number > 255)) {
            // The low byte is what remains: 300 is read as 44 and -1 as 255.
            Error(line, key + "=" + std::string(entry.value) +
                            " is outside 0 to 255: it is read as " +
                            std::to_string(*number & 0xFF));
        }
    }

    void Lists(const std::array<std::map<long, const ProfileFile::Entry*>, 4>& lists,
               std::size_t section) {
        const auto specials = Value(section, "Specials");
        // The highest category that has a limit, counted from 0. Specials=1,2,1 has three fields
        // and gives 2, so Entry accepts categories 0 to 2 and warns of 3. Without the key it is 0.
        const std::size_t categories = specials ? korvath::SplitFields(*specials).size() - 1 : 0;
        std::array<std::size_t, 4> read{};  // entries of each list the loader reads
        for (std::size_t kind = 0; kind < lists.size(); ++kind) {
            const std::string stem(kListStems[kind]);
            long expected = 1;  // the list ends before the first number missing or empty
            bool ended = false;
            // Once the list has ended, `expected` stays put, so later keys all name the same gap.
            // With Weapon1, Weapon2 and Weapon4 it stops at 3, and Weapon4 is reported with the
            // list ending at Weapon2 because Weapon3 is missing.
            for (const auto& [number, entry] : lists[kind]) {
                const std::size_t line = file_.LineOf(entry->key);
                if (!ended && number == expected && entry->value.empty()) {
                    Warning(line, std::string(entry->key) +
                                      " is empty: the list ends here, and the keys after it are "
                                      "never read");
                    ended = true;
                } else if (ended || number != expected) {
                    Error(line, std::string(entry->key) + " is never read: the list ends at " +
                                    (expected > 1 ? stem + std::to_string(expected - 1)
                                                  : std::string("nothing")) +
                                    " (" + stem + std::to_string(expected) +
                                    (ended ? " is empty)" : " is missing)"));
                    ended = true;
                } else {
                    ++expected;
                    // Only entries before the end of the list get here; the content of one that is
                    // never read is not judged.
                    Entry(kind, *entry, line, categories);
                }
            }
            // `expected` is the first number not read, so the count is one less, and 0 for a list
            // without its first key.
            read[kind] = static_cast<std::size_t>(expected - 1);
        }
        // After the loop, because it weighs the additional weapons against the counts of the other
        // two lists.
        NeverTaken(lists[2], read, section);
    }

    // Additional weapons when the allowance is used up by the standard and replaceable ones:
    // the squad dialog never offers them.
    void NeverTaken(const std::map<long, const ProfileFile::Entry*>& additional,
                    const std::array<std::size_t, 4>& read, std::size_t section) {
        // Besides having nothing to report, this guards begin() below: a count above 0 means the
        // map holds at least number 1.
        if (read[2] == 0)
            return;
        const auto weapons = Value(section, "Weapons");
        // A missing or unreadable allowance counts as 0, and a larger number is cut to its low
        // byte, as for the other byte values.
        const int allowance = weapons ? ProfileFile::ParseInteger(*weapons).value_or(0) & 0xFF : 0;
        if (FreeWeaponSlots(allowance, read[0], read[1], 0) > 0)
            return;
        Warning(file_.LineOf(additional.begin()->second->key),
                "no additional weapon can ever be taken: the allowance Weapons=" +
                    std::to_string(allowance) + " is used up by the standard (" +
                    std::to_string(read[0]) + ") and replaceable (" + std::to_string(read[1]) +
                    ") weapons");
    }

    // Judges the fields of one list entry; what they mean depends on the kind. Lists has already
    // dealt with empty values and with keys past the end.
    void Entry(std::size_t kind, const ProfileFile::Entry& entry, std::size_t line,
               std::size_t categories) {
        const auto fields = korvath::SplitFields(entry.value);
        const std::string key(entry.key);
        // The entry is left out as a whole, so nothing further about its fields would matter.
        if (IsArmyFileMarker(entry.value)) {
            Error(line, key + "=" + std::string(entry.value) +
                            " is a line the army file keeps for itself: the entry is left out");
            return;
        }
        // The comparison is by exact spelling, case included. Empty names are passed over, and so
        // are army file markers, which have errors of their own.
        const auto weapon = [&](std::string_view name) {
            if (!name.empty() && !IsArmyFileMarker(name) && !weaponSpecs_.count(std::string(name)))
                Warning(line, "the weapon " + Quoted(name) +
                                  " has no line in [WeaponSpecs]: its pop-up is empty");
        };
        // A cost the points rule reads otherwise than the lists show it.
        const auto cost = [&](std::string_view text) {
            // An empty cost draws no warning; one such as "5x" does, as its price and its shown
            // text differ.
            if (!text.empty() && !korvath::ReadsWhole(text))
                Warning(line, "the cost " + Quoted(text) +
                                  " is not a whole number: it is priced as " +
                                  std::to_string(korvath::NumberOf(text)) +
                                  ", but the lists show it as written");
        };
        switch (kind) {
            case 0:  // a standard weapon: the army file keeps a squad's on one line, by commas
                if (fields.size() > 1)
                    Error(line, "the standard weapon " + Quoted(entry.value) +
                                    " holds a comma: the army file reads it back as " +
                                    std::to_string(fields.size()) + " weapons");
                weapon(fields[0]);
                break;
            case 1:  // a replaceable weapon: a key that orders, the default, substitute and cost
                // After the key and the default weapon come pairs of substitute and cost, so a
                // complete entry has an even number of fields. "k,A,B,5,C" has five, which means
                // that C lacks its cost.
                if (fields.size() < 2)
                    Error(line, key +
                                    " needs a key and the weapon it replaces: this slot holds "
                                    "no weapon");
                else if (fields.size() == 2)
                    Warning(line, key + " offers no substitute for " + Quoted(fields[1]));
                else if (fields.size() % 2 == 1)
                    Warning(line, "the substitute " + Quoted(fields.back()) +
                                      " has no cost: it costs nothing");
                // The costs stand at 3, 5, 7 and so on.
                for (std::size_t f = 3; f < fields.size(); f += 2)
                    cost(fields[f]);
                // The weapon names stand at 1, 2, 4, 6 and so on: one step from the default to the
                // first substitute, then two steps at a time to pass over the costs.
                for (std::size_t f = 1; f < fields.size(); f += (f == 1 ? 1 : 2)) {
                    if (IsArmyFileMarker(fields[f]))
                        Error(line, key + " names the weapon " + Quoted(fields[f]) +
                                        ", a line the army file keeps for itself: it is left out");
                    else
                        weapon(fields[f]);
                }
                break;
            case 2:  // an additional weapon: name and cost
                if (fields.size() < 2)
                    Error(line,
                          key + " needs a weapon and its cost; this one has no cost (read as 0)");
                else
                    cost(fields[1]);
                weapon(fields[0]);
                break;
            default:  // a special ability: category, name, cost, how many
                // The checks go on after this error, which is why those below test the number of
                // fields before they use the later ones.
                if (fields.size() < 4)
                    Error(line,
                          key + " needs a category, a name, a cost and how many; this one has " +
                              std::to_string(fields.size()) + " fields");
                // The test for a negative number must come before the cast, which would turn -1
                // into a huge value.
                if (const auto category = korvath::NumberOf(fields[0]);
                    category < 0 || static_cast<std::size_t>(category) > categories)
                    Warning(line, key + " is in category " + std::string(fields[0]) +
                                      ", which Specials= gives no limit: the squad dialog never "
                                      "offers it, so it can never be taken");
                if (fields.size() > 2)
                    cost(fields[2]);
                if (fields.size() > 1 && !abilitySpecs_.count(std::string(fields[1])))
                    Warning(line, "the ability " + Quoted(fields[1]) +
                                      " has no line in [Specials]: its pop-up is empty");
                break;
        }
    }

    const ProfileFile& file_;
    std::vector<LintMessage> messages_;
    // The first fields of the [WeaponSpecs] lines, filled by Specs and searched by Entry;
    // abilitySpecs_ is the same for [Specials].
    std::set<std::string> weaponSpecs_;
    std::set<std::string> abilitySpecs_;
    // Group code and troop name, with the lines where that pair was found, in the order the
    // sections were read.
    std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> troopNames_;
    // Together with lastGroup_ this carries the state of Together from one troop section to the
    // next, so that must be called in reading order.
    std::set<std::string> groupsSeen_;
    std::string lastGroup_;
};

}  // namespace

// A new Linter for each call, since a used one has given its messages away and still holds the
// names of its file.
std::vector<LintMessage> LintCatalogue(const ProfileFile& file) {
    return Linter(file).Run();
}

std::vector<std::string> CatalogueErrors(const ProfileFile& file, const std::string& shownAs) {
    std::vector<std::string> errors;
    for (const LintMessage& m : LintCatalogue(file)) {
        // Warnings are dropped here; the errors keep their order by line.
        if (m.error)
            errors.push_back(shownAs + ":" + std::to_string(m.line) + ": " + m.text);
    }
    return errors;
}

}  // namespace ordovan
