// Fuzz target: an army built as the dialogs build it (squads filled from the catalogue, then
// substitutions, additions, abilities and sizes chosen through SquadDraft, reopened and changed
// again), written and read back, must come back the same: every unit, squad, list and price.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "common/ProfileFile.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/SquadDraft.h"
#include "ordovan/core/SquadRules.h"
#include "ordovan/core/UnitRules.h"
#include "tests/support/SquadClicks.h"

namespace {

// The entries are awkward to write and read back on purpose: weapons named like the army file's
// own list markers (RW$, AW$, SP$), names that differ in case alone (Smoke Charges, smoke
// charges), a minimum of 10 above a maximum of 5, an empty weapon to replace, a price that is no
// number and a negative one.
constexpr const char* kCatalogue =
    "[Race]\nName=Testfolk\n"
    "[Troop1]\nName=Captain\nPoints=40\nType=HQ\nMin=1\nMax=1\nWeapons=3\nWeapon1=Sword\n"
    "R_Weapon1=A,Pistol,Plasma Pistol,5\nSpecials=1,1\nSpecial1=1,Banner,15,1\n"
    "[Troop2]\nName=Duelists\nPoints=10\nType=HQ\nMin=2\nMax=6\nWeapons=6\nWeapon1=Sword\n"
    "R_Weapon1=A,Rifle,Long Carbine,3,Axe,1\nR_Weapon2=B,Pistol,Plasma Pistol,5,Zweihander,2\n"
    "R_Weapon3=C,pistol,Axe,1\nR_Weapon4=D,Knife,Zweihander,2,Rifle,0\n"
    "A_Weapon1=Smoke Charges,2\nA_Weapon2=smoke charges,3\nA_Weapon3=Frag,1\n"
    "Specials=2,1,1\nSpecial1=1,Infiltrate,1,0\nSpecial2=1,Veterans,4,0\n"
    "Special3=2,Signal Banner,15,1\n"
    "[Troop3]\nName=Line\nPoints=8\nType=TR\nMin=10\nMax=5\nWeapons=2\nWeapon1=Rifle\n"
    "Weapon2=Knife\nR_Weapon1=A,Rifle,Long Carbine,3\n"
    "[Troop4]\nName=Odd Lot\nPoints=5\nType=TR\nMin=1\nMax=3\nWeapons=4\nWeapon1=RW$\n"
    "Weapon2=Knife\nR_Weapon1=A,,Plasma Pistol,5\nR_Weapon2=B,Rifle,Long Carbine,3,\n"
    "R_Weapon3=C,**,Axe,1\nA_Weapon1=AW$\nA_Weapon2=Frag Charges,1\nSpecial1=SP$\n"
    "Specials=3,3\nSpecial2=1,Drill,$A,1\nSpecial3=1,Zeal,-2,0\n"
    "[Troop5]\nName=Guns\nPoints=60\nType=HS\nMin=1\nMax=3\nWeapons=1\n"
    "R_Weapon1=A,Cannon,Mortar,10,Volley Gun,5\n";

// Choices taken from the fuzzer's bytes; zeros once they run out.
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // Takes one byte modulo bound: byte 200 with bound 7 gives 4. A bound of 1 or less uses up no
    // byte.
    int Below(int bound) {  // 0 .. bound - 1
        if (bound <= 1)
            return 0;
        const int v = pos_ < size_ ? data_[pos_++] : 0;
        return v % bound;
    }
    // The length is drawn first, then that many raw bytes follow, so the text may hold zero bytes
    // and line ends. It comes out shorter when the input ends.
    std::string Text(int maxLength) {
        std::string text;
        for (int n = Below(maxLength + 1); n > 0 && pos_ < size_; --n)
            text += static_cast<char>(data_[pos_++]);
        return text;
    }

private:
    // The bytes are borrowed, not copied, so they must outlive this object.
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Aborting makes the fuzzer report the input as a crash; the message says which comparison failed.
[[noreturn]] void Differs(const char* what) {
    std::fprintf(stderr, "round trip changed %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const korvath::ProfileFile catalogue = korvath::ProfileFile::Parse(kCatalogue);
    Choices c(data, size);
    auto built = std::make_unique<ordovan::ComVars>();
    ordovan::LoadCatalogue(*built, catalogue);
    for (int units = c.Below(7); units > 0; --units) {
        const int group = c.Below(ordovan::kGroupCount);
        // NewUnit is passed no group, so the group's code is put into CurrentGroup before the
        // call.
        built->CurrentGroup = ordovan::kGroups[static_cast<std::size_t>(group)].Code;
        ordovan::UnitRec* unit = ordovan::NewUnit(*built);
        unit->Group = ordovan::kGroups[static_cast<std::size_t>(group)].DisplayName;
        // A line end inside a name would shift the lines read after it, so the raw bytes are first
        // made into a one-line name.
        unit->Name = ordovan::OneLineName(c.Text(12));
        built->CurrentUnit = unit;
        const std::vector<int> troops = ordovan::TroopRun(*built, built->CurrentGroup);
        // This catalogue has troops of types HQ, TR and HS alone; a unit in another group stays
        // without squads and no byte is spent on their number.
        for (int squads = troops.empty() ? 0 : c.Below(4); squads > 0; --squads) {
            const ordovan::AllModelRec& troop =
                built->Troop(troops[static_cast<std::size_t>(c.Below(int(troops.size())))]);
            ordovan::ModelRec& squad = *ordovan::NewSquad(*built, *unit);
            ordovan::FillSquadFromTroop(squad, troop);
            // Each of the 1 to 3 rounds opens a new draft on what the round before stored, so
            // choices are also made on top of earlier ones.
            for (int openings = 1 + c.Below(3); openings > 0; --openings) {
                ordovan::SquadDraft draft(&troop, squad);
                testing::RandomSquadClicks([&](int n) { return c.Below(n); }, draft, troop);
                draft.Store(squad);
            }
        }
        // The unit's points are totalled once all its squads are stored, since this text is
        // written to the file and compared below.
        unit->Points = std::to_string(ordovan::UnitTotal(*unit));
    }

    const std::string text = ordovan::ArmyFileText(*built);
    auto read = std::make_unique<ordovan::ComVars>();
    ordovan::LoadCatalogue(*read, catalogue);
    std::istringstream in(text);
    const ordovan::LoadResult result = ordovan::ReadArmy(*read, in);
    // The squads all come from the same catalogue, so a name reported as unknown means that
    // writing or reading altered it.
    if (!result.ok() || !result.notInCatalogue.empty())
        Differs("the file's acceptance");
    for (int g = 0; g < ordovan::kGroupCount; ++g) {
        const ordovan::UnitRec* a = built->GroupList[static_cast<std::size_t>(g)].First();
        const ordovan::UnitRec* b = read->GroupList[static_cast<std::size_t>(g)].First();
        // The two chains are walked in step. If one is longer, its pointer is still set after the
        // loop, which the check behind it reports.
        for (; a != nullptr && b != nullptr; a = a->Next.get(), b = b->Next.get()) {
            if (a->Name != b->Name || a->Group != b->Group || a->Points != b->Points)
                Differs("a unit");
            const ordovan::ModelRec* s = a->Squads.First();
            const ordovan::ModelRec* t = b->Squads.First();
            for (; s != nullptr && t != nullptr; s = s->Next.get(), t = t->Next.get()) {
                if (s->Name != t->Name || s->Size != t->Size || s->Points != t->Points ||
                    s->SquadTotal != t->SquadTotal)
                    Differs("a squad's size or points");
                if (s->Weapons.Lines() != t->Weapons.Lines() ||
                    s->RWeapons.Lines() != t->RWeapons.Lines() ||
                    s->AWeapons.Lines() != t->AWeapons.Lines() ||
                    s->Specials.Lines() != t->Specials.Lines())
                    Differs("a squad's lists");
            }
            if (s != nullptr || t != nullptr)
                Differs("the number of squads");
        }
        if (a != nullptr || b != nullptr)
            Differs("the number of units");
    }
    // Writing the army just read must give the same bytes, which also catches a difference in
    // something the walk above does not compare.
    if (ordovan::ArmyFileText(*read) != text)
        Differs("the file's bytes");
    return 0;
}
