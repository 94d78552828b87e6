#pragma once
// Deep copies of army records: a squad with its four lists, a unit with its squads, the five
// group chains. A copy shares nothing with its original.

#include <memory>

#include "ordovan/core/ComVars.h"

namespace ordovan {

// The squad's values and lists; its Next is left empty.
std::unique_ptr<ModelRec> CloneSquad(const ModelRec& squad);
// The unit's values and a copy of each of its squads; its Next is left empty.
std::unique_ptr<UnitRec> CloneUnit(const UnitRec& unit);

// Puts the contents of `from` (name, group, points, squads) into `unit`, keeping the unit's
// place in its chain.
void RestoreUnit(UnitRec& unit, UnitRec&& from);

}  // namespace ordovan
