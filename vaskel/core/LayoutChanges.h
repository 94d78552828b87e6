#pragma once
// What is done with a layout once drawn: a sector drawn again (its re-roll), the layout as
// text, and what an event's tables need of each item.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Result.h"
#include "vaskel/core/Globvars.h"

namespace vaskel {

// The draws of the `times`-th re-roll (from 0) of a sector (1..15) of layout `number`:
// std::mt19937 seeded through std::seed_seq{number, sector, times}, mapped as the layout's draws.
using Draw = std::function<int(int n)>;
Draw RerollDraw(std::uint32_t number, int sector, int times);

// Draws sector `sector` (1..15, in the order sectors are filled) again: its items go back to
// the stock (the world's, less what every other sector holds), then it draws a density entry
// and that many items as a sector of the layout does, from RerollDraw (times: how often it was
// re-rolled before). In a mirrored table its mirror gets the same items. The layout's line
// names the re-roll. Its note tells what to say: "" or "Sector 7: no stock left for 2 places.".
// Refused for a sector that does not exist or a layout not drawn.
struct Rerolled {
    std::string note;
};
korvath::Result<Rerolled> Reroll(Globvars& vars, int sector);

// Sector numbers as the command line gives them: "7,12,7"; nothing when one is not 1 to 15.
std::optional<std::vector<int>> ParseRerolls(std::string_view text);

// The layout as text: "<world>: <layout line>", then "N: item, item" for the sectors 1 to 15
// in the order they are filled ("N:" when empty), each line ended by "\n".
std::string LayoutText(const Globvars& vars);

// The pieces one table takes: item name -> how many.
using Pieces = std::map<std::string, int>;
Pieces PiecesOf(const Globvars& vars);

// What an event's tables need: each table's line and pieces, and per world and item the most
// one table takes and the total over all tables.
struct EventTable {
    std::string world;
    std::string line;  // the layout's line
    Pieces pieces;
};
struct ItemNeed {
    int most = 0;
    int total = 0;
};
struct EventNeeds {
    std::vector<EventTable> tables;
    std::map<std::string, std::map<std::string, ItemNeed>> perWorld;  // world -> item -> need
    void Add(const Globvars& vars);
};

}  // namespace vaskel
