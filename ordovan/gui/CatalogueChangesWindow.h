#pragma once
// The window of the catalogue changes: the differences between the army and its catalogue,
// grouped by unit, each with what its repair does (or what to do when it has none). Repair
// brings the selected line, or every line of the selected unit, up to the catalogue; Repair
// All the whole army; each is one step the player can undo. The window repairs nothing
// itself: it hands the changes to repair, with the step's name, to `repair`, and Repair All to
// `repairAll`. Of an army that differs in more places than a page shows, the first page is
// listed and the summary says how many there are in all (ordovan --changes lists them all).

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "ordovan/core/CatalogueChanges.h"

class QLabel;
class QPushButton;
class QListWidget;

namespace ordovan {

class CatalogueChangesWindow : public QDialog {
    Q_OBJECT
public:
    using RepairRequest = std::function<void(const std::vector<CatalogueChange>&, std::string)>;
    CatalogueChangesWindow(const ComVars& vars, RepairRequest repair,
                           std::function<void()> repairAll, QWidget* parent = nullptr);

    // The places a page lists at the most (a unit is listed whole).
    static constexpr std::size_t kPagePlaces = 1000;

    // Shows the differences found now (a page of them: FindCatalogueChangesPage), keeping the
    // selected unit's place when it is still listed. `file`: the army's file, which the
    // summary names for --changes when the page is not all.
    void ShowChanges(CatalogueChangesPage page, const QString& file = {});

    QLabel* Summary;
    // Each unit's title (bold), then its changes, each "what differs" above "Repair: …" or
    // "To do: …".
    QListWidget* Changes;
    QPushButton* RepairBut;
    QPushButton* RepairAllBut;

private:
    // The changes the selected item stands for (one line, or a unit's lines) and the step's name.
    std::vector<CatalogueChange> Selected(std::string& name) const;
    void RepairClick();
    void RepairAllClick();
    void UpdateButtons();

    const ComVars& vars_;
    RepairRequest repair_;
    std::function<void()> repairAll_;
    std::vector<UnitChanges> units_;
    bool anyRepairable_ = false;  // in the whole army, listed or not
};

}  // namespace ordovan
