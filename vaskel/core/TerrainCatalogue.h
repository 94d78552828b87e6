#pragma once
// Reading "terrain.ini", the density table and the generation of a layout.

#include <cstdint>
#include <filesystem>
#include <functional>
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

// Reads the worlds and their items from "terrain.ini" in `directory`. A missing file leaves
// the lists empty. At most 25 worlds are taken; further ones are left out of both lists.
void LoadTerrainCatalogue(Globvars& vars, const std::filesystem::path& directory);
// Reads "terrain.ini" from the first of the folders that holds one (korvath::CatalogueFolders
// gives them); false, with the lists empty, when none does.
bool FindAndLoadTerrainCatalogue(Globvars& vars, const std::vector<std::filesystem::path>& folders);
void LoadTerrainCatalogue(Globvars& vars, const korvath::ProfileFile& file);

// The 15 entries p, p, p-1, p-1, p-1, 0 x 5, p-1, p-1, p-1, p, p for bar position p (1..3).
void SetDensity(Globvars& vars, int position);

// A uniform whole number from 0 to n - 1.
using Draw = std::function<int(int n)>;

// The draws of a layout from a seed: std::mt19937, each output mapped to 0 .. n - 1 by
// rejection (outputs at or above the largest multiple of n are drawn again), so that a seed
// gives the same layout on every build and library.
Draw SeededDraw(std::uint32_t seed);

inline constexpr const char* kNoWorldMessage = "There is no world to generate terrain from.";


// Fills SectorText, WorldName and EmptyPlaces. `world` is the index of the chosen world, or -1
// to draw one at random. Column by column, top to bottom, each sector draws its count from the
// density table and its items with equal chance among the eleven that still have stock. When
// the stock runs out, every sector still draws its count, nothing more is placed, and the
// places left empty are counted. A world with no stock at all is refused.
korvath::Outcome Generate(Globvars& vars, int position, int world, const Draw& draw);
// The same, drawn from a seed, which becomes the layout's number.
korvath::Outcome GenerateLayout(Globvars& vars, int position, int world, std::uint32_t seed);

// "Layout 1234567", and "· stock ran out: 6 places left empty" after it when some were.
std::string LayoutLine(const Globvars& vars);
// The index of the world of that name, or -1.
int WorldIndex(const Globvars& vars, std::string_view name);

}  // namespace vaskel
