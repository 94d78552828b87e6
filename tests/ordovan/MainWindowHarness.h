#pragma once
// Shared by the army list window's tests: the window set on the army fixtures' catalogue,
// offscreen, with scripted prompts and the dialogs answered by the test.

#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include "ArmyFixture.h"
#include "ordovan/gui/ArmyTreeModel.h"
#include "ordovan/gui/Windows.h"
#include "tests/support/InPlaceEdit.h"
#include "tests/support/ScriptedPrompts.h"

namespace testing {

using ordovan::ComVars;
using ordovan::OrdovanWindows;
using ordovan::TForm1;
using ordovan::UnitDraft;

struct Harness {
    korvath::ScriptedPrompts prompts;
    std::unique_ptr<ComVars> vars = std::make_unique<ComVars>();
    std::unique_ptr<OrdovanWindows> windows;
    QStringList unitDialogCaptions;
    QStringList squadDialogCaptions;
    // What each dialog was opened on: "Group/Name" of the unit drafted; "mode Unit/Squad" of
    // the squad.
    QStringList unitDrafts;
    QStringList squadsOpened;
    TForm1* form = nullptr;

    // `tells`: the captions of the messages the test expects, the window's first among them.
    explicit Harness(std::filesystem::path dir = ArmyFixtures(), QStringList tells = {}) {
        prompts.tells = std::move(tells);
        windows = std::make_unique<OrdovanWindows>(*vars, prompts, dir);
        form = windows->Form1.get();
        form->seams.showUnitDialog = [this](const QString& c, UnitDraft draft) {
            unitDialogCaptions << c;
            unitDrafts << QString::fromStdString(draft.Unit().Group + "/" + draft.Name());
            return std::nullopt;
        };
        form->seams.showSquadDialog = [this](const QString& c) {
            squadDialogCaptions << c;
            squadsOpened << QString("%1 %2/%3")
                                .arg(vars->SquadEditMode)
                                .arg(QString::fromStdString(vars->CurrentUnit->Name),
                                     QString::fromStdString(vars->LastSquad->Name));
            return std::nullopt;
        };
        form->show();
        QCoreApplication::processEvents();
    }
    void Load(const QString& name = "example.ovn") {
        prompts.fileNames.push_back(
            QString::fromStdString((ArmyFixtures() / name.toStdString()).string()));
        if (form->Document().Unsaved())
            prompts.yesNo.push_back(true);
        QTest::mouseClick(form->FileLoadBut, Qt::LeftButton);
    }
    QModelIndex Node(std::initializer_list<int> path) { return TreeNode(*form->TreeView1, path); }
    void Select(const QModelIndex& node) { form->TreeView1->setCurrentIndex(node); }
    // A key of the window, as the player presses it with the window in front.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        form->activateWindow();
        QApplication::setActiveWindow(form);  // also after a dialog of its own closed
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form, key, modifiers);
    }
    // Renames a node through its in-place editor (F2, type, Return).
    void Rename(const QModelIndex& node, const QString& text) {
        QLineEdit* editor = OpenInPlaceEditor(*form->TreeView1, node);
        QVERIFY(editor != nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the view commits the editor's text from its queue
    }
    QStringList Children(const QModelIndex& parent) {
        QStringList out;
        for (int i = 0; i < form->TreeModel->rowCount(parent); ++i)
            out << NodeText(form->TreeModel->index(i, 0, parent));
        return out;
    }
    QStringList TopLevel() { return Children({}); }
    // Adds units of plain squads to the army, a step each, as the unit dialog hands them back.
    void Build(int group, std::initializer_list<std::pair<const char*, int>> units) {
        for (auto [name, count] : units) {
            std::vector<std::pair<std::string, int>> squads;
            for (int i = 0; i < count; ++i)
                squads.emplace_back(i % 2 ? "Scouts" : "Line Troopers", 5);
            form->Document().AddUnit(group, DraftUnit(*vars, group, name, squads));
        }
    }
};

}  // namespace testing
