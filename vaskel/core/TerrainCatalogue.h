#pragma once
// Reading "terrain.ini", the density table and the generation of a layout.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "vaskel/core/Globvars.h"

namespace korvath {
class ProfileFile;
}

namespace vaskel {

inline constexpr const char* kTerrainFileName = "terrain.ini";

// Reads the worlds and their items from "terrain.ini" in `directory`. A missing file leaves
// the lists empty. At most 25 worlds are taken; further ones are left out of both lists.
void LoadTerrainCatalogue(Globvars& vars, const std::filesystem::path& directory);
void LoadTerrainCatalogue(Globvars& vars, const korvath::ProfileFile& file);

// The 15 entries p, p, p-1, p-1, p-1, 0 x 5, p-1, p-1, p-1, p, p for bar position p (1..3).
void SetDensity(Globvars& vars, int position);

// A uniform whole number from 0 to n - 1.
using Draw = std::function<int(int n)>;

inline constexpr const char* kNoWorldMessage = "There is no world to generate terrain from.";

struct GenerateResult {
    bool ok = false;
    std::string message;  // why nothing was generated
};

// Fills SectorText and WorldName. `world` is the index of the chosen world, or -1 to draw one
// at random. Column by column, top to bottom, each sector draws its count from the density
// table and its items with equal chance among the eleven that still have stock. When the stock
// runs out, the remaining places stay empty.
GenerateResult Generate(Globvars& vars, int position, int world, const Draw& draw);

}  // namespace vaskel
