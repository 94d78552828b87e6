#pragma once
// Army lists written by hand or by other tools, read into an army openly: every line is listed
// in a review with what it became or why it was not used, and nothing is guessed.
//
// The forms read, line by line (blank lines are passed over):
//   a group heading: "+ Troopers +", "== Troopers ==", "## Troops", or the group's name, code or
//     button caption alone ("Heavy Support");
//   a unit: a name with its points in brackets or after a dash ("First Line [160pts]",
//     "160 - First Line", "First Line - 160 pts"), or a plain name ending in ":" ("First Line:");
//   a unit with its squads on one line: the unit's part, a colon, then squads separated by
//     commas or semicolons ("160 - First Line: 10x Line Troopers, 5 Scouts"), used whole or not
//     at all;
//   a squad: a size and a troop type ("10x Line Troopers", "10 Line Troopers"), its options
//     after a colon, in parentheses or after "with", separated by commas ("5 Scouts: Frag
//     Charges", "1x Marshal (Battle Standard, Plasma Pistol)"); points in brackets, or in
//     parentheses with their word, are passed over; two options for one replaceable slot leave
//     the squad out;
//   the title (the first line, when it names the race or says "army") and a total (the word
//     and a number, nothing else: "Total: 573") are noted and passed over: the army is priced
//     again.
// Names are matched to the catalogue ignoring letter case, spaces and punctuation: a troop type
// under the group's code (under any, before the first heading), an option among what the troop
// type offers (a replaceable weapon's substitutes, an additional weapon, an ability; a standard
// weapon or a default is already there). What matches no troop type or option, or more than
// one, and a size outside the troop type's limits, is not used and the review says why. A
// squad before any unit line starts a unit named after its troop type, and its line is marked
// as a guess (not used in full: --import then writes it only with --partial). A unit named as
// one before it in its group takes a name of its own, and the review says so.

#include <string>
#include <string_view>
#include <vector>

#include "common/Result.h"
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

// Reads the list into the (already emptied) chains of vars with the catalogue in vars; what
// matched is in the chains, every squad priced as the squad dialog would store it.
ArmyImportReview ImportForeignList(ComVars& vars, std::string_view text);

// A text pasted or imported, read into the (already emptied) chains of vars: an army's own
// text (ArmyText) when it reads back whole as one, else a list of another form with its review
// (a text whose first line only looks like an army's own is one of those). The parts of a
// printed code are joined first, in their order. The one place that tells the forms apart, for
// the window and the command line alike.
struct ListRead {
    bool ownText = false;      // read whole as an army's own text
    korvath::Outcome refused;  // another race's army, or a code's parts missing: nothing read
    ArmyImportReview review;   // a list of another form: what each line became
};
ListRead ReadListText(ComVars& vars, std::string_view text);
// The review as text: "line N: TEXT\n  -> what it became" for each line, then how many lines
// were not used.
std::string ImportReviewText(const ArmyImportReview& review);

}  // namespace ordovan
