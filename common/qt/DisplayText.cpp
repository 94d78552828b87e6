#include "DisplayText.h"

#include <QList>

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

QString ShortenedName(const QString& name, int maxChars) {
    const QList<uint> points = name.toUcs4();
    if (points.size() <= maxChars)
        return name;
    const qsizetype tail = (maxChars - 1) / 2;
    const qsizetype head = maxChars - 1 - tail;
    return QString::fromUcs4(points.constData(), head) + QString::fromUtf8("\u2026") +
           QString::fromUcs4(points.constData() + points.size() - tail, tail);
}

QString FileNameWithin(const QString& name, int maxBytes) {
    if (name.toUtf8().size() <= maxBytes)
        return name;
    const QList<uint> points = name.toUcs4();
    const auto bytesOf = [](uint point) {
        return point < 0x80 ? 1 : point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
    };
    const int room = maxBytes - 3;  // "…" takes three
    int tailBytes = 0;
    qsizetype tail = points.size();
    while (tail > 0 && tailBytes + bytesOf(points[tail - 1]) <= room / 2)
        tailBytes += bytesOf(points[--tail]);
    int headBytes = 0;
    qsizetype head = 0;
    while (head < tail && headBytes + tailBytes + bytesOf(points[head]) <= room)
        headBytes += bytesOf(points[head++]);
    return QString::fromUcs4(points.mid(0, head).constData(), head) + QString::fromUtf8("\u2026") +
           QString::fromUcs4(points.mid(tail).constData(), points.size() - tail);
}

}  // namespace korvath
