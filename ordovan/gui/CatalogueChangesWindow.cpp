/*
 * Fills a list from one page of differences and hands whatever is picked to callbacks given at
 * construction. ShowChanges stores the page's units and rebuilds the list; each item carries
 * indexes into units_, so the two must be replaced together. Selected turns the current item back
 * into changes through those indexes, and both the button states and the Repair click go through
 * it. The list starts empty, so ShowChanges has to run before there is anything to repair.
 */
#include "CatalogueChangesWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/TextFields.h"
#include "common/qt/Controls.h"

namespace ordovan {

namespace {

// Where an item's change lies: the unit's index, and the change's (-1 on the unit's title).
constexpr int kUnitRole = Qt::UserRole;
// A title has no change of its own; Selected tells it from a change line by the negative value
// here.
constexpr int kChangeRole = Qt::UserRole + 1;

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

// vars is kept by reference and must outlive the window. Either callback may be empty, since the
// click handlers test it before calling.
CatalogueChangesWindow::CatalogueChangesWindow(const ComVars& vars, RepairRequest repair,
                                               std::function<void()> repairAll, QWidget* parent)
    : QDialog(parent), vars_(vars), repair_(std::move(repair)), repairAll_(std::move(repairAll)) {
    setObjectName("CatalogueChangesWindow");
    setWindowTitle("Catalogue Changes");
    resize(760, 360);
    auto* column = new QVBoxLayout(this);
    Summary = new QLabel(this);
    Summary->setObjectName("Summary");
    Summary->setWordWrap(true);
    column->addWidget(Summary);
    Changes = new QListWidget(this);
    Changes->setAccessibleName("Changes");
    Changes->setObjectName("Changes");
    Changes->setWordWrap(true);
    Changes->setSpacing(1);
    column->addWidget(Changes);
    auto* buttons = new QHBoxLayout;
    RepairBut = new QPushButton("Repair", this);
    RepairBut->setObjectName("RepairBut");
    RepairBut->setToolTip(
        "Bring the selected line, or every line of the selected unit, up to "
        "the catalogue");
    RepairAllBut = new QPushButton("Repair All", this);
    RepairAllBut->setObjectName("RepairAllBut");
    RepairAllBut->setToolTip("Bring the whole army up to the catalogue");
    auto* close = new QPushButton("Close", this);
    close->setToolTip("Close; the army keeps what it holds");
    buttons->addWidget(RepairBut);
    buttons->addWidget(RepairAllBut);
    buttons->addStretch();
    buttons->addWidget(close);
    column->addLayout(buttons);
    connect(RepairBut, &QPushButton::clicked, this, &CatalogueChangesWindow::RepairClick);
    connect(RepairAllBut, &QPushButton::clicked, this, &CatalogueChangesWindow::RepairAllClick);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Enter closes: no repair runs on Enter alone.
    korvath::NameDefaultButton(this, close);
    connect(Changes, &QListWidget::currentItemChanged, this,
            &CatalogueChangesWindow::UpdateButtons);
}

void CatalogueChangesWindow::ShowChanges(CatalogueChangesPage page, const QString& file) {
    // Asked before the units are moved out of the page below, while the page is still complete.
    const bool whole = page.Whole();
    std::vector<UnitChanges>& units = page.units;
    anyRepairable_ = page.repairableInAll > 0;
    // The selection stays on the unit it was on, or at the row it had.
    RecordId selectedUnit = 0;
    const int selectedRow = Changes->currentRow();
    // The old item's index means something only in the old units_, so the record is read before
    // units_ is replaced. Zero stands for no unit.
    if (const QListWidgetItem* current = Changes->currentItem()) {
        const int u = current->data(kUnitRole).toInt();
        if (u >= 0 && static_cast<std::size_t>(u) < units_.size())
            selectedUnit = units_[static_cast<std::size_t>(u)].unit;
    }
    units_ = std::move(units);
    Changes->clear();
    std::size_t lines = 0;
    QListWidgetItem* select = nullptr;
    QFont bold = Changes->font();
    bold.setBold(true);
    // Titles and changes share one run of rows, so a row is not a unit index: with units of 2 and
    // 1 changes, row 3 is the second title and row 4 carries unit 1, change 0.
    for (std::size_t u = 0; u < units_.size(); ++u) {
        auto* unit = new QListWidgetItem(Text(units_[u].title), Changes);
        unit->setFont(bold);
        unit->setData(kUnitRole, static_cast<int>(u));
        unit->setData(kChangeRole, -1);
        // A unit found again is selected at its title, even if one of its change lines was current
        // before.
        if (selectedUnit != 0 && units_[u].unit == selectedUnit)
            select = unit;
        for (std::size_t c = 0; c < units_[u].changes.size(); ++c) {
            const CatalogueChange& change = units_[u].changes[c];
            auto* line = new QListWidgetItem(
                Text(change.text + "\n" + (change.repairable ? "Repair: " : "To do: ") +
                     change.repair),
                Changes);
            line->setData(kUnitRole, static_cast<int>(u));
            line->setData(kChangeRole, static_cast<int>(c));
            ++lines;
        }
    }
    // Reached when the unit is gone, as after its repair. The row is capped at the last one: old
    // row 7 in a list of 5 items gives row 4. With no row before (-1), nothing is selected here.
    if (select == nullptr && selectedRow >= 0 && Changes->count() > 0)
        select = Changes->item(std::min(selectedRow, Changes->count() - 1));
    if (select != nullptr)
        Changes->setCurrentItem(select);
    const auto counted = [](std::size_t n, const char* one, const char* many) {
        return QString::fromStdString(
            korvath::GroupedCount(static_cast<std::int64_t>(n), one, many));
    };
    QString summary = units_.empty() ? QString(kNoCatalogueChanges)
                                     : QString("The army differs from its catalogue in %1 (%2).")
                                           .arg(counted(page.placesInAll, "place", "places"),
                                                counted(page.unitsInAll, "unit", "units"));
    // The %3 stands directly against "lists" because the quoted file name brings its own trailing
    // space; without a file the sentence still reads properly. One arg call fills all three
    // places, so a "%1" within the file name is left as it is.
    if (!whole)
        summary +=
            QString(
                " The first %1 (%2) are listed here; ordovan --changes %3lists "
                "them all. Repair All repairs them all.")
                .arg(counted(units_.size(), "unit", "units"), counted(lines, "place", "places"),
                     file.isEmpty() ? QString() : "\"" + file + "\" ");
    if (!units_.empty())
        summary += " Closing keeps the army as it is.";
    Summary->setText(summary);
    // Called directly because the current item may not have changed, or there may be none, while
    // anyRepairable_ did.
    UpdateButtons();
}

// Returns copies, and leaves name untouched when nothing is selected.
std::vector<CatalogueChange> CatalogueChangesWindow::Selected(std::string& name) const {
    const QListWidgetItem* item = Changes->currentItem();
    if (item == nullptr)
        return {};
    const int u = item->data(kUnitRole).toInt();
    const int c = item->data(kChangeRole).toInt();
    if (u < 0 || static_cast<std::size_t>(u) >= units_.size())
        return {};
    const UnitChanges& unit = units_[static_cast<std::size_t>(u)];
    // A title yields all the unit's changes, including those that have no repair.
    if (c < 0) {
        name = RepairUnitName(vars_, unit);
        return unit.changes;
    }
    const CatalogueChange& change = unit.changes[static_cast<std::size_t>(c)];
    name = RepairName(vars_, change);
    return {change};
}

void CatalogueChangesWindow::UpdateButtons() {
    // One repairable change is enough: a unit with a repairable line and a "To do" line still
    // enables Repair.
    const auto repairable = [](const std::vector<CatalogueChange>& changes) {
        return std::any_of(changes.begin(), changes.end(),
                           [](const CatalogueChange& c) { return c.repairable; });
    };
    std::string name;
    RepairBut->setEnabled(repairable(Selected(name)));
    RepairAllBut->setEnabled(anyRepairable_);
}

void CatalogueChangesWindow::RepairClick() {
    std::string name;
    // The changes are held in a local copy, so they stay valid if the callback shows a new page
    // and replaces units_.
    const std::vector<CatalogueChange> changes = Selected(name);
    if (!changes.empty() && repair_)
        repair_(changes, name);
}

void CatalogueChangesWindow::RepairAllClick() {
    if (repairAll_)
        repairAll_();
}

}  // namespace ordovan
