// Recovery copies: where they live, when they are written and removed (on a fake clock), which
// copies a new start finds, and what a write that fails part way leaves.
#include <QTemporaryDir>
#include <QtTest>

#include "ArmyFixture.h"
#include "ordovan/core/Recovery.h"

namespace {

// A file whose writes stop once a budget of bytes shared with other files is spent, as a disk
// that fills up: the bytes within the budget reach the temporary file, then the write fails.
class FillingSaveFile : public QSaveFile {
public:
    FillingSaveFile(const std::filesystem::path& path, std::int64_t& budget)
        : QSaveFile(QString::fromStdString(path.string())), budget_(budget) {}

protected:
    qint64 writeData(const char* data, qint64 length) override {
        const qint64 allowed = std::min<qint64>(length, budget_);
        const qint64 written = allowed > 0 ? QSaveFile::writeData(data, allowed) : 0;
        budget_ -= std::max<qint64>(written, 0);
        if (written < length) {
            setErrorString("No space left on device");
            return written > 0 ? written : -1;
        }
        return written;
    }

private:
    std::int64_t& budget_;
};

ordovan::FileWriter FillingDisk(std::int64_t& budget) {
    return [&budget](const std::filesystem::path& path, std::string_view bytes) {
        FillingSaveFile file(path, budget);
        return ordovan::WriteWhole(file, bytes);
    };
}

}  // namespace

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
        recovery.Write("Valdrin\r\n", RecoveryNote{"/a/b.ovn", "Valdrin", 7, 1, 50});
        recovery.Wait();
        QCOMPARE(ReadBytes(recovery.CopyPath()), std::string("Valdrin\r\n"));
        QVERIFY(ReadBytes(recovery.NotePath()).find("file=%2Fa%2Fb.ovn\n") != std::string::npos);
        now += 500ms;
        QCOMPARE(recovery.Changed(true), std::optional(1500ms));  // two seconds after the last
        now += 1500ms;
        QCOMPARE(recovery.Changed(true), std::optional(0ms));
        QVERIFY(!recovery.Changed(false));  // saved: the copy goes, nothing is due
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

    // A disk that fills at any byte of the copy or its note: the folder still holds a note and
    // the copy it names, the last whole one or the new one, never a copy cut short; the failure
    // is reported.
    void aWriteFailingAtAnyByteLeavesACopyThatMatchesItsNote() {
        const std::string before = "Valdrin\r\nHQ\r\nFirst\r\n";
        const std::string after = "Valdrin\r\nHQ\r\nFirst\r\n**\r\nHQ\r\nSecond\r\n";
        const RecoveryNote beforeNote{{}, "Valdrin", 7, 1, 40};
        const RecoveryNote afterNote{"/x.ovn", "Valdrin", 9, 2, 80};
        for (const bool first : {true, false}) {
            for (std::int64_t budget = 0;; ++budget) {
                QTemporaryDir dir;
                const std::filesystem::path folder = dir.filePath("recovery").toStdString();
                std::int64_t left = std::numeric_limits<std::int64_t>::max();
                std::vector<bool> reports;
                {
                    Recovery recovery(
                        folder, [] { return std::chrono::steady_clock::now(); }, FillingDisk(left));
                    recovery.OnWritten(
                        [&](const korvath::Outcome& r) { reports.push_back(r.ok()); });
                    QVERIFY(recovery.Start().ok());
                    if (!first)
                        recovery.Write(before, beforeNote);
                    recovery.Wait();
                    left = budget;
                    recovery.Write(after, afterNote);
                    recovery.Wait();
                }
                const bool whole = reports.back();
                QCOMPARE(std::count(reports.begin(), reports.end(), false), whole ? 0 : 1);
                const std::vector<LeftBehind> found = FindLeftBehind(folder);
                if (first && !whole) {
                    QVERIFY2(found.empty(), qPrintable(QString::number(budget)));
                    continue;
                }
                QCOMPARE(found.size(), std::size_t(1));
                QVERIFY(found[0].note);
                QVERIFY2(found[0].mismatch.empty(), found[0].mismatch.c_str());
                const std::string copy = ReadBytes(found[0].copy);
                QCOMPARE(copy, whole ? after : before);
                QCOMPARE(found[0].note->units, whole ? 2 : 1);
                if (whole)
                    break;  // the budget sufficed: every smaller one was tried
            }
        }
    }

    // A copy that is not what its note describes is found out and says how; set aside, it
    // and its note are renamed and its lock goes.
    void aCopyThatDoesNotMatchItsNoteIsFoundOut_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("mismatch");
        QTest::newRow("cut short")
            << "cut"
            << "its note promised 21 bytes (2 units, 80 points); the copy holds 8 bytes";
        QTest::newRow("other bytes") << "other"
                                     << "its note promised 21 bytes (2 units, 80 points); the "
                                        "copy holds as many bytes, but others";
        QTest::newRow("gone") << "gone"
                              << "its note promised 21 bytes (2 units, 80 points); the copy is "
                                 "missing";
    }
    void aCopyThatDoesNotMatchItsNoteIsFoundOut() {
        QFETCH(QString, change);
        QFETCH(QString, mismatch);
        QTemporaryDir dir;
        const std::filesystem::path folder = dir.filePath("recovery").toStdString();
        std::filesystem::path copy, note;
        {
            Recovery crashed(folder);
            QVERIFY(crashed.Start().ok());
            crashed.Write("Valdrin\r\nHQ\r\nSecond\r\n", RecoveryNote{{}, "Valdrin", 9, 2, 80});
            crashed.Wait();
            copy = crashed.CopyPath();
            note = crashed.NotePath();
        }
        if (change == "cut")
            std::filesystem::resize_file(copy, 8);
        else if (change == "other")
            testing::WriteBytes(copy, "Valdrin\r\nHQ\r\nSecxnd\r\n");
        else
            std::filesystem::remove(copy);
        std::vector<LeftBehind> found = FindLeftBehind(folder);
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(found[0].mismatch), mismatch);
        QVERIFY(SetAside(found[0]).ok());
        found.clear();
        QVERIFY(std::filesystem::exists(note.string() + ".damaged"));
        QCOMPARE(std::filesystem::exists(copy.string() + ".damaged"), change != "gone");
        QCOMPARE(std::distance(std::filesystem::directory_iterator(folder),
                               std::filesystem::directory_iterator()),
                 change != "gone" ? 2 : 1);  // no lock, nothing else
    }

    // Locks of programs that are gone: one without a copy is removed at once; one with a copy
    // stays with it until the copy is taken, declined or set aside.
    void locksOfProgramsThatAreGone() {
        QTemporaryDir dir;
        const std::filesystem::path folder = dir.filePath("recovery").toStdString();
        std::filesystem::path withCopy;
        {
            Recovery idle(folder);
            Recovery busy(folder);
            QVERIFY(idle.Start().ok());
            QVERIFY(busy.Start().ok());
            busy.Write("Valdrin\r\n", RecoveryNote{{}, "Valdrin", 9, 0, 0});
            busy.Wait();
            withCopy = busy.NotePath();
            // A program killed keeps its lock files; here the process lives on, so they are
            // copied aside with a process id nobody runs (2^22 - 1 is above Linux's limit).
        }
        const auto fakeLock = [&](const std::string& base) {
            testing::WriteBytes(
                folder / (base + ".lock"),
                "4194303\nordovan\n" + QSysInfo::machineHostName().toStdString() + "\n");
        };
        fakeLock("army-gone-idle");
        std::filesystem::copy_file(withCopy, folder / "army-gone-busy.note");
        std::filesystem::copy_file(folder / withCopy.filename().replace_extension(".1.ovn"),
                                   folder / "army-gone-busy.1.ovn");
        std::filesystem::remove(withCopy);
        std::filesystem::remove(folder / withCopy.filename().replace_extension(".1.ovn"));
        fakeLock("army-gone-busy");
        {
            const std::vector<LeftBehind> found = FindLeftBehind(folder);
            QCOMPARE(found.size(), std::size_t(1));
            QVERIFY(!std::filesystem::exists(folder / "army-gone-idle.lock"));
            QVERIFY(std::filesystem::exists(folder / "army-gone-busy.lock"));  // held for now
            RemoveLeftBehind(found[0]);
        }
        QVERIFY(std::filesystem::is_empty(folder));
    }

    // Where copies cannot be kept, Start says why; the player hears of a failure once and once
    // again when copies are kept again.
    void failuresAreToldOnceEach() {
        QTemporaryDir dir;
        testing::WriteBytes(dir.filePath("state").toStdString(), "");
        Recovery nowhere(std::filesystem::path(dir.filePath("state").toStdString()) / "recovery");
        const korvath::Outcome start = nowhere.Start();
        QVERIFY(!nowhere.Started());
        QVERIFY2(start.error.find("Not a directory") != std::string::npos, start.error.c_str());

        Recovery recovery(dir.filePath("recovery").toStdString());
        const auto failed = korvath::Outcome::Failed("disk full");
        QVERIFY(!recovery.Noticed({}));
        const auto first = recovery.Noticed(failed);
        QVERIFY(first && first->failing);
        QCOMPARE(first->text,
                 std::string("Unsaved changes cannot be kept safe: disk full. Save the army list "
                             "to keep them."));
        QVERIFY(!recovery.Noticed(failed));
        const auto again = recovery.Noticed({});
        QVERIFY(again && !again->failing);
        QVERIFY(!recovery.Noticed({}));
    }
};

QTEST_GUILESS_MAIN(RecoveryTest)
#include "tst_Recovery.moc"
