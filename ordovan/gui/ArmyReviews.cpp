/*
 * Keeps four windows on the same army, each created when first asked for and then used again. A
 * change in the document runs Update(), which works out new contents for the visible windows and
 * skips the rest. A window must therefore be visible before Update() can fill it, or be filled
 * directly, as ShowChanges() does.
 */
#include "ArmyReviews.h"

#include <QWidget>

#include "common/qt/DisplayText.h"
#include "ordovan/core/ArmyCheck.h"
#include "ordovan/core/ArmyDiff.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyStatistics.h"
#include "ordovan/core/CatalogueChanges.h"
#include "ordovan/gui/ArmyCheckWindow.h"
#include "ordovan/gui/ArmyCompareWindow.h"
#include "ordovan/gui/ArmyStatisticsWindow.h"
#include "ordovan/gui/CatalogueChangesWindow.h"

namespace ordovan {

ArmyReviews::ArmyReviews(QWidget* owner, const ComVars& vars, ArmyDocument& document)
    : QObject(owner), owner_(owner), vars_(vars), document_(document) {
    document_.Observe([this](const DocumentChange&) { Update(); });
}

void ArmyReviews::ShowCheck() {
    if (check_ == nullptr)
        check_ = new ArmyCheckWindow(owner_);
    // Shown before Update(), which passes over a hidden window and would leave this one with old
    // findings or none.
    check_->show();
    check_->raise();
    Update();
}

void ArmyReviews::ShowStatistics() {
    if (statistics_ == nullptr)
        statistics_ = new ArmyStatisticsWindow(owner_);
    statistics_->show();
    statistics_->raise();
    Update();
}

void ArmyReviews::ShowChanges(bool onlyWhenAny) {
    if (onlyWhenAny && changes_ != nullptr && changes_->isVisible()) {
        changes_->raise();  // the load's notification showed the new army's changes already
        return;
    }
    CatalogueChangesPage page = ChangesPage();
    // With nothing to list after a load, no window is made or opened; without onlyWhenAny it opens
    // even on an empty page.
    if (onlyWhenAny && page.units.empty())
        return;
    if (changes_ == nullptr) {
        changes_ = new CatalogueChangesWindow(
            vars_,
            [this](const std::vector<CatalogueChange>& changes, std::string name) {
                document_.RepairCatalogueChanges(changes, std::move(name));
            },
            [this] { document_.RepairAllCatalogueChanges(kRepairArmyName); }, owner_);
    }
    changes_->ShowChanges(std::move(page), ArmyFile());
    changes_->show();
    changes_->raise();
}

CatalogueChangesPage ArmyReviews::ChangesPage() const {
    return FindCatalogueChangesPage(vars_, CatalogueChangesWindow::kPagePlaces);
}

QString ArmyReviews::ArmyFile() const {
    return QString::fromStdString(document_.FileName().string());
}

korvath::Outcome ArmyReviews::Compare(const std::filesystem::path& file) {
    // The file is read into a ComVars of its own, so the army being built is not its target, and a
    // failed load returns with the earlier comparison still in place.
    std::unique_ptr<ComVars> read = CatalogueOnly(vars_);
    if (const LoadResult loaded = LoadArmyFile(*read, file); !loaded.ok())
        return korvath::Outcome::Failed(loaded.error, loaded.failure);
    compared_ = std::move(read);
    comparedFile_ = file;
    if (compare_ == nullptr)
        compare_ = new ArmyCompareWindow(owner_);
    compare_->show();
    compare_->raise();
    Update();
    return {};
}

void ArmyReviews::Update() {
    if (check_ != nullptr && check_->isVisible())
        check_->ShowFindings(LimitStanding(ArmyTotal(vars_), document_.PointsLimit()),
                             CheckArmy(vars_, document_.PointsLimit(), document_.Notes()));
    if (statistics_ != nullptr && statistics_->isVisible())
        statistics_->ShowStatistics(StatisticsOf(vars_, document_.PointsLimit()));
    if (changes_ != nullptr && changes_->isVisible())
        changes_->ShowChanges(ChangesPage(), ArmyFile());
    // compared_ is kept from Compare(), so later changes to the army are set against the file as
    // it was read then, not as it is on disk now.
    if (compare_ != nullptr && compare_->isVisible() && compared_ != nullptr)
        compare_->ShowDifference(korvath::ToDisplay(comparedFile_.filename().string()),
                                 DiffArmies(*compared_, vars_));
}

}  // namespace ordovan
