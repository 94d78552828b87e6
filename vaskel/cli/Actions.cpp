#include "Actions.h"

#include <QPrinter>
#include <chrono>

#include "common/TextFields.h"
#include "common/qt/PainterCanvas.h"
#include "common/qt/PdfFile.h"
#include "vaskel/core/TerrainCatalogue.h"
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
    const std::uint32_t seed = options.seed.value_or(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    const korvath::Outcome result = GenerateLayout(vars, options.density, world, seed);
    if (!result.ok()) {
        errors << result.error << "\n";
        return kMisuse;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(options.output.string()));
    printer.setDocName(QString::fromStdString(LayoutTitle(vars)));
    korvath::PainterCanvas canvas(printer, &printer);
    if (!PrintTerrain(canvas, vars)) {
        errors << "Cannot write \"" << options.output.string() << "\".\n";
        return kMisuse;
    }
    if (const korvath::Outcome written = korvath::CheckPdfFile(printer.outputFileName());
        !written.ok()) {
        errors << "Cannot write \"" << options.output.string() << "\": " << written.error << "\n";
        return kMisuse;
    }
    out << vars.WorldName << ": " << LayoutLine(vars) << "\n";
    return 0;
}

}  // namespace vaskel::cli
