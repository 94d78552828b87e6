// Fuzz target: reading an army list file against a fixed catalogue (CR or LF line ends, a
// byte-order mark, files cut short), then writing it back, building the tree texts, and
// finding how the army differs from the catalogue and making every repair.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "FuzzCatalogue.h"
#include "common/ProfileFile.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyTree.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/CatalogueChanges.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const korvath::ProfileFile catalogue =
        korvath::ProfileFile::Parse(fuzzing::kArmyCatalogue);
    auto vars = std::make_unique<ordovan::ComVars>();
    ordovan::LoadCatalogue(*vars, catalogue);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    (void)ordovan::ReadArmy(*vars, in);
    (void)ordovan::ArmyFileText(*vars);
    (void)ordovan::BuildArmyTree(*vars);
    const std::string before = ordovan::ArmyFileText(*vars);
    const bool repaired = ordovan::RepairCatalogueChanges(
        *vars, ordovan::AllChanges(ordovan::FindCatalogueChanges(*vars)));
    if (repaired && ordovan::ArmyFileText(*vars) == before)
        __builtin_trap();  // a repair reported made changed nothing
    for (const auto& change : ordovan::AllChanges(ordovan::FindCatalogueChanges(*vars))) {
        if (change.repairable)
            __builtin_trap();  // every repair made leaves none to make
    }
    return 0;
}
