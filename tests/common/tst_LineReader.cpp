/*
 * Feeds byte strings through the line reader and line writer and compares what comes out. The
 * table rows take two routes that must give the same list: ReadAll drives the reader over a
 * stream, while SplitLines cuts a text held in memory. Larger inputs are built in separate tests,
 * where a line, a CR LF pair or the choice of line end may span more than one block of input.
 */
#include <QtTest>

#include <sstream>

#include "common/LineReader.h"

using namespace korvath;

namespace {
// Asks AtEnd before each read, so an empty input gives an empty list and a final line end adds no
// empty line after it.
std::vector<std::string> ReadAll(const std::string& bytes, std::vector<bool>* atEnd = nullptr) {
    std::istringstream in(bytes);
    LineReader reader(in);
    std::vector<std::string> lines;
    std::string line;
    while (!reader.AtEnd()) {
        reader.ReadLine(line);
        lines.push_back(line);
        if (atEnd)
            atEnd->push_back(reader.AtEnd());
    }
    return lines;
}
using Lines = std::vector<std::string>;
}  // namespace

// QTest columns store values by meta type. The macro specialises a template of Qt's global
// namespace, so it has to stay outside the unnamed one.
Q_DECLARE_METATYPE(Lines)

class LineReaderTest : public QObject {
    Q_OBJECT
private slots:
    void lineRule_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Lines>("lines");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << Lines{"a", "b"};
        QTest::newRow("cr only") << QByteArray("a\rb\r") << Lines{"a", "b"};
        // A file without any CR ends its lines at LF; in a file with a CR an LF alone does not.
        QTest::newRow("lf-only file") << QByteArray("a\nb\n") << Lines{"a", "b"};
        QTest::newRow("lf-only, no final end") << QByteArray("a\n\nb") << Lines{"a", "", "b"};
        // The CR after b makes the whole file a CR file, so the LF before it and the final LF
        // after c are both kept as text.
        QTest::newRow("lf inside a cr file") << QByteArray("a\nb\r\nc\n") << Lines{"a\nb", "c\n"};
        // The ctrl-z ends the text before the CR is reached, so that CR does not count. If it did,
        // the result would be the single line "a\nb".
        QTest::newRow("cr only after ctrl-z: lf file")
            << QByteArray("a\nb\x1a\r\n") << Lines{"a", "b"};
        // The literal is split after \xbf because a and b are hex digits and would otherwise be
        // read as part of the escape.
        QTest::newRow("byte-order mark, cr lf") << QByteArray(
                                                       "\xef\xbb\xbf"
                                                       "a\r\nb\r\n")
                                                << Lines{"a", "b"};
        QTest::newRow("byte-order mark, lf") << QByteArray(
                                                    "\xef\xbb\xbf"
                                                    "a\nb\n")
                                             << Lines{"a", "b"};
        // The three bytes are dropped at the very start of the file only; at the start of a later
        // line they stay in the text.
        QTest::newRow("byte-order mark only inside") << QByteArray(
                                                            "a\r\n\xef\xbb\xbf"
                                                            "b\r\n")
                                                     << Lines{"a",
                                                              "\xef\xbb\xbf"
                                                              "b"};
        QTest::newRow("no final end") << QByteArray("a\r\nb") << Lines{"a", "b"};
        QTest::newRow("empty lines") << QByteArray("\r\n\r\nx\r\n") << Lines{"", "", "x"};
        QTest::newRow("ctrl-z ends the file") << QByteArray(
                                                     "a\r\nb\x1a"
                                                     "c\r\n")
                                              << Lines{"a", "b"};
        // Nothing stands between the last line end and the ctrl-z, so no empty second line
        // appears.
        QTest::newRow("ctrl-z at line start") << QByteArray(
                                                     "a\r\n\x1a"
                                                     "b")
                                              << Lines{"a"};
        // A CR takes one LF with it. The second LF is text and opens the next line.
        QTest::newRow("cr lf lf") << QByteArray("a\r\n\nb\r\n") << Lines{"a", "\nb"};
        QTest::newRow("empty file") << QByteArray() << Lines{};
        // The length is given because a QByteArray built from a plain literal stops at the first
        // NUL.
        QTest::newRow("nul bytes kept")
            << QByteArray("a\0b\r\n", 5) << Lines{std::string("a\0b", 3)};
    }
    void lineRule() {
        QFETCH(QByteArray, bytes);
        QFETCH(Lines, lines);
        const std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        QCOMPARE(ReadAll(text), lines);
        std::vector<std::string> split;
        for (auto v : SplitLines(text))
            split.emplace_back(v);
        QCOMPARE(split, lines);
    }

    void firstCrFarIntoTheFile() {
        // The line end is decided by the whole file, not by its first chunk: 100,000 LF lines
        // and then one CR make one line with the LFs in it.
        std::string bytes;
        for (int i = 0; i < 100000; ++i)
            bytes += "line\n";
        QCOMPARE(ReadAll(bytes).size(), std::size_t(100000));
        // The only CR comes after 500,003 bytes. A reader that settled on LF earlier would return
        // 100,001 lines instead of one.
        QCOMPARE(ReadAll(bytes + "end\r\n"), Lines{bytes + "end"});
    }

    void longLineAcrossChunks() {
        const std::string big(300000, 'x');
        const auto lines = ReadAll(big + "\r\n" + big + "\r\nend");
        QCOMPARE(lines.size(), std::size_t(3));
        QCOMPARE(lines[0].size(), big.size());
        QCOMPARE(lines[2], std::string("end"));
    }

    void crLfSplitAcrossChunkBoundary() {
        // The CR lands at offset 65,535 and the LF at 65,536, so a block of 65,536 bytes ends
        // between them. If the pair were not joined again, the second line would be "\nb".
        std::string text(65535, 'a');
        text += "\r\nb";
        QCOMPARE(ReadAll(text), (Lines{std::string(65535, 'a'), "b"}));
    }

    void readAtEndGivesEmptyLine() {
        std::istringstream in("x\r\n");
        LineReader reader(in);
        std::string line;
        QVERIFY(reader.ReadLine(line));
        QVERIFY(reader.AtEnd());
        // A read at the end returns false and also empties the string, so the "x" of the previous
        // read does not linger.
        QVERIFY(!reader.ReadLine(line));
        QCOMPARE(line, std::string());
    }

    void writerEndsEveryLineWithCrLf() {
        std::string out;
        LineWriter w(out);
        w.WriteLine("Valdrin");
        w.WriteLine("");
        QCOMPARE(out, std::string("Valdrin\r\n\r\n"));
    }
};

QTEST_GUILESS_MAIN(LineReaderTest)
#include "tst_LineReader.moc"
