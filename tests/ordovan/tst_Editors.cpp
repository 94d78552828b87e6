// The unit and squad dialogs, the weapon and ability pop-ups and the error box, driven through
// their controls offscreen.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include "ordovan/ListBoxes.h"
#include "ordovan/Windows.h"
#include "ordovan/core/ComVars.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScriptedPrompts.h"

using namespace ordovan;
using testing::ClickIntoModal;
using testing::RunModal;

namespace {

QStringList Texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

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

    Harness() {
        w = std::make_unique<OrdovanWindows>(*vars, prompts,
                                             std::filesystem::path(KORVATH_FIXTURES) / "editors");
        f1 = w->Form1.get();
        f2 = w->Form2.get();
        f4 = w->Form4.get();
        f1->show();
        QCoreApplication::processEvents();
    }

    // In the open unit dialog: adds a squad of a troop type and accepts it as it opens.
    void AddSquad(const QString& troop, std::function<void()> configure = {}) {
        ClickTableRow(f2->ListView1, RowOf(f2->ListView1, troop));
        QVERIFY(ClickIntoModal(f2->NextBut, [this, configure](QWidget*) {
            if (configure)
                configure();
            QTest::mouseClick(f4->AcceptBut, Qt::LeftButton);
        }));
    }

    // Builds a unit through Add and the dialogs, with squads of the given troop types.
    void BuildUnit(int group, const QString& name, const QStringList& troops) {
        QVERIFY(ClickIntoModal(f1->AddButs[static_cast<std::size_t>(group)], [&](QWidget*) {
            f2->UnitEdit->setText(name);
            for (const QString& t : troops)
                AddSquad(t);
            QTest::mouseClick(f2->AcceptBut, Qt::LeftButton);
        }));
    }
};

}  // namespace

class EditorsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { VERIFY_NO_MODAL_PENDING(); }

    void newUnitWithTwoSquads() {
        Harness h;
        bool reached = false;
        QVERIFY(ClickIntoModal(h.f1->AddButs[0], [&](QWidget* dialog) {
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
            QVERIFY(ClickIntoModal(h.f2->NextBut, [&](QWidget* squad) {
                QCOMPARE(squad, static_cast<QWidget*>(h.f4));
                QCOMPARE(h.f4->windowTitle(), QString("Alpha"));
                QCOMPARE(Texts(h.f4->StandardList), QStringList{"Sword"});
                QCOMPARE(Texts(h.f4->ReplaceList), (QStringList{"Knife", "Rifle"}));
                QCOMPARE(h.f4->ReplaceList->currentRow(), 0);
                QCOMPARE(Texts(h.f4->R_WeaponList), QStringList{"Axe,1"});
                QVERIFY(!h.f4->ReplaceBut->isEnabled());
                QCOMPARE(h.f4->TrackMin->text(), QString("3"));
                QCOMPARE(h.f4->TrackMax->text(), QString("8"));
                QCOMPARE(h.f4->ModelPoints->text(), QString("12"));
                QCOMPARE(h.f4->SquadPoints->text(), QString("36"));
                QCOMPARE(h.f4->AdWeapLab->text(), QString("Additional Weapons [1]"));
                QCOMPARE(h.f4->SLab->text(), QString("Special Abilities [2]"));
                // A substitution raises the price; swapping back restores it.
                ClickRow(h.f4->ReplaceList, 1);
                QCOMPARE(Texts(h.f4->R_WeaponList),
                         (QStringList{"Long Carbine,3", "Plasma Gun,10"}));
                ClickRow(h.f4->R_WeaponList, 0);
                QVERIFY(h.f4->ReplaceBut->isEnabled());
                QTest::mouseClick(h.f4->ReplaceBut, Qt::LeftButton);
                QCOMPARE(Texts(h.f4->ReplaceList), (QStringList{"Knife", "Long Carbine,3"}));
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
                QCOMPARE(Texts(h.f4->AdditionList), QStringList{"Smoke Charges,2"});
                QCOMPARE(h.f4->AdWeapLab->text(), QString("Additional Weapons [0]"));
                ClickRow(h.f4->A_WeaponList, 0);
                QVERIFY(h.f4->A_WeaponList->selectedItems().isEmpty());
                QVERIFY(!h.f4->AdditionBut->isEnabled());
                // Special abilities 2,1,1: one of group 1, one of group 2, none of group 3.
                QCOMPARE(Texts(h.f4->A_SpecialList),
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
                QTest::mouseClick(h.f4->AcceptBut, Qt::LeftButton);
            }));
            QCOMPARE(h.f2->SqInUnit->rowCount(), 1);
            QCOMPARE(h.f2->SqInUnit->item(0, 2)->text(), QString("105"));
            QCOMPARE(h.f2->UnitPoints->text(), QString("105"));
            QVERIFY(h.f2->AcceptBut->isEnabled());
            h.AddSquad("Captain", [&] { QCOMPARE(h.f4->TotalPoints->text(), QString("145")); });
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
        QCOMPARE(h.f1->TreeView1->topLevelItem(0)->child(0)->text(0), QString("Alpha"));
        QVERIFY(h.f1->ListUnsaved && h.f1->PrintBut->isEnabled());
    }

    void duplicateNamesInOneGroup() {
        Harness h;
        h.BuildUnit(0, "Alpha", {"Captain"});
        h.BuildUnit(2, "Alpha", {"Line"});  // another group: allowed
        QCOMPARE(h.vars->GroupList[2].First()->Name, std::string("Alpha"));
        bool told = false;
        QVERIFY(ClickIntoModal(h.f1->AddButs[0], [&](QWidget*) {
            h.f2->UnitEdit->setText("Alpha");
            ClickTableRow(h.f2->ListView1, 0);
            QVERIFY(ClickIntoModal(h.f2->NextBut, [&](QWidget* box) {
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
            h.AddSquad("Captain");
            QCOMPARE(h.f2->SqInUnit->rowCount(), 1);
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
        QVERIFY(told);
        QCOMPARE(h.vars->GroupList[0].Count(), std::size_t(2));
    }

    void cancels() {
        Harness h;
        h.BuildUnit(0, "Alpha", {"Rangers"});
        const auto before = h.f1->Points->text();
        // Cancel on a new unit with two squads: unit and squads gone, tree unchanged.
        QVERIFY(ClickIntoModal(h.f1->AddButs[0], [&](QWidget*) {
            h.f2->UnitEdit->setText("Beta");
            h.AddSquad("Captain");
            h.AddSquad("Captain");
            // Cancel on a new squad removes it.
            ClickTableRow(h.f2->ListView1, 0);
            QVERIFY(ClickIntoModal(h.f2->NextBut, [&](QWidget*) {
                QTest::mouseClick(h.f4->CancelBut, Qt::LeftButton);
            }));
            QCOMPARE(h.vars->CurrentUnit->Squads.Count(), std::size_t(2));
            QTest::mouseClick(h.f2->CancelBut, Qt::LeftButton);
        }));
        QCOMPARE(h.vars->GroupList[0].Count(), std::size_t(1));
        QCOMPARE(h.f1->Points->text(), before);
        // Cancel on an edited squad (mode 1) leaves it exactly as it was.
        h.f1->TreeView1->setCurrentItem(h.f1->TreeView1->topLevelItem(0)->child(0));
        QVERIFY(ClickIntoModal(h.f1->EditBut, [&](QWidget*) {
            h.f2->SqInUnit->selectRow(0);
            QVERIFY(ClickIntoModal(h.f2->EditSqBut, [&](QWidget*) {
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

    void cancelWhileEditingKeepsChangesAndRebuilds() {
        Harness h;
        h.BuildUnit(0, "Alpha", {"Captain", "Rangers"});
        QCOMPARE(h.f1->Points->text(), QString("76"));
        h.f1->TreeView1->setCurrentItem(h.f1->TreeView1->topLevelItem(0)->child(0));
        QVERIFY(ClickIntoModal(h.f1->EditBut, [&](QWidget*) {
            QCOMPARE(h.f2->windowTitle(), QString("Alpha"));
            h.f2->SqInUnit->selectRow(1);
            QTest::mouseClick(h.f2->DelSqBut, Qt::LeftButton);
            QTest::mouseClick(h.f2->CancelBut, Qt::LeftButton);
        }));
        QCOMPARE(h.vars->GroupList[0].First()->Points, std::string("40"));
        QCOMPARE(h.f1->Points->text(), QString("40"));
        QCOMPARE(h.f1->TreeView1->topLevelItem(0)->child(0)->childCount(), 1);
    }

    void escapeCancelsBothDialogs() {
        Harness h;
        QVERIFY(ClickIntoModal(h.f1->AddButs[0], [&](QWidget*) {
            ClickTableRow(h.f2->ListView1, 0);
            QVERIFY(ClickIntoModal(h.f2->NextBut, [&](QWidget*) {
                QTest::keyClick(h.f4, Qt::Key_Escape);
                QVERIFY(!h.f4->isVisible());
            }));
            QVERIFY(h.vars->CurrentUnit->Squads.Empty());  // the new squad was taken out
            QTest::keyClick(h.f2, Qt::Key_Escape);
            QVERIFY(!h.f2->isVisible());
        }));
        QVERIFY(h.vars->GroupList[0].Empty());  // and so was the new unit
        QCOMPARE(h.f1->TreeView1->topLevelItemCount(), 0);
    }

    void deletingTheOnlySquadEmptiesTheName() {
        Harness h;
        QVERIFY(ClickIntoModal(h.f1->AddButs[0], [&](QWidget*) {
            h.f2->UnitEdit->setText("Solo");
            h.AddSquad("Captain");
            h.f2->SqInUnit->selectRow(0);
            QTest::mouseClick(h.f2->DelSqBut, Qt::LeftButton);
            QCOMPARE(h.f2->SqInUnit->rowCount(), 0);
            QCOMPARE(h.f2->UnitPoints->text(), QString("0"));
            QVERIFY(!h.f2->AcceptBut->isEnabled());
            QCOMPARE(h.vars->CurrentUnit->Name, std::string());
            QCOMPARE(h.f2->UnitEdit->text(), QString("Solo"));
            h.AddSquad("Captain");  // the name comes back from the edit box
            QCOMPARE(h.vars->CurrentUnit->Name, std::string("Solo"));
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
        QCOMPARE(h.vars->GroupList[0].First()->Name, std::string("Solo"));
    }

    void editSquadFromTheTree() {
        Harness h;
        h.BuildUnit(0, "Alpha", {"Rangers"});
        QTreeWidgetItem* squadNode = h.f1->TreeView1->topLevelItem(0)->child(0)->child(0);
        h.f1->TreeView1->setCurrentItem(squadNode);
        QVERIFY(ClickIntoModal(h.f1->EditBut, [&](QWidget*) {
            QCOMPARE(h.f4->windowTitle(), QString("Edit the Squad"));
            h.f4->TrackBar1->setValue(6);
            QTest::mouseClick(h.f4->AcceptBut, Qt::LeftButton);
        }));
        QCOMPARE(h.vars->SquadEditMode, 0);
        QCOMPARE(h.f1->Points->text(), QString("72"));
        QCOMPARE(h.vars->GroupList[0].First()->Points, std::string("72"));
        QCOMPARE(h.f1->TreeView1->topLevelItem(0)->child(0)->child(0)->child(2)->text(0),
                 QString("Modified Points -> 72"));
    }

    void minAboveMaxStillWorks() {
        Harness h;
        QVERIFY(ClickIntoModal(h.f1->AddButs[2], [&](QWidget*) {
            h.AddSquad("Line", [&] {
                QCOMPARE(h.f4->TrackBar1->minimum(), 5);
                QCOMPARE(h.f4->TrackBar1->maximum(), 10);
                QCOMPARE(h.f4->SquadSize->text(), QString("10"));
                QCOMPARE(h.f4->SquadPoints->text(), QString("80"));
                h.f4->TrackBar1->setValue(6);
                QCOMPARE(h.f4->SquadPoints->text(), QString("48"));
            });
            QTest::mouseClick(h.f2->AcceptBut, Qt::LeftButton);
        }));
        QCOMPARE(h.vars->GroupList[2].First()->Points, std::string("48"));
    }

    void weaponAndAbilityPopups() {
        Harness h;
        QStringList weaponRow, specialRow;
        QPoint popupAt;
        QVERIFY(ClickIntoModal(h.f1->AddButs[0], [&](QWidget*) {
            h.AddSquad("Rangers", [&] {
                ClickRow(h.f4->ReplaceList, 1);
                const QRect r = h.f4->R_WeaponList->visualItemRect(h.f4->R_WeaponList->item(0));
                QVERIFY(RunModal(
                    [&] {
                        QTest::mouseClick(h.f4->R_WeaponList->viewport(), Qt::RightButton, {},
                                          r.center());
                    },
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
                    [&](QWidget*) {
                        for (int c = 0; c < 2; ++c)
                            specialRow << h.w->Form8->StringGrid1->item(1, c)->text();
                    }));
                // Below the last entry, and with the left button: nothing.
                const QPoint below(5, h.f4->StandardList->viewport()->height() - 2);
                QTest::mouseClick(h.f4->StandardList->viewport(), Qt::RightButton, {}, below);
                QTest::mouseClick(h.f4->A_SpecialList->viewport(), Qt::LeftButton, {}, s.center());
                QVERIFY(!h.w->Form7->isVisible() && !h.w->Form8->isVisible());
            });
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
