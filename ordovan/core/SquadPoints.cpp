/*
 * Turns a squad's text entries into points. Costs that apply to each model are summed first and
 * multiplied by the squad size, then the costs counted once are added; PriceAndStoreSquad runs
 * this over the squad's own lists and writes the outcome back into the record.
 */
#include "SquadPoints.h"

#include "common/TextFields.h"

namespace ordovan {

using korvath::GetField;
using korvath::NumberOf;
using korvath::SaturatingAdd;

SquadPrice PriceSquad(std::string_view basePoints, const std::vector<std::string>& replaceable,
                      const std::vector<std::string>& additional,
                      const std::vector<std::string>& specials, int size) {
    SquadPrice price;
    price.perModel = NumberOf(basePoints);
    for (const std::string& entry : replaceable) {
        price.perModel = SaturatingAdd(price.perModel, NumberOf(GetField(entry, 2)));
    }
    for (const std::string& entry : additional) {
        price.perModel = SaturatingAdd(price.perModel, NumberOf(GetField(entry, 2)));
    }
    for (const std::string& entry : specials) {
        // An ability keeps its cost one field later than a weapon does, and only a fourth field of
        // exactly 1 keeps that cost out of the per-model sum.
        const std::int32_t cost = NumberOf(GetField(entry, 3));
        if (GetField(entry, 4) == "1") {
            price.oncePerSquad = SaturatingAdd(price.oncePerSquad, cost);
        } else {
            price.perModel = SaturatingAdd(price.perModel, cost);
        }
    }
    // The product is formed in 64 bits because two 32-bit factors could overflow before they are
    // saturated: 10 models at 12 points with 15 once give 120, then 135.
    const std::int64_t models = static_cast<std::int64_t>(size) * price.perModel;
    price.squad = SaturatingAdd(korvath::SaturateToInt32(models), price.oncePerSquad);
    return price;
}

void PriceAndStoreSquad(ModelRec& squad, std::string_view basePoints) {
    const SquadPrice price = PriceSquad(basePoints, squad.RWeapons.Lines(), squad.AWeapons.Lines(),
                                        squad.Specials.Lines(), squad.Size);
    squad.Points = korvath::DecimalText(price.perModel);
    squad.SquadTotal = price.squad;
}

}  // namespace ordovan
