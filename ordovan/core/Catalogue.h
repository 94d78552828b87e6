#pragma once
// Reading the race catalogue "korvath.ini" into the shared state.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/DataFolders.h"
#include "common/Result.h"
#include "ordovan/core/ComVars.h"

namespace korvath {
class ProfileFile;
}

namespace ordovan {

inline constexpr const char* kCatalogueFileName = "korvath.ini";
inline constexpr int kMaxNumberedKeys = 255;

struct CatalogueFound {
    std::string reason;  // the system's reason when the file is there but cannot be read
    // Entries (and troop types) left out because their whole text is a line the army file
    // reserves ("*", "**", "RW$", "AW$", "SP$"): "<troop name>: <key>=<value>".
    std::vector<std::string> leftOut;
    std::filesystem::path folder;              // where it was found
    std::vector<std::filesystem::path> tried;  // where it was looked for
    // The file as read, when it was read from a folder: the catalogue checker works on it
    // without reading the file again.
    std::shared_ptr<const korvath::ProfileFile> file;
};
// Its error, when the catalogue is missing (NotFound) or cannot be read (Unreadable), is what to
// tell the player.
using CatalogueResult = korvath::Result<CatalogueFound>;

// Whether a text is one of the lines the army file reserves for its structure.
bool IsArmyFileMarker(std::string_view text);

// Gives every one of the 99 slots its empty value.
void ResetCatalogue(ComVars& vars);

// Loads "korvath.ini" from `directory`. When the file is absent (or cannot be read) nothing is
// changed but CatalogMissing, which is set; the caller tells the user.
CatalogueResult LoadCatalogue(ComVars& vars, const std::filesystem::path& directory);
// Resets the catalogue and loads "korvath.ini" from the first of the folders that holds one
// (korvath::CatalogueFolders gives them); NotFound, with the folders tried, when none does.
CatalogueResult FindAndLoadCatalogue(ComVars& vars,
                                     const std::vector<std::filesystem::path>& folders);
// The race a catalogue in `folder` is of ([Race] Name, as LoadCatalogue reads it); nothing when
// the folder holds no catalogue that can be read.
std::optional<std::string> CatalogueRace(const std::filesystem::path& folder);
// The first of the folders whose catalogue is of that race.
std::optional<std::filesystem::path> FolderOfRace(const std::vector<std::filesystem::path>& folders,
                                                  std::string_view race);
// Where the catalogue for an army is looked for: korvath::CatalogueFolders, and when no folder is
// given and the army's race can be read, the first folder of those or of korvath::RaceFolders
// whose catalogue is of that race comes first (so several races may sit side by side).
std::vector<std::filesystem::path> CatalogueFoldersFor(
    const korvath::SearchEnvironment& env, const std::optional<std::filesystem::path>& given,
    const std::optional<std::filesystem::path>& army);
// The folder of the first catalogue of that race, among those CatalogueFolders gives (no
// folder given) and korvath::RaceFolders.
std::optional<std::filesystem::path> CatalogueFolderOfRace(
    const korvath::SearchEnvironment& env, const std::optional<std::filesystem::path>& army,
    std::string_view race);
// The same for a race known otherwise (an army's text).
std::vector<std::filesystem::path> CatalogueFoldersForRace(
    const korvath::SearchEnvironment& env, const std::optional<std::filesystem::path>& given,
    const std::optional<std::filesystem::path>& army, const std::optional<std::string>& race);

// A race's catalogue and the folder it stands in.
struct RaceCatalogue {
    std::string race;  // [Race] Name, as the file holds it
    std::filesystem::path folder;
};
// The races whose catalogues the folders hold, each once (in the first folder that holds it),
// in the folders' order.
std::vector<RaceCatalogue> RacesIn(const std::vector<std::filesystem::path>& folders);

// Loads an already parsed catalogue file.
CatalogueResult LoadCatalogue(ComVars& vars, const korvath::ProfileFile& file);

}  // namespace ordovan
