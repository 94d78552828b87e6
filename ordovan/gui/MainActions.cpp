// The army list window's keys, its context menus and the commands behind them: undo and redo
// (named by their steps), duplicate, the army check, the points limit, copying as text.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>

#include "common/qt/Controls.h"
#include "common/qt/DisplayText.h"
#include "common/qt/ProgramStart.h"
#include "common/qt/Prompts.h"
#include "ordovan/core/ArmyCheck.h"
#include "ordovan/core/ArmyImport.h"
#include "ordovan/core/ArmyText.h"
#include "ordovan/core/Settings.h"
#include "ordovan/core/UnitRules.h"
#include "ordovan/gui/ArmyReviews.h"
#include "ordovan/gui/ArmyTreeModel.h"
#include "ordovan/gui/ImportReviewDialog.h"
#include "ordovan/gui/Keys.h"
#include "ordovan/gui/Main.h"
#include "ordovan/gui/QuickPrint.h"
#include "ordovan/gui/RaceChoice.h"

namespace ordovan {

using korvath::ToDisplay;

// Makes each command once as an action of the window, then lends the same QAction objects to the
// context menus, so a text or enabled state set in one place shows in all of them. TreeView1,
// Label2 and Points must exist before this runs, since the menus are attached to them here.
void TForm1::BuildActions() {
    // Ties key, text and handler together. The handler is `auto` so that a pointer to any of the
    // window's member functions fits; with `this` as the receiver, the connection ends with the
    // window.
    const auto command = [this](const QString& text, QList<QKeySequence> keys, auto handler) {
        QAction* action = korvath::AddWindowAction(this, text, keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    UndoAction = command("Undo", {QKeySequence("Ctrl+Z")}, &TForm1::UndoClick);
    RedoAction =
        command("Redo", {QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}, &TForm1::RedoClick);
    DuplicateAction = command("Duplicate Unit", {QKeySequence("Ctrl+D")}, &TForm1::DuplicateClick);
    CheckAction = command("Check Army…", {QKeySequence("Ctrl+K")}, &TForm1::CheckClick);
    StatisticsAction =
        command("Army Statistics…", {QKeySequence("Ctrl+I")}, &TForm1::StatisticsClick);
    ChangesAction =
        command("Catalogue Changes…", {QKeySequence("Ctrl+Shift+K")}, &TForm1::ChangesClick);
    CompareAction = command("Compare with…", {QKeySequence("Ctrl+Shift+D")}, &TForm1::CompareClick);
    LimitAction = command("Set Points Limit…", {QKeySequence("Ctrl+L")}, &TForm1::LimitClick);
    CopyTextAction =
        command("Copy Army as Text", {QKeySequence("Ctrl+Shift+C")}, &TForm1::CopyTextClick);
    PasteTextAction =
        command("Paste Army Text", {QKeySequence("Ctrl+Shift+V")}, &TForm1::PasteTextClick);
    CopyAction = command("Copy", {QKeySequence::Copy}, &TForm1::CopyClick);
    CutAction = command("Cut", {QKeySequence::Cut}, &TForm1::CutClick);
    PasteAction = command("Paste", {QKeySequence::Paste}, &TForm1::PasteClick);
    PrintCardAction = command("Print Roster Card", {}, &TForm1::PrintCardClick);
    PreviewAction = command("Print Preview", {QKeySequence("Ctrl+Shift+P")}, &TForm1::PreviewClick);
    OtherRaceAction = command("New Army of Another Race…", {QKeySequence("Ctrl+Shift+N")},
                              &TForm1::OtherRaceClick);
    // UpdateActions leaves this action alone, so it stays disabled until other code enables it.
    PrintCardAction->setEnabled(false);

    // Two separator objects are needed: a widget holds an action only once, and adding the same
    // one again would move it instead of drawing a second line.
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    // With this policy Qt builds the menu from the widget's own action list, so the order given to
    // addActions is the order shown.
    TreeView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* separator2 = new QAction(this);
    separator2->setSeparator(true);
    TreeView1->addActions({CutAction, CopyAction, PasteAction, DuplicateAction, separator2,
                           PrintCardAction, PreviewAction, UndoAction, RedoAction, separator,
                           CheckAction, StatisticsAction, ChangesAction, CompareAction,
                           CopyTextAction, PasteTextAction, LimitAction, OtherRaceAction});
    for (QLabel* total : {Label2, Points}) {
        total->setContextMenuPolicy(Qt::ActionsContextMenu);
        total->addAction(LimitAction);
    }
    // Has to come last, as it dereferences actions made above.
    UpdateActions();
}

// Brings the commands in line with the document and the catalogue. It can be called repeatedly, as
// it sets each state outright rather than toggling it, but only once BuildActions has made the
// actions.
void TForm1::UpdateActions() {
    // Undo and redo say which step they take, in the race's words.
    const auto name = [](QAction* action, const char* verb, bool can, const std::string& step) {
        // A step called "Add Squad" gives "Undo" plus that name; with nothing to undo, or a step
        // without a name, the bare verb stands, so no old step's name lingers.
        const QString text = can && !step.empty()
                                 ? QString(verb) + " " + korvath::ShortenedName(ToDisplay(step))
                                 : QString(verb);
        action->setEnabled(can);
        action->setText(text);
        action->setToolTip(text);
    };
    name(UndoAction, "Undo", document_.CanUndo(), document_.UndoName());
    name(RedoAction, "Redo", document_.CanRedo(), document_.RedoName());
    // These depend on the catalogue alone. PasteAction does not look at the clipboard either; what
    // it holds is judged only when the player pastes.
    CheckAction->setEnabled(!vars_.CatalogMissing);
    StatisticsAction->setEnabled(!vars_.CatalogMissing);
    ChangesAction->setEnabled(!vars_.CatalogMissing);
    CompareAction->setEnabled(!vars_.CatalogMissing);
    CopyTextAction->setEnabled(!vars_.CatalogMissing);
    PasteTextAction->setEnabled(!vars_.CatalogMissing);
    PasteAction->setEnabled(!vars_.CatalogMissing);
}

// A limit of 0 means none, and then the bare total is shown. Reaching the limit is not passing it:
// 500 of 500 stays purple without a mark, 501 turns red.
void TForm1::ShowTotal(std::int32_t total) {
    const int limit = document_.PointsLimit();
    const bool over = limit > 0 && total > limit;
    // Over the limit is told by a mark as well as by red: "573 / 500 !".
    Points->setText(limit > 0 ? QString("%1 / %2%3").arg(total).arg(limit).arg(over ? " !" : "")
                              : QString::number(total));
    korvath::SetTextColour(Points, QColor(over ? "red" : "purple"));
    const QString standing = QString::fromStdString(LimitStanding(total, limit));
    Points->setToolTip(standing);
    // What a screen reader says of the total: "573 of 500 points, 73 over".
    Points->setAccessibleDescription(
        limit > 0 ? QString("%1 of %2 points, %3").arg(total).arg(limit).arg(standing)
                  : QString("%1 points").arg(total));
    // The text changes length, say from "573" to "573 / 500 !", so the label is fitted to it each
    // time.
    Points->adjustSize();
}

// Nothing is refreshed here: the document's notification brings the tree, the total and the action
// texts up to date. Redo works the same way.
void TForm1::UndoClick() {
    document_.Undo();
}

void TForm1::RedoClick() {
    document_.Redo();
}

// Works on a unit's own node only; with a group, a squad or a detail line selected it does
// nothing.
void TForm1::DuplicateClick() {
    const QModelIndex item = CurrentNode();
    if (NodeLevel(item) != 1)
        return;
    const UnitRec* unit = UnitAtNode(item);
    if (unit == nullptr)
        return;
    const UnitRec* copy = document_.DuplicateUnit(*unit);
    if (copy == nullptr)
        return;
    // Found again by Id, because the change to the army may have rebuilt the tree and left `item`
    // stale.
    SelectNode(1, copy->Id);  // the copy becomes the selected node
}

// The handlers are public and can be called without their action, so they test for the catalogue
// themselves instead of relying on the disabled state.
void TForm1::CheckClick() {
    if (!vars_.CatalogMissing)
        reviews_->ShowCheck();
}

void TForm1::StatisticsClick() {
    if (!vars_.CatalogMissing)
        reviews_->ShowStatistics();
}

void TForm1::ChangesClick() {
    if (!vars_.CatalogMissing)
        reviews_->ShowChanges();
}

void TForm1::CompareClick() {
    if (vars_.CatalogMissing)
        return;
    const std::optional<QString> file =
        prompts_.AskOpenFileName(this, "KORVATH Ordovan files (*.ovn)", "*.ovn");
    // Cancelling the file dialog ends the command silently; only a file that cannot be compared
    // gets a message.
    if (!file)
        return;
    if (const korvath::Outcome compared = reviews_->Compare(file->toStdString()); !compared.ok())
        prompts_.Tell(this, "COMPARE REFUSED", ToDisplay(compared.error));
}

void TForm1::LimitClick() {
    const std::optional<int> limit = prompts_.AskNumber(
        this, "Points Limit", "Points limit of the army (0 for none):", document_.PointsLimit(), 0,
        kMaxPointsLimit);
    // Cancelling leaves the limit as it was, which differs from entering 0, which removes it.
    if (limit)
        document_.SetPointsLimit(*limit);  // the document tells the window
}

void TForm1::PrintCardClick() {
    const QModelIndex item = CurrentNode();
    // The conditional gives null for any node that is not a unit, so one test covers both a wrong
    // level and a unit that is not found.
    if (const UnitRec* unit = NodeLevel(item) == 1 ? UnitAtNode(item) : nullptr)
        PrintUnitCard(this, prompts_, vars_, *unit, document_.FileName());
}

void TForm1::PreviewClick() {
    if (vars_.CatalogMissing || document_.Empty())
        return;
    // Without a chosenReport seam to ask, the preview falls back to the roster cards.
    ShowPrintPreview(this, prompts_, vars_,
                     seams.chosenReport ? seams.chosenReport() : Report::RosterCards,
                     previewLayout_, document_.PointsLimit(), document_.FileName());
}

// Unlike its neighbours this runs without a catalogue too, passing an empty race name since none
// is loaded.
void TForm1::OtherRaceClick() {
    StartOtherRace(prompts_, this, korvath::ProcessEnvironment(),
                   vars_.CatalogMissing ? std::string() : vars_.RaceName, seams.startOrdovan);
}

void TForm1::CopyTextClick() {
    if (vars_.CatalogMissing)
        return;
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(ArmyText(vars_, document_.PointsLimit())));
}

// The text is read into a separate ComVars and ends in one of three ways: refused with a message,
// taken at once as the program's own text, or shown for review first. The army is touched only
// through PasteArmy.
void TForm1::PasteTextClick() {
    if (vars_.CatalogMissing)
        return;
    const std::string text = QGuiApplication::clipboard()->text().toUtf8().toStdString();
    // Read apart from the army, so that a text that does not read changes nothing.
    std::unique_ptr<ComVars> read = CatalogueOnly(vars_);
    const ListRead list = ReadListText(*read, text);
    if (!list.refused.ok()) {
        prompts_.Tell(this, "PASTE REFUSED", ToDisplay(list.refused.error));
        return;
    }
    if (list.ownText) {
        document_.PasteArmy(*read, "Paste Army Text");
        return;
    }
    // A list of another form: its review first; the army takes it only when the player builds
    // from it.
    const bool anything = HasUnits(*read);
    // The seam, when set, answers in place of the modal dialog; otherwise anything but accepting
    // the dialog leaves the army alone.
    const bool build =
        seams.reviewImport
            ? seams.reviewImport(list.review, anything)
            : ImportReviewDialog(list.review, anything, this).exec() == QDialog::Accepted;
    // Tests `anything` again so that accepting a review in which no unit was read cannot replace
    // the army with an empty one.
    if (build && anything)
        document_.PasteArmy(*read, "Import Army List");
}

}  // namespace ordovan
