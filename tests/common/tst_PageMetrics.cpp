/*
 * Checks the arithmetic that places things on a page: millimetres to device units, rounding of
 * halves, and the left edge of a centred title. The title's width comes from its number of
 * characters, so the last table also pins down how characters are counted in UTF-8 and in text
 * that is not valid UTF-8.
 */
#include <QtTest>

#include "common/PageMetrics.h"
#include "common/TextFields.h"

using namespace korvath;

class PageMetricsTest : public QObject {
    Q_OBJECT
private slots:
    void mmToDevice_data() {
        QTest::addColumn<double>("mm");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("device");
        // The result is mm x resolution / 25.4, rounded to the nearest unit: 5 x 600 / 25.4 =
        // 118.11, so 118.
        QTest::newRow("5 mm at 600") << 5.0 << 600 << 118;
        QTest::newRow("5 mm at 300") << 5.0 << 300 << 59;
        QTest::newRow("1.25 mm at 600") << 1.25 << 600 << 30;
        QTest::newRow("50 mm at 600") << 50.0 << 600 << 1181;
        // 25 x 600 / 25.4 = 590.55 goes up to 591; cutting off the fraction would give 590.
        QTest::newRow("25 mm at 600") << 25.0 << 600 << 591;
        QTest::newRow("20 mm at 600") << 20.0 << 600 << 472;
        QTest::newRow("10 mm at 600") << 10.0 << 600 << 236;
        QTest::newRow("15 mm at 600") << 15.0 << 600 << 354;
        QTest::newRow("260 mm at 600") << 260.0 << 600 << 6142;
        QTest::newRow("an inch") << 25.4 << 600 << 600;
        QTest::newRow("zero") << 0.0 << 600 << 0;
    }
    void mmToDevice() {
        QFETCH(double, mm);
        QFETCH(int, resolution);
        QFETCH(int, device);
        QCOMPARE(MmToDevice(mm, resolution), device);
    }

    void roundHalfEven() {
        // A tie goes to the even neighbour, so 36.5 goes down and 37.5 goes up. Both are exact in
        // binary and therefore real ties; other values go to the nearest whole number.
        QCOMPARE(RoundHalfEven(36.5L), 36L);
        QCOMPARE(RoundHalfEven(37.5L), 38L);
        QCOMPARE(RoundHalfEven(36.4L), 36L);
        QCOMPARE(RoundHalfEven(36.6L), 37L);
    }

    void centredTitle() {
        // 29 characters: (29 div 2) = 14; 14 x 200 = 2800; div 2 = 1400.
        QCOMPARE(CentredTitleX(4800, "Korvath Roster Card (Valdrin)", 200), 2400 - 1400);
        // Every division drops its remainder: 4801 div 2 = 2400, and (2 div 2) x 3 = 3, div 2 = 1.
        QCOMPARE(CentredTitleX(4801, "ab", 3), 2400 - 1);
        // Characters, not bytes: "V\u00e2ldr\u00efn \u00c6r\u00f8" is 11 characters in 15
        // bytes of UTF-8, and in 11 bytes of Windows-1252: (11 div 2) x 200 div 2 = 500.
        QCOMPARE(CentredTitleX(4800, "V\xc3\xa2ldr\xc3\xafn \xc3\x86r\xc3\xb8", 200), 2400 - 500);
        QCOMPARE(CentredTitleX(4800, "V\xe2ldr\xefn \xc6r\xf8", 200), 2400 - 500);
    }

    void charactersAndUtf8_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<int>("characters");
        QTest::newRow("ascii") << QByteArray("Valdrin") << true << 7;
        QTest::newRow("two-byte") << QByteArray("\xc3\xa2") << true << 1;
        QTest::newRow("three-byte") << QByteArray(
                                           "\xe2\x82\xac"
                                           "5")
                                    << true << 2;
        QTest::newRow("four-byte") << QByteArray("\xf0\x9f\x92\xa3") << true << 1;
        QTest::newRow("windows-1252") << QByteArray("V\xe2ldr") << false << 5;
        // One incomplete sequence makes the whole text invalid, and each byte then counts as a
        // character: a, b and the lone \xc3 make 3.
        QTest::newRow("cut off") << QByteArray("ab\xc3") << false << 3;
        // These two bytes spell a slash, which fits in one byte. UTF-8 allows only the shortest
        // form.
        QTest::newRow("overlong") << QByteArray("\xc0\xaf") << false << 2;
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false << 3;
        // This would be U+110000, one past the last code point.
        QTest::newRow("beyond unicode") << QByteArray("\xf4\x90\x80\x80") << false << 4;
    }
    void charactersAndUtf8() {
        QFETCH(QByteArray, text);
        QFETCH(bool, utf8);
        QFETCH(int, characters);
        const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
        QCOMPARE(korvath::IsValidUtf8(view), utf8);
        QCOMPARE(int(korvath::CharacterCount(view)), characters);
    }
};

QTEST_GUILESS_MAIN(PageMetricsTest)
#include "tst_PageMetrics.moc"
