#pragma once
// The main window's looks at the army as a whole, each in a window of its own that follows
// the document while it is open: the army check (what makes the army not legal), its
// statistics, the catalogue changes (how the army differs from its catalogue, with repairs made
// through the document) and the comparison with an army file.

#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>

#include "common/Result.h"

#include "ordovan/core/ArmyDocument.h"
#include "ordovan/core/CatalogueChanges.h"
#include "ordovan/core/ComVars.h"

class QWidget;

namespace ordovan {

class ArmyCheckWindow;
class ArmyCompareWindow;
class ArmyStatisticsWindow;
class CatalogueChangesWindow;

class ArmyReviews : public QObject {
    Q_OBJECT
public:
    ArmyReviews(QWidget* owner, const ComVars& vars, ArmyDocument& document);

    void ShowCheck();
    void ShowStatistics();
    // Shows the catalogue changes; `onlyWhenAny` (after a load): only when there are any.
    void ShowChanges(bool onlyWhenAny = false);
    // Reads the army file with the catalogue and shows what differs from it to the army;
    // a file that cannot be read or is of another race is refused, naming it.
    korvath::Outcome Compare(const std::filesystem::path& file);

private:
    void Update();
    // What the changes window lists of the army now, and the army's file it names.
    CatalogueChangesPage ChangesPage() const;
    QString ArmyFile() const;

    QWidget* owner_;
    const ComVars& vars_;
    ArmyDocument& document_;
    ArmyCheckWindow* check_ = nullptr;
    ArmyStatisticsWindow* statistics_ = nullptr;
    CatalogueChangesWindow* changes_ = nullptr;
    ArmyCompareWindow* compare_ = nullptr;
    std::unique_ptr<ComVars> compared_;  // the army file compared with
    std::filesystem::path comparedFile_;
};

}  // namespace ordovan
