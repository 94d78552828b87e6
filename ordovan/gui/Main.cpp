/*
 * Runs the army list window: it turns clicks, edits and drops into calls on document_ and shows
 * what the document reports back. Handlers that change the army leave the tree alone; the
 * document's notice reaches DocumentChanged, which patches or rebuilds the tree and has
 * ShowDocument update the total and buttons. vars_ is shared with the document and the helpers,
 * and its TreeCurrent says whether the tree matches the army. Tree nodes hold record ids, which
 * are looked up in the army at each use. Functions in `seams` supply the dialogs, and most uses
 * allow for one not being set.
 */
#include "Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTreeView>

#include "common/qt/DisplayText.h"
#include "common/qt/Prompts.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyTree.h"
#include "ordovan/core/CatalogueLint.h"
#include "ordovan/core/Settings.h"
#include "ordovan/core/SquadRules.h"
#include "ordovan/core/UnitRules.h"
#include "ordovan/gui/ArmyOpeners.h"
#include "ordovan/gui/ArmyRecovery.h"
#include "ordovan/gui/ArmyReviews.h"
#include "ordovan/gui/ArmyTreeModel.h"
#include "ordovan/gui/LoadMessages.h"
#include "ordovan/gui/TreeState.h"

namespace ordovan {

using korvath::FromDisplay;
using korvath::ToDisplay;

namespace {

constexpr const char* kOpenFilter = "KORVATH Ordovan files (*.ovn)";
constexpr const char* kSaveFilter = "KORVATH Ordovan Files (*.ovn)";
constexpr const char* kNotSaved = "Current Army List is not saved and will be lost! Are you sure?";

}  // namespace

TForm1::TForm1(ComVars& vars, korvath::Prompts& prompts, const CatalogueResult& catalogue,
               QWidget* parent)
    : QWidget(parent), vars_(vars), document_(vars), prompts_(prompts) {
    // The order matters: DocumentChanged uses the controls, so they are built before the document
    // is observed, and FormCreate, which fills them in, comes last.
    BuildControls();
    document_.Observe([this](const DocumentChange& change) { DocumentChanged(change); });
    reviews_ = new ArmyReviews(this, vars_, document_);
    FormCreate(catalogue);
}

// Takes the cheapest way that fits the change: a new text for a renamed node, new rows for a few
// units, else a rebuild. A change that does not touch the army leaves the rows alone and updates
// the total and buttons. When FollowSplices returns false, control falls to the last branch and
// the tree is rebuilt.
void TForm1::DocumentChanged(const DocumentChange& change) {
    // renaming_ is valid just while TreeView1Edited is inside RenameUnit, which is how a rename is
    // told from other changes.
    if (change.army && renaming_.isValid()) {
        // The unit keeps its place: its node takes the new name.
        if (const UnitRec* unit = UnitAtNode(renaming_))
            TreeModel->SetText(renaming_, unit->Name);
    } else if (change.army && !change.spliced.empty() && vars_.TreeCurrent &&
               FollowSplices(*TreeView1, *TreeModel, vars_, change.spliced, TreeExpanded)) {
        // A step of a few units: only their rows change.
        TreeView1Click();
    } else if (change.army) {
        // RefreshTree captures the tree's state before it rebuilds, so clearing here leaves it
        // nothing to carry over to the new army.
        if (change.replaced)
            TreeModel->Clear();  // a new army: nothing of the old tree's state is kept
        vars_.TreeCurrent = false;
    }
    if (!vars_.TreeCurrent)
        RefreshTree();  // shows the document too
    else
        ShowDocument();
    if (recovery_ != nullptr)
        recovery_->Follow(unsavedShown_);  // ShowDocument ran just before
}

void TForm1::FormCreate(const CatalogueResult& catalogue) {
    // The empty tree matches the empty army, so the first activation does not rebuild it.
    vars_.TreeCurrent = true;
    TreeExpanded = false;
    Points->setText("0");
    // The catalogue was looked for and loaded before the window (the command line shares
    // that); the window tells the player what came of it.
    if (!catalogue.ok()) {
        // RefreshTree reads this flag when the window is shown or activated, and closes the
        // window.
        vars_.CatalogMissing = true;
        prompts_.Tell(this, "FILE NOT FOUND", ToDisplay(catalogue.error));
        return;
    }
    vars_.CatalogMissing = false;
    SetLastRace(vars_.RaceName);  // a start without a catalogue at hand comes back to it
    TellCatalogueErrors(prompts_, this, catalogue);
    Label3->setText(ToDisplay(vars_.UnitWord) + "s:");
    Label3->adjustSize();
    ArmyTitle->setText(ToDisplay(vars_.RaceName) + " Army List");
    ArmyTitle->adjustSize();
    DuplicateAction->setText("Duplicate " + ToDisplay(vars_.UnitWord));
    // Reached with a catalogue loaded; without one recovery_ stays null, which is why its users
    // below test it.
    recovery_ = new ArmyRecovery(this, vars_, document_, prompts_);
    ShowDocument();  // the total against the limit a new army starts with
}

bool TForm1::event(QEvent* e) {
    // The first Show counts as an activation, for a window shown without becoming active. Later
    // activations cost little, as RefreshTree returns at once when the tree is current.
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && !activated_)) {
        activated_ = true;
        FormActivate();
    }
    return QWidget::event(e);
}

void TForm1::FormActivate() {
    RefreshTree();
}

bool TForm1::AskQuitUnsaved() {
    // True means the window may close. The question comes up just when there are unsaved changes
    // and a catalogue; without a catalogue the window closes unasked.
    return !document_.Unsaved() || vars_.CatalogMissing ||
           prompts_.AskYesNo(this, "*** QUIT WITHOUT SAVING ***",
                             "The Armylist is not saved! Are you sure you want to quit?");
}

void TForm1::closeEvent(QCloseEvent* e) {
    // Closing by the close box or Alt+F4 asks the same question as the Close button.
    if (!quitConfirmed_ && !AskQuitUnsaved()) {
        e->ignore();
        return;
    }
    // The confirmation holds for one close, so a window shown again asks again.
    quitConfirmed_ = false;
    e->accept();
    if (recovery_ != nullptr)
        recovery_->Discard();  // the player chose to quit: nothing to recover
    FormClose();
    emit Closed();
}

void TForm1::FormClose() {
    if (vars_.CatalogMissing)
        return;
    TreeModel->Clear();
    document_.Release();
}

void TForm1::BitBtn2Click() {
    if (!AskQuitUnsaved())
        return;
    // Tells closeEvent that the question has been answered; otherwise the player would be asked
    // twice. If the close is refused the flag is taken back, and the next attempt asks again.
    quitConfirmed_ = true;
    if (!close())
        quitConfirmed_ = false;
}

void TForm1::UpdateGroupButtons() {
    // Button g belongs to group g: DelButs, GroupList and kGroups must keep the same order.
    for (std::size_t g = 0; g < kGroupCount; ++g)
        DelButs[g]->setEnabled(!vars_.GroupList[g].Empty());
}

void TForm1::ShowDocument() {
    ShowTotal(ArmyTotal(vars_));
    UpdateGroupButtons();
    const bool hasUnits = !document_.Empty();
    PrintBut->setEnabled(hasUnits);
    ClrUnitsBut->setEnabled(hasUnits);
    // Kept for DocumentChanged, which passes it to the recovery after this method has run.
    unsavedShown_ = document_.Unsaved();
    FileSaveBut->setEnabled(unsavedShown_);
    UpdateActions();
}

void TForm1::RefreshTree() {
    if (vars_.CatalogMissing) {
        // Closed from the event loop, not from inside the activation that asked for it.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    if (vars_.TreeCurrent)
        return;
    // Must come before Show, which replaces the nodes the state is read from.
    const TreeState state = CaptureTreeState(*TreeView1, *TreeModel);
    // Painting is held back until the expanded and selected nodes are restored, so the half-built
    // tree is not seen.
    TreeView1->setUpdatesEnabled(false);
    TreeModel->Show(BuildArmyTree(vars_));
    RestoreTreeState(*TreeView1, *TreeModel, state, TreeExpanded);
    TreeView1->setUpdatesEnabled(true);
    // Set before the calls below, so the tree counts as current from here on and a further
    // RefreshTree returns early.
    vars_.TreeCurrent = true;
    ShowDocument();
    // The current node may differ after the rebuild, so the actions and CurrentGroup are set from
    // it anew.
    TreeView1Click();
}

void TForm1::ExpColButClick() {
    // The flag outlasts this click: later rebuilds and splices receive it as well.
    TreeExpanded = !TreeExpanded;
    if (!TreeExpanded) {
        TreeView1->collapseAll();
        return;
    }
    TreeView1->expandAll();
    if (TreeModel->rowCount() > 0)
        TreeView1->scrollTo(TreeModel->index(0, 0), QAbstractItemView::PositionAtTop);
}

void TForm1::AddGroupButClick(int group) {
    const GroupInfo& info = kGroups[static_cast<std::size_t>(group)];
    // The group and the cleared unit are in place before the dialog opens, so code reading vars_
    // meanwhile finds a new unit being made and not an edit.
    vars_.CurrentGroup = info.Code;
    vars_.CurrentUnit = nullptr;
    vars_.EditingUnit = false;
    if (!seams.showUnitDialog)
        return;
    std::optional<UnitDraft> unit =
        seams.showUnitDialog(info.AddCaption, UnitDraft(group, vars_.UnitWord));
    // No draft means the dialog was cancelled: nothing is added and no unit is current.
    vars_.CurrentUnit = unit ? document_.AddUnit(group, std::move(*unit)) : nullptr;
    vars_.LastSquad = nullptr;
}

void TForm1::DelGroupButClick(int group) {
    const GroupInfo& info = kGroups[static_cast<std::size_t>(group)];
    if (!prompts_.AskYesNo(this, "DELETING GROUP",
                           QString("This will delete all units and squads in the group ") +
                               info.DisplayName + ". Are you sure?")) {
        return;
    }
    document_.DeleteGroup(group);
}

// Level 1 is a unit and level 2 a squad; a group is at the top.
int TForm1::NodeLevel(const QModelIndex& node) const {
    return TreeModel->LevelOf(node);
}

namespace {
// Climbs to the top: squad to unit to group. A group node, or an invalid one, comes back as it is.
QModelIndex GroupNodeOf(QModelIndex node) {
    while (node.parent().isValid())
        node = node.parent();
    return node;
}
}  // namespace

const Chain<UnitRec>* TForm1::ChainAtNode(const QModelIndex& node) const {
    // A group node's record is its index in GroupList, unlike the ids of units and squads. A
    // number from kGroupCount up stands for no group and gives null.
    const RecordId g = TreeModel->RecordOf(GroupNodeOf(node));
    return g < kGroupCount ? &vars_.GroupList[static_cast<std::size_t>(g)] : nullptr;
}

const UnitRec* TForm1::UnitAtNode(const QModelIndex& unitNode) const {
    const Chain<UnitRec>* chain = ChainAtNode(unitNode);
    // The id is looked up in the group's chain at each call, so the tree holds no pointers into
    // the army. Callers must test the result for null.
    return chain != nullptr ? FindRecord(*chain, TreeModel->RecordOf(unitNode)) : nullptr;
}

const ModelRec* TForm1::SquadAtNode(const QModelIndex& squadNode) const {
    const UnitRec* unit = UnitAtNode(squadNode.parent());
    return unit != nullptr ? FindRecord(unit->Squads, TreeModel->RecordOf(squadNode)) : nullptr;
}

// Also called from code, after a rebuild, after a splice and by CurrentNode, so it must do no more
// than bring the actions and CurrentGroup in line with the current node.
void TForm1::TreeView1Click() {
    const QModelIndex node = TreeView1->currentIndex();
    const int level = NodeLevel(node);
    // With no current node CurrentGroup keeps its last value.
    if (node.isValid()) {
        const RecordId g = TreeModel->RecordOf(GroupNodeOf(node));
        if (g < kGroupCount)
            vars_.CurrentGroup = kGroups[static_cast<std::size_t>(g)].Code;
    }
    const bool unitOrSquad = level == 1 || level == 2;
    EditBut->setEnabled(unitOrSquad);
    DeleteBut->setEnabled(unitOrSquad);
    DuplicateAction->setEnabled(level == 1);
    CopyAction->setEnabled(unitOrSquad);
    CutAction->setEnabled(unitOrSquad);
    PrintCardAction->setEnabled(level == 1);
    PrintCardAction->setText(level == 1 ? "Print Roster Card of \"" +
                                              korvath::ShortenedName(node.data().toString()) + "\""
                                        : QString("Print Roster Card"));
}

QModelIndex TForm1::CurrentNode() {
    // Brings CurrentGroup and the actions up to date first, so they fit the node returned.
    TreeView1Click();
    return TreeView1->currentIndex();
}

std::optional<TForm1::Selected> TForm1::RecordAt(const QModelIndex& node) const {
    const int level = NodeLevel(node);
    // A squad's unit is its parent node; a group node gives no unit and so no result.
    const UnitRec* unit = level == 2   ? UnitAtNode(node.parent())
                          : level == 1 ? UnitAtNode(node)
                                       : nullptr;
    const ModelRec* squad = level == 2 ? SquadAtNode(node) : nullptr;
    // A squad node whose squad is not found must not pass for its unit: callers read a null squad
    // as "the unit itself" and would edit or delete the whole unit.
    if (unit == nullptr || (level == 2 && squad == nullptr))
        return std::nullopt;
    return Selected{unit, squad};
}

std::optional<TForm1::Selected> TForm1::SelectedRecord() {
    const std::optional<Selected> selected = RecordAt(CurrentNode());
    // Set when a record was found; otherwise the previous CurrentUnit stays.
    if (selected)
        vars_.CurrentUnit = selected->unit;
    return selected;
}

void TForm1::SelectNode(int level, RecordId record) {
    // A record that is not in the tree leaves the selection as it is.
    if (const QModelIndex node = TreeModel->Find(level, record); node.isValid()) {
        TreeView1->setCurrentIndex(node);
        TreeView1->scrollTo(node);
    }
}

void TForm1::EditButClick() {
    const std::optional<Selected> selected = SelectedRecord();
    if (!selected)
        return;
    const UnitRec* unit = selected->unit;
    if (const ModelRec* squad = selected->squad) {
        // 0 means the catalogue has no such troop type, so the squad dialog is not opened.
        if (TroopOfSquad(vars_, *unit, *squad) == 0)
            return TellNotInCatalogue(prompts_, this, vars_, *squad);
        vars_.LastSquad = squad;
        // Set to 2 for as long as the dialog runs and back to 0 straight after, also when it was
        // cancelled.
        vars_.SquadEditMode = 2;
        const std::optional<SquadDraft> edited =
            seams.showSquadDialog ? seams.showSquadDialog("Edit the " + ToDisplay(vars_.SquadWord))
                                  : std::nullopt;
        vars_.SquadEditMode = 0;
        if (edited)
            document_.EditSquad(*unit, *squad, *edited);
    } else {
        vars_.EditingUnit = true;
        // The dialog works on a draft. The army changes in EditUnit, so cancelling leaves the unit
        // as it was.
        std::optional<UnitDraft> edited =
            seams.showUnitDialog ? seams.showUnitDialog(ToDisplay(unit->Name), UnitDraft(*unit))
                                 : std::nullopt;
        if (edited)
            document_.EditUnit(*unit, std::move(*edited));
    }
    vars_.LastSquad = nullptr;
}

void TForm1::DeleteButClick() {
    if (const std::optional<Selected> selected = SelectedRecord())
        selected->squad != nullptr ? document_.DeleteSquad(*selected->unit, *selected->squad)
                                   : document_.DeleteUnit(*selected->unit);
}

void TForm1::TreeView1Edited(const QModelIndex& node, const QString& text) {
    if (!node.isValid())
        return;
    // Only unit names can be edited in place; anything else keeps its text.
    const UnitRec* unit = NodeLevel(node) == 1 ? UnitAtNode(node) : nullptr;
    if (unit == nullptr)
        return;
    // Set before RenameUnit, because the document's notice arrives inside that call and
    // DocumentChanged needs the node.
    renaming_ = node;
    const Rename outcome = document_.RenameUnit(*unit, FromDisplay(text));
    // Left set, it would make DocumentChanged take the next change for a rename, and the tree
    // would miss new or deleted units.
    renaming_ = QPersistentModelIndex();
    if (outcome == Rename::NameInUse && seams.showErrorBox)
        seams.showErrorBox(ToDisplay(NameInUseMessage(vars_.UnitWord)));
}

void TForm1::PrintButClick() {
    if (seams.showPrintDialog)
        seams.showPrintDialog();
}

void TForm1::ShowFileError(const std::string& message) {
    prompts_.Tell(this, kFileErrorCaption, ToDisplay(message));
}

void TForm1::FileSaveButClick() {
    // The dialog proposes the file last loaded or saved, else the race's name.
    const QString offered = document_.FileName().empty()
                                ? ToDisplay(vars_.RaceName) + ".ovn"
                                : QString::fromStdString(document_.FileName().string());
    const auto name = prompts_.AskSaveFileName(this, kSaveFilter, offered, "ovn");
    if (!name)
        return;
    const korvath::Outcome result = document_.Save(std::filesystem::path(name->toStdString()));
    if (!result.ok())
        ShowFileError(result.error);
    recent_->Show();
}

bool TForm1::MayReplaceArmy() {
    // Asks just when something is unsaved; true means the caller may go on.
    return !document_.Unsaved() || prompts_.AskYesNo(this, "REPLACE ARMY LIST", kNotSaved);
}

void TForm1::FileLoadButClick() {
    if (!MayReplaceArmy())
        return;
    const auto name = prompts_.AskOpenFileName(this, kOpenFilter, lastOpened_);
    if (!name)
        return;  // the army stays as it was, and so do its flags
    // True means the army was dealt with elsewhere, or that the player was told it could not be;
    // in both cases this window keeps its own.
    if (!HandToItsRace(prompts_, this, vars_, *name, seams.startOrdovan))
        LoadArmy(*name);
}

void TForm1::LoadArmy(const QString& name) {
    lastOpened_ = name;  // the open dialog offers it next, taken or refused
    const std::filesystem::path path(name.toStdString());
    // A stream from the seam replaces opening the file, but the path is passed along in both
    // cases.
    const LoadResult result =
        seams.openArmyFile ? document_.Load(*seams.openArmyFile(path), path) : document_.Load(path);
    // The document told the window of the army loaded; a file refused left the army as it was.
    TellLoaded(prompts_, this, result, name);
    recent_->Show();
    // After a failed load the army is the old one, so there are no changes to show for it.
    if (result.ok())
        reviews_->ShowChanges(true);
}

void TForm1::ClrUnitsButClick() {
    if (document_.Unsaved() && !prompts_.AskYesNo(this, "CLEAR ARMY LIST", kNotSaved))
        return;
    document_.Clear();
}

Recovery& TForm1::RecoveryCopies() {
    return recovery_->Copies();
}

bool TForm1::OfferRecovery() {
    if (vars_.CatalogMissing || recovery_ == nullptr)
        return false;
    // A file returned means an army was recovered; the open dialog then offers that file next.
    const std::optional<std::filesystem::path> file = recovery_->Offer();
    if (file)
        lastOpened_ = QString::fromStdString(file->string());
    return file.has_value();
}

void TForm1::OpenAtStart(const std::optional<QString>& army) {
    // Recovery comes first, and its outcome is passed on, so that opening the army given at the
    // start can take a recovered one into account.
    const bool recovered = OfferRecovery();
    // A session that ended while a question was up opens nothing more.
    if (!vars_.CatalogMissing && (recovery_ == nullptr || !recovery_->Ended()))
        recent_->OpenAtStart(army, recovered);
}

void TForm1::EndSession() {
    if (recovery_ != nullptr)
        recovery_->EndSession(seams.unitInProgress ? seams.unitInProgress() : nullptr);
}

void TForm1::OpenArmy(const QString& path) {
    // An army of another race opens in a window of its own: nothing here is replaced.
    if (HandToItsRace(prompts_, this, vars_, path, seams.startOrdovan) || vars_.CatalogMissing ||
        !MayReplaceArmy())
        return;
    LoadArmy(path);
}

// Army files dropped from a file manager open as Load does. The drop is a copy, whatever the
// file manager proposes: a move would have it delete the player's file.
namespace {
// Serves both drag handlers, since QDragEnterEvent derives from QDragMoveEvent. Drags without
// URLs, or whose source does not allow a copy, are not accepted here.
void AcceptFilesAsCopy(QDragMoveEvent* e) {
    if (e->mimeData()->hasUrls() && (e->possibleActions() & Qt::CopyAction)) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    }
}
}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* e) {
    AcceptFilesAsCopy(e);
}

void TForm1::dragMoveEvent(QDragMoveEvent* e) {
    AcceptFilesAsCopy(e);
}

void TForm1::dropEvent(QDropEvent* e) {
    if (!e->mimeData()->hasUrls() || !(e->possibleActions() & Qt::CopyAction))
        return;
    // The action is set before accept(); acceptProposedAction() would put back the one the file
    // manager proposed.
    e->setDropAction(Qt::CopyAction);
    e->accept();
    recent_->Drop(e->mimeData()->urls());
}

}  // namespace ordovan
