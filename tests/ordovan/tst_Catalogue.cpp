/*
 * Loads catalogues from fixture folders and from text in the tests, and checks what arrives in
 * ComVars. Troop sections are read by a walk that goes forward through the file looking for
 * Troop1, Troop2 and so on by exact name, so their order and case matter, while other sections and
 * keys ignore case. The remaining tests cover number conversion, defaults, numbered keys, size
 * limits and the ways a load can fail. The sample catalogue is checked as a whole at the end.
 */
#include <QtTest>

#include <fstream>
#include <sstream>

#include "common/ProfileFile.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/Catalogue.h"

using namespace ordovan;

namespace {
// Gives a folder, not a file: LoadCatalogue looks for korvath.ini inside it.
std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(KORVATH_FIXTURES) / "catalogues" / name;
}
using Lines = std::vector<std::string>;
}  // namespace

class CatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void troopWalkTakesExactNamesInFileOrder() {
        ComVars vars;
        QVERIFY(LoadCatalogue(vars, Fixture("order")).ok());
        QCOMPARE(vars.RaceName, std::string("Orderfolk"));
        QCOMPARE(vars.Troop(1).Name, std::string("One"));
        // Troop3 stands before Troop2: the walk reads Troop2 and then never meets Troop3 again;
        // troop3 (small t) and Troop03 are not the expected names.
        QCOMPARE(vars.Troop(2).Name, std::string("Two"));
        // Slot 3 stays empty although the file has a Troop3, and slot 4 with it, since the walk
        // does not get past a number it cannot find.
        QVERIFY(vars.Troop(3).Name.empty());
        QVERIFY(vars.Troop(4).Name.empty());
    }

    void troopWalkReadsTheSectionItStandsOn_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QStringList>("names");  // slots 1, 2, 3 as read
        // The impostor differs only in case and stands first. A lookup that ignored case would
        // take its name, or its Points of 99 for the real Troop2.
        QTest::newRow("lower-case duplicate before")
            << "[Troop1]\nName=One\n[troop2]\nName=Impostor\nPoints=99\n[Troop2]\nName=Two\n"
            << QStringList{"One", "Two", ""};
        QTest::newRow("lower-case duplicate after")
            << "[Troop1]\nName=One\n[Troop2]\nName=Two\n[TROOP2]\nName=Impostor\n"
            << QStringList{"One", "Two", ""};
        // Troop2 stands before Troop1: the walk has passed it when it looks for Troop2.
        QTest::newRow("section out of order")
            << "[Troop2]\nName=Early\n[Troop1]\nName=One\n[Troop3]\nName=Three\n"
            << QStringList{"One", "", ""};
        // The walk passes the first Troop2 while looking for Troop1, goes on from Troop1 and meets
        // the second Troop2, then Troop3. The same file without that second Troop2 stops after
        // slot 1, as the row above shows.
        QTest::newRow("a second Troop2 after the one passed over")
            << "[Troop2]\nName=Early\n[Troop1]\nName=One\n[Troop2]\nName=Two\n[Troop3]\n"
               "Name=Three\n"
            << QStringList{"One", "Two", "Three"};
        // Once Troop1 is read the walk looks for Troop2, so the second Troop1 is passed over and
        // does not replace the first.
        QTest::newRow("repeated section: the first one read")
            << "[Troop1]\nName=One\n[Troop1]\nName=Again\n[Troop2]\nName=Two\n"
            << QStringList{"One", "Two", ""};
        QTest::newRow("other sections still ignore case")
            << "[RACE]\nname=Casefolk\n[Troop1]\nNAME=One\n"
            << QStringList{"One", "", ""};
    }
    void troopWalkReadsTheSectionItStandsOn() {
        QFETCH(QString, ini);
        QFETCH(QStringList, names);
        ComVars vars;
        LoadCatalogue(vars, korvath::ProfileFile::Parse(ini.toStdString()));
        for (int slot = 1; slot <= 3; ++slot)
            QCOMPARE(QString::fromStdString(vars.Troop(slot).Name), names[slot - 1]);
        // Checks the keys as well as the name: the right section's name together with the
        // impostor's points would otherwise go unnoticed.
        QVERIFY(vars.Troop(2).Points != "99");
    }

    void byteOrderMarkIsSkipped() {
        ComVars vars;
        // Were the mark kept, the first line would not begin with "[" and the Race section would
        // be lost.
        LoadCatalogue(vars, korvath::ProfileFile::Parse(
                                "\xef\xbb\xbf[Race]\r\nName=Valdrin\r\n[Troop1]\r\nName=One\r\n"));
        QCOMPARE(vars.RaceName, std::string("Valdrin"));
        QCOMPARE(vars.Troop(1).Name, std::string("One"));
    }

    // A race name that starts with the bytes of a byte-order mark is read without them, as
    // the army file (whose reader skips them) gives it back: armies saved before, with the
    // mark first, and armies saved now both load.
    void raceNameIsReadAsTheArmyFileGivesItBack() {
        ComVars vars;
        LoadCatalogue(vars, korvath::ProfileFile::Parse("[Race]\r\nName=\xef\xbb\xbfValdrin\r\n"
                                                        "[Troop1]\r\nName=One\r\nType=HQ\r\n"));
        QCOMPARE(vars.RaceName, std::string("Valdrin"));
        for (const char* file : {"\xef\xbb\xbfValdrin\r\n", "Valdrin\r\n"}) {
            std::istringstream in(file);
            QVERIFY(ReadArmy(vars, in).ok());
        }
        // An army without units is saved as its race line alone, so this shows the name is written
        // without the mark.
        QCOMPARE(ArmyFileText(vars), std::string("Valdrin\r\n"));
    }

    void gapEndsTheTroops() {
        ComVars vars;
        LoadCatalogue(vars, korvath::ProfileFile::Parse(
                                "[Troop1]\nName=A\n[Troop2]\nName=B\n[Troop4]\nName=D\n"));
        // B is read and the search for Troop3 runs to the end of the file. D is neither moved up
        // to slot 3 nor read into slot 4.
        QCOMPARE(vars.Troop(2).Name, std::string("B"));
        QVERIFY(vars.Troop(3).Name.empty());
        QVERIFY(vars.Troop(4).Name.empty());
    }

    void integersKeepTheirLowByte() {
        ComVars vars;
        LoadCatalogue(vars, Fixture("bytes"));
        const AllModelRec& t = vars.Troop(1);
        // The value is cut to its lowest eight bits, not clamped: 300 - 256 = 44, -1 becomes 255
        // and 257 becomes 1. The casts to int are there because QCOMPARE wants both sides of one
        // type.
        QCOMPARE(int(t.Min), 44);      // 300
        QCOMPARE(int(t.Max), 255);     // -1
        QCOMPARE(int(t.F_Arm), 10);    // 0x0A
        // Text that is not a number as a whole gives 0; the leading 5 is not used.
        QCOMPARE(int(t.S_Arm), 0);     // 5a is no number
        QCOMPARE(int(t.R_Arm), 16);    // $10
        QCOMPARE(int(t.Weapons), 3);   // blanks trimmed
        QCOMPARE(int(t.Replaces), 1);  // 257
        QCOMPARE(int(t.SpecialCount), 2);
        QCOMPARE(t.Specials, std::string("2,1,1"));
        const AllModelRec& plain = vars.Troop(2);
        QCOMPARE(plain.Specials, std::string("0"));
        QCOMPARE(int(plain.SpecialCount), 0);
        QCOMPARE(plain.Points, std::string("0"));
        QCOMPARE(plain.Chars, std::string("0,0,0,0,0,0,0,0,0+"));
        QVERIFY(plain.Type.empty());
        QCOMPARE(vars.UnitWord, std::string("Company"));
        QCOMPARE(vars.SquadWord, std::string("Lance"));
    }

    void defaultsAndEmptyFiles_data() {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("race section without keys") << "raceonly";
        QTest::newRow("empty file") << "empty";
    }
    void defaultsAndEmptyFiles() {
        QFETCH(QString, fixture);
        ComVars vars;
        // An empty file is still a catalogue: loading succeeds and the default words are filled
        // in, unlike a missing file, which leaves the race name empty.
        QVERIFY(LoadCatalogue(vars, Fixture(fixture.toUtf8().constData())).ok());
        QCOMPARE(vars.RaceName, std::string("noname"));
        QCOMPARE(vars.UnitWord, std::string("Unit"));
        QCOMPARE(vars.SquadWord, std::string("Squad"));
        QVERIFY(vars.Troop(1).Name.empty());
        QVERIFY(!vars.CatalogMissing);
    }

    void descriptionLists() {
        ComVars vars;
        LoadCatalogue(vars, Fixture("notroops"));
        // The lines are kept whole, and the name lists hold the part before the first comma. They
        // are filled even though the file has no troop types.
        QCOMPARE(vars.WeaponSpecList,
                 (Lines{"Rifle,24,3,5,Rapid Fire,Standard issue", "Pistol,12,3,-,Pistol,Sidearm"}));
        QCOMPARE(vars.WeaponNameList, (Lines{"Rifle", "Pistol"}));
        QCOMPARE(vars.SpecialNameList, (Lines{"Infiltrate"}));
        QVERIFY(vars.Troop(1).Name.empty());
    }

    void numberedKeysEndAtFirstMissingOrEmpty() {
        ComVars vars;
        LoadCatalogue(vars, Fixture("lists"));
        const AllModelRec& t = vars.Troop(1);
        // Each list is read from key 1 upwards and stops at the first number that is absent or has
        // no value; later keys are left out. Values keep their commas, as in "A,Pistol,Plasma
        // Pistol,5".
        QCOMPARE(t.WeaponList.Lines(), (Lines{"Rifle", "Sword"}));
        QCOMPARE(t.R_WeaponList.Lines(),
                 (Lines{"A,Pistol,Plasma Pistol,5", "B,Rifle,Long Rifle,3"}));
        QCOMPARE(t.A_WeaponList.Lines(), (Lines{"Frag Charges,2"}));
        QCOMPARE(t.SpecialList.Lines(), (Lines{"1,Infiltrate,1,0"}));
    }

    // Goes past both limits at once: of 300 weapon keys 255 are kept, and of 120 troop sections
    // the first 99 fill the slots. The rest must be dropped without writing beyond the last slot.
    void atMost255NumberedKeysAnd99Slots() {
        std::string ini = "[Race]\nName=Many\n";
        for (int t = 1; t <= 120; ++t) {
            ini += "[Troop" + std::to_string(t) + "]\nName=T" + std::to_string(t) + "\n";
            if (t == 1) {
                for (int k = 1; k <= 300; ++k)
                    ini += "Weapon" + std::to_string(k) + "=W" + std::to_string(k) + "\n";
            }
        }
        ComVars vars;
        LoadCatalogue(vars, korvath::ProfileFile::Parse(ini));
        QCOMPARE(vars.Troop(1).WeaponList.Count(), std::size_t(255));
        QCOMPARE(vars.Troop(99).Name, std::string("T99"));
    }

    void missingFile() {
        ComVars vars;
        const auto result = LoadCatalogue(vars, Fixture("does-not-exist"));
        // NotFound is kept apart from Unreadable, tested next; both set CatalogMissing and leave
        // the race name empty.
        QCOMPARE(result.failure, korvath::Failure::NotFound);
        QVERIFY(vars.CatalogMissing);
        QVERIFY(vars.RaceName.empty());
    }

    void unreadableFile() {
        // A folder named korvath.ini exists but cannot be read as a file, even by root.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("korvath.ini"));
        ComVars vars;
        const auto result = LoadCatalogue(vars, dir.path().toStdString());
        QCOMPARE(result.failure, korvath::Failure::Unreadable);
        QVERIFY(!result.reason.empty());
        // The message shown to the user has to contain the reason for the failure.
        QVERIFY(result.error.find(result.reason) != std::string::npos);
        QVERIFY(vars.CatalogMissing);
        QVERIFY(vars.RaceName.empty());
    }

    void resetEmptiesEverySlot() {
        ComVars vars;
        LoadCatalogue(vars, Fixture("lists"));
        // Loaded first, so there is something to clear; the weapon list has to go as well as the
        // name.
        ResetCatalogue(vars);
        QVERIFY(vars.Troop(1).Name.empty());
        QVERIFY(vars.Troop(1).WeaponList.Empty());
    }

    void sampleCatalogueLoadsEveryTroopType() {
        ComVars vars;
        QVERIFY(LoadCatalogue(vars, std::filesystem::path(KORVATH_EXAMPLES) / "valdrin").ok());
        // The sample numbers its sections Troop1..TroopN; every one must have been read.
        const auto file = korvath::ProfileFile::Parse([] {
            std::ifstream in(std::filesystem::path(KORVATH_EXAMPLES) / "valdrin" / "korvath.ini");
            return std::string(std::istreambuf_iterator<char>(in), {});
        }());
        // Counts section names that begin with "Troop" in exactly this case; each match adds 1.
        // This gives the expected number from the file itself, apart from the walk.
        int sections = 0;
        for (const auto& name : file.SectionNames())
            sections += name.rfind("Troop", 0) == 0;
        QVERIFY(sections >= 10);
        // As a gap ends the walk, a filled last slot means that all slots before it were read too.
        // The next slot must be empty.
        QVERIFY(!vars.Troop(sections).Name.empty());
        QVERIFY(vars.Troop(sections + 1).Name.empty());
        // Every weapon a troop type names has a description line.
        for (int slot = 1; slot <= sections; ++slot) {
            const AllModelRec& t = vars.Troop(slot);
            // A negative index means the type is no group's code, so the troop type would belong
            // to no group.
            QVERIFY2(GroupIndexOfCode(t.Type) >= 0, t.Name.c_str());
            for (const auto& w : t.WeaponList)
                QVERIFY2(!FindLineByName(w, vars.WeaponSpecList).empty(), w.c_str());
        }
    }
};

QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_Catalogue.moc"
