#pragma once
// An army's text too long for one code, in parts of whole lines: each part begins with a line
// naming it ("Korvath army code, part 2 of 3"), so that the parts read back in any order,
// scanned together (the scanner joins them in their order) or one by one and pasted.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Result.h"

namespace ordovan {

std::string CodePartLine(int part, int parts);

// How many parts of at most `capacity` bytes each (their first line included) the text takes;
// nothing when one of its lines would not fit a part.
std::optional<int> CodePartsNeeded(std::string_view text, std::size_t capacity);
// The parts themselves, CodePartsNeeded of them.
std::vector<std::string> SplitIntoCodeParts(std::string_view text, std::size_t capacity);

// A text holding parts of an army's code: the army's text, its parts put in their order. A text
// with no part's line is returned as it is; one missing a part, or holding parts of two sets,
// is refused with the reason.
struct JoinedCode {
    std::string text;
};
korvath::Result<JoinedCode> JoinCodeParts(std::string_view text);

}  // namespace ordovan
