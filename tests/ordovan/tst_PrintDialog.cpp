// The print dialog driven through its controls, and real PDF output through the painter
// surface.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <map>

#include "ArmyFixture.h"
#include "common/qt/DisplayText.h"
#include "common/qt/PainterCanvas.h"
#include "common/qt/Papers.h"
#include "ordovan/core/ArmyFile.h"
#include "ordovan/core/ArmyText.h"
#include "ordovan/core/PrintJob.h"
#include "ordovan/core/SquadPoints.h"
#include "ordovan/gui/Main.h"
#include "ordovan/gui/Windows.h"
#include "ordovan/print/ArmyPrinter.h"
#include "tests/support/InPlaceEdit.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowTest.h"

using namespace ordovan;
using namespace testing;

namespace {

// Prints a report of an army to a PDF as a printer with 5 mm margins would.
void PrintToPdf(const ComVars& vars, Report report, const QString& path) {
    QPdfWriter pdf(path);
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    korvath::PainterCanvas canvas(pdf);
    PrintChoices choices;
    choices.report = report;
    QVERIFY(PrintArmy(canvas, vars, choices).ok());
}

// Sixty units of one to four squads, with up to eight weapons and twelve abilities each, all
// described by the catalogue and each named once (W0001..., A0001...).
std::unique_ptr<ComVars> SixtyUnits() {
    auto vars = CatalogueVars();
    int weapons = 0, abilities = 0;
    for (int u = 0; u < 60; ++u) {
        const bool hq = u % 2 == 0;
        AddUnit(*vars, hq ? 0 : 2, "Unit " + std::to_string(u));
        for (int sq = 0; sq < 1 + u % 4; ++sq) {
            ModelRec* squad = AddSquad(*vars, hq ? "Marshal" : "Scouts", hq ? 1 : 5 + sq);
            for (int k = (u * 7 + sq * 3) % 9; k > 0; --k) {
                const std::string name =
                    QString("W%1").arg(++weapons, 4, 10, QChar('0')).toStdString();
                squad->AWeapons.Add(name + ",1");
                vars->WeaponSpecList.push_back(name + ",24,4,5,Heavy 1,A weapon of the long army");
                vars->WeaponNameList.push_back(name);
            }
            for (int k = (u * 5 + sq) % 13; k > 0; --k) {
                const std::string name =
                    QString("A%1").arg(++abilities, 4, 10, QChar('0')).toStdString();
                squad->Specials.Add("1," + name + ",1,0");
                vars->SpecialSpecList.push_back(name + ",What this ability does on the table");
                vars->SpecialNameList.push_back(name);
            }
            PriceAndStoreSquad(*squad, "10");
        }
        CurrentUnitOf(*vars).Points = std::to_string(UnitTotal(*vars->CurrentUnit));
    }
    return vars;
}

}  // namespace

class PrintDialogTest : public testing::WindowTest {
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
        prompts.printer = {false};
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

    void theRosterCardOfTheSelectedUnit() {
        // The tree's context menu on a unit prints its card alone, through the printer dialog.
        korvath::ScriptedPrompts prompts;
        auto vars = std::make_unique<ComVars>();
        OrdovanWindows w(*vars, prompts, ArmyFixtures());
        w.Form1->show();
        w.Form1->LoadArmy(QString::fromStdString((ArmyFixtures() / "example.ovn").string()));
        QVERIFY(w.Form1->TreeView1->actions().contains(w.Form1->PrintCardAction));
        w.Form1->TreeView1->setCurrentIndex(
            testing::TreeNode(*w.Form1->TreeView1, {1}));  // a group
        QVERIFY(!w.Form1->PrintCardAction->isEnabled());
        w.Form1->TreeView1->setCurrentIndex(testing::TreeNode(*w.Form1->TreeView1, {1, 0}));
        QCOMPARE(w.Form1->PrintCardAction->text(), QString("Print Roster Card of \"First Line\""));
        QTemporaryDir dir;
        prompts.printer = {true};
        prompts.printerPdf = dir.filePath("one.pdf");
        w.Form1->PrintCardAction->trigger();
        QCOMPARE(PdfPages(prompts.printerPdf), 1);
        const QString text = PdfText(prompts.printerPdf);
        QVERIFY(text.contains("First Line") && !text.contains("Command"));
        // Two units of one name in two groups: the card of the one selected, alone.
        QCOMPARE(w.Form1->Document().RenameUnit(*vars->GroupList[0].First(), "First Line"),
                 Rename::Renamed);
        w.Form1->TreeView1->setCurrentIndex(testing::TreeNode(*w.Form1->TreeView1, {1, 0}));
        prompts.printer = {true};
        prompts.printerPdf = dir.filePath("two.pdf");
        w.Form1->PrintCardAction->trigger();
        QCOMPARE(PdfPages(prompts.printerPdf), 1);
        QVERIFY(PdfText(prompts.printerPdf).contains("Troopers"));
    }

    void aVeryLongRaceNameGivesAFileNameThatFits() {
        // A race name of 600 characters: the proposed PDF keeps both ends of its name and fits
        // the file system's 255 bytes.
        auto vars = std::make_unique<ComVars>();
        vars->RaceName = "Valdrin " + std::string(600, 'x') +
                         " of the \xC3\x89"
                         "ast";
        for (const Report report : {Report::RosterCards, Report::Summary}) {
            const QString path = ReportPdfPath(*vars, report, ArmyFixtures() / "example.ovn");
            const QString name = QFileInfo(path).fileName();
            QVERIFY2(name.toUtf8().size() <= 255, qPrintable(name));
            QVERIFY(name.startsWith("Valdrin xxx"));
            QVERIFY(name.endsWith(report == Report::Summary ? "\u00c9ast-summary.pdf"
                                                            : "\u00c9ast-roster-cards.pdf"));
            QVERIFY(name.contains(QString::fromUtf8("\u2026")));
        }
        QCOMPARE(korvath::FileNameWithin("short.pdf"), QString("short.pdf"));
    }

    void printPreviewShowsTheReportLastChosen() {
        // Ctrl+Shift+P (or the tree's context menu): the report last chosen in the print
        // dialog, roster cards at first, drawn as the print dialog prints it.
        // The PDF a print would write beside the army is not touched by the preview.
        korvath::ScriptedPrompts prompts;
        auto vars = std::make_unique<ComVars>();
        OrdovanWindows w(*vars, prompts, ArmyFixtures());
        w.Form1->show();
        QTemporaryDir dir;
        const std::string printed = "%PDF-1.4 the cards printed last week %%EOF";
        testing::WriteBytes(dir.filePath("Valdrin-roster-cards.pdf").toStdString(), printed);
        testing::WriteBytes(dir.filePath("valdrin.ovn").toStdString(),
                            testing::ReadBytes(ArmyFixtures() / "example.ovn"));
        w.Form1->LoadArmy(dir.filePath("valdrin.ovn"));
        QVERIFY(w.Form1->TreeView1->actions().contains(w.Form1->PreviewAction));
        const auto pagesShown = [&] {
            int pages = -1;
            const bool ran =
                testing::RunModal([&] { w.Form1->PreviewAction->trigger(); }, "PrintPreview",
                                  [&](QWidget* preview) {
                                      auto* view = preview->findChild<QPrintPreviewWidget*>();
                                      QVERIFY(view != nullptr);
                                      view->updatePreview();
                                      pages = view->pageCount();
                                  });
            return ran ? pages : -2;
        };
        QCOMPARE(pagesShown(), 2);  // a card for each of the two units
        w.Form5->SummaryItem->setChecked(true);
        QCOMPARE(pagesShown(), 1);
        QCOMPARE(testing::ReadBytes(dir.filePath("Valdrin-roster-cards.pdf").toStdString()),
                 printed);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void previewToolBarChoosesTheLayout() {
        // The preview's tool bar: four cards to a page, then the rules reference after them;
        // its Print prints the pages shown. The choice stays for the session; the summary has
        // no cards to put several to a page.
        korvath::ScriptedPrompts prompts;
        auto vars = std::make_unique<ComVars>();
        OrdovanWindows w(*vars, prompts, ArmyFixtures());
        w.Form1->show();
        QTemporaryDir dir;
        testing::WriteBytes(dir.filePath("valdrin.ovn").toStdString(),
                            testing::ReadBytes(ArmyFixtures() / "example.ovn"));
        w.Form1->LoadArmy(dir.filePath("valdrin.ovn"));
        struct Tools {
            QPrintPreviewWidget* view;
            QComboBox* cards;
            QAction* reference;
        };
        const auto inPreview = [&](const std::function<void(const Tools&)>& step) {
            return testing::RunModal([&] { w.Form1->PreviewAction->trigger(); }, "PrintPreview",
                                     [&](QWidget* preview) {
                                         const Tools tools{
                                             preview->findChild<QPrintPreviewWidget*>(),
                                             preview->findChild<QComboBox*>("CardsPerPage"),
                                             preview->findChild<QAction*>("RulesReference")};
                                         QVERIFY(tools.view && tools.cards && tools.reference);
                                         tools.view->updatePreview();
                                         step(tools);
                                     });
        };
        QVERIFY(inPreview([&](const Tools& t) {
            QCOMPARE(t.cards->currentText(), QString("1"));
            QVERIFY(t.cards->isEnabled() && !t.reference->isChecked());
            QCOMPARE(t.view->pageCount(), 2);
            t.cards->setCurrentIndex(t.cards->findText("4"));
            QCOMPARE(t.view->pageCount(), 1);
            t.reference->trigger();
            QCOMPARE(t.view->pageCount(), 2);
            t.view->print();
        }));
        const QString printed = dir.filePath("Valdrin-roster-cards.pdf");
        QCOMPARE(PdfPages(printed), 2);
        QVERIFY(PdfText(printed).contains("Korvath Rules Reference (Valdrin)"));
        QVERIFY(!PdfLandscape(printed));
        // The orientation: a card a page prints portrait, and the orientation tools are off,
        // saying why (tool tip and description); compact cards take landscape.
        QVERIFY(inPreview([&](const Tools& t) {
            QList<QAction*> orientation;
            for (QAction* a : t.view->window()->findChildren<QAction*>())
                if (a->text() == "Portrait" || a->text() == "Landscape")
                    orientation << a;
            QCOMPARE(orientation.size(), 2);
            t.cards->setCurrentIndex(t.cards->findText("1"));
            for (QAction* a : orientation) {
                QVERIFY(!a->isEnabled());
                QVERIFY(a->toolTip().contains("print portrait"));
            }
            for (QToolButton* b : t.view->window()->findChildren<QToolButton*>())
                if (orientation.contains(b->defaultAction()))
                    QVERIFY(b->accessibleDescription().contains("print portrait"));
            t.cards->setCurrentIndex(t.cards->findText("4"));
            for (QAction* a : orientation)
                QVERIFY(a->isEnabled());
            for (QAction* a : orientation)
                if (a->text() == "Landscape") {
                    a->trigger();
                }
            t.view->print();
        }));
        QVERIFY(PdfLandscape(printed));
        QVERIFY(inPreview([&](const Tools& t) {
            QCOMPARE(t.cards->currentText(), QString("4"));
            QVERIFY(t.reference->isChecked());
            QCOMPARE(t.view->pageCount(), 2);
        }));
        // The summary: its statistics after it and the code on its page, which reads back as
        // the army's text with the army's limit.
        w.Form1->Document().SetPointsLimit(200);
        w.Form5->SummaryItem->setChecked(true);
        QVERIFY(inPreview([&](const Tools& t) {
            QVERIFY(!t.cards->isEnabled());
            QCOMPARE(t.view->pageCount(), 2);  // the summary, then the reference
            t.reference->trigger();
            auto* statistics = t.view->window()->findChild<QAction*>("Statistics");
            auto* code = t.view->window()->findChild<QAction*>("QrCode");
            QVERIFY(statistics && code && statistics->isEnabled() && code->isEnabled());
            statistics->trigger();
            code->trigger();
            QCOMPARE(t.view->pageCount(), 2);  // the summary with its code, the statistics
            t.view->print();
        }));
        const QString summary = dir.filePath("Valdrin-summary.pdf");
        QCOMPARE(PdfPages(summary), 2);
        QVERIFY(PdfText(summary).contains("Korvath Army Statistics (Valdrin)"));
        QCOMPARE(ScannedCode(summary, 1),
                 QString::fromStdString(ArmyText(*vars, w.Form1->Document().PointsLimit())));
    }

    void everyPrintStartsFromThePaperLastChosen() {
        // Letter chosen in the print dialog: a unit's card and the preview start from it.
        korvath::ScriptedPrompts prompts;
        auto vars = std::make_unique<ComVars>();
        OrdovanWindows w(*vars, prompts, ArmyFixtures());
        w.Form1->show();
        w.Form1->LoadArmy(QString::fromStdString((ArmyFixtures() / "example.ovn").string()));
        QTemporaryDir dir;
        prompts.printer = {true, false};
        prompts.printerPaper = QPageSize::Letter;
        prompts.printerPdf = dir.filePath("letter.pdf");
        QTest::mouseClick(w.Form1->PrintBut, Qt::LeftButton);
        QTest::mouseClick(w.Form5->PrintBut, Qt::LeftButton);
        QVERIFY(QFile::exists(prompts.printerPdf));
        prompts.printerPaper.reset();
        w.Form1->TreeView1->setCurrentIndex(testing::TreeNode(*w.Form1->TreeView1, {1, 0}));
        w.Form1->PrintCardAction->trigger();  // cancelled at the printer dialog
        QCOMPARE(prompts.papersOffered.back(), QPageSize::Letter);
        QPageSize::PageSizeId previewed = QPageSize::A3;
        QVERIFY(testing::RunModal([&] { w.Form1->PreviewAction->trigger(); }, "PrintPreview",
                                  [&](QWidget* preview) {
                                      previewed = static_cast<QPrintPreviewDialog*>(preview)
                                                      ->printer()
                                                      ->pageLayout()
                                                      .pageSize()
                                                      .id();
                                  }));
        QCOMPARE(previewed, QPageSize::Letter);
        // The next test starts from a printer's own paper again.
        const QPrinter fresh(QPrinter::HighResolution);
        korvath::RememberPageLayout(fresh);
    }

    void theProposedPdf() {
        // A print to a file is offered beside the army file, named after the race and the
        // report, with the report's title.
        korvath::ScriptedPrompts prompts;
        auto vars = std::make_unique<ComVars>();
        OrdovanWindows w(*vars, prompts, ArmyFixtures());
        w.Form1->show();
        const QString army = QString::fromStdString((ArmyFixtures() / "example.ovn").string());
        prompts.fileNames = {army};
        QTest::mouseClick(w.Form1->FileLoadBut, Qt::LeftButton);
        QTest::mouseClick(w.Form1->PrintBut, Qt::LeftButton);
        prompts.printer = {false, false};
        QTest::mouseClick(w.Form5->PrintBut, Qt::LeftButton);  // cancelled
        QCOMPARE(prompts.Last()->caption, QString("Korvath Roster Cards (Valdrin)"));
        QCOMPARE(prompts.Last()->text, QFileInfo(army).dir().filePath("Valdrin-roster-cards.pdf"));
        w.Form5->SummaryItem->setChecked(true);
        QTest::mouseClick(w.Form5->PrintBut, Qt::LeftButton);
        QCOMPARE(prompts.Last()->caption, QString("Korvath Army Summary (Valdrin)"));
        QCOMPARE(prompts.Last()->text, QFileInfo(army).dir().filePath("Valdrin-summary.pdf"));
    }

    void sixtyUnitsLoseNothing() {
        // Every weapon and every ability of a long army is on the printed cards as often as the
        // army holds it: once.
        auto vars = SixtyUnits();
        QTemporaryDir dir;
        PrintToPdf(*vars, Report::RosterCards, dir.filePath("cards.pdf"));
        const QString text = PdfText(dir.filePath("cards.pdf"));
        std::map<QString, int> printed;
        const QRegularExpression token("\\b[WA]\\d{4}\\b");
        for (auto it = token.globalMatch(text); it.hasNext();)
            ++printed[it.next().captured()];
        std::size_t held = 0;
        for (const QString& list : {QString("W"), QString("A")}) {
            const auto& names = list == "W" ? vars->WeaponNameList : vars->SpecialNameList;
            for (const std::string& name : names) {
                if (name.size() == 5 && name[0] == list[0]) {
                    ++held;
                    QVERIFY2(printed[QString::fromStdString(name)] == 1,
                             qPrintable(QString::fromStdString(name) + " printed " +
                                        QString::number(printed[QString::fromStdString(name)]) +
                                        " times"));
                }
            }
        }
        QVERIFY(held > 400);
        QCOMPARE(printed.size(), held);
        QVERIFY(PdfPages(dir.filePath("cards.pdf")) > 60);
    }

    void rosterCardsToAMultiPagePdf() {
        auto vars = CatalogueVars();
        LoadArmyFile(*vars, ArmyFixtures() / "example.ovn");
        AddUnit(*vars, 4, "No squads");
        QTemporaryDir dir;
        const QString path = dir.filePath("cards.pdf");
        PrintToPdf(*vars, Report::RosterCards, path);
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
