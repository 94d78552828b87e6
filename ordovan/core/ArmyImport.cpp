#include "ArmyImport.h"

#include <memory>
#include <optional>
#include <regex>
#include <utility>

#include "common/TextFields.h"
#include "ordovan/core/ArmyCodeParts.h"
#include "ordovan/core/ArmyText.h"
#include "ordovan/core/SquadDraft.h"
#include "ordovan/core/UnitRules.h"

namespace ordovan {

namespace {

using korvath::DecimalText;
using korvath::Utf8Text;

// A name as it is matched: its letters and digits, lower case (bytes beyond ASCII as they are).
std::string Normal(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || std::isalnum(u) != 0)
            out += static_cast<char>(std::tolower(u));
    }
    return out;
}

std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// The line without points in brackets ("[160pts]") or in parentheses with their word
// ("(50 pts)"), which headings and squads may carry.
std::string WithoutPoints(const std::string& line) {
    static const std::regex points(
        R"(\[\s*\d+\s*(pts?|points)?\s*\]|\(\s*\d+\s*(pts?|points)\s*\))", std::regex::icase);
    return std::regex_replace(line, points, "");
}

// A line that is the list's total and nothing else: the word, and a number with its points'
// word or not ("Total: 640", "TOTAL 640 pts", "Total [640pts]").
bool IsTotalLine(const std::string& line) {
    static const std::regex total(R"(^\s*total\s*[:=\-]?\s*(\d+\s*(pts?|points)?)?\s*[.!]?\s*$)",
                                  std::regex::icase);
    return std::regex_match(WithoutPoints(line), total);
}

// The group (0..4) a heading names, its decoration and points taken off; -1 for none.
int HeadingGroup(const std::string& line) {
    const std::string bare = WithoutPoints(line);
    const std::string name = Normal(bare);
    if (name.empty() || Trimmed(bare).find_first_of("0123456789") == 0)
        return -1;
    for (int g = 0; g < kGroupCount; ++g) {
        const GroupInfo& info = kGroups[static_cast<std::size_t>(g)];
        for (const char* alias : {info.Code, info.DisplayName, info.AddCaption}) {
            if (name == Normal(alias))
                return g;
        }
    }
    return -1;
}

struct SquadLine {
    int size = 0;
    std::string troop;
    std::vector<std::string> options;
};

std::optional<SquadLine> ReadSquadLine(const std::string& line) {
    static const std::regex squad(R"(^\s*(\d{1,3})\s*(?:[xX]\s*|\s+)([^\s\d\-].*)$)");
    std::smatch m;
    const std::string bare = WithoutPoints(line);
    if (!std::regex_match(bare, m, squad))
        return std::nullopt;
    SquadLine s;
    s.size = std::stoi(m[1]);
    std::string rest = m[2];
    std::string options;
    // Options follow a colon, an opening parenthesis or the word "with".
    static const std::regex with(R"(\s+with\s+)", std::regex::icase);
    std::smatch w;
    std::size_t at = rest.find_first_of(":(");
    std::size_t skip = 1;
    if (std::regex_search(rest, w, with) && static_cast<std::size_t>(w.position(0)) < at) {
        at = static_cast<std::size_t>(w.position(0));
        skip = static_cast<std::size_t>(w.length(0));
    }
    if (at != std::string::npos) {
        options = rest.substr(at + skip);
        rest.resize(at);
        if (const std::size_t close = options.rfind(')'); close != std::string::npos)
            options.resize(close);
    }
    s.troop = Trimmed(rest);
    for (const std::string_view option : korvath::SplitFields(options)) {
        if (std::string o = Trimmed(option); !o.empty())
            s.options.push_back(std::move(o));
    }
    return s;
}

// A unit's name, when the line is a unit line.
std::optional<std::string> ReadUnitLine(const std::string& line) {
    static const std::regex forms[] = {
        std::regex(R"(^\s*(.*?\S)\s*\[\s*\d+\s*(?:pts?|points)?\s*\]\s*$)", std::regex::icase),
        std::regex(R"(^\s*\d+\s*(?:pts?|points)?\s*[-:]\s*(.*?\S)\s*$)", std::regex::icase),
        std::regex(R"(^\s*(.*?\S)\s*-\s*\d+\s*(?:pts?|points)?\s*$)", std::regex::icase),
        std::regex(R"(^\s*(.*?\S)\s*\(\s*\d+\s*(?:pts?|points)\s*\)\s*$)", std::regex::icase),
        std::regex(R"(^\s*([^:]*?\S)\s*:\s*$)"),
    };
    std::smatch m;
    for (const std::regex& form : forms) {
        if (std::regex_match(line, m, form))
            return std::string(m[1]);
    }
    return std::nullopt;
}

// The parts of a text separated by commas or semicolons outside parentheses and brackets.
std::vector<std::string> TopLevelParts(std::string_view text) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (const char c : text) {
        if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        if ((c == ',' || c == ';') && depth == 0)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    for (std::string& part : parts)
        part = Trimmed(part);
    return parts;
}

// A unit and its squads on one line: "160 - First Line: 10x Line Troopers, 5 Scouts",
// "Guard [40pts]: 2x Sergeant (Pistol, Sword, Banner)". The unit's part as a unit line reads
// it (with its points, or a plain name), then, after the first colon that a squad follows,
// squads separated by commas or semicolons; a part that is no squad continues the options of
// the squad before it when that squad's options began with "with". Nothing when the line is
// not of this form; the squads' texts (or why one part is none) otherwise.
struct UnitWithSquads {
    std::string name;
    std::vector<std::string> squads;
    std::string notASquad;  // a part that is neither a squad nor an option after "with"
};
std::optional<UnitWithSquads> ReadUnitWithSquads(const std::string& line) {
    static const std::regex squadStart(R"(^\s*\d)");
    for (std::size_t colon = line.find(':'); colon != std::string::npos;
         colon = line.find(':', colon + 1)) {
        const std::string rest = line.substr(colon + 1);
        if (!std::regex_search(rest, squadStart))
            continue;
        const std::vector<std::string> parts = TopLevelParts(rest);
        if (!ReadSquadLine(parts.front()))
            continue;
        const std::string head = line.substr(0, colon);
        UnitWithSquads unit;
        unit.name = ReadUnitLine(head + ":").value_or(Trimmed(WithoutPoints(head)));
        if (const std::optional<std::string> pointed = ReadUnitLine(head))
            unit.name = *pointed;
        if (Normal(unit.name).empty())
            return std::nullopt;
        static const std::regex with(R"(\s+with\s+)", std::regex::icase);
        for (const std::string& part : parts) {
            if (ReadSquadLine(part)) {
                unit.squads.push_back(part);
            } else if (!unit.squads.empty() && std::regex_search(unit.squads.back(), with)) {
                unit.squads.back() += ", " + part;
            } else if (unit.notASquad.empty()) {
                unit.notASquad = part;
            }
        }
        return unit;
    }
    return std::nullopt;
}

class ListReader {
public:
    ListReader(ComVars& vars, ArmyImportReview& review) : vars_(vars), review_(review) {}

    void Read(std::size_t number, const std::string& text) {
        review_.lines.push_back({number, text, {}, true});
        ImportedLine& line = review_.lines.back();
        const std::string normal = Normal(text);
        if (const int g = HeadingGroup(text); g >= 0) {
            EndUnit();
            group_ = g;
            line.became = std::string("group ") + kGroups[static_cast<std::size_t>(g)].DisplayName;
        } else if (IsTotalLine(text)) {
            line.became = "the list's total, passed over: the army is priced again";
        } else if (const std::optional<SquadLine> squad = ReadSquadLine(text)) {
            Squad(*squad, line);
        } else if (review_.lines.size() == 1 &&
                   (normal.find("army") != std::string::npos ||
                    (!Normal(vars_.RaceName).empty() &&
                     normal.find(Normal(vars_.RaceName)) != std::string::npos))) {
            line.became = "the list's title, passed over";
        } else if (const std::optional<UnitWithSquads> unit = ReadUnitWithSquads(text)) {
            UnitOnOneLine(*unit, line);
        } else if (const std::optional<std::string> name = ReadUnitLine(text)) {
            StartUnit(OneLineName(*name), group_);
            line.became = "unit \"" + Utf8Text(unit_->Name) + "\"";
        } else {
            Refuse(line, "not a group heading, a unit or a squad");
        }
    }

    void EndUnit() {
        if (unit_ == nullptr)
            return;
        if (unitGroup_ < 0) {
            Refuse(review_.lines[unitLine_], "no group: no heading before it, no squad of it used");
        } else {
            const auto g = static_cast<std::size_t>(unitGroup_);
            unit_->Group = kGroups[g].DisplayName;
            Chain<UnitRec>& chain = vars_.GroupList[g];
            if (!UnitNameIsFree(chain, nullptr, unit_->Name)) {
                const std::string given = unit_->Name;
                unit_->Name = CopyName(chain, given);
                review_.lines[unitLine_].became += " (named \"" + Utf8Text(unit_->Name) +
                                                   "\": its group has a \"" + Utf8Text(given) +
                                                   "\" already)";
            }
            unit_->Points = DecimalText(UnitTotal(*unit_));
            chain.Append(std::move(unit_));
        }
        unit_.reset();
    }

private:
    // A unit begins on the line last read, in a group (-1: the one its first squad gives).
    void StartUnit(std::string name, int group) {
        EndUnit();
        unit_ = std::make_unique<UnitRec>();
        unit_->Name = std::move(name);
        unitGroup_ = group;
        unitLine_ = review_.lines.size() - 1;
    }

    static void Refuse(ImportedLine& line, const std::string& why) {
        line.became = "not used: " + why;
        line.used = false;
    }

    // The slot of the troop type the squad line names, or 0 and why there is none.
    int FindTroopType(const std::string& name, std::string& why) const {
        const int group = unitGroup_ >= 0 ? unitGroup_ : group_;
        std::vector<int> found;
        for (int slot = 1; slot <= kCatalogSlots; ++slot) {
            const AllModelRec& troop = vars_.Troop(slot);
            if (troop.Name.empty() || Normal(troop.Name) != Normal(name))
                continue;
            const int g = GroupIndexOfCode(troop.Type);
            if (g >= 0 && (group < 0 || g == group))
                found.push_back(slot);
        }
        const std::string where =
            group >= 0 ? std::string(" in ") + kGroups[static_cast<std::size_t>(group)].DisplayName
                       : "";
        if (found.empty()) {
            why = "no troop type \"" + name + "\"" + where;
            return 0;
        }
        if (found.size() > 1) {
            std::string groups;
            for (const int slot : found)
                groups +=
                    (groups.empty() ? "" : ", ") +
                    std::string(
                        kGroups[static_cast<std::size_t>(GroupIndexOfCode(vars_.Troop(slot).Type))]
                            .DisplayName);
            why = DecimalText(static_cast<std::int64_t>(found.size())) + " troop types \"" + name +
                  "\"" + where + ": " + groups;
            return 0;
        }
        return found[0];
    }

    // Takes an option into the draft when exactly one offer of the troop type has its name:
    // true with the offer's name (also when the squad has it already), else false with why not;
    // and the replaceable slot it went into (or stands in already), when it went into one.
    struct Taken {
        bool took;
        std::string text;
        std::optional<std::size_t> slot;
    };
    static Taken TakeOption(SquadDraft& draft, const std::string& option) {
        const std::string name = Normal(option);
        const auto named = [&](std::string_view entry, int field) {
            return Normal(korvath::FieldOf(entry, field)) == name;
        };
        const auto shown = [](std::string_view entry, int field,
                              std::optional<std::size_t> slot = std::nullopt) {
            return Taken{true, Utf8Text(korvath::FieldOf(entry, field)), slot};
        };
        for (const std::string& standard : draft.Standard()) {
            if (named(standard, 1))
                return shown(standard, 1);
        }
        struct Offer {
            int kind;  // 0 a slot's substitute, 1 an additional weapon, 2 an ability
            std::size_t slot;
            std::string entry;
        };
        std::vector<Offer> offers;
        for (std::size_t s = 0; s < draft.Slots().size(); ++s) {
            if (named(draft.Slots()[s].entry, 1))
                return shown(draft.Slots()[s].entry, 1, s);  // the slot carries it already
            for (const std::string& o : draft.SlotOptions(s)) {
                if (named(o, 1))
                    offers.push_back({0, s, o});
            }
        }
        for (const std::string& w : draft.OfferedWeapons()) {
            if (named(w, 1))
                offers.push_back({1, 0, w});
        }
        for (const std::string& a : draft.OfferedAbilities()) {
            if (named(a, 2))
                offers.push_back({2, 0, a});
        }
        const auto refused = [&](const std::string& why) {
            return Taken{false, "\"" + option + "\" (" + why + ")", std::nullopt};
        };
        if (offers.empty())
            return refused("no such option");
        if (offers.size() > 1)
            return refused(DecimalText(static_cast<std::int64_t>(offers.size())) +
                           " options of that name");
        const Offer& offer = offers[0];
        if (offer.kind == 0)
            draft.Substitute(offer.slot, offer.entry);
        else if (offer.kind == 1)
            draft.TakeWeapon(offer.entry);
        else if (draft.MayTakeAbility(offer.entry))
            draft.TakeAbility(offer.entry);
        else
            return refused("more abilities than allowed");
        return shown(offer.entry, offer.kind == 2 ? 2 : 1,
                     offer.kind == 0 ? std::optional(offer.slot) : std::nullopt);
    }

    // A squad made as its line says: its troop type, its size, each option taken. Nothing,
    // and why, when the troop type or the size cannot be had, or two options would go into
    // one replaceable slot; options offered by nothing are listed in `refused`.
    struct Made {
        std::unique_ptr<ModelRec> squad;
        int group = -1;
        std::string became;  // "10 Line Troopers (110 points), with Long Rifle"; or why not
        std::vector<std::string> refused;
    };
    Made MakeSquad(const SquadLine& s) const {
        Made made;
        const int slot = FindTroopType(s.troop, made.became);
        if (slot == 0)
            return made;
        const AllModelRec& troop = vars_.Troop(slot);
        if (s.size < troop.Min || s.size > troop.Max) {
            made.became = "size " + DecimalText(s.size) + " is outside " + DecimalText(troop.Min) +
                          "-" + DecimalText(troop.Max) + " for " + Utf8Text(troop.Name);
            return made;
        }
        auto squad = std::make_unique<ModelRec>();
        FillSquadFromTroop(*squad, troop);
        SquadDraft draft(&troop, *squad);
        draft.size = s.size;
        std::vector<std::string> taken;
        std::vector<std::pair<std::size_t, std::string>> inSlots;  // slot, option named
        for (const std::string& option : s.options) {
            Taken t = TakeOption(draft, option);
            if (t.slot) {
                for (const auto& [slotTaken, named] : inSlots) {
                    if (slotTaken != *t.slot)
                        continue;
                    const int line = draft.Slots()[*t.slot].line;
                    const std::string byDefault =
                        line >= 0 ? std::string(korvath::FieldOf(
                                        troop.R_WeaponList[static_cast<std::size_t>(line)], 2))
                                  : std::string();
                    made.became = "\"" + named + "\" and \"" + option +
                                  "\" name one replaceable slot" +
                                  (byDefault.empty() ? "" : " (" + Utf8Text(byDefault) + ")") +
                                  ", which holds one weapon";
                    return made;
                }
                inSlots.emplace_back(*t.slot, option);
            }
            (t.took ? taken : made.refused).push_back(std::move(t.text));
        }
        draft.Store(*squad);
        made.became = DecimalText(s.size) + " " + Utf8Text(troop.Name) + " (" +
                      korvath::CountText(squad->SquadTotal, "point", "points") + ")";
        for (std::size_t i = 0; i < taken.size(); ++i)
            made.became += (i == 0 ? ", with " : ", ") + taken[i];
        made.group = GroupIndexOfCode(troop.Type);
        made.squad = std::move(squad);
        return made;
    }

    void Squad(const SquadLine& s, ImportedLine& line) {
        Made made = MakeSquad(s);
        if (!made.squad)
            return Refuse(line, made.became);
        const bool alone = unit_ == nullptr;
        if (alone)  // a squad before any unit makes a unit of its own
            StartUnit(made.squad->Name, made.group);
        unitGroup_ = made.group;
        line.became = made.became;
        if (alone) {
            // The list names no unit: the unit is the importer's, so the line is marked.
            line.became +=
                "; a guess: the list names no unit for it, so it stands in a unit "
                "of its own named after its troop type";
            line.used = false;
        }
        if (!made.refused.empty()) {
            line.became += "; not used:";
            for (std::size_t i = 0; i < made.refused.size(); ++i)
                line.became += (i == 0 ? " " : ", ") + made.refused[i];
            line.used = false;
        }
        unit_->Squads.Append(std::move(made.squad));
    }

    // A unit with its squads on one line: used whole, or not at all (the review says which
    // part could not be read, and why).
    void UnitOnOneLine(const UnitWithSquads& unit, ImportedLine& line) {
        if (!unit.notASquad.empty()) {
            Refuse(line, "\"" + unit.notASquad + "\" is not a squad (a size and a troop type)");
            return;
        }
        EndUnit();
        const int group = group_;
        std::vector<Made> squads;
        for (const std::string& text : unit.squads) {
            unitGroup_ = squads.empty() ? group : squads.front().group;
            Made made = MakeSquad(*ReadSquadLine(text));
            if (!made.squad)
                return Refuse(line, "\"" + text + "\": " + made.became);
            if (!made.refused.empty()) {
                std::string refused;
                for (const std::string& r : made.refused)
                    refused += (refused.empty() ? "" : ", ") + r;
                Refuse(line, "\"" + text + "\": " + refused);
                return;
            }
            squads.push_back(std::move(made));
        }
        StartUnit(OneLineName(unit.name), group);
        unitGroup_ = group >= 0 ? group : squads.front().group;
        const std::string squad = Utf8Text(vars_.SquadWord);
        line.became =
            "unit \"" + Utf8Text(unit_->Name) + "\" with " +
            korvath::CountText(static_cast<std::int64_t>(squads.size()), squad, squad + "s") + ": ";
        for (std::size_t i = 0; i < squads.size(); ++i) {
            line.became += (i == 0 ? "" : "; ") + squads[i].became;
            unit_->Squads.Append(std::move(squads[i].squad));
        }
    }

    ComVars& vars_;
    ArmyImportReview& review_;
    int group_ = -1;  // the last heading's
    std::unique_ptr<UnitRec> unit_;
    int unitGroup_ = -1;
    std::size_t unitLine_ = 0;
};

}  // namespace

bool ArmyImportReview::Complete() const {
    for (const ImportedLine& line : lines) {
        if (!line.used)
            return false;
    }
    return true;
}

ListRead ReadListText(ComVars& vars, std::string_view given) {
    ListRead read;
    // The parts of a printed army's code, scanned one by one, join back into its text.
    const korvath::Result<JoinedCode> joined = JoinCodeParts(given);
    if (!joined.ok()) {
        read.refused = korvath::Outcome::Failed(joined.error, joined.failure);
        return read;
    }
    const std::string_view text = joined.text;
    if (ArmyTextRace(text)) {
        const korvath::Outcome own = ImportArmyText(vars, text);
        if (own.ok()) {
            read.ownText = true;
            return read;
        }
        if (own.Is(korvath::Failure::Refused)) {
            read.refused = own;
            return read;
        }
        FreeArmy(vars);  // what it read of it before the line it could not
    }
    read.review = ImportForeignList(vars, text);
    return read;
}

ArmyImportReview ImportForeignList(ComVars& vars, std::string_view text) {
    ArmyImportReview review;
    ListReader reader(vars, review);
    korvath::ForEachLine(text, [&](std::size_t number, std::string_view given) {
        std::string line = Trimmed(given);
        if (number == 1 && line.starts_with(korvath::kUtf8ByteOrderMark))
            line.erase(0, korvath::kUtf8ByteOrderMark.size());
        if (!line.empty())
            reader.Read(number, line);
        return true;
    });
    reader.EndUnit();
    return review;
}

std::string ImportReviewText(const ArmyImportReview& review) {
    std::string text;
    std::size_t unused = 0;
    for (const ImportedLine& line : review.lines) {
        text += "line " + DecimalText(static_cast<std::int64_t>(line.number)) + ": " + line.text +
                "\n  -> " + line.became + "\n";
        unused += line.used ? 0 : 1;
    }
    text += unused == 0 ? "Every line was used.\n"
                        : DecimalText(static_cast<std::int64_t>(unused)) +
                              (unused == 1 ? " line was" : " lines were") + " not used in full.\n";
    return text;
}

}  // namespace ordovan
