#pragma once
// The shared state of the terrain generator: the world catalogue and the last layout.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/TextLists.h"

namespace vaskel {

inline constexpr int kMaxWorlds = 25;
inline constexpr int kRows = 5;
inline constexpr int kColumns = 3;
inline constexpr int kItemsPerWorld = 11;
inline constexpr int kSectors = 15;
// The table in inches unless terrain.ini's [Table] says otherwise: its length runs down the
// grid's five rows, its width across its three columns.
inline constexpr double kTableLength = 72;
inline constexpr double kTableWidth = 48;

struct Globvars {
    korvath::TextList WorldList;                // world names in catalogue order
    std::vector<korvath::TextList> WorldItems;  // item lines "name,count" of each world
    double TableLength = kTableLength;
    double TableWidth = kTableWidth;
    // SectorText[row][column], rows 0..4 from the top, columns 0..2 from the left: the item
    // names placed in the sector, joined by ",".
    std::array<std::array<std::string, kColumns>, kRows> SectorText;
    std::string WorldName;
    std::array<std::uint8_t, kSectors> DensityTable{};
    // The seed the last layout was drawn from ("Layout <number>"), and how many of its places
    // stayed empty because the world's stock ran out.
    std::uint32_t LayoutNumber = 0;
    int EmptyPlaces = 0;
    int Amount = 1;  // the amount of terrain it was drawn with: 1 ("less") to 3 ("more")
    // Per sector, numbered in the order they are filled (column by column, top to bottom; 0 is
    // the top left): the count its density entry gave, the world's items placed in it (by their
    // place in the world's list) and the places it left empty because the stock ran out.
    std::array<int, kSectors> SectorCount{};
    std::array<std::vector<int>, kSectors> SectorItems{};
    std::array<int, kSectors> SectorEmpty{};
    int World = -1;            // the index of the layout's world
    bool Mirrored = false;     // sector n holds what sector 14 - n holds
    std::vector<int> Rerolls;  // the sectors (1..15) drawn again, in the order they were
};

// The sector (0..14) that holds what sector n holds: its mirror, 14 - n, in a mirrored table;
// n itself otherwise.
inline int MirrorOf(const Globvars& vars, int n) {
    return vars.Mirrored ? kSectors - 1 - n : n;
}
// The item lines of the layout's world; nothing when no layout was drawn.
inline const korvath::TextList* LayoutWorldItems(const Globvars& vars) {
    if (vars.World < 0 || vars.World >= static_cast<int>(vars.WorldItems.size()))
        return nullptr;
    return &vars.WorldItems[static_cast<std::size_t>(vars.World)];
}

}  // namespace vaskel
