#pragma once
// A player's clicks in the squad dialog, chosen at random: substitutions, additional weapons
// taken and given back, abilities taken and given back, sizes. Used by the round-trip tests
// and the fuzz target. `below(n)` gives a choice from 0 to n - 1.

#include <algorithm>

#include "ordovan/core/SquadDraft.h"

namespace testing {

template <typename Below>
void RandomSquadClicks(Below&& below, ordovan::SquadDraft& draft, const ordovan::AllModelRec& troop,
                       int maxSteps = 12) {
    const auto pick = [&](auto size) { return static_cast<std::size_t>(below(int(size))); };
    for (int steps = below(maxSteps); steps > 0; --steps) {
        switch (below(6)) {
            case 0:
                if (!draft.Slots().empty()) {
                    const std::size_t slot = pick(draft.Slots().size());
                    const auto options = draft.SlotOptions(slot);
                    if (!options.empty())
                        draft.Substitute(slot, options[pick(options.size())]);
                }
                break;
            case 1:
                if (draft.FreeWeaponSlots() > 0 && !draft.AvailableWeapons().Empty())
                    draft.TakeWeapon(
                        draft.AvailableWeapons()[pick(draft.AvailableWeapons().Count())]);
                break;
            case 2:
                if (!draft.Additions().Empty())
                    draft.GiveBackWeapon(draft.Additions()[pick(draft.Additions().Count())]);
                break;
            case 3:
                if (!draft.AvailableAbilities().Empty()) {
                    const std::string entry =
                        draft.AvailableAbilities()[pick(draft.AvailableAbilities().Count())];
                    if (draft.MayTakeAbility(entry))
                        draft.TakeAbility(entry);
                }
                break;
            case 4:
                if (!draft.Abilities().Empty())
                    draft.GiveBackAbility(draft.Abilities()[pick(draft.Abilities().Count())]);
                break;
            default: {
                const int low = std::min(troop.Min, troop.Max);
                draft.size = low + below(std::max(troop.Min, troop.Max) - low + 1);
            }
        }
    }
}

}  // namespace testing
