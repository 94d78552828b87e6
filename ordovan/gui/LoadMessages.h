#pragma once
// What the main window tells the player about opening an army: what a load refused, left out or
// found cut short, the catalogue's changed prices, and which file a drop names.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "common/Result.h"
#include "ordovan/core/ArmyDocument.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/Catalogue.h"

class QWidget;

namespace korvath {
class Prompts;
}

namespace ordovan {

// The caption of a message about a file that could not be read or written.
inline constexpr const char* kFileErrorCaption = "Korvath Ordovan";

// The first 20 lines of a list, each on a line of its own, and how many more there are.
QString ListedLines(const std::vector<std::string>& lines);

// At start: the entries the catalogue checker counts as errors (left out, or read otherwise than
// written), with the command that lists every problem.
void TellCatalogueErrors(korvath::Prompts& prompts, QWidget* owner,
                         const CatalogueResult& catalogue);

// After a load of the file `name`: "*** RACE INCORRECT ***" for a file refused, the error for
// one that could not be read, else what the load left out and whether the file ends early.
void TellLoaded(korvath::Prompts& prompts, QWidget* owner, const LoadResult& result,
                const QString& name);

// An army of another race than the window's: when a catalogue of its race is found (where
// CatalogueFolderOfRace looks), the player is told and another ordovan starts on that catalogue
// with the army (`start`, else this program, detached). True when the army was handed over;
// false when it is of the window's race or no catalogue of its race is found.
bool HandToItsRace(korvath::Prompts& prompts, QWidget* owner, const ComVars& vars,
                   const QString& army, const std::function<bool(const QStringList&)>& start);

// Edit on a squad whose troop type the catalogue does not hold: why the squad dialog does not
// open, and what can be done instead.
void TellNotInCatalogue(korvath::Prompts& prompts, QWidget* owner, const ComVars& vars,
                        const ModelRec& squad);

// The file a drop names: one local file, whatever its name (older saves have no ".ovn"); else
// the message that refuses the drop.
korvath::Result<QString> DroppedArmyFile(const QList<QUrl>& urls);

}  // namespace ordovan
