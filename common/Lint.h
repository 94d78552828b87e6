#pragma once
// What the catalogue checkers of both programs report: a message for a line of the file, an
// error (something is left out or read otherwise than written) or a warning.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

class ProfileFile;

struct LintMessage {
    std::size_t line = 0;
    bool error = false;
    std::string text;
    bool operator==(const LintMessage&) const = default;
};

// "PATH:LINE: error|warning: message", one line each.
std::string LintReport(const std::string& path, const std::vector<LintMessage>& messages);

// Whether any message is an error.
bool HasErrors(const std::vector<LintMessage>& messages);

// What the reader itself dropped: the lines with control bytes, and a byte 26 that ended the
// file early (one after the last line loses nothing and is not named).
void LintFileBytes(const ProfileFile& file, std::vector<LintMessage>& messages);

// Keys given again in a section, and sections given again (ignoring case) for which `counted`
// says the first of the name is the one read: the later ones are never read.
void LintRepeats(const ProfileFile& file, const std::function<bool(std::string_view)>& counted,
                 std::vector<LintMessage>& messages);

// Sorts the messages by line, keeping the order of those on one line.
void SortByLine(std::vector<LintMessage>& messages);

// The file --lint checks: the one named (a folder's `fileName`, or the file itself, as given),
// else the first of `folders` that holds one; nothing, with the message on `errors`, when none
// does.
std::optional<std::filesystem::path> LintTarget(const std::optional<std::filesystem::path>& given,
                                                const std::vector<std::filesystem::path>& folders,
                                                std::string_view fileName, std::string_view program,
                                                std::ostream& errors);

// --lint of either program: reads the catalogue at `path`, checks it and reports on `out`.
// 1 when there is an error, 0 otherwise, 2 (with the reason on `errors`) when it cannot be read.
int LintCommand(const std::filesystem::path& path,
                const std::function<std::vector<LintMessage>(const ProfileFile&)>& lint,
                std::ostream& out, std::ostream& errors);

}  // namespace korvath
