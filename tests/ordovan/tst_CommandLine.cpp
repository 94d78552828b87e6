// ordovan's command line, run as a player runs it: arguments in, exit status, messages and
// files out. No display: --help, --version, a wrong command line and --print need none.
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ArmyFixture.h"
#include "ordovan/Windows.h"
#include "tests/support/ScriptedPrompts.h"

using namespace testing;

namespace {

struct Run {
    int status;
    QString out;
    QString err;
};

// Runs ordovan in `folder` with no display, an empty home and no installed catalogue.
Run Ordovan(const QStringList& arguments, const QString& folder, const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME"})
        env.remove(name);
    env.insert("HOME", home);
    env.insert("XDG_DATA_DIRS", home + "/share");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(ORDOVAN_BIN, arguments);
    if (!p.waitForFinished(60000))
        return {-1, {}, "did not finish"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString PdfText(const QString& path) {
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void commandLines_data() {
        QTest::addColumn<QStringList>("arguments");  // %army, %other, %empty, %out replaced
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");  // on stdout or stderr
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
        QTest::newRow("output without print")
            << QStringList{"%army", "-o", "%out"} << 2 << "go with --print" << false;
        QTest::newRow("summary") << QStringList{"--print", "summary", "%army", "-o", "%out"} << 0
                                 << "" << true;
        QTest::newRow("cards, fast")
            << QStringList{"--print", "cards", "%army", "-o", "%out", "--fast"} << 0 << "" << true;
        QTest::newRow("another race") << QStringList{"--print", "cards", "%other", "-o", "%out"}
                                      << 2 << "is not an army of Valdrin" << false;
        QTest::newRow("missing army")
            << QStringList{"--print", "cards", "/nonexistent/a.ovn", "-o", "%out"} << 2
            << "Cannot open the army list \"/nonexistent/a.ovn\"" << false;
        QTest::newRow("unwritable output")
            << QStringList{"--print", "cards", "%army", "-o", "/nonexistent/x.pdf"} << 2
            << "Cannot write \"/nonexistent/x.pdf\"" << false;
        QTest::newRow("catalogue folder without one")
            << QStringList{"--catalogue", "%empty", "--print", "cards", "%army", "-o", "%out"} << 2
            << "is not in any of these folders" << false;
        QTest::newRow("window on a catalogue folder without one")
            << QStringList{"--catalogue", "%empty"} << 2 << "There is no korvath.ini in" << false;
        QTest::newRow("squads left out are listed")
            << QStringList{"--print", "summary", "%odd", "-o", "%out"} << 0
            << "left out, the catalogue has no such troop type: Mixed / Ghosts" << true;
    }
    void commandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        QFETCH(bool, writes);
        QTemporaryDir dir;
        const QString out = dir.filePath("out.pdf");
        QDir(dir.path()).mkdir("empty");
        WriteBytes(dir.filePath("other.ovn").toStdString(), "Orcs\r\nHQ\r\nBoss\r\n**\r\n");
        std::string odd = ReadBytes(ArmyFixtures() / "example.ovn");
        odd += "TR\r\nMixed\r\nGhosts\r\n5\r\nRW$\r\nAW$\r\nSP$\r\n**\r\n";
        WriteBytes(dir.filePath("odd.ovn").toStdString(), odd);
        std::filesystem::copy_file(ArmyFixtures() / "korvath.ini",
                                   dir.filePath("korvath.ini").toStdString());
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
        QVERIFY2((run.out + run.err).contains(says), qPrintable(run.out + run.err));
        QCOMPARE(QFile::exists(out), writes);
        if (writes)
            QVERIFY(PdfText(out).contains("Korvath"));
    }

    void headlessPrintIsTheDialogsPrint() {
        // The same army printed from the print dialog to a PDF file and from the command line:
        // the same text on the same pages.
        QTemporaryDir dir;
        for (const bool summary : {false, true}) {
            korvath::ScriptedPrompts prompts;
            auto vars = std::make_unique<ordovan::ComVars>();
            ordovan::OrdovanWindows w(*vars, prompts, ArmyFixtures());
            w.Form1->LoadArmy(QString::fromStdString((ArmyFixtures() / "example.ovn").string()));
            const QString dialog =
                dir.filePath(summary ? "dialog-summary.pdf" : "dialog-cards.pdf");
            prompts.printer = {true};
            prompts.printerPdf = dialog;
            w.Form1->PrintBut->click();
            w.Form5->SummaryItem->setChecked(summary);
            w.Form5->PrintBut->click();
            const QString headless = dir.filePath("headless.pdf");
            const Run run = Ordovan(
                {"--print", summary ? "summary" : "cards",
                 QString::fromStdString((ArmyFixtures() / "example.ovn").string()), "-o", headless},
                dir.path(), dir.path());
            QCOMPARE(run.status, 0);
            const QString text = PdfText(headless);
            QVERIFY(text.contains(summary ? "Total: 227" : "Long Rifle"));
            QCOMPARE(text, PdfText(dialog));
        }
    }
};

QTEST_MAIN(CommandLineTest)
#include "tst_CommandLine.moc"
