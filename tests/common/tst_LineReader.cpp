#include <QtTest>

#include <sstream>

#include "common/LineReader.h"

using namespace korvath;

namespace {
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

Q_DECLARE_METATYPE(Lines)

class LineReaderTest : public QObject {
    Q_OBJECT
private slots:
    void lineRule_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Lines>("lines");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << Lines{"a", "b"};
        QTest::newRow("cr only") << QByteArray("a\rb\r") << Lines{"a", "b"};
        QTest::newRow("lf is not a line end") << QByteArray("a\nb\n") << Lines{"a\nb\n"};
        QTest::newRow("no final end") << QByteArray("a\r\nb") << Lines{"a", "b"};
        QTest::newRow("empty lines") << QByteArray("\r\n\r\nx\r\n") << Lines{"", "", "x"};
        QTest::newRow("ctrl-z ends the file") << QByteArray(
                                                     "a\r\nb\x1a"
                                                     "c\r\n")
                                              << Lines{"a", "b"};
        QTest::newRow("ctrl-z at line start") << QByteArray(
                                                     "a\r\n\x1a"
                                                     "b")
                                              << Lines{"a"};
        QTest::newRow("cr lf lf") << QByteArray("a\r\n\nb\r\n") << Lines{"a", "\nb"};
        QTest::newRow("empty file") << QByteArray() << Lines{};
        QTest::newRow("nul bytes kept")
            << QByteArray("a\0b\r\n", 5) << Lines{std::string("a\0b", 3)};
    }
    void lineRule() {
        QFETCH(QByteArray, bytes);
        QFETCH(Lines, lines);
        const std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        QCOMPARE(ReadAll(text), lines);
        std::vector<std::string> split;
        for (auto v : SplitCrLines(text))
            split.emplace_back(v);
        QCOMPARE(split, lines);
    }

    void longLineAcrossChunks() {
        const std::string big(300000, 'x');
        const auto lines = ReadAll(big + "\r\n" + big + "\r\nend");
        QCOMPARE(lines.size(), std::size_t(3));
        QCOMPARE(lines[0].size(), big.size());
        QCOMPARE(lines[2], std::string("end"));
    }

    void crLfSplitAcrossChunkBoundary() {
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
