/*
 * Builds ordered lists of candidate folders from a snapshot of the environment, then picks the
 * first that holds a file. Everything but the snapshot works from its arguments, though relative
 * paths are still resolved against the process's current folder. AddOnce keeps the order of
 * preference: a folder met twice stays at its earlier place. The same list can serve
 * FirstFolderHolding and then NotFoundMessage, so the message names just what was searched.
 */
#include "DataFolders.h"

#include <algorithm>
#include <cstdlib>

namespace korvath {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Paths are compared by their text after normalising, without touching the disk: /usr/bin/../share
// becomes /usr/share, but a symbolic link and its target count as two folders. Empty paths are
// dropped, so callers may pass an unknown folder.
void AddOnce(std::vector<std::filesystem::path>& folders, const std::filesystem::path& folder) {
    if (folder.empty())
        return;
    const std::filesystem::path normal = folder.lexically_normal();
    for (const auto& f : folders) {
        if (f == normal)
            return;
    }
    folders.push_back(normal);
}

}  // namespace

SearchEnvironment SearchEnvironment::OfThisProcess(const std::filesystem::path& executableFolder) {
    std::error_code ec;
    SearchEnvironment env;
    // When the current folder cannot be told, the path is left empty and AddOnce later skips it.
    env.current = std::filesystem::current_path(ec);
    env.home = Environment("HOME");
    env.dataHome = Environment("XDG_DATA_HOME");
    env.dataDirs = Environment("XDG_DATA_DIRS");
    env.executableFolder = executableFolder;
    return env;
}

std::filesystem::path DataHomeFolder(const SearchEnvironment& env) {
    if (!env.dataHome.empty() && std::filesystem::path(env.dataHome).is_absolute())
        return std::filesystem::path(env.dataHome) / "korvath";
    if (!env.home.empty())
        return std::filesystem::path(env.home) / ".local/share/korvath";
    return {};
}

namespace {

// Each installed korvath/examples: under every entry of $XDG_DATA_DIRS, then beside the program.
std::vector<std::filesystem::path> InstalledExamples(const SearchEnvironment& env) {
    std::vector<std::filesystem::path> folders;
    const std::string dirs = env.dataDirs.empty() ? "/usr/local/share:/usr/share" : env.dataDirs;
    std::size_t start = 0;
    // Empty entries are passed over by the colon > start test. For "/a::/b", start goes 0, 3, 4
    // and then 7, which is past the size of 6 and ends the loop, with /a and /b used.
    while (start <= dirs.size()) {
        const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path dir(dirs.substr(start, colon - start));
        if (colon > start && dir.is_absolute())
            AddOnce(folders, dir / "korvath/examples");
        start = colon + 1;
    }
    if (!env.executableFolder.empty())
        AddOnce(folders, env.executableFolder / "../share/korvath/examples");
    return folders;
}

}  // namespace

std::vector<std::filesystem::path> CatalogueFolders(
    const SearchEnvironment& env, const std::optional<std::filesystem::path>& given,
    const std::optional<std::filesystem::path>& armyFile, std::string_view sample) {
    std::vector<std::filesystem::path> folders;
    if (given) {
        AddOnce(folders, std::filesystem::absolute(*given));
        return folders;
    }
    AddOnce(folders, env.current);
    // The path is made absolute before its parent is taken, because a bare file name has an empty
    // parent and its folder would be lost.
    if (armyFile)
        AddOnce(folders, std::filesystem::absolute(*armyFile).parent_path());
    AddOnce(folders, DataHomeFolder(env));
    for (const std::filesystem::path& examples : InstalledExamples(env))
        AddOnce(folders, examples / sample);
    return folders;
}

std::vector<std::filesystem::path> RaceFolders(const SearchEnvironment& env) {
    std::vector<std::filesystem::path> parents{DataHomeFolder(env)};
    for (const std::filesystem::path& examples : InstalledExamples(env))
        parents.push_back(examples);
    std::vector<std::filesystem::path> folders;
    for (const std::filesystem::path& parent : parents) {
        std::error_code ec;
        std::vector<std::filesystem::path> inside;
        // A parent that is empty, absent or unreadable sets ec and adds nothing; an error midway
        // ends this parent's walk but keeps the folders already found.
        for (std::filesystem::directory_iterator it(parent, ec), end; !ec && it != end;
             it.increment(ec)) {
            // A separate error code, so that one entry whose type cannot be read is skipped
            // without ending the walk through ec.
            std::error_code kind;
            if (it->is_directory(kind))
                inside.push_back(it->path());
        }
        // Directory order is unspecified, so names are sorted for a repeatable result, within each
        // parent only: the player's own folders stay ahead of the installed ones.
        std::sort(inside.begin(), inside.end());
        for (const std::filesystem::path& folder : inside)
            AddOnce(folders, folder);
    }
    return folders;
}

std::optional<std::filesystem::path> FirstFolderHolding(
    const std::vector<std::filesystem::path>& folders, std::string_view fileName) {
    for (const auto& folder : folders) {
        std::error_code ec;
        if (std::filesystem::exists(folder / fileName, ec))
            return folder;
    }
    return std::nullopt;
}

std::string NotFoundMessage(std::string_view fileName, std::string_view program,
                            const std::vector<std::filesystem::path>& tried, bool programEnds) {
    std::string message = "The file " + std::string(fileName) + " is not in any of these folders:";
    for (const auto& folder : tried)
        message += "\n  " + folder.string();
    message += "\n\nTo start on your own catalogue, start " + std::string(program) +
               " in the folder that holds it, or give that folder: " + std::string(program) +
               " --catalogue FOLDER.";
    if (programEnds)
        message += " Cannot continue!";
    return message;
}

}  // namespace korvath
