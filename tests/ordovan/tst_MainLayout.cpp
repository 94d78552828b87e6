// The army list window's rectangles: as designed at the default size, anchored when larger.
#include <QtTest>

#include "ordovan/core/MainLayout.h"

using namespace ordovan;

class MainLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void theDesignedPlacesAtTheDefaultSize() {
        const MainLayoutRects r = MainLayout(kMainDefaultSize);
        QCOMPARE(r.ArmyTitle.topLeft(), QPoint(256, 8));
        QCOMPARE(r.Label2.topLeft(), QPoint(24, 19));
        QCOMPARE(r.Points.topLeft(), QPoint(120, 19));
        QCOMPARE(r.TreeView1, QRect(16, 40, 657, 371));
        QCOMPARE(r.ExpColBut, QRect(16, 408, 97, 25));
        QCOMPARE(r.Label1.topLeft(), QPoint(144, 416));
        QCOMPARE(r.Label3.topLeft(), QPoint(488, 416));
        QCOMPARE(r.ClrUnitsBut, QRect(16, 448, 121, 25));
        QCOMPARE(r.FileLoadBut, QRect(16, 480, 57, 25));
        QCOMPARE(r.FileSaveBut, QRect(80, 480, 57, 25));
        QCOMPARE(r.Panel2, QRect(144, 432, 329, 81));
        QCOMPARE(r.Panel3, QRect(488, 432, 73, 81));
        QCOMPARE(r.Panel1, QRect(576, 432, 97, 81));
    }

    void anchoredWhenLarger() {
        // 304 wider, 161 taller.
        const MainLayoutRects r = MainLayout(QSize(1000, 700));
        QCOMPARE(r.TreeView1, QRect(16, 40, 657 + 304, 371 + 161));
        QCOMPARE(r.ArmyTitle.topLeft(), QPoint(256 + 152, 8));  // same offset from the centre
        QCOMPARE(r.Points.topLeft(), QPoint(120, 19));
        // Left of the middle: kept from the left and the bottom edges.
        QCOMPARE(r.ExpColBut, QRect(16, 408 + 161, 97, 25));
        QCOMPARE(r.Label1.topLeft(), QPoint(144, 416 + 161));
        QCOMPARE(r.ClrUnitsBut, QRect(16, 448 + 161, 121, 25));
        QCOMPARE(r.FileSaveBut, QRect(80, 480 + 161, 57, 25));
        QCOMPARE(r.Panel2, QRect(144, 432 + 161, 329, 81));
        // Right of it: kept from the right and the bottom edges.
        QCOMPARE(r.Label3.topLeft(), QPoint(488 + 304, 416 + 161));
        QCOMPARE(r.Panel3, QRect(488 + 304, 432 + 161, 73, 81));
        QCOMPARE(r.Panel1, QRect(576 + 304, 432 + 161, 97, 81));
        // Every control keeps its distance from the bottom edge, and the tree never reaches
        // the controls below it.
        QCOMPARE(700 - r.Panel1.bottom(), 539 - QRect(576, 432, 97, 81).bottom());
        QVERIFY(r.TreeView1.bottom() < r.Label1.top());
    }

    void neverSmallerThanDesigned() {
        const MainLayoutRects small = MainLayout(QSize(300, 200));
        QCOMPARE(small.TreeView1, MainLayout(kMainDefaultSize).TreeView1);
        QCOMPARE(small.Panel1, MainLayout(kMainDefaultSize).Panel1);
    }
};

QTEST_GUILESS_MAIN(MainLayoutTest)
#include "tst_MainLayout.moc"
