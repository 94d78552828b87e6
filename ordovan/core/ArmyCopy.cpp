#include "ArmyCopy.h"

namespace ordovan {

std::unique_ptr<ModelRec> CloneSquad(const ModelRec& squad) {
    auto copy = std::make_unique<ModelRec>();
    copy->Name = squad.Name;
    copy->Points = squad.Points;
    copy->SquadTotal = squad.SquadTotal;
    copy->Size = squad.Size;
    copy->Min = squad.Min;
    copy->Max = squad.Max;
    copy->F_Arm = squad.F_Arm;
    copy->S_Arm = squad.S_Arm;
    copy->R_Arm = squad.R_Arm;
    copy->Chars = squad.Chars;
    copy->Weapons = squad.Weapons;
    copy->RWeapons = squad.RWeapons;
    copy->AWeapons = squad.AWeapons;
    copy->Specials = squad.Specials;
    return copy;
}

std::unique_ptr<UnitRec> CloneUnit(const UnitRec& unit) {
    auto copy = std::make_unique<UnitRec>();
    copy->Name = unit.Name;
    copy->Group = unit.Group;
    copy->Points = unit.Points;
    for (const ModelRec* s = unit.Squads.First(); s != nullptr; s = s->Next.get())
        copy->Squads.Append(CloneSquad(*s));
    return copy;
}

void RestoreUnit(UnitRec& unit, UnitRec&& from) {
    unit.Name = std::move(from.Name);
    unit.Group = std::move(from.Group);
    unit.Points = std::move(from.Points);
    unit.Squads = std::move(from.Squads);
}

}  // namespace ordovan
