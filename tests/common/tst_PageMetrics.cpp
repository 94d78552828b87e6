#include <QtTest>

#include "common/PageMetrics.h"

using namespace korvath;

class PageMetricsTest : public QObject {
    Q_OBJECT
private slots:
    void mmToDevice_data() {
        QTest::addColumn<double>("mm");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("device");
        QTest::newRow("5 mm at 600") << 5.0 << 600 << 118;
        QTest::newRow("5 mm at 300") << 5.0 << 300 << 59;
        QTest::newRow("1.25 mm at 600") << 1.25 << 600 << 30;
        QTest::newRow("50 mm at 600") << 50.0 << 600 << 1181;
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
        QCOMPARE(RoundHalfEven(36.5L), 36L);
        QCOMPARE(RoundHalfEven(37.5L), 38L);
        QCOMPARE(RoundHalfEven(36.4L), 36L);
        QCOMPARE(RoundHalfEven(36.6L), 37L);
    }

    void centredTitle() {
        // 29 characters: (29 div 2) = 14; 14 x 200 = 2800; div 2 = 1400.
        QCOMPARE(CentredTitleX(4800, "Korvath Roster Card (Valdrin)", 200), 2400 - 1400);
        QCOMPARE(CentredTitleX(4801, "ab", 3), 2400 - 1);
    }
};

QTEST_GUILESS_MAIN(PageMetricsTest)
#include "tst_PageMetrics.moc"
