// The print dialog driven through its controls, and real PDF output through the painter
// surface.
#include <QCheckBox>
#include <QFrame>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ArmyFixture.h"
#include "common/qt/PainterCanvas.h"
#include "ordovan/Windows.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/PrintJob.h"
#include "tests/support/ScriptedPrompts.h"

using namespace ordovan;
using namespace testing;

namespace {

// Pages of a PDF as pdfinfo reads them; -1 when it cannot be read.
int PdfPages(const QString& path) {
    QProcess info;
    info.start("pdfinfo", {path});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return -1;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

QString PdfText(const QString& path) {
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

}  // namespace

class PrintDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // poppler-utils comes with scripts/install-deps: without it these tests fail, never skip.
        QVERIFY2(!QStandardPaths::findExecutable("pdfinfo").isEmpty() &&
                     !QStandardPaths::findExecutable("pdftotext").isEmpty(),
                 "pdfinfo and pdftotext (poppler-utils) are not installed");
    }

    void printDialogFromTheMainWindow() {
        korvath::ScriptedPrompts prompts;
        auto vars = std::make_unique<ComVars>();
        OrdovanWindows w(*vars, prompts, ArmyFixtures());
        w.Form1->show();
        prompts.fileNames = {QString::fromStdString((ArmyFixtures() / "example.ovn").string())};
        QTest::mouseClick(w.Form1->FileLoadBut, Qt::LeftButton);
        QTest::mouseClick(w.Form1->PrintBut, Qt::LeftButton);
        TForm5& f5 = *w.Form5;
        QVERIFY(f5.isVisible());
        QVERIFY(!f5.isModal());
        QVERIFY(w.Form1->isEnabled());
        QCOMPARE(f5.windowTitle(), QString("Print Army List"));
        QCOMPARE(f5.SummaryItem->text(), QString("Army List Summery"));
        QVERIFY(f5.RosterCardItem->isChecked() && !f5.FastPrintCheck->isChecked());
        QVERIFY(!f5.Panel1->isVisible());

        // Cancelled printer dialog: nothing printed, the dialog stays.
        QTest::mouseClick(f5.PrintBut, Qt::LeftButton);
        QCOMPARE(prompts.Last()->kind, QString("printer"));
        QVERIFY(f5.isVisible());

        QTemporaryDir dir;
        prompts.printerPdf = dir.filePath("summary.pdf");
        prompts.printer = {true};
        f5.SummaryItem->setChecked(true);
        f5.FastPrintCheck->setChecked(true);
        QTest::mouseClick(f5.PrintBut, Qt::LeftButton);
        QVERIFY(!f5.isVisible());
        QCOMPARE(PdfPages(prompts.printerPdf), 1);
        const QString text = PdfText(prompts.printerPdf);
        QVERIFY2(text.contains("Korvath Army Summary (Valdrin)"), qPrintable(text));
        QVERIFY(text.contains("First Line") && text.contains("160") && text.contains("227"));

        // Reopened: the choices, not the busy panel, and the last choices kept.
        QTest::mouseClick(w.Form1->PrintBut, Qt::LeftButton);
        QVERIFY(f5.isVisible() && !f5.Panel1->isVisible());
        QVERIFY(f5.SummaryItem->isChecked() && f5.FastPrintCheck->isChecked());
        QTest::keyClick(&f5, Qt::Key_Escape);
        QVERIFY(!f5.isVisible());
    }

    void rosterCardsToAMultiPagePdf() {
        auto vars = CatalogueVars();
        LoadArmyFile(*vars, ArmyFixtures() / "example.ovn");
        AddUnit(*vars, 4, "No squads");
        QTemporaryDir dir;
        const QString path = dir.filePath("cards.pdf");
        {
            QPdfWriter pdf(path);
            pdf.setResolution(600);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
            korvath::PainterCanvas canvas(pdf);
            PrintChoices choices;
            QVERIFY(PrintArmy(canvas, *vars, choices).ok);
        }
        QCOMPARE(PdfPages(path), 2);  // Command and First Line; the squadless unit has no card
        const QString text = PdfText(path);
        QVERIFY(text.contains("Korvath Roster Card (Valdrin)"));
        QVERIFY(text.contains("Marshal") && text.contains("Long Rifle"));
        QProcess render;
        render.start("pdftoppm", {"-r", "20", "-png", path, dir.filePath("page")});
        QVERIFY(render.waitForFinished(30000));
        QCOMPARE(render.exitCode(), 0);
        QVERIFY(QFile::exists(dir.filePath("page-1.png")) &&
                QFile::exists(dir.filePath("page-2.png")));
    }
};

QTEST_MAIN(PrintDialogTest)
#include "tst_PrintDialog.moc"
