#pragma once
// The texts of the army tree and the army total, built from the five chains without any
// widget: groups (level 0), units (1), squads (2), a squad's detail lines (3) and the entries
// under "Weapons" and "Special Abilities" (4). The window turns the lines into items.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ordovan/core/ComVars.h"

namespace ordovan {

struct TreeLine {
    TreeLine(int level, RecordId record, std::uint32_t start, std::uint32_t size)
        : record(record), level(level), start(start), size(size) {}
    // The record the line stands for: the group's index for a group, the Id of a unit or a
    // squad; 0 for the lines below a squad. Identities are counted from 1 and never reach
    // 2^60: the level shares the record's eight bytes (an army's tree has millions of lines).
    RecordId record : 60;
    int level : 4;
    // Where the line's text lies in ArmyTreeTexts::text.
    std::uint32_t start;
    std::uint32_t size;
};
static_assert(sizeof(TreeLine) == 16);

// The lines with their texts one after another in one buffer: an army of a million lines is
// a few allocations, not one per line.
struct ArmyTreeTexts {
    std::vector<TreeLine> lines;  // depth-first, parents before their children
    std::string text;
    std::int32_t total = 0;  // sum of SquadTotal over all squads, saturated

    std::string_view Text(const TreeLine& line) const {
        return std::string_view(text).substr(line.start, line.size);
    }
    std::string_view Text(std::size_t i) const { return Text(lines[i]); }
    // Adds a line whose text is made by `write` appending to the buffer.
    template <typename Write>
    void Add(int level, RecordId record, Write&& write) {
        const std::size_t start = text.size();
        write(text);
        lines.push_back({level, record, static_cast<std::uint32_t>(start),
                         static_cast<std::uint32_t>(text.size() - start)});
    }
    void Add(int level, std::string_view line, RecordId record = 0) {
        Add(level, record, [line](std::string& out) { out += line; });
    }
};

// Appends the lines of one unit (level 1 and below) and adds its squads to `total`.
void AddUnitToTree(const ComVars& vars, const UnitRec& unit, ArmyTreeTexts& tree);
ArmyTreeTexts BuildArmyTree(const ComVars& vars);

// Appends "Characteristics ->  WS:4   BS:4 ...   RA:-", the characteristics line of a squad.
void AppendCharacteristicsLine(const ModelRec& squad, std::string& out);
// The decimal text of an armour value, "-" for 0.
std::string ArmourText(std::uint8_t value);
// A squad's value k of the stats row: the nine characteristics (0..8, fields of Chars as
// written), then front, side and rear armour (9..11, ArmourText); all "?" for a squad whose
// troop type the catalogue does not hold (kUnknownChars).
std::string SquadValue(const ModelRec& squad, int k);
// The text after a squad's name in the tree for a squad whose troop type the catalogue lacks.
inline constexpr const char* kNotInCatalogueMark = " (not in the catalogue)";
// The stats row the unit and squad dialogs show: name, points, the nine characteristics
// (fields of Chars as written) and the three armour values ("-" for 0).
std::vector<std::string> StatsCells(const std::string& name, const std::string& points,
                                    const std::string& chars, std::uint8_t front, std::uint8_t side,
                                    std::uint8_t rear);

}  // namespace ordovan
