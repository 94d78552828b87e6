// The unit and squad dialogs, the weapon and ability pop-ups and the error box, driven through
// their controls offscreen.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <fstream>
#include <random>

#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ComVars.h"
#include "ordovan/core/SquadPoints.h"
#include "ordovan/core/SquadRules.h"
#include "ordovan/gui/ListBoxes.h"
#include "ordovan/gui/Windows.h"
#include "tests/support/InPlaceEdit.h"
#include "tests/support/ListTexts.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/PopupMenus.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowTest.h"

using namespace ordovan;
using testing::ClickIntoModal;
using testing::ListTexts;
using testing::RunModal;

namespace {

void ClickRow(QListWidget* list, int row) {
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

void ClickTableRow(QTableWidget* table, int row) {
    const QRect r = table->visualItemRect(table->item(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
}

int RowOf(QTableWidget* table, const QString& name) {
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->text() == name)
            return r;
    return -1;
}

struct Harness {
    korvath::ScriptedPrompts prompts;
    std::unique_ptr<ComVars> vars = std::make_unique<ComVars>();
    std::unique_ptr<OrdovanWindows> w;
    TForm1* f1;
    TForm2* f2;
    TForm4* f4;
    QTemporaryDir dir;

    Harness() {
        // The catalogue of these tests holds entries the loader leaves out, on purpose.
        prompts.tells = {"CATALOGUE ENTRIES LEFT OUT"};
        w = std::make_unique<OrdovanWindows>(*vars, prompts,
                                             std::filesystem::path(KORVATH_FIXTURES) / "editors");
        f1 = w->Form1.get();
        f2 = w->Form2.get();
        f4 = w->Form4.get();
        f1->show();
        QCoreApplication::processEvents();
    }

    // In the open unit dialog: adds a squad of a troop type and accepts it as it opens.
    [[nodiscard]] bool AddSquad(const QString& troop, std::function<void()> configure = {}) {
        const int row = RowOf(f2->ListView1, troop);
        if (row < 0)
            return false;
        ClickTableRow(f2->ListView1, row);
        return ClickIntoModal(f2->NextBut, "Form4", [this, configure](QWidget*) {
            if (configure)
                configure();
            QTest::mouseClick(f4->AcceptBut, Qt::LeftButton);
        });
    }

    // Opens the unit dialog on unit n of the HQ group from the tree and runs `visit` in it.
    [[nodiscard]] bool EditUnit(int n, const std::function<void()>& visit) {
        f1->TreeView1->setCurrentIndex(testing::TreeNode(*f1->TreeView1, {0, n}));
        return ClickIntoModal(f1->EditBut, "Form2", [visit](QWidget*) { visit(); });
    }

    // Saves through Save into a scratch folder.
    [[nodiscard]] bool Save() {
        prompts.fileNames = {dir.filePath("army.ovn")};
        QTest::mouseClick(f1->FileSaveBut, Qt::LeftButton);
        return !f1->Document().Unsaved();
    }

    // The army as the file holds it, with every squad's and unit's points.
    std::string Snapshot() const {
        std::string out = ArmyFileText(*vars);
        for (const auto& chain : vars->GroupList) {
            for (const UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
                out += u->Name + "=" + u->Points + ":";
                for (const ModelRec* s = u->Squads.First(); s != nullptr; s = s->Next.get())
                    out += s->Points + "/" + std::to_string(s->SquadTotal) + " ";
            }
        }
        return out;
    }

    // Renames a node in place: F2, the new text, Return.
    void RenameInTree(const QModelIndex& item, const QString& text) {
        QLineEdit* editor = testing::OpenInPlaceEditor(*f1->TreeView1, item);
        QVERIFY(editor != nullptr);  // the step fails, and with it the modal step around it
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // Builds a unit through Add and the dialogs, with squads of the given troop types.
    [[nodiscard]] bool BuildUnit(int group, const QString& name, const QStringList& troops) {
        return ClickIntoModal(f1->AddButs[static_cast<std::size_t>(group)], "Form2", [&](QWidget*) {
            f2->UnitEdit->setText(name);
            for (const QString& t : troops)
                QVERIFY(AddSquad(t));
            QTest::mouseClick(f2->AcceptBut, Qt::LeftButton);
        });
    }
};

}  // namespace

// Keys pressed where the keyboard is, as a player without a mouse presses them.
static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A menu just closed gives the keyboard back from the event loop: waited for (a slow
    // build, a busy machine) before the key goes.
    if (QApplication::focusWidget() == nullptr && QApplication::activeModalWidget() == nullptr)
        (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000);
    // A dialog just opened that the desktop has not yet made active takes the key itself.
    QWidget* focus = QApplication::focusWidget();
    if (QWidget* modal = QApplication::activeModalWidget();
        modal != nullptr && (focus == nullptr || focus->window() != modal))
        focus = modal;
    QVERIFY(focus != nullptr);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}
static void Type(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}
// Tab until `target` has the keyboard (around the window's whole chain at most). A dialog just
// opened is made active first, as the desktop makes it.
[[nodiscard]] static bool TabTo(QWidget* target) {
    if (QApplication::activeWindow() != target->window()) {
        QApplication::setActiveWindow(target->window());
        if (!QTest::qWaitForWindowActive(target->window()))
            return false;
    }
    QStringList chain;
    for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i) {
        chain << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "-");
        Press(Qt::Key_Tab);
    }
    if (QApplication::focusWidget() != target)
        qWarning(
            "Tab went %s; active %s", qPrintable(chain.mid(0, 20).join(" ")),
            qPrintable(QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                    : "-"));
    return QApplication::focusWidget() == target;
}
// Moves a list's selection to `row` by arrow keys: Space on the entry the keyboard stands on
// first when nothing is selected yet.
static void ArrowTo(QListWidget* list, int row) {
    if (list->selectedItems().isEmpty() && list->currentRow() == row)
        Press(Qt::Key_Space);
    while (list->currentRow() < row)
        Press(Qt::Key_Down);
    while (list->currentRow() > row)
        Press(Qt::Key_Up);
}

// The squad dialog on a new squad of Rangers: what it offers, and the price as the player
// substitutes, resizes and adds (ends with the squad at 105 points, before Accept).
static void ConfigureRangers(Harness& h) {
    QCOMPARE(h.f4->windowTitle(), QString("Alpha"));
    QCOMPARE(ListTexts(*h.f4->StandardList), QStringList{"Sword"});
    QCOMPARE(ListTexts(*h.f4->ReplaceList), (QStringList{"Knife", "Rifle"}));
    QCOMPARE(h.f4->ReplaceList->currentRow(), 0);
    QCOMPARE(ListTexts(*h.f4->R_WeaponList), QStringList{"Axe,1"});
    QVERIFY(!h.f4->ReplaceBut->isEnabled());
    QCOMPARE(h.f4->TrackMin->text(), QString("3"));
    QCOMPARE(h.f4->TrackMax->text(), QString("8"));
    QCOMPARE(h.f4->ModelPoints->text(), QString("12"));
    QCOMPARE(h.f4->SquadPoints->text(), QString("36"));
    QCOMPARE(h.f4->AdWeapLab->text(), QString("Additional Weapons [1]"));
    QCOMPARE(h.f4->SLab->text(), QString("Special Abilities [2]"));
    // A substitution raises the price; swapping back restores it.
    ClickRow(h.f4->ReplaceList, 1);
    QCOMPARE(ListTexts(*h.f4->R_WeaponList), (QStringList{"Long Carbine,3", "Plasma Gun,10"}));
    ClickRow(h.f4->R_WeaponList, 0);
    QVERIFY(h.f4->ReplaceBut->isEnabled());
    QTest::mouseClick(h.f4->ReplaceBut, Qt::LeftButton);
    QCOMPARE(ListTexts(*h.f4->ReplaceList), (QStringList{"Knife", "Long Carbine,3"}));
    QCOMPARE(h.f4->ModelPoints->text(), QString("15"));
    QCOMPARE(h.f4->SquadPoints->text(), QString("45"));
    QTest::mouseClick(h.f4->ReplaceBut, Qt::LeftButton);
    QCOMPARE(h.f4->ModelPoints->text(), QString("12"));
    QTest::mouseClick(h.f4->ReplaceBut, Qt::LeftButton);
    // Size 5.
    h.f4->TrackBar1->setValue(5);
    QCOMPARE(h.f4->SquadSize->text(), QString("5"));
    QCOMPARE(h.f4->SquadPoints->text(), QString("75"));
    // The weapon allowance: one addition, then no room.
    ClickRow(h.f4->A_WeaponList, 1);  // Smoke Charges,2
    QTest::mouseClick(h.f4->AdditionBut, Qt::LeftButton);
    QCOMPARE(ListTexts(*h.f4->AdditionList), QStringList{"Smoke Charges,2"});
    QCOMPARE(h.f4->AdWeapLab->text(), QString("Additional Weapons [0]"));
    ClickRow(h.f4->A_WeaponList, 0);
    QVERIFY(h.f4->A_WeaponList->selectedItems().isEmpty());
    QVERIFY(!h.f4->AdditionBut->isEnabled());
    // Special abilities 2,1,1: one of group 1, one of group 2, none of group 3.
    QCOMPARE(ListTexts(*h.f4->A_SpecialList),
             (QStringList{"1,Infiltrate,1,0", "1,Veterans,4,0", "2,Signal Banner,15,1",
                          "3,Orphan,1,0"}));
    ClickRow(h.f4->A_SpecialList, 0);
    QTest::mouseClick(h.f4->SpecialBut, Qt::LeftButton);
    QCOMPARE(h.f4->SLab->text(), QString("Special Abilities [1]"));
    ClickRow(h.f4->A_SpecialList, 0);  // Veterans: group 1 is full
    QVERIFY(!h.f4->SpecialBut->isEnabled());
    QVERIFY(h.f4->A_SpecialList->selectedItems().isEmpty());
    ClickRow(h.f4->A_SpecialList, 2);  // Orphan: no limit for group 3
    QVERIFY(!h.f4->SpecialBut->isEnabled());
    ClickRow(h.f4->A_SpecialList, 1);  // Signal Banner
    QVERIFY(h.f4->SpecialBut->isEnabled());
    QTest::mouseClick(h.f4->SpecialBut, Qt::LeftButton);
    // (12 + 3 + 2 + 1) x 5 + 15
    QCOMPARE(h.f4->ModelPoints->text(), QString("18"));
    QCOMPARE(h.f4->SquadPoints->text(), QString("105"));
    QCOMPARE(h.f4->TotalPoints->text(), QString("105"));
}

// The one catalogue line whose options are the slot's entry and what the squad dialog offers
// it, plus options held back because other slots carry them; -1 when none, -2 when two fit.
static int LineOfSlot(TForm4& f4, const std::vector<QSet<QString>>& lineOptions, int slot) {
    const auto lower = [](const QStringList& texts) {
        QSet<QString> out;
        for (const QString& t : texts)
            out << t.toLower();
        return out;
    };
    const QStringList carried = ListTexts(*f4.ReplaceList);
    ClickRow(f4.ReplaceList, slot);
    QSet<QString> seen(QSet<QString>{carried[slot]});
    for (const QString& o : ListTexts(*f4.R_WeaponList))
        seen << o;
    QStringList others = carried;
    others.removeAt(slot);
    int found = -1;
    for (int l = 0; l < int(lineOptions.size()); ++l) {
        if (!lineOptions[l].contains(seen))
            continue;
        bool heldBackOnly = true;
        for (const QString& missing : lineOptions[l] - seen)
            heldBackOnly &= lower(others).contains(missing.toLower());
        if (heldBackOnly) {
            if (found >= 0)
                return -2;  // two lines would fit
            found = l;
        }
    }
    return found;
}

class EditorsTest : public testing::WindowTest {
    Q_OBJECT
private slots:

    void newUnitWithTwoSquads() {
        Harness h;
        bool reached = false;
        QVERIFY(ClickIntoModal(h.f1->AddButs[0], "Form2", [&](QWidget* dialog) {
            QCOMPARE(dialog, static_cast<QWidget*>(h.f2));
            QCOMPARE(h.f2->windowTitle(), QString("HeadQuarters"));
            QCOMPARE(h.f2->NextBut->text(), QString("Add Squad to Unit"));
            QCOMPARE(h.f2->ListView1->rowCount(), 2);  // Late Captain stands after the TR run
            QCOMPARE(h.f2->ListView1->item(1, 0)->text(), QString("Rangers"));
            QCOMPARE(h.f2->ListView1->item(1, 13)->text(), QString("-"));
            QVERIFY(!h.f2->NextBut->isEnabled() && !h.f2->AcceptBut->isEnabled());
            h.f2->UnitEdit->setText("Alpha");
            ClickTableRow(h.f2->ListView1, 1);
            QVERIFY(h.f2->NextBut->isEnabled());
            QVERIFY(ClickIntoModal(h.f2->NextBut, "Form4", [&](QWidget* squad) {
                QCOMPARE(squad, static_cast<QWidget*>(h.f4));
                ConfigureRangers(h);
                QTest::mouseClick(h.f4->AcceptBut, Qt::LeftButton);
            }));
            QCOMPARE(h.f2->SqInUnit->rowCount(), 1);
            QCOMPARE(h.f2->SqInUnit->item(0, 2)->text(), QString("105"));
            QCOMPARE(h.f2->UnitPoints->text(), QString("105"));
            QVERIFY(h.f2->AcceptBut->isEnabled());
            QVERIFY(h.AddSquad("Captain",
                               [&] { QCOMPARE(h.f4->TotalPoints->text(), QString("145")); }));
            QCOMPARE(h.f2->UnitPoints->text(), QString("145"));
            reached = true;
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
        QVERIFY(reached);
        const UnitRec* unit = h.vars->GroupList[0].First();
        QCOMPARE(unit->Name, std::string("Alpha"));
        QCOMPARE(unit->Points, std::string("145"));
        const ModelRec* rangers = unit->Squads.First();
        QCOMPARE(rangers->RWeapons.Lines(), (std::vector<std::string>{"Knife", "Long Carbine,3"}));
        QCOMPARE(rangers->Specials.Count(), std::size_t(2));
        QCOMPARE(int(rangers->Size), 5);
        QCOMPARE(rangers->Points, std::string("18"));
        QCOMPARE(h.f1->Points->text(), QString("145"));
        QCOMPARE(testing::NodeText(testing::TreeNode(*h.f1->TreeView1, {0, 0})), QString("Alpha"));
        QVERIFY(h.f1->Document().Unsaved() && h.f1->PrintBut->isEnabled());
    }

    void duplicateNamesInOneGroup() {
        Harness h;
        QVERIFY(h.BuildUnit(0, "Alpha", {"Captain"}));
        QVERIFY(h.BuildUnit(2, "Alpha", {"Line"}));  // another group: allowed
        QCOMPARE(h.vars->GroupList[2].First()->Name, std::string("Alpha"));
        bool told = false;
        QVERIFY(ClickIntoModal(h.f1->AddButs[0], "Form2", [&](QWidget*) {
            h.f2->UnitEdit->setText("Alpha");
            ClickTableRow(h.f2->ListView1, 0);
            QVERIFY(ClickIntoModal(h.f2->NextBut, "Form6", [&](QWidget* box) {
                QCOMPARE(box, static_cast<QWidget*>(h.w->Form6.get()));
                QCOMPARE(box->windowTitle(), QString("### ERROR ###"));
                QCOMPARE(h.w->Form6->TheErrorText->text(),
                         QString("Unit name is already in use! Choose another name for this Unit"));
                told = true;
                QTest::mouseClick(h.w->Form6->BitBtn1, Qt::LeftButton);
            }));
            QCOMPARE(h.f2->SqInUnit->rowCount(), 0);
            QCOMPARE(h.vars->CurrentUnit->Name, std::string("Alpha"));  // kept while typing
            h.f2->UnitEdit->setText("alpha");                           // letter case counts
            QVERIFY(h.AddSquad("Captain"));
            QCOMPARE(h.f2->SqInUnit->rowCount(), 1);
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
        QVERIFY(told);
        QCOMPARE(h.vars->GroupList[0].Count(), std::size_t(2));
    }

    void listEntriesKeepTheirBytes() {
        // Filled at once, added in place, or replaced: every entry reads back byte for byte,
        // whether its shown text would give the bytes back (ASCII) or not.
        const std::vector<std::string> entries{"Axe", "Caf\xE9,2", "Caf\xC3\xA9,3", "Tab\there",
                                               "Zweih\xE4nder"};
        QListWidget list;
        FillEntries(&list, entries);
        QCOMPARE(Entries(&list), entries);
        QCOMPARE(list.item(1)->text(), QString::fromUtf8("Caf\xC3\xA9,2"));
        AddSorted(&list,
                  "Gl\xFC"
                  "ck");
        QCOMPARE(EntryText(list.item(3)), std::string("Gl\xFC"
                                                      "ck"));
        SetEntry(list.item(1), "Plain");  // bytes beyond ASCII replaced by ASCII
        SetEntry(list.item(0),
                 "\xC6"
                 "ther");
        QCOMPARE(Entries(&list), (std::vector<std::string>{"\xC6"
                                                           "ther",
                                                           "Plain", "Caf\xC3\xA9,3",
                                                           "Gl\xFC"
                                                           "ck",
                                                           "Tab\there", "Zweih\xE4nder"}));
    }

    void namesKeepTheirBytesAndAnUntouchedNameIsKept() {
        // A loaded army: two HQ units "Twin" (another program wrote it), and "Caf\xE9" in
        // Windows-1252.
        Harness h;
        const QString file = h.dir.filePath("twins.ovn");
        std::ofstream(file.toStdString(), std::ios::binary)
            << "Testfolk\r\nHQ\r\nTwin\r\nCaptain\r\n1\r\nSword\r\nRW$\r\nAW$\r\nSP$\r\n**"
               "\r\nHQ\r\nTwin\r\nCaptain\r\n1\r\nSword\r\nRW$\r\nAW$\r\nSP$\r\n**\r\n"
               "HQ\r\nCaf\xE9\r\nCaptain\r\n1\r\nSword\r\nRW$\r\nAW$\r\nSP$\r\n**\r\n";
        h.prompts.fileNames = {file};
        QTest::mouseClick(h.f1->FileLoadBut, Qt::LeftButton);
        QCOMPARE(h.vars->GroupList[0].Count(), std::size_t(3));
        // The second Twin, untouched: Accept takes it; a squad can be added to it.
        QVERIFY(h.EditUnit(1, [&] {
            QVERIFY(h.AddSquad("Captain"));
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
            QVERIFY(!h.f2->isVisible());
        }));
        QCOMPARE(h.vars->GroupList[0].At(1)->Squads.Count(), std::size_t(2));
        // Caf\xE9 edited without touching its name keeps its bytes.
        QVERIFY(h.EditUnit(2, [&] {
            QVERIFY(h.AddSquad("Captain"));
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
        QCOMPARE(h.vars->GroupList[0].At(2)->Name, std::string("Caf\xE9"));
        // A name that shows as another's does (UTF-8 "Café") is in use.
        bool refused = false;
        QVERIFY(h.EditUnit(0, [&] {
            h.f2->UnitEdit->setText(QString::fromUtf8("Caf\xC3\xA9"));
            QVERIFY(ClickIntoModal(h.f2->AcceptBut, "Form6", [&](QWidget*) {
                refused = true;
                QTest::mouseClick(h.w->Form6->BitBtn1, Qt::LeftButton);
            }));
            QTest::mouseClick(h.f2->CancelBut, Qt::LeftButton);
        }));
        QVERIFY(refused);
        QCOMPARE(h.vars->GroupList[0].First()->Name, std::string("Twin"));
    }

    void cancels() {
        Harness h;
        QVERIFY(h.BuildUnit(0, "Alpha", {"Rangers"}));
        const auto before = h.f1->Points->text();
        // Cancel on a new unit with two squads: unit and squads gone, tree unchanged.
        QVERIFY(ClickIntoModal(h.f1->AddButs[0], "Form2", [&](QWidget*) {
            h.f2->UnitEdit->setText("Beta");
            QVERIFY(h.AddSquad("Captain"));
            QVERIFY(h.AddSquad("Captain"));
            // Cancel on a new squad removes it.
            ClickTableRow(h.f2->ListView1, 0);
            QVERIFY(ClickIntoModal(h.f2->NextBut, "Form4", [&](QWidget*) {
                QTest::mouseClick(h.f4->CancelBut, Qt::LeftButton);
            }));
            QCOMPARE(h.vars->CurrentUnit->Squads.Count(), std::size_t(2));
            QTest::mouseClick(h.f2->CancelBut, Qt::LeftButton);
        }));
        QCOMPARE(h.vars->GroupList[0].Count(), std::size_t(1));
        QCOMPARE(h.f1->Points->text(), before);
        // Cancel on an edited squad (mode 1) leaves it exactly as it was.
        h.f1->TreeView1->setCurrentIndex(testing::TreeNode(*h.f1->TreeView1, {0, 0}));
        QVERIFY(ClickIntoModal(h.f1->EditBut, "Form2", [&](QWidget*) {
            h.f2->SqInUnit->selectRow(0);
            QVERIFY(ClickIntoModal(h.f2->EditSqBut, "Form4", [&](QWidget*) {
                QCOMPARE(h.f4->windowTitle(), QString("Edit the Squad"));
                h.f4->TrackBar1->setValue(8);
                ClickRow(h.f4->ReplaceList, 1);
                ClickRow(h.f4->R_WeaponList, 1);
                QTest::mouseClick(h.f4->ReplaceBut, Qt::LeftButton);
                QTest::mouseClick(h.f4->CancelBut, Qt::LeftButton);
            }));
            QCOMPARE(h.f2->UnitPoints->text(), QString("36"));
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
        const ModelRec* squad = h.vars->GroupList[0].First()->Squads.First();
        QCOMPARE(int(squad->Size), 3);
        QCOMPARE(squad->RWeapons.Lines(), (std::vector<std::string>{"Knife", "Rifle"}));
        QCOMPARE(squad->SquadTotal, 36);
    }

    void cancelWhileEditingPutsTheUnitBack() {
        Harness h;
        QVERIFY(h.BuildUnit(0, "Alpha", {"Captain", "Rangers"}));
        QVERIFY(h.BuildUnit(0, "Solo", {"Captain"}));
        QVERIFY(h.Save());
        const std::string saved = h.Snapshot();
        QCOMPARE(h.f1->Points->text(), QString("116"));
        // Only looking, then Cancel: nothing changes, not even the unsaved flag.
        QVERIFY(h.EditUnit(0, [&] { QTest::mouseClick(h.f2->CancelBut, Qt::LeftButton); }));
        QCOMPARE(h.Snapshot(), saved);
        QVERIFY(!h.f1->Document().Unsaved() && !h.f1->FileSaveBut->isEnabled());
        // Every kind of change in one visit, then Cancel: the unit is as it was.
        QVERIFY(h.EditUnit(0, [&] {
            h.f2->UnitEdit->setText("Renamed");
            ClickTableRow(h.f2->SqInUnit, 1);
            QVERIFY(ClickIntoModal(h.f2->EditSqBut, "Form4", [&](QWidget*) {
                h.f4->TrackBar1->setValue(8);
                QTest::mouseClick(h.f4->AcceptBut, Qt::LeftButton);
            }));
            ClickTableRow(h.f2->SqInUnit, 0);
            QTest::mouseClick(h.f2->DelSqBut, Qt::LeftButton);
            QVERIFY(h.AddSquad("Rangers"));
            QCOMPARE(h.vars->CurrentUnit->Name, std::string("Renamed"));
            QTest::mouseClick(h.f2->CancelBut, Qt::LeftButton);
        }));
        QCOMPARE(h.Snapshot(), saved);
        QVERIFY(!h.f1->Document().Unsaved() && !h.f1->FileSaveBut->isEnabled());
        QCOMPARE(h.f1->Points->text(), QString("116"));
        QCOMPARE(testing::NodeText(testing::TreeNode(*h.f1->TreeView1, {0, 0})), QString("Alpha"));
        QCOMPARE(h.f1->TreeView1->model()->rowCount(testing::TreeNode(*h.f1->TreeView1, {0, 0})),
                 2);
        // Deleting the only squad leaves a nameless unit until Cancel brings it back.
        QVERIFY(h.EditUnit(1, [&] {
            ClickTableRow(h.f2->SqInUnit, 0);
            QTest::mouseClick(h.f2->DelSqBut, Qt::LeftButton);
            QCOMPARE(h.vars->CurrentUnit->Name, std::string());
            QTest::keyClick(h.f2, Qt::Key_Escape);
        }));
        QCOMPARE(h.Snapshot(), saved);
        QCOMPARE(h.vars->GroupList[0].At(1)->Name, std::string("Solo"));
        // A visit with changes that is accepted does change the army.
        QVERIFY(h.EditUnit(0, [&] {
            h.f2->UnitEdit->setText("Renamed");
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
        QVERIFY(h.f1->Document().Unsaved());
        QCOMPARE(h.vars->GroupList[0].First()->Name, std::string("Renamed"));
    }

    void namesAreCheckedOnAcceptAndRename() {
        Harness h;
        QVERIFY(h.BuildUnit(0, "Alpha", {"Captain"}));
        QVERIFY(h.BuildUnit(0, "Beta", {"Captain"}));
        const QString message = "Unit name is already in use! Choose another name for this Unit";
        QVERIFY(h.EditUnit(1, [&] {
            h.f2->UnitEdit->setText("Alpha");
            QVERIFY(ClickIntoModal(h.f2->AcceptBut, "Form6", [&](QWidget* box) {
                QCOMPARE(box, static_cast<QWidget*>(h.w->Form6.get()));
                QCOMPARE(h.w->Form6->TheErrorText->text(), message);
                QTest::mouseClick(h.w->Form6->BitBtn1, Qt::LeftButton);
            }));
            QVERIFY(h.f2->isVisible());  // not accepted
            h.f2->UnitEdit->setText("Gamma");
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
            QVERIFY(!h.f2->isVisible());
        }));
        QCOMPARE(h.vars->GroupList[0].At(1)->Name, std::string("Gamma"));
        // The same rule for a rename in the tree: refused, with the same message.
        const QModelIndex gamma = testing::TreeNode(*h.f1->TreeView1, {0, 1});
        QVERIFY(RunModal([&] { h.RenameInTree(gamma, "Alpha"); }, "Form6",
                         [&](QWidget* box) {
                             QCOMPARE(box, static_cast<QWidget*>(h.w->Form6.get()));
                             QCOMPARE(h.w->Form6->TheErrorText->text(), message);
                         }));
        QCOMPARE(testing::NodeText(gamma), QString("Gamma"));
        QCOMPARE(h.vars->GroupList[0].At(1)->Name, std::string("Gamma"));
        h.RenameInTree(gamma, "alpha");  // letter case counts
        QCOMPARE(h.vars->GroupList[0].At(1)->Name, std::string("alpha"));
    }

    void namesKeepOneLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("CR LF") << "Alpha\r\nBeta"
                               << "Alpha";
        QTest::newRow("LF") << "Line\nTwo"
                            << "Line";
        QTest::newRow("lone CR") << "Line\rTwo"
                                 << "Line";
        QTest::newRow("byte 26") << "Al\x1apha"
                                 << "Alpha";
        QTest::newRow("tab and NUL") << QString("\tTab") + QChar(0) + "bed"
                                     << "Tabbed";
        QTest::newRow("plain") << "V\u00e2ldr\u00efn"
                               << "V\u00e2ldr\u00efn";
    }
    void namesKeepOneLine() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        Harness h;
        QVERIFY(ClickIntoModal(h.f1->AddButs[0], "Form2", [&](QWidget*) {
            h.f2->UnitEdit->setText(text);  // as set, or typed
            QCOMPARE(h.f2->UnitEdit->text(), name);
            QGuiApplication::clipboard()->setText(text);  // pasted
            h.f2->UnitEdit->clear();
            h.f2->UnitEdit->paste();
            QCOMPARE(h.f2->UnitEdit->text(), name);
            QCOMPARE(QString::fromStdString(h.vars->CurrentUnit->Name), name);
            QVERIFY(h.AddSquad("Captain"));
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
        QCOMPARE(QString::fromStdString(h.vars->GroupList[0].First()->Name), name);
        // Renamed in the tree: the same.
        const QModelIndex unit = testing::TreeNode(*h.f1->TreeView1, {0, 0});
        h.RenameInTree(unit, "Other");
        h.RenameInTree(unit, text);
        QCOMPARE(testing::NodeText(unit), name);
        QCOMPARE(QString::fromStdString(h.vars->GroupList[0].First()->Name), name);
    }

    void randomClicksKeepEverySlotOnItsLine() {
        // Duelists have four replaceable lines, two of them with the same default: three slots,
        // whose sorted order is not the order of their lines. Random substitutions, accepted and
        // reopened many times: every slot keeps being offered the options of one line of its
        // own, none is lost or merged, and the stored points are the price of the stored lists.
        Harness h;
        const AllModelRec& troop = h.vars->Troop(FindTroop(*h.vars, "Duelists", "EL"));
        std::vector<QSet<QString>> lineOptions;
        for (const std::string& line : troop.R_WeaponList) {
            QSet<QString> options;
            for (const std::string& o : SubstituteOptions(line))
                options << QString::fromStdString(o);
            lineOptions.push_back(options);
        }
        QVERIFY(ClickIntoModal(h.f1->AddButs[1], "Form2", [&](QWidget*) {
            h.f2->UnitEdit->setText("Duel");
            QVERIFY(h.AddSquad("Duelists"));
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
        const auto lineOfSlot = [&](int slot) { return LineOfSlot(*h.f4, lineOptions, slot); };
        std::mt19937 rng(2026);
        const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        for (int round = 0; round < 30; ++round) {
            h.f1->TreeView1->setCurrentIndex(testing::TreeNode(*h.f1->TreeView1, {0, 0, 0}));
            QVERIFY(ClickIntoModal(h.f1->EditBut, "Form4", [&](QWidget*) {
                QCOMPARE(h.f4->ReplaceList->count(), 3);
                std::vector<int> lines;
                for (int slot = 0; slot < 3; ++slot) {
                    lines.push_back(lineOfSlot(slot));
                    QVERIFY2(lines.back() >= 0,
                             qPrintable(ListTexts(*h.f4->ReplaceList).join(" | ")));
                }
                QCOMPARE(QSet<int>(lines.begin(), lines.end()).size(), 3);  // each its own
                for (int action = pick(8); action > 0; --action) {
                    const int slot = pick(3);
                    ClickRow(h.f4->ReplaceList, slot);
                    if (h.f4->R_WeaponList->count() > 0)
                        ClickRow(h.f4->R_WeaponList, pick(h.f4->R_WeaponList->count()));
                    if (h.f4->ReplaceBut->isEnabled())
                        QTest::mouseClick(h.f4->ReplaceBut, Qt::LeftButton);
                    QCOMPARE(lineOfSlot(slot), lines[static_cast<std::size_t>(slot)]);
                }
                QTest::mouseClick(h.f4->AcceptBut, Qt::LeftButton);
            }));
            const ModelRec& squad = *h.vars->GroupList[1].First()->Squads.First();
            QCOMPARE(squad.RWeapons.Count(), std::size_t(3));
            const SquadPrice price =
                PriceSquad(troop.Points, squad.RWeapons.Lines(), squad.AWeapons.Lines(),
                           squad.Specials.Lines(), squad.Size);
            QCOMPARE(squad.Points, std::to_string(price.perModel));
            QCOMPARE(squad.SquadTotal, price.squad);
        }
    }

    void clicksOnSelectedRowsAndMoves() {
        Harness h;
        QVERIFY(ClickIntoModal(h.f1->AddButs[0], "Form2", [&](QWidget*) {
            QVERIFY(h.AddSquad("Rangers"));
            ClickTableRow(h.f2->SqInUnit, 0);
            QVERIFY(h.f2->EditSqBut->isEnabled() && h.f2->DelSqBut->isEnabled());
            QVERIFY(ClickIntoModal(h.f2->EditSqBut, "Form4", [&](QWidget*) {
                // After a move, the list the entry left has nothing selected.
                ClickRow(h.f4->A_WeaponList, 0);
                QTest::mouseClick(h.f4->AdditionBut, Qt::LeftButton);
                QVERIFY(h.f4->A_WeaponList->selectedItems().isEmpty());
                ClickRow(h.f4->AdditionList, 0);
                QTest::mouseClick(h.f4->AdditionBut, Qt::LeftButton);
                QVERIFY(h.f4->AdditionList->selectedItems().isEmpty());
                QCOMPARE(h.f4->AdditionList->count(), 0);
                ClickRow(h.f4->A_SpecialList, 0);
                QTest::mouseClick(h.f4->SpecialBut, Qt::LeftButton);
                QVERIFY(h.f4->A_SpecialList->selectedItems().isEmpty());
                ClickRow(h.f4->SpecialList, 0);
                QTest::mouseClick(h.f4->SpecialBut, Qt::LeftButton);
                QVERIFY(h.f4->SpecialList->selectedItems().isEmpty());
                QTest::mouseClick(h.f4->CancelBut, Qt::LeftButton);
            }));
            // The row is still highlighted; a click on it enables Edit and Delete again.
            QVERIFY(!h.f2->EditSqBut->isEnabled());
            QCOMPARE(h.f2->SqInUnit->currentRow(), 0);
            ClickTableRow(h.f2->SqInUnit, 0);
            QVERIFY(h.f2->EditSqBut->isEnabled() && h.f2->DelSqBut->isEnabled());
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
    }

    void entriesTheFileCannotHold() {
        // The catalogue's marker entries were left out, and the player was told once.
        Harness h;
        QCOMPARE(h.prompts.Captions(), QStringList{"CATALOGUE ENTRIES LEFT OUT"});
        const QString told = h.prompts.asked[0].text;
        // Told by the catalogue checker, each with its line, and how to list every problem.
        for (const char* entry :
             {": Weapon1=RW$ is a line the army file keeps", ": R_Weapon3 names the weapon \"**\"",
              ": A_Weapon1=AW$ is a line the army file keeps",
              ": Special1=SP$ is a line the army file keeps", "ordovan --lint \""})
            QVERIFY2(told.contains(entry), qPrintable(told));
        // A line without a default keeps its slot, shown empty and offered its substitutes; the
        // empty entry is not stored, and the slot is back at the next opening.
        QVERIFY(ClickIntoModal(h.f1->AddButs[3], "Form2", [&](QWidget*) {
            h.f2->UnitEdit->setText("Odd");
            QVERIFY(h.AddSquad("Odd Lot", [&] {
                QCOMPARE(ListTexts(*h.f4->StandardList), QStringList{"Knife"});
                QCOMPARE(ListTexts(*h.f4->ReplaceList), (QStringList{"", "", "Rifle"}));
                QCOMPARE(ListTexts(*h.f4->R_WeaponList), QStringList{"Plasma Pistol,5"});
                ClickRow(h.f4->ReplaceList, 2);  // Rifle: not the empty option others carry
                QCOMPARE(ListTexts(*h.f4->R_WeaponList), QStringList{"Long Carbine,3"});
                QCOMPARE(ListTexts(*h.f4->A_WeaponList), QStringList{"Frag Charges,1"});
                QVERIFY(h.f4->A_SpecialList->count() == 0);
                ClickRow(h.f4->ReplaceList, 0);
                ClickRow(h.f4->R_WeaponList, 0);
                QTest::mouseClick(h.f4->ReplaceBut, Qt::LeftButton);
            }));
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
        const ModelRec& squad = *h.vars->GroupList[3].First()->Squads.First();
        QCOMPARE(squad.RWeapons.Lines(), (std::vector<std::string>{"Plasma Pistol,5", "Rifle"}));
        QCOMPARE(squad.SquadTotal, 10);  // (5 + 5) x 1
        const std::string file = ArmyFileText(*h.vars);
        QVERIFY(file.find("RW$\r\nPlasma Pistol,5\r\nRifle\r\nAW$") != std::string::npos);
        h.f1->TreeView1->setCurrentIndex(testing::TreeNode(*h.f1->TreeView1, {0, 0, 0}));
        QVERIFY(ClickIntoModal(h.f1->EditBut, "Form4", [&](QWidget*) {
            QCOMPARE(ListTexts(*h.f4->ReplaceList), (QStringList{"", "Plasma Pistol,5", "Rifle"}));
            QTest::mouseClick(h.f4->CancelBut, Qt::LeftButton);
        }));
    }

    void everythingByTheKeyboard() {
        // Without a mouse: a unit of two squads (found by typing in the troop list), a weapon
        // swapped and an ability added by arrow keys and Space, the size by the track bar's
        // arrows, an ability's details by the Menu key (Escape closes them), the tree's context
        // menu by Shift+F10; then save, print to a PDF and undo, each by its key.
        Harness h;
        h.f1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.f1));
        QVERIFY(TabTo(h.f1->AddButs[0]));
        QVERIFY(RunModal(
            [] { Press(Qt::Key_Space); }, "Form2",
            [&](QWidget*) {
                QVERIFY(TabTo(h.f2->UnitEdit));
                Press(Qt::Key_A, Qt::ControlModifier);
                Type("Alpha");
                QVERIFY(TabTo(h.f2->ListView1));
                Type("R");  // type-ahead: Rangers
                QCOMPARE(h.f2->ListView1->item(h.f2->ListView1->currentRow(), 0)->text(),
                         QString("Rangers"));
                QVERIFY(TabTo(h.f2->NextBut));
                QVERIFY(RunModal(
                    [] { Press(Qt::Key_Space); }, "Form4",
                    [&](QWidget*) {
                        QVERIFY(TabTo(h.f4->ReplaceList));
                        ArrowTo(h.f4->ReplaceList, 1);  // Rifle
                        QVERIFY(TabTo(h.f4->R_WeaponList));
                        ArrowTo(h.f4->R_WeaponList, 0);  // Long Carbine,3
                        QVERIFY(TabTo(h.f4->ReplaceBut));
                        Press(Qt::Key_Space);
                        QCOMPARE(ListTexts(*h.f4->ReplaceList),
                                 (QStringList{"Knife", "Long Carbine,3"}));
                        QCOMPARE(h.f4->ModelPoints->text(), QString("15"));
                        QVERIFY(TabTo(h.f4->A_SpecialList));
                        ArrowTo(h.f4->A_SpecialList, 0);  // Infiltrate
                        // Its details by Shift+F10 (the Menu key's context menu event likewise);
                        // Escape closes them.
                        QVERIFY(RunModal([] { Press(Qt::Key_F10, Qt::ShiftModifier); }, "Form8",
                                         [&](QWidget*) {
                                             QCOMPARE(h.w->Form8->StringGrid1->item(1, 0)->text(),
                                                      QString("Infiltrate"));
                                             Press(Qt::Key_Escape);
                                         }));
                        QVERIFY(!h.w->Form8->isVisible());
                        QVERIFY(TabTo(h.f4->SpecialBut));
                        Press(Qt::Key_Space);
                        QCOMPARE(ListTexts(*h.f4->SpecialList), QStringList{"1,Infiltrate,1,0"});
                        QVERIFY(TabTo(h.f4->TrackBar1));
                        Press(Qt::Key_Right);
                        QCOMPARE(h.f4->SquadSize->text(), QString("4"));
                        QVERIFY(TabTo(h.f4->AcceptBut));
                        Press(Qt::Key_Space);
                    }));
                QVERIFY(TabTo(h.f2->ListView1));
                // A new search once the last keys typed there are old enough.
                QTest::qWait(QApplication::keyboardInputInterval() + 50);
                Type("C");  // Captain
                QCOMPARE(h.f2->ListView1->item(h.f2->ListView1->currentRow(), 0)->text(),
                         QString("Captain"));
                QVERIFY(TabTo(h.f2->NextBut));
                QVERIFY(RunModal([] { Press(Qt::Key_Space); }, "Form4",
                                 [&](QWidget*) {
                                     QVERIFY(TabTo(h.f4->AcceptBut));
                                     Press(Qt::Key_Space);
                                 }));
                QCOMPARE(h.f2->SqInUnit->rowCount(), 2);
                QVERIFY(TabTo(h.f2->AcceptBut));
                Press(Qt::Key_Space);
            }));
        QCOMPARE(testing::NodeText(testing::TreeNode(*h.f1->TreeView1, {0, 0})), QString("Alpha"));
        const QString total = h.f1->Points->text();
        QVERIFY(total != "0");
        // The tree's context menu on the unit, by Shift+F10.
        QVERIFY(TabTo(h.f1->TreeView1));
        h.f1->TreeView1->setCurrentIndex(testing::TreeNode(*h.f1->TreeView1, {0, 0}));
        testing::NextMenu menu;
        Press(Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(!menu.offered.isEmpty());
        QVERIFY2(menu.offered.join("|").contains("Duplicate"), qPrintable(menu.offered.join("|")));
        // Save, print to a PDF, undo: each by its key.
        h.prompts.fileNames = {h.dir.filePath("keys.ovn")};
        Press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!h.f1->Document().Unsaved());
        Press(Qt::Key_P, Qt::ControlModifier);
        QVERIFY(h.w->Form5->isVisible());
        h.prompts.printer = {true};
        h.prompts.printerPdf = h.dir.filePath("keys.pdf");
        QVERIFY(TabTo(h.w->Form5->PrintBut));
        Press(Qt::Key_Space);
        QVERIFY(QFile::exists(h.prompts.printerPdf));
        QVERIFY(TabTo(h.f1->TreeView1));
        Press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h.f1->Points->text(), QString("0"));
    }

    void escapeCancelsBothDialogs() {
        Harness h;
        QVERIFY(ClickIntoModal(h.f1->AddButs[0], "Form2", [&](QWidget*) {
            ClickTableRow(h.f2->ListView1, 0);
            QVERIFY(ClickIntoModal(h.f2->NextBut, "Form4", [&](QWidget*) {
                QTest::keyClick(h.f4, Qt::Key_Escape);
                QVERIFY(!h.f4->isVisible());
            }));
            QVERIFY(h.vars->CurrentUnit->Squads.Empty());  // the new squad was taken out
            QTest::keyClick(h.f2, Qt::Key_Escape);
            QVERIFY(!h.f2->isVisible());
        }));
        QVERIFY(h.vars->GroupList[0].Empty());  // and so was the new unit
        QCOMPARE(h.f1->TreeView1->model()->rowCount(), 0);
    }

    void deletingTheOnlySquadEmptiesTheName() {
        Harness h;
        QVERIFY(ClickIntoModal(h.f1->AddButs[0], "Form2", [&](QWidget*) {
            h.f2->UnitEdit->setText("Solo");
            QVERIFY(h.AddSquad("Captain"));
            h.f2->SqInUnit->selectRow(0);
            QTest::mouseClick(h.f2->DelSqBut, Qt::LeftButton);
            QCOMPARE(h.f2->SqInUnit->rowCount(), 0);
            QCOMPARE(h.f2->UnitPoints->text(), QString("0"));
            QVERIFY(!h.f2->AcceptBut->isEnabled());
            QCOMPARE(h.vars->CurrentUnit->Name, std::string());
            QCOMPARE(h.f2->UnitEdit->text(), QString("Solo"));
            QVERIFY(h.AddSquad("Captain"));  // the name comes back from the edit box
            QCOMPARE(h.vars->CurrentUnit->Name, std::string("Solo"));
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
        QCOMPARE(h.vars->GroupList[0].First()->Name, std::string("Solo"));
    }

    void editSquadFromTheTree() {
        Harness h;
        QVERIFY(h.BuildUnit(0, "Alpha", {"Rangers"}));
        const QModelIndex squadNode = testing::TreeNode(*h.f1->TreeView1, {0, 0, 0});
        h.f1->TreeView1->setCurrentIndex(squadNode);
        QVERIFY(ClickIntoModal(h.f1->EditBut, "Form4", [&](QWidget*) {
            QCOMPARE(h.f4->windowTitle(), QString("Edit the Squad"));
            h.f4->TrackBar1->setValue(6);
            QTest::mouseClick(h.f4->AcceptBut, Qt::LeftButton);
        }));
        QCOMPARE(h.vars->SquadEditMode, 0);
        QCOMPARE(h.f1->Points->text(), QString("72"));
        QCOMPARE(h.vars->GroupList[0].First()->Points, std::string("72"));
        QCOMPARE(testing::NodeText(testing::TreeNode(*h.f1->TreeView1, {0, 0, 0, 2})),
                 QString("Modified Points -> 72"));
    }

    void minAboveMaxStillWorks() {
        Harness h;
        QVERIFY(ClickIntoModal(h.f1->AddButs[2], "Form2", [&](QWidget*) {
            QVERIFY(h.AddSquad("Line", [&] {
                QCOMPARE(h.f4->TrackBar1->minimum(), 5);
                QCOMPARE(h.f4->TrackBar1->maximum(), 10);
                QCOMPARE(h.f4->SquadSize->text(), QString("10"));
                QCOMPARE(h.f4->SquadPoints->text(), QString("80"));
                h.f4->TrackBar1->setValue(6);
                QCOMPARE(h.f4->SquadPoints->text(), QString("48"));
            }));
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
        QCOMPARE(h.vars->GroupList[2].First()->Points, std::string("48"));
    }

    void weaponAndAbilityPopups() {
        Harness h;
        QStringList weaponRow, specialRow;
        QPoint popupAt;
        QVERIFY(ClickIntoModal(h.f1->AddButs[0], "Form2", [&](QWidget*) {
            QVERIFY(h.AddSquad("Rangers", [&] {
                ClickRow(h.f4->ReplaceList, 1);
                const QRect r = h.f4->R_WeaponList->visualItemRect(h.f4->R_WeaponList->item(0));
                QVERIFY(RunModal(
                    [&] {
                        QTest::mouseClick(h.f4->R_WeaponList->viewport(), Qt::RightButton, {},
                                          r.center());
                    },
                    "Form7",
                    [&](QWidget* popup) {
                        for (int c = 0; c < 6; ++c)
                            weaponRow << h.w->Form7->StringGrid1->item(1, c)->text();
                        QCOMPARE(h.w->Form7->StringGrid1->item(0, 5)->text(),
                                 QString("Description"));
                        popupAt = popup->pos();
                        QTest::mouseClick(h.w->Form7->StringGrid1->viewport(), Qt::LeftButton);
                    }));
                // The right click left the selection alone, and the pop-up closed on a click.
                QVERIFY(h.f4->R_WeaponList->selectedItems().isEmpty());
                QVERIFY(!h.w->Form7->isVisible());
                const QRect s = h.f4->A_SpecialList->visualItemRect(h.f4->A_SpecialList->item(2));
                QVERIFY(RunModal(
                    [&] {
                        QTest::mouseClick(h.f4->A_SpecialList->viewport(), Qt::RightButton, {},
                                          s.center());
                    },
                    "Form8",
                    [&](QWidget*) {
                        for (int c = 0; c < 2; ++c)
                            specialRow << h.w->Form8->StringGrid1->item(1, c)->text();
                    }));
                // Below the last entry, and with the left button: nothing.
                const QPoint below(5, h.f4->StandardList->viewport()->height() - 2);
                QTest::mouseClick(h.f4->StandardList->viewport(), Qt::RightButton, {}, below);
                QTest::mouseClick(h.f4->A_SpecialList->viewport(), Qt::LeftButton, {}, s.center());
                QVERIFY(!h.w->Form7->isVisible() && !h.w->Form8->isVisible());
            }));
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
        QCOMPARE(weaponRow, (QStringList{"Long Carbine", "24", "4", "5", "Assault 1", "Longer"}));
        QCOMPARE(specialRow, (QStringList{"Signal Banner", "Reserves arrive early"}));
        QVERIFY(!popupAt.isNull());
    }

    void popupStaysOnScreen() {
        Harness h;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        h.w->Form7->PlaceNear(QPoint(screen.width() - 100, screen.height() - 5));
        QCOMPARE(h.w->Form7->pos(), QPoint(screen.width() - 528, screen.height() - 23 - 55));
        h.w->Form7->PlaceNear(QPoint(200, 300));
        QCOMPARE(h.w->Form7->pos(), QPoint(210, 245));
    }
};

QTEST_MAIN(EditorsTest)
#include "tst_Editors.moc"
