// Copy, cut and paste of units and squads in the army list window, and dragging them in its
// tree, driven through its keys and its tree, offscreen.
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

#include "MainWindowHarness.h"
#include "ordovan/core/ArmyClipboard.h"
#include "ordovan/core/ArmyCodeParts.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyImport.h"
#include "ordovan/core/ArmyText.h"
#include "ordovan/core/ArmyTree.h"
#include "ordovan/gui/ImportReviewDialog.h"
#include "tests/support/ListTexts.h"
#include "tests/support/WindowTest.h"

using namespace ordovan;
using namespace testing;

namespace {

// The child of a node that shows this text (its first column), or an invalid index.
QModelIndex Child(Harness& h, const QModelIndex& parent, const QString& text) {
    for (int i = 0; i < h.form->TreeModel->rowCount(parent); ++i) {
        const QModelIndex node = h.form->TreeModel->index(i, 0, parent);
        if (NodeText(node) == text)
            return node;
    }
    return {};
}

QByteArray ClipboardBytes(const char* type) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr ? data->data(type) : QByteArray();
}

// A drop as the tree's view makes one: the model's data for the node dragged, dropped on a
// node (row -1) or before a child of it.
bool Drag(Harness& h, const QModelIndex& from, const QModelIndex& onto, int row,
          Qt::DropAction action) {
    std::unique_ptr<QMimeData> data(h.form->TreeModel->mimeData({from}));
    return data != nullptr && h.form->TreeModel->dropMimeData(data.get(), action, row, 0, onto);
}

// Every node of a model, depth first, as "level text", with "+" for an expanded node.
QStringList Nodes(const QAbstractItemModel& model, const QTreeView* view = nullptr,
                  const QModelIndex& parent = {}, int level = 0) {
    QStringList out;
    for (int i = 0; i < model.rowCount(parent); ++i) {
        const QModelIndex node = model.index(i, 0, parent);
        out << QString("%1%2 %3")
                   .arg(level)
                   .arg(view != nullptr && view->isExpanded(node) ? "+" : "")
                   .arg(node.data().toString());
        if (node.parent() != parent)
            out << "(wrong parent)";
        out << Nodes(model, view, node, level + 1);
    }
    return out;
}

}  // namespace

class TreeClipboardTest : public WindowTest {
    Q_OBJECT
private slots:
    void copyCutAndPasteByKeys() {
        Harness h;
        h.prompts.tells = {"PASTE REFUSED", "PASTE REFUSED"};
        h.Load();
        for (QAction* action : {h.form->CutAction, h.form->CopyAction, h.form->PasteAction})
            QVERIFY(h.form->TreeView1->actions().contains(action));
        const QModelIndex troopers = Child(h, {}, "Troopers");
        const UnitRec& line = *h.vars->GroupList[2].First();

        // Ctrl+C: the unit's records exactly, and its text for a chat.
        h.Select(Child(h, troopers, "First Line"));
        h.Key(Qt::Key_C);
        const ClipboardCopy copy = CopyUnit(*h.vars, line);
        QCOMPARE(ClipboardBytes(kUnitsMimeType).toStdString(), copy.records);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(copy.text));

        // Ctrl+V on the unit: a copy after it, under a name of its own, selected.
        h.Key(Qt::Key_V);
        QCOMPARE(h.Children(Child(h, {}, "Troopers")),
                 (QStringList{"First Line", "First Line (2)"}));
        QCOMPARE(NodeText(h.form->TreeView1->currentIndex()), QString("First Line (2)"));
        QCOMPARE(h.form->UndoAction->text(), QString("Undo Paste Unit \"First Line\""));
        QCOMPARE(h.form->Points->text(), QString("387"));

        // Into a group that does not offer its troop types: refused, naming what does not fit.
        const std::string before = ArmyFileText(*h.vars);
        h.Select(Child(h, {}, "HeadQuarters"));
        h.Key(Qt::Key_V);
        QCOMPARE(h.prompts.Last()->caption, QString("PASTE REFUSED"));
        QCOMPARE(h.prompts.Last()->text,
                 QString("\"First Line\" cannot go there: HeadQuarters has no troop type "
                         "\"Line Troopers\"."));
        QCOMPARE(ArmyFileText(*h.vars), before);

        // Ctrl+X on a squad; Ctrl+V on another unit puts it there.
        const QModelIndex copyNode = Child(h, Child(h, {}, "Troopers"), "First Line (2)");
        h.Select(Child(h, copyNode, "Scouts"));
        h.Key(Qt::Key_X);
        QCOMPARE(h.form->UndoAction->text(), QString("Undo Cut Squad \"Scouts\""));
        QCOMPARE(h.Children(Child(h, Child(h, {}, "Troopers"), "First Line (2)")),
                 QStringList{"Line Troopers"});
        h.Select(Child(h, Child(h, {}, "HeadQuarters"), "Command"));
        h.Key(Qt::Key_V);  // a squad of Troopers does not go into HeadQuarters
        QCOMPARE(h.prompts.Last()->text,
                 QString("\"Scouts\" cannot go there: HeadQuarters has no troop type "
                         "\"Scouts\"."));
        h.Select(Child(h, Child(h, {}, "Troopers"), "First Line"));
        h.Key(Qt::Key_V);
        QCOMPARE(h.Children(Child(h, Child(h, {}, "Troopers"), "First Line")),
                 (QStringList{"Line Troopers", "Scouts", "Scouts"}));
        QCOMPARE(h.form->UndoAction->text(), QString("Undo Paste Squad \"Scouts\""));

        // With nothing selected a unit goes to the group it came from: a click in the tree
        // outside its nodes leaves nothing selected, though a Troopers node was before it.
        h.Select(Child(h, Child(h, {}, "HeadQuarters"), "Command"));
        h.Key(Qt::Key_C);
        h.Select(Child(h, {}, "Troopers"));
        QTest::mouseClick(h.form->TreeView1->viewport(), Qt::LeftButton, {},
                          QPoint(10, h.form->TreeView1->viewport()->height() - 5));
        QVERIFY(!h.form->TreeView1->currentIndex().isValid());
        QVERIFY(!h.form->EditBut->isEnabled());
        h.Key(Qt::Key_V);
        QCOMPARE(h.Children(Child(h, {}, "HeadQuarters")), (QStringList{"Command", "Command (2)"}));

        // Every step undoes: the army as loaded.
        for (int k = 0; k < 4; ++k)
            h.Key(Qt::Key_Z);
        QCOMPARE(ArmyFileText(*h.vars), ReadBytes(ArmyFixtures() / "example.ovn"));
        QVERIFY(!h.form->Document().Unsaved());
    }

    void renamingInPlaceKeepsTheKeysForItsText() {
        Harness h;
        h.Load();
        QGuiApplication::clipboard()->clear();
        const QModelIndex unit = Child(h, Child(h, {}, "Troopers"), "First Line");
        QLineEdit* editor = OpenInPlaceEditor(*h.form->TreeView1, unit);
        QVERIFY(editor != nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("First Line"));
        QVERIFY(ClipboardBytes(kUnitsMimeType).isEmpty());
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor->text(), QString("First LineFirst Line"));
        QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);  // nothing selected: nothing cut
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(ArmyFileText(*h.vars), ReadBytes(ArmyFixtures() / "example.ovn"));
        QVERIFY(!h.form->Document().CanUndo());
    }

    void theTreeFollowsStepsOfAFewUnits() {
        // After each paste, move, cut, undo and redo the tree shows what a tree built afresh
        // shows; the nodes the step did not touch stay (an index kept on them stays valid, and
        // their expansion stays), and a unit put back gets its expansion back.
        Harness h;
        h.Load();
        h.Build(2, {{"Reserve", 3}, {"Pickets", 1}});
        h.form->TreeView1->expand(Child(h, {}, "HeadQuarters"));
        const QModelIndex troopers = Child(h, {}, "Troopers");
        h.form->TreeView1->expand(troopers);
        h.form->TreeView1->expand(Child(h, troopers, "Reserve"));
        const QPersistentModelIndex command = Child(h, Child(h, {}, "HeadQuarters"), "Command");
        const auto unit = [&](const char* name) {
            return Child(h, Child(h, {}, "Troopers"), name);
        };
        const auto check = [&](const char* after) {
            ArmyTreeModel fresh;
            fresh.Show(BuildArmyTree(*h.vars));
            QStringList shown = Nodes(*h.form->TreeModel);
            QCOMPARE(shown, Nodes(fresh));
            QVERIFY2(command.isValid() && NodeText(command) == "Command", after);
            QVERIFY2(h.form->TreeView1->isExpanded(command.parent()), after);
        };
        h.Select(unit("Reserve"));
        h.Key(Qt::Key_C);
        h.Key(Qt::Key_V);
        check("paste");
        QVERIFY(h.form->TreeView1->isExpanded(unit("Reserve")));
        QVERIFY(Drag(h, unit("Pickets"), Child(h, {}, "Troopers"), 0, Qt::MoveAction));
        check("move up");
        QVERIFY(
            Drag(h, Child(h, unit("Reserve"), "Scouts"), unit("First Line"), -1, Qt::MoveAction));
        check("move a squad");
        QVERIFY(h.form->TreeView1->isExpanded(unit("Reserve")));  // the unit put back
        h.Select(unit("Pickets"));
        h.Key(Qt::Key_X);
        check("cut");
        for (int k = 0; k < 4; ++k) {
            h.Key(Qt::Key_Z);
            check("undo");
        }
        QVERIFY(h.form->TreeView1->isExpanded(unit("Reserve")));
        for (int k = 0; k < 4; ++k) {
            h.Key(Qt::Key_Y);
            check("redo");
        }
    }

    void aListOfAnotherFormIsReviewedFirst() {
        // Pasted, a list written by hand shows its review; Build Army adds what was used (one
        // step), Cancel nothing.
        const std::filesystem::path fixtures = std::filesystem::path(KORVATH_FIXTURES) / "import";
        Harness h(fixtures);
        bool build = true;
        QStringList shown;
        h.form->seams.reviewImport = [&](const ArmyImportReview& review, bool anything) {
            ImportReviewDialog dialog(review, anything, h.form);
            shown = ListTexts(*dialog.Lines);
            QTest::mouseClick(build ? dialog.BuildBut : dialog.CancelBut, Qt::LeftButton);
            return dialog.result() == QDialog::Accepted;
        };
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(ReadBytes(fixtures / "dashes" / "list.txt")));
        h.Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(shown.size(), 12);
        QCOMPARE(shown[1], QString("✗ 2: 5 Scouts\n      → not used: 2 troop types \"Scouts\": "
                                   "Troopers, Fast Attack Force"));
        QCOMPARE(ArmyFileText(*h.vars), ReadBytes(fixtures / "dashes" / "army.ovn"));
        QCOMPARE(h.form->UndoAction->text(), QString("Undo Import Army List"));
        build = false;
        h.Key(Qt::Key_V);  // Ctrl+V with text alone: the same
        QCOMPARE(ArmyFileText(*h.vars), ReadBytes(fixtures / "dashes" / "army.ovn"));
        QCOMPARE(h.form->UndoAction->text(), QString("Undo Import Army List"));
    }

    void aPrintedCodesPartsPasteInAnyOrder() {
        // The parts of an army's code, scanned one by one and pasted last first, paste the
        // army; without one of them, the paste is refused and changes nothing.
        Harness h(ArmyFixtures(), {"PASTE REFUSED"});
        auto source = CatalogueVars();
        LoadArmyFile(*source, ArmyFixtures() / "example.ovn");
        const std::string text = ArmyText(*source, 0);
        std::vector<std::string> parts = SplitIntoCodeParts(text, text.size() / 2);
        QCOMPARE(parts.size(), std::size_t(3));
        const auto paste = [&](const std::vector<std::string>& given) {
            std::string pasted;
            for (auto part = given.rbegin(); part != given.rend(); ++part)
                pasted += *part + "\n";
            QGuiApplication::clipboard()->setText(QString::fromStdString(pasted));
            h.Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        };
        paste(parts);
        QCOMPARE(ArmyText(*h.vars, 0), text);
        QCOMPARE(h.form->UndoAction->text(), QString("Undo Paste Army Text"));
        parts.erase(parts.begin() + 1);
        paste(parts);
        QVERIFY(h.prompts.Last()->text.contains("lacks part 2"));
        QCOMPARE(ArmyText(*h.vars, 0), text);
        QCOMPARE(h.form->UndoAction->text(), QString("Undo Paste Army Text"));
    }

    void dragMovesAndCtrlDragCopies() {
        Harness h;
        h.Load();
        const auto troopers = [&] { return Child(h, {}, "Troopers"); };
        const auto unit = [&](const char* name) { return Child(h, troopers(), name); };
        h.Select(unit("First Line"));
        h.Key(Qt::Key_D);  // First Line (2)
        QCOMPARE(h.Children(troopers()), (QStringList{"First Line", "First Line (2)"}));

        // A squad dropped on another unit moves there, keeping its identity.
        const RecordId scouts = h.vars->GroupList[2].First()->Squads.Last()->Id;
        QVERIFY(Drag(h, Child(h, unit("First Line"), "Scouts"), unit("First Line (2)"), -1,
                     Qt::MoveAction));
        QCOMPARE(h.Children(unit("First Line")), QStringList{"Line Troopers"});
        QCOMPARE(h.Children(unit("First Line (2)")),
                 (QStringList{"Line Troopers", "Scouts", "Scouts"}));
        QCOMPARE(h.vars->GroupList[2].Last()->Squads.Last()->Id, scouts);
        QCOMPARE(h.form->UndoAction->text(), QString("Undo Move Squad \"Scouts\""));

        // A unit dropped before the first child of its group moves to the top.
        QVERIFY(Drag(h, unit("First Line (2)"), troopers(), 0, Qt::MoveAction));
        QCOMPARE(h.Children(troopers()), (QStringList{"First Line (2)", "First Line"}));

        // Ctrl held: a copy, under a name of its own.
        QVERIFY(Drag(h, unit("First Line"), troopers(), -1, Qt::CopyAction));
        QCOMPARE(h.Children(troopers()),
                 (QStringList{"First Line (2)", "First Line", "First Line (3)"}));

        // Into a group whose catalogue does not offer it: a drag over it is not accepted, so
        // its source keeps the unit, and the reason shows beside the pointer; a drop that
        // comes all the same is refused, and nothing moves.
        {
            std::unique_ptr<QMimeData> data(h.form->TreeModel->mimeData({unit("First Line")}));
            const QModelIndex hq = Child(h, {}, "HeadQuarters");
            QVERIFY(!h.form->TreeModel->canDropMimeData(data.get(), Qt::MoveAction, -1, 0, hq));
            QVERIFY(h.form->TreeModel->LastDropRefusal().value_or("").starts_with(
                "\"First Line\" cannot go there: "));
            QVERIFY(
                h.form->TreeModel->canDropMimeData(data.get(), Qt::MoveAction, -1, 0, troopers()));
            // A real drag over the group's row: the view does not accept it.
            h.form->TreeView1->expandAll();
            const QPoint over = h.form->TreeView1->visualRect(hq).center();
            QDragEnterEvent enter(over, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(h.form->TreeView1->viewport(), &enter);
            QDragMoveEvent move(over, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(h.form->TreeView1->viewport(), &move);
            QVERIFY(!move.isAccepted());
            QDropEvent drop(over, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                            Qt::NoModifier);
            h.prompts.tells = {"PASTE REFUSED"};
            QCoreApplication::sendEvent(h.form->TreeView1->viewport(), &drop);
            QCOMPARE(drop.dropAction(), Qt::IgnoreAction);
            QVERIFY(!drop.isAccepted());
        }
        h.prompts.tells = {"PASTE REFUSED"};
        const std::string before = ArmyFileText(*h.vars);
        QVERIFY(!Drag(h, unit("First Line"), Child(h, {}, "HeadQuarters"), -1, Qt::MoveAction));
        QCOMPARE(ArmyFileText(*h.vars), before);

        // A unit dragged in from another window is a copy of its records.
        auto other = std::make_unique<QMimeData>();
        other->setData(
            kUnitsMimeType,
            QByteArray::fromStdString(CopyUnit(*h.vars, *h.vars->GroupList[0].First()).records));
        QVERIFY(h.form->TreeModel->dropMimeData(other.get(), Qt::MoveAction, -1, 0, {}));
        QCOMPARE(h.Children(Child(h, {}, "HeadQuarters")), (QStringList{"Command", "Command (2)"}));

        for (int k = 0; k < 5; ++k)
            h.Key(Qt::Key_Z);
        QCOMPARE(ArmyFileText(*h.vars), ReadBytes(ArmyFixtures() / "example.ovn"));
    }

    // An army file dragged from a file manager is taken as a copy, whatever the file manager
    // proposes: a move would have it delete the player's file.
    void aFileDroppedIsACopyNeverAMove() {
        Harness h;
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(
            QString::fromStdString((ArmyFixtures() / "example.ovn").string()))});
        const QPoint at(300, 300);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton,
                              Qt::NoModifier);
        enter.setDropAction(Qt::MoveAction);
        QCoreApplication::sendEvent(h.form, &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton,
                        Qt::NoModifier);
        drop.setDropAction(Qt::MoveAction);
        QCoreApplication::sendEvent(h.form, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        QCOMPARE(h.form->Document().FileName(),
                 std::filesystem::absolute(ArmyFixtures() / "example.ovn").lexically_normal());
    }
};

QTEST_MAIN(TreeClipboardTest)
#include "tst_TreeClipboard.moc"
