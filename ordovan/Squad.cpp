/*
 * Lets the user edit one squad of the current unit in a modal dialog: swap weapons, add or drop
 * extras and abilities, and set the size while the prices follow. Showing the dialog runs
 * FormActivate, which copies the squad at vars_.LastSquad into the controls. The click handlers
 * then change only the controls, size_, price_ and a few flags, so the stored squad stays as it
 * was until AcceptButClick writes it back. CurrentUnit and LastSquad must both be set before the
 * dialog is shown, and SquadEditMode decides what closing it refreshes or removes.
 */
#include "Squad.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>

#include "common/TextFields.h"
#include "common/qt/Controls.h"
#include "common/qt/DisplayText.h"
#include "common/qt/Fonts.h"
#include "ordovan/ListBoxes.h"
#include "ordovan/Main.h"
#include "ordovan/Specs.h"
#include "ordovan/Units.h"
#include "ordovan/core/ArmyTree.h"
#include "ordovan/core/SquadRules.h"

namespace ordovan {

using korvath::DecimalText;
using korvath::GetField;
using korvath::ToDisplay;

namespace {

QListWidget* ListBox(QWidget* parent, const char* name, int x, int y) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(x, y, 297, 56);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    return list;
}

// Signals stay blocked while the list is emptied and refilled, so no click handler runs against a
// half-filled dialog.
void FillList(QListWidget* list, const SortedList& entries) {
    const QSignalBlocker block(list);
    list->clear();
    for (const std::string& e : entries)
        AddSorted(list, e);
}

// Moves the selected entry of one list box to its sorted place in another.
void MoveSelected(QListWidget* from, QListWidget* to) {
    const int row = SelectedRow(from);
    if (row < 0)
        return;
    // The text is copied out first because the item that holds it is deleted below.
    const std::string text = EntryText(from->item(row));
    {
        const QSignalBlocker block(from);
        // takeItem gives up ownership, so the item must be deleted here. Removing the selected row
        // can also move the selection, which would run the click handler if signals were not
        // blocked.
        delete from->takeItem(row);
    }
    AddSorted(to, text);
}

// Troop returns this by reference when the squad has no catalogue entry, so callers can read a
// record without testing for one.
const AllModelRec kUnknownTroop{};

}  // namespace

// The window flags leave a title bar without a close button. Only the controls are built here;
// squad data is loaded each time the dialog is shown.
TForm4::TForm4(ComVars& vars, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), vars_(vars) {
    BuildControls();
}

void TForm4::BuildControls() {
    setObjectName("Form4");
    setFont(korvath::WindowFont());
    setFixedSize(689, 430);

    ListView1 = new QTableWidget(1, 14, this);
    ListView1->setObjectName("ListView1");
    ListView1->setGeometry(9, 8, 665, 37);
    ListView1->setHorizontalHeaderLabels(
        {"Name", "Points", "WS", "BS", "S", "T", "W", "I", "A", "Ld", "Sv", "FA", "SA", "RA"});
    ListView1->verticalHeader()->hide();
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionMode(QAbstractItemView::NoSelection);
    ListView1->setFocusPolicy(Qt::NoFocus);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView1->horizontalHeader()->setFixedHeight(18);
    // The minimum is lowered first so that the header's own limit does not stand in the way of a
    // 16 pixel row.
    ListView1->verticalHeader()->setMinimumSectionSize(1);
    ListView1->setRowHeight(0, 16);
    ListView1->setColumnWidth(0, 180);
    ListView1->setColumnWidth(1, 45);
    // The columns take 180 + 45 + 12 * 35 = 645 pixels, which fits the 665 pixel table, whose
    // scroll bars are switched off.
    for (int c = 2; c < 14; ++c)
        ListView1->setColumnWidth(c, 35);

    Label2 = korvath::PlaceLabel(this, "Label2", "Standard Weapons", 8, 64);
    StandardList = ListBox(this, "StandardList", 8, 80);
    Label4 = korvath::PlaceLabel(this, "Label4", "Replacable Weapons", 8, 144);
    ReplaceList = ListBox(this, "ReplaceList", 8, 160);
    ReplaceBut = korvath::PlaceButton(this, "ReplaceBut", "<-  ->", QRect(320, 176, 41, 25));
    Label6 = korvath::PlaceLabel(this, "Label6", "Substitutions", 376, 144);
    R_WeaponList = ListBox(this, "R_WeaponList", 376, 160);
    AdWeapLab = korvath::PlaceLabel(this, "AdWeapLab", "Additional Weapons", 8, 224);
    AdditionList = ListBox(this, "AdditionList", 8, 240);
    AdditionBut = korvath::PlaceButton(this, "AdditionBut", "<-  ->", QRect(320, 256, 41, 25));
    Label5 = korvath::PlaceLabel(this, "Label5", "Additions", 376, 224);
    A_WeaponList = ListBox(this, "A_WeaponList", 376, 240);
    SLab = korvath::PlaceLabel(this, "SLab", "Special Abilities", 8, 304);
    SpecialList = ListBox(this, "SpecialList", 8, 320);
    SpecialBut = korvath::PlaceButton(this, "SpecialBut", "<-  ->", QRect(320, 336, 41, 25));
    Label11 = korvath::PlaceLabel(this, "Label11", "Additions", 376, 304);
    A_SpecialList = ListBox(this, "A_SpecialList", 376, 320);
    // The move buttons start disabled and are enabled by the list handlers once there is something
    // to move.
    for (QPushButton* b : {ReplaceBut, AdditionBut, SpecialBut})
        b->setEnabled(false);

    Label7 = korvath::PlaceLabel(this, "Label7", "Squad Size:", 344, 64);
    SquadSize = korvath::PlaceLabel(this, "SquadSize", "0", 412, 64);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName("TrackBar1");
    TrackBar1->setGeometry(336, 88, 97, 25);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(1);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(1);
    TrackMin = korvath::PlaceLabel(this, "TrackMin", "0", 344, 114);
    TrackMax = korvath::PlaceLabel(this, "TrackMax", "1", 419, 114);
    Label3 = korvath::PlaceLabel(this, "Label3", "Points / Model", 452, 64);
    ModelPoints = korvath::PlaceLabel(this, "ModelPoints", "0", 472, 89);
    Label8 = korvath::PlaceLabel(this, "Label8", "Points Squad", 540, 64);
    SquadPoints = korvath::PlaceLabel(this, "SquadPoints", "0", 560, 89);
    Label1 = korvath::PlaceLabel(this, "Label1", "Total Points", 616, 64);
    TotalPoints = korvath::PlaceLabel(this, "TotalPoints", "0", 632, 89);
    for (QLabel* l : {ModelPoints, SquadPoints, TotalPoints}) {
        l->setFont(korvath::PixelFont("Arial", 15, true));
        l->setStyleSheet("color: purple");
        l->setMinimumWidth(50);
    }
    CancelBut = korvath::PlaceButton(this, "CancelBut", "Cancel", QRect(376, 392, 81, 25));
    AcceptBut = korvath::PlaceButton(this, "AcceptBut", "Accept Squad", QRect(592, 392, 81, 25));

    connect(TrackBar1, &QSlider::valueChanged, this, &TForm4::TrackBar1Change);
    // A list box's click handler runs when the user changes its selection (mouse or keys) and
    // again when the mouse button is released over an entry, so that what the handler decided
    // (a refused entry loses its selection) is what stays.
    const auto onClick = [this](QListWidget* list, void (TForm4::*handler)()) {
        connect(list, &QListWidget::itemSelectionChanged, this, handler);
        connect(list, &QListWidget::itemClicked, this, handler);
    };
    onClick(ReplaceList, &TForm4::ReplaceListClick);
    onClick(R_WeaponList, &TForm4::R_WeaponListClick);
    onClick(AdditionList, &TForm4::AdditionListClick);
    onClick(A_WeaponList, &TForm4::A_WeaponListClick);
    onClick(SpecialList, &TForm4::SpecialListClick);
    onClick(A_SpecialList, &TForm4::A_SpecialListClick);
    connect(ReplaceBut, &QPushButton::clicked, this, &TForm4::ReplaceButClick);
    connect(AdditionBut, &QPushButton::clicked, this, &TForm4::AdditionButClick);
    connect(SpecialBut, &QPushButton::clicked, this, &TForm4::SpecialButClick);
    connect(AcceptBut, &QPushButton::clicked, this, &TForm4::AcceptButClick);
    connect(CancelBut, &QPushButton::clicked, this, &TForm4::CancelButClick);
    // Item views receive mouse events on their viewport, so the filter has to be installed there
    // and not on the list itself.
    for (QListWidget* list : {StandardList, ReplaceList, R_WeaponList, AdditionList, A_WeaponList,
                              SpecialList, A_SpecialList}) {
        list->viewport()->installEventFilter(this);
    }
}

// exec shows the dialog, which triggers showEvent and so loads the squad, and returns only after
// done has been called.
void TForm4::ShowModal(const QString& title) {
    setWindowTitle(title);
    exec();
}

void TForm4::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

const AllModelRec& TForm4::Troop() const {
    return troopSlot_ != 0 ? vars_.Troop(troopSlot_) : kUnknownTroop;
}

void TForm4::FormActivate() {
    const ModelRec& squad = *vars_.LastSquad;
    // The slot must be found before Troop is called, because Troop reads troopSlot_. Slot 0 means
    // that no catalogue entry was found.
    troopSlot_ = TroopOfSquad(vars_, *vars_.CurrentUnit, squad);
    const AllModelRec& troop = Troop();

    Label7->setText(ToDisplay(vars_.SquadWord) + " Size:");
    Label8->setText("Points " + ToDisplay(vars_.SquadWord));
    AcceptBut->setText("Accept " + ToDisplay(vars_.SquadWord));
    for (QLabel* l : {Label7, Label8})
        l->adjustSize();
    // A squad whose troop type the catalogue does not hold can be looked at, not stored.
    AcceptBut->setEnabled(troopSlot_ != 0);

    ReplaceChosen = false;
    SubstituteChosen = false;
    for (QPushButton* b : {ReplaceBut, AdditionBut, SpecialBut})
        b->setEnabled(false);

    size_ = squad.Size;
    TrackMin->setText(QString::number(squad.Min));
    SquadSize->setText(QString::number(size_));
    TrackMax->setText(QString::number(squad.Max));
    for (QLabel* l : {TrackMin, SquadSize, TrackMax})
        l->adjustSize();
    {
        // The bar shows the stored size as well as its range allows; the size itself changes
        // only when the bar is moved. A Min above Max still gives a working range.
        const QSignalBlocker block(TrackBar1);
        // With Min 5, Max 10 and a stored Size of 12, the bar stands at 10 while size_ stays 12.
        // Without the blocker, setValue would call TrackBar1Change, overwrite size_ with 10 and
        // price lists that are not filled yet.
        TrackBar1->setRange(std::min(squad.Min, squad.Max), std::max(squad.Min, squad.Max));
        TrackBar1->setValue(size_);
    }

    SetReportRow(ListView1, 0,
                 StatsCells(squad.Name, troopSlot_ != 0 ? troop.Points : "?", squad.Chars,
                            squad.F_Arm, squad.S_Arm, squad.R_Arm));

    FillList(StandardList, squad.Weapons);
    FillList(ReplaceList, squad.RWeapons);
    FillList(AdditionList, squad.AWeapons);
    FillList(SpecialList, squad.Specials);
    {
        const QSignalBlocker block(R_WeaponList);
        R_WeaponList->clear();
    }
    if (ReplaceList->count() > 0) {
        // The row is selected before FillSubstitutes runs, since that method reads the selected
        // row to learn which weapon is carried.
        SelectRow(ReplaceList, 0);
        if (!troop.R_WeaponList.Empty())
            FillSubstitutes(troop.R_WeaponList[0]);
        ReplaceChosen = true;
    }
    {
        const QSignalBlocker block(A_WeaponList);
        A_WeaponList->clear();
        for (const std::string& line : troop.A_WeaponList) {
            // Only entries the squad does not already carry are offered. Case is ignored, so a
            // carried "Axe" also hides a catalogue line "axe".
            if (!squad.AWeapons.ContainsNoCase(line))
                AddSorted(A_WeaponList, line);
        }
    }
    {
        const QSignalBlocker block(A_SpecialList);
        A_SpecialList->clear();
        for (const std::string& line : troop.SpecialList) {
            if (!squad.Specials.ContainsNoCase(line))
                AddSorted(A_SpecialList, line);
        }
    }

    const int freeSlots = FreeWeaponSlots();
    AdWeapLab->setText(freeSlots > 0 ? QString("Additional Weapons [%1]").arg(freeSlots)
                                     : QString("Additional Weapons"));
    // With a SpecialCount of 2 and one ability carried, the label reads "Special Abilities [1]";
    // at zero or below the bracket is left out.
    const int freeAbilities = troop.SpecialCount - SpecialList->count();
    SLab->setText(freeAbilities > 0 ? QString("Special Abilities [%1]").arg(freeAbilities)
                                    : QString("Special Abilities"));
    AdWeapLab->adjustSize();
    SLab->adjustSize();

    // Sums the other squads of the unit, leaving out the one being edited because its price
    // changes live. With others at 100 and 50, unitFigure_ is 150, and an edited squad priced at
    // 80 gives a displayed total of 230.
    unitFigure_ = 0;
    for (const ModelRec* s = vars_.CurrentUnit->Squads.First(); s != nullptr; s = s->Next.get()) {
        if (s != vars_.LastSquad)
            unitFigure_ = korvath::SaturatingAdd(unitFigure_, s->SquadTotal);
    }
    UpdatePoints();
}

// Counts come from the list boxes, so moves not yet accepted are included. The namespace qualifier
// is needed because this member's name hides the free function.
int TForm4::FreeWeaponSlots() const {
    return ordovan::FreeWeaponSlots(Troop().Weapons,
                                    static_cast<std::size_t>(StandardList->count()),
                                    static_cast<std::size_t>(ReplaceList->count()),
                                    static_cast<std::size_t>(AdditionList->count()));
}

// Prices the squad from what the list boxes and size_ hold now, not from the stored record. The
// result stays in price_, which AcceptButClick later stores, so this must run after every change
// to the lists or the size.
void TForm4::UpdatePoints() {
    price_ = PriceSquad(Troop().Points, Entries(ReplaceList), Entries(AdditionList),
                        Entries(SpecialList), size_);
    SquadPoints->setText(QString::number(price_.squad));
    ModelPoints->setText(QString::number(price_.perModel));
    TotalPoints->setText(QString::number(korvath::SaturatingAdd(price_.squad, unitFigure_)));
    for (QLabel* l : {SquadPoints, ModelPoints, TotalPoints})
        l->adjustSize();
}

// Offers the options named in one catalogue line, minus the weapon now carried in the selected
// row. If the options are A, B and C and the row holds B, the list shows A and C. With no row
// selected it stays empty. SubstituteChosen is cleared because the old choice went with the old
// list.
void TForm4::FillSubstitutes(const std::string& line) {
    const QSignalBlocker block(R_WeaponList);
    R_WeaponList->clear();
    SubstituteChosen = false;
    const int row = SelectedRow(ReplaceList);
    if (row < 0)
        return;
    const std::string current = EntryText(ReplaceList->item(row));
    for (const std::string& option : SubstituteOptions(line)) {
        if (option != current)
            AddSorted(R_WeaponList, option);
    }
}

void TForm4::TrackBar1Change(int position) {
    size_ = position;
    SquadSize->setText(QString::number(size_));
    SquadSize->adjustSize();
    UpdatePoints();
}

// Rows of ReplaceList are paired with the troop's replacement lines by index. A row past the last
// line has no substitutes: with two lines, row 2 fails the test 2 < 2 and the substitute list is
// emptied.
void TForm4::ReplaceListClick() {
    const int row = SelectedRow(ReplaceList);
    if (row >= 0) {
        const SortedList& lines = Troop().R_WeaponList;
        if (static_cast<std::size_t>(row) < lines.Count()) {
            FillSubstitutes(lines[static_cast<std::size_t>(row)]);
        } else {
            const QSignalBlocker block(R_WeaponList);
            R_WeaponList->clear();
            SubstituteChosen = false;
        }
        ReplaceChosen = true;
    } else {
        ReplaceChosen = false;
    }
    // Picking another weapon has just cleared SubstituteChosen, so the button stays off until a
    // substitute is selected as well.
    ReplaceBut->setEnabled(ReplaceChosen && SubstituteChosen);
}

void TForm4::R_WeaponListClick() {
    SubstituteChosen = SelectedRow(R_WeaponList) >= 0;
    ReplaceBut->setEnabled(ReplaceChosen && SubstituteChosen);
}

void TForm4::ReplaceButClick() {
    const int slot = SelectedRow(ReplaceList);
    const int option = SelectedRow(R_WeaponList);
    if (slot < 0 || option < 0)
        return;
    // Both texts are read before either is written, otherwise the second write would copy back the
    // new text.
    const std::string carried = EntryText(ReplaceList->item(slot));
    const std::string substitute = EntryText(R_WeaponList->item(option));
    // The two entries trade texts in place instead of being moved and sorted again, because
    // ReplaceListClick finds the catalogue line by row number.
    SetEntry(ReplaceList->item(slot), substitute);
    SetEntry(R_WeaponList->item(option), carried);
    UpdatePoints();
}

void TForm4::AdditionListClick() {
    // Only one side may keep a selection, since MoveEitherWay reads the direction of the move from
    // it.
    SelectRow(A_WeaponList, -1);
    AdditionBut->setEnabled(true);
}

void TForm4::A_WeaponListClick() {
    OfferMove(A_WeaponList, AdditionList, AdditionBut, FreeWeaponSlots() > 0);
}

void TForm4::AdditionButClick() {
    MoveEitherWay(AdditionList, A_WeaponList, AdditionBut);
    AdWeapLab->setText(QString("Additional Weapons [%1]").arg(FreeWeaponSlots()));
    AdWeapLab->adjustSize();
}

void TForm4::SpecialListClick() {
    SelectRow(A_SpecialList, -1);
    // This handler also runs when the selection is cleared, so the button is enabled only if a row
    // is really selected.
    if (SelectedRow(SpecialList) >= 0)
        SpecialBut->setEnabled(true);
}

void TForm4::A_SpecialListClick() {
    const int row = SelectedRow(A_SpecialList);
    // The row is tested first because item(row) needs a valid row. SpecialRoom then judges the
    // entry against the abilities now in the list, including those not accepted yet.
    const bool allowed =
        row >= 0 && SpecialRoom(EntryText(A_SpecialList->item(row)), Troop().SpecialCount,
                                Troop().Specials, Entries(SpecialList));
    OfferMove(A_SpecialList, SpecialList, SpecialBut, allowed);
}

void TForm4::SpecialButClick() {
    MoveEitherWay(SpecialList, A_SpecialList, SpecialBut);
    SLab->setText(
        QString("Special Abilities [%1]").arg(Troop().SpecialCount - SpecialList->count()));
    SLab->adjustSize();
}

// Settles a click in the list of available entries. If the move is allowed, the taken list loses
// its selection so that MoveEitherWay will move towards it; if not, the clicked entry is
// deselected and the button is disabled.
void TForm4::OfferMove(QListWidget* available, QListWidget* taken, QPushButton* button,
                       bool allowed) {
    if (allowed) {
        SelectRow(taken, -1);
    } else {
        SelectRow(available, -1);
    }
    button->setEnabled(allowed);
}

// One button serves both directions: a selection in the taken list sends that entry back,
// otherwise the available entry is taken. The button is then disabled until the next click on a
// list, and the points are recomputed.
void TForm4::MoveEitherWay(QListWidget* taken, QListWidget* available, QPushButton* button) {
    if (SelectedRow(taken) >= 0) {
        MoveSelected(taken, available);
    } else {
        MoveSelected(available, taken);
    }
    button->setEnabled(false);
    UpdatePoints();
}

void TForm4::AcceptButClick() {
    ModelRec& squad = *vars_.LastSquad;
    squad.Weapons.Assign(Entries(StandardList));
    squad.RWeapons.Assign(Entries(ReplaceList));
    squad.AWeapons.Assign(Entries(AdditionList));
    squad.Specials.Assign(Entries(SpecialList));
    squad.Size = static_cast<std::uint8_t>(size_);
    squad.Points = DecimalText(price_.perModel);
    squad.SquadTotal = price_.squad;
    // The unit's points are worked out only after the squad's new SquadTotal is in place, so that
    // they can reflect it.
    vars_.CurrentUnit->Points = DecimalText(UnitTotal(*vars_.CurrentUnit));
    const int mode = vars_.SquadEditMode;
    // The tree is marked out of date before the dialog closes and is refreshed afterwards. Other
    // modes refill Form2 instead.
    if (mode == 2)
        vars_.TreeCurrent = false;
    // done hides the dialog, but exec does not return until this handler has finished, so the
    // refresh below still runs first.
    done(QDialog::Accepted);
    if (mode == 2) {
        if (Form1 != nullptr)
            Form1->RefreshTree();
    } else if (Form2 != nullptr) {
        Form2->FillUnitDialog();
    }
    vars_.SquadEditMode = 0;
}

// In mode 0, cancelling also takes the unit's last squad off its list; in other modes the squad
// stays with its stored values.
void TForm4::CancelButClick() {
    if (vars_.SquadEditMode == 0 && vars_.CurrentUnit != nullptr) {
        ModelRec* added = vars_.CurrentUnit->Squads.Last();
        // LastSquad is cleared before the squad is unlinked so that it does not keep pointing at a
        // squad that has left the unit.
        if (vars_.LastSquad == added)
            vars_.LastSquad = nullptr;
        vars_.CurrentUnit->Squads.Unlink(added);
    }
    vars_.SquadEditMode = 0;
    done(QDialog::Rejected);
}

// Qt calls reject for the Escape key, so that path gets the same cleanup as the Cancel button.
// CancelButClick closes through done, which does not call reject again.
void TForm4::reject() {
    CancelButClick();
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) {
        return QDialog::eventFilter(watched, event);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton)
        return QDialog::eventFilter(watched, event);
    // A right click never changes the selection; its release shows the entry's details.
    if (event->type() == QEvent::MouseButtonRelease) {
        // The filter sits on viewports, so the list box is the parent of the watched object, and
        // pos is in viewport coordinates.
        auto* list = qobject_cast<QListWidget*>(watched->parent());
        const QPoint pos = mouse->position().toPoint();
        if (list == SpecialList || list == A_SpecialList) {
            if (Form8 != nullptr)
                Form8->ShowSpecialSpec(list, pos);
        } else if (list != nullptr && Form7 != nullptr) {
            Form7->ShowWeaponSpec(list, pos);
        }
    }
    // Returning true stops the event here, so the list never sees right button presses or
    // releases.
    return true;
}

}  // namespace ordovan
