#pragma once
// Army lists written by hand or by other tools, read into an army openly: every line is listed
// in a review with what it became or why it was not used, and nothing is guessed.
//
// The forms read, line by line (blank lines are passed over):
//   a group heading: "+ Troopers +", "== Troopers ==", "## Troops", or the group's name, code or
//     button caption alone ("Heavy Support");
//   a unit: a name with its points in brackets or after a dash ("First Line [160pts]",
//     "160 - First Line", "First Line - 160 pts"), or a plain name ending in ":" ("First Line:");
//   a squad: a size and a troop type ("10x Line Troopers", "10 Line Troopers"), its options
//     after a colon or in parentheses, separated by commas ("5 Scouts: Frag Charges",
//     "1x Marshal (Battle Standard, Plasma Pistol)"); points in brackets are passed over;
//   the title (the first line, when it names the race or says "army") and a total ("Total: 573")
//     are noted and passed over: the army is priced again.
// Names are matched to the catalogue ignoring letter case, spaces and punctuation: a troop type
// under the group's code (under any, before the first heading), an option among what the troop
// type offers (a replaceable weapon's substitutes, an additional weapon, an ability; a standard
// weapon or a default is already there). What matches no troop type or option, or more than
// one, and a size outside the troop type's limits, is not used and the review says why. A
// squad before any unit line starts a unit named after its troop type.

#include <string>
#include <string_view>
#include <vector>

#include "ordovan/core/ComVars.h"

namespace ordovan {

struct ImportedLine {
    std::size_t number = 0;  // from 1
    std::string text;        // as given (UTF-8)
    std::string became;      // what it became, or why it was not used
    bool used = true;        // false: the line (or one of its options) was not used
};

struct ArmyImportReview {
    std::vector<ImportedLine> lines;
    bool Complete() const;  // every line used
};

// Whether a text is a list of another form (not an army's own text, which ImportArmyText reads).
bool IsForeignList(std::string_view text);
// Reads the list into the (already emptied) chains of vars with the catalogue in vars; what
// matched is in the chains, every squad priced as the squad dialog would store it.
ArmyImportReview ImportForeignList(ComVars& vars, std::string_view text);
// The review as text: "line N: TEXT\n  -> what it became" for each line, then how many lines
// were not used.
std::string ImportReviewText(const ArmyImportReview& review);

}  // namespace ordovan
