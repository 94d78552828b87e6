// The terrain generator's windows driven through their controls, offscreen.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include "tests/support/Captions.h"
#include "tests/support/ListTexts.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/PopupMenus.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowTest.h"
#include "vaskel/core/LayoutChanges.h"
#include "vaskel/core/TablePicture.h"
#include "vaskel/core/TerrainCatalogue.h"
#include "vaskel/gui/PictureWindow.h"
#include "vaskel/gui/Windows.h"

using namespace vaskel;
using testing::ClickIntoModal;

namespace {

struct Harness {
    korvath::ScriptedPrompts prompts;
    Globvars vars;
    std::unique_ptr<VaskelWindows> w;
    TForm1* f1;
    TForm3* f3;

    // `tells`: the captions of the messages the test expects, the window's first among them.
    explicit Harness(std::filesystem::path dir = std::filesystem::path(KORVATH_EXAMPLES) /
                                                 "terrain",
                     QStringList tells = {}) {
        prompts.tells = std::move(tells);
        w = std::make_unique<VaskelWindows>(vars, prompts, std::vector<std::filesystem::path>{dir});
        f1 = w->Form1.get();
        f3 = w->Form3.get();
        f1->Seed = [] { return 42u; };
        f1->show();
        QCoreApplication::processEvents();
    }
    QStringList Worlds() const { return testing::ListTexts(*f1->ListBox1); }
};

}  // namespace

class VaskelWindowsTest : public testing::WindowTest {
    Q_OBJECT
private slots:

    void startState() {
        Harness h;
        QCOMPARE(h.f1->windowTitle(), QString("Korvath Terrain Generator (v1.0)"));
        QVERIFY(h.f1->RandomWorldItem->isChecked());
        QCOMPARE(h.f1->ChosenWorldItem->text(), QString("Choosen World"));
        QVERIFY(!h.f1->ListBox1->isEnabled());
        QVERIFY(h.f1->BitBtn1->isEnabled());
        QCOMPARE(h.Worlds(), (QStringList{"Desert", "Forest World", "Ruined City"}));
        QVERIFY(h.f1->ListBox1->selectedItems().isEmpty());
        QCOMPARE(h.f1->TrackBar1->minimum(), 1);
        QCOMPARE(h.f1->TrackBar1->maximum(), 3);
        QCOMPARE(h.f1->ListBox1->geometry(), QRect(40, 88, 129, 137));
    }

    void modesAndTheGenerateButton() {
        Harness h;
        QTest::mouseClick(h.f1->ChosenWorldItem, Qt::LeftButton);
        QVERIFY(h.f1->ListBox1->isEnabled());
        QVERIFY(!h.f1->BitBtn1->isEnabled());
        const QRect r = h.f1->ListBox1->visualItemRect(h.f1->ListBox1->item(1));
        QTest::mouseClick(h.f1->ListBox1->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(h.f1->BitBtn1->isEnabled());
        QTest::mouseClick(h.f1->RandomWorldItem, Qt::LeftButton);
        QVERIFY(!h.f1->ListBox1->isEnabled());
        QVERIFY(h.f1->ListBox1->selectedItems().isEmpty());
        QVERIFY(h.f1->BitBtn1->isEnabled());
    }

    void generateShowsThePreviewAndRefillsTheList() {
        Harness h;
        h.prompts.tells = {"Korvath Terrain Generator (v1.0)"};
        QTest::mouseClick(h.f1->ChosenWorldItem, Qt::LeftButton);
        const QRect r = h.f1->ListBox1->visualItemRect(h.f1->ListBox1->item(2));
        QTest::mouseClick(h.f1->ListBox1->viewport(), Qt::LeftButton, {}, r.center());
        h.f1->TrackBar1->setValue(3);
        QString caption;
        QVERIFY(ClickIntoModal(h.f1->BitBtn1, "Form3", [&](QWidget* preview) {
            QCOMPARE(preview, static_cast<QWidget*>(h.f3));
            h.f3->PaintBox1->grab();  // paints, which sets the caption
            caption = h.f3->windowTitle();
            QTest::mouseClick(h.f3->BitBtn2, Qt::LeftButton);
        }));
        QCOMPARE(caption, QString("Preview of Worldtype: Ruined City"));
        QCOMPARE(h.vars.WorldName, std::string("Ruined City"));
        QVERIFY(!h.f3->isVisible());
        // Back in the main window: the list refilled with nothing selected, Generate unchanged.
        QCOMPARE(h.Worlds().size(), 3);
        QVERIFY(h.f1->ListBox1->selectedItems().isEmpty());
        QVERIFY(h.f1->BitBtn1->isEnabled());
        // Generate now names no world: it asks for one and shows no preview.
        QTest::mouseClick(h.f1->BitBtn1, Qt::LeftButton);
        QCOMPARE(h.prompts.Last()->text, QString("Choose a world first."));
        QVERIFY(!h.f3->isVisible());
    }

    void noCatalogue() {
        // Told which folders were looked in; the window opens with no worlds.
        QTemporaryDir empty;
        Harness h(empty.path().toStdString(),
                  {"FILE NOT FOUND", "Korvath Terrain Generator (v1.0)"});
        QCOMPARE(h.prompts.Captions(), QStringList{"FILE NOT FOUND"});
        QVERIFY(
            h.prompts.asked[0].text.contains("The file terrain.ini is not in any of these "
                                             "folders:\n  " +
                                             empty.path()));
        QVERIFY(h.prompts.asked[0].text.contains("vaskel --catalogue FOLDER"));
        QVERIFY(!h.prompts.asked[0].text.contains("Cannot continue!"));  // its window opens
        QVERIFY(h.f1->isVisible());
        QVERIFY(h.Worlds().isEmpty());
        QTest::mouseClick(h.f1->BitBtn1, Qt::LeftButton);
        QCOMPARE(h.prompts.Last()->text, QString("There is no world to generate terrain from."));
        QVERIFY(!h.f3->isVisible());
    }

    void selectionSurvivesSwitchingWindows() {
        Harness h;
        QTest::mouseClick(h.f1->ChosenWorldItem, Qt::LeftButton);
        const QRect r = h.f1->ListBox1->visualItemRect(h.f1->ListBox1->item(2));
        QTest::mouseClick(h.f1->ListBox1->viewport(), Qt::LeftButton, {}, r.center());
        // Another program takes the focus, and gives it back.
        QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
        QApplication::sendEvent(h.f1, &deactivate);
        QApplication::sendEvent(h.f1, &activate);
        QCOMPARE(h.f1->ListBox1->selectedItems().size(), 1);
        QCOMPARE(h.f1->ListBox1->selectedItems().first()->text(), QString("Ruined City"));
        QVERIFY(ClickIntoModal(h.f1->BitBtn1, "Form3", [&](QWidget*) { h.f3->reject(); }));
        QCOMPARE(h.vars.WorldName, std::string("Ruined City"));
    }

    void theLayoutIsShownAndCanBeMadeAgain() {
        Harness h;
        h.f1->TrackBar1->setValue(3);
        h.f1->UseSeedOnce(5489);  // as --seed 5489 does
        QString line;
        QVERIFY(ClickIntoModal(h.f1->BitBtn1, "Form3", [&](QWidget*) {
            line = h.f3->LayoutLab->text();
            QCOMPARE(h.f3->LayoutLab->geometry(), QRect(24, 626, 360, 12));
        }));
        QCOMPARE(line, QString("Layout 5489 \u00b7 amount 3 of 3"));
        const auto layout = h.vars.SectorText;
        // The next Generate draws from the clock's seed again (42 in this harness).
        QVERIFY(ClickIntoModal(h.f1->BitBtn1, "Form3",
                               [&](QWidget*) { line = h.f3->LayoutLab->text(); }));
        QCOMPARE(line, QString("Layout 42 \u00b7 amount 3 of 3"));
        h.f1->UseSeedOnce(5489);
        QVERIFY(ClickIntoModal(h.f1->BitBtn1, "Form3", [&](QWidget*) {}));
        QCOMPARE(h.vars.SectorText, layout);
    }

    void rerollASectorInThePreview() {
        // In the preview: a square's tool tip names its sector; a click selects it, the arrow
        // keys move the selection and R draws it again, as the square's context menu does; the
        // layout's line names the re-rolls in order, and the other squares stay. Ctrl+Shift+C
        // copies the layout as text. Ctrl+M in the generator makes the next tables mirrored.
        Harness h;
        h.f1->TrackBar1->setValue(3);
        h.f1->UseSeedOnce(5489);
        QVERIFY(ClickIntoModal(h.f1->BitBtn1, "Form3", [&](QWidget*) {
            QWidget* box = h.f3->PaintBox1;
            const auto before = h.vars.SectorText;
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(130, 10));  // column 2, row 1
            QCOMPARE(h.f3->SelectedSector(), 6);
            QTest::keyClick(box, Qt::Key_Down);
            QTest::keyClick(box, Qt::Key_R);
            QCOMPARE(h.f3->SelectedSector(), 7);
            // The square's context menu, answered once it is up.
            testing::NextMenu first([](QMenu& m) { return m.actions().first(); });
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(250, 500),
                                   box->mapToGlobal(QPoint(250, 500)));
            QCoreApplication::sendEvent(box, &menu);
            QCOMPARE(first.offered.value(0), QString("Re-roll Sector 15"));
            QCOMPARE(h.f3->LayoutLab->text(),
                     QString("Layout 5489 \u00b7 amount 3 of 3 \u00b7 re-rolled 7, 15"));
            Globvars again = h.vars;
            QVERIFY(GenerateLayout(again, 3, h.vars.World, 5489).ok());
            for (const int sector : {7, 15})
                QVERIFY(Reroll(again, sector).ok());
            QCOMPARE(again.SectorText, h.vars.SectorText);
            for (int n = 1; n <= 15; ++n)
                if (n != 7 && n != 15)
                    QCOMPARE(h.vars.SectorText[(n - 1) % 5][(n - 1) / 5],
                             before[(n - 1) % 5][(n - 1) / 5]);
            h.f3->CopyTextAction->trigger();
            QCOMPARE(QGuiApplication::clipboard()->text(),
                     QString::fromStdString(LayoutText(h.vars)));
            h.f3->reject();
        }));
        QVERIFY(h.f1->actions().contains(h.f1->MirrorAction));
        h.f1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.f1));
        QTest::keyClick(h.f1, Qt::Key_M, Qt::ControlModifier);
        QVERIFY(h.f1->MirrorAction->isChecked());
        QVERIFY(ClickIntoModal(h.f1->BitBtn1, "Form3", [&](QWidget*) {
            QVERIFY(h.f3->LayoutLab->text().endsWith("\u00b7 mirrored"));
        }));
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(h.vars.SectorText[r][c], h.vars.SectorText[4 - r][2 - c]);
    }

    void theTablesPictureBesideThePreview() {
        // P (or a square's context menu) opens the picture beside the preview, which stays
        // usable: a re-roll there redraws the picture. Its tool tips name an item's sector,
        // name and footprint; its Print prints the layout's page and the picture; Escape
        // closes it, and so does closing the preview.
        Harness h;
        h.f1->TrackBar1->setValue(3);
        h.f1->UseSeedOnce(2026);
        QTemporaryDir dir;
        QVERIFY(ClickIntoModal(h.f1->BitBtn1, "Form3", [&](QWidget*) {
            QVERIFY(h.f3->actions().contains(h.f3->PictureAction));
            // The key reaches the preview once it is the active window.
            QApplication::setActiveWindow(h.f3);
            QVERIFY(QTest::qWaitForWindowActive(h.f3));
            QTest::keyClick(h.f3, Qt::Key_P);
            TablePictureWindow* picture = h.f3->Picture();
            QVERIFY(picture != nullptr && picture->isVisible() && !picture->isModal());
            QCOMPARE(picture->windowTitle(),
                     "Table Picture: " + QString::fromStdString(h.vars.WorldName));
            QCOMPARE(picture->TitleLab->text(), QString::fromStdString(h.vars.WorldName) +
                                                    " \u00b7 Layout 2026 \u00b7 amount 3 of 3");
            // The tool tip of the first item placed, at its footprint's middle.
            const TablePicture drawn = PictureOf(h.vars);
            const PictureFrame frame = picture->ViewFrame();
            for (const SectorPicture& s : drawn.sectors) {
                for (const PlacedItem& item : s.placed) {
                    const QPoint middle(
                        frame.left + int((item.x + item.footprint.width / 2) * frame.unitsPerInch),
                        frame.top + int((item.y + item.footprint.depth / 2) * frame.unitsPerInch));
                    QVERIFY2(picture->TipAt(middle).startsWith(
                                 QString("Sector %1: %2, ").arg(s.number).arg(item.name.c_str())),
                             qPrintable(picture->TipAt(middle)));
                }
            }
            QVERIFY(!picture->View->grab().isNull());
            // A re-roll in the preview, while the picture is open.
            QTest::keyClick(h.f3->PaintBox1, Qt::Key_R);
            QVERIFY(picture->TitleLab->text().endsWith("re-rolled 1"));
            h.prompts.printer = {true};
            h.prompts.printerPdf = dir.filePath("picture.pdf");
            QTest::mouseClick(picture->PrintBtn, Qt::LeftButton);
            QTest::keyClick(picture, Qt::Key_Escape);
            QVERIFY(!picture->isVisible());
            // The square's context menu offers it too; closing the preview closes it.
            testing::NextMenu last([](QMenu& m) { return m.actions().last(); });
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10),
                                   h.f3->PaintBox1->mapToGlobal(QPoint(10, 10)));
            QCoreApplication::sendEvent(h.f3->PaintBox1, &menu);
            QCOMPARE(last.offered.value(last.offered.size() - 1), QString("Table Picture"));
            QVERIFY(picture->isVisible());
            h.f3->reject();
            QVERIFY(!picture->isVisible());
        }));
        QProcess text;
        text.start("pdftotext", {dir.filePath("picture.pdf"), "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString pages = QString::fromUtf8(text.readAllStandardOutput());
        QCOMPARE(pages.count("Layout 2026 \u00b7 amount 3 of 3 \u00b7 re-rolled 1"), 2);
        QVERIFY(pages.contains("The table is 48 in across"));
    }

    void enterDoesOnlyWhatTheWindowNames() {
        // Enter, where the keyboard is when each window opens: Generate in the main window (its
        // named default); nothing in the preview (no print: Print is pressed by Space or its
        // key); Close in the table's picture.
        Harness h;
        const auto focusOf = testing::KeyboardFocusOf;
        QVERIFY(testing::RunModal([&] { QTest::keyClick(focusOf(h.f1), Qt::Key_Return); }, "Form3",
                                  [&](QWidget*) {
                                      QTest::keyClick(focusOf(h.f3), Qt::Key_Return);
                                      QCoreApplication::processEvents();
                                      QVERIFY(h.f3->isVisible());
                                      QTest::keyClick(h.f3, Qt::Key_P);
                                      TablePictureWindow* picture = h.f3->Picture();
                                      QVERIFY(picture != nullptr);
                                      QTest::keyClick(focusOf(picture), Qt::Key_Return);
                                      QVERIFY(!picture->isVisible());
                                      h.f3->reject();
                                  }));
        QVERIFY(h.prompts.asked.empty());  // no printer was asked for
    }

    void captionsFitTheirControls() {
        // The generator, the preview and the table's picture: every caption fits its control
        // and no two controls overlap (run also with QT_FONT_DPI=144 and QT_SCALE_FACTOR=2).
        Harness h;
        QVERIFY(GenerateLayout(h.vars, 3, 0, 2026).ok());
        h.f3->PictureClick();
        for (QWidget* window : {static_cast<QWidget*>(h.f1), static_cast<QWidget*>(h.f3),
                                static_cast<QWidget*>(h.f3->Picture())}) {
            window->show();
            QCoreApplication::processEvents();
            const QStringList cut = testing::CutCaptions(window);
            QVERIFY2(cut.isEmpty(), qPrintable(window->objectName() + ": " + cut.join("; ")));
        }
        h.f3->hide();
    }

    void stockRunningOutIsShown() {
        QTemporaryDir dir;
        QFile ini(dir.filePath("terrain.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Worlds]\nW1=Scarce\nW2=Bare\n[Scarce]\n");
        for (int i = 0; i < 11; ++i)
            ini.write(QString("T%1=Item %1,%2\n").arg(i).arg(i < 2 ? 1 : 0).toUtf8());
        ini.write("[Bare]\n");
        for (int i = 0; i < 11; ++i)
            ini.write(QString("T%1=Item %1,0\n").arg(i).toUtf8());
        ini.close();
        Harness h(dir.path().toStdString());
        h.prompts.tells = {"Korvath Terrain Generator (v1.0)"};
        h.f1->TrackBar1->setValue(3);
        QTest::mouseClick(h.f1->ChosenWorldItem, Qt::LeftButton);
        h.f1->ListBox1->setCurrentRow(0);
        QString line;
        QVERIFY(ClickIntoModal(h.f1->BitBtn1, "Form3",
                               [&](QWidget*) { line = h.f3->LayoutLab->text(); }));
        QVERIFY2(
            line.startsWith("Layout 42 \u00b7 amount 3 of 3 \u00b7 ") && line.endsWith(" empty"),
            qPrintable(line));
        // A world with nothing in stock says so, and shows no preview.
        h.f1->ListBox1->setCurrentRow(1);
        h.f1->UseSeedOnce(5489);  // as --seed does: a Generate that fails leaves it waiting
        QTest::mouseClick(h.f1->BitBtn1, Qt::LeftButton);
        QCOMPARE(h.prompts.Last()->text, QString("The world \"Bare\" has no terrain in stock."));
        QVERIFY(!h.f3->isVisible());
        h.f1->ListBox1->setCurrentRow(0);
        QVERIFY(ClickIntoModal(h.f1->BitBtn1, "Form3",
                               [&](QWidget*) { line = h.f3->LayoutLab->text(); }));
        QVERIFY2(line.startsWith("Layout 5489 "), qPrintable(line));
    }

    void whatTheCatalogueHoldsIsTold_data() {
        QTest::addColumn<QString>("made");  // "folder": terrain.ini is a folder; N: N worlds
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("says");
        QTest::newRow("cannot be read") << "folder"
                                        << "FILE NOT FOUND"
                                        << " cannot be read: ";
        QTest::newRow("more worlds than are kept")
            << "27"
            << "WORLDS LEFT OUT"
            << "terrain.ini lists 27 worlds: the first 25 are kept, 2 left out.";
    }
    void whatTheCatalogueHoldsIsTold() {
        QFETCH(QString, made);
        QFETCH(QString, caption);
        QFETCH(QString, says);
        QTemporaryDir dir;
        if (made == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("terrain.ini"));
        } else {
            QFile ini(dir.filePath("terrain.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Worlds]\n");
            for (int w = 0; w < made.toInt(); ++w)
                ini.write(QString("W%1=World %1\n").arg(w).toUtf8());
        }
        Harness h(dir.path().toStdString(), {caption});
        QCOMPARE(h.prompts.Captions(), QStringList{caption});
        QVERIFY2(h.prompts.asked[0].text.contains(says), qPrintable(h.prompts.asked[0].text));
    }

    void printTablesFromTheContextMenu() {
        // Ctrl+T (or the window's context menu): how many, then the printer; three pages
        // numbered from the --seed waiting, the world chosen kept on each.
        Harness h;
        QVERIFY(h.f1->actions().contains(h.f1->PrintTablesAction));
        QCOMPARE(h.f1->contextMenuPolicy(), Qt::ActionsContextMenu);
        QTest::mouseClick(h.f1->ChosenWorldItem, Qt::LeftButton);
        h.f1->ListBox1->setCurrentRow(2);
        h.f1->UseSeedOnce(5489);
        QTemporaryDir dir;
        h.prompts.numbers = {3};
        h.prompts.printer = {true};
        h.prompts.printerPdf = dir.filePath("tables.pdf");
        h.f1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.f1));
        QTest::keyClick(h.f1, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(h.prompts.Last()->kind, QString("printer"));
        QProcess text;
        text.start("pdftotext", {h.prompts.printerPdf, "-"});
        text.waitForFinished(30000);
        const QString pages = QString::fromUtf8(text.readAllStandardOutput());
        for (const char* number : {"Layout 5489 ", "Layout 5490 ", "Layout 5491 "})
            QVERIFY2(pages.contains(number), qPrintable(pages));
        QCOMPARE(pages.count("Type of World: Ruined City"), 3);
        // Tables that cannot all be numbered are refused before the printer dialog.
        h.prompts.tells = {h.f1->windowTitle()};
        h.prompts.asked.clear();
        h.f1->UseSeedOnce(4294967294u);
        h.prompts.numbers = {3};
        QTest::keyClick(h.f1, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(h.prompts.Last()->kind, QString("tell"));
        QVERIFY(h.prompts.Last()->text.contains("would pass it"));
        for (const auto& asked : h.prompts.asked)
            QVERIFY(asked.kind != "printer");
    }

    void longNamesStayInTheirSquares() {
        // A name of 40 characters in the first square: the square beside it shows nothing but
        // its own outline.
        Harness h;
        h.vars.SectorText[0][0] = "Ruined Cathedral of the Forty Lost Saints,Dune";
        const QImage image = h.f3->PaintBox1->grab().toImage();
        int ink = 0;
        for (int y = 2; y < 118; ++y)
            for (int x = 122; x < 238; ++x)
                ink += qGray(image.pixel(x, y)) < 200;
        QCOMPARE(ink, 0);
        int own = 0;
        for (int y = 20; y < 32; ++y)
            for (int x = 2; x < 118; ++x)
                own += qGray(image.pixel(x, y)) < 128;
        QVERIFY(own > 50);  // drawn, smaller, in its own square
    }

    void printingClosesThePreviewEitherWay() {
        Harness h;
        h.prompts.printer = {false};
        QVERIFY(ClickIntoModal(h.f1->BitBtn1, "Form3", [&](QWidget*) {
            QTest::mouseClick(h.f3->BitBtn1, Qt::LeftButton);  // printer cancelled
        }));
        QCOMPARE(h.prompts.Last()->kind, QString("printer"));
        QVERIFY(!h.f3->isVisible());

        QTemporaryDir dir;
        h.prompts.printerPdf = dir.filePath("layout.pdf");
        h.prompts.printer = {true};
        QVERIFY(ClickIntoModal(h.f1->BitBtn1, "Form3", [&](QWidget*) {
            QTest::mouseClick(h.f3->BitBtn1, Qt::LeftButton);
        }));
        QVERIFY(!h.f3->isVisible());
        QVERIFY(QFile::exists(h.prompts.printerPdf));
        // pdftotext comes with scripts/install-deps: without it this check fails, never skips.
        QProcess text;
        text.start("pdftotext", {h.prompts.printerPdf, "-"});
        QVERIFY2(text.waitForFinished(30000) && text.exitCode() == 0, "pdftotext did not run");
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput())
                    .contains("Type of World: " + QString::fromStdString(h.vars.WorldName)));
    }
};

QTEST_MAIN(VaskelWindowsTest)
#include "tst_VaskelWindows.moc"
