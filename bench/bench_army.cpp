// Loading and pricing a large army file against the floor of reading and splitting its lines;
// importing the army's text against loading its file; and the growth from 10,000 to 100,000
// units.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <sstream>

#include "GoalReporter.h"
#include "LargeInputs.h"
#include "common/LineReader.h"
#include "common/ProfileFile.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyText.h"
#include "ordovan/core/Catalogue.h"

namespace {

const std::string& Army(int units) {
    static std::map<int, std::string> cache;
    auto it = cache.find(units);
    if (it == cache.end())
        it = cache.emplace(units, korvath::bench::LargeArmy(units)).first;
    return it->second;
}

// Between timed runs: the allocator merges what the last run freed and gives it back to the
// system, so that no run pays for the one before (merging millions of small blocks at its
// first large request), and every run, of any size, starts from the same state.
void HeapSettled() {
    malloc_trim(0);
}

void BM_ArmyFloor(benchmark::State& state) {
    const std::string& text = Army(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::istringstream in(text);
        korvath::LineReader reader(in);
        std::vector<std::string> lines;
        std::string line;
        while (reader.ReadLine(line))
            lines.push_back(line);
        benchmark::DoNotOptimize(lines);
        state.PauseTiming();
        lines = {};
        HeapSettled();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ArmyFloor)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadArmy(benchmark::State& state) {
    const std::string& text = Army(static_cast<int>(state.range(0)));
    const auto catalogue = korvath::ProfileFile::Parse(korvath::bench::ArmyCatalogue());
    for (auto _ : state) {
        auto vars = std::make_unique<ordovan::ComVars>();
        ordovan::LoadCatalogue(*vars, catalogue);
        std::istringstream in(text);
        const auto result = ordovan::ReadArmy(*vars, in);
        benchmark::DoNotOptimize(result.ok());
        if (!result.notInCatalogue.empty())
            state.SkipWithError("squads not in the catalogue");
        // Releasing the army is measured on its own below.
        state.PauseTiming();
        vars.reset();
        HeapSettled();
        state.ResumeTiming();
    }
    state.counters["units"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadArmy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The army's text (as copied as text) of the same army.
const std::string& ArmyTextOf(int units) {
    static std::map<int, std::string> cache;
    auto it = cache.find(units);
    if (it == cache.end()) {
        ordovan::ComVars vars;
        ordovan::LoadCatalogue(vars, korvath::ProfileFile::Parse(korvath::bench::ArmyCatalogue()));
        std::istringstream in(Army(units));
        ordovan::ReadArmy(vars, in);
        it = cache.emplace(units, ordovan::ArmyText(vars, 0)).first;
    }
    return it->second;
}

// Importing the army's text, against loading its army file (BM_LoadArmy).
void BM_ImportText(benchmark::State& state) {
    const std::string& text = ArmyTextOf(static_cast<int>(state.range(0)));
    const auto catalogue = korvath::ProfileFile::Parse(korvath::bench::ArmyCatalogue());
    for (auto _ : state) {
        auto vars = std::make_unique<ordovan::ComVars>();
        ordovan::LoadCatalogue(*vars, catalogue);
        const korvath::Outcome imported = ordovan::ImportArmyText(*vars, text);
        if (!imported.ok())
            state.SkipWithError(imported.error.c_str());
        state.PauseTiming();
        vars.reset();
        HeapSettled();
        state.ResumeTiming();
    }
    state.counters["units"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ImportText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReleaseArmy(benchmark::State& state) {
    const std::string& text = Army(static_cast<int>(state.range(0)));
    const auto catalogue = korvath::ProfileFile::Parse(korvath::bench::ArmyCatalogue());
    for (auto _ : state) {
        state.PauseTiming();
        auto vars = std::make_unique<ordovan::ComVars>();
        ordovan::LoadCatalogue(*vars, catalogue);
        std::istringstream in(text);
        ordovan::ReadArmy(*vars, in);
        state.ResumeTiming();
        ordovan::FreeArmy(*vars);
    }
}
BENCHMARK(BM_ReleaseArmy)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);

// One squad of 100,000 replaceable entries, in ascending (0) or descending (1) order.
void BM_ReadLongSquad(benchmark::State& state) {
    const std::string text = korvath::bench::OneLongSquad(100000, state.range(0) == 1);
    const auto catalogue = korvath::ProfileFile::Parse(korvath::bench::ArmyCatalogue());
    for (auto _ : state) {
        auto vars = std::make_unique<ordovan::ComVars>();
        ordovan::LoadCatalogue(*vars, catalogue);
        std::istringstream in(text);
        ordovan::ReadArmy(*vars, in);
        if (vars->GroupList[0].First()->Squads.First()->RWeapons.Count() != 100000)
            state.SkipWithError("entries lost");
        state.PauseTiming();
        vars.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadLongSquad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return korvath::bench::RunWithGoals(
        argc, argv,
        {{"army load (100,000 units) vs reading and splitting lines", "BM_LoadArmy/100000",
          "BM_ArmyFloor/100000", 1.3},
         {"army load: 100,000 units vs 10,000 units", "BM_LoadArmy/100000", "BM_LoadArmy/10000",
          12.0},
         {"army text import (100,000 units) vs loading its army file", "BM_ImportText/100000",
          "BM_LoadArmy/100000", 1.5},
         {"army text import: 100,000 units vs 10,000 units", "BM_ImportText/100000",
          "BM_ImportText/10000", 12.0},
         {"army release: 300,000 units vs 30,000 units (memory-bound)", "BM_ReleaseArmy/300000",
          "BM_ReleaseArmy/30000", 20.0},
         {"one squad of 100,000 entries: descending vs ascending", "BM_ReadLongSquad/1",
          "BM_ReadLongSquad/0", 2.0}});
}
