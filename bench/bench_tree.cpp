// RefreshTree on an army of 2,000 squads against the floor of inserting as many plain items.

#include <benchmark/benchmark.h>

#include <QApplication>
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
    }
    state.counters["nodes"] = static_cast<double>(texts.lines.size());
}
BENCHMARK(BM_TreeFloor)->Unit(benchmark::kMillisecond);

void BM_RefreshTree(benchmark::State& state) {
    auto vars = std::make_unique<ordovan::ComVars>();
    ordovan::LoadCatalogue(*vars, korvath::ProfileFile::Parse(korvath::bench::ArmyCatalogue()));
    korvath::ScriptedPrompts prompts;
    ordovan::TForm1 form(*vars, prompts, ordovan::CatalogueResult{});
    std::istringstream in(korvath::bench::LargeArmy(kUnits, 4));
    ordovan::ReadArmy(*vars, in);
    for (auto _ : state) {
        vars->TreeCurrent = false;
        form.RefreshTree();
    }
}
BENCHMARK(BM_RefreshTree)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return korvath::bench::RunWithGoals(
        argc, argv,
        {{"RefreshTree (2,000 squads) vs inserting as many plain items", "BM_RefreshTree",
          "BM_TreeFloor", 2.0}});
}
