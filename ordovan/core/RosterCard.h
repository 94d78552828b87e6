#pragma once
// The roster card of one unit: a header box with its name, group and points, then for every
// squad a shaded characteristics table, one row per weapon and one per special ability.

#include <array>
#include <optional>
#include <string>

#include "ordovan/core/ReportPage.h"

namespace ordovan {

struct FoundLine {
    bool found;
    std::size_t index;  // the first equal line, or the line count when none
};
// Whole lines compared case-sensitively from the first.
FoundLine FindExact(const std::string& text, const TextList& list);

// A weapon as the catalogue describes it (a line of its weapon specifications).
struct WeaponProfile {
    std::string name, range, strength, piercing, type, description;
};
std::optional<WeaponProfile> DescribedWeapon(const ComVars& vars, const std::string& name);
// A special ability as the catalogue describes it.
struct AbilityProfile {
    std::string name, description;
};
std::optional<AbilityProfile> DescribedAbility(const ComVars& vars, const std::string& name);

// A heading of the card's symbol font: the symbol, the heading from 7 mm and the symbol again
// at `secondSymbolMm`, in 12-point cells.
void SymbolHeading(const ReportPage& page, int X, int y, const char* symbol,
                   const std::string& heading, double secondSymbolMm);

// The texts of a card's header boxes, label and value: the unit's name, its force group and
// its points, labelled in the race's word for a unit.
struct HeaderText {
    std::string label, value;
};
std::array<HeaderText, 3> CardHeaderTexts(const ComVars& vars, const UnitRec& unit);

// The card's page header; moves Y down by 16 mm.
void RosterCardHeader(const ReportPage& page, const UnitRec& unit, int x, int& y);
// Draws the card beginning on the current page; breaks pages through CheckNewPage.
void PrintRosterCard(const ReportPage& page, const UnitRec& unit);

}  // namespace ordovan
