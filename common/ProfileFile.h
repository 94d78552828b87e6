#pragma once
// The catalogue (INI) reader: the file is parsed once, every look-up afterwards is a memory
// look-up.
//
// Rules: "[name]" starts a section; "key=value" lines give a key its value; ";" starts a
// comment line; blanks around keys and values are ignored and one pair of single or double
// quotes around a value is removed; section and key names match ignoring letter case; the
// first occurrence of a key in a section counts (and the first section of a name); a key with
// nothing after "=" has the empty value. Lines end at CR, LF or CR LF. A UTF-8 byte-order mark
// at the start of the file is skipped. Byte 26 ends the file; other control bytes (below 32,
// tab aside) are dropped wherever they stand, so no name or value holds one.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/TextLists.h"

namespace korvath {

class ProfileFile {
public:
    // Views into the file's bytes, valid as long as the ProfileFile lives.
    struct Entry {
        std::string_view key;
        std::string_view value;
    };

    static ProfileFile Parse(std::string_view bytes);
    static ProfileFile Parse(std::string&& bytes);
    static ProfileFile Parse(const char* bytes) { return Parse(std::string_view(bytes)); }
    // Reads and parses a file. On failure gives nothing and puts the system's reason in `error`.
    static std::optional<ProfileFile> Load(const std::filesystem::path& path, std::string& error);

    // Section names in the order in which they stand in the file.
    const std::vector<std::string>& SectionNames() const { return names_; }
    bool HasSection(std::string_view section) const;

    // The value of a key, or nothing when the section or key is absent.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // Integer value: optional sign, then decimal digits or hexadecimal after "0x", "0X" or "$".
    // Anything else (empty, trailing letters, blanks inside) gives the fallback. Values wrap
    // modulo 2^32, so the low bits are always exact.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;
    // The keys of a section in order of their first occurrence, each with its first value.
    std::vector<Entry> SectionEntries(std::string_view section) const;
    // The values of a section's keys in that order, empty values left out.
    std::vector<std::string> SectionValues(std::string_view section) const;
    // The same without a copy; nullptr when the section is absent.
    const std::vector<Entry>* Entries(std::string_view section) const;

    // The same look-ups in one section given by its position in SectionNames() (where a name
    // stands more than once, the look-ups by name take the first of that name).
    std::string ReadString(std::size_t section, std::string_view key,
                           std::string_view fallback) const;
    std::int32_t ReadInteger(std::size_t section, std::string_view key,
                             std::int32_t fallback) const;
    const std::vector<Entry>& Entries(std::size_t section) const {
        return sections_[section].entries;
    }

    // Parses an integer by the rule above; nothing when the text is not one.
    static std::optional<std::int32_t> ParseInteger(std::string_view text);

    // Where things stand in the file, for messages about it (lines count from 1).
    // The line of a view into the file's bytes (a key or a value of Entries).
    std::size_t LineOf(std::string_view inFile) const;
    // The line of a section's header, by its position in SectionNames().
    std::size_t SectionLine(std::size_t section) const { return LineOf(headers_[section]); }
    // Lines that held control bytes (dropped), and the line a byte 26 ended the file on with
    // how many lines after it were never read (0 and 0 when none did).
    const std::vector<std::size_t>& LinesWithControlBytes() const { return controlLines_; }
    std::size_t EndOfFileMarkLine() const { return endMarkLine_; }
    // Keys given again in a section (ignoring case): never read, the first occurrence counts.
    struct RepeatedKey {
        std::size_t section;  // its position in SectionNames()
        std::string_view key;
        std::string_view first;  // the key where it was first given
    };
    const std::vector<RepeatedKey>& RepeatedKeys() const { return repeated_; }
    std::size_t LinesAfterEndOfFileMark() const { return linesAfterEndMark_; }

private:
    using NoCaseIndex = std::unordered_map<std::string_view, std::size_t, korvath::NoCaseHash,
                                           korvath::NoCaseEqual>;

    struct Section {
        std::vector<Entry> entries;  // first occurrences, file order
        NoCaseIndex index;           // key -> entry
    };
    const Section* Find(std::string_view section) const;
    static std::optional<std::string_view> ValueIn(const Section* section, std::string_view key);

    std::unique_ptr<const std::string> bytes_;  // the views point in here; its address is stable
    std::vector<std::string> names_;
    std::vector<std::string_view> headers_;  // each section's "[name]" line, parallel to names_
    std::vector<std::size_t> controlLines_;
    mutable std::vector<std::size_t> lineStarts_;  // offsets where lines start, for LineOf
    std::size_t endMarkLine_ = 0;
    std::size_t linesAfterEndMark_ = 0;
    std::vector<Section> sections_;  // parallel to names_
    std::vector<RepeatedKey> repeated_;
    NoCaseIndex first_;  // name -> first section of that name
};

}  // namespace korvath
