/*
 * Writes an army as indented text that people can read, and reads that text back into the chains
 * of a ComVars. The indent gives a line's level: 0 for a heading, 2 for a unit, 4 for a squad, 6
 * for what the squad carries. Writer and reader share the separators below and work in pairs,
 * ShowName with ReadName and ShowEntry with ReadEntry, so a change to one side needs the same
 * change in the other. On reading, the race in the first line is checked first, then TextReader
 * takes the lines in order and prices the squads from the catalogue.
 */
#include "ArmyText.h"

#include <optional>
#include <vector>

#include "common/TextFields.h"
#include "ordovan/core/SquadDraft.h"
#include "ordovan/core/SquadPoints.h"
#include "ordovan/core/SquadRules.h"

namespace ordovan {

using korvath::DecimalText;
using korvath::FieldOf;
using korvath::Utf8Text;

namespace {

// Follows a name whose bytes are not UTF-8 and which is shown converted from Windows-1252;
// ReadName converts it back when it sees this ending.
constexpr std::string_view kMark = " [1252]";
constexpr std::string_view kNoGroup = " (no force group)";
constexpr std::string_view kArmy = " army: ";
constexpr std::string_view kOnce = " once per squad, category ";
constexpr std::string_view kPerModel = " per model, category ";

// ---- Names and entries as text, and back -------------------------------------------------

std::string Quote(std::string_view bytes) {
    // Decided for the text as a whole: bytes from 0x80 up stand as they are in valid UTF-8, and
    // otherwise each is written as an escape, so a lone byte E9 becomes \xE9.
    const bool utf8 = korvath::IsValidUtf8(bytes);
    std::string out = "\"";
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b == 0x7F || (b >= 0x80 && !utf8)) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A quoted text at the start of `text`: its bytes, and how much of `text` it took.
std::optional<std::pair<std::string, std::size_t>> Unquote(std::string_view text) {
    if (text.empty() || text.front() != '"')
        return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < text.size(); ++i) {
        // The length taken includes both quotes: for "ab" the result is ab and 4, so callers can
        // go on right behind it.
        if (text[i] == '"')
            return std::pair{out, i + 1};
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            return std::nullopt;
        if (text[i + 1] == 'x' && i + 3 < text.size() && korvath::HexDigitValue(text[i + 2]) >= 0 &&
            korvath::HexDigitValue(text[i + 3]) >= 0) {
            out += static_cast<char>(korvath::HexDigitValue(text[i + 2]) * 16 +
                                     korvath::HexDigitValue(text[i + 3]));
            // Together with the loop's own step this passes the four characters of the escape.
            i += 3;
        } else {
            out += text[i + 1];
            ++i;
        }
    }
    return std::nullopt;
}

// A text shown as it is: UTF-8, not empty, no blank at either end, no control byte, no quote
// at its start, none of the separators around it in its line.
bool ShowsPlain(std::string_view text, std::initializer_list<std::string_view> separators) {
    // A name that itself ends in the mark cannot be shown plainly, since ReadName would take the
    // mark off and convert the rest.
    if (text.empty() || text.front() == ' ' || text.back() == ' ' || text.front() == '"' ||
        text.ends_with(kMark))
        return false;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    }
    for (std::string_view s : separators) {
        if (text.find(s) != std::string_view::npos)
            return false;
    }
    return true;
}

// A name as the text shows it: as it is; as the window shows it with the mark when it is not
// UTF-8; else quoted.
std::string ShowName(std::string_view name, std::initializer_list<std::string_view> separators) {
    if (korvath::IsValidUtf8(name))
        return ShowsPlain(name, separators) ? std::string(name) : Quote(name);
    const std::string shown = Utf8Text(name);
    // The converted form is used only if converting it back gives the very same bytes; if not, the
    // name is quoted so that nothing is lost.
    if (ShowsPlain(shown, separators) && korvath::Windows1252Bytes(shown) == name)
        return shown + std::string(kMark);
    return Quote(name);
}

// A name shown by ShowName, when it is the whole of `shown`.
std::optional<std::string> ReadName(std::string_view shown) {
    if (shown.starts_with('"')) {
        const auto quoted = Unquote(shown);
        // Anything left after the closing quote makes the whole name unreadable.
        if (!quoted || quoted->second != shown.size())
            return std::nullopt;
        return quoted->first;
    }
    if (shown.ends_with(kMark))
        return korvath::Windows1252Bytes(shown.substr(0, shown.size() - kMark.size()));
    if (shown.empty())
        return std::nullopt;
    return std::string(shown);
}

// The name shown at the start of `text`: a quoted text, or what stands before `separator` (all
// of it when there is none); nothing for a quote that does not close.
std::optional<std::string_view> ShownName(std::string_view text, std::string_view separator) {
    // With no separator find() gives npos and substr() takes the whole text. The result is still
    // in its shown form, to be passed on to ReadName.
    if (!text.starts_with('"'))
        return text.substr(0, text.find(separator));
    const auto quoted = Unquote(text);
    if (!quoted)
        return std::nullopt;
    return text.substr(0, quoted->second);
}

// An entry shown readably: "Name (cost)" or "Name" for a weapon, "Name (cost once per squad,
// category c)" or "... per model ..." for an ability; empty when it has no such form.
std::string Readable(std::string_view entry, bool ability) {
    // A weapon's fields are its name and, if given, its cost; an ability's are category, name,
    // cost and flag. So "Frag Charges,2" shows as "Frag Charges (2)", and "C,Scouting,3,1" as
    // "Scouting (3 once per squad, category C)".
    const auto fields = korvath::SplitFields(entry);
    if (!ability) {
        if (fields.size() == 1)
            return std::string(fields[0]);
        if (fields.size() == 2)
            return std::string(fields[0]) + " (" + std::string(fields[1]) + ")";
        return {};
    }
    if (fields.size() != 4 || (fields[3] != "0" && fields[3] != "1"))
        return {};
    return std::string(fields[1]) + " (" + std::string(fields[2]) +
           std::string(fields[3] == "1" ? kOnce : kPerModel) + std::string(fields[0]) + ")";
}

// The entry a readable form stands for.
std::optional<std::string> FromReadable(std::string_view shown, bool ability) {
    // The last opening bracket counts, so a name may have brackets of its own. Without a cost in
    // brackets a weapon is its name alone, while an ability cannot be read.
    const std::size_t open = shown.rfind(" (");
    if (open == std::string_view::npos || !shown.ends_with(')'))
        return ability ? std::nullopt : std::optional<std::string>(std::string(shown));
    const std::string_view name = shown.substr(0, open);
    // The 3 taken off are the two characters of " (" and the closing bracket.
    const std::string_view inside = shown.substr(open + 2, shown.size() - open - 3);
    if (!ability)
        return std::string(name) + "," + std::string(inside);
    for (const auto& [separator, flag] : {std::pair{kOnce, "1"}, std::pair{kPerModel, "0"}}) {
        const std::size_t at = inside.rfind(separator);
        // Puts the fields back in the entry's order, category first, although the readable form
        // starts with the name.
        if (at != std::string_view::npos)
            return std::string(inside.substr(at + separator.size())) + "," + std::string(name) +
                   "," + std::string(inside.substr(0, at)) + "," + flag;
    }
    return std::nullopt;
}

// The readable form is used only when reading it gives back the same entry. A weapon with the
// single field "Charge (2)" would come back as "Charge,2", so it is quoted instead.
std::string ShowEntry(std::string_view entry, bool ability) {
    const std::string readable = Readable(entry, ability);
    if (!readable.empty() && korvath::IsValidUtf8(readable) && ShowsPlain(readable, {}) &&
        FromReadable(readable, ability) == entry)
        return readable;
    return Quote(entry);
}

// The first character is enough to tell the forms apart, because ShowsPlain turns down a readable
// form that starts with a quote.
std::optional<std::string> ReadEntry(std::string_view shown, bool ability) {
    if (shown.starts_with('"'))
        return ReadName(shown);
    return FromReadable(shown, ability);
}

// ---- Writing -----------------------------------------------------------------------------

void WriteSquad(const ComVars& vars, const UnitRec& unit, const ModelRec& s, std::string& text) {
    // The separator passed to ShowName is the one the reader cuts at; a name that contains it is
    // quoted. The price is for people, as the reader works it out again.
    text += "    " + DecimalText(s.Size) + " " + ShowName(s.Name, {": "}) + ": " +
            DecimalText(s.SquadTotal) + " (" + Utf8Text(s.Points) + " per model)\n";
    if (!s.Weapons.Empty()) {
        text += "      Standard: ";
        for (std::size_t i = 0; i < s.Weapons.Count(); ++i)
            text += (i > 0 ? ", " : "") + ShowName(s.Weapons[i], {", "});
        text += "\n";
    }
    // Slot 0 means the catalogue has no such troop type. Then no entry is paired with a catalogue
    // line, and its weapons get the neutral label "Replaceable".
    const int slot = TroopOfSquad(vars, unit, s);
    const std::vector<int> pairing =
        slot != 0 ? PairSlotsWithLines(s.RWeapons.Lines(), vars.Troop(slot).R_WeaponList)
                  : std::vector<int>(s.RWeapons.Count(), -1);
    for (std::size_t e = 0; e < s.RWeapons.Count(); ++e) {
        const std::string& entry = s.RWeapons[e];
        const std::string def =
            pairing[e] >= 0
                ? std::string(FieldOf(
                      vars.Troop(slot).R_WeaponList[static_cast<std::size_t>(pairing[e])], 2))
                : std::string();
        // The label depends on the paired slot's default. With the default "Line Rifle", the entry
        // "Line Rifle" gives "Keeps: Line Rifle" and "Plasma Pistol,5" gives "Replaces Line Rifle:
        // Plasma Pistol (5)". All three labels lead the reader to the same list, so they matter
        // only to people.
        if (def.empty())
            text += "      Replaceable: ";
        else if (def == entry)
            text += "      Keeps: ";
        else
            text += "      Replaces " + ShowName(def, {": "}) + ": ";
        text += ShowEntry(entry, false) + "\n";
    }
    for (const std::string& entry : s.AWeapons)
        text += "      Added: " + ShowEntry(entry, false) + "\n";
    for (const std::string& entry : s.Specials)
        text += "      Ability: " + ShowEntry(entry, true) + "\n";
}

// The total is worked out from the squads at this moment and is not read back.
void WriteUnit(const ComVars& vars, const UnitRec& unit, std::string& text) {
    text += "  " + ShowName(unit.Name, {": "}) + ": " + DecimalText(UnitTotal(unit)) + "\n";
    for (const ModelRec* s = unit.Squads.First(); s != nullptr; s = s->Next.get())
        WriteSquad(vars, unit, *s, text);
}

}  // namespace

std::string ArmyText(const ComVars& vars, int pointsLimit) {
    const std::int32_t total = ArmyTotal(vars);
    std::string text =
        ShowName(vars.RaceName, {kArmy}) + std::string(kArmy) + DecimalText(total) + " points";
    // The limit is only shown: reading takes nothing but the race from this line.
    if (pointsLimit > 0)
        text += " (limit " + DecimalText(pointsLimit) + ")";
    text += "\n";
    for (int g = 0; g < kGroupCount; ++g) {
        const Chain<UnitRec>& chain = vars.GroupList[static_cast<std::size_t>(g)];
        // A group without units gets no heading.
        if (chain.Empty())
            continue;
        text += "\n" + std::string(kGroups[static_cast<std::size_t>(g)].DisplayName) + "\n";
        for (const UnitRec* unit = chain.First(); unit != nullptr; unit = unit->Next.get())
            WriteUnit(vars, *unit, text);
    }
    // Points to the code of the stray unit before. A heading is written whenever the code changes,
    // so units with codes A, B, A get three headings and keep their order.
    const std::string* code = nullptr;
    for (const UnitRec* unit = vars.StrayUnits.First(); unit != nullptr; unit = unit->Next.get()) {
        if (code == nullptr || *code != unit->Group)
            text += "\n" + ShowName(unit->Group, {kNoGroup}) + std::string(kNoGroup) + "\n";
        code = &unit->Group;
        WriteUnit(vars, *unit, text);
    }
    text += "\nTotal: " + DecimalText(total) + "\n";
    return text;
}

// ---- Reading -----------------------------------------------------------------------------

namespace {

// What the entry lines of the open squad have given so far; it goes into the squad only in
// FinishSquad, after the catalogue's values.
struct SquadLists {
    std::vector<std::string> standard, replaceable, additional, abilities;
};

// Keeps the place in the army as three pointers: the chain units go to, the open unit and the open
// squad. A line is accepted only when the level above it is open, so a squad before any unit is
// refused. A squad stays open until the next heading, unit, squad or Finish() closes it.
class TextReader {
public:
    explicit TextReader(ComVars& vars) : vars_(vars) {}

    korvath::Outcome Line(std::size_t number, std::string_view line) {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Only a truly empty line is passed over; one made of blanks alone goes on and is refused.
        if (line.empty())
            return {};
        std::size_t indent = 0;
        while (indent < line.size() && line[indent] == ' ')
            ++indent;
        const std::string_view rest = line.substr(indent);
        // The indent must match exactly; one of 1, 3 or 5 blanks is an error, and tabs do not
        // count as blanks.
        const bool read = indent == 0   ? Heading(rest)
                          : indent == 2 ? UnitLine(rest)
                          : indent == 4 ? SquadLine(rest)
                          : indent == 6 ? EntryLine(rest)
                                        : false;
        if (!read)
            return korvath::Outcome::Failed("line " + DecimalText(static_cast<long long>(number)) +
                                            ": \"" + Utf8Text(line) +
                                            "\" is not a line of an army's text");
        return {};
    }

    // Must be called after the last line, since nothing else closes a squad that stands at the end
    // of the text.
    void Finish() { FinishSquad(); }

private:
    bool Heading(std::string_view line) {
        FinishSquad();  // under the code of its own group
        unit_ = nullptr;
        if (line.starts_with("Total: ")) {
            // With no chain, unit lines after the total are refused until another heading comes.
            // The number itself is not compared with anything.
            chain_ = nullptr;
            return true;
        }
        for (int g = 0; g < kGroupCount; ++g) {
            if (line == kGroups[static_cast<std::size_t>(g)].DisplayName) {
                chain_ = &vars_.GroupList[static_cast<std::size_t>(g)];
                group_ = kGroups[static_cast<std::size_t>(g)].DisplayName;
                code_ = kGroups[static_cast<std::size_t>(g)].Code;
                return true;
            }
        }
        if (!line.ends_with(kNoGroup))
            return false;
        const auto code = ReadName(line.substr(0, line.size() - kNoGroup.size()));
        if (!code)
            return false;
        chain_ = &vars_.StrayUnits;
        // Stray units have no display name to carry, so the code serves both as the unit's Group
        // and for finding troop types.
        group_ = *code;
        code_ = *code;
        return true;
    }

    bool UnitLine(std::string_view line) {
        // Cut at the last ": ", so a quoted name may contain one. What follows it, the unit's
        // total, is passed over.
        const std::size_t colon = line.rfind(": ");
        if (chain_ == nullptr || colon == std::string_view::npos)
            return false;
        const auto name = ReadName(line.substr(0, colon));
        if (!name)
            return false;
        // Has to come before unit_ changes, because closing the squad updates the points of the
        // unit it belongs to.
        FinishSquad();
        auto unit = std::make_unique<UnitRec>();
        unit->Name = *name;
        unit->Group = group_;
        unit_ = chain_->Append(std::move(unit));
        return true;
    }

    bool SquadLine(std::string_view line) {
        const std::size_t space = line.find(' ');
        const std::size_t colon = line.rfind(": ");
        // For "10 Line Troopers: 100 (10 per model)" the first blank ends the size and the last ":
        // " ends the name; the price behind it is ignored.
        if (unit_ == nullptr || space == std::string_view::npos ||
            colon == std::string_view::npos || colon <= space ||
            !korvath::ReadsWhole(line.substr(0, space)))
            return false;
        const auto name = ReadName(line.substr(space + 1, colon - space - 1));
        if (!name)
            return false;
        FinishSquad();
        auto squad = std::make_unique<ModelRec>();
        squad->Name = *name;
        squad->Size = static_cast<std::uint8_t>(korvath::NumberOf(line.substr(0, space)));
        squad_ = unit_->Squads.Append(std::move(squad));
        return true;
    }

    bool EntryLine(std::string_view line) {
        if (squad_ == nullptr)
            return false;
        if (line.starts_with("Standard: "))
            return StandardLine(line.substr(10));
        if (line.starts_with("Replaces ")) {
            // The default it replaces is the catalogue's to say: it is read past.
            const std::string_view rest = line.substr(9);
            // The name's end is found through ShownName, so a quoted default may contain ": "
            // without being cut short.
            const auto shown = ShownName(rest, ": ");
            return shown && rest.substr(shown->size()).starts_with(": ") &&
                   Entry(lists_.replaceable, rest.substr(shown->size() + 2), false);
        }
        for (const auto& [label, list, ability] :
             {std::tuple{std::string_view("Replaceable: "), &lists_.replaceable, false},
              std::tuple{std::string_view("Keeps: "), &lists_.replaceable, false},
              std::tuple{std::string_view("Added: "), &lists_.additional, false},
              std::tuple{std::string_view("Ability: "), &lists_.abilities, true}}) {
            if (line.starts_with(label))
                return Entry(*list, line.substr(label.size()), ability);
        }
        return false;
    }

    bool Entry(std::vector<std::string>& list, std::string_view shown, bool ability) {
        auto entry = ReadEntry(shown, ability);
        if (!entry)
            return false;
        list.push_back(std::move(*entry));
        return true;
    }

    bool StandardLine(std::string_view line) {
        // Each turn takes one name and the separator behind it. Nothing after the label is
        // accepted and adds no weapon.
        while (!line.empty()) {
            const auto shown = ShownName(line, ", ");
            const auto name = shown ? ReadName(*shown) : std::nullopt;
            if (!name)
                return false;
            lists_.standard.push_back(*name);
            line.remove_prefix(shown->size());
            if (line.empty())
                break;
            if (!line.starts_with(", "))
                return false;
            line.remove_prefix(2);
        }
        return true;
    }

    // The squad read takes its lists, its troop type's values, and its price.
    void FinishSquad() {
        // Makes a second call harmless, so headings, units, squads and Finish() can call this
        // without asking whether a squad is open.
        if (squad_ == nullptr)
            return;
        const int slot = FindTroop(vars_, squad_->Name, code_);
        if (slot != 0) {
            // The size read from the text is kept across the copy and put back, so it stands
            // whatever the troop type brings.
            const std::uint8_t size = squad_->Size;
            CopyTroopToSquad(vars_.Troop(slot), *squad_);
            squad_->Size = size;
        } else {
            squad_->Chars = kUnknownChars;
        }
        // The lists go in after the copy, so that the text and not the catalogue decides what the
        // squad carries.
        squad_->Weapons.TakeAll(lists_.standard);
        squad_->RWeapons.TakeAll(lists_.replaceable);
        squad_->AWeapons.TakeAll(lists_.additional);
        squad_->Specials.TakeAll(lists_.abilities);
        // Emptied for the next squad, which would otherwise start with this one's entries.
        lists_ = {};
        // The price comes from the catalogue and the lists, so it has to wait until both are in
        // the squad. The unit's points are renewed after it because they include this squad.
        PriceAndStoreSquad(*squad_, BasePoints(vars_, slot));
        unit_->Points = DecimalText(UnitTotal(*unit_));
        squad_ = nullptr;
    }

    ComVars& vars_;
    Chain<UnitRec>* chain_ = nullptr;
    std::string group_;  // the unit's Group: a group's display name, or the stray code
    std::string code_;   // the code troop types are looked for under
    // This and squad_ only point to records that the chains own.
    UnitRec* unit_ = nullptr;
    ModelRec* squad_ = nullptr;
    SquadLists lists_;
};

}  // namespace

std::optional<std::string> ArmyTextRace(std::string_view text) {
    std::string_view first = text.substr(0, text.find('\n'));
    if (first.ends_with('\r'))
        first.remove_suffix(1);
    // A UTF-8 byte order mark would otherwise become part of the race's name and make the
    // comparison with the catalogue fail.
    if (first.starts_with("\xEF\xBB\xBF"))
        first.remove_prefix(3);
    // A quoted race may contain " army: " itself, so its end is found by the closing quote and not
    // by searching.
    if (first.starts_with('"')) {
        const auto quoted = Unquote(first);
        if (!quoted || !first.substr(quoted->second).starts_with(kArmy))
            return std::nullopt;
        return quoted->first;
    }
    // The first place is the right one, since ShowName quotes a race that contains the separator.
    const std::size_t at = first.find(kArmy);
    if (at == std::string_view::npos)
        return std::nullopt;
    return ReadName(first.substr(0, at));
}

korvath::Outcome ImportArmyText(ComVars& vars, std::string_view text) {
    const std::optional<std::string> race = ArmyTextRace(text);
    if (!race)
        return korvath::Outcome::Failed(
            "line 1: the text does not start as an army's text does (\"Race army: N points\")");
    // Marked as Refused, so that a caller can tell another race's army from a text that is no
    // army's text at all.
    if (*race != vars.RaceName)
        return korvath::Outcome::Failed("The text is an army of " + Utf8Text(*race) +
                                            "; the catalogue is of " + Utf8Text(vars.RaceName) +
                                            ".",
                                        korvath::Failure::Refused);
    TextReader reader(vars);
    korvath::Outcome outcome;
    korvath::ForEachLine(text, [&](std::size_t number, std::string_view line) {
        if (number > 1)  // the first line names the race
            outcome = reader.Line(number, line);
        // A failed line ends the reading with its message kept in `outcome`. What was read before
        // it stays in the chains, so a caller that wants all or nothing must clear them.
        return outcome.ok();
    });
    // After a failure the open squad is not closed, so it remains without its lists and price.
    if (outcome.ok())
        reader.Finish();
    return outcome;
}

}  // namespace ordovan
