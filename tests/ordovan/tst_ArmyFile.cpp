#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QtTest>

#include <csignal>
#include <functional>
#include <sstream>

#include "ArmyFixture.h"
#include "common/FileSizeLimit.h"
#include "ordovan/core/ArmyCopy.h"
#include "ordovan/core/ArmyFile.h"

using namespace ordovan;
using namespace testing;

namespace {
std::vector<std::string> UnitNames(const ComVars& vars, int group) {
    std::vector<std::string> names;
    for (const UnitRec* u = vars.GroupList[static_cast<std::size_t>(group)].First(); u;
         u = u->Next.get())
        names.push_back(u->Name);
    return names;
}
std::string Crlf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}
// The user and group "nobody": an unprivileged identity a root test can drop to.
constexpr uid_t kNobody = 65534;

// Runs `work` in a forked child and gives its exit status (-1 when it did not exit normally).
int InChild(const std::function<int()>& work) {
    const pid_t child = fork();
    if (child == 0)
        _exit(work());
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

}  // namespace

class ArmyFileTest : public QObject {
    Q_OBJECT
private slots:
    void exampleLoadsWithItsPrices() {
        auto vars = CatalogueVars();
        const LoadResult r = LoadArmyFile(*vars, ArmyFixtures() / "example.ovn");
        QVERIFY(r.ok());
        QVERIFY(r.error.empty());
        QVERIFY(r.notInCatalogue.empty());
        const UnitRec* command = vars->GroupList[0].First();
        QCOMPARE(command->Name, std::string("Command"));
        QCOMPARE(command->Group, std::string("HeadQuarters"));
        QCOMPARE(command->Points, std::string("67"));
        const ModelRec* marshal = command->Squads.First();
        QCOMPARE(marshal->Points, std::string("52"));
        QCOMPARE(marshal->SquadTotal, 67);
        QCOMPARE(marshal->Weapons.Lines(), (std::vector<std::string>{"Pistol", "Sabre"}));
        const UnitRec* line = vars->GroupList[2].First();
        QCOMPARE(line->Points, std::string("160"));
        QCOMPARE(line->Squads.First()->SquadTotal, 110);
        QCOMPARE(line->Squads.First()->Next->SquadTotal, 50);
        QCOMPARE(int(line->Squads.First()->Next->F_Arm), 10);  // catalogue values come back
    }

    void saveThenLoadGivesTheSameBytes() {
        auto vars = CatalogueVars();
        LoadArmyFile(*vars, ArmyFixtures() / "example.ovn");
        QCOMPARE(ArmyFileText(*vars), ReadBytes(ArmyFixtures() / "example.ovn"));
        QTemporaryDir dir;
        const std::filesystem::path out = dir.filePath("copy.ovn").toStdString();
        QVERIFY(SaveArmyFile(*vars, out).ok());
        QCOMPARE(ReadBytes(out), ReadBytes(ArmyFixtures() / "example.ovn"));
    }

    // A unit still in its dialog (written into a recovery copy) stands where the army would
    // hold it once accepted: a new one after its group's last unit, an edited one in its place;
    // the "**" lines fall as for any army (none after the last HS unit, the stray units last).
    void unitInProgressStandsWhereItWouldBeAccepted_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("editing");
        for (int g = 0; g < kGroupCount; ++g) {
            QTest::addRow("new in %s", kGroups[std::size_t(g)].Code) << g << false;
            QTest::addRow("editing in %s", kGroups[std::size_t(g)].Code) << g << true;
        }
    }
    void unitInProgressStandsWhereItWouldBeAccepted() {
        QFETCH(int, group);
        QFETCH(bool, editing);
        for (const bool hsUnits : {false, true}) {
            auto vars = CatalogueVars();
            LoadArmyFile(*vars, ArmyFixtures() / "example.ovn");  // with a stray unit
            AddUnit(*vars, group, "Existing");
            AddSquad(*vars, "Scouts", 5);
            if (hsUnits && group != 4)
                AddUnit(*vars, 4, "Guns");
            const UnitRec* existing = vars->GroupList[std::size_t(group)].First();
            while (existing->Name != "Existing")
                existing = existing->Next.get();
            std::unique_ptr<UnitRec> draft =
                editing ? CloneUnit(*existing) : std::make_unique<UnitRec>();
            draft->Name = "In Progress";
            draft->Group = kGroups[std::size_t(group)].DisplayName;
            const std::string written = ArmyFileText(*vars, draft.get());
            // Accepted: the army holds it so.
            UnitRec* in = editing ? vars->GroupList[std::size_t(group)].Find(existing)
                                  : vars->GroupList[std::size_t(group)].Append(CloneUnit(*draft));
            in->Name = "In Progress";
            QCOMPARE(written, ArmyFileText(*vars));
        }
    }

    void writerForms() {
        auto vars = CatalogueVars();
        QCOMPARE(ArmyFileText(*vars), std::string("Valdrin\r\n"));  // no units: race line only
        AddUnit(*vars, 4, "Big Guns");
        AddSquad(*vars, "Nothing here", 2);  // a squad with no weapons has no weapons line
        AddUnit(*vars, 4, "Empty");
        QCOMPARE(ArmyFileText(*vars), Crlf({"Valdrin", "HS", "Big Guns", "Nothing here", "2", "RW$",
                                            "AW$", "SP$", "**", "HS", "Empty"}));
        AddUnit(*vars, 1, "Elite");
        QVERIFY(ArmyFileText(*vars).find("Valdrin\r\nEL\r\nElite\r\n**\r\nHS\r\n") == 0);
    }

    void damagedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("expect");  // "group:unit names|..." summary of the army
        QTest::newRow("empty file") << QByteArray() << false << "";
        QTest::newRow("other race") << QByteArray("Orcs\r\nHQ\r\nX\r\n") << false << "";
        // A file without CR, as Linux editors write it, ends its lines at LF.
        QTest::newRow("LF-only line ends")
            << QByteArray("Valdrin\nHQ\nCommand\n**\nTR\nFirst Line\n") << true
            << "HQ:Command|TR:First Line";
        // In a file with CR, an LF alone stays part of its line.
        QTest::newRow("LF inside a CR file")
            << QByteArray("Valdrin\r\nHQ\nX\r\nCommand\r\n") << true << "";
        QTest::newRow("byte-order mark")
            << QByteArray("\xef\xbb\xbfValdrin\r\nHQ\r\nCommand\r\n") << true << "HQ:Command";
        QTest::newRow("race line only") << QByteArray("Valdrin\r\n") << true << "";
        QTest::newRow("unit without squads")
            << QByteArray(Crlf({"Valdrin", "TR", "Empty", "**", "TR", "Next"}).c_str()) << true
            << "TR:Empty,Next";
        QTest::newRow("unknown group code is read past")
            << QByteArray(Crlf({"Valdrin", "XX", "Stray", "Scouts", "5", "RW$", "AW$", "SP$", "**",
                                "TR", "Kept"})
                              .c_str())
            << true << "TR:Kept";
        QTest::newRow("groups apart end up in file order")
            << QByteArray(Crlf({"Valdrin", "HQ", "A", "**", "TR", "B", "**", "HQ", "C"}).c_str())
            << true << "HQ:A,C|TR:B";
        QTest::newRow("ctrl-z ends the file")
            << QByteArray("Valdrin\r\nTR\r\nA\r\n**\r\n\x1aTR\r\nB\r\n") << true << "TR:A";
        QTest::newRow("no final separator and markers missing")
            << QByteArray(Crlf({"Valdrin", "TR", "A", "Scouts", "5"}).c_str()) << true << "TR:A";
        QTest::newRow("huge size line")
            << QByteArray(Crlf({"Valdrin", "TR", "A", "Scouts", "99999999999999999999", "RW$",
                                "AW$", "SP$"})
                              .c_str())
            << true << "TR:A";
    }
    void damagedFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QFETCH(QString, expect);
        auto vars = CatalogueVars();
        std::istringstream in(bytes.toStdString());
        const LoadResult r = ReadArmy(*vars, in);
        QCOMPARE(!r.Is(korvath::Failure::Refused), accepted);
        QStringList groups;
        for (int g = 0; g < kGroupCount; ++g) {
            QStringList names;
            for (const auto& n : UnitNames(*vars, g))
                names << QString::fromStdString(n);
            if (!names.isEmpty())
                groups << QString(kGroups[g].Code) + ":" + names.join(",");
        }
        QCOMPARE(groups.join("|"), expect);
    }

    void lfFileLoadsAsItsCrLfTwin() {
        // The worked example with LF line ends (and with a byte-order mark too) reads as the
        // file itself, and saves back in the canonical form.
        const std::string canonical = ReadBytes(ArmyFixtures() / "example.ovn");
        std::string lf = canonical;
        for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;)
            lf.replace(at, 2, "\n");
        for (const std::string& bytes : {lf, "\xef\xbb\xbf" + lf, "\xef\xbb\xbf" + canonical}) {
            auto vars = CatalogueVars();
            std::istringstream in(bytes);
            const LoadResult r = ReadArmy(*vars, in);
            QVERIFY(r.ok() && !r.endsEarly && r.notInCatalogue.empty());
            QCOMPARE(ArmyFileText(*vars), canonical);
        }
    }

    void whereAFileMayEnd_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("early");
        const auto lines = [](std::initializer_list<std::string> l) {
            return QByteArray(Crlf(l).c_str());
        };
        QTest::newRow("race line only") << lines({"Valdrin"}) << false;
        QTest::newRow("after ** of a TR unit")
            << lines({"Valdrin", "TR", "A", "Scouts", "5", "RW$", "AW$", "SP$", "**"}) << false;
        QTest::newRow("after an HS unit's abilities")
            << lines({"Valdrin", "HS", "G", "Gun", "1", "RW$", "AW$", "SP$", "1,X,1,0"}) << false;
        QTest::newRow("after an HS unit without squads") << lines({"Valdrin", "HS", "G"}) << false;
        QTest::newRow("after an HS unit whose last squad has no special abilities")
            << lines({"Valdrin", "HS", "G", "Gun", "1", "RW$", "AW$", "SP$"}) << false;
        QTest::newRow("final CR LF missing") << QByteArray("Valdrin\r\nTR\r\nA\r\n**") << false;
        QTest::newRow("the worked example")
            << QByteArray(ReadBytes(ArmyFixtures() / "example.ovn").c_str()) << false;
        QTest::newRow("ctrl-z with more after, at an end the writer uses")
            << QByteArray("Valdrin\r\nTR\r\nA\r\n**\r\n\x1aHS\r\nG\r\n") << false;
        QTest::newRow("before SP$")
            << lines({"Valdrin", "HS", "G", "Gun", "1", "RW$", "AW$"}) << true;
        QTest::newRow("after a squad name") << lines({"Valdrin", "HS", "G", "Gun"}) << true;
        QTest::newRow("right after *")
            << lines({"Valdrin", "HS", "G", "Gun", "1", "RW$", "AW$", "SP$", "*"}) << true;
        QTest::newRow("inside a TR unit")
            << lines({"Valdrin", "TR", "A", "Scouts", "5", "RW$", "AW$", "SP$"}) << true;
        QTest::newRow("after a TR unit's name") << lines({"Valdrin", "TR", "A"}) << true;
        QTest::newRow("after ** of an HS unit") << lines({"Valdrin", "HS", "G", "**"}) << true;
        QTest::newRow("right after a group line")
            << lines({"Valdrin", "TR", "A", "**", "HS"}) << true;
        QTest::newRow("ctrl-z with more after, inside a unit")
            << QByteArray("Valdrin\r\nTR\r\nA\r\n\x1a**\r\n") << true;
        QTest::newRow("LF file cut in a squad")
            << QByteArray("Valdrin\nTR\nA\nScouts\n5\nRW$\n") << true;
    }
    void whereAFileMayEnd() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, early);
        auto vars = CatalogueVars();
        std::istringstream in(bytes.toStdString());
        const LoadResult r = ReadArmy(*vars, in);
        QVERIFY(r.ok());
        QCOMPARE(r.endsEarly, early);
    }

    void discardedUnitLeavesNoSquadBehind() {
        // A unit under an unknown group code is read past; LastSquad points at no squad of it.
        auto vars = CatalogueVars();
        std::istringstream in(Crlf({"Valdrin", "TR", "Kept", "Scouts", "5", "RW$", "AW$", "SP$",
                                    "**", "XX", "Gone", "Scouts", "5", "RW$", "AW$", "SP$"}));
        QVERIFY(ReadArmy(*vars, in).ok());
        QCOMPARE(vars->LastSquad, vars->GroupList[2].First()->Squads.First());
    }

    void readingRules() {
        auto vars = CatalogueVars();
        std::istringstream in(
            Crlf({"Valdrin", "TR", "Line", "Line Troopers", "300", "A,,B", "RW$", "Long Rifle,3",
                  "", "Frag,2.5", "SP$", "1,Banner,15,1", "1,Drum,1,0", "**"}));
        const LoadResult r = ReadArmy(*vars, in);
        QVERIFY(r.ok());
        const ModelRec* s = vars->GroupList[2].First()->Squads.First();
        QCOMPARE(int(s->Size), 44);  // 300 keeps its low 8 bits
        QCOMPARE(s->Weapons.Lines(), (std::vector<std::string>{"A"}));
        QCOMPARE(s->RWeapons.Lines(), (std::vector<std::string>{"Long Rifle,3"}));
        // The empty line ended the RW$ block and was itself taken as the AW$ marker.
        QCOMPARE(s->AWeapons.Lines(), (std::vector<std::string>{"Frag,2.5"}));
        QCOMPARE(s->Specials.Count(), std::size_t(2));
        // 8 + 3 + 2 + 1 per model, 15 once.
        QCOMPARE(s->Points, std::string("14"));
        QCOMPARE(s->SquadTotal, 44 * 14 + 15);
    }

    void unknownTroopsAndGroupsAreKeptAndWrittenBack() {
        // Written as the writer writes: the units under unknown codes last, the last one
        // without "**".
        const std::string file =
            Crlf({"Valdrin", "HQ",   "Wrong group",  "Scouts", "5",     "Carbine",       "RW$",
                  "AW$",     "SP$",  "**",           "TR",     "Mixed", "Ghosts",        "5",
                  "Knife",   "RW$",  "Long Rifle,3", "AW$",    "SP$",   "1,Banner,15,1", "*",
                  "Scouts",  "5",    "Carbine",      "RW$",    "AW$",   "SP$",           "**",
                  "XX",      "Lost", "Scouts",       "5",      "RW$",   "AW$",           "SP$",
                  "**",      "YY",   "Lost too",     "Thing",  "2",     "RW$",           "AW$",
                  "SP$"});
        auto vars = CatalogueVars();
        std::istringstream in(file);
        const LoadResult r = ReadArmy(*vars, in);
        QVERIFY(r.ok() && !r.endsEarly);
        QCOMPARE(r.notInCatalogue,
                 (std::vector<std::string>{"Wrong group / Scouts", "Mixed / Ghosts"}));
        QCOMPARE(r.strayUnits, (std::vector<std::string>{"Lost (XX)", "Lost too (YY)"}));
        // Kept with every list; priced at 0 per model with what its entries carry.
        const ModelRec* ghosts = vars->GroupList[2].First()->Squads.First();
        QCOMPARE(ghosts->Name, std::string("Ghosts"));
        QCOMPARE(ghosts->Weapons.Lines(), std::vector<std::string>{"Knife"});
        QCOMPARE(ghosts->Points, std::string("3"));
        QCOMPARE(ghosts->SquadTotal, 5 * 3 + 15);
        QCOMPARE(ghosts->Chars, std::string(kUnknownChars));
        QCOMPARE(vars->GroupList[2].First()->Points, std::string("80"));  // with Scouts' 50
        QCOMPARE(vars->GroupList[0].First()->Squads.Count(), std::size_t(1));
        QCOMPARE(vars->StrayUnits.Count(), std::size_t(2));
        QCOMPARE(ArmyTotal(*vars),
                 30 + 50 + vars->GroupList[0].First()->Squads.First()->SquadTotal);
        QCOMPARE(ArmyFileText(*vars), file);

        // After an HS unit the writer puts "**" before the first stray unit; a file that
        // ends right after a stray unit's "**" was cut short.
        auto hs = CatalogueVars();
        std::istringstream withHs(Crlf({"Valdrin", "HS", "Guns", "Scouts", "5", "RW$", "AW$", "SP$",
                                        "**", "XX", "Lost", "Scouts", "5", "RW$", "AW$", "SP$"}));
        QVERIFY(ReadArmy(*hs, withHs).ok());
        QCOMPARE(ArmyFileText(*hs), withHs.str());
        auto cut = CatalogueVars();
        std::istringstream cutShort(withHs.str() + "**\r\n");
        QVERIFY(ReadArmy(*cut, cutShort).endsEarly);
    }

    void failedSaveKeepsThePreviousFile() {
        // The folder of the army cannot be written: the save fails, naming the file, and the
        // previous file stays. Run as an unprivileged user, since root may write anywhere.
        auto vars = CatalogueVars();
        LoadArmyFile(*vars, ArmyFixtures() / "example.ovn");
        QTemporaryDir dir;
        const std::filesystem::path target = dir.filePath("army.ovn").toStdString();
        WriteBytes(target, "previous contents");
        const bool root = geteuid() == 0;
        if (root) {
            QCOMPARE(chown(dir.path().toLocal8Bit().constData(), kNobody, kNobody), 0);
            QCOMPARE(chown(target.c_str(), kNobody, kNobody), 0);
        }
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const int status = InChild([&] {
            if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0 || geteuid() == 0))
                return 2;
            const korvath::Outcome r = SaveArmyFile(*vars, target);
            return !r.ok() && r.error.find("army.ovn") != std::string::npos ? 0 : 1;
        });
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(status, 0);  // the save said it failed, naming the file
        QCOMPARE(ReadBytes(target), std::string("previous contents"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"army.ovn"});
    }

    void fullDiskKeepsThePreviousFile() {
        // A child process may write only 4 KB per file: the save fails as on a full disk.
        auto vars = CatalogueVars();
        for (int i = 0; i < 200; ++i) {
            AddUnit(*vars, 2, "Unit " + std::to_string(i));
            AddSquad(*vars, "Scouts", 5);
        }
        QTemporaryDir dir;
        const std::filesystem::path target = dir.filePath("army.ovn").toStdString();
        WriteBytes(target, "previous contents");
        const int status = InChild([&] {
            // As the programs do at start: the limit makes the write fail, not the process end.
            korvath::IgnoreFileSizeSignal();
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            const korvath::Outcome r = SaveArmyFile(*vars, target);
            return !r.ok() && r.error.find("army.ovn") != std::string::npos ? 0 : 1;
        });
        QCOMPARE(status, 0);  // the save said it failed, naming the file
        QCOMPARE(ReadBytes(target), std::string("previous contents"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"army.ovn"});  // no leftovers
    }

    void canonicalFilesComeBackByteForByte_data() {
        // Every army fixture and the sample army: each is written as the program writes.
        QTest::addColumn<QString>("catalogueDir");
        QTest::addColumn<QString>("file");
        const QString fixtures = QString::fromStdString(ArmyFixtures().string());
        for (const QString& name : QDir(fixtures).entryList({"*.ovn"}, QDir::Files))
            QTest::newRow(qPrintable(name)) << fixtures << fixtures + "/" + name;
        const QString valdrin = QString(KORVATH_EXAMPLES) + "/valdrin";
        QTest::newRow("sample army") << valdrin << valdrin + "/valdrin.ovn";
    }
    void canonicalFilesComeBackByteForByte() {
        QFETCH(QString, catalogueDir);
        QFETCH(QString, file);
        ComVars vars;
        LoadCatalogue(vars, catalogueDir.toStdString());
        const LoadResult r = LoadArmyFile(vars, file.toStdString());
        QVERIFY(r.ok() && r.notInCatalogue.empty() && !r.endsEarly);
        QCOMPARE(ArmyFileText(vars), ReadBytes(file.toStdString()));
    }

    void readErrorKeepsWhatWasRead() {
        // The device fails in the middle of the file: what came before stays in the army.
        auto vars = CatalogueVars();
        const std::string bytes = ArmyOfEmptyUnits(6000);
        QVERIFY(bytes.size() > 100000);
        FailingStream in(bytes, 100000);  // past the reader's first 64 KB
        const LoadResult r = LoadArmyStream(*vars, in, "broken.ovn");
        QVERIFY(r.error.find("broken.ovn") != std::string::npos);
        const std::size_t read = vars->GroupList[2].Count();
        QVERIFY2(read > 1000 && read < 6000, qPrintable(QString::number(read)));
        QCOMPARE(vars->GroupList[2].First()->Name, std::string("Unit 0"));
    }

    void missingFileIsAnError() {
        auto vars = CatalogueVars();
        const LoadResult r = LoadArmyFile(*vars, "/nonexistent/army.ovn");
        QVERIFY(!r.error.empty());
        QVERIFY(r.error.find("army.ovn") != std::string::npos);
        const korvath::Outcome s = SaveArmyFile(*vars, "/nonexistent/army.ovn");
        QVERIFY(!s.ok());
        QVERIFY(s.error.find("/nonexistent/army.ovn") != std::string::npos);
    }
};

QTEST_GUILESS_MAIN(ArmyFileTest)
#include "tst_ArmyFile.moc"
