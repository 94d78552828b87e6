#include "DisplayText.h"

#include "common/TextFields.h"

namespace korvath {

QString ToDisplay(std::string_view bytes) {
    // One rule decides for display, for counting characters and for text copied out.
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::string utf8 = Utf8Text(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromDisplay(const QString& text) {
    return text.toStdString();
}

}  // namespace korvath
