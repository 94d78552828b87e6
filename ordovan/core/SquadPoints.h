#pragma once
// The points rule: the cost of one squad from the base points of its troop type and the
// replaceable weapons, additional weapons and special abilities it carries.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ordovan/core/ComVars.h"

namespace ordovan {

struct SquadPrice {
    std::int32_t perModel = 0;
    std::int32_t oncePerSquad = 0;
    std::int32_t squad = 0;  // size x perModel + oncePerSquad
};

// Every sum stays inside the 32-bit signed range (it saturates instead of wrapping).
SquadPrice PriceSquad(std::string_view basePoints, const std::vector<std::string>& replaceable,
                      const std::vector<std::string>& additional,
                      const std::vector<std::string>& specials, int size);

// Prices a squad from its own lists and size with the given base points, and stores the
// per-model text in Points and the result in SquadTotal.
void PriceAndStoreSquad(ModelRec& squad, std::string_view basePoints);

}  // namespace ordovan
