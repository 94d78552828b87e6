#pragma once
// Where a program looks for its catalogue file, in order, so that it starts from a menu or a
// file manager as well as from a terminal in the catalogue's folder:
//   the folder given on the command line (then no other);
//   the current folder;
//   the folder of the army file given on the command line;
//   $XDG_DATA_HOME/korvath (default ~/.local/share/korvath): the player's own catalogue;
//   each entry of $XDG_DATA_DIRS (default /usr/local/share:/usr/share) +
//   /korvath/examples/<sample>; <folder of the executable>/../share/korvath/examples/<sample>.
// A catalogue of one race among several is looked for further (RaceFolders).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

// What the search depends on, taken from the process or given by a test.
struct SearchEnvironment {
    std::filesystem::path current;
    std::string home;      // $HOME
    std::string dataHome;  // $XDG_DATA_HOME, may be empty
    std::string dataDirs;  // $XDG_DATA_DIRS, may be empty
    std::filesystem::path executableFolder;

    static SearchEnvironment OfThisProcess(const std::filesystem::path& executableFolder);
};

// $XDG_DATA_HOME/korvath, or ~/.local/share/korvath: the player's own catalogues (one, or a
// folder per race); empty when neither can be told. A relative entry of the XDG variables is
// ignored, as the base directory rules say.
std::filesystem::path DataHomeFolder(const SearchEnvironment& env);

// The folders to try, in order, each once. `sample` names the sample's folder under
// share/korvath/examples ("valdrin", "terrain").
std::vector<std::filesystem::path> CatalogueFolders(
    const SearchEnvironment& env, const std::optional<std::filesystem::path>& given,
    const std::optional<std::filesystem::path>& armyFile, std::string_view sample);

// The folders that may hold one race's catalogue each, looked in after CatalogueFolders when
// a catalogue of a given race is wanted: the immediate subfolders of $XDG_DATA_HOME/korvath
// (~/.local/share/korvath/<race>/), then of each installed korvath/examples (in the order of
// CatalogueFolders), each folder's in name order.
std::vector<std::filesystem::path> RaceFolders(const SearchEnvironment& env);

// The first folder holding something of that name (which may still turn out unreadable);
// nothing when none does.
std::optional<std::filesystem::path> FirstFolderHolding(
    const std::vector<std::filesystem::path>& folders, std::string_view fileName);

// The message for a catalogue found in none of the folders: it names every folder tried and
// says how to start on one's own catalogue; "Cannot continue!" at its end when the program
// ends for want of it.
std::string NotFoundMessage(std::string_view fileName, std::string_view program,
                            const std::vector<std::filesystem::path>& tried, bool programEnds);

}  // namespace korvath
