// RefreshTree on an army of 2,000 squads against the floor of inserting as many plain items,
// with the tree as it opens and with every node expanded.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "GoalReporter.h"
#include "LargeInputs.h"
#include "common/ProfileFile.h"
#include "ordovan/core/ArmyClipboard.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyTree.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/gui/ArmyTreeModel.h"
#include "ordovan/gui/Main.h"
#include "tests/support/ScriptedPrompts.h"

namespace {

constexpr int kUnits = 500;  // 4 squads each: 2,000 squads

std::unique_ptr<ordovan::ComVars> BigArmy() {
    auto vars = std::make_unique<ordovan::ComVars>();
    ordovan::LoadCatalogue(*vars, korvath::ProfileFile::Parse(korvath::bench::ArmyCatalogue()));
    std::istringstream in(korvath::bench::LargeArmy(kUnits, 4));
    ordovan::ReadArmy(*vars, in);
    return vars;
}

void BM_TreeFloor(benchmark::State& state) {
    auto vars = BigArmy();
    const auto texts = ordovan::BuildArmyTree(*vars);
    QTreeWidget tree;
    for (auto _ : state) {
        tree.clear();
        QList<QTreeWidgetItem*> top;
        QTreeWidgetItem* parent = nullptr;
        for (std::size_t i = 0; i < texts.lines.size(); ++i) {
            // As many items as the army has nodes, in groups of children under one parent.
            if (i % 16 == 0) {
                parent = new QTreeWidgetItem(QStringList(QStringLiteral("item")));
                top.append(parent);
            } else {
                new QTreeWidgetItem(parent, QStringList(QStringLiteral("item")));
            }
        }
        tree.addTopLevelItems(top);
        if (state.range(0) == 1)
            tree.expandAll();
    }
    state.counters["nodes"] = static_cast<double>(texts.lines.size());
}
// Arg 1: every item expanded as well.
BENCHMARK(BM_TreeFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 0: the tree as it opens (collapsed); 1: expanded by the player, every node kept
// expanded across the rebuild.
void BM_RefreshTree(benchmark::State& state) {
    auto vars = std::make_unique<ordovan::ComVars>();
    ordovan::LoadCatalogue(*vars, korvath::ProfileFile::Parse(korvath::bench::ArmyCatalogue()));
    korvath::ScriptedPrompts prompts;
    ordovan::TForm1 form(*vars, prompts, ordovan::CatalogueResult{});
    std::istringstream in(korvath::bench::LargeArmy(kUnits, 4));
    ordovan::ReadArmy(*vars, in);
    if (state.range(0) == 1) {
        form.RefreshTree();
        form.ExpColBut->click();
    }
    for (auto _ : state) {
        vars->TreeCurrent = false;
        form.RefreshTree();
    }
}
BENCHMARK(BM_RefreshTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What pasting a unit into an army of 10,000 units (3 squads each) costs the window's thread:
// reading the clipboard's records, the step, and the tree and totals following it, with the
// tree as it opens. With every node expanded (Arg 1, for the record) the tree view lays all
// of its 340,000 rows out again after any row is inserted under an expanded node: that is the
// view's own cost, not the paste's. Each paste is undone outside the timing.
void BM_PasteUnitInWindow(benchmark::State& state) {
    auto vars = std::make_unique<ordovan::ComVars>();
    ordovan::LoadCatalogue(*vars,
                           korvath::ProfileFile::Parse(korvath::bench::RoomyArmyCatalogue()));
    korvath::ScriptedPrompts prompts;
    ordovan::TForm1 form(*vars, prompts, ordovan::CatalogueResult{});
    std::istringstream in(korvath::bench::LargeArmy(10000));
    ordovan::ReadArmy(*vars, in);
    vars->TreeCurrent = false;
    form.RefreshTree();
    if (state.range(0) == 1)
        form.ExpColBut->click();
    auto* data = new QMimeData;
    const std::string records = ordovan::CopyUnit(*vars, *vars->GroupList[2].First()).records;
    data->setData(ordovan::kUnitsMimeType, QByteArray::fromStdString(records));
    QGuiApplication::clipboard()->setMimeData(data);
    form.TreeView1->setCurrentIndex(form.TreeModel->index(2, 0));  // Troopers
    for (auto _ : state) {
        form.PasteClick();
        state.PauseTiming();
        if (!form.Document().CanUndo()) {
            state.SkipWithError("nothing was pasted");
            break;
        }
        form.Document().Undo();
        form.TreeView1->setCurrentIndex(form.TreeModel->index(2, 0));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteUnitInWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loading the 100,000-unit army in the window (the tree and the total shown), on a catalogue
// it matches (Arg 0) and on one it differs from in about 2.4 million places (Arg 1), when the
// catalogue changes window opens with the army and is laid out: its cost follows what it
// shows, not every difference.
void BM_LoadArmyInWindow(benchmark::State& state) {
    const bool differs = state.range(0) == 1;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("korvath-window-" + std::to_string(::getpid()) + "-" + std::to_string(state.range(0)));
    std::filesystem::create_directories(folder);
    {
        std::ofstream(folder / "korvath.ini", std::ios::binary)
            << (differs ? korvath::bench::ArmyCatalogue() : korvath::bench::RoomyArmyCatalogue());
        std::ofstream(folder / "army.ovn", std::ios::binary) << korvath::bench::LargeArmy(100000);
    }
    auto vars = std::make_unique<ordovan::ComVars>();
    korvath::ScriptedPrompts prompts;
    ordovan::TForm1 form(*vars, prompts, ordovan::LoadCatalogue(*vars, folder));
    form.show();
    QCoreApplication::processEvents();
    const QString army = QString::fromStdString((folder / "army.ovn").string());
    for (auto _ : state) {
        form.LoadArmy(army);
        QCoreApplication::processEvents();  // the windows shown are laid out and painted
        state.PauseTiming();
        QWidget* changes = form.findChild<QWidget*>("CatalogueChangesWindow");
        if (differs != (changes != nullptr && changes->isVisible())) {
            state.SkipWithError("the changes window should show exactly when the army differs");
            break;
        }
        if (changes != nullptr)
            changes->close();
        form.Document().Clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadArmyInWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return korvath::bench::RunWithGoals(
        argc, argv,
        {{"RefreshTree (2,000 squads) vs inserting as many plain items", "BM_RefreshTree/0",
          "BM_TreeFloor/0", 1.3},
         {"RefreshTree, every node expanded, vs plain items expanded", "BM_RefreshTree/1",
          "BM_TreeFloor/1", 1.3},
         {"pasting a unit into 10,000 units, window's thread", "BM_PasteUnitInWindow/0", "", 20.0},
         {"loading 100,000 units with the catalogue changes window vs without",
          "BM_LoadArmyInWindow/1", "BM_LoadArmyInWindow/0", 2.0}});
}
