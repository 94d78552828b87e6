// Opening the squad dialog on a squad of 20,000 entries against the floor of filling a list
// widget with as many plain items.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include "GoalReporter.h"
#include "common/ProfileFile.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/gui/Squad.h"

namespace {

constexpr int kEntries = 20000;

// A troop type of 255 replaceable lines and a squad of 20,000 replaceable entries: 255 of them
// the lines' defaults, the rest weapons no line offers.
struct LongSquad {
    ordovan::ComVars vars;
    LongSquad() {
        std::string ini =
            "[Race]\nName=Benchfolk\n[Troop1]\nName=Hoarders\nPoints=5\nType=HQ\n"
            "Min=1\nMax=9\nWeapons=255\n";
        for (int k = 1; k <= 255; ++k) {
            const std::string n = std::to_string(1000 + k);
            ini +=
                "R_Weapon" + std::to_string(k) + "=K" + n + ",Gun " + n + ",Cannon " + n + ",5\n";
        }
        ordovan::LoadCatalogue(vars, korvath::ProfileFile::Parse(ini));
        vars.CurrentGroup = "HQ";
        ordovan::UnitRec* unit = ordovan::NewUnit(vars);
        unit->Group = "HeadQuarters";
        vars.CurrentUnit = unit;
        ordovan::ModelRec* squad = ordovan::NewSquad(vars, *unit);
        ordovan::CopyTroopToSquad(vars.Troop(1), *squad);
        std::vector<std::string> entries;
        for (int i = 0; i < kEntries; ++i) {
            entries.push_back(i < 255 ? "Gun " + std::to_string(1001 + i)
                                      : "Trinket " + std::to_string(100000 + i));
        }
        squad->RWeapons.AddAll(std::move(entries));
    }
};

void BM_ListFloor(benchmark::State& state) {
    QListWidget list;
    for (auto _ : state) {
        list.clear();
        for (int i = 0; i < kEntries; ++i)
            list.addItem(new QListWidgetItem(QStringLiteral("item")));
    }
}
BENCHMARK(BM_ListFloor)->Unit(benchmark::kMillisecond);

void BM_OpenSquadDialog(benchmark::State& state) {
    LongSquad squad;
    ordovan::TForm4 dialog(squad.vars);
    for (auto _ : state)
        dialog.FormActivate();
    if (dialog.ReplaceList->count() != kEntries)
        state.SkipWithError("entries lost");
}
BENCHMARK(BM_OpenSquadDialog)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return korvath::bench::RunWithGoals(argc, argv,
                                        {{"squad dialog opening (20,000 entries) vs filling a list",
                                          "BM_OpenSquadDialog", "BM_ListFloor", 2.0}});
}
