/*
 * Copies and compares army records member by member, going down from the chains to units to
 * squads. Copies carry the Id of their original, while the comparisons leave Id out, so that two
 * records count as alike by what they hold. Chains are compared in step from their first record,
 * so the same records in another order are not alike.
 */
#include "ArmyCopy.h"

namespace ordovan {

// A member added to ModelRec has to be added here and in SameSquad too: a copy would lose it, and
// an edit of it alone would pass as no change.
std::unique_ptr<ModelRec> CloneSquad(const ModelRec& squad) {
    auto copy = std::make_unique<ModelRec>();
    copy->Id = squad.Id;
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
    copy->Id = unit.Id;
    copy->Name = unit.Name;
    copy->Group = unit.Group;
    copy->Points = unit.Points;
    for (const ModelRec* s = unit.Squads.First(); s != nullptr; s = s->Next.get())
        copy->Squads.Append(CloneSquad(*s));
    return copy;
}

// Id and Next are left as they are, so pointers to the unit itself still hold; its former squads
// are replaced, and pointers to them do not.
void RestoreUnit(UnitRec& unit, UnitRec&& from) {
    unit.Name = std::move(from.Name);
    unit.Group = std::move(from.Group);
    unit.Points = std::move(from.Points);
    unit.Squads = std::move(from.Squads);
}

Chain<UnitRec> CopyUnits(const Chain<UnitRec>& units) {
    Chain<UnitRec> copy;
    for (const UnitRec* u = units.First(); u != nullptr; u = u->Next.get())
        copy.Append(CloneUnit(*u));
    return copy;
}

ArmyChains CopyArmy(const ArmyChains& army) {
    ArmyChains copy;
    for (std::size_t g = 0; g < army.size(); ++g)
        copy[g] = CopyUnits(army[g]);
    return copy;
}

bool SameSquad(const ModelRec& a, const ModelRec& b) {
    return a.Name == b.Name && a.Points == b.Points && a.SquadTotal == b.SquadTotal &&
           a.Size == b.Size && a.Min == b.Min && a.Max == b.Max && a.F_Arm == b.F_Arm &&
           a.S_Arm == b.S_Arm && a.R_Arm == b.R_Arm && a.Chars == b.Chars &&
           a.Weapons.Lines() == b.Weapons.Lines() && a.RWeapons.Lines() == b.RWeapons.Lines() &&
           a.AWeapons.Lines() == b.AWeapons.Lines() && a.Specials.Lines() == b.Specials.Lines();
}

bool SameUnit(const UnitRec& a, const UnitRec& b) {
    if (a.Name != b.Name || a.Group != b.Group || a.Points != b.Points)
        return false;
    const ModelRec* s = a.Squads.First();
    const ModelRec* t = b.Squads.First();
    for (; s != nullptr && t != nullptr; s = s->Next.get(), t = t->Next.get()) {
        if (!SameSquad(*s, *t))
            return false;
    }
    // Both must have run out: a longer chain with the same beginning is a difference.
    return s == nullptr && t == nullptr;
}

bool SameArmy(const ArmyChains& a, const ArmyChains& b) {
    for (std::size_t g = 0; g < a.size(); ++g) {
        const UnitRec* u = a[g].First();
        const UnitRec* v = b[g].First();
        for (; u != nullptr && v != nullptr; u = u->Next.get(), v = v->Next.get()) {
            if (!SameUnit(*u, *v))
                return false;
        }
        if (u != nullptr || v != nullptr)
            return false;
    }
    return true;
}

}  // namespace ordovan
