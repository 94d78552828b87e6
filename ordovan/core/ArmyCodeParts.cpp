/*
 * Cuts a long text at line ends into parts that each fit a given number of bytes, and puts such
 * parts together again. PartEnds does the packing for both the count and the split, so the two
 * agree for the same text and capacity. Joining reads line by line, files what follows a part's
 * line under that part's number, and refuses the text when the parts do not make up one whole set.
 */
#include "ArmyCodeParts.h"

#include <map>

#include "common/QrCode.h"
#include "common/TextFields.h"

namespace ordovan {

namespace {

constexpr std::string_view kPartLead = "Korvath army code, part ";

// The room a part's first line takes, whichever part of however many (up to 16) it names.
std::size_t PartLineRoom() {
    // Both numbers are at their widest here, so shorter ones leave a little room unused. With 16
    // the line is 24 + 8 = 32 bytes, and 33 with its line end.
    return CodePartLine(korvath::kMostQrParts, korvath::kMostQrParts).size() + 1;
}

// Where each part ends in the text, its lines packed whole into parts as full as they go;
// nothing when a line does not fit a part on its own.
std::optional<std::vector<std::size_t>> PartEnds(std::string_view text, std::size_t capacity) {
    const std::size_t room = PartLineRoom();
    // A part needs room for at least one byte of text, and the subtraction below is unsigned and
    // would wrap.
    if (capacity <= room)
        return std::nullopt;
    const std::size_t lines = capacity - room;
    std::vector<std::size_t> ends;
    std::size_t start = 0;  // of the part being filled
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end + 1;
        // Tested first, so that the line surely fits once a new part is begun at it.
        if (end - at > lines)
            return std::nullopt;
        // With 100 bytes for lines, lines of 40, 30 and 50 bytes end parts at 70 and 120: the
        // third would bring the first part to 120, so that part closes before it.
        if (end - start > lines) {
            ends.push_back(at);
            start = at;
        }
        at = end;
    }
    // The last part is still open after the loop; an empty text has none and gives no parts.
    if (!text.empty())
        ends.push_back(text.size());
    return ends;
}

// "part K of N" read from a line of that form.
std::optional<std::pair<int, int>> PartNamed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    if (!line.starts_with(kPartLead))
        return std::nullopt;
    line.remove_prefix(kPartLead.size());
    const std::size_t of = line.find(" of ");
    if (of == std::string_view::npos)
        return std::nullopt;
    const auto number = [](std::string_view digits) -> std::optional<int> {
        // Two digits at most keep std::stoi within range, and a sign or blank is turned away; "02"
        // passes, "002" does not.
        if (digits.empty() || digits.size() > 2 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        return std::stoi(std::string(digits));
    };
    const std::optional<int> part = number(line.substr(0, of));
    const std::optional<int> parts = number(line.substr(of + 4));
    if (!part || !parts || *part < 1 || *part > *parts || *parts > korvath::kMostQrParts)
        return std::nullopt;
    return std::pair{*part, *parts};
}

}  // namespace

std::string CodePartLine(int part, int parts) {
    return std::string(kPartLead) + std::to_string(part) + " of " + std::to_string(parts);
}

std::optional<int> CodePartsNeeded(std::string_view text, std::size_t capacity) {
    const std::optional<std::vector<std::size_t>> ends = PartEnds(text, capacity);
    if (!ends)
        return std::nullopt;
    return static_cast<int>(ends->size());
}

// Comes back empty both for an empty text and for one with a line too long; CodePartsNeeded tells
// the two apart, with 0 and nothing.
std::vector<std::string> SplitIntoCodeParts(std::string_view text, std::size_t capacity) {
    const std::optional<std::vector<std::size_t>> ends = PartEnds(text, capacity);
    std::vector<std::string> parts;
    if (!ends)
        return parts;
    const int count = static_cast<int>(ends->size());
    std::size_t start = 0;
    for (const std::size_t end : *ends) {
        std::string part = CodePartLine(static_cast<int>(parts.size()) + 1, count) + "\n";
        part.append(text.substr(start, end - start));
        parts.push_back(std::move(part));
        start = end;
    }
    return parts;
}

korvath::Result<JoinedCode> JoinCodeParts(std::string_view text) {
    using Joined = korvath::Result<JoinedCode>;
    if (text.find(kPartLead) == std::string_view::npos)
        return Joined{{std::string(text)}};
    std::map<int, std::string> parts;
    int count = 0;
    // Inserting into a std::map leaves its elements where they are, so this stays valid as parts
    // are added.
    std::string* part = nullptr;  // the part whose lines are being read
    std::string before;           // what comes before the first part's line
    Joined refused;
    korvath::ForEachLine(text, [&](std::size_t number, std::string_view line) {
        if (const std::optional<std::pair<int, int>> named = PartNamed(line)) {
            if (count != 0 && named->second != count) {
                refused = Joined::Failed(
                    "line " + std::to_string(number) + ": the text holds parts of two codes (" +
                        std::to_string(count) + " parts and " + std::to_string(named->second) +
                        " parts): paste the parts of one army's code.",
                    korvath::Failure::Refused);
                return false;
            }
            count = named->second;
            if (parts.contains(named->first)) {
                // The same part scanned twice: read once.
                part = nullptr;
                return true;
            }
            part = &parts[named->first];
            return true;
        }
        std::string& into = part != nullptr ? *part : before;
        // Lines after a repeated part's line are dropped: part is null by then and count is no
        // longer 0.
        if (part != nullptr || count == 0) {
            into.append(line);
            // The last line gets no line end if the text had none. The test compares addresses, so
            // line must be a view into text itself.
            if (line.data() + line.size() != text.data() + text.size())
                into.push_back('\n');
        }
        return true;
    });
    if (!refused.ok())
        return refused;
    // The lead stood somewhere in the text, but no line named a part in full.
    if (count == 0)
        return Joined{{std::string(text)}};
    if (before.find_first_not_of(" \t\r\n") != std::string::npos)
        return Joined::Failed(
            "The text has lines before the first part of the army's code: "
            "paste only the parts of its code.",
            korvath::Failure::Refused);
    std::string missing;
    for (int n = 1; n <= count; ++n)
        if (!parts.contains(n))
            missing += (missing.empty() ? "" : ", ") + std::to_string(n);
    if (!missing.empty())
        return Joined::Failed("The army's code has " + std::to_string(count) +
                                  " parts; the text lacks " +
                                  (missing.find(',') == std::string::npos ? "part " : "parts ") +
                                  missing + ": scan every code on the page.",
                              korvath::Failure::Refused);
    Joined joined;
    for (const auto& [number, lines] : parts) {
        joined.text += lines;
        // A part pasted last may have lost its line end.
        if (!joined.text.empty() && joined.text.back() != '\n')
            joined.text.push_back('\n');
    }
    return joined;
}

}  // namespace ordovan
