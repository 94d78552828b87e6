// The army's history and its check on armies far larger than any player builds: undo and
// redo of a step against one save of the army (and, for the record, what a step costs), and
// the check's growth from 10,000 to 100,000 units.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "GoalReporter.h"
#include "LargeInputs.h"
#include "common/ProfileFile.h"
#include "ordovan/core/ArmyCheck.h"
#include "ordovan/core/ArmyDiff.h"
#include "ordovan/core/ArmyDocument.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/CatalogueChanges.h"
#include "ordovan/core/Recovery.h"

#include <unistd.h>
#include <filesystem>

namespace {

// A loaded army of `units` units (3 squads each, every list filled).
std::unique_ptr<ordovan::ComVars> LoadedArmy(int units) {
    auto vars = std::make_unique<ordovan::ComVars>();
    ordovan::LoadCatalogue(*vars,
                           korvath::ProfileFile::Parse(korvath::bench::RoomyArmyCatalogue()));
    std::istringstream in(korvath::bench::LargeArmy(units));
    ordovan::ReadArmy(*vars, in);
    return vars;
}

ordovan::ComVars& Army(int units) {
    static std::map<int, std::unique_ptr<ordovan::ComVars>> cache;
    auto it = cache.find(units);
    if (it == cache.end())
        it = cache.emplace(units, LoadedArmy(units)).first;
    return *it->second;
}

// The text a save writes.
void BM_SaveText(benchmark::State& state) {
    const ordovan::ComVars& vars = Army(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ordovan::ArmyFileText(vars));
}
BENCHMARK(BM_SaveText)->Arg(10000)->Unit(benchmark::kMillisecond);

// Undo and redo of a rename: the army as it was before the step and as it was after it are
// put back in turn.
void BM_UndoRedo(benchmark::State& state) {
    ordovan::ComVars& vars = Army(static_cast<int>(state.range(0)));
    ordovan::ArmyDocument document(vars);
    const ordovan::UnitRec& unit = *vars.GroupList[2].First();
    if (document.RenameUnit(unit, unit.Name + " (renamed)") != ordovan::Rename::Renamed)
        state.SkipWithError("the step was not kept");
    for (auto _ : state) {
        document.Undo();
        document.Redo();
    }
    benchmark::DoNotOptimize(vars.GroupList[2].First());
}
BENCHMARK(BM_UndoRedo)->Arg(10000)->Unit(benchmark::kMillisecond);

// What every step costs for its undo: the copy of the army before it (and, once 100 steps are
// kept, the oldest one released).
void BM_Step(benchmark::State& state) {
    ordovan::ComVars& vars = Army(static_cast<int>(state.range(0)));
    ordovan::ArmyDocument document(vars);
    static long long round = 0;  // every run of the function renames afresh
    for (auto _ : state) {
        const ordovan::UnitRec& unit = *vars.GroupList[2].First();
        if (document.RenameUnit(unit, "Renamed " + std::to_string(++round)) !=
            ordovan::Rename::Renamed)
            state.SkipWithError("the step was not kept");
    }
}
BENCHMARK(BM_Step)->Arg(10000)->Unit(benchmark::kMillisecond);

// What a change of a 10,000-unit army costs the window's thread for its recovery copy, when a
// write is due: the army's text and its note (whether the army is unsaved comes from the
// window's own showing of the document). The file itself is written on the recovery's own
// thread (waited for outside the timing, as writes are two seconds apart).
void BM_AutosaveOnTheWindowThread(benchmark::State& state) {
    ordovan::ComVars& vars = Army(static_cast<int>(state.range(0)));
    ordovan::ArmyDocument document(vars);
    const ordovan::UnitRec& unit = *vars.GroupList[2].First();
    document.RenameUnit(unit, unit.Name + " (changed)");
    const bool unsaved = document.Unsaved();
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("korvath-bench-" + std::to_string(::getpid())))
            .string();
    {
        ordovan::Recovery recovery(folder);
        if (!recovery.Start().ok())
            state.SkipWithError("no recovery folder");
        for (auto _ : state) {
            if (!recovery.Changed(unsaved))
                state.SkipWithError("the army should be unsaved");
            recovery.Write(ordovan::ArmyFileText(vars), ordovan::NoteOf(vars, document.FileName()));
            state.PauseTiming();
            recovery.Wait();
            state.ResumeTiming();
        }
        recovery.Discard();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AutosaveOnTheWindowThread)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The check runs once when the player asks, on an army that other work has pushed out of the
// processor's caches. Each run starts so; otherwise the comparison would show which army fits
// in the cache rather than how the work grows.
// Called at the start of a timed run: the eviction is not timed.
void EvictCaches(benchmark::State& state) {
    state.PauseTiming();
    // Read, not written: the lines left behind are clean, as after reading other data.
    static const std::vector<unsigned char> other(std::size_t{512} << 20, 1);
    unsigned sum = 0;
    for (std::size_t i = 0; i < other.size(); i += 64)
        sum += other[i];
    benchmark::DoNotOptimize(sum);
    state.ResumeTiming();
}

void BM_CheckArmy(benchmark::State& state) {
    const ordovan::ComVars& vars = Army(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        EvictCaches(state);
        if (ordovan::CheckArmy(vars, 1000, {}).size() != 1)
            state.SkipWithError("the army should fail on its total alone");
    }
    state.counters["units"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CheckArmy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every difference between the army and its catalogue, found as the changes window and
// --changes find them: on an army that matches its catalogue, as most do.
void BM_CatalogueChanges(benchmark::State& state) {
    const ordovan::ComVars& vars = Army(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        EvictCaches(state);
        if (!ordovan::FindCatalogueChanges(vars).empty())
            state.SkipWithError("the army should match its catalogue");
    }
    state.counters["units"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CatalogueChanges)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor for the check's growth: reading, in the check's order, every block it reads (unit
// and squad records, the lists' blocks, the entries kept outside them) and nothing else. How
// much more this costs per record on the larger army is the memory's doing, not the check's.
// What --diff does once both armies are read: two loaded armies of the same size that differ
// in every tenth unit's first squad.
void BM_DiffArmies(benchmark::State& state) {
    const auto units = static_cast<int>(state.range(0));
    const ordovan::ComVars& from = Army(units);
    static std::map<int, std::unique_ptr<ordovan::ComVars>> changed;
    auto& to = changed[units];
    if (to == nullptr) {
        to = LoadedArmy(units);
        int k = 0;
        for (auto& chain : to->GroupList) {
            for (ordovan::UnitRec* u = chain.First(); u != nullptr; u = u->Next.get()) {
                if (k++ % 10 == 0)
                    u->Squads.First()->Size += 1;
            }
        }
    }
    for (auto _ : state) {
        EvictCaches(state);
        const ordovan::ArmyDifference difference = ordovan::DiffArmies(from, *to);
        if (difference.Same())
            state.SkipWithError("the armies differ");
        benchmark::DoNotOptimize(ordovan::ArmyDiffText(difference));
    }
}
BENCHMARK(BM_DiffArmies)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadCheckedBlocks(benchmark::State& state) {
    const ordovan::ComVars& vars = Army(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        EvictCaches(state);
        std::size_t sum = 0;
        for (const ordovan::Chain<ordovan::UnitRec>& chain : vars.GroupList) {
            for (const ordovan::UnitRec* unit = chain.First(); unit != nullptr;
                 unit = unit->Next.get()) {
                sum += unit->Name.size();
                for (const ordovan::ModelRec* s = unit->Squads.First(); s != nullptr;
                     s = s->Next.get()) {
                    sum += static_cast<std::size_t>(s->SquadTotal) + s->Name.size();
                    for (const korvath::SortedList* list :
                         {&s->Weapons, &s->RWeapons, &s->AWeapons, &s->Specials}) {
                        for (const std::string& entry : *list)
                            sum += static_cast<unsigned char>(entry.front());
                    }
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadCheckedBlocks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return korvath::bench::RunWithGoals(
        argc, argv,
        {{"undo and redo of a step (10,000 units) vs one save", "BM_UndoRedo/10000",
          "BM_SaveText/10000", 3.0},
         {"army check: 100,000 units vs 10,000 units", "BM_CheckArmy/100000", "BM_CheckArmy/10000",
          11.0},
         {"army check's growth vs reading its blocks' growth", "BM_CheckArmy/100000",
          "BM_CheckArmy/10000", 1.0, "BM_ReadCheckedBlocks/100000", "BM_ReadCheckedBlocks/10000"},
         {"army diff: 100,000 units vs 10,000 units", "BM_DiffArmies/100000", "BM_DiffArmies/10000",
          12.0},
         {"catalogue changes: 100,000 units vs 10,000 units", "BM_CatalogueChanges/100000",
          "BM_CatalogueChanges/10000", 12.0},
         {"catalogue changes vs the army check (100,000 units)", "BM_CatalogueChanges/100000",
          "BM_CheckArmy/100000", 1.0},
         {"autosave of a change (10,000 units), window's thread",
          "BM_AutosaveOnTheWindowThread/10000", "", 10.0}});
}
