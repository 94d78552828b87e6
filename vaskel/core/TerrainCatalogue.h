#pragma once
// Reading "terrain.ini", the density table and the generation of a layout.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/Result.h"
#include "vaskel/core/Globvars.h"

namespace korvath {
class ProfileFile;
}

namespace vaskel {

inline constexpr const char* kTerrainFileName = "terrain.ini";

// How a terrain catalogue was read: its error is what to tell the player when it was found in
// no folder or could not be read.
struct TerrainFound {
    int worldsLeftOut = 0;  // worlds listed beyond the 25 kept
};
using TerrainResult = korvath::Result<TerrainFound>;

// Reads the worlds and their items from "terrain.ini" in `directory`. A missing file leaves
// the lists empty. At most 25 worlds are taken; further ones are left out of both lists.
TerrainResult LoadTerrainCatalogue(Globvars& vars, const std::filesystem::path& directory);
// Reads "terrain.ini" from the first of the folders that holds one (korvath::CatalogueFolders
// gives them); an error naming the folders tried, with the lists empty, when none does.
TerrainResult FindAndLoadTerrainCatalogue(Globvars& vars,
                                          const std::vector<std::filesystem::path>& folders);
TerrainResult LoadTerrainCatalogue(Globvars& vars, const korvath::ProfileFile& file);
// "terrain.ini lists 30 worlds: the first 25 are kept, 5 left out.", or "" when none was.
std::string WorldsLeftOutMessage(const TerrainResult& result);

// The 15 entries p, p, p-1, p-1, p-1, 0 x 5, p-1, p-1, p-1, p, p for bar position p (1..3).
void SetDensity(Globvars& vars, int position);

// A uniform whole number from 0 to n - 1.
using Draw = std::function<int(int n)>;

// The draws of a layout from a seed: std::mt19937, each output mapped to 0 .. n - 1 by
// rejection (outputs at or above the largest multiple of n are drawn again), so that a seed
// gives the same layout on every build and library. A draw over one choice (n = 1) uses one
// output too.
Draw SeededDraw(std::uint32_t seed);
// The same mapping over any engine.
Draw DrawFrom(std::shared_ptr<std::mt19937> engine);
// The same mapping over std::mt19937 seeded through std::seed_seq{seeds...}.
Draw DrawFromSeeds(std::initializer_list<std::uint32_t> seeds);

// The stock of each of a world's eleven items, as its lines give it.
using WorldStock = std::array<long long, kItemsPerWorld>;
WorldStock StockOf(const korvath::TextList& items);
// Sector n (0..14, in the order sectors are filled) of the layout's world draws `count` items
// from `stock`, each with equal chance among those that still have stock (drawn again while
// the one drawn has none), and shows them; when the stock runs out the rest of its places stay
// empty. In a mirrored table, sector 14 - n gets the same items and each takes two of the stock.
void FillSector(Globvars& vars, WorldStock& stock, int n, int count, const Draw& draw);

inline constexpr const char* kNoWorldMessage = "There is no world to generate terrain from.";
inline constexpr const char* kChooseWorldMessage = "Choose a world first.";

// Fills SectorText, WorldName and EmptyPlaces. `world` is the index of the chosen world, or -1
// to take the world drawn: the first draw, over the worlds, is always made. Column by column, top
// to bottom, each sector draws its count from the density table and its items with equal chance
// among the eleven that still have stock. When the stock runs out, every sector still draws its
// count, nothing more is placed, and the places left empty are counted. A world with no stock at
// all is refused.
// Mirrored: sector n holds what sector 14 - n holds (the table is the same turned half round):
// each pair is drawn when its first sector comes, taking two of each item's stock, and the
// middle sector alone.
korvath::Outcome Generate(Globvars& vars, int position, int world, const Draw& draw,
                          bool mirrored = false);
// The same, drawn from a seed, which becomes the layout's number; `position` is kept as the
// layout's amount.
korvath::Outcome GenerateLayout(Globvars& vars, int position, int world, std::uint32_t seed,
                                bool mirrored = false);

// "Layout 1234567 · amount 3 of 3", then "· mirrored", "· re-rolled 7, 12, 7" and "· 6 empty"
// when they hold: the number, the world and this line are all it takes to draw the table again.
std::string LayoutLine(const Globvars& vars);
// The index of the world of that name (compared as displayed), or -1.
int WorldIndex(const Globvars& vars, std::string_view name);

}  // namespace vaskel
