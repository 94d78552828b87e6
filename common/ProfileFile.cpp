/*
 * Reads text made of [section] headers and key=value lines and answers lookups in it. Load fetches
 * the bytes and hands them to Parse, which first cuts and cleans them, then fixes them in one
 * string the object owns, and only then splits them into sections. Keys point into that string, so
 * they are good only while the object lives, and LineOf can turn such a view back into a line
 * number. Lookups by name go through Find, those by index straight to the section.
 */
#include "ProfileFile.h"

#include "common/TextFields.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace korvath {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    // Even an empty result points into s, so a key trimmed down to nothing still has a position
    // for LineOf.
    return s.substr(b, e - b);
}

std::string_view Unquote(std::string_view v) {
    // Takes off one matching pair: "a" loses its quotes, while "a' and a lone quote stay as they
    // are. The size test keeps a single quote from counting as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Position of the first CR or LF at or after pos, or the size of the text.
std::size_t LineEnd(std::string_view bytes, std::size_t pos) {
    const char* p = bytes.data() + pos;
    const char* const end = bytes.data() + bytes.size();
    while (p != end && *p != '\r' && *p != '\n')
        ++p;
    return static_cast<std::size_t>(p - bytes.data());
}

}  // namespace

ProfileFile ProfileFile::Parse(std::string_view input) {
    return Parse(std::string(input));
}

namespace {
// Line breaks (CR, LF or CR LF) in a text.
std::size_t LineBreaks(std::string_view text) {
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF is counted once, at its LF; a CR counts by itself only when no LF follows. LineOf
        // and the control byte pass in Parse use the same test, and their line numbers agree only
        // while all three do.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++breaks;
    }
    return breaks;
}
}  // namespace

std::size_t ProfileFile::LineOf(std::string_view inFile) const {
    // The view must point into the text held in bytes_, because only its address is used. Offsets
    // are those of the cleaned text, not of the bytes on disk.
    if (lineStarts_.empty()) {  // built once, at the first question
        const std::string_view bytes = *bytes_;
        lineStarts_.push_back(0);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n' ||
                (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
                lineStarts_.push_back(i + 1);
        }
    }
    const std::size_t offset = static_cast<std::size_t>(inFile.data() - bytes_->data());
    return static_cast<std::size_t>(
        std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin());
}

ProfileFile ProfileFile::Parse(std::string&& input) {
    ProfileFile file;
    // Byte 26 ends the file, as it ends every text file the programs read; the other control
    // bytes (below 32, tab and the line ends aside) are dropped, so that no value holds one.
    if (const std::size_t end = input.find('\x1a'); end != std::string::npos) {
        const std::string_view all(input);
        file.endMarkLine_ = 1 + LineBreaks(all.substr(0, end));
        // The lines that start after the one byte 26 stands on.
        std::string_view after = all.substr(end + 1);
        const std::size_t lineEnd = LineEnd(after, 0);
        if (lineEnd < after.size()) {
            after.remove_prefix(lineEnd + (after.substr(lineEnd).starts_with("\r\n") ? 2 : 1));
            const bool lastEnded = after.empty() || after.back() == '\n' || after.back() == '\r';
            // A last line without a line end still counts: "b\nc" behind the mark leaves "c", no
            // break and one open line, so 1. With "b\n" nothing is left and the count is 0.
            file.linesAfterEndMark_ = LineBreaks(after) + (lastEnded ? 0 : 1);
        }
        // Cut only after the counting above, which still reads the bytes behind the mark. It also
        // has to come before the clean-up below, which would otherwise drop byte 26 as an ordinary
        // control byte.
        input.resize(end);
    }
    const auto isControl = [](char c) {
        return static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\r' && c != '\n';
    };
    // Text without control bytes costs only this search; the lines are counted just when one is
    // found.
    if (const auto first = std::find_if(input.begin(), input.end(), isControl);
        first != input.end()) {
        // One pass: the line count follows the bytes up to each control byte.
        std::size_t line = 1 + LineBreaks(std::string_view(input).substr(
                                   0, static_cast<std::size_t>(first - input.begin())));
        // Lines come up in rising order, so comparing with the last one noted is enough to list a
        // line once however many control bytes it has.
        for (auto at = first; at != input.end(); ++at) {
            if (*at == '\n' || (*at == '\r' && (at + 1 == input.end() || at[1] != '\n')))
                ++line;
            else if (isControl(*at) &&
                     (file.controlLines_.empty() || file.controlLines_.back() != line))
                file.controlLines_.push_back(line);
        }
        input.erase(std::remove_if(first, input.end(), isControl), input.end());
    }
    // The string gets its final place on the heap before any view is taken. Moving the ProfileFile
    // then moves only the pointer, and the views stay valid.
    file.bytes_ = std::make_unique<const std::string>(std::move(input));
    const std::string_view bytes = *file.bytes_;
    Section* current = nullptr;
    std::size_t pos = bytes.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    while (pos < bytes.size()) {
        std::size_t end = LineEnd(bytes, pos);
        const std::string_view line = Trim(bytes.substr(pos, end - pos));
        pos = end;
        if (pos < bytes.size()) {
            const char ending = bytes[pos++];
            if (ending == '\r' && pos < bytes.size() && bytes[pos] == '\n')
                ++pos;
        }

        // The line is already trimmed, so an indented ';' starts a comment too. Behind a value it
        // does not: "a=1 ;x" has the value "1 ;x".
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            std::string_view name = line.substr(1);
            // Text behind the ']' is ignored for the name, and without a ']' the rest of the line
            // is the name.
            const std::size_t close = name.find(']');
            if (close != std::string_view::npos)
                name = name.substr(0, close);
            name = Trim(name);
            file.names_.emplace_back(name);
            file.headers_.push_back(line);
            // Names, headers and sections grow together, so one index fits all three. Growing may
            // move the sections, which is why current is set again right after.
            file.sections_.emplace_back();
            current = &file.sections_.back();
            // try_emplace keeps the first index of a name: for [A], [B], [A] a lookup of A finds
            // section 0, and section 2 can be reached only by its index.
            file.first_.try_emplace(name, file.sections_.size() - 1);
            continue;
        }
        if (current == nullptr)
            continue;
        // The first '=' splits the line, so "a=b=c" has the key a and the value "b=c".
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string_view value = Unquote(Trim(line.substr(eq + 1)));
        // The index holds positions in entries, which keep file order. A repeated key leaves the
        // first value standing, and both keys are noted so that each can be traced to its line.
        auto [it, inserted] = current->index.try_emplace(key, current->entries.size());
        if (inserted)
            current->entries.push_back(Entry{key, value});
        else
            file.repeated_.push_back(
                {file.sections_.size() - 1, key, current->entries[it->second].key});
    }
    return file;
}

std::optional<ProfileFile> ProfileFile::Load(const std::filesystem::path& path,
                                             std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    std::size_t used = 0;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The spare byte lets the first read run into the end of the file: 10 bytes in a buffer of 11
    // stop the loop at once, without doubling. When the size is unknown it starts at 65536.
    bytes.resize(ec ? std::size_t{1} << 16 : static_cast<std::size_t>(size) + 1);
    while (in.read(bytes.data() + used, static_cast<std::streamsize>(bytes.size() - used))) {
        used = bytes.size();
        bytes.resize(bytes.size() * 2);
    }
    used += static_cast<std::size_t>(in.gcount());
    bytes.resize(used);
    // Reaching the end of the file sets only the eof and fail bits, so bad() singles out a real
    // read error.
    if (in.bad()) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return Parse(std::move(bytes));
}

const ProfileFile::Section* ProfileFile::Find(std::string_view section) const {
    const auto it = first_.find(section);
    return it == first_.end() ? nullptr : &sections_[it->second];
}

bool ProfileFile::HasSection(std::string_view section) const {
    return Find(section) != nullptr;
}

// Takes the null that Find gives for an unknown section. A key with nothing behind its '=' gives
// an empty value, not nullopt, so ReadString returns that and not the fallback.
std::optional<std::string_view> ProfileFile::ValueIn(const Section* section, std::string_view key) {
    if (section == nullptr)
        return std::nullopt;
    const auto it = section->index.find(key);
    if (it == section->index.end())
        return std::nullopt;
    return section->entries[it->second].value;
}

std::optional<std::string_view> ProfileFile::Value(std::string_view section,
                                                   std::string_view key) const {
    return ValueIn(Find(section), key);
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
    const auto v = Value(section, key);
    return std::string(v ? *v : fallback);
}

std::string ProfileFile::ReadString(std::size_t section, std::string_view key,
                                    std::string_view fallback) const {
    // The index is not checked; it must be below the number of sections.
    const auto v = ValueIn(&sections_[section], key);
    return std::string(v ? *v : fallback);
}

std::int32_t ProfileFile::ReadInteger(std::size_t section, std::string_view key,
                                      std::int32_t fallback) const {
    const auto v = ValueIn(&sections_[section], key);
    return v ? ParseInteger(*v).value_or(fallback) : fallback;
}

std::optional<std::int32_t> ProfileFile::ParseInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Unsigned arithmetic wraps modulo 2^32 instead of overflowing, so large values are not
    // refused: 4294967295 and $FFFFFFFF both give -1, and 4294967296 gives 0.
    std::uint32_t value = 0;
    std::size_t digits = 0;
    if (text.substr(i).starts_with("0x") || text.substr(i).starts_with("0X") ||
        text.substr(i).starts_with("$")) {
        i += text[i] == '$' ? 1 : 2;
        for (; i < text.size(); ++i, ++digits) {
            const int d = HexDigitValue(text[i]);
            if (d < 0)
                return std::nullopt;
            value = value * 16u + static_cast<std::uint32_t>(d);
        }
    } else {
        for (; i < text.size(); ++i, ++digits) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
        }
    }
    // Refuses an empty text, a sign alone and a bare "0x" or "$"; ReadInteger then uses its
    // fallback.
    if (digits == 0)
        return std::nullopt;
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

std::int32_t ProfileFile::ReadInteger(std::string_view section, std::string_view key,
                                      std::int32_t fallback) const {
    const auto v = Value(section, key);
    if (!v)
        return fallback;
    return ParseInteger(*v).value_or(fallback);
}

const std::vector<ProfileFile::Entry>* ProfileFile::Entries(std::string_view section) const {
    const Section* s = Find(section);
    // Null means there is no such section; a section without keys gives an empty list.
    // SectionEntries does not tell the two apart.
    return s == nullptr ? nullptr : &s->entries;
}

std::vector<std::string> ProfileFile::SectionValues(std::string_view section) const {
    std::vector<std::string> values;
    if (const Section* s = Find(section)) {
        for (const Entry& entry : s->entries) {
            if (!entry.value.empty())
                values.emplace_back(entry.value);
        }
    }
    return values;
}

std::vector<ProfileFile::Entry> ProfileFile::SectionEntries(std::string_view section) const {
    const Section* s = Find(section);
    // The list is a copy, but its keys still point into the text this object holds.
    return s == nullptr ? std::vector<Entry>{} : s->entries;
}

}  // namespace korvath
