#include "ArmyFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "common/LineReader.h"
#include "common/TextFields.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/SquadPoints.h"
#include "ordovan/core/SquadRules.h"
#include "ordovan/core/WholeFile.h"

namespace ordovan {

using korvath::LineReader;
using korvath::LineWriter;

namespace {

constexpr std::string_view kUnitEnd = "**";
constexpr std::string_view kSquadEnd = "*";
constexpr std::string_view kReplaceMark = "RW$";
constexpr std::string_view kAddMark = "AW$";
constexpr std::string_view kSpecialMark = "SP$";

void WriteSquad(LineWriter& w, std::string& out, const ModelRec& squad) {
    w.WriteLine(squad.Name);
    w.WriteLine(korvath::DecimalText(squad.Size));
    if (!squad.Weapons.Empty()) {
        for (std::size_t i = 0; i < squad.Weapons.Count(); ++i) {
            if (i > 0)
                out += ',';
            out += squad.Weapons[i];
        }
        out += "\r\n";
    }
    w.WriteLine(kReplaceMark);
    for (const std::string& e : squad.RWeapons)
        w.WriteLine(e);
    w.WriteLine(kAddMark);
    for (const std::string& e : squad.AWeapons)
        w.WriteLine(e);
    w.WriteLine(kSpecialMark);
    for (const std::string& e : squad.Specials)
        w.WriteLine(e);
}

}  // namespace

void WriteUnit(std::string& out, std::string_view code, const UnitRec& unit) {
    LineWriter w(out);
    w.WriteLine(code);
    w.WriteLine(unit.Name);
    for (const ModelRec* squad = unit.Squads.First(); squad != nullptr; squad = squad->Next.get()) {
        WriteSquad(w, out, *squad);
        if (squad->Next != nullptr)
            w.WriteLine(kSquadEnd);
    }
}

std::string ArmyFileText(const ComVars& vars, const UnitRec* inProgress) {
    std::string out;
    LineWriter w(out);
    w.WriteLine(vars.RaceName);
    // The group a new unit in progress goes to the end of (-1: none, or it edits a unit).
    int newInGroup = inProgress != nullptr ? GroupIndexOfName(inProgress->Group) : -1;
    for (const Chain<UnitRec>& chain : vars.GroupList) {
        if (inProgress != nullptr && FindRecord(chain, inProgress->Id) != nullptr)
            newInGroup = -1;
    }
    // "**" follows every unit but a group's last, and a group's last unit but HS's: a file
    // ends after the "**" closing a unit of HQ to FA, and after an HS unit's last line.
    bool hsEnds = false;  // the last unit written is an HS unit, without "**"
    for (int g = 0; g < kGroupCount; ++g) {
        const Chain<UnitRec>& chain = vars.GroupList[static_cast<std::size_t>(g)];
        const auto write = [&](const UnitRec& unit, bool last) {
            WriteUnit(out, kGroups[static_cast<std::size_t>(g)].Code, unit);
            hsEnds = last && g == kGroupCount - 1;
            if (!hsEnds)
                w.WriteLine(kUnitEnd);
        };
        const bool oneMore = newInGroup == g;
        for (const UnitRec* unit = chain.First(); unit != nullptr; unit = unit->Next.get()) {
            const bool replaced = inProgress != nullptr && unit->Id == inProgress->Id;
            write(replaced ? *inProgress : *unit, unit->Next == nullptr && !oneMore);
        }
        if (oneMore)
            write(*inProgress, true);
    }
    // Units under codes that name no group follow, in the order read, the file's last one
    // without "**" as an HS unit.
    bool open = hsEnds;  // the last unit written has no "**"
    for (const UnitRec* unit = vars.StrayUnits.First(); unit != nullptr; unit = unit->Next.get()) {
        if (open)
            w.WriteLine(kUnitEnd);
        WriteUnit(out, unit->Group, *unit);
        open = true;
    }
    return out;
}

korvath::Outcome SaveArmyFile(const ComVars& vars, const std::filesystem::path& path) {
    const korvath::Outcome written = WriteFileWhole(path, ArmyFileText(vars));
    if (!written.ok())
        return korvath::Outcome::Failed("Cannot save the army list to \"" + path.string() +
                                        "\": " + written.error);
    return written;
}

namespace {

bool IsOneOf(const std::string& line, std::initializer_list<std::string_view> marks) {
    for (std::string_view m : marks) {
        if (line == m)
            return true;
    }
    return false;
}

// Where in the file's structure the last line read stood: the file may end after some of
// these, where the writer ends a file, and not after others.
enum class Place { RaceLine, GroupLine, UnitName, InSquad, Specials, SquadSeparator, UnitEnd };

// Whether a file that ends right after a line of this place was cut short: the writer ends a
// file after the race line, after the "**" closing a unit of HQ, EL, TR or FA, and after the
// last line of an HS unit (its name, or its last squad's abilities).
bool WriterNeverEndsAfter(Place place, bool hsUnit) {
    switch (place) {
        case Place::RaceLine:
            return false;
        case Place::UnitName:
        case Place::Specials:
            return !hsUnit;
        case Place::UnitEnd:
            return hsUnit;
        case Place::GroupLine:
        case Place::InSquad:
        case Place::SquadSeparator:
            return true;
    }
    return true;
}

class UnitReader {
public:
    UnitReader(ComVars& vars, LineReader& reader, LoadResult& result)
        : vars_(vars), in_(reader), result_(result) {}

    bool ReadGroupLine(std::string& code) {
        if (!in_.ReadLine(code))
            return false;
        place_ = Place::GroupLine;
        // The writer ends a file after the last line of an HS unit or of a unit under a code
        // that names no group (those follow the groups' units).
        lastKind_ = code == "HS" || GroupIndexOfCode(code) < 0;
        return true;
    }

    // Reads the rest of a unit record into `unit`: its name and squads, up to and with the
    // "**" that ends it. `kept`: the unit belongs to a force group (LastSquad may point into
    // it).
    void ReadUnit(UnitRec& unit, bool kept) {
        if (in_.ReadLine(unit.Name))
            place_ = Place::UnitName;
        result_.lastUnit = unit.Name;
        Next(Place::InSquad);
        std::string code;
        GroupCodeOf(unit.Group, code);
        while (!in_.AtEnd() && line_ != kUnitEnd) {
            auto squad = std::make_unique<ModelRec>();
            squad->Name = line_;
            const int slot = FindTroop(vars_, squad->Name, code);
            if (slot != 0)
                CopyTroopToSquad(vars_.Troop(slot), *squad);
            else
                squad->Chars = kUnknownChars;
            ReadSquadBody(unit, *squad);
            // A squad of a troop type the catalogue does not hold is kept as read, its own
            // price unknown: 0 per model with what its entries carry.
            if (slot == 0 && kept)  // a stray unit is named once, not by its squads
                result_.notInCatalogue.push_back(unit.Name + " / " + squad->Name);
            PriceAndStoreSquad(*squad, BasePoints(vars_, slot));
            ModelRec* appended = unit.Squads.Append(std::move(squad));
            if (kept)
                vars_.LastSquad = appended;
        }
        unit.Points = korvath::DecimalText(UnitTotal(unit));
    }

    // Whether the file ended where the writer never ends one.
    bool EndedEarly() const { return WriterNeverEndsAfter(place_, lastKind_); }

private:
    // Reads the next line; a line read (not the end of the file) moves the place: to that of
    // a separator for "*" and "**", else to `place`.
    void Next(Place place) {
        haveLine_ = in_.ReadLine(line_);
        if (!haveLine_)
            return;
        place_ = line_ == kSquadEnd  ? Place::SquadSeparator
                 : line_ == kUnitEnd ? Place::UnitEnd
                                     : place;
    }

    // From the size line to the line after the squad (the next squad's name, or "**").
    void ReadSquadBody(const UnitRec& unit, ModelRec& squad) {
        Next(Place::InSquad);
        squad.Size = static_cast<std::uint8_t>(korvath::NumberOf(line_));
        Next(Place::InSquad);
        if (!IsOneOf(line_, {kSquadEnd, kUnitEnd, kReplaceMark, kAddMark, kSpecialMark})) {
            entries_.clear();
            for (std::string_view field : korvath::SplitFields(line_)) {
                if (field.empty())
                    break;
                if (IsArmyFileMarker(field)) {
                    result_.entriesLeftOut.push_back(unit.Name + " / " + squad.Name + ": " +
                                                     std::string(field));
                    continue;
                }
                entries_.emplace_back(field);
            }
            squad.Weapons.TakeAll(entries_);
            Next(Place::InSquad);
        }
        if (!IsOneOf(line_, {kSquadEnd, kUnitEnd, kAddMark, kSpecialMark}))
            Next(Place::InSquad);
        ReadEntries(squad.RWeapons, {kSquadEnd, kUnitEnd, kAddMark, kSpecialMark}, Place::InSquad);
        if (!IsOneOf(line_, {kSquadEnd, kUnitEnd, kSpecialMark}))
            Next(Place::InSquad);
        ReadEntries(squad.AWeapons, {kSquadEnd, kUnitEnd, kSpecialMark}, Place::InSquad);
        if (!IsOneOf(line_, {kSquadEnd, kUnitEnd})) {
            if (haveLine_)
                place_ = Place::Specials;  // the line taken as the "SP$" line
            Next(Place::Specials);
            ReadEntries(squad.Specials, {kSquadEnd, kUnitEnd}, Place::Specials);
        }
        if (line_ == kSquadEnd)
            Next(Place::InSquad);
    }

    // Entries up to an empty line or one of the stop lines, added at once.
    void ReadEntries(SortedList& list, std::initializer_list<std::string_view> stops, Place place) {
        entries_.clear();
        while (!line_.empty() && !IsOneOf(line_, stops)) {
            entries_.push_back(line_);
            Next(place);
        }
        list.TakeAll(entries_);
    }

    ComVars& vars_;
    LineReader& in_;
    LoadResult& result_;
    std::string line_;
    // The entries of one list as read, kept from list to list: only what the army keeps is
    // allocated while a squad is read, so a loaded army lies as compactly as a copied one
    // (and the army check, which reads all of it, waits less for memory).
    std::vector<std::string> entries_;
    bool haveLine_ = false;
    Place place_ = Place::RaceLine;
    bool lastKind_ = false;  // the unit is of a kind the writer writes last
};

}  // namespace

LoadResult ReadArmy(ComVars& vars, std::istream& in) {
    LoadResult result;
    LineReader reader(in);
    std::string line;
    reader.ReadLine(line);
    const bool ours = line == vars.RaceName;
    UnitReader units(vars, reader, result);
    while (ours && !reader.AtEnd()) {
        units.ReadGroupLine(vars.CurrentGroup);
        const int g = GroupIndexOfCode(vars.CurrentGroup);
        if (g >= 0) {
            UnitRec* unit = NewUnit(vars);
            vars.CurrentUnit = unit;
            unit->Group = kGroups[static_cast<std::size_t>(g)].DisplayName;
            units.ReadUnit(*unit, true);
        } else {
            // A unit under a code that names no group is kept as read, outside the groups.
            auto stray = std::make_unique<UnitRec>();
            stray->Group = vars.CurrentGroup;
            units.ReadUnit(*stray, false);
            result.strayUnits.push_back(stray->Name + " (" + stray->Group + ")");
            vars.StrayUnits.Append(std::move(stray));
        }
    }
    result.endsEarly = ours && units.EndedEarly();
    if (reader.Failed())
        result.Fail("read error", ours ? korvath::Failure::PartRead : korvath::Failure::Unreadable);
    else if (!ours)
        result.Fail("not an army of this race", korvath::Failure::Refused);
    return result;
}

LoadNotes NotesOf(const ArmyRead& read) {
    LoadNotes notes;
    if (read.endsEarly)
        notes.endedEarlyAfter = read.lastUnit;
    return notes;
}

LoadResult LoadArmyStream(ComVars& vars, std::istream& in, const std::filesystem::path& path) {
    errno = 0;
    LoadResult result = ReadArmy(vars, in);
    if (result.Is(korvath::Failure::Refused)) {
        result.error = "The army list \"" + path.string() + "\" is not an army of " +
                       korvath::Utf8Text(vars.RaceName) + ", or no army list at all.";
    } else if (!result.ok()) {
        const std::string reason = errno != 0 ? std::strerror(errno) : result.error;
        result.error = "Cannot read the army list \"" + path.string() + "\": " + reason;
    }
    return result;
}

std::filesystem::path AbsoluteArmyPath(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal();
}

std::optional<std::string> ArmyRace(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    LineReader reader(in);
    std::string race;
    reader.ReadLine(race);
    if (reader.Failed())
        return std::nullopt;
    return race;
}

LoadResult LoadArmyFile(ComVars& vars, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return LoadResult::Failed(
            "Cannot open the army list \"" + path.string() + "\": " + std::strerror(errno),
            korvath::Failure::Unreadable);
    return LoadArmyStream(vars, in, path);
}

}  // namespace ordovan
