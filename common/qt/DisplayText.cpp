/*
 * Converts stored bytes to display text and back, and shortens names by cutting out their middle.
 * Both shortening functions work on whole code points, so no surrogate pair or UTF-8 sequence is
 * split, and they share JoinedEnds; one limits characters, the other bytes.
 */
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

namespace {

// The first `head` and the last `tail` characters of a text, with "…" between.
QString JoinedEnds(const QList<uint>& points, qsizetype head, qsizetype tail) {
    return QString::fromUcs4(points.constData(), head) + QString::fromUtf8("\u2026") +
           QString::fromUcs4(points.constData() + points.size() - tail, tail);
}

}  // namespace

QString ShortenedName(const QString& name, int maxChars) {
    const QList<uint> points = name.toUcs4();
    if (points.size() <= maxChars)
        return name;
    // One character goes to the "…", and the head gets the odd one left. For 48: tail 23, head 24,
    // 48 in all. maxChars must be at least 1.
    const qsizetype tail = (maxChars - 1) / 2;
    return JoinedEnds(points, maxChars - 1 - tail, tail);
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
    qsizetype tail = 0;
    // The tail takes at most half the room, and the head then fills what is left. With 255 bytes
    // the room is 252: names of 4-byte characters keep 31 at the end (124 bytes) and 32 at the
    // start (128).
    while (tail < points.size() &&
           tailBytes + bytesOf(points[points.size() - 1 - tail]) <= room / 2)
        tailBytes += bytesOf(points[points.size() - 1 - tail++]);
    int headBytes = 0;
    qsizetype head = 0;
    while (head + tail < points.size() && headBytes + tailBytes + bytesOf(points[head]) <= room)
        headBytes += bytesOf(points[head++]);
    return JoinedEnds(points, head, tail);
}

}  // namespace korvath
