// An army saved with one edition of its catalogue, read with the next: nothing the file holds
// is lost, every difference is listed with its repair, repairs are undoable steps, and the
// check and the command line agree with the window's list.
#include <QtTest>
#include <sstream>

#include "ArmyFixture.h"
#include "common/DataFolders.h"
#include "ordovan/cli/Actions.h"
#include "ordovan/core/ArmyCheck.h"
#include "ordovan/core/ArmyDocument.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyTree.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/CatalogueChanges.h"

using namespace ordovan;
using namespace testing;
using Lines = std::vector<std::string>;
using Edits = std::vector<std::pair<std::string, std::string>>;
Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(Edits)

namespace {

// The example army's catalogue with each text replaced as given.
std::string Edition(const Edits& edits) {
    std::string text = ReadBytes(ArmyFixtures() / "korvath.ini");
    for (const auto& [from, to] : edits) {
        const std::size_t at = text.find(from);
        if (at == std::string::npos)
            qFatal("the catalogue has no \"%s\"", from.c_str());
        text.replace(at, from.size(), to);
    }
    return text;
}

Lines ChangeLines(const ComVars& vars) {
    Lines lines;
    for (const CatalogueChange& change : AllChanges(FindCatalogueChanges(vars)))
        lines.push_back(change.text + " || " + change.repair);
    return lines;
}

bool TreeShows(const ComVars& vars, std::string_view line) {
    const ArmyTreeTexts tree = BuildArmyTree(vars);
    for (std::size_t i = 0; i < tree.lines.size(); ++i) {
        if (tree.Text(i) == line)
            return true;
    }
    return false;
}

// A unit under a code that names no group, after the example's last unit.
constexpr const char* kStrayUnit = "XX\r\nLost\r\nScouts\r\n5\r\nCarbine\r\nRW$\r\nAW$\r\nSP$\r\n";

}  // namespace

class TestCatalogueChanges : public QObject {
    Q_OBJECT
private slots:
    void editionsOfTheCatalogue_data() {
        QTest::addColumn<Edits>("edits");
        QTest::addColumn<QString>("armyAfter");  // appended to the example army
        QTest::addColumn<int>("total");
        QTest::addColumn<Lines>("changes");  // "what differs || its repair"
        QTest::addColumn<Lines>("findings");
        QTest::addColumn<int>("repairedTotal");

        // The example: Marshal (50 + 2) x 1 + 15 = 67; First Line: Line Troopers (8 + 3) x 10
        // = 110 and Scouts 10 x 5 = 50. In all 227.
        QTest::newRow("unchanged") << Edits{} << "" << 227 << Lines{} << Lines{} << 227;
        const Lines gone{
            "Scouts: the catalogue has no such troop type; its own price is unknown, so it "
            "counts 0 per model with what its entries carry (0 points). || Remove the Squad (the "
            "points stay as they are)."};
        const Lines goneFinding{
            "First Line / Scouts: the catalogue has no such troop type; its "
            "own price is unknown, so it counts 0 per model with what its "
            "entries carry (0 points)."};
        QTest::newRow("troop type removed")
            << Edits{{"[Troop3]", "[Spare]"}} << "" << 177 << gone << goneFinding << 177;
        QTest::newRow("troop type renamed")
            << Edits{{"Name=Scouts", "Name=Outriders"}} << "" << 177 << gone << goneFinding << 177;
        // The new base points count at once (they are never stored); entries keep their stored
        // prices until repaired. Marshal 55 + 2 + 15 = 72.
        QTest::newRow("repriced")
            << Edits{{"Points=50", "Points=55"},
                     {"A_Weapon1=Frag Charges,2", "A_Weapon1=Frag Charges,3"},
                     {"Special1=1,Battle Standard,15,1", "Special1=1,Battle Standard,20,1"},
                     {"R_Weapon1=A,Rifle,Long Rifle,3", "R_Weapon1=A,Rifle,Long Rifle,4"}}
            << "" << 232
            << Lines{"Marshal: \"Frag Charges\" costs 2 here, 3 in the catalogue. || Take the "
                     "catalogue's entry: the unit 72 -> 73, the army 232 -> 233 points.",
                     "Marshal: \"Battle Standard\" costs 15 here, 20 in the catalogue. || Take "
                     "the catalogue's entry: the unit 72 -> 77, the army 232 -> 237 points.",
                     "Line Troopers: \"Long Rifle\" costs 3 here, 4 in the catalogue. || Take the "
                     "catalogue's entry: the unit 160 -> 170, the army 232 -> 242 points."}
            << Lines{"Command / Marshal: \"Frag Charges\" costs 2 here, 3 in the catalogue.",
                     "Command / Marshal: \"Battle Standard\" costs 15 here, 20 in the catalogue.",
                     "First Line / Line Troopers: \"Long Rifle\" costs 3 here, 4 in the "
                     "catalogue."}
            << 248;
        QTest::newRow("counted per model now")
            << Edits{{"Battle Standard,15,1", "Battle Standard,15,0"}} << "" << 227
            << Lines{"Marshal: \"Battle Standard\" is counted once per squad here, per model in "
                     "the catalogue. || Take the catalogue's entry (the points stay as they "
                     "are)."}
            << Lines{"Command / Marshal: \"Battle Standard\" is counted once per squad here, per "
                     "model in the catalogue."}
            << 227;
        // Texts the points rule reads as the same number are the same price.
        QTest::newRow("same prices written otherwise")
            << Edits{{"Frag Charges,2", "Frag Charges,$2"}, {"Long Rifle,3", "Long Rifle,03"}} << ""
            << 227 << Lines{} << Lines{} << 227;
        QTest::newRow("entry dropped")
            << Edits{{"A_Weapon1=Frag Charges,2\n", ""}} << "" << 227
            << Lines{"Marshal: \"Frag Charges\" is not a choice of Marshal any more. || Remove "
                     "it: the unit 67 -> 65, the army 227 -> 225 points."}
            << Lines{"Command / Marshal: \"Frag Charges\" is not a choice of Marshal."} << 225;
        // A substitute no longer offered: its removal puts the slot's default back, as the
        // squad dialog's swap back would, so that the slot never goes without a weapon; in a
        // squad that carries the default among its standard weapons (as files written by hand
        // do) it is only removed.
        QTest::newRow("substitute dropped")
            << Edits{{"R_Weapon1=A,Rifle,Long Rifle,3", "R_Weapon1=A,Rifle"}}
            << "TR\r\nSecond Line\r\nLine Troopers\r\n10\r\nRW$\r\nLong Rifle,3\r\nAW$\r\nSP$"
               "\r\n**\r\n"
            << 337
            << Lines{"Line Troopers: \"Long Rifle\" is not a choice of Line Troopers any more. "
                     "|| Remove it: the unit 160 -> 130, the army 337 -> 307 points.",
                     "Line Troopers: \"Long Rifle\" is not a choice of Line Troopers any more. "
                     "|| Put \"Rifle\" back in its place: the unit 110 -> 80, the army 337 -> 307 "
                     "points."}
            << Lines{"First Line / Line Troopers: \"Long Rifle\" is not a choice of Line "
                     "Troopers.",
                     "Second Line / Line Troopers: \"Long Rifle\" is not a choice of Line "
                     "Troopers."}
            << 277;
        QTest::newRow("limits narrowed")
            << Edits{{"Min=5", "Min=6"}} << "" << 227
            << Lines{"Scouts: 5 models, outside 6 to 10. || Resize it to 6: the unit 160 -> 170, "
                     "the army 227 -> 237 points."}
            << Lines{"First Line / Scouts: 5 models, outside 6 to 10."} << 237;
        // One model is one model.
        QTest::newRow("limits raised above a squad of one")
            << Edits{{"Min=1\nMax=1", "Min=2\nMax=3"}} << "" << 227
            << Lines{"Marshal: 1 model, outside 2 to 3. || Resize it to 2: the unit 67 -> 119, the "
                     "army 227 -> 279 points."}
            << Lines{"Command / Marshal: 1 model, outside 2 to 3."} << 279;
        QTest::newRow("abilities limited")
            << Edits{{"Specials=1,1", "Specials=0,1"}} << "" << 227
            << Lines{"Marshal: 1 special ability, 0 allowed. || Choose 1 ability to remove in "
                     "the Squad dialog (Edit)."}
            << Lines{"Command / Marshal: 1 special ability, 0 allowed."} << 227;
        QTest::newRow("unknown group code")
            << Edits{} << kStrayUnit << 227
            << Lines{"No force group has that code: the unit is outside the army (not in the "
                     "tree or the totals) and is saved as it was read. || Change its group line "
                     "to HQ, EL, TR, FA or HS in a text editor to bring it into the army."}
            << Lines{"Lost (XX): no force group has that code: the unit is outside the army (not "
                     "in the tree or the totals) and is saved as it was read."}
            << 227;
    }

    void editionsOfTheCatalogue() {
        QFETCH(Edits, edits);
        QFETCH(QString, armyAfter);
        QFETCH(int, total);
        QFETCH(Lines, changes);
        QFETCH(Lines, findings);
        QFETCH(int, repairedTotal);
        QTemporaryDir dir;
        const std::filesystem::path folder = dir.path().toStdString();
        WriteBytes(folder / kCatalogueFileName, Edition(edits));
        const std::string army =
            ReadBytes(ArmyFixtures() / "example.ovn") + armyAfter.toStdString();
        WriteBytes(folder / "army.ovn", army);

        ComVars vars;
        QVERIFY(LoadCatalogue(vars, folder).ok());
        ArmyDocument document(vars);
        QVERIFY(document.Load(folder / "army.ovn").ok());
        QCOMPARE(ArmyTotal(vars), total);
        QCOMPARE(ChangeLines(vars), changes);
        QCOMPARE(CheckArmy(vars, 0, document.Notes()), findings);
        if (QTest::currentDataTag() == QByteArray("troop type removed")) {
            QVERIFY(TreeShows(vars, "Scouts (not in the catalogue)"));
            QVERIFY(TreeShows(vars, "Standard Points -> ?"));
            QVERIFY(TreeShows(vars,
                              "Characteristics ->  WS:?   BS:?   S:?   T:?   W:?   I:?   "
                              "A:?   Ld:?   Sv:?   FA:?   SA:?   RA:?"));
        }
        if (armyAfter.startsWith("XX"))
            QVERIFY(!TreeShows(vars, "Lost"));

        // The command line lists the same, and says whether there is anything.
        cli::Options options;
        options.action = cli::Action::Changes;
        options.army = folder / "army.ovn";
        options.catalogue = folder;
        std::ostringstream out, errors;
        QCOMPARE(cli::ChangesToOutput(options, {}, out, errors), changes.empty() ? 0 : 1);
        QCOMPARE(out.str(), CatalogueChangesText(FindCatalogueChanges(vars)));

        // Saved as it was read, byte for byte.
        QVERIFY(document.Save(folder / "saved.ovn").ok());
        QCOMPARE(ReadBytes(folder / "saved.ovn"), army);

        // Repair All is one step; what has no repair stays listed; undo puts the army back.
        const bool repairable = std::any_of(changes.begin(), changes.end(), [](auto& line) {
            return line.find("|| Change its group") == std::string::npos &&
                   line.find("|| Choose") == std::string::npos;
        });
        document.RepairCatalogueChanges(AllChanges(FindCatalogueChanges(vars)), kRepairArmyName);
        QCOMPARE(ArmyTotal(vars), repairedTotal);
        QCOMPARE(document.CanUndo(), repairable);
        Lines left;
        std::copy_if(changes.begin(), changes.end(), std::back_inserter(left), [](auto& line) {
            return line.find("|| Change its group") != std::string::npos ||
                   line.find("|| Choose") != std::string::npos;
        });
        QCOMPARE(ChangeLines(vars), left);
        if (QTest::currentDataTag() == QByteArray("substitute dropped")) {
            QCOMPARE(vars.GroupList[2].Last()->Squads.First()->RWeapons.Lines(), Lines{"Rifle"});
            QCOMPARE(CheckArmy(vars, 0), Lines{});
        }
        if (!repairable)
            return;
        QCOMPARE(document.UndoName(), std::string(kRepairArmyName));
        QVERIFY(document.Undo());
        QCOMPARE(ArmyFileText(vars), army);
        QCOMPARE(ChangeLines(vars), changes);
        QVERIFY(document.Redo());
        QCOMPARE(ArmyTotal(vars), repairedTotal);
    }

    void repairsOneLineOrOneUnit() {
        // Two units of the same troop types, both repriced: one line, then one unit.
        QTemporaryDir dir;
        const std::filesystem::path folder = dir.path().toStdString();
        WriteBytes(folder / kCatalogueFileName,
                   Edition({{"R_Weapon1=A,Rifle,Long Rifle,3", "R_Weapon1=A,Rifle,Long Rifle,4"},
                            {"Min=5", "Min=6"}}));
        std::string army = ReadBytes(ArmyFixtures() / "example.ovn");
        const std::size_t tr = army.find("TR\r\n");
        army += army.substr(tr).replace(4, 10, "Second Line");
        WriteBytes(folder / "army.ovn", army);
        ComVars vars;
        QVERIFY(LoadCatalogue(vars, folder).ok());
        ArmyDocument document(vars);
        QVERIFY(document.Load(folder / "army.ovn").ok());
        std::vector<UnitChanges> units = FindCatalogueChanges(vars);
        QCOMPARE(units.size(), std::size_t(2));
        QCOMPARE(units[1].title, std::string("Second Line (Troopers)"));

        const CatalogueChange price = units[0].changes[0];
        document.RepairCatalogueChanges({price}, RepairName(vars, price));
        QCOMPARE(document.UndoName(), std::string("Take Catalogue Price"));
        units = FindCatalogueChanges(vars);
        QCOMPARE(units[0].changes.size(), std::size_t(1));  // the size is left
        QCOMPARE(units[1].changes.size(), std::size_t(2));
        // A repair already made changes nothing more, and makes no step.
        document.RepairCatalogueChanges({price}, "again");
        QCOMPARE(document.UndoName(), std::string("Take Catalogue Price"));

        document.RepairCatalogueChanges(units[1].changes, RepairUnitName(vars, units[1]));
        QCOMPARE(document.UndoName(), std::string("Bring Unit \"Second Line\" Up to Catalogue"));
        units = FindCatalogueChanges(vars);
        QCOMPARE(units.size(), std::size_t(1));
        QCOMPARE(vars.GroupList[2].Last()->Points, std::string("180"));  // 12 x 10 + 10 x 6
        QVERIFY(document.Undo());
        QCOMPARE(FindCatalogueChanges(vars).size(), std::size_t(2));
    }

    // An army that differs in more places than a page lists: the page lists units whole
    // until it holds the places asked for, and counts every one; Repair All, made unit by
    // unit, brings the army where repairing every listed change would.
    void aPageOfManyChangesAndRepairAll() {
        QTemporaryDir dir;
        const std::filesystem::path folder = dir.path().toStdString();
        WriteBytes(folder / kCatalogueFileName,
                   Edition({{"Name=Marshal", "Name=Marshall"},  // gone: squads removed
                            {"R_Weapon1=A,Rifle,Long Rifle,3", "R_Weapon1=A,Rifle"},
                            {"Min=5", "Min=6"}}));
        // The example's units forty times over, and a unit under no group's code.
        const std::string example = ReadBytes(ArmyFixtures() / "example.ovn");
        const std::string units = example.substr(example.find("\r\n") + 2);
        std::string army = "Valdrin\r\n";
        for (int k = 0; k < 40; ++k)
            army += units;
        army += kStrayUnit;
        WriteBytes(folder / "army.ovn", army);
        ComVars vars;
        QVERIFY(LoadCatalogue(vars, folder).ok());
        QVERIFY(LoadArmyFile(vars, folder / "army.ovn").ok());
        const std::vector<UnitChanges> all = FindCatalogueChanges(vars);
        const std::size_t places = AllChanges(all).size();
        QCOMPARE(all.size(), std::size_t(81));  // 40 x (Command, First Line) and the stray one
        const CatalogueChangesPage page = FindCatalogueChangesPage(vars, 10);
        QCOMPARE(page.unitsInAll, all.size());
        QCOMPARE(page.placesInAll, places);
        QCOMPARE(page.repairableInAll, places - 1);  // the stray unit's has no repair
        QVERIFY(!page.Whole());
        std::size_t listed = 0;
        for (std::size_t u = 0; u < page.units.size(); ++u) {
            QCOMPARE(page.units[u].title, all[u].title);
            QCOMPARE(page.units[u].changes.size(), all[u].changes.size());
            listed += page.units[u].changes.size();
        }
        QVERIFY(listed >= 10 && listed - page.units.back().changes.size() < 10);
        QCOMPARE(FindCatalogueChangesPage(vars, places).units.size(), all.size());

        auto each = std::make_unique<ComVars>();
        QVERIFY(LoadCatalogue(*each, folder).ok());
        QVERIFY(LoadArmyFile(*each, folder / "army.ovn").ok());
        QVERIFY(RepairCatalogueChanges(*each, AllChanges(FindCatalogueChanges(*each))));
        QVERIFY(RepairAllCatalogueChanges(vars));
        QCOMPARE(ArmyFileText(vars), ArmyFileText(*each));
        QCOMPARE(FindCatalogueChangesPage(vars, 10).placesInAll, std::size_t(1));
        QVERIFY(!RepairAllCatalogueChanges(vars));  // nothing left to repair
    }

    void clearAndUndoKeepStrayUnits() {
        QTemporaryDir dir;
        const std::filesystem::path folder = dir.path().toStdString();
        const std::string army = ReadBytes(ArmyFixtures() / "example.ovn") + kStrayUnit;
        WriteBytes(folder / "army.ovn", army);
        auto vars = CatalogueVars();
        ArmyDocument document(*vars);
        QVERIFY(document.Load(folder / "army.ovn").ok());
        document.Clear();
        QVERIFY(vars->StrayUnits.Empty() && document.Empty());
        QVERIFY(document.Undo());
        QCOMPARE(ArmyFileText(*vars), army);
        // An army of stray units alone is not empty: it is kept, and saved.
        document.DeleteGroup(0);
        document.DeleteGroup(2);
        QVERIFY(!document.Empty() && document.Unsaved());
        // A file refused leaves them as they were.
        WriteBytes(folder / "other.ovn", "Gharok\r\n");
        QVERIFY(!document.Load(folder / "other.ovn").ok());
        QCOMPARE(vars->StrayUnits.Count(), std::size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestCatalogueChanges)
#include "tst_CatalogueChanges.moc"
