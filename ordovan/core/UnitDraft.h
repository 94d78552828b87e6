#pragma once
// The unit being built or edited in the unit dialog, apart from the army: its name, its group
// and its squads. The dialog changes only its draft; Accept hands the draft back, and the army
// takes it through ArmyDocument::AddUnit or EditUnit. Cancel drops it.

#include <cstddef>
#include <memory>
#include <string>

#include "ordovan/core/ComVars.h"
#include "ordovan/core/SquadDraft.h"

namespace ordovan {

class UnitDraft {
public:
    // A new unit of a group (0..4) with the name it starts with.
    UnitDraft(int group, std::string name);
    // A copy of a unit of the army: its squads keep their identities.
    explicit UnitDraft(const UnitRec& unit);
    // A unit made elsewhere (read from a text, built by a program), whole.
    explicit UnitDraft(std::unique_ptr<UnitRec> unit);
    UnitDraft(UnitDraft&&) noexcept = default;
    UnitDraft& operator=(UnitDraft&&) noexcept = default;

    // The unit as drafted (its points are the sum of its squads').
    const UnitRec& Unit() const { return *unit_; }
    const std::string& Name() const { return unit_->Name; }
    void SetName(std::string name) { unit_->Name = std::move(name); }

    // Appends a new squad of a troop type, as a new squad starts (FillSquadFromTroop), and
    // gives it; the squad dialog then configures it.
    const ModelRec& AddSquad(const AllModelRec& troop);
    // Takes back the squad added last (the squad dialog was cancelled on it).
    void WithdrawLastSquad();
    // Stores a configured squad into the squad of the draft it was opened on.
    void StoreSquad(const ModelRec& squad, const SquadDraft& draft);
    // Deletes a squad; the only squad gone empties the unit's name too (the dialog's edit box
    // keeps showing the name and writes it back with the next change).
    void DeleteSquad(const ModelRec& squad);

    // The unit, for the army: the draft is left empty.
    std::unique_ptr<UnitRec> Take();

private:
    ModelRec* Mutable(const ModelRec& squad);
    void Total();

    std::unique_ptr<UnitRec> unit_;
};

}  // namespace ordovan
