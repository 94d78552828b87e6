/*
 * Runs the dialog that edits one squad of the current unit. Each showing builds a SquadDraft from
 * vars_.LastSquad, and from then on the handlers change that draft alone; the squad itself is not
 * written here. A click on a list only selects an entry and enables the button beside it, the
 * button changes the draft, and the lists and points are then shown anew from the draft. ShowModal
 * hands the draft to the caller on Accept and drops it on Cancel. CurrentUnit and LastSquad must
 * be set before the dialog is shown, since FormActivate dereferences both.
 */
#include "Squad.h"

#include <QContextMenuEvent>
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
#include "ordovan/core/ArmyTree.h"
#include "ordovan/core/SquadRules.h"
#include "ordovan/gui/ListBoxes.h"
#include "ordovan/gui/Specs.h"

namespace ordovan {

using korvath::GetField;
using korvath::ToDisplay;

namespace {

// Each list has the same size, and the fixed layout counts on its height: a list placed at y = 80
// ends at 136, just above the next caption at 144.
QListWidget* ListBox(QWidget* parent, const char* name, int x, int y) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(x, y, 297, 56);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    return list;
}

}  // namespace

TForm4::TForm4(const ComVars& vars, QWidget* parent)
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
    // Must come before the row height, because the header raises a smaller section to its minimum,
    // which may be more than 16.
    ListView1->verticalHeader()->setMinimumSectionSize(1);
    ListView1->setRowHeight(0, 16);
    ListView1->setColumnWidth(0, 180);
    ListView1->setColumnWidth(1, 45);
    // The columns take 180 + 45 + 12 * 35 = 645 of the table's 665 pixels. With the scroll bars
    // off, a wider set of columns would be cut off at the right.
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
    // Nothing can be moved until an entry is selected; the click handlers enable the buttons.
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
    // Qt's default page step is 10, so a click beside the handle would jump over sizes; here it
    // moves by one model.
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
        korvath::SetTextColour(l, QColor("purple"));
        l->setMinimumWidth(50);
    }
    // What a screen reader calls the controls whose captions do not say it.
    const std::pair<QWidget*, const char*> names[] = {{ListView1, "Troop type"},
                                                      {StandardList, "Standard weapons"},
                                                      {ReplaceList, "Replaceable weapons"},
                                                      {R_WeaponList, "Substitutions"},
                                                      {AdditionList, "Additional weapons"},
                                                      {A_WeaponList, "Weapons added"},
                                                      {SpecialList, "Special abilities"},
                                                      {A_SpecialList, "Abilities added"},
                                                      {ReplaceBut, "Swap the weapon"},
                                                      {AdditionBut, "Add or take off the weapon"},
                                                      {SpecialBut, "Add or take off the ability"},
                                                      {TrackBar1, "Squad size"},
                                                      {SquadSize, "Models in the squad"},
                                                      {TrackMin, "Smallest squad"},
                                                      {TrackMax, "Largest squad"},
                                                      {ModelPoints, "Points per model"},
                                                      {SquadPoints, "Points per squad"},
                                                      {TotalPoints, "Total points in unit"}};
    for (const auto& [control, name] : names)
        control->setAccessibleName(name);
    CancelBut = korvath::PlaceButton(this, "CancelBut", "Cancel", QRect(376, 392, 81, 25));
    AcceptBut = korvath::PlaceButton(this, "AcceptBut", "Accept Squad", QRect(592, 392, 81, 25));
    // No default button: Enter does not accept or move an entry; Space presses the button that
    // has the keyboard.
    for (QPushButton* b : {ReplaceBut, AdditionBut, SpecialBut, CancelBut, AcceptBut})
        b->setAutoDefault(false);
    // Comes last because the connections and event filters need every control to exist.
    ConnectControls();
}

void TForm4::ConnectControls() {
    // Connected to the change of value, so dragging, keys and clicks on the bar all end in
    // TrackBar1Change. FormActivate has to block this signal while it sets the bar up.
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm4::TrackBar1Change);
    // A list box's click handler runs when the user changes its selection (mouse or keys) and
    // again when the mouse button is released over an entry, so that what the handler decided
    // (a refused entry loses its selection) is what stays.
    const auto onClick = [this](QListWidget* list, void (TForm4::*handler)()) {
        // One mouse click can thus run a handler twice, so each handler must give the same result
        // when it is repeated. Handlers may select entries and enable buttons, but must not move
        // an entry.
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
    for (QListWidget* list : {StandardList, ReplaceList, R_WeaponList, AdditionList, A_WeaponList,
                              SpecialList, A_SpecialList}) {
        // Mouse events arrive at a list's viewport and key events at the list itself, so the
        // filter has to watch both. StandardList is included although it has no click handler: its
        // entries can be looked at but not moved.
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);  // the Menu key and Shift+F10
    }
}

// The draft exists only while the dialog is open: FormActivate makes it when exec() shows the
// window, and it is gone when this returns. The handlers use draft_ without a test, so none of
// them may be called at other times.
std::optional<SquadDraft> TForm4::ShowModal(const QString& title) {
    setWindowTitle(title);
    const bool accepted = exec() == QDialog::Accepted;
    std::optional<SquadDraft> result;
    if (accepted)
        result = std::move(draft_);
    // Moving out of an optional leaves it holding a moved-from draft, so it is emptied here after
    // Accept as well as after Cancel.
    draft_.reset();
    return result;
}

// Fills the controls before the base class handles the event, so the window does not appear with
// the previous squad's values.
void TForm4::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

// Puts every control back to the state of the squad being opened, since the same dialog object
// serves one squad after another. The draft has to be made first, as all the lists and prices
// below are read from it.
void TForm4::FormActivate() {
    const ModelRec& squad = *vars_.LastSquad;
    const int slot = TroopOfSquad(vars_, *vars_.CurrentUnit, squad);
    // Slot 0 means that no troop type was found. The draft then gets a null troop, which shows the
    // points as \"?\" and disables Accept below.
    draft_.emplace(slot != 0 ? &vars_.Troop(slot) : nullptr, squad);
    const SquadDraft& draft = *draft_;

    Label7->setText(ToDisplay(vars_.SquadWord) + " Size:");
    Label8->setText("Points " + ToDisplay(vars_.SquadWord));
    AcceptBut->setText("Accept " + ToDisplay(vars_.SquadWord));
    for (QLabel* l : {Label7, Label8})
        l->adjustSize();
    // A squad whose troop type the catalogue does not hold can be looked at, not stored.
    AcceptBut->setEnabled(draft.Troop() != nullptr);

    // Left over from the last showing, these flags would let the first click on a substitution
    // enable the button for a choice that is no longer there.
    ReplaceChosen = false;
    SubstituteChosen = false;
    for (QPushButton* b : {ReplaceBut, AdditionBut, SpecialBut})
        b->setEnabled(false);

    korvath::ShowValue(TrackMin, QString::number(squad.Min));
    korvath::ShowValue(SquadSize, QString::number(draft.size));
    korvath::ShowValue(TrackMax, QString::number(squad.Max));
    for (QLabel* l : {TrackMin, SquadSize, TrackMax})
        l->adjustSize();
    {
        // The bar shows the stored size as well as its range allows; the size itself changes
        // only when the bar is moved. A Min above Max still gives a working range.
        const QSignalBlocker block(TrackBar1);
        // With a Min of 10 and a Max of 5 the range becomes 5 to 10. A stored size of 12 puts the
        // bar at 10, but the signal is blocked, so the draft and the label keep 12 until the
        // player moves the bar.
        TrackBar1->setRange(std::min(squad.Min, squad.Max), std::max(squad.Min, squad.Max));
        TrackBar1->setValue(draft.size);
    }

    SetReportRow(ListView1, 0,
                 StatsCells(squad.Name, draft.Troop() != nullptr ? draft.Troop()->Points : "?",
                            squad.Chars, squad.F_Arm, squad.S_Arm, squad.R_Arm));

    FillEntries(StandardList, draft.Standard());
    // ReplaceList holds one row per slot in the order of Slots(), so a row number can be used
    // directly as a slot number by FillSubstitutes and Substitute.
    std::vector<std::string> carried;
    for (const ReplaceSlot& s : draft.Slots())
        carried.push_back(s.entry);
    FillEntries(ReplaceList, carried);
    ShowLists();
    FillEntries(R_WeaponList, {});
    if (ReplaceList->count() > 0) {
        // The first slot is chosen for the player, so picking a substitution is enough to enable
        // the button.
        SelectRow(ReplaceList, 0);
        FillSubstitutes(0);
        ReplaceChosen = true;
    }

    ShowWeaponAllowance();
    const int freeAbilities = draft.FreeAbilities();
    SLab->setText(freeAbilities > 0 ? QString("Special Abilities [%1]").arg(freeAbilities)
                                    : QString("Special Abilities"));
    AdWeapLab->adjustSize();
    SLab->adjustSize();

    // Sums what the unit's other squads cost. The squad being edited is left out because
    // UpdatePoints adds its current price from the draft: with squads of 100, 150 and 50 and the
    // second one open, this gives 150, and a draft price of 170 shows a total of 320.
    unitFigure_ = 0;
    for (const ModelRec* s = vars_.CurrentUnit->Squads.First(); s != nullptr; s = s->Next.get()) {
        if (s != vars_.LastSquad)
            unitFigure_ = korvath::SaturatingAdd(unitFigure_, s->SquadTotal);
    }
    UpdatePoints();
}

// The number in brackets is how many more weapons may be added; with none free the caption stands
// alone. It is worked out again after a substitution that pairs the slots anew.
void TForm4::ShowWeaponAllowance() {
    const int freeSlots = draft_->FreeWeaponSlots();
    AdWeapLab->setText(freeSlots > 0 ? QString("Additional Weapons [%1]").arg(freeSlots)
                                     : QString("Additional Weapons"));
    AdWeapLab->adjustSize();
}

// Shows both sides of the weapon and ability moves as the draft now has them. ReplaceList and
// R_WeaponList are left out because their rows follow the slots, and ReplaceButClick looks after
// those.
void TForm4::ShowLists() {
    FillEntries(AdditionList, draft_->Additions().Lines());
    FillEntries(A_WeaponList, draft_->OfferedWeapons());
    FillEntries(SpecialList, draft_->Abilities().Lines());
    FillEntries(A_SpecialList, draft_->OfferedAbilities());
}

// Must run after every change to the draft, since nothing else refreshes the prices. The sum
// saturates, so a very large unit stops at the type's limit instead of wrapping round to a wrong
// total.
void TForm4::UpdatePoints() {
    const SquadPrice price = draft_->Price();
    korvath::ShowValue(SquadPoints, QString::number(price.squad));
    korvath::ShowValue(ModelPoints, QString::number(price.perModel));
    korvath::ShowValue(TotalPoints,
                       QString::number(korvath::SaturatingAdd(price.squad, unitFigure_)));
    for (QLabel* l : {SquadPoints, ModelPoints, TotalPoints})
        l->adjustSize();
}

// Lists what the given slot may carry instead. The new list has no chosen entry, so
// SubstituteChosen is cleared; a caller that leaves the replace button enabled must put that right
// itself.
void TForm4::FillSubstitutes(int slot) {
    SubstituteChosen = false;
    std::vector<std::string> options = draft_->SlotOptions(static_cast<std::size_t>(slot));
    // Sorts without regard to case, so \"axe\" stands before \"Bow\". The sort is stable: names
    // that differ only in case keep the order the draft gives them.
    std::stable_sort(options.begin(), options.end(),
                     [](const std::string& a, const std::string& b) {
                         return korvath::CompareNoCase(a, b) < 0;
                     });
    FillEntries(R_WeaponList, options);
}

// Runs only for a real move of the bar, and so is the one place in this dialog that changes the
// draft's size.
void TForm4::TrackBar1Change(int position) {
    draft_->size = position;
    korvath::ShowValue(SquadSize, QString::number(position));
    SquadSize->adjustSize();
    UpdatePoints();
}

// Choosing a slot replaces the substitutions on the right, which forgets the one chosen for the
// former slot. The button therefore stays disabled until a new substitution is picked.
void TForm4::ReplaceListClick() {
    const int row = SelectedRow(ReplaceList);
    if (row >= 0) {
        FillSubstitutes(row);
        ReplaceChosen = true;
    } else {
        ReplaceChosen = false;
    }
    ReplaceBut->setEnabled(ReplaceChosen && SubstituteChosen);
}

void TForm4::R_WeaponListClick() {
    // Read from the selection itself, so losing the selection disables the button again.
    SubstituteChosen = SelectedRow(R_WeaponList) >= 0;
    ReplaceBut->setEnabled(ReplaceChosen && SubstituteChosen);
}

// Swaps the weapon in the chosen slot for the chosen substitution. The draft decides the result
// and may pair its slots with their catalogue lines differently afterwards, so the lists are
// patched in place only when the pairing is unchanged and filled again otherwise.
void TForm4::ReplaceButClick() {
    const int slot = SelectedRow(ReplaceList);
    const int option = SelectedRow(R_WeaponList);
    if (slot < 0 || option < 0)
        return;
    const std::string substitute = EntryText(R_WeaponList->item(option));
    // This has to be a copy, because Substitute changes the slots. `after` below can be a
    // reference, as it is taken once the change is made.
    const std::vector<ReplaceSlot> before = draft_->Slots();
    const std::string carried = draft_->Substitute(static_cast<std::size_t>(slot), substitute);
    const std::vector<ReplaceSlot>& after = draft_->Slots();
    // Compares the slots' lines and not their entries, since the entry of the chosen slot is
    // expected to change. The sizes are tested first because this form of std::equal would
    // otherwise read past the end of a shorter `after`.
    const bool samePairing =
        before.size() == after.size() &&
        std::equal(before.begin(), before.end(), after.begin(),
                   [](const ReplaceSlot& a, const ReplaceSlot& b) { return a.line == b.line; });
    if (samePairing) {
        // Both entries keep their places, so a second press swaps back.
        SetEntry(ReplaceList->item(slot), substitute);
        // The weapon just taken off goes where the substitution stood, without sorting again. If
        // the slot held A and B was picked from B and C, the slot now shows B and the options read
        // A, C.
        SetEntry(R_WeaponList->item(option), carried);
    } else {
        // The slots were paired anew (as a reopening pairs them): the list shows them so.
        std::vector<std::string> entries;
        for (const ReplaceSlot& s : after)
            entries.push_back(s.entry);
        FillEntries(ReplaceList, entries);
        // The substitute may sit in another row after the new pairing, so the selection follows
        // the weapon and not the old row number. With equal entries the first one is taken.
        const auto row = static_cast<int>(std::find(entries.begin(), entries.end(), substitute) -
                                          entries.begin());
        SelectRow(ReplaceList, row);
        FillSubstitutes(row);
        // FillSubstitutes has just dropped the chosen substitution, so the button must wait for a
        // new one. In the branch above both selections remain and the button stays enabled.
        ReplaceBut->setEnabled(false);
        // The number of free weapon slots can differ once the slots are paired anew.
        ShowWeaponAllowance();
    }
    UpdatePoints();
}

void TForm4::AdditionListClick() {
    // At most one of the two lists may keep a selection, because that is how MoveEitherWay tells
    // which way to move.
    SelectRow(A_WeaponList, -1);
    AdditionBut->setEnabled(true);
}

// A weapon can be added only while a slot is free. Taking one off has no such condition, so
// AdditionListClick does not ask the draft.
void TForm4::A_WeaponListClick() {
    OfferMove(A_WeaponList, AdditionList, AdditionBut, draft_->FreeWeaponSlots() > 0);
}

void TForm4::AdditionButClick() {
    MoveEitherWay(AdditionList, A_WeaponList, AdditionBut, &SquadDraft::TakeWeapon,
                  &SquadDraft::GiveBackWeapon);
    AdWeapLab->setText(QString("Additional Weapons [%1]").arg(draft_->FreeWeaponSlots()));
    AdWeapLab->adjustSize();
}

void TForm4::SpecialListClick() {
    SelectRow(A_SpecialList, -1);
    if (SelectedRow(SpecialList) >= 0)
        SpecialBut->setEnabled(true);
}

void TForm4::A_SpecialListClick() {
    const int row = SelectedRow(A_SpecialList);
    // The row is tested first, because there is no item to read without a selection. Unlike
    // weapons, where only the number of free slots counts, the draft is asked about this
    // particular ability.
    const bool allowed = row >= 0 && draft_->MayTakeAbility(EntryText(A_SpecialList->item(row)));
    OfferMove(A_SpecialList, SpecialList, SpecialBut, allowed);
}

void TForm4::SpecialButClick() {
    MoveEitherWay(SpecialList, A_SpecialList, SpecialBut, &SquadDraft::TakeAbility,
                  &SquadDraft::GiveBackAbility);
    SLab->setText(QString("Special Abilities [%1]").arg(draft_->FreeAbilities()));
    SLab->adjustSize();
}

// Settles a click on an entry that could be added. If it is allowed, the entry stays selected and
// the other list gives up its selection, so the button will add. If it is refused, the clicked
// entry itself loses its selection and the button is disabled.
void TForm4::OfferMove(QListWidget* available, QListWidget* taken, QPushButton* button,
                       bool allowed) {
    if (allowed) {
        SelectRow(taken, -1);
    } else {
        SelectRow(available, -1);
    }
    button->setEnabled(allowed);
}

// Serves weapons and abilities alike; the two member functions say what taking and giving back
// mean for the draft. A selection in `taken` is given back, otherwise one in `available` is taken,
// and with neither the draft stays as it is.
void TForm4::MoveEitherWay(QListWidget* taken, QListWidget* available, QPushButton* button,
                           void (SquadDraft::*take)(const std::string&),
                           void (SquadDraft::*giveBack)(const std::string&)) {
    if (const int row = SelectedRow(taken); row >= 0) {
        ((*draft_).*giveBack)(EntryText(taken->item(row)));
    } else if (const int from = SelectedRow(available); from >= 0) {
        ((*draft_).*take)(EntryText(available->item(from)));
    }
    // The entry's text must be read before this, as the lists are filled again from the changed
    // draft. The button is disabled until the next click selects an entry to move.
    ShowLists();
    button->setEnabled(false);
    UpdatePoints();
}

void TForm4::AcceptButClick() {
    done(QDialog::Accepted);  // the caller stores the draft
}

void TForm4::CancelButClick() {
    done(QDialog::Rejected);  // a new squad is taken back by the caller
}

// Qt calls this for the Esc key, so Esc ends the dialog just as the Cancel button does.
// CancelButClick must go on using done(), as a call to reject() there would come straight back
// here.
void TForm4::reject() {
    CancelButClick();
}

// Abilities and weapons keep the name in different fields of an entry, so the list decides which
// pop-up reads it. A pop-up that has not been set is skipped and the request does nothing.
void TForm4::ShowSpec(QListWidget* list, QPoint pos) {
    if (list == SpecialList || list == A_SpecialList) {
        if (Form8 != nullptr)
            Form8->ShowSpecialSpec(list, pos);
    } else if (Form7 != nullptr) {
        Form7->ShowWeaponSpec(list, pos);
    }
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    // The Menu key or Shift+F10 on a list: the details of its current entry, as a right click
    // on it shows them.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        auto* list = qobject_cast<QListWidget*>(watched);
        // With no current entry there is nothing to describe, and the event takes its normal
        // course. The cast also fails for a viewport, so only the list itself answers the
        // keyboard.
        if (list == nullptr || list->currentItem() == nullptr)
            return QDialog::eventFilter(watched, event);
        // The centre of the entry's rectangle is in viewport coordinates, the same as a mouse
        // position, so the pop-ups can find the entry by point in both cases.
        ShowSpec(list, list->visualItemRect(list->currentItem()).center());
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) {
        return QDialog::eventFilter(watched, event);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton)
        return QDialog::eventFilter(watched, event);
    // A right click never changes the selection; its release shows the entry's details.
    if (event->type() == QEvent::MouseButtonRelease) {
        // For a viewport the parent is the list. For an event on the list itself, such as on its
        // frame, the parent is no list and nothing is shown.
        if (auto* list = qobject_cast<QListWidget*>(watched->parent()))
            ShowSpec(list, mouse->position().toPoint());
    }
    // Press and release are both swallowed. If the press went through, the list would select the
    // entry under it and run its click handler.
    return true;
}

}  // namespace ordovan
