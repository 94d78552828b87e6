// The army list window driven through its controls, offscreen.
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTreeView>
#include <QtTest>

#include "ArmyFixture.h"
#include "ArmyPairs.h"
#include "MainWindowHarness.h"
#include "common/DataFolders.h"
#include "common/TextFields.h"
#include "ordovan/core/ArmyCopy.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyImport.h"
#include "ordovan/core/ArmySummary.h"
#include "ordovan/core/ArmyText.h"
#include "ordovan/core/MainLayout.h"
#include "ordovan/core/Recovery.h"
#include "ordovan/core/Settings.h"
#include "ordovan/gui/ArmyOpeners.h"
#include "ordovan/gui/ArmyStatisticsWindow.h"
#include "ordovan/gui/ArmyTreeModel.h"
#include "ordovan/gui/CatalogueChangesWindow.h"
#include "ordovan/gui/RaceChoice.h"
#include "ordovan/gui/Windows.h"
#include "tests/support/InPlaceEdit.h"
#include "tests/support/ListTexts.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowTest.h"

using namespace ordovan;
using namespace testing;

namespace {

// Recovery copies in a folder of the test's own (XDG_STATE_HOME) while it lives; `Point`
// points the variable elsewhere within it.
struct OwnStateHome {
    QTemporaryDir dir;
    const QByteArray before = qgetenv("XDG_STATE_HOME");
    OwnStateHome() { Point(dir.path()); }
    ~OwnStateHome() { qputenv("XDG_STATE_HOME", before); }
    void Point(const QString& folder) { qputenv("XDG_STATE_HOME", folder.toUtf8()); }
};

}  // namespace

// Settings live in the test's own folder; each test starts with none (WindowTest).
class MainWindowTest : public testing::WindowTest {
    Q_OBJECT
private slots:

    void startState() {
        Harness h;
        TForm1& f = *h.form;
        QCOMPARE(f.windowTitle(), QString("Korvath Ordovan (v1.16a)"));
        QCOMPARE(f.size(), QSize(696, 539));
        QCOMPARE(f.ArmyTitle->text(), QString("Valdrin Army List"));
        QCOMPARE(f.Label3->text(), QString("Units:"));
        QCOMPARE(f.Points->text(), QString("0"));
        QCOMPARE(f.BitBtn2->text(), QString(" &Close"));
        QCOMPARE(f.PrintBut->text(), QString("  Print"));
        for (QPushButton* b : {f.ExpColBut, f.FileLoadBut, f.BitBtn2})
            QVERIFY(b->isEnabled());
        for (QPushButton* b : f.AddButs)
            QVERIFY(b->isEnabled());
        for (QPushButton* b : {f.ClrUnitsBut, f.FileSaveBut, f.EditBut, f.DeleteBut, f.PrintBut})
            QVERIFY(!b->isEnabled());
        for (QPushButton* b : f.DelButs)
            QVERIFY(!b->isEnabled());
        QCOMPARE(f.findChild<QPushButton*>("AddTRBut")->geometry(), QRect(136, 8, 57, 25));
        QCOMPARE(f.TreeView1->geometry(), QRect(16, 40, 657, 371));
        QVERIFY(!f.Document().Unsaved());
        // The buttons' glyphs come once the window has been painted; their captions stand
        // where they stood before.
        const auto drawn = [](QPushButton* b) {
            const QImage glyph = b->icon().pixmap(16).toImage();
            for (int y = 0; y < glyph.height(); ++y) {
                for (int x = 0; x < glyph.width(); ++x) {
                    if (qAlpha(glyph.pixel(x, y)) != 0)
                        return true;
                }
            }
            return false;
        };
        for (QPushButton* b : {f.ClrUnitsBut, f.FileLoadBut, f.FileSaveBut, f.PrintBut, f.BitBtn2})
            QTRY_VERIFY2(drawn(b), qPrintable(b->objectName()));
        QVERIFY(f.ExpColBut->icon().isNull());
    }

    void resizableFromItsDesignedSize() {
        Harness h;
        TForm1& f = *h.form;
        QCOMPARE(f.minimumSize(), QSize(696, 539));
        QVERIFY(f.windowFlags() & Qt::WindowMaximizeButtonHint);
        QTRY_VERIFY(!f.windowIcon().isNull());  // once the window has been painted
        f.resize(1000, 700);
        QCoreApplication::processEvents();
        const MainLayoutRects at = MainLayout(QSize(1000, 700));
        QCOMPARE(f.TreeView1->geometry(), at.TreeView1);
        QCOMPARE(f.Panel1->geometry(), at.Panel1);
        QCOMPARE(f.Panel2->geometry(), at.Panel2);
        QCOMPARE(f.FileSaveBut->geometry(), at.FileSaveBut);
        QCOMPARE(f.Label3->pos(), at.Label3.topLeft());
        QCOMPARE(f.ArmyTitle->pos(), at.ArmyTitle.topLeft());
        QCOMPARE(f.findChild<QPushButton*>("PrintBut")->geometry(), QRect(8, 8, 81, 25));
        f.resize(696, 539);
        QCoreApplication::processEvents();
        QCOMPARE(f.TreeView1->geometry(), QRect(16, 40, 657, 371));
    }

    void keysPeopleExpect() {
        Harness h;
        int printDialogs = 0;
        h.form->seams.showPrintDialog = [&] { ++printDialogs; };
        // No file yet: Save As offers the race's name.
        h.prompts.fileNames = {std::nullopt};
        QTest::keyClick(h.form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(h.prompts.Last()->text, QString("Valdrin.ovn"));
        QCOMPARE(h.prompts.Last()->suffix, QString("ovn"));
        // Ctrl+O loads: the file last loaded or saved is then what Save offers.
        const QString example = QString::fromStdString((ArmyFixtures() / "example.ovn").string());
        h.prompts.fileNames = {example};
        QTest::keyClick(h.form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(h.prompts.Last()->kind, QString("open"));
        QCOMPARE(h.form->Points->text(), QString("227"));
        // Saved: Ctrl+S does nothing, Ctrl+Shift+S saves as all the same.
        QTest::keyClick(h.form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(h.prompts.Last()->kind, QString("open"));
        QTemporaryDir dir;
        h.prompts.fileNames = {dir.filePath("copy.ovn")};
        QTest::keyClick(h.form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(h.prompts.Last()->kind, QString("save"));
        QCOMPARE(h.prompts.Last()->text, example);
        QVERIFY(QFile::exists(dir.filePath("copy.ovn")));
        // Changed: Ctrl+S saves, offering the file saved last.
        h.Build(4, {{"Guns", 0}});
        h.prompts.fileNames = {std::nullopt};
        QTest::keyClick(h.form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(h.prompts.Last()->kind, QString("save"));
        QCOMPARE(h.prompts.Last()->text, dir.filePath("copy.ovn"));
        QTest::keyClick(h.form, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printDialogs, 1);
        // F1 lists the keys.
        QTest::keyClick(h.form, Qt::Key_F1);
        auto* keys = h.form->findChild<QWidget*>("KeysWindow");
        QVERIFY(keys != nullptr && keys->isVisible());
        QStringList texts;
        for (const QLabel* l : keys->findChildren<QLabel*>())
            texts << l->text();
        for (const char* key :
             {"Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+P", "F1", "Ctrl+Z", "Ctrl+Shift+Z",
              "Ctrl+Y", "Ctrl+D", "Ctrl+K", "Ctrl+L", "Ctrl+Shift+C", "Ctrl+1 … Ctrl+8"})
            QVERIFY2(texts.join(" ").contains(key), key);
    }

    void armyGivenAtStart() {
        // As the command line opens it: Load's messages, and the army as it was when it cannot.
        Harness h;
        h.prompts.tells = {"Korvath Ordovan"};
        h.form->LoadArmy(QString::fromStdString((ArmyFixtures() / "example.ovn").string()));
        QCOMPARE(h.form->Points->text(), QString("227"));
        QVERIFY(!h.form->Document().Unsaved());
        const int rows = h.form->TreeModel->rowCount();
        h.form->LoadArmy("/nonexistent/army.ovn");
        QCOMPARE(h.prompts.Last()->kind, QString("tell"));
        QVERIFY(
            h.prompts.Last()->text.contains("Cannot open the army list \"/nonexistent/army.ovn\""));
        QCOMPARE(h.form->TreeModel->rowCount(), rows);
        QCOMPARE(h.form->Points->text(), QString("227"));
        QCOMPARE(h.form->Document().FileName(), ArmyFixtures() / "example.ovn");
        QVERIFY(h.form->isVisible());
    }

    void addButtonsAppendAUnitAndOpenTheUnitDialog() {
        Harness h;
        QTest::mouseClick(h.form->AddButs[2], Qt::LeftButton);
        QCOMPARE(h.unitDialogCaptions, QStringList{"Troops"});
        // The dialog works on a draft of a new unit; the army gets it only when accepted.
        QCOMPARE(h.unitDrafts, QStringList{"Troopers/Unit"});
        QVERIFY(h.vars->GroupList[2].Empty() && !h.form->Document().CanUndo());
        QCOMPARE(h.vars->CurrentGroup, std::string("TR"));
        QVERIFY(!h.vars->EditingUnit);
        QTest::mouseClick(h.form->AddButs[4], Qt::LeftButton);
        QCOMPARE(h.unitDialogCaptions.last(), QString("Heavy Support"));
    }

    void treeTotalsAndButtonsAfterLoad() {
        Harness h;
        h.Load();
        QCOMPARE(h.TopLevel(), (QStringList{"HeadQuarters", "Troopers"}));
        QCOMPARE(h.form->Points->text(), QString("227"));  // 67 + 160
        QCOMPARE(h.Children(h.Node({1, 0})), (QStringList{"Line Troopers", "Scouts"}));
        QCOMPARE(h.Children(h.Node({0, 0, 0})),
                 (QStringList{"SquadSize -> 1", "Standard Points -> 50", "Modified Points -> 67",
                              "Characteristics ->  WS:5   BS:5   S:3   T:3   W:3   I:5   A:3   "
                              "Ld:10   Sv:3+   FA:-   SA:-   RA:-",
                              "Weapons", "Special Abilities"}));
        QCOMPARE(h.Children(h.Node({0, 0, 0, 4})),
                 (QStringList{"Pistol", "Sabre", "Frag Charges,2"}));
        QVERIFY(h.form->DelButs[0]->isEnabled() && h.form->DelButs[2]->isEnabled());
        QVERIFY(!h.form->DelButs[1]->isEnabled());
        QVERIFY(h.form->PrintBut->isEnabled() && h.form->ClrUnitsBut->isEnabled());
        QVERIFY(!h.form->FileSaveBut->isEnabled());  // just loaded: nothing to save
        QVERIFY(!h.form->Document().Unsaved());
    }

    void clickingNodesSetsGroupAndButtons_data() {
        QTest::addColumn<QList<int>>("path");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("group") << QList<int>{1} << false;
        QTest::newRow("unit") << QList<int>{1, 0} << true;
        QTest::newRow("squad") << QList<int>{1, 0, 1} << true;
        QTest::newRow("size line") << QList<int>{1, 0, 1, 0} << false;
        QTest::newRow("weapon") << QList<int>{1, 0, 1, 4, 0} << false;
    }
    void clickingNodesSetsGroupAndButtons() {
        QFETCH(QList<int>, path);
        QFETCH(bool, enabled);
        Harness h;
        h.Load();
        h.form->ExpColBut->click();
        QModelIndex item;
        for (const int row : path)
            item = h.form->TreeModel->index(row, 0, item);
        h.form->TreeView1->scrollTo(item);
        const QRect r = h.form->TreeView1->visualRect(item);
        QTest::mouseClick(h.form->TreeView1->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(h.form->TreeView1->currentIndex(), item);
        QCOMPARE(h.vars->CurrentGroup, std::string("TR"));
        QCOMPARE(h.form->EditBut->isEnabled(), enabled);
        QCOMPARE(h.form->DeleteBut->isEnabled(), enabled);
    }

    void keyboardSelectionFollowsTheCurrentNode() {
        Harness h;
        h.Load();
        h.Select(h.Node({0}));
        QCOMPARE(h.vars->CurrentGroup, std::string("HQ"));
        h.form->TreeView1->setFocus();
        QTest::keyClick(h.form->TreeView1, Qt::Key_Down);
        QCOMPARE(h.form->TreeView1->currentIndex(), h.Node({1}));
        QCOMPARE(h.vars->CurrentGroup, std::string("TR"));
        QTest::keyClick(h.form->TreeView1, Qt::Key_Right);  // expand
        QTest::keyClick(h.form->TreeView1, Qt::Key_Down);   // First Line
        QVERIFY(h.form->DeleteBut->isEnabled());
        QTest::mouseClick(h.form->DeleteBut, Qt::LeftButton);
        QCOMPARE(h.TopLevel(), QStringList{"HeadQuarters"});
        QVERIFY(h.vars->GroupList[0].First() != nullptr);
    }

    void editOpensTheRightDialog() {
        Harness h;
        h.vars->SquadWord = "Lance";
        h.Load();
        h.Select(h.Node({1, 0, 1}));
        QTest::mouseClick(h.form->EditBut, Qt::LeftButton);
        QCOMPARE(h.squadDialogCaptions, QStringList{"Edit the Lance"});
        QCOMPARE(h.squadsOpened, QStringList{"2 First Line/Scouts"});
        h.Select(h.Node({0, 0}));
        QTest::mouseClick(h.form->EditBut, Qt::LeftButton);
        QCOMPARE(h.unitDialogCaptions, QStringList{"Command"});
        QCOMPARE(h.unitDrafts, QStringList{"HeadQuarters/Command"});
        QVERIFY(h.vars->EditingUnit);
        QCOMPARE(h.vars->CurrentGroup, std::string("HQ"));
    }

    void deleteUnits_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first") << 0 << QStringList{"B", "C", "D"};
        QTest::newRow("third") << 2 << QStringList{"A", "B", "D"};
        QTest::newRow("last") << 3 << QStringList{"A", "B", "C"};
    }
    void deleteUnits() {
        QFETCH(int, position);
        QFETCH(QStringList, left);
        Harness h;
        h.Build(1, {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}});
        h.Select(h.Node({0, position}));
        QTest::mouseClick(h.form->DeleteBut, Qt::LeftButton);
        QCOMPARE(h.Children(h.Node({0})), left);
        QVERIFY(h.form->Document().Unsaved());
    }

    void deleteSquads_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first") << 0 << QStringList{"Scouts", "Line Troopers", "Scouts"};
        QTest::newRow("third") << 2 << QStringList{"Line Troopers", "Scouts", "Scouts"};
        QTest::newRow("last") << 3 << QStringList{"Line Troopers", "Scouts", "Line Troopers"};
    }
    void deleteSquads() {
        QFETCH(int, position);
        QFETCH(QStringList, left);
        Harness h;
        h.Build(2, {{"A", 4}});
        h.Select(h.Node({0, 0, position}));
        QTest::mouseClick(h.form->DeleteBut, Qt::LeftButton);
        QCOMPARE(h.Children(h.Node({0, 0})), left);
        QCOMPARE(h.vars->GroupList[2].First()->Squads.Count(), std::size_t(3));
    }

    void onlySquadRule() {
        Harness h;
        h.Build(2, {{"A", 1}, {"B", 1}});
        // The only squad of a unit with a unit behind it: the unit stays, empty.
        h.Select(h.Node({0, 0, 0}));
        QTest::mouseClick(h.form->DeleteBut, Qt::LeftButton);
        QCOMPARE(h.Children(h.Node({0})), (QStringList{"A", "B"}));
        QCOMPARE(h.form->TreeModel->rowCount(h.Node({0, 0})), 0);
        // The only squad of the last unit takes the unit with it.
        h.Select(h.Node({0, 1, 0}));
        QTest::mouseClick(h.form->DeleteBut, Qt::LeftButton);
        QCOMPARE(h.Children(h.Node({0})), QStringList{"A"});
    }

    void deleteGroupAsksFirst() {
        Harness h;
        h.Load();
        h.prompts.yesNo = {false};
        QTest::mouseClick(h.form->DelButs[2], Qt::LeftButton);
        QCOMPARE(h.prompts.Last()->caption, QString("DELETING GROUP"));
        QCOMPARE(
            h.prompts.Last()->text,
            QString("This will delete all units and squads in the group Troopers. Are you sure?"));
        QCOMPARE(h.TopLevel(), (QStringList{"HeadQuarters", "Troopers"}));
        h.prompts.yesNo = {true};
        QTest::mouseClick(h.form->DelButs[2], Qt::LeftButton);
        QCOMPARE(h.TopLevel(), QStringList{"HeadQuarters"});
        QCOMPARE(h.form->Points->text(), QString("67"));
        QVERIFY(!h.form->DelButs[2]->isEnabled());
        h.prompts.yesNo = {true};
        QTest::mouseClick(h.form->DelButs[0], Qt::LeftButton);
        QCOMPARE(h.form->Points->text(), QString("0"));
        QVERIFY(!h.form->FileSaveBut->isEnabled() && !h.form->PrintBut->isEnabled());
        QVERIFY(!h.form->ClrUnitsBut->isEnabled());
        QVERIFY(!h.form->Document().Unsaved());
    }

    void expandedStateSurvivesRebuilds() {
        Harness h;
        h.form->ExpColBut->click();  // on an empty tree it only toggles the flag
        QVERIFY(h.form->TreeExpanded);
        h.Load();
        QVERIFY(h.form->TreeView1->isExpanded(h.Node({1, 0, 1, 4})));
        h.form->ExpColBut->click();
        QVERIFY(!h.form->TreeView1->isExpanded(h.Node({1})));
        h.Build(4, {{"Guns", 1}});
        QVERIFY(!h.form->TreeView1->isExpanded(h.Node({2})));
    }

    void renameInPlace_data() {
        QTest::addColumn<QList<int>>("path");
        QTest::addColumn<bool>("renames");
        QTest::newRow("group") << QList<int>{1} << false;
        QTest::newRow("unit") << QList<int>{1, 0} << true;
        QTest::newRow("squad") << QList<int>{1, 0, 0} << false;
        QTest::newRow("detail") << QList<int>{1, 0, 0, 0} << false;
    }
    void renameInPlace() {
        QFETCH(QList<int>, path);
        QFETCH(bool, renames);
        Harness h;
        h.Load();
        QModelIndex item;
        for (const int row : path)
            item = h.form->TreeModel->index(row, 0, item);
        const QString before = NodeText(item);
        h.Rename(item, "Renamed");
        QCOMPARE(NodeText(item), renames ? QString("Renamed") : before);
        QCOMPARE(h.vars->GroupList[2].First()->Name,
                 std::string(renames ? "Renamed" : "First Line"));
        // A rename is a change that has to be saved.
        QCOMPARE(h.form->Document().Unsaved(), renames);
        QCOMPARE(h.form->FileSaveBut->isEnabled(), renames);
    }

    void closeAsksOnlyWhenUnsaved() {
        {
            Harness h;
            h.Load();
            QTest::mouseClick(h.form->BitBtn2, Qt::LeftButton);  // saved: no question
            QVERIFY(h.prompts.Captions().isEmpty());
            QVERIFY(!h.form->isVisible());
        }
        {
            Harness h;
            h.Build(0, {{"A", 1}});
            h.prompts.yesNo = {false};
            QTest::mouseClick(h.form->BitBtn2, Qt::LeftButton);
            QCOMPARE(h.prompts.Captions(), QStringList{"*** QUIT WITHOUT SAVING ***"});
            QVERIFY(h.form->isVisible());
            // The close box asks the same question, once.
            h.prompts.yesNo = {false};
            QVERIFY(!h.form->close());
            QCOMPARE(h.prompts.Captions().size(), 2);
            h.prompts.yesNo = {true};
            QTest::mouseClick(h.form->BitBtn2, Qt::LeftButton);
            QCOMPARE(h.prompts.Captions().size(), 3);
            QVERIFY(!h.form->isVisible());
        }
    }

    void loadQuestionsAndRefusals() {
        Harness h;
        h.prompts.tells = {"*** RACE INCORRECT ***"};
        h.Build(0, {{"Mine", 1}});
        // Refused at the question: nothing changes.
        h.prompts.yesNo = {false};
        QTest::mouseClick(h.form->FileLoadBut, Qt::LeftButton);
        QCOMPARE(h.prompts.Last()->caption, QString("REPLACE ARMY LIST"));
        QCOMPARE(h.Children(h.Node({0})), QStringList{"Mine"});
        QVERIFY(h.form->Document().Unsaved());
        // Cancelled in the open dialog: the army and its flags stay as they were.
        h.prompts.yesNo = {true};
        h.prompts.fileNames = {std::nullopt};
        QTest::mouseClick(h.form->FileLoadBut, Qt::LeftButton);
        QCOMPARE(h.prompts.Last()->kind, QString("open"));
        QCOMPARE(h.prompts.Last()->caption, QString("KORVATH Ordovan files (*.ovn)"));
        QCOMPARE(h.prompts.Last()->text, QString("*.ovn"));
        QVERIFY(h.form->Document().Unsaved());
        QVERIFY(h.form->FileSaveBut->isEnabled());
        // Another race (the second sample race's army): the army stays as it was, unsaved,
        // and so does its tree.
        QTemporaryDir dir;
        WriteBytes(dir.filePath("orcs.ovn").toStdString(),
                   ReadBytes(std::filesystem::path(KORVATH_EXAMPLES) / "gharok" / "gharok.ovn"));
        h.form->TreeView1->expand(h.Node({0}));
        h.prompts.yesNo = {true};
        h.prompts.fileNames = {dir.filePath("orcs.ovn")};
        QTest::mouseClick(h.form->FileLoadBut, Qt::LeftButton);
        QCOMPARE(h.prompts.Last()->caption, QString("*** RACE INCORRECT ***"));
        QCOMPARE(h.Children(h.Node({0})), QStringList{"Mine"});
        QVERIFY(h.form->TreeView1->isExpanded(h.Node({0})));
        QVERIFY(h.form->Document().Unsaved() && h.form->FileSaveBut->isEnabled());
        QVERIFY(h.form->Document().CanUndo());
        h.form->Document().Clear();  // no question before the next open dialog
        // The next open dialog offers the file chosen last.
        h.prompts.fileNames = {std::nullopt};
        QTest::mouseClick(h.form->FileLoadBut, Qt::LeftButton);
        QCOMPARE(h.prompts.Last()->text, dir.filePath("orcs.ovn"));
    }

    void squadsNotInTheCatalogueAreKept() {
        Harness h;
        h.prompts.tells = {"NOT IN THE CATALOGUE"};
        QTemporaryDir dir;
        const std::string odd =
            "Valdrin\r\nTR\r\nMixed\r\nGhosts\r\n5\r\nRW$\r\nAW$\r\nSP$"
            "\r\n*\r\nScouts\r\n5\r\nRW$\r\nAW$\r\nSP$\r\n**\r\n";
        WriteBytes(dir.filePath("odd.ovn").toStdString(), odd);
        h.prompts.fileNames = {dir.filePath("odd.ovn")};
        QTest::mouseClick(h.form->FileLoadBut, Qt::LeftButton);
        // No message: the catalogue changes open, listing the squad with its repair.
        auto* changes = h.form->findChild<CatalogueChangesWindow*>();
        QVERIFY(changes != nullptr && changes->isVisible());
        QCOMPARE(changes->Changes->item(0)->text(), QString("Mixed (Troopers)"));
        QVERIFY(changes->Changes->item(1)->text().startsWith(
            "Ghosts: the catalogue has no such troop type"));
        QVERIFY(changes->Changes->item(1)->text().endsWith(
            "\nRepair: Remove the Squad (the points stay as they are)."));
        QCOMPARE(h.Children(h.Node({0, 0})),
                 (QStringList{"Ghosts (not in the catalogue)", "Scouts"}));
        QCOMPARE(h.form->Points->text(), QString("50"));
        // Edit says why the squad dialog does not open; nothing changes.
        h.Select(h.Node({0, 0, 0}));
        QTest::mouseClick(h.form->EditBut, Qt::LeftButton);
        QCOMPARE(h.prompts.Last()->caption, QString("NOT IN THE CATALOGUE"));
        QVERIFY(h.prompts.Last()->text.contains("\"Ghosts\""));
        QVERIFY(!h.form->Document().Unsaved());
        // Saved as it was read.
        h.prompts.fileNames = {dir.filePath("saved.ovn")};
        h.Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ReadBytes(dir.filePath("saved.ovn").toStdString()), odd);
        // The window's Repair removes it, one step; undo brings it back.
        changes->Changes->setCurrentRow(1);
        QTest::mouseClick(changes->RepairBut, Qt::LeftButton);
        QCOMPARE(h.Children(h.Node({0, 0})), QStringList{"Scouts"});
        QCOMPARE(changes->Summary->text(), QString("The army matches its catalogue."));
        QVERIFY(!changes->RepairAllBut->isEnabled());
        QCOMPARE(h.form->UndoAction->text(), QString("Undo Remove Squad Not in Catalogue"));
        h.Key(Qt::Key_Z);
        QCOMPARE(h.Children(h.Node({0, 0})),
                 (QStringList{"Ghosts (not in the catalogue)", "Scouts"}));
        QCOMPARE(changes->Changes->count(), 2);
        // Delete removes it too; Ctrl+Shift+K shows the list on request.
        changes->close();
        h.Select(h.Node({0, 0, 0}));
        QTest::mouseClick(h.form->DeleteBut, Qt::LeftButton);
        QCOMPARE(h.Children(h.Node({0, 0})), QStringList{"Scouts"});
        h.Key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(changes->isVisible());
        QCOMPARE(changes->Changes->count(), 0);
    }

    void saveThenLoadRoundTrip() {
        Harness h;
        h.prompts.tells = {"Korvath Ordovan"};
        h.Load();
        h.Build(4, {{"Guns", 1}});
        QVERIFY(h.form->FileSaveBut->isEnabled());
        QTemporaryDir dir;
        const QString path = dir.filePath("saved.ovn");
        h.prompts.fileNames = {path};
        QTest::mouseClick(h.form->FileSaveBut, Qt::LeftButton);
        QCOMPARE(h.prompts.Last()->kind, QString("save"));
        QCOMPARE(h.prompts.Last()->caption, QString("KORVATH Ordovan Files (*.ovn)"));
        // The file last loaded is offered (the race's name only while there is none).
        QCOMPARE(h.prompts.Last()->text,
                 QString::fromStdString((ArmyFixtures() / "example.ovn").string()));
        QVERIFY(!h.form->Document().Unsaved() && !h.form->FileSaveBut->isEnabled());
        const std::string saved = ReadBytes(path.toStdString());
        QVERIFY(saved.starts_with(ReadBytes(ArmyFixtures() / "example.ovn")));
        QVERIFY(saved.ends_with("HS\r\nGuns\r\nLine Troopers\r\n5\r\nRW$\r\nAW$\r\nSP$\r\n"));
        h.prompts.fileNames = {path};
        QTest::mouseClick(h.form->FileLoadBut, Qt::LeftButton);
        QCOMPARE(h.TopLevel(), (QStringList{"HeadQuarters", "Troopers", "Heavy Support Units"}));
        // Line Troopers are no HS troop type: that squad is kept, priced at 0.
        QCOMPARE(h.Children(h.Node({2, 0})), QStringList{"Line Troopers (not in the catalogue)"});
        QCOMPARE(h.form->Points->text(), QString("227"));
        // A failed save says why and keeps the flags.
        h.Build(0, {{"More", 1}});
        h.prompts.fileNames = {"/nonexistent/dir/x.ovn"};
        QTest::mouseClick(h.form->FileSaveBut, Qt::LeftButton);
        QCOMPARE(h.prompts.Last()->kind, QString("tell"));
        QVERIFY(h.prompts.Last()->text.contains("/nonexistent/dir/x.ovn"));
        QVERIFY(h.form->Document().Unsaved() && h.form->FileSaveBut->isEnabled());
    }

    void fileThatEndsEarly() {
        // Cut after the first squad of a TR unit: loaded as read, and the player is told.
        Harness h;
        h.prompts.tells = {"FILE ENDS EARLY"};
        QTemporaryDir dir;
        const QString path = dir.filePath("cut.ovn");
        const std::string whole = ReadBytes(ArmyFixtures() / "example.ovn");
        WriteBytes(path.toStdString(), whole.substr(0, whole.find("*\r\nScouts")));
        h.prompts.fileNames = {path};
        QTest::mouseClick(h.form->FileLoadBut, Qt::LeftButton);
        QCOMPARE(h.prompts.Captions(), QStringList{"FILE ENDS EARLY"});
        QVERIFY2(h.prompts.Last()->text.contains("\"" + path + "\"") &&
                     h.prompts.Last()->text.contains("\"First Line\""),
                 qPrintable(h.prompts.Last()->text));
        QCOMPARE(h.Children(h.Node({1, 0})), QStringList{"Line Troopers"});
        QCOMPARE(h.form->Points->text(), QString("177"));
        // The whole file says nothing.
        h.Load();
        QCOMPARE(h.prompts.Captions(), QStringList{"FILE ENDS EARLY"});
    }

    void cataloguePricesChangedSinceTheSave() {
        // Saved when Frag Charges cost 1, Battle Standard 10 and Long Rifle 2 per model.
        Harness h;
        h.Load("oldprices.ovn");
        auto* changes = h.form->findChild<CatalogueChangesWindow*>();
        QVERIFY(changes != nullptr && changes->isVisible());
        QCOMPARE(changes->Summary->text(),
                 QString("The army differs from its catalogue in 3 places (2 units). Closing "
                         "keeps the army as it is."));
        QCOMPARE(changes->Changes->item(0)->text(), QString("Command (HeadQuarters)"));
        QCOMPARE(changes->Changes->item(1)->text(),
                 QString("Marshal: \"Frag Charges\" costs 1 here, 2 in the catalogue.\nRepair: "
                         "Take the catalogue's entry: the unit 61 -> 62, the army 161 -> 162 "
                         "points."));
        // Closing keeps the file's prices, as they were saved.
        changes->close();
        QCOMPARE(h.form->Points->text(), QString("161"));  // 61 + 100
        QVERIFY(!h.form->Document().Unsaved() && !h.form->FileSaveBut->isEnabled());
        // A unit's lines, then all.
        h.Load("oldprices.ovn");
        QVERIFY(changes->isVisible());
        changes->Changes->setCurrentRow(0);
        QTest::mouseClick(changes->RepairBut, Qt::LeftButton);
        QCOMPARE(h.form->Points->text(), QString("167"));
        QCOMPARE(h.form->UndoAction->text(),
                 QString("Undo Bring Unit \"Command\" Up to Catalogue"));
        QCOMPARE(changes->Changes->count(), 2);  // First Line and its line
        QTest::mouseClick(changes->RepairAllBut, Qt::LeftButton);
        QCOMPARE(h.form->Points->text(), QString("177"));
        QCOMPARE(changes->Changes->count(), 0);
        h.Key(Qt::Key_Z);
        QCOMPARE(h.form->Points->text(), QString("167"));
        QCOMPARE(h.form->Points->palette().color(QPalette::WindowText), QColor("purple"));
        // The window keeps its size and places.
        QCOMPARE(h.form->size(), QSize(696, 539));
        QCOMPARE(h.form->TreeView1->geometry(), QRect(16, 40, 657, 371));
    }

    void manyChangesAreListedAPageAtATime() {
        // An army that differs from its catalogue in more places than a page holds: the
        // window lists the first page, says how many there are in all and names --changes;
        // Repair All repairs every one, listed or not.
        QTemporaryDir dir;
        const std::filesystem::path folder = dir.path().toStdString();
        std::string ini = ReadBytes(ArmyFixtures() / "korvath.ini");
        ini.replace(ini.find("A_Weapon1=Frag Charges,2"), 24, "A_Weapon1=Frag Charges,3");
        WriteBytes(folder / "korvath.ini", ini);
        const std::string example = ReadBytes(ArmyFixtures() / "example.ovn");
        std::string army = "Valdrin\r\n";
        const int copies = int(CatalogueChangesWindow::kPagePlaces) + 200;
        for (int k = 0; k < copies; ++k)  // a Marshal with Frag Charges at 2 in each
            army += example.substr(example.find("\r\n") + 2);
        WriteBytes(folder / "army.ovn", army);
        Harness h(folder);
        h.prompts.fileNames = {QString::fromStdString((folder / "army.ovn").string())};
        QTest::mouseClick(h.form->FileLoadBut, Qt::LeftButton);
        auto* changes = h.form->findChild<CatalogueChangesWindow*>();
        QVERIFY(changes != nullptr && changes->isVisible());
        QCOMPARE(changes->Changes->count(), 2 * int(CatalogueChangesWindow::kPagePlaces));
        QVERIFY2(changes->Summary->text().startsWith(
                     QString("The army differs from its catalogue in 1,200 places (1,200 units). "
                             "The first 1,000 units (1,000 places) are listed here; ordovan "
                             "--changes \"%1\" lists them all.")
                         .arg(QString::fromStdString((folder / "army.ovn").string()))),
                 qPrintable(changes->Summary->text()));
        QTest::mouseClick(changes->RepairAllBut, Qt::LeftButton);
        QCOMPARE(changes->Changes->count(), 0);
        QCOMPARE(FindCatalogueChangesPage(*h.vars, 1).placesInAll, std::size_t(0));
        QCOMPARE(h.form->Points->text(), QString::number(copies * 228));
    }

    void compareWindowFollowsTheArmy() {
        // Ctrl+Shift+D compares the army with a file, as --diff does from the file to the army,
        // and follows the army as it changes; another race's file is refused.
        Harness h;
        h.Load();
        QTemporaryDir dir;
        const std::string example = ReadBytes(ArmyFixtures() / "example.ovn");
        std::string resized = example;
        resized.replace(resized.find("Line Troopers\r\n10\r\n"), 19, "Line Troopers\r\n12\r\n");
        WriteBytes(dir.filePath("resized.ovn").toStdString(), resized);
        h.prompts.fileNames = {dir.filePath("resized.ovn")};
        h.Key(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        auto* compare = h.form->findChild<QWidget*>("ArmyCompareWindow");
        QVERIFY(compare != nullptr && compare->isVisible());
        auto* differences = compare->findChild<QListWidget*>("Differences");
        const auto lines = [&] { return ListTexts(*differences); };
        QCOMPARE(lines(), (QStringList{"Troopers", "  First Line: 182 -> 160 points",
                                       "    Line Troopers: 12 -> 10 models, 132 -> 110 points",
                                       "Total: 249 -> 227 (-22)"}));
        h.Build(4, {{"Guns", 1}});  // a squad the group's catalogue lacks: 0 points
        QCOMPARE(lines().mid(3), (QStringList{"Heavy Support Units", "  Guns: added (0 points)",
                                              "Total: 249 -> 227 (-22)"}));
        h.Key(Qt::Key_Z);
        QCOMPARE(lines().size(), 4);
        QVERIFY(h.form->TreeView1->actions().contains(h.form->CompareAction));

        h.prompts.tells = {"COMPARE REFUSED"};
        h.prompts.fileNames = {QString(KORVATH_EXAMPLES) + "/gharok/gharok.ovn"};
        h.Key(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(h.prompts.Last()->caption, QString("COMPARE REFUSED"));
        QVERIFY(h.prompts.Last()->text.contains("is not an army of Valdrin"));
    }

    // The compare window shows what --diff prints, on every pair of the difference's table:
    // the first army from a file, the second the army being built.
    void compareWindowShowsTheDifference_data() { ArmyPairs(); }
    void compareWindowShowsTheDifference() {
        QFETCH(QString, what);
        QFETCH(QString, with);
        QFETCH(QString, diff);
        const auto [first, second] =
            ArmyPair(ReadBytes(ArmyFixtures() / "example.ovn"), what, with);
        QTemporaryDir dir;
        WriteBytes(dir.filePath("first.ovn").toStdString(), first);
        WriteBytes(dir.filePath("second.ovn").toStdString(), second);
        Harness h;
        h.prompts.fileNames = {dir.filePath("second.ovn"), dir.filePath("first.ovn")};
        QTest::mouseClick(h.form->FileLoadBut, Qt::LeftButton);
        h.Key(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        auto* differences = h.form->findChild<QListWidget*>("Differences");
        QVERIFY(differences != nullptr);
        QCOMPARE(ListTexts(*differences).join('\n') + '\n', diff);
    }

    void statisticsWindowFollowsTheArmy() {
        // Ctrl+I (and the tree's context menu): the army's statistics in their window, which
        // follows a unit added, its undo and the limit; its drawing is as tall as it needs.
        Harness h;
        h.Load();
        QVERIFY(h.form->TreeView1->actions().contains(h.form->StatisticsAction));
        h.Key(Qt::Key_I);
        auto* window = h.form->findChild<ArmyStatisticsWindow*>("ArmyStatisticsWindow");
        QVERIFY(window != nullptr && window->isVisible());
        const auto shown = [&] { return window->View->Shown(); };
        QCOMPARE(shown().total, std::int64_t(227));
        const int units = shown().units;
        h.Build(2, {{"More", 2}});
        QCOMPARE(shown().units, units + 1);
        QCOMPARE(shown().total, std::int64_t(ArmyTotal(*h.vars)));
        h.Key(Qt::Key_Z);
        QCOMPARE(shown().units, units);
        h.prompts.numbers = {100};
        h.Key(Qt::Key_L);
        QCOMPARE(shown().limit, 100);
        window->grab();
        QVERIFY(window->View->minimumHeight() > 400);
    }

    void armyCheckWindowFollowsTheArmy() {
        Harness h;
        h.Load();
        h.Key(Qt::Key_K);
        auto* check = h.form->findChild<QWidget*>("ArmyCheckWindow");
        QVERIFY(check != nullptr && check->isVisible());
        auto* findings = check->findChild<QListWidget*>("Findings");
        const auto lines = [&] { return ListTexts(*findings); };
        QCOMPARE(lines(), QStringList{"No problems found."});
        h.prompts.numbers = {100};
        h.Key(Qt::Key_L);
        h.Build(4, {{"Unit", 0}});
        QCOMPARE(lines(), (QStringList{"The army's total, 227 points, is over the limit of 100.",
                                       "Unit (Heavy Support Units): the Unit has no Squads."}));
        h.Key(Qt::Key_Z);  // the check follows undo too
        QCOMPARE(lines(), QStringList{"The army's total, 227 points, is over the limit of 100."});
        // A squad the catalogue does not hold is listed while the army holds it.
        QTemporaryDir dir;
        WriteBytes(dir.filePath("odd.ovn").toStdString(),
                   "Valdrin\r\nHQ\r\nCommand\r\nMarshal\r\n1\r\nRW$\r\nAW$\r\nSP$\r\n**"
                   "\r\nTR\r\nMixed\r\nGhosts\r\n5\r\nRW$\r\nAW$\r\nSP$\r\n**\r\n");
        h.prompts.fileNames = {dir.filePath("odd.ovn")};
        h.prompts.numbers = {0};
        h.Key(Qt::Key_L);
        h.Key(Qt::Key_O);
        const QString ghosts =
            "Mixed / Ghosts: the catalogue has no such troop type; its own "
            "price is unknown, so it counts 0 per model with what its "
            "entries carry (0 points).";
        QCOMPARE(lines(), QStringList{ghosts});
        // ... as the command line says; a save keeps it.
        h.prompts.fileNames = {dir.filePath("saved.ovn")};
        h.Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(lines(), QStringList{ghosts});
        QTest::mouseClick(h.form->ClrUnitsBut, Qt::LeftButton);  // and with Clear All Units
        QCOMPARE(lines(), QStringList{"The army has no HeadQuarters unit."});
        // How the total stands against the limit heads the window and is the total's tip.
        h.Load();
        h.prompts.numbers = {200};
        h.Key(Qt::Key_L);
        auto* standing = check->findChild<QLabel*>("Standing");
        QCOMPARE(standing->text(), QString("27 over"));
        QCOMPARE(h.form->Points->toolTip(), QString("27 over"));
        h.prompts.numbers = {1000};
        h.Key(Qt::Key_L);
        QCOMPARE(standing->text(), QString("773 left"));
    }

    void pointsLimitBelongsToTheArmyFile() {
        QTemporaryDir dir;
        const QString copy = dir.filePath("copy.ovn");
        {
            Harness h;
            h.Load();
            h.prompts.numbers = {500};
            h.Key(Qt::Key_L);
            QCOMPARE(h.form->Points->text(), QString("227 / 500"));
            h.prompts.fileNames = {copy};  // Save As carries the limit to the new name
            h.Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            h.prompts.numbers = {300};
            h.Key(Qt::Key_L);  // the copy's own limit from now on
        }
        // A new start: each file comes back with its own limit.
        Harness h;
        QCOMPARE(h.form->Points->text(), QString("0 / 300"));  // a new army: the last one set
        h.Load();
        QCOMPARE(h.form->Points->text(), QString("227 / 500"));
        h.prompts.fileNames = {copy};
        h.Key(Qt::Key_O);
        QCOMPARE(h.form->Points->text(), QString("227 / 300"));
        // A file no limit was kept for has none.
        WriteBytes(dir.filePath("other.ovn").toStdString(),
                   ReadBytes(ArmyFixtures() / "example.ovn"));
        h.prompts.fileNames = {dir.filePath("other.ovn")};
        h.Key(Qt::Key_O);
        QCOMPARE(h.form->Points->text(), QString("227"));
    }

    void duplicateAUnit() {
        Harness h;
        h.Load();
        QCOMPARE(h.form->TreeView1->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(h.form->TreeView1->actions().contains(h.form->DuplicateAction));
        // Only a unit can be duplicated.
        h.Select(h.Node({1, 0, 0}));
        QVERIFY(!h.form->DuplicateAction->isEnabled());
        h.Key(Qt::Key_D);
        QCOMPARE(h.Children(h.Node({1})), QStringList{"First Line"});
        // A right click selects the unit the context menu then acts on.
        const QModelIndex unit = h.Node({1, 0});
        h.form->TreeView1->scrollTo(unit);
        QTest::mouseClick(h.form->TreeView1->viewport(), Qt::RightButton, {},
                          h.form->TreeView1->visualRect(unit).center());
        QCOMPARE(h.form->TreeView1->currentIndex(), unit);
        QVERIFY(h.form->DuplicateAction->isEnabled());
        h.form->DuplicateAction->trigger();
        QCOMPARE(h.Children(h.Node({1})), (QStringList{"First Line", "First Line (2)"}));
        QCOMPARE(h.form->TreeView1->currentIndex(), h.Node({1, 1}));
        QCOMPARE(h.form->Points->text(), QString("387"));  // 227 + 160
        QVERIFY(h.form->Document().Unsaved());
        h.Select(h.Node({1, 0}));
        h.Key(Qt::Key_D);
        QCOMPARE(h.Children(h.Node({1})),
                 (QStringList{"First Line", "First Line (2)", "First Line (3)"}));
        QCOMPARE(h.form->TreeView1->currentIndex().data().toString(), QString("First Line (3)"));
    }

    // Once the army is saved no recovery copy is written, not even the one that was due.
    void noRecoveryCopyOnceSaved() {
        OwnStateHome state;
        Harness h;
        h.Load();
        const std::filesystem::path copy = h.form->RecoveryCopies().CopyPath();
        h.Rename(h.Node({1, 0}), "Renamed");  // the first change: a copy at once
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(copy), 3000);
        h.form->RecoveryCopies().Wait();
        h.Rename(h.Node({1, 0}), "Renamed Again");  // the next copy is due two seconds later
        QTemporaryDir dir;
        h.prompts.fileNames = {dir.filePath("saved.ovn")};
        h.Key(Qt::Key_S);
        QVERIFY(!h.form->Document().Unsaved());
        QVERIFY(!std::filesystem::exists(copy));
        QTest::qWait(int(Recovery::kInterval.count()) + 500);  // past the copy that was due
        h.form->RecoveryCopies().Wait();
        QVERIFY(!std::filesystem::exists(copy));
        QVERIFY(!std::filesystem::exists(h.form->RecoveryCopies().NotePath()));
    }

    void anArmyLeftByACrashComesBack() {
        // The recovery copies live in a folder of this test's own.
        OwnStateHome state;
        const std::filesystem::path folder = RecoveryFolder();
        std::string built;
        {
            Harness h;
            h.Load();
            QVERIFY(!std::filesystem::exists(h.form->RecoveryCopies().CopyPath()));
            h.Select(h.Node({1, 0}));
            h.form->DuplicateAction->trigger();
            QVERIFY(h.form->Document().Unsaved());
            const std::filesystem::path copy = h.form->RecoveryCopies().CopyPath();
            QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(h.form->RecoveryCopies().NotePath()),
                                     3000);
            built = ArmyFileText(*h.vars);
            QCOMPARE(ReadBytes(copy), built);
            // Undo brings back the army as loaded: nothing unsaved, no copy.
            h.form->UndoAction->trigger();
            QVERIFY(!std::filesystem::exists(copy));
            h.form->RedoAction->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(h.form->RecoveryCopies().NotePath()),
                                     3000);
            h.form->RecoveryCopies().Wait();
        }  // gone without its player quitting: the copy stays
        QCOMPARE(FindLeftBehind(folder).size(), std::size_t(1));
        {
            // Started on another army file: the recovered army takes its place, the player is
            // told, and that file is first among the recent armies.
            Harness h;
            h.prompts.yesNo.push_back(true);
            h.prompts.tells = {"ARMY LIST NOT OPENED"};
            const std::filesystem::path given = ArmyFixtures() / "example-copy.ovn";
            h.form->OpenAtStart(QString::fromStdString(given.string()));
            QCOMPARE(h.prompts.asked.front().caption, QString("RECOVER ARMY LIST"));
            QCOMPARE(h.prompts.Last()->caption, QString("ARMY LIST NOT OPENED"));
            QVERIFY(h.prompts.Last()->text.contains(QString::fromStdString(given.string())));
            QCOMPARE(RecentArmies().front(), given);
            QCOMPARE(h.form->Openers().Actions[0]->text(), QString("&1 example-copy.ovn"));
            h.prompts.asked.pop_back();
            QVERIFY2(
                QRegularExpression("^Recover the army \"example.ovn\" \\(3 units, 387 points\\) "
                                   "last changed at \\d\\d:\\d\\d\\?$")
                    .match(h.prompts.asked.back().text)
                    .hasMatch(),
                qPrintable(h.prompts.asked.back().text));
            QVERIFY(h.prompts.lastYesByDefault);
            QCOMPARE(ArmyFileText(*h.vars), built);
            QVERIFY(h.form->Document().Unsaved());
            QCOMPARE(h.form->Document().FileName(),
                     std::filesystem::absolute(ArmyFixtures() / "example.ovn").lexically_normal());
            QCOMPARE(h.form->Points->text(), QString("387"));
            QCOMPARE(FindLeftBehind(folder).size(), std::size_t(0));  // this window keeps its own
            QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(h.form->RecoveryCopies().NotePath()),
                                     3000);
            h.form->RecoveryCopies().Wait();
        }
        {
            // Unanswered (Escape, the close box): the copy stays for the next start.
            Harness h;
            h.prompts.yesNo.push_back(std::nullopt);
            QVERIFY(!h.form->OfferRecovery());
            QVERIFY(h.form->Document().Empty());
            QCOMPARE(FindLeftBehind(folder).size(), std::size_t(1));
        }
        {
            // The session ends while the question is up (SIGTERM, a logout): the program ends
            // without the player's word, so the copy stays, its lock given up, and the army
            // file given opens no more.
            Harness h;
            h.prompts.yesNo.push_back(std::nullopt);
            h.prompts.whileAsking = [&](const QString&) { h.form->EndSession(); };
            h.form->OpenAtStart(QString::fromStdString((ArmyFixtures() / "example.ovn").string()));
            QVERIFY(h.form->Document().Empty());
            QCOMPARE(h.prompts.asked.size(), std::size_t(1));
            QCOMPARE(FindLeftBehind(folder).size(), std::size_t(1));
        }
        {
            // No: the copy is removed and the window starts empty.
            Harness h;
            h.prompts.yesNo.push_back(false);
            h.form->OfferRecovery();
            QVERIFY(h.form->Document().Empty());
            QCOMPARE(FindLeftBehind(folder).size(), std::size_t(0));
        }
    }

    // A copy of another race is kept and mentioned; one without its note, or cut short against
    // its note, is set aside.
    void copiesThatCannotBeTakenAreKeptOrSetAside() {
        OwnStateHome state;
        const std::filesystem::path folder = RecoveryFolder();
        std::filesystem::create_directories(folder);
        {
            WriteBytes(folder / "army-1-1.ovn", "Orcs\r\nHQ\r\nBoss\r\n**\r\n");
            WriteBytes(folder / "army-1-1.note",
                       "file=\nrace=Orcs\nwritten=0\nunits=1\npoints=0\n");
            WriteBytes(folder / "army-2-2.ovn", "Valdrin\r\n");
            // A copy cut short (a full disk, before copies were checked): its note promised
            // more than it holds.
            WriteBytes(folder / "army-3-3.1.ovn", "Valdrin\r\nHQ\r\nFir");
            WriteBytes(folder / "army-3-3.note",
                       "copy=army-3-3.1.ovn\nsize=40\nsha256=00\nfile=%2Fa%2Fbig.ovn\n"
                       "race=Valdrin\nwritten=0\nunits=2\npoints=90\n");
            Harness h;
            h.prompts.tells = {"RECOVERY COPY DAMAGED", "RECOVERY COPY DAMAGED",
                               "RECOVERY COPY KEPT"};
            h.form->OfferRecovery();
            QStringList captions;
            QMap<QString, QString> told;
            for (const auto& asked : h.prompts.asked) {
                captions << asked.caption;
                told[asked.caption] += asked.text;
            }
            captions.sort();
            QCOMPARE(captions, (QStringList{"RECOVERY COPY DAMAGED", "RECOVERY COPY DAMAGED",
                                            "RECOVERY COPY KEPT"}));
            QVERIFY(told["RECOVERY COPY KEPT"].contains("Orcs army (1 unit, 0 points)"));
            QVERIFY(told["RECOVERY COPY DAMAGED"].contains(
                "does not match its note: its note promised 40 bytes (2 units, 90 points); the "
                "copy holds 16 bytes;"));
            QVERIFY(std::filesystem::exists(folder / "army-1-1.ovn"));
            QVERIFY(std::filesystem::exists(folder / "army-2-2.ovn.damaged"));
            QVERIFY(std::filesystem::exists(folder / "army-3-3.1.ovn.damaged"));
            QVERIFY(h.form->Document().Empty());
        }
    }

    // A logout while the unit dialog is open keeps the unit being built (a new unit, or a unit
    // being edited) in the recovery copy as a unit of the army, named as it stands; the next
    // start says so when it offers the copy.
    void aLogoutKeepsTheUnitBeingBuilt_data() {
        QTest::addColumn<bool>("editing");
        QTest::newRow("a new unit") << false;
        QTest::newRow("a unit of the army edited") << true;
    }
    void aLogoutKeepsTheUnitBeingBuilt() {
        QFETCH(bool, editing);
        OwnStateHome state;
        const std::filesystem::path folder = RecoveryFolder();
        std::string expected;
        int units = 0;
        {
            Harness h;
            h.Load();  // saved: nothing to keep but the unit in the dialog
            const ordovan::UnitRec* edited = h.vars->GroupList[2].First();
            UnitDraft draft = editing ? UnitDraft(*edited) : UnitDraft(2, "Rearguard");
            h.vars->CurrentGroup = "TR";
            h.vars->EditingUnit = editing;
            h.vars->CurrentUnit = editing ? edited : nullptr;
            draft.SetName(editing ? "First Line Renamed" : "Rearguard");
            draft.AddSquad(h.vars->Troop(ordovan::FindTroop(*h.vars, "Scouts", "TR")));
            h.windows->Form2->Open("Troops", std::move(draft));
            ComVars& vars = *h.vars;
            // The army as it would be with the unit accepted.
            const auto built = CatalogueOnly(vars);
            {
                const std::unique_ptr<ordovan::UnitRec> unit =
                    ordovan::CloneUnit(h.windows->Form2->Draft()->Unit());
                ordovan::ArmyDocument document(*built);
                std::istringstream text(ArmyFileText(vars));
                QVERIFY(document.Load(text, "x.ovn").ok());
                if (editing)
                    document.EditUnit(*built->GroupList[2].First(), UnitDraft(*unit));
                else
                    document.AddUnit(2, UnitDraft(*unit));
                expected = ArmyFileText(*built);
                units = NoteOf(*built, {}).units;
            }
            h.form->EndSession();
            const std::vector<LeftBehind> found = FindLeftBehind(folder);
            QCOMPARE(found.size(), std::size_t(1));
            QCOMPARE(ReadBytes(found[0].copy), expected);
            QCOMPARE(found[0].note->unitInProgress,
                     std::optional<std::string>(editing ? "First Line Renamed" : "Rearguard"));
            QCOMPARE(found[0].note->units, units);
        }
        Harness h;
        h.prompts.yesNo.push_back(true);
        QVERIFY(h.form->OfferRecovery());
        QVERIFY2(h.prompts.asked.front().text.contains(
                     QString("; with the Unit \"%1\" that was still being built when the program "
                             "ended) last changed at ")
                         .arg(editing ? "First Line Renamed" : "Rearguard")),
                 qPrintable(h.prompts.asked.front().text));
        QCOMPARE(ArmyFileText(*h.vars), expected);
        QVERIFY(h.form->Document().Unsaved());
    }

    // At logout (SIGTERM) the army as it stands is written at once, though the next copy was
    // not due for two seconds, and the lock goes: the next start finds the copy.
    void aLogoutKeepsTheArmyForTheNextStart() {
        OwnStateHome state;
        const std::filesystem::path folder = RecoveryFolder();
        Harness h;
        h.Load();
        h.Rename(h.Node({1, 0}), "Renamed");  // the first change: a copy at once
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(h.form->RecoveryCopies().NotePath()),
                                 3000);
        h.form->RecoveryCopies().Wait();
        h.Rename(h.Node({1, 0}), "Renamed Again");
        h.form->EndSession();
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            QVERIFY2(entry.path().extension() != ".lock", entry.path().c_str());
        const std::vector<LeftBehind> found = FindLeftBehind(folder);
        QCOMPARE(found.size(), std::size_t(1));
        QVERIFY(found[0].note && found[0].mismatch.empty());
        QCOMPARE(ReadBytes(found[0].copy), ArmyFileText(*h.vars));
    }

    // Copies that cannot be kept are told once, with the folder and the reason, and once more
    // when they can be kept again; the army and the work go on.
    void recoveryFailuresAreToldOnce() {
        OwnStateHome state;
        {
            // The state folder is a file: no copy can ever be made.
            WriteBytes(state.dir.filePath("file").toStdString(), "");
            state.Point(state.dir.filePath("file"));
            Harness h;
            h.Load();
            h.prompts.tells = {"RECOVERY COPY NOT WRITTEN"};
            h.Rename(h.Node({1, 0}), "Renamed");
            h.Rename(h.Node({1, 0}), "Renamed Again");
            QCOMPARE(h.prompts.Last()->caption, QString("RECOVERY COPY NOT WRITTEN"));
            QVERIFY2(h.prompts.Last()->text.contains("\"" + state.dir.filePath("file") +
                                                     "/korvath/recovery\" cannot be made: Not a "
                                                     "directory"),
                     qPrintable(h.prompts.Last()->text));
            QCOMPARE(h.form->Points->text(), QString("227"));
        }
        {
            // The folder goes while the program runs, and comes back.
            state.Point(state.dir.path());
            const std::filesystem::path folder = RecoveryFolder();
            Harness h;
            h.Load();
            std::filesystem::remove_all(folder);
            h.prompts.asked.clear();
            h.prompts.tells = {"RECOVERY COPY NOT WRITTEN", "RECOVERY COPY WRITTEN"};
            h.Rename(h.Node({1, 0}), "Renamed");
            QTRY_COMPARE_WITH_TIMEOUT(h.prompts.asked.size(), std::size_t(1), 3000);
            QCOMPARE(h.prompts.Last()->caption, QString("RECOVERY COPY NOT WRITTEN"));
            QVERIFY2(h.prompts.Last()->text.contains("No such file or directory"),
                     qPrintable(h.prompts.Last()->text));
            h.Rename(h.Node({1, 0}), "Renamed Again");  // still failing: told once
            QTest::qWait(int(Recovery::kInterval.count()) + 500);
            QCOMPARE(h.prompts.asked.size(), std::size_t(1));
            std::filesystem::create_directories(folder);
            h.Rename(h.Node({1, 0}), "Renamed Once More");
            QTRY_COMPARE_WITH_TIMEOUT(h.prompts.asked.size(), std::size_t(2), 4000);
            QCOMPARE(h.prompts.Last()->caption, QString("RECOVERY COPY WRITTEN"));
            h.form->RecoveryCopies().Wait();
            QCOMPARE(ReadBytes(h.form->RecoveryCopies().CopyPath()), ArmyFileText(*h.vars));
        }
    }

    void recentArmiesAndDroppedFiles() {
        QTemporaryDir dir;
        const auto file = [&](const QString& name) {
            return std::filesystem::absolute(dir.filePath(name).toStdString()).lexically_normal();
        };
        Harness h;
        h.prompts.tells = {"RECENT ARMY LIST GONE", "*** RACE INCORRECT ***"};
        // Nine armies loaded: the last eight are kept, the latest first.
        for (int i = 1; i <= 9; ++i) {
            WriteBytes(file(QString("army%1.ovn").arg(i)),
                       ReadBytes(ArmyFixtures() / "example.ovn"));
            h.prompts.fileNames.push_back(dir.filePath(QString("army%1.ovn").arg(i)));
            QTest::mouseClick(h.form->FileLoadBut, Qt::LeftButton);
        }
        std::vector<std::filesystem::path> recent = RecentArmies();
        QCOMPARE(recent.size(), std::size_t(8));
        QCOMPARE(recent.front(), file("army9.ovn"));
        QCOMPARE(recent.back(), file("army2.ovn"));
        // Ctrl+3 loads the third, which goes first.
        h.Key(Qt::Key_3);
        QCOMPARE(h.form->Document().FileName(), file("army7.ovn"));
        QCOMPARE(RecentArmies().front(), file("army7.ovn"));
        QCOMPARE(h.form->Openers().Actions[0]->text(), QString("&1 army7.ovn"));
        // Save As puts the new name first.
        h.prompts.fileNames.push_back(dir.filePath("renamed.ovn"));
        QTest::keyClick(h.form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(RecentArmies().front(), file("renamed.ovn"));
        // An unsaved army is asked about first; a file gone is told and taken off the list.
        h.Select(h.Node({1, 0}));
        h.form->DuplicateAction->trigger();
        std::filesystem::remove(file("army9.ovn"));
        h.prompts.yesNo.push_back(true);
        h.form->Openers().Open(2);  // renamed, army7, army9
        QCOMPARE(h.prompts.Last()->caption, QString("RECENT ARMY LIST GONE"));
        QCOMPARE(RecentArmies().size(), std::size_t(7));
        QCOMPARE(h.form->Document().FileName(), file("renamed.ovn"));  // nothing replaced it
        // A recent army that has become another race's since is refused as Load refuses it:
        // the army stays.
        h.prompts.yesNo.clear();
        WriteBytes(file("army7.ovn"),
                   ReadBytes(std::filesystem::path(KORVATH_EXAMPLES) / "gharok" / "gharok.ovn"));
        h.prompts.yesNo.push_back(true);  // the duplicate is unsaved
        h.Key(Qt::Key_2);                 // renamed, army7
        QCOMPARE(h.prompts.Last()->caption, QString("*** RACE INCORRECT ***"));
        QCOMPARE(h.form->Document().FileName(), file("renamed.ovn"));
        QVERIFY(h.form->Document().Unsaved());
    }

    void droppedFiles() {
        QTemporaryDir dir;
        const auto file = [&](const QString& name) {
            return std::filesystem::absolute(dir.filePath(name).toStdString()).lexically_normal();
        };
        Harness h;
        h.prompts.tells = {"*** RACE INCORRECT ***", "DROP REFUSED", "DROP REFUSED"};
        h.Load();
        h.Select(h.Node({1, 0}));
        h.form->DuplicateAction->trigger();
        // One local file dropped is opened as Load opens it, whatever its name.
        WriteBytes(file("old save"), ReadBytes(ArmyFixtures() / "example.ovn"));
        const auto drop = [&](const QList<QUrl>& urls) {
            QMimeData data;
            data.setUrls(urls);
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(h.form, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(h.form, &dropped);
        };
        h.prompts.yesNo.push_back(true);  // the duplicate is unsaved
        drop({QUrl::fromLocalFile(dir.filePath("old save"))});
        QCOMPARE(h.form->Document().FileName(), file("old save"));
        QVERIFY(!h.form->Document().Unsaved());
        // A file of another kind is opened as Load opens it, and refused as Load refuses it:
        // the army stays.
        WriteBytes(file("notes.txt"), "Shopping list\r\nbread\r\n");
        drop({QUrl::fromLocalFile(dir.filePath("notes.txt"))});
        QCOMPARE(h.prompts.Last()->caption, QString("*** RACE INCORRECT ***"));
        QCOMPARE(h.form->Document().FileName(), file("old save"));
        QCOMPARE(h.form->Points->text(), QString("227"));
        // Several files, or a file elsewhere, are refused with a message.
        drop({QUrl::fromLocalFile(dir.filePath("army1.ovn")),
              QUrl::fromLocalFile(dir.filePath("army2.ovn"))});
        QCOMPARE(h.prompts.Last()->text, QString("Drop one army list file at a time."));
        drop({QUrl("https://example.org/army.ovn")});
        QVERIFY(h.prompts.Last()->text.startsWith("Only a file on this computer can be opened"));
        QCOMPARE(h.form->Document().FileName(), file("old save"));
    }

    void anArmyOfAnotherRaceOpensInAWindowOfItsOwn() {
        // The player keeps a second race in a folder of its own.
        QTemporaryDir data, dir;
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME"), dataDirs = qgetenv("XDG_DATA_DIRS");
        const auto back = qScopeGuard([&] {
            qputenv("XDG_DATA_HOME", dataHome);
            qputenv("XDG_DATA_DIRS", dataDirs);
        });
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        qputenv("XDG_DATA_DIRS", data.filePath("nothing installed").toUtf8());
        const std::filesystem::path gharok =
            std::filesystem::path(data.path().toStdString()) / "korvath/gharok";
        std::filesystem::create_directories(gharok);
        std::filesystem::copy_file(std::filesystem::path(KORVATH_EXAMPLES) / "gharok/korvath.ini",
                                   gharok / "korvath.ini");
        const QString army = dir.filePath("horde.ovn");
        WriteBytes(army.toStdString(),
                   ReadBytes(std::filesystem::path(KORVATH_EXAMPLES) / "gharok/gharok.ovn"));

        Harness h;
        h.prompts.tells = {"ANOTHER RACE", "ANOTHER RACE", "Korvath Ordovan"};
        QList<QStringList> started;
        bool starts = true;
        h.form->seams.startOrdovan = [&](const QStringList& arguments) {
            started << arguments;
            return starts;
        };
        h.Load();
        h.Build(4, {{"Guns", 1}});  // unsaved: no question, since nothing is replaced
        const QStringList expected{"--catalogue", QString::fromStdString(gharok.string()), army};
        h.form->Openers().Drop({QUrl::fromLocalFile(army)});
        QCOMPARE(started, QList<QStringList>{expected});
        QCOMPARE(h.prompts.Last()->caption, QString("ANOTHER RACE"));
        QVERIFY2(h.prompts.Last()->text.contains("is an army of Gharok"),
                 qPrintable(h.prompts.Last()->text));
        QVERIFY(h.form->Document().Unsaved());
        QCOMPARE(h.TopLevel(), (QStringList{"HeadQuarters", "Troopers", "Heavy Support Units"}));
        // The Load button hands it over the same way, after its own question.
        h.prompts.yesNo = {true};
        h.prompts.fileNames = {army};
        QTest::mouseClick(h.form->FileLoadBut, Qt::LeftButton);
        QCOMPARE(started.size(), 2);
        QVERIFY(h.form->Document().Unsaved());
        // A window that cannot be started is said to be so.
        starts = false;
        h.form->Openers().Drop({QUrl::fromLocalFile(army)});
        QVERIFY(h.prompts.Last()->text.endsWith("could not be started."));
    }

    // A unit name of 803 characters: the tree's context menu shows it shortened in the middle,
    // as the printouts do, and stays narrower than a small screen; so do undo's text and tool
    // tip.
    void longNamesAreShortenedInMenus() {
        Harness h;
        h.Load();
        const std::string name = "Start " + std::string(790, 'x') + " the end";
        QCOMPARE(h.form->Document().RenameUnit(*h.vars->GroupList[2].First(), name),
                 Rename::Renamed);
        h.Select(h.Node({1, 0}));
        const QString card = h.form->PrintCardAction->text();
        QVERIFY2(card.startsWith("Print Roster Card of \"Start xxx") &&
                     card.endsWith("xx the end\"") && card.contains(QChar(0x2026)),
                 qPrintable(card));
        QMenu menu;
        menu.addActions(h.form->TreeView1->actions());
        QVERIFY2(menu.sizeHint().width() < 640,
                 qPrintable(QString::number(menu.sizeHint().width())));
        // Undo names the step by the name the unit had.
        QCOMPARE(h.form->Document().RenameUnit(*h.vars->GroupList[2].First(), "Short"),
                 Rename::Renamed);
        QVERIFY(h.form->UndoAction->text().size() < 80);
        QVERIFY(h.form->UndoAction->toolTip().endsWith("xx the end\""));
    }

    void copyTheArmyAsText() {
        Harness h;
        h.Load();
        h.prompts.numbers = {1000};
        h.Key(Qt::Key_L);
        h.Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied.startsWith("Valdrin army: 227 points (limit 1000)\n\nHeadQuarters\n"),
                 qPrintable(copied));
        QCOMPARE(copied, QString::fromStdString(ArmyText(*h.vars, 1000)));
    }

    void pasteTheArmyText() {
        // The army copied as text, cleared, pasted back: the same army; pasted into an army,
        // its units join it, each under a name of its own; one step each; a text that does
        // not read back as an army's own is reviewed as a list of another form.
        Harness h;
        h.Load();
        const std::string saved = ArmyFileText(*h.vars);
        h.Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        h.form->Document().Clear();
        h.Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ArmyFileText(*h.vars), saved);
        QCOMPARE(h.form->Points->text(), QString("227"));
        QCOMPARE(h.form->UndoAction->text(), QString("Undo Paste Army Text"));
        h.Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(h.form->Points->text(), QString("454"));
        QCOMPARE(h.vars->GroupList[2].Count(), std::size_t(2));
        QCOMPARE(h.vars->GroupList[2].Last()->Name, std::string("First Line (2)"));
        h.Key(Qt::Key_Z);
        QCOMPARE(ArmyFileText(*h.vars), saved);
        // A text that only begins as an army's own, and any other text, is a list of another
        // form: its review comes first, and shows here nothing to build.
        QStringList reviewed;
        h.form->seams.reviewImport = [&](const ArmyImportReview& review, bool anything) {
            reviewed << QString::fromStdString(review.lines.back().became);
            return !anything && !review.Complete();
        };
        for (const char* text :
             {"Valdrin army: 0 points\n\nHeadQuarters\nbread\n", "Shopping list\nbread\n"}) {
            QGuiApplication::clipboard()->setText(text);
            h.Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(reviewed, QStringList(2, "not used: not a group heading, a unit or a squad"));
        QCOMPARE(ArmyFileText(*h.vars), saved);
        // An army's own text of another race is refused.
        h.prompts.tells = {"PASTE REFUSED"};
        QGuiApplication::clipboard()->setText("Gharok army: 0 points\n");
        h.Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(h.prompts.Last()->caption, QString("PASTE REFUSED"));
        QCOMPARE(ArmyFileText(*h.vars), saved);
    }

    void missingCatalogueEndsTheProgram_data() {
        // The message names the folder looked in (and says how to start on one's own
        // catalogue), or why the file found could not be read.
        QTest::addColumn<bool>("folderNamedLikeTheFile");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << false
                                 << "The file korvath.ini is not in any of these folders:\n  %1\n"
                                    "\nTo start on your own catalogue, start ordovan in the folder "
                                    "that holds it, or give that folder: ordovan --catalogue "
                                    "FOLDER. Cannot continue!";
        QTest::newRow("cannot be read") << true << "The KORVATH.INI file in %1 cannot be read: ";
    }
    // A player with catalogues only in race folders (~/.local/share/korvath/<race>/) starts
    // on the race last used, on the only race found, or on the race picked from a list of
    // those found; with no catalogue anywhere, the race folders are among those the message
    // names.
    void aStartWithOnlyRaceFolders_data() {
        QTest::addColumn<QStringList>("races");  // folders under the data home's korvath
        QTest::addColumn<QString>("last");       // the race last used
        QTest::addColumn<int>("choice");         // the answer to the list (-1: no question)
        QTest::addColumn<QString>("start");      // the folder started on; "" none; "*" tried
        const QStringList two{"gharok", "valdrin"};
        QTest::newRow("one race") << QStringList{"gharok"} << "" << -1 << "gharok";
        QTest::newRow("the race last used") << two << "Valdrin" << -1 << "valdrin";
        QTest::newRow("the race picked") << two << "" << 1 << "valdrin";
        QTest::newRow("the race last used is gone") << two << "Elves" << 0 << "gharok";
        QTest::newRow("none picked") << two << "" << -2 << "";
        QTest::newRow("no catalogue anywhere") << QStringList{"empty"} << "" << -1 << "*";
    }
    void aStartWithOnlyRaceFolders() {
        QFETCH(QStringList, races);
        QFETCH(QString, last);
        QFETCH(int, choice);
        QFETCH(QString, start);
        QTemporaryDir home;
        korvath::SearchEnvironment env;
        env.current = home.filePath("work").toStdString();
        env.home = home.path().toStdString();
        env.dataDirs = home.filePath("share").toStdString();  // no installed samples
        const std::filesystem::path own = korvath::DataHomeFolder(env);
        const std::filesystem::path examples = std::filesystem::path(KORVATH_EXAMPLES);
        for (const QString& race : races) {
            std::filesystem::create_directories(own / race.toStdString());
            if (race != "empty")
                std::filesystem::copy_file(examples / race.toStdString() / "korvath.ini",
                                           own / race.toStdString() / "korvath.ini");
        }
        SetLastRace(last.toStdString());
        korvath::ScriptedPrompts prompts;
        if (choice != -1)
            prompts.choices.push_back(choice >= 0 ? std::optional(choice) : std::nullopt);
        const auto folders = StartFolders(env, std::nullopt, std::nullopt, prompts);
        if (start.isEmpty()) {
            QVERIFY(!folders);
        } else if (start == "*") {
            QVERIFY(folders && !korvath::FirstFolderHolding(*folders, kCatalogueFileName));
            QVERIFY(std::find(folders->begin(), folders->end(), own / "empty") != folders->end());
            QVERIFY(QString::fromStdString(
                        korvath::NotFoundMessage(kCatalogueFileName, "ordovan", *folders, true))
                        .contains(QString::fromStdString((own / "empty").string())));
        } else {
            QVERIFY(folders.has_value());
            QCOMPARE(*folders, std::vector{own / start.toStdString()});
        }
        if (choice != -1) {
            QCOMPARE(prompts.asked.size(), std::size_t(1));
            QVERIFY2(prompts.asked[0].text.endsWith(
                         QString(": Gharok (%1)|Valdrin (%2)")
                             .arg(QString::fromStdString((own / "gharok").string()),
                                  QString::fromStdString((own / "valdrin").string()))),
                     qPrintable(prompts.asked[0].text));
        }
    }

    // Ctrl+Shift+N lists the races found other than the window's own and starts a second
    // program on the one picked.
    void newArmyOfAnotherRace() {
        QTemporaryDir home;
        const QByteArray before = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", before); });
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        const std::filesystem::path own =
            std::filesystem::path(home.path().toStdString()) / "korvath" / "gharok";
        std::filesystem::create_directories(own);
        std::filesystem::copy_file(
            std::filesystem::path(KORVATH_EXAMPLES) / "gharok" / "korvath.ini",
            own / "korvath.ini");
        Harness h;
        QStringList started;
        h.form->seams.startOrdovan = [&](const QStringList& arguments) {
            started = arguments;
            return true;
        };
        QVERIFY(h.form->TreeView1->actions().contains(h.form->OtherRaceAction));
        h.prompts.choices = {0};
        h.Key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY2(h.prompts.Last()->text.startsWith("Race:: Gharok ("),
                 qPrintable(h.prompts.Last()->text));
        QVERIFY(!h.prompts.Last()->text.contains("Valdrin ("));  // the window's own race
        QCOMPARE(started, (QStringList{"--catalogue", QString::fromStdString(own.string())}));
    }

    void missingCatalogueEndsTheProgram() {
        QFETCH(bool, folderNamedLikeTheFile);
        QFETCH(QString, message);
        QTemporaryDir dir;
        if (folderNamedLikeTheFile)
            QVERIFY(QDir(dir.path()).mkdir("korvath.ini"));
        Harness h(dir.path().toStdString(), {"FILE NOT FOUND"});
        QCOMPARE(h.prompts.Captions(), QStringList{"FILE NOT FOUND"});
        QVERIFY2(h.prompts.asked[0].text.startsWith(message.arg(dir.path())),
                 qPrintable(h.prompts.asked[0].text));
        QCOMPARE(h.form->ArmyTitle->text(), QString("Army List"));
        QTRY_VERIFY(!h.form->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_MainWindow.moc"
