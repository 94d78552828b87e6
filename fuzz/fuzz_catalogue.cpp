// Fuzz target: loading a race catalogue into the 99 slots.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/ProfileFile.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/SquadRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto vars = std::make_unique<ordovan::ComVars>();
    ordovan::LoadCatalogue(*vars, korvath::ProfileFile::Parse(
                                      std::string_view(reinterpret_cast<const char*>(data), size)));
    // The input is the catalogue text itself, so the bytes pass through the INI parser and the
    // loader first. No result is compared with anything: a run fails by crashing, hanging or
    // tripping a sanitizer.
    for (const ordovan::GroupInfo& g : ordovan::kGroups)
        (void)ordovan::TroopRun(*vars, g.Code);
    // This visits every slot, filled or not, so the option parsers also meet entries that the
    // input left empty.
    for (const auto& troop : vars->TroopCatalog) {
        for (const std::string& line : troop.R_WeaponList)
            (void)ordovan::SubstituteOptions(line);
        for (const std::string& line : troop.SpecialList) {
            (void)ordovan::SpecialRoom(line, troop.SpecialCount, troop.Specials, {});
        }
    }
    return 0;
}
