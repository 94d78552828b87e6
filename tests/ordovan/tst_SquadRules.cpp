/*
 * Checks the rules behind a squad's choices: splitting a replaceable line into options, counting
 * the weapon slots left, deciding whether one more ability fits, and finding the troops of a type.
 * The rules are called directly on text and numbers, and only the last needs a loaded catalogue.
 */
#include <QtTest>

#include "common/ProfileFile.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/SquadRules.h"

using namespace ordovan;
using Lines = std::vector<std::string>;
Q_DECLARE_METATYPE(Lines)

class SquadRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The key is dropped, the next field is the default, and the rest is read in pairs of
    // substitute and cost. An unpaired last field becomes an option without a cost, so a trailing
    // comma adds an empty one.
    void substituteOptions_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<Lines>("options");
        QTest::newRow("one substitute") << "Key,Default,Sub,4" << Lines{"Default", "Sub,4"};
        QTest::newRow("default only") << "Key,Default" << Lines{"Default"};
        QTest::newRow("trailing comma") << "Key,Default,Sub,4," << Lines{"Default", "Sub,4", ""};
        QTest::newRow("unpaired last") << "K,D,A,1,B" << Lines{"D", "A,1", "B"};
        QTest::newRow("two substitutes") << "K,D,A,1,B,2" << Lines{"D", "A,1", "B,2"};
        QTest::newRow("key only") << "K" << Lines{""};
    }
    void substituteOptions() {
        QFETCH(QString, line);
        QFETCH(Lines, options);
        QCOMPARE(SubstituteOptions(line.toStdString()), options);
    }

    void freeWeaponSlots() {
        QCOMPARE(FreeWeaponSlots(3, 1, 1, 0), 1);
        QCOMPARE(FreeWeaponSlots(3, 1, 1, 1), 0);
        // A squad over its allowance gives a negative count, not zero: 2 - 2 - 1 - 0 = -1.
        QCOMPARE(FreeWeaponSlots(2, 2, 1, 0), -1);
        QCOMPARE(FreeWeaponSlots(0, 0, 0, 0), 0);
        // Lists far longer than any allowance: the count stops at -1,000,000 instead of
        // overflowing an int.
        QCOMPARE(FreeWeaponSlots(255, std::size_t(1) << 40, 0, 0), -1000000);
        QCOMPARE(FreeWeaponSlots(0, 600000, 600000, 0), -1000000);
    }

    // The total allowed is 2, and group g reads field g + 1 of "2,1,1", so groups 1 and 2 have
    // room for one ability each. Group 3 would need a fourth field and gets none.
    void specialRoom_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Lines>("taken");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("first of group 1") << "1,A,1,0" << Lines{} << true;
        QTest::newRow("second of group 1") << "1,B,1,0" << Lines{"1,A,1,0"} << false;
        QTest::newRow("group 2 beside group 1") << "2,C,1,0" << Lines{"1,A,1,0"} << true;
        // Group 2 is still empty, but the two abilities taken already use up the total.
        QTest::newRow("total reached") << "2,C,1,0" << Lines{"1,A,1,0", "9,Z,0,0"} << false;
        QTest::newRow("group without a field") << "3,D,1,0" << Lines{} << false;
        QTest::newRow("no group number") << "x,D,1,0" << Lines{} << true;  // group 0 reads field 1
        QTest::newRow("group past any field") << "2147483647,D,1,0" << Lines{} << false;
        QTest::newRow("negative group") << "-1,D,1,0" << Lines{} << false;
    }
    void specialRoom() {
        QFETCH(QString, entry);
        QFETCH(Lines, taken);
        QFETCH(bool, allowed);
        QCOMPARE(SpecialRoom(entry.toStdString(), 2, "2,1,1", taken), allowed);
    }

    void troopRunIsTheFirstUnbrokenRun() {
        ComVars vars;
        LoadCatalogue(vars, korvath::ProfileFile::Parse(
                                "[Troop1]\nName=A\nType=HQ\n[Troop2]\nName=B\nType=HQ\n"
                                "[Troop3]\nName=C\nType=TR\n[Troop4]\nName=D\nType=HQ\n"));
        // Troop 4 is HQ too, but the TR troop before it ends the run.
        QCOMPARE(TroopRun(vars, "HQ"), (std::vector<int>{1, 2}));
        QCOMPARE(TroopRun(vars, "TR"), (std::vector<int>{3}));
        QCOMPARE(TroopRun(vars, "FA"), (std::vector<int>{}));
    }
};

QTEST_GUILESS_MAIN(SquadRulesTest)
#include "tst_SquadRules.moc"
