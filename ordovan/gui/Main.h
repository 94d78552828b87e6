#pragma once
// The army list window (TForm1): the army tree with its total, the group Add and Del buttons,
// Edit, Delete, renaming in place, Load, Save, Clear All Units, Print and Close. The army and
// its saved state belong to the ArmyDocument, its only writer: the window reads the army
// read-only, calls one verb of the document per player action (the dialogs hand back drafts)
// and shows what the document's notification says changed. Menus and their commands are in
// MainActions.cpp, keys in Keys, the tree's kept state in TreeState.

#include <QPersistentModelIndex>
#include <QWidget>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "ordovan/core/ArmyDocument.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/ComVars.h"
#include "ordovan/gui/DialogSeams.h"
#include "ordovan/gui/QuickPrint.h"

class QAction;
class QFrame;
class QMimeData;
class QLabel;
class QPushButton;
class QTimer;
class QTreeView;

namespace korvath {
class AfterFirstPaint;
class Prompts;
}  // namespace korvath

namespace ordovan {

class ArmyReviews;
class ArmyRecovery;
class ArmyTreeModel;
class Recovery;
class ArmyOpeners;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // The catalogue has been looked for and loaded into vars; the window shows the outcome.
    TForm1(ComVars& vars, korvath::Prompts& prompts, const CatalogueResult& catalogue,
           QWidget* parent = nullptr);

    const ComVars& Vars() const { return vars_; }
    // The army being worked on: its file, its saved state, its undo history.
    ArmyDocument& Document() { return document_; }
    DialogSeams seams;

    // Window state.
    bool TreeExpanded = false;

    // Controls, named as the window's design names them.
    QLabel* ArmyTitle;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Points;
    QTreeView* TreeView1;
    ArmyTreeModel* TreeModel;  // what TreeView1 shows
    QPushButton* ExpColBut;
    QPushButton* ClrUnitsBut;
    QPushButton* FileLoadBut;
    QPushButton* FileSaveBut;
    QFrame* Panel1;
    QFrame* Panel2;
    QFrame* Panel3;
    std::array<QPushButton*, kGroupCount> AddButs;  // AddHQBut, AddElBut, AddTRBut, ...
    std::array<QPushButton*, kGroupCount> DelButs;  // DelHQBut, DelELBut, DelTRBut, ...
    QPushButton* EditBut;
    QPushButton* DeleteBut;
    QPushButton* PrintBut;
    QPushButton* BitBtn2;

    // Commands beyond the buttons: keys of the window, and entries of the context menus of the
    // tree (all of them) and of the total (the limit).
    QAction* UndoAction;
    QAction* RedoAction;
    QAction* DuplicateAction;
    QAction* CheckAction;
    QAction* StatisticsAction;  // "Army Statistics…", Ctrl+I
    QAction* ChangesAction;
    QAction* CompareAction;  // "Compare with…", Ctrl+Shift+D
    QAction* LimitAction;
    QAction* CopyTextAction;
    QAction* PasteTextAction;
    QAction* OtherRaceAction;
    QAction* CopyAction;       // Ctrl+C: the selected unit or squad to the clipboard
    QAction* CutAction;        // Ctrl+X
    QAction* PasteAction;      // Ctrl+V: into the selected group or unit
    QAction* PrintCardAction;  // "Print Roster Card of "Command"", on a unit
    QAction* PreviewAction;    // "Print Preview", Ctrl+Shift+P

    // Rebuilds the tree from the five chains when TreeCurrent is cleared, keeping what was
    // expanded and selected, and shows the document; closes the window when the catalogue is
    // missing. The document's notification of a changed army calls it.
    void RefreshTree();
    void UpdateGroupButtons();
    void FormActivate();

    // Handlers.
    void AddGroupButClick(int group);
    void DelGroupButClick(int group);
    void TreeView1Click();
    void EditButClick();
    void DeleteButClick();
    void TreeView1Edited(const QModelIndex& node, const QString& text);
    void ExpColButClick();
    void FileSaveButClick();
    void FileLoadButClick();
    // Replaces the army by the file's, as Load does once the file is chosen (with Load's
    // messages); the command line opens its army file so.
    void LoadArmy(const QString& path);
    void ClrUnitsButClick();
    void PrintButClick();
    void BitBtn2Click();
    void UndoClick();
    void RedoClick();
    // Copies the selected unit, with all its squads, and selects the copy.
    void DuplicateClick();
    // Show the army check and the catalogue changes (ArmyReviews), which follow the army while
    // they are open; loading an army that differs from the catalogue shows the changes.
    void CheckClick();
    void ChangesClick();
    // Asks for an army file and shows what differs from it to the army, following the army.
    void CompareClick();
    // Asks for the points limit the total is shown against.
    void LimitClick();
    // Puts the army on the clipboard as plain text; reads such a text back into the army.
    void CopyTextClick();
    void PasteTextClick();
    // Copy, cut and paste of the selected unit (with its squads) or squad (MainClipboard.cpp).
    // A unit pastes into the selected group, after the selected unit, or with nothing
    // selected into the group it came from; a squad into the selected unit. What does not fit
    // is refused with a message naming it. A clipboard holding only text pastes it as an
    // army's text.
    void CopyClick();
    void CutClick();
    void PasteClick();
    // Prints the roster card of the selected unit alone, through the printer dialog.
    void PrintCardClick();
    // Shows the report last chosen in the print dialog in Qt's print preview, drawn as the
    // print dialog prints it; printing from the preview prints the same pages.
    void PreviewClick();
    void StatisticsClick();
    // Starts a second ordovan on the catalogue of another race, chosen from those found.
    void OtherRaceClick();

    // Recovery copies (ArmyRecovery): at start, offers a copy left behind by a program that did
    // not end normally. True when an army was recovered.
    bool OfferRecovery();
    // The start: a recovery copy is offered first, then the army file given (ArmyOpeners).
    void OpenAtStart(const std::optional<QString>& army);
    // The session ends (SIGTERM, SIGHUP): the recovery copy is written when the army is
    // unsaved and the lock goes; the program then ends without questions.
    void EndSession();

    // Opens an army as Load does, asking first when the army is unsaved (for ArmyOpeners).
    void OpenArmy(const QString& path);
    ArmyOpeners& Openers() { return *recent_; }
    Recovery& RecoveryCopies();

    // Level of a tree node: 0 group, 1 unit, 2 squad, 3 detail line, 4 entry.
    int NodeLevel(const QModelIndex& node) const;
    // The group, unit or squad a node stands for, found by the record's identity (its Id) in
    // its own group's chain.
    const Chain<UnitRec>* ChainAtNode(const QModelIndex& node) const;
    const UnitRec* UnitAtNode(const QModelIndex& unitNode) const;
    const ModelRec* SquadAtNode(const QModelIndex& squadNode) const;

signals:
    // The window has closed for good; the program ends.
    void Closed();

protected:
    bool event(QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void FormCreate(const CatalogueResult& catalogue);
    void FormClose();
    void BuildControls();
    void BuildButtons();
    void ConnectControls();
    void BuildActions();  // MainActions.cpp
    // The selected node, with CurrentGroup and the Edit/Delete state brought in line.
    QModelIndex CurrentNode();
    // The unit (and squad, on a squad's node) selected, which becomes CurrentUnit; nothing on
    // any other node.
    struct Selected {
        const UnitRec* unit;
        const ModelRec* squad;
    };
    std::optional<Selected> SelectedRecord();
    // The unit (and squad, on a squad's node) a node stands for; nothing on any other node.
    std::optional<Selected> RecordAt(const QModelIndex& node) const;
    // Selects the node of that level (1 unit, 2 squad) standing for the record, shown.
    void SelectNode(int level, RecordId record);
    // Shows what the document says: the total, Save, Print, Clear and the group buttons, undo
    // and redo with their steps' names, the army check. Every change of the document calls it.
    void ShowDocument();
    // The document's notification: the tree follows a changed army, the rest the document.
    void DocumentChanged(const DocumentChange& change);
    void UpdateActions();
    // Units and squads on the clipboard and in drags (MainClipboard.cpp): what a node carries;
    // a drop or a paste at a node (row: before that child of the node; -1: on it), which moves
    // the records themselves when `move` (a drag within this window) and copies them else.
    QMimeData* RecordsData(const QModelIndex& node);
    bool DropRecords(const QMimeData& data, Qt::DropAction action, const QModelIndex& parent,
                     int row);
    bool PlaceRecords(const QMimeData& data, const QModelIndex& node, int row, bool move,
                      RecordId unitId = 0, RecordId squadId = 0);
    // Why a drop there would place nothing (asked at every move of a drag, so that a drop that
    // would be refused is never offered, and its source keeps everything); "" when it would
    // do nothing to tell of; nothing when it would place the records.
    std::optional<std::string> DropRefusal(const QMimeData& data, Qt::DropAction action,
                                           const QModelIndex& parent, int row) const;
    // What a paste or a drop at a node would do, worked out before anything changes.
    struct DropPlan {
        bool squad = false;    // a squad, into `unit`; else units, into `group` at `at`
        bool move = false;     // the records themselves move (a drag within this window)
        bool nothing = false;  // the records moved are gone: nothing to do, nothing to say
        const UnitRec* unit = nullptr;
        const UnitRec* from = nullptr;  // a move: the unit moved, or the moved squad's unit
        const ModelRec* movedSquad = nullptr;
        int group = -1;  // -1: each unit to the group it came from
        std::size_t at = ArmyDocument::kAtEnd;
        korvath::Result<ClipboardRecords> records;  // a paste: what the clipboard holds
        korvath::Outcome refusal;
    };
    DropPlan PlanDrop(const QMimeData& data, Qt::DropAction action, const QModelIndex& node,
                      int row) const;
    DropPlan PlanPlacing(const QMimeData& data, const QModelIndex& node, int row, bool move,
                         RecordId unitId, RecordId squadId) const;
    // The plan's refusal as the document would give it; success when it would place them.
    korvath::Outcome PlanRefusal(const DropPlan& plan) const;
    // Carries the plan out through the document; a refusal is told (PASTE REFUSED).
    bool Place(DropPlan plan);

    // Takes the unit or squad of the node out of the army, as a cut.
    void TakeOut(const QModelIndex& node);
    const UnitRec* FindUnit(RecordId id) const;
    // The army total, against the points limit when one is set (red above it).
    void ShowTotal(std::int32_t total);
    void ShowFileError(const std::string& message);
    bool AskQuitUnsaved();
    bool MayReplaceArmy();
    QString lastOpened_ = "*.ovn";

    const ComVars& vars_;
    ArmyDocument document_;
    // The unit node being renamed in place: the tree shows the new name on that node, not by
    // a rebuild under the editor that is committing it.
    QPersistentModelIndex renaming_;
    // Recovery copies follow the document: kept while it is unsaved, removed when it is not.
    // Made once the catalogue is loaded.
    ArmyRecovery* recovery_ = nullptr;
    ArmyOpeners* recent_ = nullptr;  // recent armies, drops, the file given at start
    // Whether the document was unsaved when last shown: the recovery copy follows it without
    // comparing the army once more.
    bool unsavedShown_ = false;
    korvath::Prompts& prompts_;
    ArmyReviews* reviews_ = nullptr;
    PreviewLayout previewLayout_;  // the preview's tool bar's choices, for the session
    bool built_ = false;           // the controls exist
    bool quitConfirmed_ = false;
    bool activated_ = false;
    // What waits until the window has been painted once: the icon, the buttons' glyphs.
    korvath::AfterFirstPaint* afterFirstPaint_ = nullptr;
};

}  // namespace ordovan
