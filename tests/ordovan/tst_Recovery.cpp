// Recovery copies: where they live, when they are written and removed (on a fake clock), and
// which copies a new start finds.
#include <QTemporaryDir>
#include <QtTest>

#include "ArmyFixture.h"
#include "ordovan/core/Recovery.h"

using namespace ordovan;
using testing::ReadBytes;
using namespace std::chrono_literals;

class RecoveryTest : public QObject {
    Q_OBJECT
private slots:
    void folderByTheBaseDirectoryRules_data() {
        QTest::addColumn<QString>("stateHome");  // "-": not set
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("folder");
        QTest::newRow("state home") << "/s"
                                    << "/h"
                                    << "/s/korvath/recovery";
        QTest::newRow("relative state home") << "s"
                                             << "/h"
                                             << "/h/.local/state/korvath/recovery";
        QTest::newRow("no state home") << "-"
                                       << "/h"
                                       << "/h/.local/state/korvath/recovery";
        QTest::newRow("nothing") << "-"
                                 << ""
                                 << "";
    }
    void folderByTheBaseDirectoryRules() {
        QFETCH(QString, stateHome);
        QFETCH(QString, home);
        QFETCH(QString, folder);
        const std::string state = stateHome.toStdString(), h = home.toStdString();
        QCOMPARE(
            QString::fromStdString(
                RecoveryFolder(stateHome == "-" ? nullptr : state.c_str(), h.c_str()).string()),
            folder);
    }

    void writtenAtMostOnceAnIntervalAndRemovedWhenSaved() {
        QTemporaryDir dir;
        auto now = std::chrono::steady_clock::time_point{};
        Recovery recovery(dir.filePath("recovery").toStdString(), [&] { return now; });
        QVERIFY(!recovery.Changed(true));  // not started: nothing is kept
        QVERIFY(recovery.Start().ok());
        QCOMPARE(recovery.Changed(true), std::optional(0ms));  // the first change: now
        QVERIFY(recovery.Due());
        recovery.Write("Valdrin\r\n", RecoveryNote{"/a/b.ovn", "Valdrin", 7, 1, 50});
        recovery.Wait();
        QCOMPARE(ReadBytes(recovery.CopyPath()), std::string("Valdrin\r\n"));
        QVERIFY(ReadBytes(recovery.NotePath()).find("file=%2Fa%2Fb.ovn\n") != std::string::npos);
        now += 500ms;
        QCOMPARE(recovery.Changed(true), std::optional(1500ms));  // two seconds after the last
        QVERIFY(!recovery.Due());
        now += 1500ms;
        QVERIFY(recovery.Due());
        QVERIFY(!recovery.Changed(false));  // saved: the copy goes, nothing is due
        QVERIFY(!recovery.Due());
        QVERIFY(!std::filesystem::exists(recovery.CopyPath()));
        QVERIFY(!std::filesystem::exists(recovery.NotePath()));
    }

    void aNewStartFindsOnlyCopiesNobodyHolds() {
        QTemporaryDir dir;
        const std::filesystem::path folder = dir.filePath("recovery").toStdString();
        Recovery running(folder);
        QVERIFY(running.Start().ok());
        running.Write("Valdrin\r\n", RecoveryNote{{}, "Valdrin", 7, 0, 0});
        std::filesystem::path left;
        {
            Recovery crashed(folder);
            QVERIFY(crashed.Start().ok());
            crashed.Write("Valdrin\r\nHQ\r\n", RecoveryNote{"/x.ovn", "V\xe1ldrin", 9, 2, 30});
            crashed.Wait();
            left = crashed.CopyPath();
            QVERIFY(FindLeftBehind(folder).empty());  // both held
        }
        running.Wait();
        const std::vector<LeftBehind> found = FindLeftBehind(folder);
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE(found[0].copy, left);
        QVERIFY(found[0].note);
        QCOMPARE(found[0].note->armyFile, std::filesystem::path("/x.ovn"));
        QCOMPARE(found[0].note->race, std::string("V\xe1ldrin"));
        QCOMPARE(found[0].note->units, 2);
        QCOMPARE(found[0].note->points, 30);
        RemoveLeftBehind(found[0]);
        QVERIFY(FindLeftBehind(folder).empty());
        QVERIFY(std::filesystem::exists(running.CopyPath()));
    }
};

QTEST_GUILESS_MAIN(RecoveryTest)
#include "tst_Recovery.moc"
