#pragma once
// Shared by the army tests: a ComVars loaded with the army fixtures' catalogue, and helpers to
// build units and squads in code.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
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

}  // namespace testing
