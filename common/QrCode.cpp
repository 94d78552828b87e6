/*
 * Turns bytes into QR module grids through libqrencode, as one symbol or as a structured-append
 * set, and works out how many bytes a symbol of a given version holds. Both encoders pass the
 * library's result through the same conversion, which copies the modules into a QrCode, so the
 * caller holds nothing the library owns. Library objects sit in unique_ptrs with the library's own
 * free functions, and failure comes back as an empty optional. The capacity arithmetic rests on
 * the two codeword tables and does not call the library.
 */
#include "QrCode.h"

#include <qrencode.h>

#include <array>
#include <memory>

namespace korvath {

namespace {

QrCode Modules(const QRcode& code) {
    QrCode qr;
    qr.width = code.width;
    qr.dark.resize(static_cast<std::size_t>(code.width) * code.width);
    for (std::size_t i = 0; i < qr.dark.size(); ++i)
        qr.dark[i] = (code.data[i] & 1) != 0;  // bit 0: dark
    return qr;
}

QRecLevel LevelOf(QrLevel level) {
    return level == QrLevel::Low ? QR_ECLEVEL_L : QR_ECLEVEL_M;
}

// Data codewords of each version (1 to 40) at the low and medium error correction levels.
constexpr std::array<int, kLargestQrVersion> kLowCodewords{
    19,   34,   55,   80,   108,  136,  156,  194,  232,  274,  324,  370,  428,  461,
    523,  589,  647,  721,  795,  861,  932,  1006, 1094, 1174, 1276, 1370, 1468, 1531,
    1631, 1735, 1843, 1955, 2071, 2191, 2306, 2434, 2566, 2702, 2812, 2956};
constexpr std::array<int, kLargestQrVersion> kMediumCodewords{
    16,   28,   44,   64,   86,   108,  124,  154,  182,  216,  254,  290,  334,  365,
    415,  453,  507,  563,  627,  669,  714,  782,  860,  914,  1000, 1062, 1128, 1193,
    1267, 1373, 1455, 1541, 1631, 1725, 1812, 1914, 1992, 2102, 2216, 2334};

}  // namespace

std::optional<QrCode> EncodeQr(std::string_view bytes) {
    // The order sets the preference: Low is tried only when the library gives no symbol at Medium,
    // even where Low would make a smaller one.
    for (const QrLevel level : {QrLevel::Medium, QrLevel::Low}) {
        // Version 0: the smallest symbol that holds the data.
        const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
            QRcode_encodeData(static_cast<int>(bytes.size()),
                              reinterpret_cast<const unsigned char*>(bytes.data()), 0,
                              LevelOf(level)),
            &QRcode_free);
        if (code)
            return Modules(*code);
    }
    return std::nullopt;
}

int QrByteCapacity(int version, QrLevel level, bool part) {
    const auto& codewords = level == QrLevel::Low ? kLowCodewords : kMediumCodewords;
    // The 8-bit mode's indicator (4 bits) and count (8 bits up to version 9, else 16), and a
    // part's structured-append header (20 bits).
    const int header = 4 + (version <= 9 ? 8 : 16) + (part ? 20 : 0);
    // The division rounds down to whole bytes, and the version must be 1 to 40 because it indexes
    // the table. Version 1 at Low gives 19 * 8 - 12 = 140 bits, so 17 bytes; as a part it has 120
    // bits, so 15.
    return (codewords[static_cast<std::size_t>(version - 1)] * 8 - header) / 8;
}

std::optional<std::vector<QrCode>> EncodeQrParts(const std::vector<std::string>& parts,
                                                 QrLevel level) {
    if (parts.size() < 2 || parts.size() > static_cast<std::size_t>(kMostQrParts))
        return std::nullopt;
    const std::unique_ptr<QRinput_Struct, decltype(&QRinput_Struct_free)> set(QRinput_Struct_new(),
                                                                              &QRinput_Struct_free);
    if (!set)
        return std::nullopt;
    for (const std::string& part : parts) {
        QRinput* input = QRinput_new2(0, LevelOf(level));  // 0: the smallest version
        if (input == nullptr)
            return std::nullopt;
        // The input belongs to this function until the set has taken it, so a failure of either
        // call must free it here; afterwards the set's deleter does.
        if (QRinput_append(input, QR_MODE_8, static_cast<int>(part.size()),
                           reinterpret_cast<const unsigned char*>(part.data())) != 0 ||
            QRinput_Struct_appendInput(set.get(), input) < 0) {
            QRinput_free(input);
            return std::nullopt;
        }
    }
    if (QRinput_Struct_insertStructuredAppendHeaders(set.get()) != 0)
        return std::nullopt;
    const std::unique_ptr<QRcode_List, decltype(&QRcode_List_free)> list(
        QRcode_encodeInputStructured(set.get()), &QRcode_List_free);
    // Each part must have its own symbol, so a list of another length counts as failure.
    if (!list || QRcode_List_size(list.get()) != static_cast<int>(parts.size()))
        return std::nullopt;
    std::vector<QrCode> codes;
    for (const QRcode_List* entry = list.get(); entry != nullptr; entry = entry->next)
        codes.push_back(Modules(*entry->code));
    return codes;
}

}  // namespace korvath
