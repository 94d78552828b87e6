/*
 * Parses small INI texts from memory and reads them back by section and key. Together the tests
 * fix the lookup rules: names match whatever their case, the first occurrence wins, and the
 * caller's default stands in for a missing key or, for integers, an unreadable value. Loading from
 * disk is tested only for a path that does not exist.
 */
#include <QtTest>

#include "common/ProfileFile.h"

using namespace korvath;

class ProfileFileTest : public QObject {
    Q_OBJECT
private slots:
    void values() {
        const auto f = ProfileFile::Parse(
            "; comment\r\n"
            "[Race]\r\n"
            "  Name =  Valdrin  \r\n"
            "name=Second\r\n"
            "UnitName=\"Company\"\r\n"
            "SquadName='Lance'\r\n"
            "Empty=\r\n"
            "Odd=\"half\r\n"
            "; Hidden=1\r\n"
            "NoEquals\r\n"
            "[race]\r\n"
            "Extra=ignored, first section of a name wins\r\n");
        // The blanks around key and value are gone, and "name=Second" loses because it is the same
        // key in another case.
        QCOMPARE(f.ReadString("RACE", "NAME", "x"), std::string("Valdrin"));
        // A matching pair of double or single quotes is taken off; the lone quote of Odd below
        // stays in the value.
        QCOMPARE(f.ReadString("Race", "UnitName", "x"), std::string("Company"));
        QCOMPARE(f.ReadString("Race", "SquadName", "x"), std::string("Lance"));
        // The key exists, so its empty value is returned and not the default.
        QCOMPARE(f.ReadString("Race", "Empty", "default"), std::string());
        QCOMPARE(f.ReadString("Race", "Odd", "x"), std::string("\"half"));
        QCOMPARE(f.ReadString("Race", "Hidden", "none"), std::string("none"));
        QCOMPARE(f.ReadString("Race", "Extra", "none"), std::string("none"));
        QCOMPARE(f.ReadString("Nowhere", "Name", "none"), std::string("none"));
        // Lookups use only the first of the two sections, but the list names both, in file order
        // and as spelled.
        QCOMPARE(f.SectionNames(), (std::vector<std::string>{"Race", "race"}));
    }

    void lineEnds() {
        // LF, a lone CR and CR LF each end a line here, even mixed in one text. LineReader
        // differs: one CR there turns every lone LF into text.
        const auto f = ProfileFile::Parse("[A]\nk1=1\rk2=2\r\nk3=3");
        QCOMPARE(f.ReadString("A", "k1", ""), std::string("1"));
        QCOMPARE(f.ReadString("A", "k2", ""), std::string("2"));
        QCOMPARE(f.ReadString("A", "k3", ""), std::string("3"));
    }

    void entriesInFirstOccurrenceOrder() {
        const auto f = ProfileFile::Parse("[S]\nb=1\na=2\nB=3\nc=\n");
        const auto entries = f.SectionEntries("s");
        // "B=3" repeats b and is left out, while c stays although its value is empty. The order is
        // that of the file, not alphabetical.
        QCOMPARE(entries.size(), std::size_t(3));
        const auto pair = [&](std::size_t i) {
            return std::string(entries[i].key) + "=" + std::string(entries[i].value);
        };
        QCOMPARE(pair(0), std::string("b=1"));
        QCOMPARE(pair(1), std::string("a=2"));
        QCOMPARE(pair(2), std::string("c="));
    }

    void integers_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("result");
        QTest::newRow("decimal") << "12" << 12;
        QTest::newRow("signed") << "-1" << -1;
        QTest::newRow("plus") << "+7" << 7;
        QTest::newRow("0x") << "0x0A" << 10;
        QTest::newRow("0X") << "0X1f" << 31;
        QTest::newRow("dollar") << "$FF" << 255;
        // The whole value has to be a number. Otherwise the default passed in integers(), 99,
        // comes back, not the digits read so far.
        QTest::newRow("trailing letter") << "5a" << 99;
        QTest::newRow("blank inside") << "1 2" << 99;
        QTest::newRow("empty") << "" << 99;
        QTest::newRow("prefix only") << "0x" << 99;
        QTest::newRow("word") << "ten" << 99;
        QTest::newRow("300 keeps low bits") << "300" << 300;
        // 4294967297 is 2^32 + 1, and its low 32 bits are 1.
        QTest::newRow("wraps") << "4294967297" << 1;
    }
    void integers() {
        QFETCH(QString, value);
        QFETCH(int, result);
        const auto f = ProfileFile::Parse("[S]\nk=" + value.toStdString() + "\n");
        QCOMPARE(f.ReadInteger("S", "k", 99), result);
        QCOMPARE(f.ReadInteger("S", "missing", 99), 99);
    }

    void missingFile() {
        std::string error;
        QVERIFY(!ProfileFile::Load("/nonexistent/korvath.ini", error));
        QVERIFY(!error.empty());
    }
};

QTEST_GUILESS_MAIN(ProfileFileTest)
#include "tst_ProfileFile.moc"
