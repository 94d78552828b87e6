/*
 * Walks a parsed terrain catalogue and gathers messages on entries the generator would drop,
 * replace with a default or read in another way. LintTerrainCatalogue checks the raw bytes and
 * repeats, then loads the same file into a scratch Globvars, so that footprints are measured
 * against the table size the generator would use. It then goes through [Worlds], hands each kept
 * world that has a section to LintWorld, and last looks at the remaining sections. The helpers
 * append to one shared message list, which is in order of discovery until the final sort.
 */
#include "TerrainLint.h"

#include <set>

#include "common/ProfileFile.h"
#include "common/TextFields.h"
#include "common/TextLists.h"
#include "vaskel/core/Globvars.h"
#include "vaskel/core/TablePicture.h"
#include "vaskel/core/TerrainCatalogue.h"

namespace vaskel {

using korvath::LintMessage;
using korvath::ProfileFile;

namespace {

// A layout at "more" places up to this many items (the density table's sum at position 3).
constexpr long long kMostPlaced = 45;

// The first section whose name matches without regard to case, as the index that Entries and
// SectionLine take; nullopt when there is none.
std::optional<std::size_t> SectionIndex(const ProfileFile& file, std::string_view name) {
    const auto& names = file.SectionNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (korvath::EqualNoCase(names[i], name))
            return i;
    }
    return std::nullopt;
}

// An item's footprint, its third field, as the picture reads it on the table given.
void LintFootprint(const std::vector<std::string_view>& fields, std::size_t line,
                   const Globvars& table, std::vector<LintMessage>& messages) {
    // An item may leave its footprint out, so a missing third field is not reported.
    if (fields.size() < 3)
        return;
    const std::string item(fields[0]);
    const auto footprint = ParseFootprint(fields[2]);
    if (!footprint) {
        messages.push_back({line, false,
                            "the footprint \"" + std::string(fields[2]) + "\" of \"" + item +
                                "\" is not width x depth in inches, then rect or round (as 6x4 "
                                "round): the picture draws it " +
                                InchesText(kDefaultFootprint.width) + " x " +
                                InchesText(kDefaultFootprint.depth) + " in"});
    } else if (const Footprint room = SectorRoom(table.TableLength, table.TableWidth);
               footprint->width > room.width || footprint->depth > room.depth) {
        // Width is held against width and depth against depth, without turning the piece, and an
        // exact fit passes. In a room of 12 x 12, a 6x13 piece is reported for its depth alone and
        // a 12x12 piece is not.
        messages.push_back({line, false,
                            "the footprint of \"" + item + "\" is larger than a sector holds (" +
                                InchesText(room.width) + " x " + InchesText(room.depth) +
                                " in): the picture lists it beside its sector"});
    }
    if (fields.size() > 3)
        messages.push_back(
            {line, false,
             "the item \"" + item + "\" has fields after its footprint: they are never read"});
}

// [Table]: its length and width in inches, and nothing else.
void LintTable(const ProfileFile& file, std::size_t section, std::vector<LintMessage>& messages) {
    for (const ProfileFile::Entry& entry : file.Entries(section)) {
        if (entry.value.empty())
            continue;
        const std::size_t line = file.LineOf(entry.key);
        // Once other keys have been reported, false can only mean Width, so this one flag picks
        // both the wording and the default size in the message below.
        const bool length = korvath::EqualNoCase(entry.key, "Length");
        if (!length && !korvath::EqualNoCase(entry.key, "Width"))
            messages.push_back({line, false,
                                "[Table] reads Length and Width: \"" + std::string(entry.key) +
                                    "\" is never read"});
        else if (!ParseInches(entry.value, kLongestTable))
            messages.push_back({line, false,
                                "the table's " + std::string(length ? "length" : "width") + " \"" +
                                    std::string(entry.value) +
                                    "\" is not inches from more than 0 to 240: the table is " +
                                    InchesText(length ? kTableLength : kTableWidth) + " in " +
                                    (length ? "long" : "across")});
    }
}

// Checks the items one by one while counting them and adding up their stock, then judges the world
// as a whole on its header line. Only the first eleven items with a value add to the stock.
void LintWorld(const ProfileFile& file, std::size_t section, const std::string& name,
               const Globvars& table, std::vector<LintMessage>& messages) {
    int items = 0;
    long long stock = 0;
    for (const ProfileFile::Entry& entry : file.Entries(section)) {
        if (entry.value.empty())
            continue;
        const std::size_t line = file.LineOf(entry.key);
        // Counted before any check, so an item without a name or stock still takes one of the
        // eleven places.
        ++items;
        if (items > kItemsPerWorld) {
            messages.push_back({line, false,
                                "the world \"" + name +
                                    "\" uses its first eleven "
                                    "items: this one is never placed"});
            // The count goes on, so the 12th item and every later one get this message, but their
            // stock stays out of the sum and their fields are not checked.
            continue;
        }
        const auto fields = korvath::SplitFields(entry.value);
        LintFootprint(fields, line, table, messages);
        if (fields[0].empty())
            messages.push_back(
                {line, false,
                 "this item of \"" + name + "\" has no name: the places it fills show nothing"});
        if (fields.size() < 2) {
            messages.push_back(
                {line, true,
                 "the item \"" + std::string(fields[0]) + "\" has no stock: it is never placed"});
            // There is no stock field to read below; the item adds nothing to the sum but has been
            // counted.
            continue;
        }
        if (!korvath::ReadsWhole(fields[1]))
            messages.push_back({line, false,
                                "the stock \"" + std::string(fields[1]) +
                                    "\" is not a whole number: it is read as " +
                                    std::to_string(korvath::NumberOf(fields[1]))});
        // A negative stock counts as 0 so that it cannot cancel another item's: 5 and -3 add up to
        // 5, not 2.
        stock += std::max<long long>(0, korvath::NumberOf(fields[1]));
    }
    const std::size_t header = file.SectionLine(section);
    // At most one verdict is given, the gravest first. Ten items with a stock of 60 are reported
    // only as too few; eleven items with 44 in stock get the last message, and with 45 none.
    if (items < kItemsPerWorld)
        messages.push_back({header, true,
                            "the world \"" + name + "\" lists " + std::to_string(items) +
                                " items; it needs eleven: it cannot be generated"});
    else if (stock == 0)
        messages.push_back(
            {header, true,
             "the world \"" + name + "\" has no terrain in stock: it cannot be generated"});
    else if (stock < kMostPlaced)
        messages.push_back({header, false,
                            "the world \"" + name + "\" holds " + std::to_string(stock) +
                                " items; a layout at \"more\" places up to 45: "
                                "places stay empty"});
}

}  // namespace

// The passes depend on their order: the worlds must be read before the other sections, because
// `listed` decides which sections are in use.
std::vector<LintMessage> LintTerrainCatalogue(const ProfileFile& file) {
    std::vector<LintMessage> messages;
    korvath::LintFileBytes(file, messages);
    korvath::LintRepeats(
        file, [](std::string_view) { return true; }, messages);
    const auto worlds = SectionIndex(file, "Worlds");
    if (!worlds) {
        messages.push_back({1, true,
                            "there is no [Worlds] section: there is no world to "
                            "generate terrain from"});
        return messages;
    }
    Globvars table;  // the table's size, read as the generator reads it
    // The result is not looked at: worlds past the limit get a message of their own in the loop
    // below.
    LoadTerrainCatalogue(table, file);
    // The worlds kept, under the names the file gives them; the pass over the sections asks it
    // which of them are used.
    std::set<std::string> listed;
    std::vector<std::pair<std::string, std::size_t>> shown;  // each world as shown, its line
    int kept = 0;
    for (const ProfileFile::Entry& entry : file.Entries(*worlds)) {
        if (entry.value.empty())
            continue;
        const std::string name(entry.value);
        const std::size_t line = file.LineOf(entry.value);
        // Names are compared as the player sees them, since names with different bytes can still
        // look the same in the list.
        const std::string display = korvath::Utf8Text(name);
        for (const auto& [other, otherLine] : shown) {
            if (korvath::EqualNoCase(other, display)) {
                messages.push_back({line, false,
                                    "the world \"" + display + "\" shows as the world on line " +
                                        std::to_string(otherLine) +
                                        " does: the world list cannot tell them apart"});
                break;
            }
        }
        // Added before the limit is checked, so worlds past it are compared for equal names too.
        shown.emplace_back(display, line);
        // Entries without a value were skipped and do not count towards the limit.
        if (++kept > kMaxWorlds) {
            messages.push_back({line, true,
                                "the world \"" + name + "\" is past the " +
                                    std::to_string(kMaxWorlds) + "th: it is left out"});
            continue;
        }
        listed.insert(name);
        const auto section = SectionIndex(file, name);
        if (!section)
            messages.push_back({line, true,
                                "the world \"" + name + "\" has no section [" + name +
                                    "]: it cannot be generated"});
        else
            LintWorld(file, *section, name, table, messages);
    }
    // Also reached when [Worlds] has entries but all their values are empty.
    if (kept == 0)
        messages.push_back({file.SectionLine(*worlds), true,
                            "the [Worlds] list names no world: there is no world to generate "
                            "terrain from"});
    const auto& names = file.SectionNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i == *worlds)
            continue;
        // [Table] holds the table's size only while no kept world has that name. Otherwise it was
        // checked above as a world, and the test below finds it in use.
        if (korvath::EqualNoCase(names[i], kTableSection) &&
            std::none_of(listed.begin(), listed.end(), [](const std::string& w) {
                return korvath::EqualNoCase(w, kTableSection);
            })) {
            LintTable(file, i, messages);
            continue;
        }
        // Ignores case as SectionIndex does, so a section found for a world above is not called
        // unused here.
        const bool used = std::any_of(listed.begin(), listed.end(), [&](const std::string& w) {
            return korvath::EqualNoCase(w, names[i]);
        });
        if (!used)
            messages.push_back({file.SectionLine(i), false,
                                "[" + names[i] + "] is not a world of [Worlds]: it is never used"});
    }
    // Messages on whole worlds come after those on their items, although the header stands on an
    // earlier line.
    korvath::SortByLine(messages);
    return messages;
}

}  // namespace vaskel
