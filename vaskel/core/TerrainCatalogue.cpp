#include "TerrainCatalogue.h"

#include <memory>
#include <random>

#include "common/DataFolders.h"
#include "common/ProfileFile.h"
#include "common/TextFields.h"

namespace vaskel {

using korvath::GetField;
using korvath::ProfileFile;

TerrainResult LoadTerrainCatalogue(Globvars& vars, const ProfileFile& file) {
    TerrainResult result;
    vars.WorldList = file.SectionValues("Worlds");
    if (vars.WorldList.size() > static_cast<std::size_t>(kMaxWorlds)) {
        result.worldsLeftOut = static_cast<int>(vars.WorldList.size()) - kMaxWorlds;
        vars.WorldList.resize(kMaxWorlds);
    }
    vars.WorldItems.clear();
    for (const std::string& world : vars.WorldList)
        vars.WorldItems.push_back(file.SectionValues(world));
    return result;
}

TerrainResult LoadTerrainCatalogue(Globvars& vars, const std::filesystem::path& directory) {
    vars.WorldList.clear();
    vars.WorldItems.clear();
    const std::filesystem::path path = directory / kTerrainFileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return TerrainResult::Failed(
            korvath::NotFoundMessage(kTerrainFileName, "vaskel", {directory}, false));
    std::string error;
    if (const auto file = ProfileFile::Load(path, error))
        return LoadTerrainCatalogue(vars, *file);
    return TerrainResult::Failed("The terrain.ini file in " + directory.string() +
                                 " cannot be read: " + error + ".");
}

TerrainResult FindAndLoadTerrainCatalogue(Globvars& vars,
                                          const std::vector<std::filesystem::path>& folders) {
    const auto folder = korvath::FirstFolderHolding(folders, kTerrainFileName);
    if (!folder) {
        vars.WorldList.clear();
        vars.WorldItems.clear();
        return TerrainResult::Failed(
            korvath::NotFoundMessage(kTerrainFileName, "vaskel", folders, false));
    }
    return LoadTerrainCatalogue(vars, *folder);
}

std::string WorldsLeftOutMessage(const TerrainResult& result) {
    if (result.worldsLeftOut <= 0)
        return {};
    return "terrain.ini lists " + std::to_string(kMaxWorlds + result.worldsLeftOut) +
           " worlds: the first " + std::to_string(kMaxWorlds) + " are kept, " +
           std::to_string(result.worldsLeftOut) + " left out.";
}

void SetDensity(Globvars& vars, int position) {
    const auto p = static_cast<std::uint8_t>(position);
    const auto q = static_cast<std::uint8_t>(position - 1);
    vars.DensityTable = {p, p, q, q, q, 0, 0, 0, 0, 0, q, q, q, p, p};
}

Draw SeededDraw(std::uint32_t seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int n) {
        if (n <= 1) {
            (*engine)();  // a draw over one choice uses its output all the same
            return 0;
        }
        const std::uint64_t range = std::uint64_t{1} << 32;
        const std::uint64_t limit = range - range % static_cast<std::uint64_t>(n);
        std::uint64_t x = (*engine)();
        while (x >= limit)
            x = (*engine)();
        return static_cast<int>(x % static_cast<std::uint64_t>(n));
    };
}

korvath::Outcome Generate(Globvars& vars, int position, int world, const Draw& draw) {
    for (auto& row : vars.SectorText)
        row.fill({});
    vars.EmptyPlaces = 0;
    vars.Amount = position;
    SetDensity(vars, position);
    const int worlds = static_cast<int>(vars.WorldList.size());
    // The world is always drawn, and used only when none was chosen: a number gives the same
    // table whether its world was drawn or chosen.
    const int drawn = worlds > 0 ? draw(worlds) : -1;
    if (world < 0)
        world = drawn;
    if (world < 0 || world >= worlds)
        return korvath::Outcome::Failed(kNoWorldMessage);

    const std::string& name = vars.WorldList[static_cast<std::size_t>(world)];
    const korvath::TextList& items = vars.WorldItems[static_cast<std::size_t>(world)];
    if (items.size() < static_cast<std::size_t>(kItemsPerWorld)) {
        return korvath::Outcome::Failed("The world \"" + name + "\" lists " +
                                        std::to_string(items.size()) +
                                        " terrain items; it needs eleven.");
    }
    std::array<long long, kItemsPerWorld> stock{};
    long long left = 0;
    for (int i = 0; i < kItemsPerWorld; ++i) {
        stock[static_cast<std::size_t>(i)] =
            korvath::NumberOf(GetField(items[static_cast<std::size_t>(i)], 2));
        left += std::max(0LL, stock[static_cast<std::size_t>(i)]);
    }
    if (left == 0)
        return korvath::Outcome::Failed("The world \"" + name + "\" has no terrain in stock.");
    vars.WorldName = name;

    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const int n = vars.DensityTable[static_cast<std::size_t>(draw(kSectors))];
            std::string& text =
                vars.SectorText[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            for (int placed = 0; placed < n; ++placed) {
                if (left == 0) {
                    // The stock is used up: this place and the rest of the sector stay empty.
                    vars.EmptyPlaces += n - placed;
                    break;
                }
                int i = draw(kItemsPerWorld);
                while (stock[static_cast<std::size_t>(i)] <= 0)
                    i = draw(kItemsPerWorld);
                --stock[static_cast<std::size_t>(i)];
                --left;
                if (placed > 0)
                    text += ',';
                text += GetField(items[static_cast<std::size_t>(i)], 1);
            }
        }
    }
    return {};
}

korvath::Outcome GenerateLayout(Globvars& vars, int position, int world, std::uint32_t seed) {
    const korvath::Outcome result = Generate(vars, position, world, SeededDraw(seed));
    if (result.ok())
        vars.LayoutNumber = seed;
    return result;
}

std::string LayoutLine(const Globvars& vars) {
    std::string line = "Layout " + std::to_string(vars.LayoutNumber) + " \xc2\xb7 amount " +
                       std::to_string(vars.Amount) + " of 3";
    if (vars.EmptyPlaces > 0)
        line += " \xc2\xb7 " + std::to_string(vars.EmptyPlaces) + " empty";
    return line;
}

int WorldIndex(const Globvars& vars, std::string_view name) {
    // Compared as displayed: a name in Windows-1252 is chosen by its UTF-8 spelling.
    const std::string wanted = korvath::Utf8Text(name);
    for (std::size_t w = 0; w < vars.WorldList.size(); ++w) {
        if (korvath::Utf8Text(vars.WorldList[w]) == wanted)
            return static_cast<int>(w);
    }
    return -1;
}

}  // namespace vaskel
