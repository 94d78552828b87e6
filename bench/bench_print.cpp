// Printing the roster cards and the summary of a large army to a PDF file, and the cards four to
// a page with the rules reference: the time must grow in proportion to the army (10 times the
// units in at most 12 times the time). A terrain layout with its picture, on a crowded table
// where sectors are arranged again and again, costs at most a few times its page alone. An army
// text split over several codes costs at most twice its one code.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <map>
#include <sstream>

#include "GoalReporter.h"
#include "LargeInputs.h"
#include "common/ProfileFile.h"
#include "common/qt/PainterCanvas.h"
#include "ordovan/core/ArmyCode.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyText.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/PrintJob.h"
#include "vaskel/core/TerrainCatalogue.h"
#include "vaskel/core/TerrainPrint.h"

namespace {

const ordovan::ComVars& Army(int units) {
    static std::map<int, std::unique_ptr<ordovan::ComVars>> cache;
    auto& vars = cache[units];
    if (!vars) {
        vars = std::make_unique<ordovan::ComVars>();
        ordovan::LoadCatalogue(*vars, korvath::ProfileFile::Parse(korvath::bench::ArmyCatalogue()));
        std::istringstream in(korvath::bench::LargeArmy(units, 3));
        ordovan::ReadArmy(*vars, in);
    }
    return *vars;
}

void Print(benchmark::State& state, ordovan::Report report, int cardsPerPage = 1,
           bool reference = false) {
    const ordovan::ComVars& vars = Army(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    ordovan::PrintChoices choices;
    choices.report = report;
    choices.cardsPerPage = cardsPerPage;
    choices.reference = reference;
    for (auto _ : state) {
        QPdfWriter pdf(dir.filePath("out.pdf"));
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        korvath::PainterCanvas canvas(pdf);
        if (!ordovan::PrintArmy(canvas, vars, choices).ok())
            state.SkipWithError("print failed");
    }
}

void BM_PrintSummary(benchmark::State& state) {
    Print(state, ordovan::Report::Summary);
}
void BM_PrintRosterCards(benchmark::State& state) {
    Print(state, ordovan::Report::RosterCards);
}
void BM_PrintCompactCards(benchmark::State& state) {
    Print(state, ordovan::Report::RosterCards, 4, true);
}
// An army's text of whole lines, as long as one code holds at the low level (2,953 bytes).
const std::string& LongestOneCodeText() {
    static const std::string text = [] {
        const std::string all = ordovan::ArmyText(Army(100), 0);
        return all.substr(0, all.rfind('\n', 2953) + 1);
    }();
    return text;
}
// One code (room for it at 1 unit a module), or codes of at most 122 modules a side.
void Codes(benchmark::State& state, int width) {
    const ordovan::CodeRoom room{width, 100000, 10, 1, 100000};
    const std::size_t expected = width > 200 ? 1 : 3;
    for (auto _ : state) {
        const ordovan::ArmyCodes codes = ordovan::LayArmyCodes(LongestOneCodeText(), room);
        if (codes.codes.size() < expected)
            state.SkipWithError("not the codes expected");
    }
}
void BM_OneCode(benchmark::State& state) {
    Codes(state, 100000);
}
void BM_SplitCode(benchmark::State& state) {
    Codes(state, 130);
}

// A world whose items are large enough that most sectors cannot hold all of theirs: every
// placement is tried, random and in order, in every arrangement.
void PrintTerrain(benchmark::State& state, bool picture) {
    std::string ini = "[Worlds]\nW=Crowded\n[Crowded]\n";
    for (int i = 0; i < 11; ++i)
        ini += "T" + std::to_string(i) + "=Item " + std::to_string(i) + ",9," +
               (i % 2 ? "9x7" : "7x9 round") + "\n";
    vaskel::Globvars vars;
    vaskel::LoadTerrainCatalogue(vars, korvath::ProfileFile::Parse(ini));
    (void)vaskel::GenerateLayout(vars, 3, 0, 2026);
    QTemporaryDir dir;
    for (auto _ : state) {
        QPdfWriter pdf(dir.filePath("out.pdf"));
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        korvath::PainterCanvas canvas(pdf);
        if (!vaskel::PrintTerrain(canvas, vars, picture))
            state.SkipWithError("print failed");
    }
}
void BM_TerrainPage(benchmark::State& state) {
    PrintTerrain(state, false);
}
void BM_TerrainPageAndPicture(benchmark::State& state) {
    PrintTerrain(state, true);
}

BENCHMARK(BM_OneCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerrainPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerrainPageAndPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintSummary)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintRosterCards)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintCompactCards)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return korvath::bench::RunWithGoals(
        argc, argv,
        {{"summary to PDF: 1,000 units vs 100 units", "BM_PrintSummary/1000", "BM_PrintSummary/100",
          12.0},
         {"roster cards to PDF: 1,000 units vs 100 units", "BM_PrintRosterCards/1000",
          "BM_PrintRosterCards/100", 12.0},
         {"cards four to a page and the reference: 1,000 units vs 100 units",
          "BM_PrintCompactCards/1000", "BM_PrintCompactCards/100", 12.0},
         {"an army's text split over codes vs its one code", "BM_SplitCode", "BM_OneCode", 2.0},
         {"a crowded terrain layout and its picture vs its page alone", "BM_TerrainPageAndPicture",
          "BM_TerrainPage", 4.0}});
}
