#pragma once
// Comma fields, text-to-number and key stripping: the small text routines both programs share.
// Texts are bytes exactly as the files hold them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

// What some editors put before the first line of a UTF-8 text file; the readers skip it.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Field n (counted from 1) of a comma text; empty when absent or when n < 1.
// There is no quoting: blanks around a field belong to the field.
std::string GetField(std::string_view text, int n);
// The same field as a view into the text, for reading it without a copy.
std::string_view FieldOf(std::string_view text, int n);

// All comma fields of a text, in order (a text without commas is one field;
// an empty text is one empty field). Same fields GetField gives, in one pass.
std::vector<std::string_view> SplitFields(std::string_view text);

// Integer value of a text: leading blanks, an optional sign, then decimal digits or "$" and
// hexadecimal digits; reading stops at the first other character. The sign counts only for
// a decimal number that runs to the end of the text. Values beyond 32 bits saturate.
std::int32_t NumberOf(std::string_view text);
// Whether NumberOf reads the whole text as a number ("12", "-3", "$1F"; not "", "1l0", "0x10").
bool ReadsWhole(std::string_view text);

// Value of a hexadecimal digit (either letter case), or -1.
int HexDigitValue(char c);

// Decimal text of a number: "-" for negatives, no leading zeros or blanks.
std::string DecimalText(std::int64_t value);
// The same with its digits in groups of three: "12,345".
std::string GroupedDecimalText(std::int64_t value);
// A count with its noun, the digits grouped: "1 unit", "1,234 characters".
std::string GroupedCount(std::int64_t n, std::string_view one, std::string_view many);
// A count with its noun, the digits as DecimalText writes them: "1 model", "12 models".
std::string CountText(std::int64_t n, std::string_view one, std::string_view many);

// Adds two numbers and keeps the result inside the 32-bit signed range.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b);
std::int32_t SaturateToInt32(std::int64_t value);

// Replaces each line of the form key=value by everything after its first "=".
void StripKeys(std::vector<std::string>& lines);

// Whether the bytes are valid UTF-8 (texts that are not are Windows-1252).
bool IsValidUtf8(std::string_view text);
// The length (1 to 4) of the UTF-8 character at `at` (before the end of the text), or 0 when
// the bytes there are not one.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at);
// The characters a text shows: its code points when it is valid UTF-8, else its bytes.
std::size_t CharacterCount(std::string_view text);
// The text as UTF-8: valid UTF-8 as it is, anything else read as Windows-1252.
std::string Utf8Text(std::string_view text);
// The Windows-1252 bytes a UTF-8 text shows (the reverse of Utf8Text on a text that is not
// UTF-8); nothing when a character has no such byte.
std::optional<std::string> Windows1252Bytes(std::string_view utf8);

// The file name a save writes: `name` with "." + `suffix` added unless it ends so already
// (letter case aside): "J. Smith" and "my.army" get ".ovn", "army.OVN" stays.
std::string NameWithSuffix(std::string_view name, std::string_view suffix);

// A text made safe to use as a file name: no path separators, no control characters, no
// leading dot; empty gives "army".
std::string SafeFileName(std::string_view text);

// Calls `line(number, text)` for each line of a text split at LF, numbered from 1 (a text
// ending in LF ends with an empty line), until it gives false; false when it did.
template <typename Line>
bool ForEachLine(std::string_view text, Line&& line) {
    std::size_t number = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        if (!line(++number, text.substr(start, end == std::string_view::npos ? end : end - start)))
            return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

}  // namespace korvath
