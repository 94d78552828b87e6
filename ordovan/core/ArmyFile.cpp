#include "ArmyFile.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "common/LineReader.h"
#include "common/TextFields.h"
#include "ordovan/core/SquadPoints.h"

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

void WriteGroup(std::string& out, const char* code, const Chain<UnitRec>& chain) {
    LineWriter w(out);
    for (const UnitRec* unit = chain.First(); unit != nullptr; unit = unit->Next.get()) {
        w.WriteLine(code);
        w.WriteLine(unit->Name);
        for (const ModelRec* squad = unit->Squads.First(); squad != nullptr;
             squad = squad->Next.get()) {
            WriteSquad(w, out, *squad);
            if (squad->Next != nullptr)
                w.WriteLine(kSquadEnd);
        }
        if (unit->Next != nullptr)
            w.WriteLine(kUnitEnd);
    }
}

std::string ArmyFileText(const ComVars& vars) {
    std::string out;
    LineWriter(out).WriteLine(vars.RaceName);
    for (int g = 0; g < kGroupCount; ++g) {
        const Chain<UnitRec>& chain = vars.GroupList[static_cast<std::size_t>(g)];
        WriteGroup(out, kGroups[static_cast<std::size_t>(g)].Code, chain);
        if (g < kGroupCount - 1 && !chain.Empty())
            LineWriter(out).WriteLine(kUnitEnd);
    }
    return out;
}

SaveResult SaveArmyFile(const ComVars& vars, const std::filesystem::path& path) {
    const std::string text = ArmyFileText(vars);
    QSaveFile file(QString::fromStdString(path.string()));
    errno = 0;
    const auto failure = [&] {
        const std::string reason =
            errno != 0 ? std::strerror(errno) : file.errorString().toStdString();
        return SaveResult{false,
                          "Cannot save the army list to \"" + path.string() + "\": " + reason};
    };
    // Unbuffered, so that a short write (a full disk, a size limit) shows in write()'s result:
    // a buffered QSaveFile can lose that error on its final flush and still commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return failure();
    }
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size())) {
        const SaveResult result = failure();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        return failure();
    }
    return {};
}

namespace {

bool IsOneOf(const std::string& line, std::initializer_list<std::string_view> marks) {
    for (std::string_view m : marks) {
        if (line == m)
            return true;
    }
    return false;
}

class UnitReader {
public:
    UnitReader(ComVars& vars, LineReader& reader, LoadResult& result)
        : vars_(vars), in_(reader), result_(result) {}

    // Reads the rest of a unit record into `unit`: its name and squads, up to and with the
    // "**" that ends it.
    void ReadUnit(UnitRec& unit) {
        in_.ReadLine(unit.Name);
        Next();
        std::string code;
        GroupCodeOf(unit.Group, code);
        while (!in_.AtEnd() && line_ != kUnitEnd) {
            auto squad = std::make_unique<ModelRec>();
            squad->Name = line_;
            const int slot = FindTroop(vars_, squad->Name, code);
            if (slot != 0)
                CopyTroopToSquad(vars_.Troop(slot), *squad);
            ReadSquadBody(*squad);
            if (slot == 0) {
                result_.leftOut.push_back(unit.Name + " / " + squad->Name);
                continue;
            }
            PriceAndStoreSquad(*squad, squad->Points);
            vars_.LastSquad = unit.Squads.Append(std::move(squad));
        }
        unit.Points = korvath::DecimalText(UnitTotal(unit));
    }

private:
    void Next() { in_.ReadLine(line_); }

    // From the size line to the line after the squad (the next squad's name, or "**").
    void ReadSquadBody(ModelRec& squad) {
        Next();
        squad.Size = static_cast<std::uint8_t>(korvath::NumberOf(line_));
        Next();
        if (!IsOneOf(line_, {kSquadEnd, kUnitEnd, kReplaceMark, kAddMark, kSpecialMark})) {
            std::vector<std::string> weapons;
            for (std::string_view field : korvath::SplitFields(line_)) {
                if (field.empty())
                    break;
                weapons.emplace_back(field);
            }
            squad.Weapons.AddAll(std::move(weapons));
            Next();
        }
        if (!IsOneOf(line_, {kSquadEnd, kUnitEnd, kAddMark, kSpecialMark}))
            Next();
        ReadEntries(squad.RWeapons, {kSquadEnd, kUnitEnd, kAddMark, kSpecialMark});
        if (!IsOneOf(line_, {kSquadEnd, kUnitEnd, kSpecialMark}))
            Next();
        ReadEntries(squad.AWeapons, {kSquadEnd, kUnitEnd, kSpecialMark});
        if (!IsOneOf(line_, {kSquadEnd, kUnitEnd})) {
            Next();
            ReadEntries(squad.Specials, {kSquadEnd, kUnitEnd});
        }
        if (line_ == kSquadEnd)
            Next();
    }

    // Entries up to an empty line or one of the stop lines.
    void ReadEntries(SortedList& list, std::initializer_list<std::string_view> stops) {
        while (!line_.empty() && !IsOneOf(line_, stops)) {
            list.Add(line_);
            Next();
        }
    }

    ComVars& vars_;
    LineReader& in_;
    LoadResult& result_;
    std::string line_;
};

}  // namespace

LoadResult ReadArmy(ComVars& vars, std::istream& in) {
    LoadResult result;
    LineReader reader(in);
    std::string line;
    reader.ReadLine(line);
    result.accepted = line == vars.RaceName;
    UnitReader units(vars, reader, result);
    while (result.accepted && !reader.AtEnd()) {
        reader.ReadLine(vars.CurrentGroup);
        const int g = GroupIndexOfCode(vars.CurrentGroup);
        if (g >= 0) {
            vars.CurrentUnit = NewUnit(vars);
            vars.CurrentUnit->Group = kGroups[static_cast<std::size_t>(g)].DisplayName;
            units.ReadUnit(*vars.CurrentUnit);
        } else {
            // A unit under a code that names no group is read past and belongs to no chain.
            UnitRec stray;
            units.ReadUnit(stray);
        }
    }
    if (reader.Failed())
        result.error = "read error";
    return result;
}

LoadResult LoadArmyStream(ComVars& vars, std::istream& in, const std::filesystem::path& path) {
    errno = 0;
    LoadResult result = ReadArmy(vars, in);
    if (!result.error.empty()) {
        const std::string reason = errno != 0 ? std::strerror(errno) : result.error;
        result.error = "Cannot read the army list \"" + path.string() + "\": " + reason;
    }
    return result;
}

LoadResult LoadArmyFile(ComVars& vars, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LoadResult result;
        result.error =
            "Cannot open the army list \"" + path.string() + "\": " + std::strerror(errno);
        return result;
    }
    return LoadArmyStream(vars, in, path);
}

}  // namespace ordovan
