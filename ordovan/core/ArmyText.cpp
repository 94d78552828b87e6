#include "ArmyText.h"

#include "common/TextFields.h"

namespace ordovan {

using korvath::DecimalText;
using korvath::GetField;
using korvath::Utf8Text;

namespace {

// Names joined by ", ": field `field` of every entry of the lists (0: the whole entry, as a
// standard weapon is only its name and that may hold a comma).
std::string Names(std::initializer_list<const SortedList*> lists, int field) {
    std::string out;
    for (const SortedList* list : lists) {
        for (const std::string& entry : *list) {
            if (!out.empty())
                out += ", ";
            out += Utf8Text(field == 0 ? entry : GetField(entry, field));
        }
    }
    return out;
}

}  // namespace

std::string ArmyText(const ComVars& vars, int pointsLimit) {
    const std::int32_t total = ArmyTotal(vars);
    std::string text = Utf8Text(vars.RaceName) + " army: " + DecimalText(total) + " points";
    if (pointsLimit > 0)
        text += " (limit " + DecimalText(pointsLimit) + ")";
    text += "\n";
    for (int g = 0; g < kGroupCount; ++g) {
        const Chain<UnitRec>& chain = vars.GroupList[static_cast<std::size_t>(g)];
        if (chain.Empty())
            continue;
        text += "\n" + std::string(kGroups[static_cast<std::size_t>(g)].DisplayName) + "\n";
        for (const UnitRec* unit = chain.First(); unit != nullptr; unit = unit->Next.get()) {
            text += "  " + Utf8Text(unit->Name) + ": " + DecimalText(UnitTotal(*unit)) + "\n";
            for (const ModelRec* s = unit->Squads.First(); s != nullptr; s = s->Next.get()) {
                text += "    " + DecimalText(s->Size) + " " + Utf8Text(s->Name) + ": " +
                        DecimalText(s->SquadTotal) + " (" + Utf8Text(s->Points) + " per model)\n";
                const std::string standard = Names({&s->Weapons}, 0);
                const std::string chosen = Names({&s->RWeapons, &s->AWeapons}, 1);
                if (!standard.empty() || !chosen.empty()) {
                    text += "      Weapons: " + standard +
                            (!standard.empty() && !chosen.empty() ? "; " : "") + chosen + "\n";
                }
                if (const std::string abilities = Names({&s->Specials}, 2); !abilities.empty())
                    text += "      Abilities: " + abilities + "\n";
            }
        }
    }
    text += "\nTotal: " + DecimalText(total) + "\n";
    return text;
}

}  // namespace ordovan
