/*
 * Splits comma texts, reads and writes integers, converts between UTF-8 and Windows-1252, and
 * builds file names and count texts. The number readers share one scanner that yields both the
 * value and whether the whole text was a number, so the two answers cannot disagree. The encoding
 * routines rest on one UTF-8 sequence check and one table for bytes 0x80 to 0x9F, which is used in
 * both directions. The functions keep no state between calls, and those that return views point
 * into the caller's text, which must outlive them.
 */
#include "TextFields.h"

#include "common/TextLists.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace korvath {

std::string GetField(std::string_view text, int n) {
    return std::string(FieldOf(text, n));
}

std::string_view FieldOf(std::string_view text, int n) {
    if (n < 1) {
        return {};
    }
    int commas = 0;
    std::size_t start = 0;
    // The index runs one past the last character so that the end of the text closes a field just
    // as a comma does. In "a,bc" field 2 starts at 2 and closes at 4, giving "bc"; in "a," field 2
    // is empty.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            if (commas == n - 1) {
                return text.substr(start, i - start);
            }
            ++commas;
            start = i + 1;
        }
    }
    return {};
}

std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

namespace {

// Capping here keeps long digit runs from overflowing 64 bits, and 2^32 lies outside the 32-bit
// signed range with either sign, so a capped number still saturates.
constexpr std::uint64_t kMagnitudeCap = std::uint64_t{1} << 32;

}  // namespace

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

namespace {

// How NumberOf reads a text: its value, and whether it read digits up to the text's end.
struct NumberRead {
    std::int32_t value = 0;
    bool whole = false;
};

// Scans blanks, sign, optional "$" and digits in that order. "-12" gives -12 and whole; "-12x"
// gives 12 and not whole, since the sign is lost when reading stops early; "-$1F" gives 31 and not
// whole.
NumberRead ReadNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint64_t magnitude = 0;
    bool decimal = true;
    if (i < text.size() && text[i] == '$') {
        decimal = false;
        ++i;
    }
    const std::size_t digitsFrom = i;
    if (!decimal) {
        for (; i < text.size(); ++i) {
            const int d = HexDigitValue(text[i]);
            if (d < 0)
                break;
            magnitude = std::min(magnitude * 16 + static_cast<std::uint64_t>(d), kMagnitudeCap);
        }
    } else {
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            magnitude =
                std::min(magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0'), kMagnitudeCap);
        }
    }
    const bool ranToEnd = i == text.size();
    const bool digits = i > digitsFrom;
    // A sign counts only before decimal digits that run to the end.
    const bool signed_ = negative && decimal && ranToEnd;
    const std::int64_t exact =
        signed_ ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    const std::int32_t value = SaturateToInt32(exact);
    // Whole also needs at least one digit, no minus that was ignored, and a value that did not
    // saturate: "3000000000" reads as 2147483647 but is not whole.
    return {value, ranToEnd && digits && (signed_ || !negative) && value == exact};
}

}  // namespace

std::int32_t NumberOf(std::string_view text) {
    return ReadNumber(text).value;
}

bool ReadsWhole(std::string_view text) {
    return ReadNumber(text).whole;
}

std::string DecimalText(std::int64_t value) {
    return std::to_string(value);
}

std::int32_t SaturateToInt32(std::int64_t value) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < lo ? lo : (value > hi ? hi : value));
}

std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    // Clamping b first keeps the 64-bit sum from overflowing. It cannot change the result, because
    // with a 32-bit a, a b of this size saturates anyway.
    constexpr std::int64_t cap = std::int64_t{1} << 40;
    if (b > cap)
        b = cap;
    if (b < -cap)
        b = -cap;
    return SaturateToInt32(static_cast<std::int64_t>(a) + b);
}

void StripKeys(std::vector<std::string>& lines) {
    for (std::string& line : lines) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) {
            line.erase(0, eq + 1);
        }
    }
}

// The lead byte fixes how many bytes follow and the smallest code point that needs that length.
// For E2 82 AC the lead leaves 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is
// 0x20AC. C0 80 decodes to 0, below its minimum of 0x80, and gives 0.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto b = static_cast<unsigned char>(text[at]);
    int follow = 0;
    std::uint32_t min = 0;
    if (b < 0x80) {
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        follow = 1;
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        follow = 2;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        follow = 3;
        min = 0x10000;
    } else {
        return 0;
    }
    if (at + static_cast<std::size_t>(follow) >= text.size())
        return 0;  // cut off by the end of the text
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes.
    std::uint32_t code = b & (0x3F >> follow);
    for (int k = 1; k <= follow; ++k) {
        const auto c = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return static_cast<std::size_t>(follow) + 1;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = Utf8SequenceAt(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::size_t CharacterCount(std::string_view text) {
    if (!IsValidUtf8(text))
        return text.size();
    std::size_t count = 0;
    // Counts the bytes that are not continuation bytes (10xxxxxx), which is one for each code
    // point in valid UTF-8.
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

namespace {

// Windows-1252 code points for bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes at most three bytes, so the code must not exceed 0xFFFF; the largest one passed here is
// 0x2122, from the table.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

// The choice is made for the whole text: one invalid byte makes each byte count as its own
// Windows-1252 character, even those that would form UTF-8 sequences. A lone 0x80 becomes E2 82
// AC.
std::string Utf8Text(std::string_view text) {
    if (IsValidUtf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
    }
    return out;
}

std::optional<std::string> Windows1252Bytes(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t code = 0;
        // Four-byte sequences get length 0 and so give nothing: their code points lie above
        // 0xFFFF, and no Windows-1252 byte stands for those.
        std::size_t length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 0;
        if (length == 0 || i + length > utf8.size())
            return std::nullopt;
        code = length == 1 ? b : length == 2 ? (b & 0x1F) : (b & 0x0F);
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            out += static_cast<char>(code);
            continue;
        }
        // The table position is the byte minus 0x80, so 0x20AC at position 0 gives 0x80 and 0x0178
        // at position 31 gives 0x9F. Entries that hold their own byte value, such as 0x81, also
        // come back unchanged.
        const auto* high = std::find(std::begin(kCp1252High), std::end(kCp1252High), code);
        if (high == std::end(kCp1252High))
            return std::nullopt;
        out += static_cast<char>(0x80 + (high - std::begin(kCp1252High)));
    }
    return out;
}

std::string NameWithSuffix(std::string_view name, std::string_view suffix) {
    // The suffix is passed without its dot. An empty one leaves the name as it is.
    const std::string ending = "." + std::string(suffix);
    if (suffix.empty() || (name.size() >= ending.size() &&
                           EqualNoCase(name.substr(name.size() - ending.size()), ending)))
        return std::string(name);
    return std::string(name) + ending;
}

std::string SafeFileName(std::string_view text) {
    std::string name;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || c == '/' || c == '\\')
            name += '_';
        else
            name += c;
    }
    // Runs after the separators are replaced: "../x" is ".._x" by now and ends as "_x", while
    // "..." becomes empty and falls back to the default name.
    while (!name.empty() && name.front() == '.')
        name.erase(0, 1);
    return name.empty() ? "army" : name;
}

}  // namespace korvath

namespace korvath {

std::string GroupedDecimalText(std::int64_t value) {
    const std::string digits = DecimalText(value);
    const std::size_t first = digits.front() == '-' ? 1 : 0;
    std::string grouped = digits.substr(0, first);
    for (std::size_t i = first; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three, except before the
        // first digit, so -1234567 gives "-1,234,567" and 123456 gets no leading comma.
        if (i > first && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string GroupedCount(std::int64_t n, std::string_view one, std::string_view many) {
    return GroupedDecimalText(n) + " " + std::string(n == 1 ? one : many);
}

std::string CountText(std::int64_t n, std::string_view one, std::string_view many) {
    return DecimalText(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace korvath
