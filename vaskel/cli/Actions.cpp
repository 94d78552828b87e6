/*
 * Carries out the command line's actions that need no window: layouts as a PDF, layouts as text,
 * and a check of the catalogue. The two that draw go through Prepare first, which loads the
 * catalogue into a Globvars local to the call, settles the world and the first number, and draws
 * the tables once as a trial. The tables are then drawn for the output, table t from the first
 * number plus t, and both passes need the same density, world and mirror setting to give the same
 * layouts. Results go to out, reasons and notes to errors.
 */
#include "Actions.h"

#include <QPrinter>
#include <chrono>
#include <optional>

#include "common/Lint.h"
#include "common/TextFields.h"
#include "common/qt/DisplayText.h"
#include "common/qt/PdfFile.h"
#include "vaskel/core/LayoutChanges.h"
#include "vaskel/core/TerrainCatalogue.h"
#include "vaskel/core/TerrainLint.h"
#include "vaskel/core/TerrainPrint.h"

namespace vaskel::cli {

namespace {

// What the layouts of a command line are drawn from: the catalogue read, the world chosen (or
// -1) and the first number.
struct Prepared {
    // Stays -1 when no --world was given and is passed on like that; the draw then picks a world
    // at random.
    int world = -1;
    std::uint32_t seed = 0;
};

// Reads the catalogue, finds the world and the first number, and draws every table once (a
// world that cannot give one is told without a file written). Nothing, with the reason on
// `errors`, when it cannot.
std::optional<Prepared> Prepare(Globvars& vars, const Options& options,
                                const korvath::SearchEnvironment& env, std::ostream& errors) {
    const auto folders = korvath::CatalogueFolders(env, options.catalogue, std::nullopt, "terrain");
    const TerrainResult catalogue = FindAndLoadTerrainCatalogue(vars, folders);
    if (!catalogue.ok()) {
        errors << catalogue.error << "\n";
        return std::nullopt;
    }
    // A catalogue can load although some of its worlds were left out. That is only told, and the
    // run goes on with the others.
    if (const std::string leftOut = WorldsLeftOutMessage(catalogue); !leftOut.empty())
        errors << leftOut << "\n";
    Prepared p;
    if (options.world) {
        // A negative index means that the catalogue has no such name. It must end here, because
        // further on -1 stands for a random world and a mistyped name would quietly draw one.
        p.world = WorldIndex(vars, *options.world);
        if (p.world < 0) {
            errors << "There is no world \"" << *options.world << "\" in terrain.ini; it has:";
            for (const std::string& name : vars.WorldList)
                errors << "\n  " << korvath::Utf8Text(name);
            errors << "\n";
            return std::nullopt;
        }
    }
    // The cast keeps the low 32 bits of the clock's count, as a layout number has no more.
    p.seed = options.seed.value_or(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // A seed that was given has already been checked against the number of tables by ReadLayout,
    // so only the clock's is moved. The sum is taken in 64 bits, since in 32 it would wrap and
    // pass. For 3 tables and a clock number of 4294967295 the last would be 4294967297, so the
    // seed becomes 4294967293 and the tables end at 4294967295.
    if (!options.seed &&
        std::uint64_t{p.seed} + static_cast<std::uint64_t>(options.tables) - 1 > 0xFFFFFFFFull)
        p.seed = static_cast<std::uint32_t>(0xFFFFFFFFull - (options.tables - 1));  // the clock's
    if (const korvath::Outcome drawn =
            CheckTables(vars, options.density, p.world, p.seed, options.tables, options.mirror);
        !drawn.ok()) {
        errors << drawn.error << "\n";
        return std::nullopt;
    }
    return p;
}

// Draws table t (from 0) again, with the re-rolls given; tells a re-roll's note on `errors`.
void DrawTable(Globvars& vars, const Options& options, const Prepared& p, int t,
               std::ostream& errors) {
    (void)GenerateLayout(vars, options.density, p.world, p.seed + static_cast<std::uint32_t>(t),
                         options.mirror);
    // Each re-roll works on the layout the one before left, so the order of the list counts and a
    // sector may come twice. The result of GenerateLayout is dropped above because the same
    // arguments have passed CheckTables.
    for (const int sector : options.rerolls)
        if (const auto rerolled = Reroll(vars, sector); !rerolled.note.empty())
            errors << rerolled.note << "\n";
}

}  // namespace

// With re-rolls the one table is drawn here and printed as vars holds it; without them PrintTables
// draws and prints each table itself.
int PrintLayoutToFile(const Options& options, const korvath::SearchEnvironment& env,
                      std::ostream& out, std::ostream& errors) {
    Globvars vars;
    const std::optional<Prepared> p = Prepare(vars, options, env, errors);
    if (!p)
        return kMisuse;
    // The trial draw in Prepare knows nothing of re-rolls. ReadOutput lets them through for one
    // table only, so table 0 is the whole job.
    if (!options.rerolls.empty())
        DrawTable(vars, options, *p, 0, errors);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(options.paper));  // with the PDF printer's margins for it
    // The printer gets the name that pdf gives, not options.output itself. The printing runs
    // inside the argument of Finish, and the outcome that Finish returns is the one that counts.
    const korvath::PdfOutput pdf(options.output);
    printer.setOutputFileName(pdf.PrinterFileName());
    // LayoutTitle reads the layout in vars, so a single table must have been drawn by now.
    printer.setDocName(
        korvath::ToDisplay(options.tables == 1 ? LayoutTitle(vars) : "Korvath Terrain Layouts"));
    // Gathered while printing but told only after Finish has succeeded, so that out does not
    // announce pages of a run that failed.
    std::vector<std::string> lines;
    const korvath::Outcome printed = pdf.Finish(
        korvath::PrintOn(printer, {kPageWidthMm, kPageHeightMm}, [&](korvath::PrintCanvas& canvas) {
            if (!options.rerolls.empty()) {  // one table, as re-rolled
                lines.push_back(vars.WorldName + ": " + LayoutLine(vars));
                return PrintTerrain(canvas, vars, options.picture)
                           ? korvath::Outcome{}
                           : korvath::Outcome::Failed("The printer could not print the page.");
            }
            return PrintTables(canvas, vars, options.density, p->world, p->seed, options.tables,
                               options.mirror, &lines, options.picture);
        }));
    if (!printed.ok()) {
        errors << printed.error << "\n";
        return kMisuse;
    }
    for (const std::string& line : lines)
        out << line << "\n";
    return 0;
}

int LayoutsToText(const Options& options, const korvath::SearchEnvironment& env, std::ostream& out,
                  std::ostream& errors) {
    Globvars vars;
    const std::optional<Prepared> p = Prepare(vars, options, env, errors);
    if (!p)
        return kMisuse;
    // DrawTable replaces the layout in vars, so each one is written before the next is drawn.
    // LayoutText ends its last line itself, which makes the extra line end before later tables a
    // blank line.
    for (int t = 0; t < options.tables; ++t) {
        DrawTable(vars, options, *p, t, errors);
        out << (t > 0 ? "\n" : "") << LayoutText(vars);
    }
    return 0;
}

int LintToOutput(const Options& options, const korvath::SearchEnvironment& env, std::ostream& out,
                 std::ostream& errors) {
    // LintTarget is given errors for its reason, so an empty path leads to kMisuse without a
    // further message here.
    const auto path = korvath::LintTarget(
        options.lintTarget,
        korvath::CatalogueFolders(env, options.catalogue, std::nullopt, "terrain"),
        kTerrainFileName, "vaskel", errors);
    return path ? korvath::LintCommand(*path, LintTerrainCatalogue, out, errors) : kMisuse;
}

}  // namespace vaskel::cli
