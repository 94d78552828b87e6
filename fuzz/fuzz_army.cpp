// Fuzz target: reading an army list file against a fixed catalogue (CR or LF line ends, a
// byte-order mark, files cut short), then writing it back, building the tree texts, and
// finding how the army differs from the catalogue and making every repair.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "common/ProfileFile.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyTree.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/CatalogueChanges.h"

namespace {
constexpr const char* kCatalogue =
    "[Race]\nName=Valdrin\n"
    "[Troop1]\nName=Marshal\nPoints=50\nType=HQ\nMin=1\nMax=1\nA_Weapon1=Frag Charges,2\n"
    "R_Weapon1=A,Pistol,Plasma Pistol,5\nSpecial1=1,Battle Standard,15,1\n"
    "[Troop2]\nName=Line Troopers\nPoints=8\nType=TR\nMin=10\nMax=20\n"
    "[Troop3]\nName=Scouts\nPoints=$A\nType=TR\nMin=5\nMax=10\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const korvath::ProfileFile catalogue = korvath::ProfileFile::Parse(kCatalogue);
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
