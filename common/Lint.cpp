/*
 * Gathers messages about a catalogue and turns them into a report and an exit code. LintFileBytes
 * and LintRepeats append to one list the caller owns, each in its own order, so SortByLine belongs
 * after them. LintCommand loads the file, leaves the checking to the function it is given and
 * prints the messages in the order they come back, without sorting them.
 */
#include "Lint.h"

#include <algorithm>

#include "common/DataFolders.h"
#include "common/ProfileFile.h"
#include "common/TextLists.h"

namespace korvath {

std::string LintReport(const std::string& path, const std::vector<LintMessage>& messages) {
    std::string report;
    for (const LintMessage& m : messages)
        report += path + ":" + std::to_string(m.line) + ": " + (m.error ? "error: " : "warning: ") +
                  m.text + "\n";
    return report;
}

bool HasErrors(const std::vector<LintMessage>& messages) {
    return std::any_of(messages.begin(), messages.end(),
                       [](const LintMessage& m) { return m.error; });
}

void LintFileBytes(const ProfileFile& file, std::vector<LintMessage>& messages) {
    for (std::size_t line : file.LinesWithControlBytes())
        messages.push_back(
            {line, false, "a control byte on this line is dropped when the catalogue is read"});
    if (file.EndOfFileMarkLine() > 0 && file.LinesAfterEndOfFileMark() > 0)
        messages.push_back(
            {file.EndOfFileMarkLine(), true,
             "byte 26 ends the catalogue here: " + std::to_string(file.LinesAfterEndOfFileMark()) +
                 " lines after it are never read"});
}

void LintRepeats(const ProfileFile& file, const std::function<bool(std::string_view)>& counted,
                 std::vector<LintMessage>& messages) {
    for (const ProfileFile::RepeatedKey& repeat : file.RepeatedKeys()) {
        // LineOf works from where the view points, so it needs repeat.key and repeat.first
        // themselves, not the std::string copy made for the message.
        messages.push_back({file.LineOf(repeat.key), true,
                            "the key " + std::string(repeat.key) + " is given again in [" +
                                file.SectionNames()[repeat.section] + "] (first on line " +
                                std::to_string(file.LineOf(repeat.first)) +
                                "): this one is never read"});
    }
    const auto& names = file.SectionNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!counted(names[i]))
            continue;
        // Searching from the start finds the first section of the name, and the break keeps it to
        // one message per repeat: with one name at positions 0, 2 and 5, both 2 and 5 are reported
        // against 0.
        for (std::size_t first = 0; first < i; ++first) {
            if (!EqualNoCase(names[first], names[i]))
                continue;
            messages.push_back({file.SectionLine(i), true,
                                "the section [" + names[i] + "] is given again (first on line " +
                                    std::to_string(file.SectionLine(first)) +
                                    "): this one is never read"});
            break;
        }
    }
}

void SortByLine(std::vector<LintMessage>& messages) {
    std::stable_sort(messages.begin(), messages.end(),
                     [](const LintMessage& a, const LintMessage& b) { return a.line < b.line; });
}

std::optional<std::filesystem::path> LintTarget(const std::optional<std::filesystem::path>& given,
                                                const std::vector<std::filesystem::path>& folders,
                                                std::string_view fileName, std::string_view program,
                                                std::ostream& errors) {
    std::error_code ec;
    // With the error code, is_directory gives false instead of throwing when the path does not
    // exist, so such a path is returned as given and the failure shows when it is loaded.
    if (given)
        return std::filesystem::is_directory(*given, ec) ? *given / fileName : *given;
    const auto folder = FirstFolderHolding(folders, fileName);
    if (!folder) {
        errors << NotFoundMessage(fileName, program, folders, false) << "\n";
        return std::nullopt;
    }
    return *folder / fileName;
}

int LintCommand(const std::filesystem::path& path,
                const std::function<std::vector<LintMessage>(const ProfileFile&)>& lint,
                std::ostream& out, std::ostream& errors) {
    std::string reason;
    const auto file = ProfileFile::Load(path, reason);
    if (!file) {
        errors << "Cannot read \"" << path.string() << "\": " << reason << "\n";
        return 2;
    }
    const std::vector<LintMessage> messages = lint(*file);
    out << LintReport(path.string(), messages);
    out.flush();
    return HasErrors(messages) ? 1 : 0;
}

}  // namespace korvath
