#include "Actions.h"

#include <QPrinter>
#include <chrono>

#include "common/Lint.h"
#include "common/TextFields.h"
#include "common/qt/DisplayText.h"
#include "common/qt/PdfFile.h"
#include "vaskel/core/TerrainCatalogue.h"
#include "vaskel/core/TerrainLint.h"
#include "vaskel/core/TerrainPrint.h"

namespace vaskel::cli {

int PrintLayoutToFile(const Options& options, const korvath::SearchEnvironment& env,
                      std::ostream& out, std::ostream& errors) {
    Globvars vars;
    const auto folders = korvath::CatalogueFolders(env, options.catalogue, std::nullopt, "terrain");
    const TerrainResult catalogue = FindAndLoadTerrainCatalogue(vars, folders);
    if (!catalogue.ok()) {
        errors << catalogue.error << "\n";
        return kMisuse;
    }
    if (const std::string leftOut = WorldsLeftOutMessage(catalogue); !leftOut.empty())
        errors << leftOut << "\n";
    int world = -1;
    if (options.world) {
        world = WorldIndex(vars, *options.world);
        if (world < 0) {
            errors << "There is no world \"" << *options.world << "\" in terrain.ini; it has:";
            for (const std::string& name : vars.WorldList)
                errors << "\n  " << korvath::Utf8Text(name);
            errors << "\n";
            return kMisuse;
        }
    }
    std::uint32_t seed = options.seed.value_or(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    if (!options.seed &&
        std::uint64_t{seed} + static_cast<std::uint64_t>(options.tables) - 1 > 0xFFFFFFFFull)
        seed = static_cast<std::uint32_t>(0xFFFFFFFFull - (options.tables - 1));  // from the clock
    // Every layout is drawn before the job starts: a world that cannot give one is told
    // without a file written.
    if (const korvath::Outcome drawn =
            CheckTables(vars, options.density, world, seed, options.tables);
        !drawn.ok()) {
        errors << drawn.error << "\n";
        return kMisuse;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(options.paper));  // with the PDF printer's margins for it
    const korvath::PdfOutput pdf(options.output);
    printer.setOutputFileName(pdf.PrinterFileName());
    printer.setDocName(
        korvath::ToDisplay(options.tables == 1 ? LayoutTitle(vars) : "Korvath Terrain Layouts"));
    std::vector<std::string> lines;
    const korvath::Outcome printed = pdf.Finish(
        korvath::PrintOn(printer, {kPageWidthMm, kPageHeightMm}, [&](korvath::PrintCanvas& canvas) {
            return PrintTables(canvas, vars, options.density, world, seed, options.tables, &lines);
        }));
    if (!printed.ok()) {
        errors << printed.error << "\n";
        return kMisuse;
    }
    for (const std::string& line : lines)
        out << line << "\n";
    return 0;
}

int LintToOutput(const Options& options, const korvath::SearchEnvironment& env, std::ostream& out,
                 std::ostream& errors) {
    const auto path = korvath::LintTarget(
        options.lintTarget,
        korvath::CatalogueFolders(env, options.catalogue, std::nullopt, "terrain"),
        kTerrainFileName, "vaskel", errors);
    return path ? korvath::LintCommand(*path, LintTerrainCatalogue, out, errors) : kMisuse;
}

}  // namespace vaskel::cli
