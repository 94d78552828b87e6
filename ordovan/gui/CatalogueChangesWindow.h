#pragma once
// The window of the catalogue changes: every difference between the army and its catalogue,
// grouped by unit, each with what its repair does (or what to do when it has none). Repair
// brings the selected line, or every line of the selected unit, up to the catalogue; Repair
// All the whole list; each is one step the player can undo. The window repairs nothing
// itself: it hands the changes to repair, with the step's name, to `repair`.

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
    CatalogueChangesWindow(const ComVars& vars, RepairRequest repair, QWidget* parent = nullptr);

    // Shows the differences found now, keeping the selected unit's place when it is still
    // listed.
    void ShowChanges(std::vector<UnitChanges> units);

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
    std::vector<UnitChanges> units_;
};

}  // namespace ordovan
