#pragma once
// The rules reference printed after a report: every weapon the army's squads carry with the
// profile its catalogue gives, then every special ability with its description, each once and
// sorted by name, on pages of their own. A description runs on over as many lines as it needs;
// a row never stands apart from its section's headings, which a page going on with a section
// repeats. What the catalogue does not describe is listed as such.

#include <string>
#include <vector>

#include "ordovan/core/ReportPage.h"

namespace ordovan {

// The text of a row the catalogue does not describe.
inline constexpr const char* kNotDescribed = "Not described in the catalogue.";

// The names the reference lists: those the army's squads hold, each once, sorted by name
// (letter case aside, then as stored).
struct ReferencedNames {
    std::vector<std::string> weapons;
    std::vector<std::string> abilities;
    bool Empty() const { return weapons.empty() && abilities.empty(); }
};
ReferencedNames ReferencedRules(const ComVars& vars);

// The reference from the current page on, which must be a fresh one; nothing when the army
// holds no weapon and no ability.
void PrintRulesReference(const ReportPage& page, const ReferencedNames& names);

}  // namespace ordovan
