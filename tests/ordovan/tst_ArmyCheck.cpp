// The army check (what makes an army not legal) and the army as plain text, on armies built in
// code and on the text fixtures (tests/fixtures/text/<case>/: the army, its catalogue when the
// case has its own, an optional points limit, the text expected and how it was derived).
#include <QtTest>

#include <functional>
#include <sstream>

#include "ArmyFixture.h"
#include "ordovan/core/ArmyCheck.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyText.h"

using namespace ordovan;
using namespace testing;
using Lines = std::vector<std::string>;
using Build = std::function<void(ComVars&)>;
Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(Build)

namespace {

// A squad of Line Troopers in the current unit, its replaceable slot carrying its default.
ModelRec* AddTroopers(ComVars& vars, int size) {
    ModelRec* squad = AddSquad(vars, "Line Troopers", size);
    squad->RWeapons.Add("Rifle");
    return squad;
}

// HQ "Command": a Marshal (50 points); TR "First Line": 10 Line Troopers (80 points).
void LegalArmy(ComVars& vars) {
    AddUnit(vars, 0, "Command");
    AddSquad(vars, "Marshal", 1);
    AddUnit(vars, 2, "First Line");
    AddTroopers(vars, 10);
}

ModelRec& FirstSquad(ComVars& vars, int group) {
    return *vars.GroupList[static_cast<std::size_t>(group)].First()->Squads.First();
}

QString Joined(const Lines& lines) {
    QStringList out;
    for (const std::string& line : lines)
        out << QString::fromStdString(line);
    return out.join("\n");
}

}  // namespace

class ArmyCheckTest : public QObject {
    Q_OBJECT
private slots:
    void findings_data() {
        QTest::addColumn<Build>("build");
        QTest::addColumn<int>("limit");
        QTest::addColumn<Lines>("expected");
        const Build legal = LegalArmy;
        QTest::newRow("legal, no limit") << legal << 0 << Lines{};
        QTest::newRow("total at the limit") << legal << 130 << Lines{};
        QTest::newRow("total over the limit")
            << legal << 129 << Lines{"The army's total, 130 points, is over the limit of 129."};
        QTest::newRow("no HeadQuarters unit") << Build([](ComVars& v) {
            AddUnit(v, 2, "First Line");
            AddTroopers(v, 10);
        }) << 0 << Lines{"The army has no HeadQuarters unit."};
        QTest::newRow("squad sizes outside the limits")
            << Build([](ComVars& v) {
                   LegalArmy(v);
                   FirstSquad(v, 0).Size = 2;
                   AddSquad(v, "Scouts", 11);  // 5 to 10
                   AddTroopers(v, 9);
               })
            << 0
            << Lines{"Command / Marshal: 2 models, outside 1 to 1.",
                     "First Line / Scouts: 11 models, outside 5 to 10.",
                     // a second squad of Line Troopers in the unit: named by its place
                     "First Line / Line Troopers (3rd Squad): 9 models, outside 10 to 20."};
        // Marshal: 4 weapons, 2 standard, no replaceable slot: 2 additional allowed. Line
        // Troopers: 2 weapons, one replaceable slot: 1. Scouts: 1 weapon, 1 standard: none.
        QTest::newRow("additional weapons beyond the allowance")
            << Build([](ComVars& v) {
                   LegalArmy(v);
                   // Every entry taken is one the troop type offers.
                   v.Troop(1).A_WeaponList.AddAll({"Long Rifle,1", "Rifle,1"});
                   v.Troop(2).A_WeaponList.Add("Frag Charges,2");
                   v.Troop(3).A_WeaponList.Add("Frag Charges,2");
                   ModelRec& marshal = FirstSquad(v, 0);
                   marshal.Weapons.AddAll({"Pistol", "Sabre"});
                   marshal.AWeapons.AddAll({"Frag Charges,2", "Long Rifle,1", "Rifle,1"});
                   ModelRec& troopers = FirstSquad(v, 2);
                   troopers.RWeapons.Add("Rifle");
                   troopers.AWeapons.Add("Frag Charges,2");
                   ModelRec* scouts = AddSquad(v, "Scouts", 5);
                   scouts->Weapons.Add("Carbine");
                   scouts->AWeapons.Add("Frag Charges,2");
               })
            << 0
            << Lines{"Command / Marshal: 3 additional weapons, 2 allowed.",
                     "First Line / Scouts: 1 additional weapon, 0 allowed."};
        // Gunners: 1 weapon, its one replaceable line without a default: the squad dialog
        // shows that line as an empty slot, which takes the one weapon: none allowed.
        QTest::newRow("a replaceable line without a default takes a slot") << Build([](ComVars& v) {
            LegalArmy(v);
            AllModelRec& gunners = v.Troop(10);
            gunners.Name = "Gunners";
            gunners.Type = "TR";
            gunners.Min = 1;
            gunners.Max = 5;
            gunners.Weapons = 1;
            gunners.R_WeaponList.Add("A,,Plasma Pistol,5");
            gunners.A_WeaponList.Add("Frag Charges,2");
            AddSquad(v, "Gunners", 3)->AWeapons.Add("Frag Charges,2");
        }) << 0 << Lines{"First Line / Gunners: 1 additional weapon, 0 allowed."};
        // Marshal: "Specials=1,1": one in all, one of category 1, none of category 2.
        QTest::newRow("special abilities beyond the limits")
            << Build([](ComVars& v) {
                   LegalArmy(v);
                   v.Troop(1).SpecialList.AddAll({"1,Rally,5,0", "2,Medic,3,0"});
                   FirstSquad(v, 0).Specials.AddAll(
                       {"1,Battle Standard,15,1", "1,Rally,5,0", "2,Medic,3,0"});
               })
            << 0
            << Lines{"Command / Marshal: 3 special abilities, 1 allowed.",
                     "Command / Marshal: 2 special abilities of category 1, 1 allowed.",
                     "Command / Marshal: 1 special ability of category 2, 0 allowed."};
        QTest::newRow("two units of one name in a group, and a unit without squads")
            << Build([](ComVars& v) {
                   LegalArmy(v);
                   AddUnit(v, 2, "First Line");
                   AddSquad(v, "Scouts", 5);
                   AddUnit(v, 0, "First Line");  // another group: no clash
                   AddSquad(v, "Marshal", 1);
                   AddUnit(v, 4, "Empty");
               })
            << 0
            << Lines{"Troopers: more than one Unit is named \"First Line\".",
                     "Empty (Heavy Support Units): the Unit has no Squads."};
        // Enough units for the count of names to outgrow its first table: names met before
        // it grew are still found, a third unit of a name is not a second finding; units
        // without squads between units with them are walked past. The group before ends with
        // a unit of another name, counted first in a table of its own.
        QTest::newRow("names counted in a large group")
            << Build([](ComVars& v) {
                   LegalArmy(v);
                   AddUnit(v, 0, "Guard");
                   AddSquad(v, "Marshal", 1);
                   for (int i = 0; i < 300; ++i) {
                       AddUnit(v, 2, "Line " + std::to_string(i));
                       if (i % 50 != 7)
                           AddTroopers(v, 10);
                   }
                   for (const char* name : {"Line 3", "First Line", "Line 3", "Line 299"}) {
                       AddUnit(v, 2, name);
                       AddTroopers(v, 10);
                   }
               })
            << 0
            << Lines{"Line 7 (Troopers): the Unit has no Squads.",
                     "Line 57 (Troopers): the Unit has no Squads.",
                     "Line 107 (Troopers): the Unit has no Squads.",
                     "Line 157 (Troopers): the Unit has no Squads.",
                     "Line 207 (Troopers): the Unit has no Squads.",
                     "Line 257 (Troopers): the Unit has no Squads.",
                     "Troopers: more than one Unit is named \"Line 3\".",
                     "Troopers: more than one Unit is named \"First Line\".",
                     "Troopers: more than one Unit is named \"Line 299\"."};
        QTest::newRow("a squad of a troop type the catalogue lacks")
            << Build([](ComVars& v) {
                   LegalArmy(v);
                   AddUnit(v, 2, "R\xe9serve");
                   AddSquad(v, "Scouts", 5)->Name = "Ghosts";  // priced before: 50
               })
            << 0
            << Lines{
                   "R\xc3\xa9serve / Ghosts: the catalogue has no such troop type; its own "
                   "price is unknown, so it counts 0 per model with what its entries carry (50 "
                   "points)."};
        // A price finding says what differs; texts read as the same number are the same price.
        QTest::newRow("price findings")
            << Build([](ComVars& v) {
                   LegalArmy(v);
                   ModelRec& marshal = FirstSquad(v, 0);
                   marshal.AWeapons.Add("Frag Charges");
                   marshal.Specials.Add("1,Battle Standard,$F,0");
                   FirstSquad(v, 2).RWeapons.Add("Long Rifle,03");
               })
            << 0
            << Lines{"Command / Marshal: \"Frag Charges\" has no price here, 2 in the catalogue.",
                     "Command / Marshal: \"Battle Standard\" is counted per model here, once per "
                     "squad in the catalogue."};
        // Entries the troop type does not offer, whichever list holds them; one offered at
        // another price is named once, with both prices.
        QTest::newRow("entries the troop type does not offer")
            << Build([](ComVars& v) {
                   LegalArmy(v);
                   ModelRec& marshal = FirstSquad(v, 0);
                   marshal.AWeapons.Add("Frag Charges,5");
                   marshal.Specials.Add("1,Armoured Hull,0,1");
                   ModelRec& troopers = FirstSquad(v, 2);
                   troopers.Weapons.Add("Siege Cannon");
                   troopers.RWeapons.Add("Lance,0");
               })
            << 0
            << Lines{"Command / Marshal: \"Frag Charges\" costs 5 here, 2 in the catalogue.",
                     "Command / Marshal: \"Armoured Hull\" is not a choice of Marshal.",
                     "First Line / Line Troopers: \"Siege Cannon\" is not a choice of Line "
                     "Troopers.",
                     "First Line / Line Troopers: \"Lance\" is not a choice of Line Troopers."};
        // A slot that carries neither its default nor a substitute (a repair of an older
        // edition once left one so); a default carried among the standard weapons, as files
        // written by hand keep it, fills its slot.
        QTest::newRow("a replaceable slot left empty")
            << Build([](ComVars& v) {
                   LegalArmy(v);
                   FirstSquad(v, 2).RWeapons.Clear();
                   AddSquad(v, "Line Troopers", 10)->Weapons.Add("Rifle");
               })
            << 0
            << Lines{
                   "First Line / Line Troopers (1st Squad): the slot of \"Rifle\" is empty: it "
                   "carries neither that weapon nor one that replaces it."};
        QTest::newRow("empty army")
            << Build([](ComVars&) {}) << 0 << Lines{"The army has no HeadQuarters unit."};
    }
    void findings() {
        QFETCH(Build, build);
        QFETCH(int, limit);
        QFETCH(Lines, expected);
        auto vars = CatalogueVars();
        build(*vars);
        QCOMPARE(Joined(CheckArmy(*vars, limit)), Joined(expected));
    }

    void whatTheLoadFoundIsAFinding() {
        // A unit under a code that names no group, and a file cut short: each a finding.
        auto vars = CatalogueVars();
        std::istringstream in(
            "Valdrin\r\nHQ\r\nCommand\r\nMarshal\r\n1\r\nRW$\r\nAW$\r\nSP$"
            "\r\n**\r\nXX\r\nLost\r\nScouts\r\n5\r\nRW$\r\nAW$\r\nSP$\r\n**"
            "\r\nTR\r\nR\xe9serve\r\nScouts\r\n5\r\nRW$\r\n");
        const LoadResult read = ReadArmy(*vars, in);
        QVERIFY(read.notInCatalogue.empty());
        QCOMPARE(Joined(CheckArmy(*vars, 0, NotesOf(read))),
                 QString("Lost (XX): no force group has that code: the unit is outside the army "
                         "(not in the tree or the totals) and is saved as it was read.\n"
                         "The file ends early after Unit \"R\u00e9serve\"."));
    }

    void armyAsText_data() {
        QTest::addColumn<QString>("folder");
        const QDir cases(QString(KORVATH_FIXTURES) + "/text");
        for (const QString& name : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QTest::newRow(qPrintable(name)) << cases.filePath(name);
        QVERIFY(cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() >= 2);
    }
    void armyAsText() {
        // A case without an army of its own is the sample army on the sample catalogue.
        QFETCH(QString, folder);
        const std::filesystem::path dir = folder.toStdString();
        const bool own = std::filesystem::exists(dir / "army.ovn");
        const std::filesystem::path sample = std::filesystem::path(KORVATH_EXAMPLES) / "valdrin";
        ComVars vars;
        QVERIFY(LoadCatalogue(vars, own ? dir : sample).ok());
        const LoadResult loaded =
            LoadArmyFile(vars, own ? dir / "army.ovn" : sample / "valdrin.ovn");
        QVERIFY(loaded.ok() && loaded.error.empty() && !loaded.endsEarly);
        const std::string limit = ReadBytes(dir / "limit");
        const std::string text = ArmyText(vars, limit.empty() ? 0 : std::stoi(limit));
        QCOMPARE(QString::fromStdString(text),
                 QString::fromStdString(ReadBytes(dir / "expected.txt")));
    }

    void textReadsBack_data() {
        QTest::addColumn<QString>("catalogue");  // a folder
        QTest::addColumn<QString>("army");
        QTest::addColumn<QString>("after");  // appended to the army file
        const QString examples = KORVATH_EXAMPLES, fixtures = KORVATH_FIXTURES;
        for (const char* race : {"valdrin", "gharok"})
            QTest::newRow(race) << examples + "/" + race
                                << examples + "/" + race + "/" + race + ".ovn"
                                << "";
        QTest::newRow("Windows-1252 name")
            << fixtures + "/text/every-entry" << fixtures + "/text/every-entry/army.ovn"
            << "";
        // Stored prices the catalogue has since changed come back as stored.
        QTest::newRow("old prices") << fixtures + "/armies" << fixtures + "/armies/oldprices.ovn"
                                    << "";
        // Squads and units the catalogue does not know come back as they were read.
        QTest::newRow("not in the catalogue")
            << fixtures + "/armies" << fixtures + "/armies/example.ovn"
            << "TR\r\nMixed\r\nGhosts\r\n5\r\nRW$\r\nOdd\r\nAW$\r\nSP$\r\n1,Gh,2\r\n**\r\n"
               "XX\r\nLost\r\nScouts\r\n5\r\nRW$\r\nAW$\r\nSP$\r\n**\r\nXX\r\nToo\r\n**"
               "\r\nYY\r\nThird\r\n";
    }
    void textReadsBack() {
        // text -> import -> text gives the same text; text -> import -> save the same bytes.
        QFETCH(QString, catalogue);
        QFETCH(QString, army);
        QFETCH(QString, after);
        ComVars vars, back;
        QVERIFY(LoadCatalogue(vars, catalogue.toStdString()).ok());
        QVERIFY(LoadCatalogue(back, catalogue.toStdString()).ok());
        std::istringstream in(ReadBytes(army.toStdString()) + after.toStdString());
        QVERIFY(ReadArmy(vars, in).ok());
        const std::string text = ArmyText(vars, 0);
        const korvath::Outcome imported = ImportArmyText(back, text);
        QVERIFY2(imported.ok(), imported.error.c_str());
        QCOMPARE(QString::fromStdString(ArmyText(back, 0)), QString::fromStdString(text));
        QCOMPARE(ArmyFileText(back), ArmyFileText(vars));
    }

    void textThatDoesNotReadBack() {
        auto vars = CatalogueVars();
        const korvath::Outcome other = ImportArmyText(*vars, "Gharok army: 0 points\n");
        QVERIFY(other.Is(korvath::Failure::Refused));
        QCOMPARE(other.error,
                 std::string("The text is an army of Gharok; the catalogue is of Valdrin."));
        QCOMPARE(ImportArmyText(*vars, "Shopping list\nbread\n").error,
                 std::string("line 1: the text does not start as an army's text does (\"Race army: "
                             "N points\")"));
        const korvath::Outcome odd = ImportArmyText(
            *CatalogueVars(), "Valdrin army: 0 points\n\nHeadQuarters\n  Command: 0\n   1 x\n");
        QCOMPARE(odd.error, std::string("line 5: \"   1 x\" is not a line of an army's text"));
    }

    void standardWeaponHoldingACommaStaysWhole() {
        // The file cannot keep such a name in one piece; the text of the army in memory does.
        auto vars = CatalogueVars();
        LegalArmy(*vars);
        FirstSquad(*vars, 0).Weapons.AddAll({"Pistol, Heavy", "Sabre"});
        const std::string text = ArmyText(*vars, 0);
        QVERIFY2(text.find("      Standard: \"Pistol, Heavy\", Sabre\n") != std::string::npos,
                 text.c_str());
    }
};

QTEST_MAIN(ArmyCheckTest)
#include "tst_ArmyCheck.moc"
