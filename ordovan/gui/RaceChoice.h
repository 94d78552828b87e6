#pragma once
// Which race's catalogue a window starts on, and starting a window on another race.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/DataFolders.h"
#include "ordovan/core/Catalogue.h"

class QWidget;

namespace korvath {
class Prompts;
}

namespace ordovan {

// The folders a window looks in for its catalogue (CatalogueFoldersFor). Started with no
// folder and no army given, when those folders hold no catalogue but race folders
// (korvath::RaceFolders) do: the folder of the race last used (LastRace), of the only race
// found, or of the race the player picks from the list of those found (the last used first);
// nothing when the player picks none. With no race folder holding one either, the race
// folders are added to those tried, so that the message names them too.
std::optional<std::vector<std::filesystem::path>> StartFolders(
    const korvath::SearchEnvironment& env, const std::optional<std::filesystem::path>& given,
    const std::optional<std::filesystem::path>& army, korvath::Prompts& prompts);

// "New army of another race…": the races found (the usual folders and the race folders) other
// than `current`, the player picks one, and another ordovan starts on its catalogue (`start`,
// given the arguments; nothing set: this program, detached). The player is told when no other
// race is found, or when the program could not start.
void StartOtherRace(korvath::Prompts& prompts, QWidget* owner,
                    const korvath::SearchEnvironment& env, const std::string& current,
                    const std::function<bool(const QStringList&)>& start);

}  // namespace ordovan
