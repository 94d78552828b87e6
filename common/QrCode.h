#pragma once
// A QR code of a text, as dark and light modules: the symbol alone, without its quiet zone.

#include <optional>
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

}  // namespace korvath
