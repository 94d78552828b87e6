/*
 * Works on a layout that Globvars already holds: draws one sector again, writes the layout as
 * text, and counts its pieces for one table or over an event. Callers number sectors from 1 to 15,
 * the arrays from 0 to 14, and items are kept as indexes into the world's list, where their names
 * are looked up. Reroll alone changes the layout; it also records itself in vars.Rerolls, which
 * the next re-roll of that sector depends on.
 */
#include "LayoutChanges.h"

#include <algorithm>

#include "common/TextFields.h"
#include "vaskel/core/TerrainCatalogue.h"

namespace vaskel {

Draw RerollDraw(std::uint32_t number, int sector, int times) {
    return DrawFromSeeds(
        {number, static_cast<std::uint32_t>(sector), static_cast<std::uint32_t>(times)});
}

korvath::Result<Rerolled> Reroll(Globvars& vars, int sector) {
    using Failed = korvath::Result<Rerolled>;
    if (sector < 1 || sector > kSectors)
        return Failed::Failed("There is no sector " + std::to_string(sector) +
                              "; sectors are numbered 1 to 15.");
    const korvath::TextList* items = LayoutWorldItems(vars);
    if (items == nullptr)
        return Failed::Failed("There is no layout to re-roll.");
    const int n = sector - 1;
    const int mirror = MirrorOf(vars, n);
    // Starts from the world's full stock and takes off what the other sectors hold. In a mirrored
    // table both halves of the pair are passed over, since both get new items.
    WorldStock stock = StockOf(*items);
    for (int k = 0; k < kSectors; ++k) {
        if (k == n || k == mirror)
            continue;  // its items go back to the stock
        for (const int item : vars.SectorItems[static_cast<std::size_t>(k)])
            --stock[static_cast<std::size_t>(item)];
    }
    // Counted before the push_back below. In 7,12,7 the first re-roll of sector 7 draws with times
    // 0 and the second with times 1, so the second has draws of its own.
    const int times =
        static_cast<int>(std::count(vars.Rerolls.begin(), vars.Rerolls.end(), sector));
    const Draw draw = RerollDraw(vars.LayoutNumber, sector, times);
    // The first draw picks one of the 15 density entries and FillSector goes on from there.
    // Swapping the two would change what a layout number gives.
    const int count = vars.DensityTable[static_cast<std::size_t>(draw(kSectors))];
    FillSector(vars, stock, n, count, draw);
    vars.Rerolls.push_back(sector);
    Failed done;
    if (const int empty = vars.SectorEmpty[static_cast<std::size_t>(n)]; empty > 0)
        done.note = "Sector " + std::to_string(sector) + ": no stock left for " +
                    std::to_string(empty) + (empty == 1 ? " place." : " places.");
    return done;
}

std::optional<std::vector<int>> ParseRerolls(std::string_view text) {
    std::vector<int> sectors;
    for (const std::string_view field : korvath::SplitFields(text)) {
        const std::int32_t n = korvath::NumberOf(field);
        // The number is written back and compared with the field, so only its plain spelling
        // passes: 07 is refused although 7 is in range.
        if (n < 1 || n > kSectors || korvath::DecimalText(n) != field)
            return std::nullopt;
        sectors.push_back(static_cast<int>(n));
    }
    return sectors;
}

std::string LayoutText(const Globvars& vars) {
    std::string text = vars.WorldName + ": " + LayoutLine(vars) + "\n";
    const korvath::TextList* items = LayoutWorldItems(vars);
    for (int n = 0; n < kSectors; ++n) {
        text += std::to_string(n + 1) + ":";
        const std::vector<int>& placed = vars.SectorItems[static_cast<std::size_t>(n)];
        for (std::size_t k = 0; k < placed.size() && items != nullptr; ++k)
            text += (k == 0 ? " " : ", ") +
                    korvath::GetField((*items)[static_cast<std::size_t>(placed[k])], 1);
        text += "\n";
    }
    return text;
}

// Needs a drawn layout, as vars.World is used directly as an index. Both sectors of a mirrored
// pair count, each with its own pieces.
Pieces PiecesOf(const Globvars& vars) {
    Pieces pieces;
    const korvath::TextList& items = vars.WorldItems[static_cast<std::size_t>(vars.World)];
    for (const std::vector<int>& placed : vars.SectorItems)
        for (const int item : placed)
            ++pieces[korvath::GetField(items[static_cast<std::size_t>(item)], 1)];
    return pieces;
}

// If one table takes 2 of an item and the next takes 3, its most is 3 and its total 5. The table
// is moved into the list last, after its pieces have been read.
void EventNeeds::Add(const Globvars& vars) {
    EventTable table{vars.WorldName, LayoutLine(vars), PiecesOf(vars)};
    auto& needs = perWorld[table.world];
    for (const auto& [item, count] : table.pieces) {
        ItemNeed& need = needs[item];
        need.most = std::max(need.most, count);
        need.total += count;
    }
    tables.push_back(std::move(table));
}

}  // namespace vaskel
