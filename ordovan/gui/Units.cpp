/*
 * Runs the modal dialog in which a unit is put together or edited: its name, its squads and their
 * total points. All changes go to a draft, which ShowModal returns on Accept and drops on Cancel.
 * While the dialog is open, the shared CurrentUnit points at the draft, and LastSquad names the
 * squad handed to the squad dialog through the EditSquad callback. After each stored squad the
 * controls are filled again from the draft, with signals blocked so that filling does not count as
 * input.
 */
#include "Units.h"

#include "ordovan/core/ArmyCopy.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include "common/TextFields.h"
#include "common/qt/Controls.h"
#include "common/qt/DisplayText.h"
#include "common/qt/Fonts.h"
#include "ordovan/core/ArmyTree.h"
#include "ordovan/core/SquadDraft.h"
#include "ordovan/core/SquadRules.h"
#include "ordovan/core/UnitRules.h"
#include "ordovan/gui/ListBoxes.h"
#include "ordovan/gui/Specs.h"

namespace ordovan {

using korvath::FromDisplay;
using korvath::GetField;
using korvath::ToDisplay;

namespace {

// Makes an empty, read-only table with whole-row, single selection. The parent widget owns it.
QTableWidget* ReportList(QWidget* parent, const char* name, QRect geometry,
                         const QStringList& columns) {
    auto* list = new QTableWidget(0, static_cast<int>(columns.size()), parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setHorizontalHeaderLabels(columns);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(17);
    list->horizontalHeader()->setFixedHeight(18);
    list->horizontalHeader()->setMinimumSectionSize(20);
    list->horizontalHeader()->setDefaultSectionSize(50);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A list of rows: Tab goes on to the next control, not from cell to cell.
    list->setTabKeyNavigation(false);
    return list;
}

}  // namespace

// These window flags give a title bar without a close button, so the dialog is left through
// Accept, Cancel or Esc.
TForm2::TForm2(const ComVars& vars, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), vars_(vars) {
    BuildControls();
}

void TForm2::BuildControls() {
    setObjectName("Form2");
    setFont(korvath::WindowFont());
    setFixedSize(688, 310);

    Label1 = korvath::PlaceLabel(this, "Label1", "Squads:", 8, 8);
    ListView1 = ReportList(
        this, "ListView1", QRect(8, 24, 665, 135),
        {"Name", "Points", "WS", "BS", "S", "T", "W", "I", "A", "Ld", "Sv", "FA", "SA", "RA"});
    ListView1->setColumnWidth(0, 180);
    ListView1->setColumnWidth(1, 45);
    // The columns add up to 180 + 45 + 12 * 35 = 645 of the table's 665 pixels.
    for (int c = 2; c < 14; ++c)
        ListView1->setColumnWidth(c, 35);
    Label2 = korvath::PlaceLabel(this, "Label2", "Unit Name:", 8, 171);
    UnitEdit = new QLineEdit("Unit", this);
    UnitEdit->setObjectName("UnitEdit");
    UnitEdit->setGeometry(96, 168, 153, 21);
    Label3 = korvath::PlaceLabel(this, "Label3", "Squads in Unit:", 8, 205);
    SqInUnit =
        ReportList(this, "SqInUnit", QRect(96, 200, 286, 93), {"Name", "SquadSize", "Points"});
    ListView1->setAccessibleName("Troop types");
    UnitEdit->setAccessibleName("Unit name");
    SqInUnit->setAccessibleName("Squads in unit");
    SqInUnit->setColumnWidth(0, 150);
    SqInUnit->setColumnWidth(1, 65);
    SqInUnit->horizontalHeader()->setStretchLastSection(true);
    Label4 = korvath::PlaceLabel(this, "Label4", "Total Points in Unit:", 488, 176);
    UnitPoints = korvath::PlaceLabel(this, "UnitPoints", "0", 520, 200);
    UnitPoints->setFont(korvath::PixelFont("Arial", 16, true));
    korvath::SetTextColour(UnitPoints, QColor("purple"));
    UnitPoints->setMinimumWidth(60);
    UnitPoints->setAccessibleName("Total points in unit");
    EditSqBut = korvath::PlaceButton(this, "EditSqBut", "Edit Squad", QRect(6, 240, 83, 25));
    DelSqBut = korvath::PlaceButton(this, "DelSqBut", "Delete Squad", QRect(6, 268, 83, 25));
    CancelBut = korvath::PlaceButton(this, "CancelBut", "Cancel", QRect(392, 268, 73, 25));
    AcceptBut = korvath::PlaceButton(this, "AcceptBut", "Accept Unit", QRect(480, 268, 81, 25));
    NextBut = korvath::PlaceButton(this, "NextBut", "Add squad to Unit", QRect(568, 268, 105, 25));
    // Cancel is the one button usable from the start; the others wait for a selection or a squad.
    for (QPushButton* b : {EditSqBut, DelSqBut, AcceptBut, NextBut})
        b->setEnabled(false);
    // Otherwise Enter in the name box could press one of these buttons, as push buttons in a
    // QDialog are auto-default.
    for (QPushButton* b : {EditSqBut, DelSqBut, CancelBut, AcceptBut, NextBut})
        b->setAutoDefault(false);

    connect(ListView1, &QTableWidget::itemSelectionChanged, this, &TForm2::ListView1Click);
    connect(SqInUnit, &QTableWidget::itemSelectionChanged, this, [this] {
        SqInUnitChange();
        SqInUnitClick();
    });
    // A click on the row already selected counts too (after an Edit, say).
    connect(SqInUnit, &QTableWidget::cellClicked, this, &TForm2::SqInUnitClick);
    // Connected only after the box got its first text: UnitEditChange uses draft_, which is empty
    // until Open.
    connect(UnitEdit, &QLineEdit::textChanged, this, &TForm2::UnitEditChange);
    connect(NextBut, &QPushButton::clicked, this, &TForm2::NextButClick);
    connect(EditSqBut, &QPushButton::clicked, this, &TForm2::EditSqButClick);
    connect(DelSqBut, &QPushButton::clicked, this, &TForm2::DelSqButClick);
    connect(AcceptBut, &QPushButton::clicked, this, &TForm2::AcceptButClick);
    connect(CancelBut, &QPushButton::clicked, this, &TForm2::CancelButClick);
    SqInUnit->installEventFilter(this);
}

// Sets the dialog up for one run. The stored unit must be noted in editing_ before CurrentUnit is
// turned to the draft, or there would be nothing to compare with or go back to. For a new unit
// editing_ is null.
void TForm2::Open(const QString& title, UnitDraft draft) {
    setWindowTitle(title);
    editing_ = vars_.EditingUnit ? vars_.CurrentUnit : nullptr;
    draft_.emplace(std::move(draft));
    // Kept in its stored form so that TypedName can return it unchanged while the player leaves
    // the name alone.
    openedName_ = draft_->Name();
    vars_.CurrentUnit = &draft_->Unit();
}

std::optional<UnitDraft> TForm2::ShowModal(const QString& title, UnitDraft draft) {
    Open(title, std::move(draft));
    const bool accepted = exec() == QDialog::Accepted;
    // The shared pointers leave the draft before it is moved out and reset, so neither is left
    // pointing into it. CurrentUnit becomes the stored unit again, or null after a new one.
    vars_.CurrentUnit = editing_;
    vars_.LastSquad = nullptr;
    editing_ = nullptr;
    std::optional<UnitDraft> result;
    if (accepted)
        result = std::move(draft_);
    // Moving from an optional leaves it engaged; without the reset UnitInProgress would still see
    // a draft.
    draft_.reset();
    return result;
}

// Gives the draft when closing now would lose work: for an existing unit any difference from the
// stored one, for a new unit at least one squad. A new unit with just a name typed gives null.
const UnitRec* TForm2::UnitInProgress() const {
    if (!draft_)
        return nullptr;
    const UnitRec& unit = draft_->Unit();
    const bool work = editing_ != nullptr ? !SameUnit(unit, *editing_) : !unit.Squads.Empty();
    return work ? &unit : nullptr;
}

void TForm2::showEvent(QShowEvent* event) {
    if (draft_)
        FillUnitDialog();  // FormActivate
    QDialog::showEvent(event);
}

// Shows the whole draft with the army's own words for unit and squad. Runs when the dialog is
// shown and after a squad is added or edited.
void TForm2::FillUnitDialog() {
    const QString unitWord = ToDisplay(vars_.UnitWord);
    const QString squadWord = ToDisplay(vars_.SquadWord);
    Label1->setText(squadWord + "s:");
    Label2->setText(unitWord + " Name:");
    Label3->setText(squadWord + "s in " + unitWord);
    SqInUnit->horizontalHeaderItem(1)->setText(squadWord + "Size");
    Label4->setText("Total points in " + unitWord);
    EditSqBut->setText("Edit " + squadWord);
    DelSqBut->setText("Delete " + squadWord);
    AcceptBut->setText("Accept " + unitWord);
    NextBut->setText("Add " + squadWord + " to " + unitWord);
    for (QLabel* l : {Label1, Label2, Label3, Label4})
        l->adjustSize();
    {
        // Showing the stored name is no change of the name.
        const QSignalBlocker block(UnitEdit);
        UnitEdit->setText(ToDisplay(draft_->Name()));
    }

    const QSignalBlocker block(ListView1);
    ListView1->clearSelection();
    // Row n of the table stands for troopSlots_[n]; NextButClick relies on this to find the chosen
    // troop type, so both must be filled together.
    troopSlots_ = TroopRun(vars_, vars_.CurrentGroup);
    ListView1->setRowCount(static_cast<int>(troopSlots_.size()));
    for (int row = 0; row < static_cast<int>(troopSlots_.size()); ++row) {
        const AllModelRec& t = vars_.Troop(troopSlots_[static_cast<std::size_t>(row)]);
        SetReportRow(ListView1, row,
                     StatsCells(t.Name, t.Points, t.Chars, t.F_Arm, t.S_Arm, t.R_Arm));
    }
    RefreshSquadList();
}

// Rebuilds the squad rows in chain order, which lets SelectedSquad use a row number as the
// position in the chain.
void TForm2::RefreshSquadList() {
    {
        const QSignalBlocker block(SqInUnit);
        SqInUnit->clearSelection();
        SqInUnit->setRowCount(0);
        std::int32_t total = 0;
        int row = 0;
        for (const ModelRec* s = draft_->Unit().Squads.First(); s != nullptr; s = s->Next.get()) {
            SqInUnit->insertRow(row);
            SetReportRow(
                SqInUnit, row++,
                {s->Name, korvath::DecimalText(s->Size), korvath::DecimalText(s->SquadTotal)});
            // The sum stops at the type's limit instead of wrapping round to a wrong or negative
            // total.
            total = korvath::SaturatingAdd(total, s->SquadTotal);
        }
        korvath::ShowValue(UnitPoints, QString::number(total));
        UnitPoints->adjustSize();
        // Called by hand because the table's signals are blocked. The check for a zero total has
        // to follow, as this call looks at the row count alone: one squad of 0 points would turn
        // Accept on, and the next step turns it off.
        SqInUnitChange();  // rows were added
        if (total == 0)
            AcceptBut->setEnabled(false);
    }
    // Nothing is selected after a refill, and with signals blocked no handler would switch these
    // off.
    NextBut->setEnabled(false);
    EditSqBut->setEnabled(false);
    DelSqBut->setEnabled(false);
    if (ListView1->selectionModel()->hasSelection()) {
        const QSignalBlocker block(ListView1);
        ListView1->clearSelection();
    }
}

void TForm2::ListView1Click() {
    NextBut->setEnabled(ListView1->selectionModel()->hasSelection());
}

int TForm2::SelectedSquadRow() const {
    const auto rows = SqInUnit->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Null when no row is selected; otherwise the squad belongs to the draft, not to the stored unit.
const ModelRec* TForm2::SelectedSquad() const {
    const int row = SelectedSquadRow();
    return row < 0 ? nullptr : draft_->Unit().Squads.At(static_cast<std::size_t>(row));
}

void TForm2::SqInUnitClick() {
    const bool selected = SelectedSquadRow() >= 0;
    EditSqBut->setEnabled(selected);
    DelSqBut->setEnabled(selected);
}

void TForm2::SqInUnitChange() {
    AcceptBut->setEnabled(SqInUnit->rowCount() > 0);
}

// When focus leaves the squad list, Edit and Delete go off, except the one that receives the
// focus: disabling that one would lose the click that moved it there.
void TForm2::SqInUnitExit() {
    QWidget* next = QApplication::focusWidget();
    if (next != DelSqBut)
        DelSqBut->setEnabled(false);
    if (next != EditSqBut)
        EditSqBut->setEnabled(false);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SqInUnit && event->type() == QEvent::FocusOut)
        SqInUnitExit();
    // The event is passed on, so the table still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

void TForm2::UnitEditChange() {
    // A name keeps to one line however it arrives (typed, pasted, dropped): the army file could
    // not hold it otherwise.
    const QString typed = UnitEdit->text();
    const std::string name = TypedName();
    if (ToDisplay(name) != typed) {
        // Blocked so that writing the cleaned name does not call this handler again. The cursor is
        // read first because setText moves it to the end, then limited to the new length: position
        // 12 in a name cut to 10 characters becomes 10.
        const QSignalBlocker block(UnitEdit);
        const int cursor = UnitEdit->cursorPosition();
        UnitEdit->setText(ToDisplay(name));
        UnitEdit->setCursorPosition(std::min(cursor, static_cast<int>(UnitEdit->text().size())));
    }
    draft_->SetName(name);
}

// Without a group list there is nothing to clash with, so any name is free.
bool TForm2::UnitNameIsFree(const std::string& name) const {
    const Chain<UnitRec>* chain = CurrentGroupList(vars_);
    return chain == nullptr || ordovan::UnitNameIsFree(*chain, editing_, name);
}

// An untouched name comes back exactly as stored, without a trip through display text and
// OneLineName that might alter it.
std::string TForm2::TypedName() const {
    const QString typed = UnitEdit->text();
    return typed == ToDisplay(openedName_) ? openedName_ : OneLineName(FromDisplay(typed));
}

// True means the caller must stop. A unit that keeps its stored name passes at once, before the
// group is searched; a missing Form6 drops only the message, not the refusal.
bool TForm2::RefuseNameInUse() {
    const std::string name = TypedName();
    if (editing_ != nullptr && name == editing_->Name)
        return false;
    if (UnitNameIsFree(name))
        return false;
    if (Form6 != nullptr)
        Form6->ShowMessage(ToDisplay(NameInUseMessage(vars_.UnitWord)));
    return true;
}

void TForm2::NextButClick() {
    if (RefuseNameInUse())
        return;
    const std::string name = TypedName();
    const auto rows = ListView1->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const AllModelRec& chosen =
        vars_.Troop(troopSlots_[static_cast<std::size_t>(rows.first().row())]);
    // The troop is looked up again by name and the unit's group code; the squad is made from the
    // slot this finds, not from the row's.
    const int slot = FindTroop(vars_, chosen.Name, GroupCodeOfUnit(draft_->Unit()));
    if (slot == 0)
        return;  // the troop type cannot be found again: no squad is made
    // Written again here because deleting the only squad empties the draft's name while the box
    // still shows it.
    draft_->SetName(name);
    // The squad joins the draft before it is configured, since the squad dialog works on
    // LastSquad. If that dialog is cancelled, or EditSquad is not set, the squad is withdrawn
    // again.
    const ModelRec& added = draft_->AddSquad(vars_.Troop(slot));
    vars_.LastSquad = &added;
    vars_.SquadEditMode = 0;
    const std::optional<SquadDraft> configured =
        EditSquad ? EditSquad(ToDisplay(draft_->Name())) : std::nullopt;
    // Cleared before the squad can be withdrawn, so that LastSquad does not outlive it.
    vars_.LastSquad = nullptr;
    if (!configured) {
        draft_->WithdrawLastSquad();  // the unit's list never showed it
        return;
    }
    draft_->StoreSquad(added, *configured);
    FillUnitDialog();
}

// Unlike adding, a cancelled edit needs no undoing: the squad dialog works on its own SquadDraft,
// and the squad changes only in StoreSquad.
void TForm2::EditSqButClick() {
    const ModelRec* squad = SelectedSquad();
    if (squad == nullptr)
        return;
    vars_.SquadEditMode = 1;
    vars_.LastSquad = squad;
    EditSqBut->setEnabled(false);
    const std::optional<SquadDraft> configured =
        EditSquad ? EditSquad("Edit the " + ToDisplay(vars_.SquadWord)) : std::nullopt;
    vars_.SquadEditMode = 0;
    vars_.LastSquad = nullptr;
    if (!configured)
        return;
    draft_->StoreSquad(*squad, *configured);
    FillUnitDialog();
}

void TForm2::DelSqButClick() {
    const ModelRec* squad = SelectedSquad();
    if (squad == nullptr)
        return;
    // The shared pointer must let go before DeleteSquad, or it would point at a squad that is
    // gone.
    if (vars_.LastSquad == squad)
        vars_.LastSquad = nullptr;
    // The only squad gone: the unit's name is emptied too (the edit box keeps showing it and
    // writes it back with the next change or the next squad added).
    draft_->DeleteSquad(*squad);
    // Only the squad list is refreshed: FillUnitDialog would also overwrite the name box with the
    // draft's emptied name.
    RefreshSquadList();
}

void TForm2::AcceptButClick() {
    // Accept checks the name as adding a squad does: two units of one name in a group would
    // be told apart by nothing.
    if (RefuseNameInUse())
        return;
    done(QDialog::Accepted);  // the caller gives the draft to the army
}

void TForm2::CancelButClick() {
    // The draft is dropped: the army never saw it, so a new unit is not made and an existing
    // one stays exactly as it was (and the unsaved state with it).
    done(QDialog::Rejected);
}

// Esc arrives here and takes the same way out as the button. CancelButClick ends in done(), which
// does not call reject(), so there is no loop.
void TForm2::reject() {
    CancelButClick();
}

}  // namespace ordovan
