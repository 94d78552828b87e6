#include "LoadMessages.h"

#include <QWidget>

#include "common/qt/DisplayText.h"
#include "common/qt/Prompts.h"
#include "ordovan/core/CatalogueLint.h"

namespace ordovan {

using korvath::ToDisplay;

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
    const struct {
        const std::vector<std::string>& lines;
        const char* caption;
        const char* text;
    } leftOut[] = {
        {result.leftOut, "UNKNOWN TROOPS",
         "These squads name troop types that the race catalogue does not hold and were left "
         "out:"},
        {result.strayUnits, "UNKNOWN FORCE GROUPS",
         "These units stand under a code that names no force group and were left out:"},
        {result.entriesLeftOut, "ENTRIES LEFT OUT",
         "These weapons of the army list are lines the army file keeps for itself and were left "
         "out:"},
    };
    for (const auto& list : leftOut) {
        if (!list.lines.empty())
            prompts.Tell(owner, list.caption, list.text + ListedLines(list.lines));
    }
    if (result.endsEarly) {
        prompts.Tell(owner, "FILE ENDS EARLY",
                     QString("The army list \"%1\" ends where no saved army list ends: it may "
                             "have been cut short. What it holds was loaded; the last unit read "
                             "is \"%2\".")
                         .arg(name, ToDisplay(result.lastUnit)));
    }
}

void OfferCataloguePrices(korvath::Prompts& prompts, QWidget* owner, ArmyDocument& document) {
    const std::vector<std::string> lines = document.PriceChanges();
    if (lines.empty())
        return;
    if (prompts.AskYesNo(owner, "CATALOGUE PRICES CHANGED",
                         "The race catalogue prices these entries of the army list differently "
                         "now:" +
                             ListedLines(lines) +
                             "\n\nTake the catalogue's prices? No keeps the army list's prices."))
        document.TakeCataloguePrices();
}

korvath::Result<QString> DroppedArmyFile(const QList<QUrl>& urls) {
    if (urls.size() != 1)
        return korvath::Result<QString>::Failed("Drop one army list file at a time.");
    if (!urls.first().isLocalFile())
        return korvath::Result<QString>::Failed("Only a file on this computer can be opened, not " +
                                                urls.first().toDisplayString().toStdString() + ".");
    korvath::Result<QString> file;
    static_cast<QString&>(file) = urls.first().toLocalFile();
    return file;
}

}  // namespace ordovan
