// RefreshTree on an army of 2,000 squads against the floor of inserting as many plain items,
// with the tree as it opens and with every node expanded.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <sstream>

#include "GoalReporter.h"
#include "LargeInputs.h"
#include "common/ProfileFile.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyTree.h"
#include "ordovan/core/Catalogue.h"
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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return korvath::bench::RunWithGoals(
        argc, argv,
        {{"RefreshTree (2,000 squads) vs inserting as many plain items", "BM_RefreshTree/0",
          "BM_TreeFloor/0", 1.3},
         {"RefreshTree, every node expanded, vs plain items expanded", "BM_RefreshTree/1",
          "BM_TreeFloor/1", 1.3}});
}
