/*
 * Builds small armies by hand, turns them into a tree with BuildArmyTree and compares it, line by
 * line, with the expected outline. Render flattens the tree's levels into leading dots, so one
 * string list checks both nesting and text. The characteristics line is also tested alone, and an
 * army without units must give no lines and a total of 0.
 */
#include <QtTest>

#include "ArmyFixture.h"
#include "ordovan/core/ArmyTree.h"

using namespace ordovan;
using namespace testing;

namespace {
// One dot per level: a unit at level 1 gives ".Line". Texts are fetched through the tree, as a
// line does not hold its own.
QStringList Render(const ArmyTreeTexts& tree) {
    QStringList out;
    for (const TreeLine& l : tree.lines)
        out << QString(l.level, '.') + QString::fromStdString(std::string(tree.Text(l)));
    return out;
}
}  // namespace

class ArmyTreeTest : public QObject {
    Q_OBJECT
private slots:
    void nodesLevelsAndTotal() {
        auto vars = CatalogueVars();
        vars->SquadWord = "Lance";
        AddUnit(*vars, 3, "Riders");
        ModelRec* scouts = AddSquad(*vars, "Scouts", 5);  // no Scouts under FA: "?" points
        scouts->Chars = "4,4,3,3,1,3,1,8,3+";
        scouts->Weapons.Add("Carbine");
        scouts->Weapons.Add("Axe");
        scouts->RWeapons.Add("Long Rifle,3");
        scouts->SquadTotal = 60;
        // Added after Riders but in group 2, so the tree must list it first: groups go by index,
        // squads in the order they were added.
        AddUnit(*vars, 2, "Line");
        ModelRec* troopers = AddSquad(*vars, "Scouts", 5);
        troopers->SquadTotal = 120;
        // Added as 2 then 1, and expected sorted, like Carbine and Axe above.
        troopers->Specials.Add("2,Signal Banner,15,1");
        troopers->Specials.Add("1,Infiltrate,1,0");
        AddSquad(*vars, "Line Troopers", 10)->SquadTotal = 75;
        const ArmyTreeTexts tree = BuildArmyTree(*vars);
        // 60 + 120 + 75, the squads' SquadTotal values; the standard points do not enter.
        QCOMPARE(tree.total, 255);
        const QStringList expected{
            "Troopers",
            ".Line",
            "..Scouts",
            "...LanceSize -> 5",
            "...Standard Points -> 10",
            "...Modified Points -> 120",
            "...Characteristics ->  WS:3   BS:3   S:3   T:3   W:1   I:3   A:1   Ld:7   Sv:5+   "
            "FA:10   SA:-   RA:10",
            "...Weapons",
            "...Special Abilities",
            "....1,Infiltrate,1,0",
            "....2,Signal Banner,15,1",
            "..Line Troopers",
            "...LanceSize -> 10",
            "...Standard Points -> 8",
            "...Modified Points -> 75",
            "...Characteristics ->  WS:3   BS:3   S:3   T:3   W:1   I:3   A:1   Ld:7   Sv:5+   "
            "FA:-   SA:-   RA:-",
            "...Weapons",
            "Fast Attack Force",
            ".Riders",
            "..Scouts (not in the catalogue)",  // no FA troop type of that name
            "...LanceSize -> 5",
            "...Standard Points -> ?",
            "...Modified Points -> 60",
            "...Characteristics ->  WS:4   BS:4   S:3   T:3   W:1   I:3   A:1   Ld:8   Sv:3+   "
            "FA:-   SA:-   RA:-",
            "...Weapons",
            "....Axe",
            "....Carbine",
            "....Long Rifle,3",
        };
        QCOMPARE(Render(tree), expected);
    }

    void characteristicsKeepBlanksAndShortChars() {
        ModelRec s;
        // Fields are cut at commas without trimming, so the blank stays in "WS: 4". The seven
        // missing fields stay empty, and an armour value of 0 is shown as "-".
        s.Chars = " 4,4";
        s.S_Arm = 12;
        std::string line;
        AppendCharacteristicsLine(s, line);
        QCOMPARE(
            line,
            std::string("Characteristics ->  WS: 4   BS:4   S:   T:   W:   I:   A:   Ld:   Sv:   "
                        "FA:-   SA:12   RA:-"));
    }

    void emptyArmy() {
        auto vars = CatalogueVars();
        const ArmyTreeTexts tree = BuildArmyTree(*vars);
        QVERIFY(tree.lines.empty());
        QCOMPARE(tree.total, 0);
    }
};

QTEST_GUILESS_MAIN(ArmyTreeTest)
#include "tst_ArmyTree.moc"
