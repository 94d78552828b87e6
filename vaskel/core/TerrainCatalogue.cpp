#include "TerrainCatalogue.h"

#include "common/ProfileFile.h"
#include "common/TextFields.h"

namespace vaskel {

using korvath::GetField;
using korvath::ProfileFile;

void LoadTerrainCatalogue(Globvars& vars, const ProfileFile& file) {
    vars.WorldList = file.SectionValues("Worlds");
    if (vars.WorldList.size() > static_cast<std::size_t>(kMaxWorlds))
        vars.WorldList.resize(kMaxWorlds);
    vars.WorldItems.clear();
    for (const std::string& world : vars.WorldList)
        vars.WorldItems.push_back(file.SectionValues(world));
}

void LoadTerrainCatalogue(Globvars& vars, const std::filesystem::path& directory) {
    vars.WorldList.clear();
    vars.WorldItems.clear();
    const std::filesystem::path path = directory / kTerrainFileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return;
    std::string error;
    if (const auto file = ProfileFile::Load(path, error))
        LoadTerrainCatalogue(vars, *file);
}

void SetDensity(Globvars& vars, int position) {
    const auto p = static_cast<std::uint8_t>(position);
    const auto q = static_cast<std::uint8_t>(position - 1);
    vars.DensityTable = {p, p, q, q, q, 0, 0, 0, 0, 0, q, q, q, p, p};
}

GenerateResult Generate(Globvars& vars, int position, int world, const Draw& draw) {
    for (auto& row : vars.SectorText)
        row.fill({});
    SetDensity(vars, position);
    const int worlds = static_cast<int>(vars.WorldList.size());
    if (world < 0 && worlds > 0)
        world = draw(worlds);
    if (world < 0 || world >= worlds)
        return {false, kNoWorldMessage};

    const korvath::TextList& items = vars.WorldItems[static_cast<std::size_t>(world)];
    if (items.size() < static_cast<std::size_t>(kItemsPerWorld)) {
        return {false, "The world \"" + vars.WorldList[static_cast<std::size_t>(world)] +
                           "\" lists " + std::to_string(items.size()) +
                           " terrain items; it needs eleven."};
    }
    std::array<long long, kItemsPerWorld> stock{};
    long long left = 0;
    for (int i = 0; i < kItemsPerWorld; ++i) {
        stock[static_cast<std::size_t>(i)] =
            korvath::NumberOf(GetField(items[static_cast<std::size_t>(i)], 2));
        left += std::max(0LL, stock[static_cast<std::size_t>(i)]);
    }
    vars.WorldName = vars.WorldList[static_cast<std::size_t>(world)];

    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const int n = vars.DensityTable[static_cast<std::size_t>(draw(kSectors))];
            std::string& text =
                vars.SectorText[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            for (int placed = 0; placed < n; ++placed) {
                if (left == 0)
                    return {true, {}};  // stock used up: the rest stays empty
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
    return {true, {}};
}

}  // namespace vaskel
