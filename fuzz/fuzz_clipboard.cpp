// Fuzz target: what another program put on the clipboard under our type, read as units and as
// a squad, and pasted into an army (into each group, and each unit where it came from); every
// paste undone gives the army back byte for byte, and redone gives the pasted army again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzCatalogue.h"
#include "common/ProfileFile.h"
#include "ordovan/core/ArmyClipboard.h"
#include "ordovan/core/ArmyDocument.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/Catalogue.h"

namespace {
// Scouts stand in Fast Attack too: a unit of Scouts fits there.
const std::string kCatalogue = std::string(fuzzing::kArmyCatalogue) +
                               "[Troop4]\nName=Scouts\nPoints=9\nType=FA\nMin=5\nMax=10\n";
constexpr const char* kArmy =
    "Valdrin\r\nHQ\r\nCommand\r\nMarshal\r\n1\r\nRW$\r\nAW$\r\nFrag Charges,2\r\nSP$\r\n**\r\n"
    "TR\r\nFirst Line\r\nScouts\r\n5\r\nRW$\r\nAW$\r\nSP$\r\n";

// A step undone must give back the army before it, redone the army after it.
void UndoAndRedo(ordovan::ArmyDocument& document, const ordovan::ComVars& vars,
                 const std::string& before) {
    const std::string after = ordovan::ArmyFileText(vars);
    if (!document.Undo() || ordovan::ArmyFileText(vars) != before)
        __builtin_trap();
    if (!document.Redo() || ordovan::ArmyFileText(vars) != after)
        __builtin_trap();
    document.Undo();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const korvath::ProfileFile catalogue = korvath::ProfileFile::Parse(kCatalogue);
    auto vars = std::make_unique<ordovan::ComVars>();
    ordovan::LoadCatalogue(*vars, catalogue);
    std::istringstream in(kArmy);
    (void)ordovan::ReadArmy(*vars, in);
    ordovan::ArmyDocument document(*vars);
    const std::string before = ordovan::ArmyFileText(*vars);
    const std::string_view records(reinterpret_cast<const char*>(data), size);
    for (int group = -1; group < ordovan::kGroupCount; ++group) {
        auto read = ordovan::ReadClipboardUnits(*vars, records);
        if (read.ok() && document.PasteUnits(std::move(read), group, 0).ok())
            UndoAndRedo(document, *vars, before);
        else if (ordovan::ArmyFileText(*vars) != before)
            __builtin_trap();  // a refused paste changed the army
    }
    auto squad = ordovan::ReadClipboardSquad(*vars, records);
    if (squad.ok() && document.PasteSquad(std::move(squad), *vars->GroupList[2].First()).ok())
        UndoAndRedo(document, *vars, before);
    return 0;
}
