/*
 * Words the messages about opening an army and decides two things before a load: which file a drop
 * names, and whether the army belongs in another window. The window calls HandToItsRace first and
 * loads the file itself when that returns false; TellLoaded then reports how the load went.
 * Messages go through the Prompts object passed in, and nothing here changes the army.
 */
#include "LoadMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QWidget>

#include "common/qt/DisplayText.h"
#include "common/qt/ProgramStart.h"
#include "common/qt/Prompts.h"
#include "ordovan/core/CatalogueLint.h"

namespace ordovan {

using korvath::ToDisplay;

// Each line begins with a line break, so the result can follow a heading directly, and an empty
// list gives an empty string. With 23 lines, 20 are shown and "... and 3 more" follows; with
// exactly 20 there is no such ending.
QString ListedLines(const std::vector<std::string>& lines) {
    constexpr std::size_t kShown = 20;
    QString list;
    const std::size_t shown = std::min(lines.size(), kShown);
    for (std::size_t i = 0; i < shown; ++i)
        list += "\n" + ToDisplay(lines[i]);
    if (shown < lines.size())
        list += QString("\n... and %1 more").arg(lines.size() - shown);
    return list;
}

void TellCatalogueErrors(korvath::Prompts& prompts, QWidget* owner,
                         const CatalogueResult& catalogue) {
    // Without a catalogue file there are no entries to check; FormCreate reports the failed load
    // itself.
    if (catalogue.file == nullptr)
        return;
    const std::vector<std::string> errors = CatalogueErrors(*catalogue.file, kCatalogueFileName);
    if (errors.empty())
        return;
    const std::filesystem::path file = catalogue.folder / kCatalogueFileName;
    prompts.Tell(owner, "CATALOGUE ENTRIES LEFT OUT",
                 "These entries of the race catalogue are left out or read otherwise than they "
                 "are written:" +
                     ListedLines(errors) + "\n\nordovan --lint \"" +
                     QString::fromStdString(file.string()) + "\" lists every problem.");
}

void TellLoaded(korvath::Prompts& prompts, QWidget* owner, const LoadResult& result,
                const QString& name) {
    // Tested ahead of ok(), so that a refused file gets the message about its race and not the
    // general one.
    if (result.Is(korvath::Failure::Refused)) {
        prompts.Tell(owner, "*** RACE INCORRECT ***",
                     "File is invalid or contains other race than currently selected! Please "
                     "check your KORVATH.INI file to select correct race");
        return;
    }
    if (!result.ok()) {
        prompts.Tell(owner, kFileErrorCaption, ToDisplay(result.error));
        return;
    }
    // Squads and units the catalogue does not know are kept: the catalogue changes show them.
    if (!result.entriesLeftOut.empty())
        prompts.Tell(owner, "ENTRIES LEFT OUT",
                     "These weapons of the army list are lines the army file keeps for itself "
                     "and were left out:" +
                         ListedLines(result.entriesLeftOut));
    // Independent of the entries left out: one load can bring both messages, one after the other.
    if (result.endsEarly) {
        // Both values go into one arg call, which fills the places in a single pass: a "%2" within
        // a file name stays as it is.
        prompts.Tell(owner, "FILE ENDS EARLY",
                     QString("The army list \"%1\" ends where no saved army list ends: it may "
                             "have been cut short. What it holds was loaded; the last unit read "
                             "is \"%2\".")
                         .arg(name, ToDisplay(result.lastUnit)));
    }
}

bool HandToItsRace(korvath::Prompts& prompts, QWidget* owner, const ComVars& vars,
                   const QString& army, const std::function<bool(const QStringList&)>& start) {
    const std::filesystem::path file(QFile::encodeName(army).toStdString());
    const std::optional<std::string> race = ArmyRace(file);
    // No race read, an empty race or the window's own race all return false, and the caller goes
    // on to load the file here.
    if (!race || *race == vars.RaceName || race->empty())
        return false;
    const std::optional<std::filesystem::path> found =
        CatalogueFolderOfRace(korvath::ProcessEnvironment(), file, *race);
    // With no catalogue to open it on, the army is left to the caller's own load, whose result
    // TellLoaded reports.
    if (!found)
        return false;
    const QString folder = QFile::decodeName(found->c_str());
    const QStringList arguments{"--catalogue", folder, army};
    // An empty `start` means a real process. It is detached, so it goes on running when this
    // window closes.
    const bool started =
        start ? start(arguments)
              : QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
    const QString what = QString(
                             "The army list \"%1\" is an army of %2; this window's catalogue "
                             "is of %3.")
                             .arg(army, ToDisplay(*race), ToDisplay(vars.RaceName));
    if (started)
        prompts.Tell(
            owner, "ANOTHER RACE",
            what + " It opens in a window of its own, on the catalogue in " + folder + ".");
    else
        prompts.Tell(owner, kFileErrorCaption,
                     what + " A window of its own, on the catalogue in " + folder +
                         ", could not be started.");
    // True after a failed start as well: the player has been told, and the caller must not go on
    // to load this army here.
    return true;
}

void TellNotInCatalogue(korvath::Prompts& prompts, QWidget* owner, const ComVars& vars,
                        const ModelRec& squad) {
    prompts.Tell(
        owner, "NOT IN THE CATALOGUE",
        QString("The race catalogue holds no troop type \"%1\" for this %2, so the %3 "
                "dialog cannot price it. It is kept as it was read and saved unchanged; "
                "Delete removes it, and Catalogue Changes (Ctrl+Shift+K) lists it.")
            .arg(ToDisplay(squad.Name), ToDisplay(vars.UnitWord), ToDisplay(vars.SquadWord)));
}

korvath::Result<QString> DroppedArmyFile(const QList<QUrl>& urls) {
    // Refuses an empty drop too, so first() below has an element to return.
    if (urls.size() != 1)
        return korvath::Result<QString>::Failed("Drop one army list file at a time.");
    if (!urls.first().isLocalFile())
        return korvath::Result<QString>::Failed("Only a file on this computer can be opened, not " +
                                                urls.first().toDisplayString().toStdString() + ".");
    korvath::Result<QString> file;
    // The cast assigns the QString part of the result and leaves its outcome as constructed.
    static_cast<QString&>(file) = urls.first().toLocalFile();
    return file;
}

}  // namespace ordovan
