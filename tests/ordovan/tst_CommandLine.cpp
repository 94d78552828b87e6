// ordovan's command line, run as a player runs it: arguments in, exit status, messages and
// files out. No display: --help, --version, a wrong command line and --print need none.
#include <sys/resource.h>

#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QtTest>

#include "ArmyFixture.h"
#include "common/TextFields.h"
#include "ordovan/core/ArmyCodeParts.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/Catalogue.h"
#include "ordovan/core/Settings.h"
#include "ordovan/gui/Windows.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowTest.h"
#include "vaskel/core/TerrainCatalogue.h"

using namespace testing;

namespace {

// The result of one finished run. `status` is the program's own exit code, or -1 when it crashed,
// could not be started or did not end in time; no test expects -1, so such a run fails its status
// check. Both streams are decoded as UTF-8, so a byte that is not UTF-8 in the output shows up as
// a mismatch.
struct Run {
    int status;
    QString out;
    QString err;
};

// Runs ordovan in `folder` with no display, an empty home and no installed catalogue; its
// settings in `config` when given; no file it writes larger than `fileSizeLimit` bytes when
// given (as ulimit -f sets it).
Run Ordovan(const QStringList& arguments, const QString& folder, const QString& home,
            const QString& config = {}, rlim_t fileSizeLimit = 0) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A display of the person running the tests would let ordovan open a window and wait, and an
    // inherited QT_QPA_PLATFORM=offscreen would do the same without a display. With XDG_DATA_HOME
    // gone the player's data folder is the default one, .local/share under HOME, where
    // anArmyFindsTheCatalogueOfItsRace puts its catalogues.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME"})
        env.remove(name);
    env.insert("HOME", home);
    // Passed on exactly as given, relative or absolute: namesAndSettingsAsTheSystemGivesThem hands
    // in "rel" to see that a relative folder is not used.
    if (!config.isEmpty())
        env.insert("XDG_CONFIG_HOME", config);
    // Replaces the system's data folders, so a korvath installed on the machine cannot supply a
    // catalogue. The folder need not exist; a test that wants installed catalogues makes
    // share/korvath/examples under its home.
    env.insert("XDG_DATA_DIRS", home + "/share");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    if (fileSizeLimit > 0) {
        // The modifier runs in the child between fork and exec, so the limit binds ordovan and not
        // the test, which still has its own files to write. The limit is captured by value because
        // the lambda is kept by the process object and called later, from start().
        p.setChildProcessModifier([fileSizeLimit] {
            // Soft and hard limit are both set, so the program cannot raise it again. A write past
            // it brings the signal SIGXFSZ, which ends a process that does not handle or ignore
            // it; when it is ignored the write fails with an error instead.
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    // The arguments go to the program as a list, with no shell between: "First Line" stays one
    // argument and nothing in a path needs quoting.
    p.start(ORDOVAN_BIN, arguments);
    // False for a program that could not be started as well as for one still running after 60
    // seconds; the message is the same for both. A process still running is killed when `p` is
    // destroyed on return.
    if (!p.waitForFinished(60000))
        return {-1, {}, "did not finish"};
    // exitCode() means something only after a normal exit, so a crash is turned into -1 here and
    // cannot pass for status 0, 1 or 2.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Runs vaskel the same way, in the folder of the sample terrain catalogue.
Run Vaskel(const QStringList& arguments, const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The same variables as for ordovan, and for the same reason: the row "window without a
    // display" expects vaskel to refuse with status 1, which an inherited display or offscreen
    // platform would prevent.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME"})
        env.remove(name);
    env.insert("HOME", home);
    env.insert("XDG_DATA_DIRS", home + "/share");
    QProcess p;
    p.setProcessEnvironment(env);
    // A command without --catalogue works on the terrain.ini of this folder. It belongs to the
    // samples, so every -o path in the tests is absolute: a relative one would write the PDF among
    // them.
    p.setWorkingDirectory(QString(KORVATH_EXAMPLES) + "/terrain");
    p.start(VASKEL_BIN, arguments);
    if (!p.waitForFinished(60000))
        return {-1, {}, "did not finish"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The height in points of the first "Page" word of a PDF (its page number's), as pdftotext
// places it; 0 when there is none.
double PageWordHeight(const QString& path) {
    QProcess text;
    // -bbox lists each word with its box in points, -f 1 -l 1 keeps to the first page, and the
    // last "-" sends the list to standard output.
    text.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", path, "-"});
    text.waitForFinished(30000);
    // A word is listed as xMin, yMin, xMax, yMax and then its text. The pattern starts at yMin,
    // steps over xMax and wants exactly "Page" up to the next tag, so "Pages" does not match. A
    // box with yMin 800.0 and yMax 809.5 gives a height of 9.5.
    static const QRegularExpression word(
        "yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Page<");
    const QRegularExpressionMatch m = word.match(QString::fromUtf8(text.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(2).toDouble() - m.captured(1).toDouble() : 0;
}

}  // namespace

// QtTest runs each private slot as a test, in the order declared. A slot whose name ends in _data
// is not a test itself: it fills the rows for the slot of the same name, which then runs once per
// row. Most tests start the programs as processes; a few also open ordovan's windows or call its
// and vaskel's functions in this process, to have something to compare with.
class CommandLineTest : public testing::WindowTest {
    Q_OBJECT
private slots:

    // Builds its own environment, not Ordovan()'s: here a window has to open, so the offscreen
    // platform is set where Ordovan() takes it away, and the data, settings and state folders all
    // lie under the temporary home.
    void aWindowStartsOnTheOnlyRaceFolder() {
        // The program as the launcher starts it (no army, nothing in the usual folders), with
        // one catalogue in ~/.local/share/korvath/gharok: its window opens on it (and quits at
        // once, as asked), and the race is kept as the last used.
        QTemporaryDir home;
        const QString race = home.filePath("data/korvath/gharok");
        QVERIFY(QDir().mkpath(race));
        QVERIFY(
            QFile::copy(QString(KORVATH_EXAMPLES) + "/gharok/korvath.ini", race + "/korvath.ini"));
        // An empty folder to start in, so the catalogue cannot come from the current folder.
        QVERIFY(QDir().mkpath(home.filePath("work")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        // Qt's offscreen platform draws windows in memory, so the window can show on a machine
        // with no display. DISPLAY and WAYLAND_DISPLAY are removed all the same, to keep the
        // desktop out of it.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KORVATH_QUIT_AT_FIRST_SHOW", "1");
        env.insert("HOME", home.path());
        // Stands in for ~/.local/share: the race folder made above is korvath/gharok below it.
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_DATA_DIRS", home.filePath("share"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_STATE_HOME", home.filePath("state"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.filePath("work"));
        p.start(ORDOVAN_BIN, {});
        // If a message box waits for an answer the first show never leads to the end of the
        // program and this times out. The process is killed before the check below, as a failed
        // check leaves the function at once.
        const bool ended = p.waitForFinished(30000);
        if (!ended)
            p.kill();
        QVERIFY2(ended, "the window did not open (a message about the catalogue waits?)");
        QCOMPARE(p.exitCode(), 0);
        // Opened after the program has ended, so its settings are on disk. In the ini format
        // "catalogue/lastRace" is the key lastRace in the section [catalogue]. The value is the
        // race's name as its catalogue writes it, "Gharok", not the folder's name "gharok".
        const QSettings kept(home.filePath("config/korvath/ordovan.conf"), QSettings::IniFormat);
        QCOMPARE(kept.value("catalogue/lastRace").toString(), QString("Gharok"));
    }

    // One row for each command line. The values after newRow must follow the columns in number,
    // order and type. Rows are made before the test has a folder of its own, so paths in it are
    // written as placeholders, which commandLines() replaces.
    void commandLines_data() {
        QTest::addColumn<QStringList>("arguments");  // %army, %other, %empty, %out replaced
        // In these rows 0 is a job done, 1 is a catalogue with errors or a window without a
        // display, and 2 is a command line that is refused or a file that cannot be read or
        // written.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");  // on stdout or stderr
        // Checked both ways: a refused command must not leave a PDF either.
        QTest::addColumn<bool>("writes");   // the PDF %out
        QTest::newRow("help") << QStringList{"--help"} << 0 << "--print <cards|summary>" << false;
        QTest::newRow("version") << QStringList{"--version"} << 0 << "ordovan 1.16a" << false;
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << 2 << "Unknown option 'bogus'" << false;
        QTest::newRow("two armies")
            << QStringList{"%army", "%army"} << 2 << "Only one army" << false;
        QTest::newRow("print without army")
            << QStringList{"--print", "cards", "-o", "%out"} << 2 << "needs an army file" << false;
        QTest::newRow("print without output")
            << QStringList{"--print", "cards", "%army"} << 2 << "-o OUT.pdf" << false;
        QTest::newRow("print what") << QStringList{"--print", "posters", "%army", "-o", "%out"} << 2
                                    << "cards or summary, not 'posters'" << false;
        QTest::newRow("paper it does not know")
            << QStringList{"--print", "cards", "%army", "-o", "%out", "--paper", "B5"} << 2
            << "--paper takes A4, Letter, Legal or A5, not 'B5'" << false;
        QTest::newRow("paper without print")
            << QStringList{"--check", "%army", "--paper", "A4"} << 2 << "go with --print" << false;
        QTest::newRow("cards per page it does not know")
            << QStringList{"--print", "cards", "%army", "-o", "%out", "--cards-per-page", "3"} << 2
            << "--cards-per-page takes 1, 2 or 4, not '3'" << false;
        QTest::newRow("cards per page of the summary")
            << QStringList{"--print", "summary", "%army", "-o", "%out", "--cards-per-page", "2"}
            << 2 << "--cards-per-page goes with --print cards" << false;
        QTest::newRow("reference without print")
            << QStringList{"--text", "%army", "--reference"} << 2 << "go with --print" << false;
        QTest::newRow("cards four to a page, reference")
            << QStringList{"--print",          "cards", "%army",      "-o", "%out",
                           "--cards-per-page", "4",     "--reference"}
            << 0 << "" << true;
        QTest::newRow("statistics of the cards")
            << QStringList{"--print", "cards", "%army", "-o", "%out", "--statistics"} << 2
            << "--statistics and --qr go with --print summary" << false;
        QTest::newRow("code without print")
            << QStringList{"--check", "%army", "--qr"} << 2 << "go with --print" << false;
        QTest::newRow("lint the sample")
            << QStringList{"--lint", QString(KORVATH_EXAMPLES) + "/valdrin"} << 0 << "" << false;
        // The message ends its path with the fixture's folder and names the line of korvath.ini
        // and the section. Only this tail is compared, as the path before it depends on where the
        // fixtures lie.
        QTest::newRow("lint a broken catalogue")
            << QStringList{"--lint", QString(KORVATH_FIXTURES) + "/lint/sections"} << 1
            << "lint/sections/korvath.ini:8: error: [troop2] is never read" << false;
        // With no folder given, --lint takes the catalogue it finds, here the korvath.ini that
        // commandLines() copies into the folder the program starts in.
        QTest::newRow("lint the catalogue it finds") << QStringList{"--lint"} << 0 << "" << false;
        QTest::newRow("lint a folder without one")
            << QStringList{"--lint", "%empty"} << 2 << "Cannot read" << false;
        QTest::newRow("output without print")
            << QStringList{"%army", "-o", "%out"} << 2 << "go with --print" << false;
        QTest::newRow("summary") << QStringList{"--print", "summary", "%army", "-o", "%out"} << 0
                                 << "" << true;
        QTest::newRow("cards, fast")
            << QStringList{"--print", "cards", "%army", "-o", "%out", "--fast"} << 0 << "" << true;
        QTest::newRow("cards of one unit")
            << QStringList{"--print", "cards", "%army", "--unit", "First Line", "-o", "%out"} << 0
            << "" << true;
        // "HQ/Command" is a group's code, a slash and a unit's name. The sample's unit Command
        // stands in HQ, so this finds it, and the same name under TR in the next row does not.
        QTest::newRow("cards of one unit by its group")
            << QStringList{"--print", "cards", "%army", "--unit", "HQ/Command", "-o", "%out"} << 0
            << "" << true;
        QTest::newRow("cards of a unit in another group")
            << QStringList{"--print", "cards", "%army", "--unit", "TR/Command", "-o", "%out"} << 2
            << "There is no unit \"TR/Command\" in the army list" << false;
        QTest::newRow("cards of no such unit")
            << QStringList{"--print", "cards", "%army", "--unit", "Nobody", "-o", "%out"} << 2
            << "There is no unit \"Nobody\" in the army list" << false;
        QTest::newRow("a unit's summary")
            << QStringList{"--print", "summary", "%army", "--unit", "Command", "-o", "%out"} << 2
            << "the summary shows the whole army" << false;
        // other.ovn names the race Orcs, and the catalogue in the working folder is Valdrin's. The
        // army is refused, not printed with wrong figures.
        QTest::newRow("another race") << QStringList{"--print", "cards", "%other", "-o", "%out"}
                                      << 2 << "is not an army of Valdrin" << false;
        QTest::newRow("missing army")
            << QStringList{"--print", "cards", "/nonexistent/a.ovn", "-o", "%out"} << 2
            << "Cannot open the army list \"/nonexistent/a.ovn\"" << false;
        QTest::newRow("unwritable output")
            << QStringList{"--print", "cards", "%army", "-o", "/nonexistent/x.pdf"} << 2
            << "Cannot write \"/nonexistent/x.pdf\": No such file or directory" << false;
        // The working folder does hold a korvath.ini here, yet the command fails: a folder named
        // with --catalogue is not quietly swapped for another that would do.
        QTest::newRow("catalogue folder without one")
            << QStringList{"--catalogue", "%empty", "--print", "cards", "%army", "-o", "%out"} << 2
            << "is not in any of these folders" << false;
        // The one plain start of the window in this table. Status 1 sets it apart from a wrong
        // command line, and the message names the options that work without a display.
        QTest::newRow("window without a display")
            << QStringList{"%army"} << 1
            << "ordovan: no display; use --print, --check, --text or --changes without one"
            << false;
        // There is no display here either, but the status is 2 and the message is about the
        // catalogue: that trouble is reported ahead of the display's.
        QTest::newRow("window on a catalogue folder without one")
            << QStringList{"--catalogue", "%empty"} << 2 << "There is no korvath.ini in" << false;
        // --catalogue puts Gharok's catalogue in place of the Valdrin one in the working folder;
        // without it the army would be refused as the one of another race is above.
        QTest::newRow("the second sample race")
            << QStringList{"--catalogue",
                           QString(KORVATH_EXAMPLES) + "/gharok",
                           "--print",
                           "cards",
                           QString(KORVATH_EXAMPLES) + "/gharok/gharok.ovn",
                           "-o",
                           "%out",
                           "--paper",
                           "Letter"}
            << 0 << "" << true;
        // A squad the catalogue does not know is a notice, not an error: the status stays 0 and
        // the PDF is written.
        QTest::newRow("squads not in the catalogue are named")
            << QStringList{"--print", "summary", "%odd", "-o", "%out"} << 0
            << "not in the catalogue, kept as read: Mixed / Ghosts" << true;
    }
    // Each row gets a new temporary folder, so out.pdf can only come from this row's run. Files
    // for all the placeholders are made for every row, whether it names them or not.
    void commandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        QFETCH(bool, writes);
        QTemporaryDir dir;
        const QString out = dir.filePath("out.pdf");
        QDir(dir.path()).mkdir("empty");
        // A whole army in the file's own form, with CRLF line ends: the race, then the group, the
        // unit and its squad. Only the race matters to the row that uses it.
        WriteBytes(dir.filePath("other.ovn").toStdString(), "Orcs\r\nHQ\r\nBoss\r\n**\r\n");
        // The sample army with one more unit at its end: in group TR, named Mixed, with 5 Ghosts,
        // a troop type that korvath.ini does not have. The program names it "Mixed / Ghosts".
        std::string odd = ReadBytes(ArmyFixtures() / "example.ovn");
        odd += "TR\r\nMixed\r\nGhosts\r\n5\r\nRW$\r\nAW$\r\nSP$\r\n**\r\n";
        WriteBytes(dir.filePath("odd.ovn").toStdString(), odd);
        std::filesystem::copy_file(ArmyFixtures() / "korvath.ini",
                                   dir.filePath("korvath.ini").toStdString());
        // Edits the row's arguments in place. No placeholder is the start of another ("%out",
        // "%other" and "%odd" differ at the third letter or the fourth), so the order of the
        // replacements does not matter; a new one must keep to that.
        for (QString& a : arguments) {
            a.replace("%army", QString::fromStdString((ArmyFixtures() / "example.ovn").string()))
                .replace("%other", dir.filePath("other.ovn"))
                .replace("%odd", dir.filePath("odd.ovn"))
                .replace("%empty", dir.filePath("empty"))
                .replace("%out", out);
        }
        // In a folder that holds the catalogue, with an empty home.
        const Run run = Ordovan(arguments, dir.path(), dir.filePath("empty"));
        QCOMPARE(run.status, status);
        // Both streams are searched as one text, because --help and --version answer on standard
        // output and errors on standard error. On failure the whole text is shown.
        QVERIFY2((run.out + run.err).contains(says), qPrintable(run.out + run.err));
        QCOMPARE(QFile::exists(out), writes);
        // A file that exists could still be an empty or broken one, so its text is read too.
        if (writes)
            QVERIFY(PdfText(out).contains("Korvath"));
    }

    // Rows for the modes that answer in text. Standard output is compared whole, or by its start
    // and end, so any change of wording in these reports has to be made here too.
    void checkAndText_data() {
        QTest::addColumn<QStringList>("arguments");  // %army, %odd replaced
        // 0 stands for no limit kept: checkAndText() writes a settings file only for a number
        // above 0.
        QTest::addColumn<int>("limit");  // the points limit the window keeps for the army file
        // Here 1 means that the answer is "not the same" or "not in order" (problems found,
        // changes to make, armies that differ) and 2 that the question could not be answered. A
        // script can so tell a bad army from a bad command.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");  // all of stdout; or its start, then "..." and its end
        QTest::addColumn<QString>("err");  // part of stderr
        QTest::newRow("check, legal")
            << QStringList{"--check", "%army"} << 0 << 0 << "No problems found.\n"
            << "";
        // The sample army costs 227: 67 for Command and 160 for First Line. No --limit is given,
        // so the 200 kept in the settings for this very file counts, and 227 is over it.
        QTest::newRow("check, over the limit kept for the file")
            << QStringList{"%army", "--check"} << 200 << 1
            << "The army's total, 227 points, is over the limit of 200.\n"
            << "";
        // --limit goes before the limit kept for the file, and 0 means no limit at all: 227 points
        // pass although 200 is kept.
        QTest::newRow("check, --limit over the one kept")
            << QStringList{"%army", "--check", "--limit", "0"} << 200 << 0 << "No problems found.\n"
            << "";
        // 226 is the highest limit that 227 points exceed, so this also pins the comparison to one
        // point.
        QTest::newRow("check, --limit")
            << QStringList{"%army", "--check", "--limit", "226"} << 0 << 1
            << "The army's total, 227 points, is over the limit of "
               "226.\n"
            << "";
        // The file ends inside its only unit, which is in TR: so the army has no HQ unit, and the
        // end comes early. Both are problems on standard output, and reading the file adds its own
        // message on standard error. The name is stored in Windows-1252 and comes out in UTF-8.
        QTest::newRow("check, a file cut short")
            << QStringList{"--check", "%cut"} << 0 << 1
            << "The army has no HeadQuarters unit.\nThe file ends early after Unit "
               "\"R\u00e9serve\".\n"
            << "the last unit read is \"R\u00e9serve\"";
        // "12.5" is refused as a whole, not read as 12, and the message states the range that is
        // taken.
        QTest::newRow("--limit, not a whole number")
            << QStringList{"--check", "%army", "--limit", "12.5"} << 0 << 2 << ""
            << "--limit takes a whole number from 0 to 99999, not '12.5'.";
        QTest::newRow("--limit without check or text")
            << QStringList{"%army", "--limit", "5"} << 0 << 2 << ""
            << "--limit goes with --check or --text.";
        // The unknown squad is reported twice: as a problem of the army on standard output, which
        // makes the status 1, and as a notice from reading the file on standard error.
        QTest::newRow("check, a squad not in the catalogue")
            << QStringList{"--check", "%odd"} << 0 << 1
            << "Mixed / Ghosts: the catalogue has no such troop type; its own price is unknown, "
               "so it counts 0 per model with what its entries carry (0 points).\n"
            << "not in the catalogue, kept as read: Mixed / Ghosts";
        QTest::newRow("changes, none")
            << QStringList{"--changes", "%army"} << 0 << 0 << "The army matches its catalogue.\n"
            << "";
        // Lists the unit with its group, the difference and the repair offered. The Ghosts count 0
        // points, so removing them leaves the total as it is.
        QTest::newRow("changes, a squad not in the catalogue")
            << QStringList{"--changes", "%odd"} << 0 << 1
            << "Mixed (Troopers)\n  Ghosts: the catalogue has no such troop type; its own price "
               "is unknown, so it counts 0 per model with what its entries carry (0 points).\n"
               "    Repair: Remove the Squad (the points stay as they are).\n"
            << "";
        QTest::newRow("changes without an army") << QStringList{"--changes"} << 0 << 2 << ""
                                                 << "--changes needs an army file.";
        // The "..." stands for the lines of the Marshal's equipment, which are not compared. The
        // sums around it are: 10 Line Troopers at 11 are 110, 5 Scouts at 10 are 50, together 160,
        // and with Command's 67 the total is 227. The limit shows in the title and changes nothing
        // else.
        QTest::newRow("text with the limit")
            << QStringList{"--text", "%army", "--limit", "1000"} << 0 << 0
            << "Valdrin army: 227 points (limit 1000)\n\nHeadQuarters\n  Command: 67\n    1 "
               "Marshal: 67 (52 per model)\n...\n  First Line: 160\n    10 Line Troopers: 110 "
               "(11 per model)\n      Standard: Rifle\n      Replaces Rifle: Long Rifle (3)\n    "
               "5 Scouts: 50 (10 per model)\n      Standard: Carbine\n\nTotal: 227\n"
            << "";
        QTest::newRow("check without an army") << QStringList{"--check"} << 0 << 2 << ""
                                               << "--check needs an army file.";
        QTest::newRow("text without an army") << QStringList{"--text"} << 0 << 2 << ""
                                              << "--text needs an army file.";
        // The modes exclude each other; the message lists them all, so a new mode changes this
        // row.
        QTest::newRow("check and text")
            << QStringList{"--check", "--text", "%army"} << 0 << 2 << ""
            << "Only one of --print, --check, --text, --changes, --import, --diff and --lint";
        QTest::newRow("diff, the same army")
            << QStringList{"--diff", "%army", "%army"} << 0 << 0 << "The armies are the same.\n"
            << "";
        // The first army is the old one and the second the new one: Mixed is in the second only
        // and so is added. It costs 0 points, so the total moves by +0, and the status is 1 all
        // the same, as the armies differ.
        QTest::newRow("diff, a unit more")
            << QStringList{"--diff", "%army", "%odd"} << 0 << 1
            << "Troopers\n  Mixed: added (0 points)\nTotal: 227 -> 227 (+0)\n"
            << "";
        // The same two files the other way round: what was added is now removed.
        QTest::newRow("diff, a unit fewer")
            << QStringList{"--diff", "%odd", "%army"} << 0 << 1
            << "Troopers\n  Mixed: removed (0 points)\nTotal: 227 -> 227 (+0)\n"
            << "";
        // Both armies are read with one catalogue, the Valdrin one of the working folder, so an
        // army of Gharok cannot be compared with it.
        QTest::newRow("diff, an army of another race")
            << QStringList{"--diff", "%gharok", "%army"} << 0 << 2 << ""
            << "is not an army of Valdrin";
        QTest::newRow("diff, an army that cannot be read")
            << QStringList{"--diff", "/nonexistent/a.ovn", "%army"} << 0 << 2 << ""
            << "Cannot open the army list \"/nonexistent/a.ovn\"";
        QTest::newRow("diff with one army") << QStringList{"--diff", "%army"} << 0 << 2 << ""
                                            << "--diff needs two army files";
        // Each sample is race/race.ovn beside its own korvath.ini. The folder is named with
        // --catalogue because the working folder holds Valdrin's, which would not do for Gharok.
        for (const char* race : {"valdrin", "gharok"}) {
            const QString folder = QString(KORVATH_EXAMPLES) + "/" + race;
            QTest::newRow(qPrintable(QString("the %1 sample army").arg(race)))
                << QStringList{"--check", folder + "/" + race + ".ovn", "--catalogue", folder} << 0
                << 0 << "No problems found.\n"
                << "";
        }
        QTest::newRow("check, missing army")
            << QStringList{"--check", "/nonexistent/a.ovn"} << 0 << 2 << ""
            << "Cannot open the army list \"/nonexistent/a.ovn\"";
    }
    // Sets up the folder, the army files and, for some rows, a kept limit, then compares the two
    // streams apart, since which message goes where is part of what is tested.
    void checkAndText() {
        QFETCH(QStringList, arguments);
        QFETCH(int, limit);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("empty");
        QDir(dir.path()).mkpath("config/korvath");
        const std::filesystem::path army = ArmyFixtures() / "example.ovn";
        if (limit > 0) {
            // This object must be gone before the program starts: its destructor writes the
            // settings to disk, and it ends with this block.
            QSettings kept(dir.filePath("config/korvath/ordovan.conf"), QSettings::IniFormat);
            // The limit is kept under a key made from the army's path. It has to be the absolute
            // path without "." or ".." parts, as the program looks it up by that form; any other
            // spelling would make another key and the limit would not be found.
            kept.setValue(QString::fromStdString(ordovan::ArmyLimitKey(
                              std::filesystem::absolute(army).lexically_normal())),
                          limit);
        }
        // Ends after "RW$", before the unit is closed with "**". The byte E9 is the accented e of
        // Windows-1252. The letter after a \x escape must not be a hex digit, or the compiler
        // takes it into the number; the "s" here ends it.
        WriteBytes(dir.filePath("cut.ovn").toStdString(),
                   "Valdrin\r\nTR\r\nR\xe9serve\r\nScouts\r\n5\r\nRW$\r\n");
        std::string odd = ReadBytes(ArmyFixtures() / "example.ovn");
        odd += "TR\r\nMixed\r\nGhosts\r\n5\r\nRW$\r\nAW$\r\nSP$\r\n**\r\n";
        WriteBytes(dir.filePath("odd.ovn").toStdString(), odd);
        for (QString& a : arguments) {
            a.replace("%army", QString::fromStdString(army.string()))
                .replace("%odd", dir.filePath("odd.ovn"))
                .replace("%cut", dir.filePath("cut.ovn"))
                .replace("%gharok", QString(KORVATH_EXAMPLES) + "/gharok/gharok.ovn");
        }
        std::filesystem::copy_file(ArmyFixtures() / "korvath.ini",
                                   dir.filePath("korvath.ini").toStdString());
        const Run run =
            Ordovan(arguments, dir.path(), dir.filePath("empty"), dir.filePath("config"));
        QCOMPARE(run.status, status);
        // Splits the expected text at its "..." line. For "A\n...\nB\n" the cut is at 2: the
        // output has to start with "A\n" and, 4 characters on, past the dots and their line end,
        // to end with "B\n".
        const qsizetype cut = out.indexOf("...\n");
        if (cut < 0) {
            QCOMPARE(run.out, out);
        } else {
            QVERIFY2(run.out.startsWith(out.left(cut)), qPrintable(run.out));
            QVERIFY2(run.out.endsWith(out.mid(cut + 4)), qPrintable(run.out));
        }
        // A part is enough here, as messages carry paths of the temporary folder.
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
    }

    void anArmyFindsTheCatalogueOfItsRace_data() {
        // The test asks only whether this has any text; "valdrin,gharok/" describes the folders
        // that it then makes, and another value would not make others.
        QTest::addColumn<QString>("own");   // the player's folders holding a catalogue
        QTest::addColumn<QString>("army");  // the sample army copied into the work folder
        QTest::addColumn<QString>("says");  // the start of --text
        // The installed samples alone: valdrin is found first, gharok one folder further.
        QTest::newRow("installed, Gharok") << ""
                                           << "gharok"
                                           << "Gharok army:";
        QTest::newRow("installed, Valdrin") << ""
                                            << "valdrin"
                                            << "Valdrin army:";
        // The player's own catalogue of one race, and a folder for a second race beside it.
        QTest::newRow("own, second race") << "valdrin,gharok/"
                                          << "gharok"
                                          << "Gharok army:";
        QTest::newRow("own, first race") << "valdrin,gharok/"
                                         << "valdrin"
                                         << "Valdrin army:";
    }
    // Runs --text without --catalogue, on an army in a folder without a catalogue, so the race
    // named inside the army file has to lead to the right one.
    void anArmyFindsTheCatalogueOfItsRace() {
        QFETCH(QString, own);
        QFETCH(QString, army);
        QFETCH(QString, says);
        QTemporaryDir home, work;
        const std::filesystem::path examples = std::filesystem::path(KORVATH_EXAMPLES);
        for (const char* race : {"valdrin", "gharok"}) {
            const auto installed =
                std::filesystem::path(home.path().toStdString()) / "share/korvath/examples" / race;
            // Under the share folder that Ordovan() names in XDG_DATA_DIRS, this is where
            // installed samples are found.
            std::filesystem::create_directories(installed);
            std::filesystem::copy_file(examples / race / "korvath.ini", installed / "korvath.ini");
        }
        if (!own.isEmpty()) {
            const auto data =
                std::filesystem::path(home.path().toStdString()) / ".local/share/korvath";
            // The player's own folder holds Valdrin's catalogue directly and Gharok's one folder
            // down. The Gharok army must reach the second although the first is met earlier.
            std::filesystem::create_directories(data / "gharok");
            std::filesystem::copy_file(examples / "valdrin/korvath.ini", data / "korvath.ini");
            std::filesystem::copy_file(examples / "gharok/korvath.ini",
                                       data / "gharok/korvath.ini");
        }
        // The neutral name gives no hint of the race, so it can only come from the file's first
        // line.
        const QString file = work.filePath("my.ovn");
        std::filesystem::copy_file(examples / army.toStdString() / (army.toStdString() + ".ovn"),
                                   file.toStdString());
        const Run run = Ordovan({"--text", file}, work.path(), home.path());
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.startsWith(says), qPrintable(run.out + run.err));
    }

    // Goes round in a circle: army file to text with --text, text back to army file with --import.
    // It ends with the same bytes, so nothing of the sample is lost in its text form.
    void anArmysTextImports() {
        // The sample army's text, from a file and from standard input, with the catalogue of its
        // race found as the window finds it: the same bytes as saving the sample army.
        QTemporaryDir home, work;
        for (const char* race : {"valdrin", "gharok"}) {
            const auto installed =
                std::filesystem::path(home.path().toStdString()) / "share/korvath/examples" / race;
            std::filesystem::create_directories(installed);
            std::filesystem::copy_file(
                std::filesystem::path(KORVATH_EXAMPLES) / race / "korvath.ini",
                installed / "korvath.ini");
        }
        const std::filesystem::path sample = std::filesystem::path(KORVATH_EXAMPLES) / "gharok";
        WriteBytes(work.filePath("army.ovn").toStdString(), ReadBytes(sample / "gharok.ovn"));
        ordovan::ComVars saved;
        // The order counts: the army is read against the catalogue, which has to be loaded first,
        // and && stops at the first that fails.
        QVERIFY(ordovan::LoadCatalogue(saved, sample).ok() &&
                ordovan::LoadArmyFile(saved, sample / "gharok.ovn").ok());
        // What saving would write, and not the bytes of gharok.ovn itself, which may be laid out
        // otherwise and still mean the same army.
        const std::string army = ordovan::ArmyFileText(saved);
        const Run text = Ordovan({"--text", work.filePath("army.ovn")}, work.path(), home.path());
        QCOMPARE(text.status, 0);
        // The output was decoded from UTF-8 and is encoded back to it here, so the file holds the
        // bytes that the program printed.
        WriteBytes(work.filePath("army.txt").toStdString(), text.out.toStdString());
        const Run imported =
            Ordovan({"--import", "army.txt", "-o", "back.ovn"}, work.path(), home.path());
        QVERIFY2(imported.status == 0, qPrintable(imported.err));
        QCOMPARE(ReadBytes(work.filePath("back.ovn").toStdString()), army);

        // Ordovan() has no way to feed standard input, so this run is set up by hand with the same
        // environment: no display, the temporary home and its installed catalogues.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME"})
            env.remove(name);
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_DIRS", home.path() + "/share");
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work.path());
        // "-" in place of a file's name means standard input.
        p.start(ORDOVAN_BIN, {"--import", "-", "-o", "piped.ovn"});
        p.write(text.out.toUtf8());
        // Marks the end of the input. Without it the program would go on waiting for more text and
        // the wait below would run out.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(ReadBytes(work.filePath("piped.ovn").toStdString()), army);

        // A text that only begins as an army's own is a list of another form: its review names
        // the line not used, and nothing is written.
        WriteBytes(work.filePath("odd.txt").toStdString(),
                   "Gharok army: 0 points\n\nHeadQuarters\nnonsense\n");
        const Run odd = Ordovan({"--import", "odd.txt", "-o", "odd.ovn"}, work.path(), home.path());
        QCOMPARE(odd.status, 1);
        QVERIFY2(odd.err.contains("line 1: Gharok army: 0 points\n  -> the list's title, passed "
                                  "over\n") &&
                     odd.err.contains("line 4: nonsense\n  -> not used: not a group heading, a "
                                      "unit or a squad\n"),
                 qPrintable(odd.err));
        QVERIFY(!QFile::exists(work.filePath("odd.ovn")));
    }

    void aListOfAnotherFormImportsWithItsReview() {
        // The review goes to standard error; a list with a line not used writes nothing unless
        // --partial is given, and exits with 1; a list whose every line is used exits with 0.
        QTemporaryDir work;
        // The import fixtures have a catalogue of their own at the top and one folder for each
        // form of list, with the list, the review expected and the army expected.
        const std::filesystem::path fixtures = std::filesystem::path(KORVATH_FIXTURES) / "import";
        const QString catalogue = QString::fromStdString(fixtures.string());
        const QString list = QString::fromStdString((fixtures / "dashes" / "list.txt").string());
        const Run refused = Ordovan({"--catalogue", catalogue, "--import", list, "-o", "a.ovn"},
                                    work.path(), work.path());
        QCOMPARE(refused.status, 1);
        // The review is compared byte for byte with review.txt, so nothing else may be written to
        // standard error.
        QCOMPARE(refused.err.toStdString(), ReadBytes(fixtures / "dashes" / "review.txt"));
        QVERIFY(!QFile::exists(work.filePath("a.ovn")));
        // The same list with --partial: the army is written from the lines that could be used. The
        // status stays 1, so a script still learns that something was left out.
        const Run partial =
            Ordovan({"--catalogue", catalogue, "--import", list, "-o", "a.ovn", "--partial"},
                    work.path(), work.path());
        QCOMPARE(partial.status, 1);
        QCOMPARE(ReadBytes(work.filePath("a.ovn").toStdString()),
                 ReadBytes(fixtures / "dashes" / "army.ovn"));
        WriteBytes(work.filePath("whole.txt").toStdString(),
                   "+ HQ +\nCommand [67pts]\n1x Marshal: Battle Standard, Frag Charges\n");
        const Run whole =
            Ordovan({"--catalogue", catalogue, "--import", "whole.txt", "-o", "b.ovn"}, work.path(),
                    work.path());
        QCOMPARE(whole.status, 0);
        QVERIFY(whole.err.endsWith("Every line was used.\n"));
        // The heading "+ HQ +" has become the group HQ, after the race's name, which comes from
        // the catalogue, as the list does not give it. The lines end in CRLF as in every army file
        // here.
        QVERIFY(ReadBytes(work.filePath("b.ovn").toStdString()).starts_with("Valdrin\r\nHQ\r\n"));
        const Run misuse = Ordovan({"--partial", "x.ovn"}, work.path(), work.path());
        QCOMPARE(misuse.status, 2);
    }

    // Covers what the system hands over as raw bytes: names of files that are not UTF-8, and a
    // settings folder given as a relative path.
    void namesAndSettingsAsTheSystemGivesThem() {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("empty");
        std::filesystem::copy_file(ArmyFixtures() / "korvath.ini",
                                   dir.filePath("korvath.ini").toStdString());
        // A file named in Windows-1252 bytes, not UTF-8: the argument's bytes find it.
        const std::filesystem::path folder = dir.path().toStdString();
        // The name is built from bytes, with E4 alone, which is not valid UTF-8. It needs a file
        // system that takes any bytes in a name, as the usual ones on Linux do.
        std::filesystem::copy_file(ArmyFixtures() / "example.ovn", folder / "latin\xe4.ovn");
        QProcess shell;
        shell.setWorkingDirectory(dir.path());
        // QProcess encodes its arguments from QString and cannot send a lone E4, so a shell makes
        // the argument: printf's octal 344 is 3*64 + 4*8 + 4 = 228, which is E4. The program's
        // path is passed as $0, so it needs no quoting in the script, and exec puts ordovan in the
        // shell's place, so the exit code is ordovan's.
        shell.start("sh", {"-c", "exec \"$0\" --text \"$(printf 'latin\\344.ovn')\"", ORDOVAN_BIN});
        QVERIFY(shell.waitForFinished(30000));
        QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());
        QVERIFY(shell.readAllStandardOutput().contains("Marshal"));
        // A PDF named so is written under that name, and nothing else is left beside it.
        QDir(dir.path()).mkpath("out");
        // The PDF goes to a folder of its own, which holds nothing before, so the listing that
        // follows shows just what this print left there.
        shell.start("sh", {"-c",
                           "exec \"$0\" --print cards \"$(printf 'latin\\344.ovn')\" -o "
                           "\"$(printf 'out/cards\\344.pdf')\"",
                           ORDOVAN_BIN});
        QVERIFY(shell.waitForFinished(30000));
        QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());
        std::vector<std::filesystem::path> written;
        // Collects the names as bytes. One entry, with E4 kept as it was, is expected: a name
        // turned into UTF-8 would differ, and a temporary file left behind would be a second
        // entry.
        for (const auto& entry : std::filesystem::directory_iterator(folder / "out"))
            written.push_back(entry.path().filename());
        QCOMPARE(written, std::vector<std::filesystem::path>{"cards\xe4.pdf"});

        // A relative XDG_CONFIG_HOME is not a settings folder: the limit kept there (1 point,
        // which the army is over) is not read.
        QDir(dir.path()).mkpath("rel/korvath");
        std::filesystem::copy_file(ArmyFixtures() / "example.ovn", folder / "army.ovn");
        {
            // The inner block ends the life of `kept`, which writes the limit to disk before the
            // program reads it.
            QSettings kept(dir.filePath("rel/korvath/ordovan.conf"), QSettings::IniFormat);
            kept.setValue(QString::fromStdString(ordovan::ArmyLimitKey(
                              std::filesystem::absolute(folder / "army.ovn").lexically_normal())),
                          1);
        }
        // The program starts in `dir`, so "rel" taken at its word would lead to the settings just
        // written and the army would fail with 227 points against 1. "No problems found." shows
        // that it was passed over.
        const Run relative =
            Ordovan({"--check", "army.ovn"}, dir.path(), dir.filePath("empty"), "rel");
        QCOMPARE(relative.out, QString("No problems found.\n"));
        // The same settings by their absolute path: now the limit counts. This shows that the file
        // and its key were right, so the run before did not pass merely because the limit could
        // not be found.
        const Run absolute = Ordovan({"--check", "army.ovn"}, dir.path(), dir.filePath("empty"),
                                     dir.filePath("rel"));
        QVERIFY2(absolute.status == 1 && absolute.out.contains("limit"), qPrintable(absolute.out));
    }

    // The rows for vaskel, with the same columns and the same meaning of 0, 1 and 2 as in
    // commandLines_data().
    void vaskelCommandLines_data() {
        QTest::addColumn<QStringList>("arguments");  // %out, %empty replaced
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("writes");
        QTest::newRow("help") << QStringList{"--help"} << 0 << "--density <1|2|3>" << false;
        QTest::newRow("version") << QStringList{"--version"} << 0 << "vaskel 1.0" << false;
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "Unknown option" << false;
        QTest::newRow("density 4")
            << QStringList{"--density", "4", "-o", "%out"} << 2 << "takes 1, 2 or 3" << false;
        QTest::newRow("seed not a number") << QStringList{"--seed", "x1", "-o", "%out"} << 2
                                           << "--seed takes a whole number" << false;
        QTest::newRow("unknown world") << QStringList{"--world", "Moon", "-o", "%out"} << 2
                                       << "There is no world \"Moon\" in terrain.ini" << false;
        QTest::newRow("world without -o")
            << QStringList{"--world", "Desert"} << 2 << "go with -o" << false;
        // Checks the sample terrain.ini, which lies in the folder where Vaskel() starts the
        // program.
        QTest::newRow("lint the catalogue it finds") << QStringList{"--lint"} << 0 << "" << false;
        QTest::newRow("lint a broken catalogue")
            << QStringList{"--lint", QString(KORVATH_FIXTURES) + "/lint/terrain-worlds"} << 1
            << "terrain-worlds/terrain.ini:3: error: the world \"Moon\" has no section" << false;
        QTest::newRow("lint and print")
            << QStringList{"--lint", "-o", "%out"} << 2 << "--lint takes one folder" << false;
        // As with ordovan, a folder named with --catalogue is not swapped for the working folder,
        // although that one holds a terrain.ini.
        QTest::newRow("missing catalogue")
            << QStringList{"--catalogue", "%empty", "-o", "%out"} << 2
            << "The file terrain.ini is not in any of these folders" << false;
        QTest::newRow("window without a display")
            << QStringList{} << 1 << "vaskel: no display; use -o to write a layout without one"
            << false;
        QTest::newRow("unwritable") << QStringList{"--world", "Desert", "-o", "/nonexistent/x.pdf"}
                                    << 2 << "Cannot write \"/nonexistent/x.pdf\"" << false;
        QTest::newRow("picture without -o")
            << QStringList{"--picture"} << 2 << "--picture goes with -o" << false;
        QTest::newRow("picture as text") << QStringList{"--picture", "--text"} << 2
                                         << "-o, --paper and --picture go without it" << false;
        // No world is named, so one is drawn, and the row asks only for the layout's number in the
        // title.
        QTest::newRow("a layout and its picture")
            << QStringList{"--picture", "--seed", "7", "-o", "%out"} << 0 << "Layout 7" << true;
        QTest::newRow("a layout") << QStringList{"--world", "Forest World", "--density", "3",
                                                 "--seed",  "5489",         "-o",        "%out"}
                                  << 0 << "Forest World: Layout 5489" << true;
    }
    // The home is the empty folder, and the PDF goes into this row's own temporary folder, so
    // page.pdf can only come from this run.
    void vaskelCommandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        QFETCH(bool, writes);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("empty");
        for (QString& a : arguments)
            a.replace("%out", dir.filePath("page.pdf")).replace("%empty", dir.filePath("empty"));
        const Run run = Vaskel(arguments, dir.filePath("empty"));
        QCOMPARE(run.status, status);
        QVERIFY2((run.out + run.err).contains(says), qPrintable(run.out + run.err));
        QCOMPARE(QFile::exists(dir.filePath("page.pdf")), writes);
    }

    void aFileSizeLimitIsAnErrorNotACrash() {
        // A PDF cut short by the limit: the print says so and ends with status 2; the program
        // is not ended by the limit's signal, nothing reports a cut file as written, and the
        // file already there is kept as it was, with nothing left beside it.
        QTemporaryDir dir;
        // An older file under the name to be printed. It has to outlive the failed print, so the
        // program cannot write straight over it.
        WriteBytes(dir.filePath("a.pdf").toStdString(), "the cards printed last week");
        // Starts in the fixtures' folder, where the army and the catalogue lie, with a limit of
        // 1024 bytes, which the PDF of the cards passes.
        const Run run =
            Ordovan({"--print", "cards", "example.ovn", "-o", dir.filePath("a.pdf")},
                    QString::fromStdString(ArmyFixtures().string()), dir.path(), {}, 1024);
        // A program ended by the limit's signal would give -1 here, as Ordovan() reports any exit
        // that is not normal.
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("Cannot write \"" + dir.filePath("a.pdf") + "\"") &&
                     run.err.contains("cut short"),
                 qPrintable(run.err));
        QCOMPARE(ReadBytes(dir.filePath("a.pdf").toStdString()),
                 std::string("the cards printed last week"));
        // Hidden files are listed too, so a temporary file with a name that begins with a dot
        // would be found.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.pdf"});
        // The same print without a limit works, so the failure above came from the limit and not
        // from the army or the folder.
        const Run whole = Ordovan({"--print", "cards", "example.ovn", "-o", dir.filePath("b.pdf")},
                                  QString::fromStdString(ArmyFixtures().string()), dir.path());
        QCOMPARE(whole.status, 0);
    }

    // The number decides the table, whether the world is drawn or named: naming it must not shift
    // which terrain is drawn after it.
    void vaskelOneNumberOneTable() {
        // A world drawn at random, then the same world chosen, with one number: one table.
        QTemporaryDir dir;
        const Run drawn = Vaskel(
            {"--density", "1", "--seed", "2734374694", "-o", dir.filePath("a.pdf")}, dir.path());
        QCOMPARE(drawn.status, 0);
        // The title begins with the world's name and a colon, so the text before the first colon
        // is the world: "Ruined City: Layout 5" gives "Ruined City". The second run then names
        // that world.
        const QString world = drawn.out.section(':', 0, 0);
        QVERIFY2(drawn.out.contains("Layout 2734374694 \u00b7 amount 1 of 3"),
                 qPrintable(drawn.out));
        const Run chosen = Vaskel({"--world", world, "--density", "1", "--seed", "2734374694", "-o",
                                   dir.filePath("b.pdf")},
                                  dir.path());
        QCOMPARE(chosen.status, 0);
        QCOMPARE(PdfText(dir.filePath("b.pdf")), PdfText(dir.filePath("a.pdf")));
    }

    // The numbers run up from --seed, one for each table, and the highest is 4294967295, the
    // largest that 32 bits hold.
    void vaskelAWholeEventInOneGo() {
        // Four tables numbered 4294967292 to 4294967295, a page each, then what the event
        // needs; each table's page is the page of that number printed alone. One more would
        // pass the last number: refused.
        QTemporaryDir dir;
        const Run event = Vaskel({"--tables", "4", "--world", "Ruined City", "--density", "3",
                                  "--seed", "4294967292", "-o", dir.filePath("event.pdf")},
                                 dir.path());
        QCOMPARE(event.status, 0);
        // One line of output for each table; the page of what the event needs has none.
        QCOMPARE(event.out.count('\n'), 4);
        QProcess info;
        info.start("pdfinfo", {dir.filePath("event.pdf")});
        info.waitForFinished(30000);
        // Four pages of tables and one of what the event needs.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages:\\s+5\\n")));
        // Pages are parted by form feeds, so index 4 is the fifth page. value() gives an empty
        // text when there are fewer pages, where [] would stop the test program.
        QVERIFY(PdfText(dir.filePath("event.pdf"))
                    .split('\f')
                    .value(4)
                    .contains("What the Event Needs"));
        for (int page = 1; page <= 4; ++page) {
            // Page 1 gives 4294967291 + 1 = 4294967292 and page 4 gives 4294967295. The sum is
            // made in 64 bits, as an int cannot hold it.
            const QString seed = QString::number(4294967291ull + static_cast<unsigned>(page));
            const QString alone = dir.filePath(seed + ".pdf");
            QCOMPARE(
                Vaskel({"--world", "Ruined City", "--density", "3", "--seed", seed, "-o", alone},
                       dir.path())
                    .status,
                0);
            QProcess text;
            // Takes one page out of the event's PDF. The options have to give the same text layout
            // as PdfText() does for the page printed alone, or the two would differ in their
            // spaces.
            text.start("pdftotext", {"-layout", "-f", QString::number(page), "-l",
                                     QString::number(page), dir.filePath("event.pdf"), "-"});
            text.waitForFinished(30000);
            QCOMPARE(QString::fromUtf8(text.readAllStandardOutput()), PdfText(alone));
        }
        // 4294967292 and four more is 4294967296, one past the last number. The event is refused
        // as a whole; the four tables that would still fit are not written either.
        const Run past = Vaskel(
            {"--tables", "5", "--seed", "4294967292", "-o", dir.filePath("past.pdf")}, dir.path());
        QCOMPARE(past.status, 2);
        QVERIFY2(past.err.contains("would pass it"), qPrintable(past.err));
        QVERIFY(!QFile::exists(dir.filePath("past.pdf")));
    }

    void vaskelLayoutsAsTextAndTheirRerolls() {
        // --text: the layout's page as text. --reroll draws sectors again in the order given and
        // the title names them; the text, the page and a re-run of the line's options agree.
        // --mirror: the same from either edge. Wrong sector lists are refused.
        QTemporaryDir dir;
        const QStringList layout{"--world", "Ruined City", "--density",
                                 "3",       "--seed",      "2734374694"};
        const Run plain = Vaskel(layout + QStringList{"--text"}, dir.path());
        QCOMPARE(plain.status, 0);
        QStringList lines = plain.out.split('\n', Qt::SkipEmptyParts);
        // One title and 15 sectors. With the blank lines dropped, lines[0] is the title and
        // lines[n] is sector n, which the loops below rely on.
        QCOMPARE(lines.size(), 16);
        QCOMPARE(lines[0], QString("Ruined City: Layout 2734374694 \u00b7 amount 3 of 3"));
        const Run rerolled =
            Vaskel(layout + QStringList{"--reroll", "7,12,7", "--text"}, dir.path());
        // Sector 7 is named twice and is drawn twice; the title keeps the list as given and does
        // not shorten it to 7, 12.
        QCOMPARE(rerolled.status, 0);
        const QStringList again = rerolled.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(again[0], QString("Ruined City: Layout 2734374694 \u00b7 amount 3 of 3 \u00b7 "
                                   "re-rolled 7, 12, 7"));
        // Sectors 7 and 12 are left out of the comparison and not required to differ, as a new
        // draw may bring the same again.
        for (int n = 1; n <= 15; ++n)
            if (n != 7 && n != 12)
                QCOMPARE(again[n], lines[n]);  // the other sectors as they were
        const QString pdf = dir.filePath("rerolled.pdf");
        const Run printed =
            Vaskel(layout + QStringList{"--reroll", "7,12,7", "-o", pdf}, dir.path());
        QCOMPARE(printed.status, 0);
        QCOMPARE(printed.out.trimmed(), again[0]);
        const QString page = PdfText(pdf);
        // What follows a line's first colon is the sector's list of items, parted by commas. Each
        // item of the text has to appear on the printed page, so both outputs show the same draw.
        for (int n = 1; n <= 15; ++n)
            for (const QString& item : again[n].section(':', 1).split(',', Qt::SkipEmptyParts))
                QVERIFY2(page.contains(item.trimmed()), qPrintable(item));
        const Run mirrored = Vaskel(layout + QStringList{"--mirror", "--text"}, dir.path());
        QCOMPARE(mirrored.status, 0);
        lines = mirrored.out.split('\n', Qt::SkipEmptyParts);
        QVERIFY(lines[0].endsWith("\u00b7 mirrored"));
        // Compared within the mirrored text: sector 1 equals 15, 2 equals 14, and so on, as n and
        // 16 - n add up to 16; sector 8 is its own mirror. The part before the colon is left out,
        // since it differs from line to line.
        for (int n = 1; n <= 15; ++n)
            QCOMPARE(lines[n].section(':', 1), lines[16 - n].section(':', 1));
        // 0 and 16 lie just outside the sectors 1 to 15; the others are an empty place in the
        // list, a word and a wrong separator.
        for (const char* wrong : {"0", "16", "7,,12", "seven", "7;12"}) {
            const Run refused =
                Vaskel(layout + QStringList{"--reroll", wrong, "--text"}, dir.path());
            QCOMPARE(refused.status, 2);
            QVERIFY2(refused.err.contains("--reroll takes sector numbers"),
                     qPrintable(refused.err));
        }
        // Sectors are drawn again for one layout; together with --tables the option is refused,
        // even when its list is right.
        QCOMPARE(
            Vaskel(layout + QStringList{"--tables", "2", "--reroll", "7", "--text"}, dir.path())
                .status,
            2);
    }

    // A table that cannot be drawn stops the event before anything is printed: the message
    // names the table and its number, and a PDF already there is kept as it was.
    void vaskelEventRefusedKeepsTheOldFile() {
        QTemporaryDir dir;
        // A catalogue with one world that works, of 11 items, and one that cannot be laid out,
        // with 3 items. Both are in the list of worlds, so an event that draws its worlds can meet
        // either.
        std::string ini = "[Worlds]\nW1=Plains\nW2=Broken\n[Plains]\n";
        for (int i = 0; i < 11; ++i)
            ini += "T" + std::to_string(i) + "=Hill " + std::to_string(i) + ",9\n";
        ini += "[Broken]\nT0=Rock,1\nT1=Rock,1\nT2=Rock,1\n";
        WriteBytes(dir.filePath("terrain.ini").toStdString(), ini);
        WriteBytes(dir.filePath("event.pdf").toStdString(), "the last event's tables");
        // No --world, so each table draws its own. The number is fixed, so the same table meets
        // Broken in every run; among the 20 at least one does, or the check of the message fails.
        const Run event = Vaskel({"--catalogue", dir.path(), "--tables", "20", "--seed", "42", "-o",
                                  dir.filePath("event.pdf")},
                                 dir.path());
        QCOMPARE(event.status, 2);
        const QRegularExpressionMatch said =
            QRegularExpression(
                "^Table (\\d+) of 20 \\(layout (\\d+)\\): The world \"Broken\" "
                "lists 3 terrain items")
                .match(event.err);
        QVERIFY2(said.hasMatch(), qPrintable(event.err));
        // The first table has the number 42 and table k has 42 + k - 1 = 41 + k: table 3, for
        // example, would be layout 44.
        QCOMPARE(said.captured(2).toInt(), 41 + said.captured(1).toInt());
        QCOMPARE(ReadBytes(dir.filePath("event.pdf").toStdString()),
                 std::string("the last event's tables"));
        // The two files are terrain.ini and the old event.pdf.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // nothing left beside it
    }

    void vaskelWorldNamedInWindows1252() {
        // The catalogue names the world in Windows-1252; the command line names it in UTF-8.
        QTemporaryDir dir;
        // FC is the u with two dots in Windows-1252; in UTF-8 the same letter is C3 BC, as the
        // command line below gives it. The name stands both in the list of worlds and as the
        // section's heading, and the two must match byte for byte.
        std::string ini = "[Worlds]\nW1=D\xfcne\n[D\xfcne]\n";
        for (int i = 0; i < 11; ++i)
            ini += "T" + std::to_string(i) + "=Item " + std::to_string(i) + ",9\n";
        WriteBytes(dir.filePath("terrain.ini").toStdString(), ini);
        const Run run = Vaskel({"--catalogue", dir.path(), "--world",
                                QString::fromUtf8("D\xc3\xbcne"), "-o", dir.filePath("d.pdf")},
                               dir.path());
        QCOMPARE(run.status, 0);
        // A world that is not there: the message lists the worlds of the catalogue, one to a line,
        // in UTF-8 and not in the file's bytes.
        const Run wrong =
            Vaskel({"--catalogue", dir.path(), "--world", "Moon", "-o", dir.filePath("m.pdf")},
                   dir.path());
        QCOMPARE(wrong.status, 2);
        QVERIFY2(wrong.err.contains(QString::fromUtf8("\n  D\xc3\xbcne")), qPrintable(wrong.err));
    }

    void vaskelPageFromASeed() {
        // The page holds the world, the layout's number and every item placed; the same seed
        // gives the same page, another seed another.
        QTemporaryDir dir;
        // Prints one layout and returns its text. When the program fails it returns the error
        // message instead, so that the comparison which then fails shows what went wrong.
        const auto page = [&](const QString& seed, const QString& name) {
            const Run run = Vaskel({"--world", "Ruined City", "--density", "3", "--seed", seed,
                                    "-o", dir.filePath(name)},
                                   dir.path());
            return run.status == 0 ? PdfText(dir.filePath(name)) : run.err;
        };
        const QString first = page("1234567", "a.pdf");
        QVERIFY2(first.contains("Type of World: Ruined City") && first.contains("Layout 1234567"),
                 qPrintable(first));
        // Printed to another file on purpose: the page must not depend on its own file's name.
        QCOMPARE(page("1234567", "b.pdf"), first);
        QVERIFY(page("7654321", "c.pdf") != first);
        // The items on the page are as many as a layout at "more" places from the sample's
        // stock (22 to 45), each an item of the world.
        vaskel::Globvars vars;
        // Makes the same layout in this process, from the same catalogue, amount, world and number
        // as the first page, to learn which items have to be on it.
        vaskel::LoadTerrainCatalogue(vars, std::filesystem::path(KORVATH_EXAMPLES) / "terrain");
        QVERIFY(
            vaskel::GenerateLayout(vars, 3, vaskel::WorldIndex(vars, "Ruined City"), 1234567).ok());
        // Each cell of SectorText holds one sector's items as one text of several fields. Empty
        // fields are passed over, since contains() finds an empty text in any page and they would
        // check nothing.
        for (const auto& row : vars.SectorText)
            for (const std::string& sector : row)
                for (auto item : korvath::SplitFields(sector))
                    if (!item.empty())
                        QVERIFY2(
                            first.contains(QString::fromUtf8(item.data(), qsizetype(item.size()))),
                            qPrintable(QString::fromUtf8(item.data(), qsizetype(item.size()))));
        // With --picture, the table's picture follows on a page of its own, under the same
        // title band, with the table's size in its legend.
        const Run pictured = Vaskel({"--world", "Ruined City", "--density", "3", "--seed",
                                     "1234567", "--picture", "-o", dir.filePath("p.pdf")},
                                    dir.path());
        QCOMPARE(pictured.status, 0);
        // The layout's page and the picture's page; the layout's number is then found twice, once
        // in the title band of each.
        QCOMPARE(PdfPages(dir.filePath("p.pdf")), 2);
        const QString both = PdfText(dir.filePath("p.pdf"));
        QVERIFY(both.startsWith(first.trimmed().left(40)));
        QVERIFY2(both.count("Layout 1234567") == 2 && both.contains("The table is 48 in across"),
                 qPrintable(both));
    }

    void headlessTitleOfAWindows1252Race() {
        // The PDF's title names the race as the window shows it.
        QTemporaryDir dir;
        // Just enough of a catalogue for one unit: a race and one troop type. E1 and ED are the
        // accented a and i of Windows-1252.
        WriteBytes(dir.filePath("korvath.ini").toStdString(),
                   "[Race]\nName=V\xe1ldr\xedn\n[Troop1]\nName=Marshal\nPoints=50\nType=HQ\n"
                   "Min=1\nMax=1\n");
        // The race is written with the same bytes as in the catalogue, as the army is matched to
        // it by that name.
        WriteBytes(dir.filePath("army.ovn").toStdString(),
                   "V\xe1ldr\xedn\r\nHQ\r\nCommand\r\nMarshal\r\n1\r\nRW$\r\nAW$\r\nSP$\r\n");
        const Run run =
            Ordovan({"--print", "cards", "army.ovn", "-o", "cards.pdf"}, dir.path(), dir.path());
        QCOMPARE(run.status, 0);
        QProcess info;
        // The title is part of the PDF's document information, not of a page's text, so pdfinfo is
        // asked. The race has to come out in UTF-8 there: E1 as C3 A1, ED as C3 AD.
        info.start("pdfinfo", {dir.filePath("cards.pdf")});
        info.waitForFinished(30000);
        const QString said = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(said.contains(QString::fromUtf8("Korvath Roster Cards (V\xc3\xa1ldr\xc3\xadn)")),
                 qPrintable(said));
    }

    void relativeArmyPathPrintsBesideIt() {
        // Started in a folder with "sub/army.ovn": Print proposes the PDF beside the army, by
        // its whole path, and prints there.
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("sub");
        std::filesystem::copy_file(ArmyFixtures() / "example.ovn",
                                   dir.filePath("sub/army.ovn").toStdString());
        // The current folder belongs to the whole test program, so it is noted here and set back;
        // other tests would otherwise run in a folder that is deleted when this one ends.
        const QString here = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        korvath::ScriptedPrompts prompts;
        // Made before the windows, which hold a reference to it, and so destroyed after them; the
        // same goes for `prompts`.
        auto vars = std::make_unique<ordovan::ComVars>();
        ordovan::OrdovanWindows w(*vars, prompts, ArmyFixtures());
        w.Form1->LoadArmy("sub/army.ovn");  // as "ordovan sub/army.ovn" opens it
        QVERIFY(QDir::setCurrent(here));    // the proposal must not hang on the current folder
        // The scripted answer has to be in place before the clicks, since click() runs the whole
        // print before it returns. No file is set for the printer, so the print goes where the
        // program proposes.
        prompts.printer = {true};
        w.Form1->PrintBut->click();
        w.Form5->PrintBut->click();
        const QString proposed = dir.filePath("sub/Valdrin-roster-cards.pdf");
        // The proposal is the whole path although the army was opened by a relative one and the
        // current folder has changed since: it was worked out from the folder at the time of
        // loading.
        QCOMPARE(prompts.Last()->text, proposed);
        QVERIFY(QFile::exists(proposed));
        QVERIFY(PdfText(proposed).contains("Long Rifle"));
    }

    void theCodesHoldTheArmysText_data() {
        // Armies of the sample's text and of about 3,200, 6,500 and 57,000 characters, each on
        // four papers: what one code cannot hold at modules a scanner reads is split into
        // codes on one page; what the codes one page holds cannot, gets the line saying why.
        QTest::addColumn<int>("added");  // units added to the sample army
        QTest::addColumn<QString>("paper");
        QTest::addColumn<bool>("scans");
        // Each unit added brings a little over 90 characters of text: 60 make about 6,500, 600
        // about 57,000.
        for (const char* paper : {"A4", "Letter", "Legal", "A5"}) {
            QTest::addRow("sample, %s", paper) << 0 << paper << true;
            QTest::addRow("3,200 characters, %s", paper) << 25 << paper << true;
            // This length fits the codes of one page on the larger papers and not on A5.
            // string_view is needed for the test: == on two char pointers would compare addresses,
            // not letters.
            QTest::addRow("6,500 characters, %s", paper)
                << 60 << paper << (std::string_view(paper) != "A5");
            QTest::addRow("57,000 characters, %s", paper) << 600 << paper << false;
        }
    }
    void theCodesHoldTheArmysText() {
        // --qr: the summary's last page carries the codes, which a scan of the page rendered at
        // 150 dots per inch reads back as what --text writes, with --statistics after them;
        // --import reads the parts in any order.
        QFETCH(int, added);
        QFETCH(QString, paper);
        QFETCH(bool, scans);
        QTemporaryDir dir;
        const QString folder = QString(KORVATH_EXAMPLES) + "/valdrin";
        QByteArray bytes =
            QByteArray::fromStdString(testing::ReadBytes((folder + "/valdrin.ovn").toStdString()));
        // Each unit goes in right after the first line, the race: in "Valdrin\r\nHQ" the line end
        // is at 7, so the place is 9. A later unit lands before the earlier ones, and the number
        // keeps their names apart.
        for (int n = 0; n < added; ++n)
            bytes.insert(bytes.indexOf("\r\n") + 2,
                         QString("TR\r\nLine %1\r\nLine Troopers\r\n10\r\nRW$\r\nLong Rifle,3\r\n"
                                 "AW$\r\nSP$\r\n**\r\n")
                             .arg(n)
                             .toUtf8());
        const QString army = dir.filePath("army.ovn");
        testing::WriteBytes(army.toStdString(), bytes.toStdString());
        // The text to be found again in the codes. Started in the sample's folder, where the
        // catalogue lies.
        const Run text = Ordovan({"--text", army}, folder, dir.path());
        QCOMPARE(text.status, 0);
        const QString pdf = dir.filePath("army.pdf");
        const Run run = Ordovan(
            {"--print", "summary", army, "-o", pdf, "--qr", "--statistics", "--paper", paper},
            folder, dir.path());
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QStringList pages = PdfText(pdf).split('\f');
        QVERIFY(pages.join("").contains("Korvath Army Statistics"));
        // Pages are counted from 1, as ScannedCode() is given them. The search runs through to the
        // end and so keeps the last page with the summary's heading; the statistics follow it and
        // carry another one.
        int lastSummary = 0;  // the page before the statistics
        for (int page = 1; page <= pages.size(); ++page)
            if (pages[page - 1].contains("Korvath Army Summary"))
                lastSummary = page;
        QVERIFY(lastSummary >= 1);
        const QString scanned = ScannedCode(pdf, lastSummary);
        const QString characters = QString::fromStdString(
            "The army as text (" +
            korvath::GroupedCount(korvath::CharacterCount(text.out.toStdString()), "character",
                                  "characters") +
            ")");
        // Long lines are wrapped on the page; simplified() turns line ends and runs of spaces into
        // single spaces, so a sentence is found wherever it was broken.
        const QString last = pages[lastSummary - 1].simplified();
        // Too long an army is not a failed print: the status was 0 above. The page has no code at
        // all, not a part of one, and says why.
        if (!scans) {
            QCOMPARE(scanned, QString());
            QVERIFY2(last.contains(characters + " is too long for the codes one page holds"),
                     qPrintable(last));
            return;
        }
        // Puts the parts together, or takes a single code's text as it is; the result has to be
        // the output of --text to the letter.
        const korvath::Result<ordovan::JoinedCode> joined =
            ordovan::JoinCodeParts(scanned.toStdString());
        QVERIFY2(joined.ok(), joined.error.c_str());
        QCOMPARE(QString::fromStdString(joined.text), text.out);
        const qsizetype codes = scanned.count("Korvath army code, part ");
        // Only an army split into several codes has the heading "Korvath army code, part" before
        // each part. One code holds the bare text, so no heading is counted, and that must be so
        // for the sample alone.
        QCOMPARE(codes == 0, added == 0);  // the sample's text in one code on every paper
        if (codes == 0) {
            QVERIFY(last.contains(characters + ": Paste Army Text"));
            return;
        }
        QVERIFY(last.contains(characters + QString(" in %1 codes").arg(codes)));
        // Each code has its caption, with 3 codes "1 of 3", "2 of 3" and "3 of 3".
        for (qsizetype n = 1; n <= codes; ++n)
            QVERIFY(last.contains(QString("%1 of %2").arg(n).arg(codes)));
        // The parts scanned one by one, pasted last first.
        QStringList parts = scanned.split("Korvath army code, part ", Qt::SkipEmptyParts);
        // The split takes the headings away. After turning the order round, the text below puts
        // one before the first part and, through join(), one before each other: three parts come
        // out as 3, 2, 1, each whole again.
        std::reverse(parts.begin(), parts.end());
        const QString shuffled = dir.filePath("parts.txt");
        testing::WriteBytes(
            shuffled.toStdString(),
            ("Korvath army code, part " + parts.join("\nKorvath army code, part ")).toStdString());
        const Run imported =
            Ordovan({"--import", shuffled, "-o", dir.filePath("back.ovn")}, folder, dir.path());
        QVERIFY2(imported.status == 0, qPrintable(imported.err));
        // The imported army is written as text once more and compared, so the parts were not
        // merely accepted but put in their right order.
        QCOMPARE(Ordovan({"--text", dir.filePath("back.ovn")}, folder, dir.path()).out, text.out);
    }

    void everyPaperKeepsTheInkInsideItsMargins() {
        // Each report and vaskel's page on each paper --paper offers: every page has that
        // paper's size, and nothing is drawn within the 10 pt margins the PDF printer keeps
        // clear (pages rendered at 72 dots per inch: one pixel per point). A5 is narrower than
        // the reports and shorter than the terrain page: they are scaled down whole, and cards
        // several to a page are laid out to it.
        QTemporaryDir dir;
        const QString army = QString::fromStdString((ArmyFixtures() / "example.ovn").string());
        // Sizes rounded to whole points: A4 is 595.28 by 841.89.
        struct Paper {
            const char* name;
            int width, height;  // points
        };
        for (const Paper& paper : {Paper{"A4", 595, 842}, Paper{"Letter", 612, 792},
                                   Paper{"Legal", 612, 1008}, Paper{"A5", 420, 595}}) {
            // The reports, their layouts of several cards to a page and the rules reference,
            // and vaskel's page.
            const std::vector<std::pair<QString, QStringList>> prints{
                {"cards", {"--print", "cards"}},
                {"summary", {"--print", "summary", "--reference", "--statistics", "--qr"}},
                {"cards2", {"--print", "cards", "--cards-per-page", "2"}},
                {"cards4", {"--print", "cards", "--cards-per-page", "4", "--reference"}},
                {"terrain", {}},
                {"event", {"--tables", "3", "--mirror"}},
                {"rerolled", {"--reroll", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,7,7,7"}},
                {"picture", {"--picture", "--tables", "2", "--mirror", "--density", "3"}}};
            for (const auto& [what, options] : prints) {
                const QString name = QString("%1-%2").arg(what, paper.name);
                const QString pdf = dir.filePath(name + ".pdf");
                const bool terrain =
                    what == "terrain" || what == "event" || what == "rerolled" || what == "picture";
                const Run run =
                    terrain ? Vaskel(options + QStringList{"--seed", "7", "-o", pdf, "--paper",
                                                           paper.name},
                                     dir.path())
                            : Ordovan(options + QStringList{army, "-o", pdf, "--paper", paper.name},
                                      QString::fromStdString(ArmyFixtures().string()), dir.path());
                QVERIFY2(run.status == 0, qPrintable(name + ": " + run.err));
                const QString text = PdfText(pdf);
                QVERIFY2(text.contains(terrain ? "Type of World" : "Page 1 of"), qPrintable(name));
                // Checked both ways: the rules reference is printed when asked for and not
                // otherwise.
                QCOMPARE(text.contains("Korvath Rules Reference"), options.contains("--reference"));
                if (!terrain) {
                    // Cards several to a page keep their fonts on A5; the frame's layouts shrink.
                    const double height = PageWordHeight(pdf);
                    const bool compact = what == "cards2" || what == "cards4";
                    const bool full = QString(paper.name) != "A5" || compact;
                    // Tells a page printed at full size from one scaled down by the height of its
                    // word "Page": above 8.5 points or below 7.5. A height between the two fails
                    // either way, so a page slightly shrunk is noticed.
                    QVERIFY2(full ? height > 8.5 : height < 7.5,
                             qPrintable(name + QString(": %1 pt").arg(height)));
                }
                QProcess render;
                // Writes one picture for each page, with the page's number after the name:
                // "cards-A4-1.png".
                render.start("pdftoppm", {"-r", "72", "-png", pdf, dir.filePath(name)});
                QVERIFY(render.waitForFinished(30000) && render.exitCode() == 0);
                // The dash in the pattern keeps to this print's own pages, as the folder gathers
                // the pictures of all prints on all papers.
                const QStringList pages =
                    QDir(dir.path()).entryList({name + "-*.png"}, QDir::Files, QDir::Name);
                QVERIFY(!pages.isEmpty());
                for (const QString& file : pages) {
                    const QImage page(dir.filePath(file));
                    // One pixel either way, as the paper's real size is not a whole number of
                    // points.
                    QVERIFY2(std::abs(page.width() - paper.width) <= 1 &&
                                 std::abs(page.height() - paper.height) <= 1,
                             qPrintable(file +
                                        QString(": %1 x %2").arg(page.width()).arg(page.height())));
                    int inked = 0;
                    for (int y = 0; y < page.height(); ++y) {
                        for (int x = 0; x < page.width(); ++x) {
                            // Tests 9 pixels along each edge, one less than the margin of 10
                            // points, which leaves room for smoothing at its border. On A4, 595
                            // wide, these are the columns 0 to 8 and 586 to 594.
                            const bool margin =
                                x < 9 || y < 9 || x >= page.width() - 9 || y >= page.height() - 9;
                            // White is 255 and black 0, so faint grey from smoothing is not
                            // counted as ink.
                            if (margin && qGray(page.pixel(x, y)) < 200)
                                ++inked;
                        }
                    }
                    QVERIFY2(inked == 0, qPrintable(file + QString(": %1 pixels of ink in the "
                                                                   "margins")
                                                               .arg(inked)));
                }
            }
        }
    }

    void headlessPrintIsTheDialogsPrint() {
        // The same army printed from the print dialog to a PDF file and from the command line:
        // the same text on the same pages.
        QTemporaryDir dir;
        // Each round opens its own windows with a fresh army, so the choice made for the cards
        // does not carry over to the summary.
        for (const bool summary : {false, true}) {
            korvath::ScriptedPrompts prompts;
            auto vars = std::make_unique<ordovan::ComVars>();
            ordovan::OrdovanWindows w(*vars, prompts, ArmyFixtures());
            w.Form1->LoadArmy(QString::fromStdString((ArmyFixtures() / "example.ovn").string()));
            const QString dialog =
                dir.filePath(summary ? "dialog-summary.pdf" : "dialog-cards.pdf");
            // Says yes to the printer's dialog and has it print to the file `dialog`, not to the
            // one the program would propose.
            prompts.printer = {true};
            prompts.printerPdf = dialog;
            w.Form1->PrintBut->click();
            // Set after the main window's button has opened the print dialog and before that
            // dialog's own button prints. For the cards the summary stays off.
            w.Form5->SummaryItem->setChecked(summary);
            w.Form5->PrintBut->click();
            const QString headless = dir.filePath("headless.pdf");
            // Neither the working folder nor the home holds a korvath.ini here; the army's own
            // folder does.
            const Run run = Ordovan(
                {"--print", summary ? "summary" : "cards",
                 QString::fromStdString((ArmyFixtures() / "example.ovn").string()), "-o", headless},
                dir.path(), dir.path());
            QCOMPARE(run.status, 0);
            const QString text = PdfText(headless);
            // Makes sure that there is a real report to compare: two prints that both came out
            // blank would be equal too.
            QVERIFY(text.contains(summary ? "Total: 227" : "Long Rifle"));
            QCOMPARE(text, PdfText(dialog));
        }
    }
};

// Makes the main function, with the application object that the tests opening windows in this
// process need. The class is declared in a .cpp file, so the code moc writes for its Q_OBJECT has
// to be included here, after the class.
QTEST_MAIN(CommandLineTest)
#include "tst_CommandLine.moc"
