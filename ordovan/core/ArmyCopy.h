#pragma once
// Deep copies of army records: a squad with its four lists, a unit with its squads, the five
// group chains. A copy shares nothing with its original.

#include <array>
#include <memory>

#include "ordovan/core/ComVars.h"

namespace ordovan {

// The squad's identity, values and lists; its Next is left empty.
std::unique_ptr<ModelRec> CloneSquad(const ModelRec& squad);
// The unit's identity, values and a copy of each of its squads; its Next is left empty.
std::unique_ptr<UnitRec> CloneUnit(const UnitRec& unit);

// Puts the contents of `from` (name, group, points, squads) into `unit`, keeping the unit's
// place in its chain.
void RestoreUnit(UnitRec& unit, UnitRec&& from);

// The five group chains of an army, HQ to HS.
using ArmyChains = std::array<Chain<UnitRec>, kGroupCount>;
// A copy of every unit and squad of the chains.
ArmyChains CopyArmy(const ArmyChains& army);
Chain<UnitRec> CopyUnits(const Chain<UnitRec>& units);
// Whether two squads, or two units with their squads, are alike in every value and list.
bool SameSquad(const ModelRec& a, const ModelRec& b);
bool SameUnit(const UnitRec& a, const UnitRec& b);
// Whether two armies hold the same units and squads, every value and list alike.
bool SameArmy(const ArmyChains& a, const ArmyChains& b);

}  // namespace ordovan
