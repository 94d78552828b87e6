/*
 * Checks the pricing of a squad from lists of comma-separated entries. PriceSquad gives a price
 * per model and a squad total, which is that price times the size plus the abilities charged once.
 * A table of rows drives the arithmetic and the odd cost texts, and a last test checks that
 * PriceAndStoreSquad leaves both figures in a ModelRec.
 */
#include <QtTest>

#include "ordovan/core/SquadPoints.h"

using namespace ordovan;
using Lines = std::vector<std::string>;
Q_DECLARE_METATYPE(Lines)

class SquadPointsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this first, then runs priceSquad once per row. Values are streamed in column
    // order and their types must match the columns.
    void priceSquad_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<Lines>("replaceable");
        QTest::addColumn<Lines>("additional");
        QTest::addColumn<Lines>("specials");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("perModel");
        QTest::addColumn<int>("squad");
        // Per model 12 + 3 + 0 + 2 + 1 = 18, as Knife has no cost. The banner ends in 1, so its 15
        // is added once: 5 * 18 + 15 = 105.
        QTest::newRow("worked example")
            << "12" << Lines{"Long Carbine,3", "Knife"} << Lines{"Smoke Charges,2"}
            << Lines{"1,Infiltrate,1,0", "2,Signal Banner,15,1"} << 5 << 18 << 105;
        QTest::newRow("bare squad") << "8" << Lines{} << Lines{} << Lines{} << 10 << 8 << 80;
        QTest::newRow("substitute 10")
            << "8" << Lines{"Plasma,10"} << Lines{} << Lines{} << 3 << 18 << 54;
        QTest::newRow("once whatever the size")
            << "5" << Lines{} << Lines{} << Lines{"1,Banner,20,1"} << 7 << 5 << 55;
        // Field 4 must be exactly 1 to charge once. Here and in the next three rows the 2 points
        // go on each model: (5 + 2) * 2 = 14.
        QTest::newRow("field 4 zero")
            << "5" << Lines{} << Lines{} << Lines{"1,A,2,0"} << 2 << 7 << 14;
        QTest::newRow("field 4 empty")
            << "5" << Lines{} << Lines{} << Lines{"1,A,2"} << 2 << 7 << 14;
        QTest::newRow("field 4 01")
            << "5" << Lines{} << Lines{} << Lines{"1,A,2,01"} << 2 << 7 << 14;
        QTest::newRow("field 4 1 blank")
            << "5" << Lines{} << Lines{} << Lines{"1,A,2,1 "} << 2 << 7 << 14;
        QTest::newRow("2.5 counts 2")
            << "0" << Lines{} << Lines{"Gun,2.5"} << Lines{} << 1 << 2 << 2;
        QTest::newRow("x5 counts 0") << "0" << Lines{} << Lines{"Gun,x5"} << Lines{} << 1 << 0 << 0;
        QTest::newRow("missing cost") << "4" << Lines{} << Lines{"Gun"} << Lines{} << 1 << 4 << 4;
        QTest::newRow("hex cost") << "0" << Lines{} << Lines{"Gun,$10"} << Lines{} << 1 << 16 << 16;
        QTest::newRow("negative substitute")
            << "10" << Lines{"Club,-1"} << Lines{} << Lines{} << 2 << 9 << 18;
        QTest::newRow("size 0") << "10" << Lines{} << Lines{} << Lines{"1,B,15,1"} << 0 << 10 << 15;
        QTest::newRow("saturates") << "2147483647" << Lines{"X,5"} << Lines{} << Lines{} << 255
                                   << 2147483647 << 2147483647;
        // The product is held at the lowest int, written as a subtraction because 2147483648 does
        // not fit an int.
        QTest::newRow("saturates low") << "-2000000000" << Lines{} << Lines{} << Lines{} << 200
                                       << -2000000000 << int(-2147483647 - 1);
    }
    void priceSquad() {
        QFETCH(QString, base);
        QFETCH(Lines, replaceable);
        QFETCH(Lines, additional);
        QFETCH(Lines, specials);
        QFETCH(int, size);
        QFETCH(int, perModel);
        QFETCH(int, squad);
        const SquadPrice p =
            PriceSquad(base.toStdString(), replaceable, additional, specials, size);
        QCOMPARE(p.perModel, perModel);
        QCOMPARE(p.squad, squad);
    }

    void storesTextAndTotal() {
        ModelRec squad;
        squad.Size = 5;
        squad.RWeapons.Add("Long Carbine,3");
        squad.RWeapons.Add("Knife");
        squad.AWeapons.Add("Smoke Charges,2");
        squad.Specials.Add("1,Infiltrate,1,0");
        squad.Specials.Add("2,Signal Banner,15,1");
        PriceAndStoreSquad(squad, "12");
        QCOMPARE(squad.Points, std::string("18"));
        QCOMPARE(squad.SquadTotal, 105);
    }
};

QTEST_GUILESS_MAIN(SquadPointsTest)
#include "tst_SquadPoints.moc"
