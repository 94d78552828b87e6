/*
 * Reads the terrain catalogue into Globvars and draws random table layouts from it. A load fills
 * the parallel lists WorldList and WorldItems, which must be in place before Generate picks a
 * world from them. Generate clears the old layout, sets the density table, takes a copy of the
 * world's stock and passes that copy through FillSector, sector after sector, so what one sector
 * takes is gone for the next. Randomness comes through a Draw, so the same seed, amount, mirroring
 * and catalogue repeat the same layout. The order and number of draws are therefore part of the
 * result: adding, dropping or moving one changes the table an existing layout number gives.
 */
#include "TerrainCatalogue.h"

#include <algorithm>
#include <memory>
#include <random>

#include "common/DataFolders.h"
#include "common/ProfileFile.h"
#include "common/TextFields.h"
#include "vaskel/core/TablePicture.h"

namespace vaskel {

using korvath::GetField;
using korvath::ProfileFile;

TerrainResult LoadTerrainCatalogue(Globvars& vars, const ProfileFile& file) {
    TerrainResult result;
    vars.WorldList = file.SectionValues("Worlds");
    if (vars.WorldList.size() > static_cast<std::size_t>(kMaxWorlds)) {
        // Counted before the resize, which loses the original length.
        result.worldsLeftOut = static_cast<int>(vars.WorldList.size()) - kMaxWorlds;
        vars.WorldList.resize(kMaxWorlds);
    }
    // Filled from the shortened WorldList, so index w means the same world in both lists.
    vars.WorldItems.clear();
    for (const std::string& world : vars.WorldList)
        vars.WorldItems.push_back(file.SectionValues(world));
    // Comes after WorldList is filled, because a [Table] section named there as a world does not
    // size the table.
    ReadTableSize(vars, file);
    return result;
}

namespace {

// No catalogue: no worlds, and the table as it is without one.
void ForgetCatalogue(Globvars& vars) {
    vars.WorldList.clear();
    vars.WorldItems.clear();
    vars.TableLength = kTableLength;
    vars.TableWidth = kTableWidth;
}

}  // namespace

TerrainResult LoadTerrainCatalogue(Globvars& vars, const std::filesystem::path& directory) {
    // Forgetting first means that a missing or unreadable file leaves no worlds from an earlier
    // load behind.
    ForgetCatalogue(vars);
    const std::filesystem::path path = directory / kTerrainFileName;
    std::error_code ec;
    // The error_code overload reports a failed check as false instead of throwing, so it ends in
    // the not-found message.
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
        ForgetCatalogue(vars);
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

// Fifteen equally likely item counts, one of which Generate draws for a sector: 4 in 15 give
// position, 6 in 15 one less, 5 in 15 none. Position 3 gives 3,3,2,2,2,0,0,0,0,0,2,2,2,3,3.
// Position must be at least 1, as the counts are unsigned bytes.
void SetDensity(Globvars& vars, int position) {
    const auto p = static_cast<std::uint8_t>(position);
    const auto q = static_cast<std::uint8_t>(position - 1);
    vars.DensityTable = {p, p, q, q, q, 0, 0, 0, 0, 0, q, q, q, p, p};
}

// The engine is shared because std::function copies its callable: copies of a Draw carry on one
// sequence rather than each repeating it.
Draw DrawFrom(std::shared_ptr<std::mt19937> engine) {
    return [engine](int n) {
        if (n <= 1) {
            (*engine)();  // a draw over one choice uses its output all the same
            return 0;
        }
        const std::uint64_t range = std::uint64_t{1} << 32;
        // The largest multiple of n within the engine's 2^32 outputs. Outputs from there up are
        // drawn again, since a bare remainder would favour the low results. For n = 11 the limit
        // is 4294967292, so the top four values are rejected.
        const std::uint64_t limit = range - range % static_cast<std::uint64_t>(n);
        std::uint64_t x = (*engine)();
        while (x >= limit)
            x = (*engine)();
        return static_cast<int>(x % static_cast<std::uint64_t>(n));
    };
}

Draw SeededDraw(std::uint32_t seed) {
    return DrawFrom(std::make_shared<std::mt19937>(seed));
}

Draw DrawFromSeeds(std::initializer_list<std::uint32_t> seeds) {
    // Named because the engine's constructor takes the sequence by non-const reference and cannot
    // bind a temporary.
    std::seed_seq sequence(seeds);
    return DrawFrom(std::make_shared<std::mt19937>(sequence));
}

// Stock is read from the second field of an item line. Places beyond a short list stay 0, so they
// are not drawn.
WorldStock StockOf(const korvath::TextList& items) {
    WorldStock stock{};
    for (int i = 0; i < kItemsPerWorld && i < static_cast<int>(items.size()); ++i)
        stock[static_cast<std::size_t>(i)] =
            korvath::NumberOf(GetField(items[static_cast<std::size_t>(i)], 2));
    return stock;
}

void FillSector(Globvars& vars, WorldStock& stock, int n, int count, const Draw& draw) {
    const int mirror = MirrorOf(vars, n);
    const long long need = mirror != n ? 2 : 1;  // a mirrored pair takes two of an item
    const auto any = [&] {
        return std::any_of(stock.begin(), stock.end(), [&](long long s) { return s >= need; });
    };
    const auto un = static_cast<std::size_t>(n);
    vars.SectorCount[un] = count;
    vars.SectorItems[un].clear();
    vars.SectorEmpty[un] = 0;
    for (int placed = 0; placed < count; ++placed) {
        // Must be checked before drawing: with no item holding enough stock, the redraw loop below
        // would not end.
        if (!any()) {
            // The stock is used up: this place and the rest of the sector stay empty.
            vars.SectorEmpty[un] = count - placed;
            break;
        }
        int i = draw(kItemsPerWorld);
        while (stock[static_cast<std::size_t>(i)] < need)
            i = draw(kItemsPerWorld);
        stock[static_cast<std::size_t>(i)] -= need;
        vars.SectorItems[un].push_back(i);
    }
    const korvath::TextList& items = vars.WorldItems[static_cast<std::size_t>(vars.World)];
    // Copies the result to the mirror and builds both texts. Where n is its own mirror the second
    // pass rebuilds the same text, which the clear keeps from doubling.
    for (const int k : {n, mirror}) {
        const auto uk = static_cast<std::size_t>(k);
        vars.SectorCount[uk] = vars.SectorCount[un];
        vars.SectorItems[uk] = vars.SectorItems[un];
        vars.SectorEmpty[uk] = vars.SectorEmpty[un];
        // Sectors run down the columns, so the remainder is the row and the quotient the column:
        // sector kRows is the top of the second column.
        std::string& text = vars.SectorText[uk % kRows][uk / kRows];
        text.clear();
        for (const int item : vars.SectorItems[uk]) {
            if (!text.empty())
                text += ',';
            text += GetField(items[static_cast<std::size_t>(item)], 1);
        }
    }
    // Summed afresh over the sectors, so filling one sector again does not count its old empty
    // places. A mirrored pair counts on both sides.
    vars.EmptyPlaces = 0;
    for (const int empty : vars.SectorEmpty)
        vars.EmptyPlaces += empty;
}

// A negative world means the drawn one. The old sectors are cleared before the checks, so a
// failure leaves an empty layout, while WorldName, World and Mirrored keep their former values.
korvath::Outcome Generate(Globvars& vars, int position, int world, const Draw& draw,
                          bool mirrored) {
    for (auto& row : vars.SectorText)
        row.fill({});
    vars.SectorCount.fill(0);
    vars.SectorEmpty.fill(0);
    for (auto& items : vars.SectorItems)
        items.clear();
    vars.EmptyPlaces = 0;
    vars.Amount = position;
    vars.Rerolls.clear();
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
    // FillSector draws indexes up to kItemsPerWorld and looks them up in this list, so a shorter
    // one would be read past its end. Items after the eleventh are not used.
    if (items.size() < static_cast<std::size_t>(kItemsPerWorld)) {
        return korvath::Outcome::Failed("The world \"" + name + "\" lists " +
                                        std::to_string(items.size()) +
                                        " terrain items; it needs eleven.");
    }
    WorldStock stock = StockOf(items);
    if (std::none_of(stock.begin(), stock.end(), [](long long s) { return s > 0; }))
        return korvath::Outcome::Failed("The world \"" + name + "\" has no terrain in stock.");
    vars.WorldName = name;
    // Set before the loop, as FillSector takes the item names from vars.World.
    vars.World = world;
    vars.Mirrored = mirrored;
    // Column by column, top to bottom: sector n. A mirrored table draws the first of each pair
    // and gives its mirror the same items.
    for (int n = 0; n < kSectors; ++n) {
        if (MirrorOf(vars, n) < n)
            continue;  // drawn with its pair
        // The count is drawn before the sector's items, from the same sequence.
        const int count = vars.DensityTable[static_cast<std::size_t>(draw(kSectors))];
        FillSector(vars, stock, n, count, draw);
    }
    return {};
}

korvath::Outcome GenerateLayout(Globvars& vars, int position, int world, std::uint32_t seed,
                                bool mirrored) {
    const korvath::Outcome result = Generate(vars, position, world, SeededDraw(seed), mirrored);
    // The number is stored on success, so a failed attempt leaves the previous one.
    if (result.ok())
        vars.LayoutNumber = seed;
    return result;
}

// Gives, for example, "Layout 12 · amount 2 of 3 · mirrored · re-rolled 4, 7 · 3 empty"; the last
// three parts appear when they apply.
std::string LayoutLine(const Globvars& vars) {
    std::string line = "Layout " + std::to_string(vars.LayoutNumber) + " \xc2\xb7 amount " +
                       std::to_string(vars.Amount) + " of 3";
    if (vars.Mirrored)
        line += " \xc2\xb7 mirrored";
    for (std::size_t k = 0; k < vars.Rerolls.size(); ++k)
        line += (k == 0 ? " \xc2\xb7 re-rolled " : ", ") + std::to_string(vars.Rerolls[k]);
    if (vars.EmptyPlaces > 0)
        line += " \xc2\xb7 " + std::to_string(vars.EmptyPlaces) + " empty";
    return line;
}

// The first of equal names wins. Not found is -1, which Generate would take as a request for a
// drawn world, so callers need to tell the two apart.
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
