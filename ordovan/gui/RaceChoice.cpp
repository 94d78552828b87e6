/*
 * Chooses the catalogue folders a window starts on, and starts another run of the program on a
 * different race's catalogue. Both functions turn folders into a list of races with RacesIn, show
 * that list through RaceItems, and use the number the prompt gives back as an index into it. The
 * list must therefore not be filtered or reordered between showing it and reading the answer.
 * Nothing is kept here between calls.
 */
#include "RaceChoice.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <algorithm>

#include "common/qt/DisplayText.h"
#include "common/qt/Prompts.h"
#include "ordovan/core/Settings.h"

namespace ordovan {

using korvath::ToDisplay;

namespace {

// The races as the list shows them: "Gharok (/home/p/.local/share/korvath/gharok)".
QStringList RaceItems(const std::vector<RaceCatalogue>& races) {
    QStringList items;
    for (const RaceCatalogue& r : races)
        items << ToDisplay(r.race) + " (" + QFile::decodeName(r.folder.c_str()) + ")";
    return items;
}

}  // namespace

std::optional<std::vector<std::filesystem::path>> StartFolders(
    const korvath::SearchEnvironment& env, const std::optional<std::filesystem::path>& given,
    const std::optional<std::filesystem::path>& army, korvath::Prompts& prompts) {
    std::vector<std::filesystem::path> folders = CatalogueFoldersFor(env, given, army);
    // A folder or army that was given settles the matter even when no catalogue is found there, so
    // a mistyped place is never replaced by some other race.
    if (given || army || korvath::FirstFolderHolding(folders, kCatalogueFileName))
        return folders;
    const std::vector<std::filesystem::path> raceFolders = korvath::RaceFolders(env);
    std::vector<RaceCatalogue> races = RacesIn(raceFolders);
    if (races.empty()) {
        folders.insert(folders.end(), raceFolders.begin(), raceFolders.end());
        return folders;
    }
    // The race last used comes first, and is taken without asking.
    const std::string last = LastRace();
    // If the race last used is no longer among those found, nothing matches and the choice falls
    // through to the only race or to the prompt.
    const auto lastUsed = std::find_if(races.begin(), races.end(),
                                       [&](const RaceCatalogue& r) { return r.race == last; });
    if (lastUsed != races.end())
        return std::vector{lastUsed->folder};
    if (races.size() == 1)
        return std::vector{races.front().folder};
    const std::optional<int> chosen = prompts.AskChoice(
        nullptr, "CHOOSE RACE",
        "No catalogue stands in the usual folders; these races have one each. Build an army "
        "of:",
        RaceItems(races));
    // Nothing chosen gives nullopt, not an empty list, so the caller can tell a player who backed
    // out from a list of folders to try.
    if (!chosen)
        return std::nullopt;
    return std::vector{races[static_cast<std::size_t>(*chosen)].folder};
}

void StartOtherRace(korvath::Prompts& prompts, QWidget* owner,
                    const korvath::SearchEnvironment& env, const std::string& current,
                    const std::function<bool(const QStringList&)>& start) {
    std::vector<std::filesystem::path> folders =
        korvath::CatalogueFolders(env, std::nullopt, std::nullopt, "valdrin");
    for (std::filesystem::path& folder : korvath::RaceFolders(env))
        folders.push_back(std::move(folder));
    std::vector<RaceCatalogue> races = RacesIn(folders);
    // Dropped before the test for an empty list, so a player who has only the current race gets
    // the message below. With one other race left the list is still shown, unlike in StartFolders,
    // and the player can back out before a program starts.
    std::erase_if(races, [&](const RaceCatalogue& r) { return r.race == current; });
    if (races.empty()) {
        prompts.Tell(owner, "NO OTHER RACE",
                     "No catalogue of a race other than " + ToDisplay(current) +
                         " was found. Put one in a folder of its own under " +
                         QFile::decodeName(korvath::DataHomeFolder(env).c_str()) +
                         " (one folder per race, each with its korvath.ini).");
        return;
    }
    const std::optional<int> chosen =
        prompts.AskChoice(owner, "New Army of Another Race", "Race:", RaceItems(races));
    if (!chosen)
        return;
    const QString folder =
        QFile::decodeName(races[static_cast<std::size_t>(*chosen)].folder.c_str());
    // The folder is an argument of its own, so a path with spaces needs no quoting.
    const QStringList arguments{"--catalogue", folder};
    const bool started =
        start ? start(arguments)
              : QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
    if (!started)
        prompts.Tell(owner, "NEW ARMY NOT STARTED",
                     "A window on the catalogue in " + folder + " could not be started.");
}

}  // namespace ordovan
