/*
 * Keeps one unit under sole ownership while it is edited, and recomputes its points text after
 * each change to its squads. Callers get const references to squads, and StoreSquad turns one back
 * into a writable record through Mutable. Take moves the unit out and leaves a null pointer, so
 * the draft's other methods must not be used after it.
 */
#include "UnitDraft.h"

#include "common/TextFields.h"
#include "ordovan/core/ArmyCopy.h"

namespace ordovan {

UnitDraft::UnitDraft(int group, std::string name) : unit_(std::make_unique<UnitRec>()) {
    unit_->Name = std::move(name);
    // The group indexes kGroups unchecked, so the caller must pass a valid one.
    unit_->Group = kGroups[static_cast<std::size_t>(group)].DisplayName;
    Total();
}

UnitDraft::UnitDraft(const UnitRec& unit) : unit_(CloneUnit(unit)) {
    Total();
}

UnitDraft::UnitDraft(std::unique_ptr<UnitRec> unit) : unit_(std::move(unit)) {
    Total();
}

const ModelRec& UnitDraft::AddSquad(const AllModelRec& troop) {
    auto squad = std::make_unique<ModelRec>();
    FillSquadFromTroop(*squad, troop);
    const ModelRec* added = unit_->Squads.Append(std::move(squad));
    Total();
    return *added;
}

void UnitDraft::WithdrawLastSquad() {
    unit_->Squads.Unlink(unit_->Squads.Last());
    Total();
}

ModelRec* UnitDraft::Mutable(const ModelRec& squad) {
    return unit_->Squads.Find(&squad);
}

void UnitDraft::StoreSquad(const ModelRec& squad, const SquadDraft& draft) {
    // A squad that is not found in this draft is left alone.
    if (ModelRec* s = Mutable(squad))
        draft.Store(*s);
    Total();
}

void UnitDraft::DeleteSquad(const ModelRec& squad) {
    unit_->Squads.Unlink(&squad);
    if (unit_->Squads.Empty())
        unit_->Name.clear();
    Total();
}

std::unique_ptr<UnitRec> UnitDraft::Take() {
    return std::move(unit_);
}

void UnitDraft::Total() {
    unit_->Points = korvath::DecimalText(UnitTotal(*unit_));
}

}  // namespace ordovan
