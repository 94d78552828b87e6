#include "QrCode.h"

#include <qrencode.h>

#include <memory>

namespace korvath {

std::optional<QrCode> EncodeQr(std::string_view bytes) {
    for (const QRecLevel level : {QR_ECLEVEL_M, QR_ECLEVEL_L}) {
        // Version 0: the smallest symbol that holds the data.
        const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
            QRcode_encodeData(static_cast<int>(bytes.size()),
                              reinterpret_cast<const unsigned char*>(bytes.data()), 0, level),
            &QRcode_free);
        if (!code)
            continue;
        QrCode qr;
        qr.width = code->width;
        qr.dark.resize(static_cast<std::size_t>(code->width) * code->width);
        for (std::size_t i = 0; i < qr.dark.size(); ++i)
            qr.dark[i] = (code->data[i] & 1) != 0;  // bit 0: dark
        return qr;
    }
    return std::nullopt;
}

}  // namespace korvath
