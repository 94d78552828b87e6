#pragma once
// A QR code of a text, as dark and light modules: the symbol alone, without its quiet zone;
// and a text too long for one code as several codes read as one (QR's structured append).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

struct QrCode {
    int width = 0;           // modules on a side
    std::vector<bool> dark;  // row by row, width x width
    bool Dark(int x, int y) const { return dark[static_cast<std::size_t>(y * width + x)]; }
};

// The text's bytes in one code (8-bit mode), in the highest error correction level that holds
// them (medium, else low); nothing when even the largest code cannot hold them.
std::optional<QrCode> EncodeQr(std::string_view bytes);

enum class QrLevel { Low, Medium };

inline constexpr int kLargestQrVersion = 40;
// The most codes one structured-append set holds.
inline constexpr int kMostQrParts = 16;

// Modules on a side of a code of a version (1 to 40).
constexpr int QrWidth(int version) {
    return 17 + 4 * version;
}

// The bytes a code of a version holds in 8-bit mode; a part of a structured-append set holds
// fewer (its header takes room).
int QrByteCapacity(int version, QrLevel level, bool part);

// The parts in one structured-append set, in their order (2 to 16 parts, each within
// QrByteCapacity of the largest version), each as small a code as holds it; nothing when a
// part does not fit.
std::optional<std::vector<QrCode>> EncodeQrParts(const std::vector<std::string>& parts,
                                                 QrLevel level);

}  // namespace korvath
