#pragma once
// Shared by the army tests: a ComVars loaded with the army fixtures' catalogue, and helpers to
// build units and squads in code.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>

#include "ordovan/core/Catalogue.h"
#include "ordovan/core/ComVars.h"
#include "ordovan/core/SquadPoints.h"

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

// Appends a unit to a group (0..4) and gives it.
inline ordovan::UnitRec* AddUnit(ordovan::ComVars& vars, int group, const std::string& name) {
    vars.CurrentGroup = ordovan::kGroups[static_cast<std::size_t>(group)].Code;
    ordovan::UnitRec* unit = ordovan::NewUnit(vars);
    unit->Name = name;
    unit->Group = ordovan::kGroups[static_cast<std::size_t>(group)].DisplayName;
    vars.CurrentUnit = unit;
    return unit;
}

// Appends a squad of a catalogue troop type to the current unit, priced.
inline ordovan::ModelRec* AddSquad(ordovan::ComVars& vars, const std::string& troop, int size) {
    const int slot = ordovan::FindTroop(vars, troop, ordovan::GroupCodeOfUnit(*vars.CurrentUnit));
    ordovan::ModelRec* squad = ordovan::NewSquad(vars);
    if (slot != 0)
        ordovan::CopyTroopToSquad(vars, slot);
    squad->Name = troop;
    squad->Size = static_cast<std::uint8_t>(size);
    ordovan::PriceAndStoreSquad(*squad, slot != 0 ? vars.Troop(slot).Points : "0");
    return squad;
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
