#pragma once
// Shared by the army tests: a ComVars loaded with the army fixtures' catalogue, and helpers to
// build units and squads in code.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "ordovan/core/Catalogue.h"
#include "ordovan/core/ComVars.h"
#include "ordovan/core/SquadPoints.h"
#include "ordovan/core/UnitDraft.h"

namespace testing {

inline std::filesystem::path ArmyFixtures() {
    return std::filesystem::path(KORVATH_FIXTURES) / "armies";
}

inline std::unique_ptr<ordovan::ComVars> CatalogueVars() {
    auto vars = std::make_unique<ordovan::ComVars>();
    ordovan::LoadCatalogue(*vars, ArmyFixtures());
    return vars;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Appends a unit to a group (0..4), makes it CurrentUnit and gives it.
inline ordovan::UnitRec* AddUnit(ordovan::ComVars& vars, int group, const std::string& name) {
    vars.CurrentGroup = ordovan::kGroups[static_cast<std::size_t>(group)].Code;
    ordovan::UnitRec* unit = ordovan::NewUnit(vars);
    unit->Name = name;
    unit->Group = ordovan::kGroups[static_cast<std::size_t>(group)].DisplayName;
    vars.CurrentUnit = unit;
    return unit;
}

// The army's own record of CurrentUnit (which the windows see read-only).
inline ordovan::UnitRec& CurrentUnitOf(ordovan::ComVars& vars) {
    for (auto& chain : vars.GroupList) {
        if (ordovan::UnitRec* unit = chain.Find(vars.CurrentUnit))
            return *unit;
    }
    return *vars.DetachedUnit;
}

// Appends a squad of a catalogue troop type to the current unit, priced.
inline ordovan::ModelRec* AddSquad(ordovan::ComVars& vars, const std::string& troop, int size) {
    ordovan::UnitRec& unit = CurrentUnitOf(vars);
    const int slot = ordovan::FindTroop(vars, troop, ordovan::GroupCodeOfUnit(unit));
    ordovan::ModelRec* squad = ordovan::NewSquad(vars, unit);
    if (slot != 0)
        ordovan::CopyTroopToSquad(vars.Troop(slot), *squad);
    squad->Name = troop;
    squad->Size = static_cast<std::uint8_t>(size);
    ordovan::PriceAndStoreSquad(*squad, slot != 0 ? vars.Troop(slot).Points : "0");
    return squad;
}

// A unit of plain squads (troop type and size each; a troop type the group lacks gives a
// squad of that name at no cost), as the unit dialog hands a unit back to the army.
inline ordovan::UnitDraft DraftUnit(ordovan::ComVars& vars, int group, const std::string& name,
                                    const std::vector<std::pair<std::string, int>>& squads) {
    const ordovan::UnitRec* unit = AddUnit(vars, group, name);
    for (const auto& [troop, size] : squads)
        AddSquad(vars, troop, size);
    vars.CurrentUnit = nullptr;
    return ordovan::UnitDraft(vars.GroupList[static_cast<std::size_t>(group)].Unlink(unit));
}

// A stream whose device fails after a number of bytes (the read reports an error, not the end).
class FailingBuffer : public std::streambuf {
public:
    FailingBuffer(std::string bytes, std::size_t failAfter)
        : bytes_(std::move(bytes)), failAfter_(failAfter) {}

protected:
    int_type underflow() override {
        if (pos_ >= failAfter_)
            throw std::ios_base::failure("device error");
        if (pos_ >= bytes_.size())
            return traits_type::eof();
        setg(&bytes_[pos_], &bytes_[pos_], &bytes_[pos_] + 1);
        return traits_type::to_int_type(bytes_[pos_++]);
    }

private:
    std::string bytes_;
    std::size_t failAfter_;
    std::size_t pos_ = 0;
};

class FailingStream : public std::istream {
public:
    FailingStream(std::string bytes, std::size_t failAfter)
        : std::istream(nullptr), buffer_(std::move(bytes), failAfter) {
        rdbuf(&buffer_);
    }

private:
    FailingBuffer buffer_;
};

// An army of `units` TR units without squads, as the file holds it.
inline std::string ArmyOfEmptyUnits(int units) {
    std::string bytes = "Valdrin\r\n";
    for (int i = 0; i < units; ++i)
        bytes += "TR\r\nUnit " + std::to_string(i) + "\r\n**\r\n";
    return bytes;
}

}  // namespace testing
