// LoadCatalogue on a catalogue of several MB against the floor of reading the same bytes and
// splitting them into lines.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GoalReporter.h"
#include "LargeInputs.h"
#include "ordovan/core/Catalogue.h"

namespace {

// The static's initialiser writes the file once per process, on the first call, and later calls
// only return the folder. The temporary stream closes at the end of its statement, so the file is
// complete before a benchmark opens it.
const std::filesystem::path& CatalogueDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / "korvath-bench-catalogue";
        std::filesystem::create_directories(d);
        std::ofstream(d / "korvath.ini", std::ios::binary) << korvath::bench::LargeCatalogue();
        return d;
    }();
    return dir;
}

// Opening and reading the file, and freeing the split lines, fall inside the timed loop, as the
// matching work does in BM_LoadCatalogue.
void BM_CatalogueFloor(benchmark::State& state) {
    const auto path = CatalogueDir() / "korvath.ini";
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        std::size_t lines = 0;
        std::size_t start = 0;
        std::vector<std::string> split;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            // A last line without a newline runs to the end of the text; start then passes
            // text.size() and ends the loop.
            if (end == std::string::npos)
                end = text.size();
            split.emplace_back(text, start, end - start);
            start = end + 1;
            ++lines;
        }
        benchmark::DoNotOptimize(split);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_CatalogueFloor)->Unit(benchmark::kMillisecond);

// Each iteration loads into a fresh ComVars, so nothing is carried over from the one before; its
// allocation and release are timed too.
void BM_LoadCatalogue(benchmark::State& state) {
    const auto dir = CatalogueDir();
    for (auto _ : state) {
        auto vars = std::make_unique<ordovan::ComVars>();
        ordovan::ResetCatalogue(*vars);
        ordovan::LoadCatalogue(*vars, dir);
        // Troop99 is the last section LargeCatalogue writes.
        benchmark::DoNotOptimize(vars->Troop(99).Name);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(dir / "korvath.ini")));
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

// The names must match the registered functions: a goal whose benchmark did not run, for instance
// because a filter left it out, counts as missed. With a floor of 10 ms, a load of 20 ms still
// passes.
int main(int argc, char** argv) {
    return korvath::bench::RunWithGoals(argc, argv,
                                        {{"LoadCatalogue vs reading and splitting lines",
                                          "BM_LoadCatalogue", "BM_CatalogueFloor", 2.0}});
}
