#include "TextFields.h"

#include <limits>

namespace korvath {

std::string GetField(std::string_view text, int n) {
    if (n < 1) {
        return {};
    }
    int commas = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            if (commas == n - 1) {
                return std::string(text.substr(start, i - start));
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

std::int32_t NumberOf(std::string_view text) {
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
    if (negative && decimal && ranToEnd) {
        return SaturateToInt32(-static_cast<std::int64_t>(magnitude));
    }
    return SaturateToInt32(static_cast<std::int64_t>(magnitude));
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

}  // namespace korvath
