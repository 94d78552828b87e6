// The army list's windows as every player must be able to use them: their coloured texts
// readable on a dark desktop, over the limit told by more than colour.
#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <map>

#include "MainWindowHarness.h"
#include "common/Contrast.h"
#include "common/qt/Controls.h"
#include "ordovan/gui/CatalogueChangesWindow.h"
#include "ordovan/gui/Squad.h"
#include "ordovan/gui/Units.h"
#include "tests/support/Captions.h"
#include "tests/support/DarkPalette.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/WindowTest.h"

using namespace testing;

namespace {

korvath::Colour Of(QRgb p) {
    return {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
            static_cast<std::uint8_t>(qBlue(p))};
}

// The contrast a label's text shows on screen, measured on its window as drawn: its most
// inked pixel (the glyphs' cores) against its background (the box's commonest pixel).
double ShownContrast(QLabel* label) {
    QWidget* window = label->window();
    const QImage shot =
        window->grab(QRect(label->mapTo(window, QPoint(0, 0)), label->size())).toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    double most = 1;
    for (const auto& [pixel, count] : counts)
        most = std::max(most, korvath::ContrastRatio(Of(pixel), Of(background)));
    return most;
}

// The army list with the test army, over a limit of 200, and its unit and squad dialogs open on
// its Troopers unit: every label the windows give a colour.
struct ColouredWindows {
    Harness h;
    std::vector<QLabel*> labels;
    ColouredWindows() {
        h.Load();
        h.form->Document().SetPointsLimit(200);
        ComVars& vars = *h.vars;
        vars.CurrentGroup = "TR";
        const ordovan::UnitRec& troopers = *vars.GroupList[2].First();
        vars.CurrentUnit = &troopers;
        vars.EditingUnit = true;
        ordovan::TForm2& unit = *h.windows->Form2;
        unit.Open(QString::fromStdString(troopers.Name), ordovan::UnitDraft(troopers));
        unit.show();
        vars.LastSquad = troopers.Squads.First();
        vars.SquadEditMode = 2;
        ordovan::TForm4& squad = *h.windows->Form4;
        squad.setWindowTitle("Edit the Lance");  // as the unit dialog opens it
        squad.show();
        labels = {h.form->ArmyTitle, h.form->Label2,    h.form->Points,   unit.UnitPoints,
                  squad.ModelPoints, squad.SquadPoints, squad.TotalPoints};
        QCoreApplication::processEvents();
    }
    ~ColouredWindows() {
        h.windows->Form4->hide();
        h.windows->Form2->hide();
    }
};

// The controls of a window a screen reader finds without a name: "Button in Form4", by role and
// the widget's object name. Cells, headers, rows and scroll bars are left out.
QStringList Unnamed(QWidget* window) {
    static const QList<QAccessible::Role> named{
        QAccessible::Button,      QAccessible::PushButton,   QAccessible::CheckBox,
        QAccessible::RadioButton, QAccessible::List,         QAccessible::Table,
        QAccessible::Tree,        QAccessible::EditableText, QAccessible::StaticText,
        QAccessible::Slider,      QAccessible::ComboBox,     QAccessible::SpinBox,
        QAccessible::Dialog,      QAccessible::Window,       QAccessible::Grouping};
    QStringList unnamed;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (node == nullptr || node->state().invisible)
            return;
        if (named.contains(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty()) {
            QObject* object = node->object();
            unnamed << QString("role %1: %2")
                           .arg(node->role())
                           .arg(object != nullptr ? object->objectName() : "?");
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return unnamed;
}

}  // namespace

class AccessibilityTest : public testing::WindowTest {
    Q_OBJECT
private slots:
    void colouredTextsReadOnADarkDesktop_data() {
        QTest::addColumn<bool>("turnsDark");
        QTest::newRow("dark from the start") << false;
        QTest::newRow("turning dark with the windows open") << true;
    }
    void colouredTextsReadOnADarkDesktop() {
        // On a dark desktop (window #2D2D30) the army's title in navy, the totals and the
        // dialogs' points in purple and the total over its limit in red each measure at least
        // 4.5:1 against the window as drawn; in the colours as asked, navy would measure 1.17.
        QFETCH(bool, turnsDark);
        std::optional<DarkDesktop> dark;
        if (!turnsDark)
            dark.emplace();
        ColouredWindows w;
        if (turnsDark) {
            dark.emplace();
            QTest::qWait(20);  // the windows follow once every one has its new palette
        }
        QVERIFY(w.h.form->Points->text().endsWith(" !"));
        for (QLabel* label : w.labels) {
            QVERIFY2(ShownContrast(label) >= korvath::kReadableContrast,
                     qPrintable(QString("%1 \"%2\": %3:1")
                                    .arg(label->objectName(), label->text())
                                    .arg(ShownContrast(label))));
            // The same hue as asked, made lighter.
            const QColor asked = korvath::AskedTextColour(label);
            const QColor shown = label->palette().color(QPalette::WindowText);
            QVERIFY(shown.lightness() > asked.lightness());
            QVERIFY2(std::abs(shown.hslHue() - asked.hslHue()) <= 2 || asked.hslHue() < 0,
                     qPrintable(label->objectName()));
        }
        QVERIFY(korvath::ContrastRatio({0, 0, 128}, {0x2D, 0x2D, 0x30}) < 1.2);
    }

    void aLightDesktopKeepsTheColoursAsked() {
        // On the default palette every coloured text is drawn in the colour asked, the red over
        // the limit included (3.5:1 on the light window, told by its mark as well).
        ColouredWindows w;
        for (QLabel* label : w.labels)
            QCOMPARE(label->palette().color(QPalette::WindowText), korvath::AskedTextColour(label));
    }

    void everyControlHasAName() {
        // Every button, list, table, tree, edit, label, slider and box of every window of the
        // army list has a name a screen reader reads: its caption, or what it does; and Escape
        // closes each of its dialogs.
        std::vector<QWidget*> windows;
        Harness h;  // the windows of the army list's own keys
        h.Load();
        for (const auto& [key, modifiers, name] :
             {std::tuple<Qt::Key, Qt::KeyboardModifiers, const char*>{
                  Qt::Key_K, Qt::ControlModifier, "ArmyCheckWindow"},
              {Qt::Key_I, Qt::ControlModifier, "ArmyStatisticsWindow"},
              {Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, "CatalogueChangesWindow"},
              {Qt::Key_F1, Qt::NoModifier, "KeysWindow"}}) {
            h.Key(key, modifiers);
            auto* window = h.form->findChild<QWidget*>(name);
            QVERIFY2(window != nullptr, name);
            windows.push_back(window);
        }
        ColouredWindows w;
        windows.insert(windows.end(), {w.h.form, w.h.windows->Form2.get(), w.h.windows->Form4.get(),
                                       w.h.windows->Form5.get(), w.h.windows->Form6.get(),
                                       w.h.windows->Form7.get(), w.h.windows->Form8.get()});
        for (QWidget* window : windows) {
            window->show();
            const QStringList unnamed = Unnamed(window);
            QVERIFY2(unnamed.isEmpty(),
                     qPrintable(window->objectName() + ": " + unnamed.join("; ")));
            if (window == w.h.form)
                continue;
            // Escape closes every dialog.
            QTest::keyClick(window, Qt::Key_Escape);
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        }
        // A total's name says what it is, its description the points.
        QCOMPARE(w.h.windows->Form4->TotalPoints->accessibleName(),
                 QString("Total points in unit"));
        QCOMPARE(w.h.windows->Form4->TotalPoints->accessibleDescription(),
                 w.h.windows->Form4->TotalPoints->text());
    }

    void enterPressesOnlyTheDefaultsNamed() {
        // Enter presses a default button only where the window names one: the error box's OK.
        // The unit, squad and print dialogs have none; their buttons are pressed by Space.
        ColouredWindows w;
        w.h.windows->Form5->show();
        w.h.windows->Form6->show();
        for (QDialog* dialog : {static_cast<QDialog*>(w.h.windows->Form2.get()),
                                static_cast<QDialog*>(w.h.windows->Form4.get()),
                                static_cast<QDialog*>(w.h.windows->Form5.get()),
                                static_cast<QDialog*>(w.h.windows->Form6.get())}) {
            QStringList defaults;
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->isDefault())
                    defaults << button->objectName();
            const QStringList named =
                dialog == w.h.windows->Form6.get() ? QStringList{"BitBtn1"} : QStringList{};
            QVERIFY2(defaults == named,
                     qPrintable(dialog->objectName() + ": " + defaults.join(",")));
        }
        w.h.windows->Form5->hide();
        w.h.windows->Form6->hide();
    }

    void enterDoesOnlyWhatTheWindowNames() {
        // Enter, pressed where the keyboard is when each window opens, does the window's named
        // default (closing the window that only shows, OK in the error box) or nothing that
        // changes the army or a file; in the catalogue changes window, with repairs to make,
        // it closes and repairs nothing, even with the keyboard on Repair All.
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());  // where a print or a save would land
        Harness h;
        h.Load("oldprices.ovn");
        const std::string army = ArmyFileText(*h.vars);
        const auto enterAtFocus = [](QWidget* window) {
            QTest::keyClick(KeyboardFocusOf(window), Qt::Key_Return);
            QCoreApplication::processEvents();
        };
        auto* changes = h.form->findChild<ordovan::CatalogueChangesWindow*>();
        QVERIFY(changes != nullptr && changes->isVisible() && changes->RepairAllBut->isEnabled());
        enterAtFocus(changes);
        QVERIFY(!changes->isVisible());
        QCOMPARE(ArmyFileText(*h.vars), army);
        h.Key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        changes->RepairAllBut->setFocus();
        QTest::keyClick(changes->RepairAllBut, Qt::Key_Return);
        QVERIFY(!changes->isVisible());
        QCOMPARE(ArmyFileText(*h.vars), army);
        // Every other window of the army list: the reviews close, the dialogs keep their work.
        for (const auto& [key, modifiers, name] :
             {std::tuple<Qt::Key, Qt::KeyboardModifiers, const char*>{
                  Qt::Key_K, Qt::ControlModifier, "ArmyCheckWindow"},
              {Qt::Key_I, Qt::ControlModifier, "ArmyStatisticsWindow"},
              {Qt::Key_F1, Qt::NoModifier, "KeysWindow"}}) {
            h.Key(key, modifiers);
            auto* window = h.form->findChild<QWidget*>(name);
            QVERIFY2(window != nullptr, name);
            enterAtFocus(window);
            QVERIFY2(!window->isVisible(), name);
        }
        // The compare window shows only; the review of a list of another form builds nothing.
        h.prompts.fileNames = {QString::fromStdString((ArmyFixtures() / "example.ovn").string())};
        h.Key(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        auto* compare = h.form->findChild<QWidget*>("ArmyCompareWindow");
        QVERIFY(compare != nullptr);
        enterAtFocus(compare);
        QVERIFY(!compare->isVisible());
        QGuiApplication::clipboard()->setText("Troopers\n10x Line Troopers\n");
        QVERIFY(RunModal([&] { h.Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); },
                         "ImportReviewDialog",
                         [&](QWidget* review) {
                             QTest::keyClick(KeyboardFocusOf(review), Qt::Key_Return);
                             QVERIFY(!review->isVisible());
                         }));
        QCOMPARE(ArmyFileText(*h.vars), army);
        ColouredWindows w;
        const std::string shown = ArmyFileText(*w.h.vars);
        const auto unitSquads = [&] { return w.h.windows->Form2->Draft()->Unit().Squads.Count(); };
        const std::size_t squads = unitSquads();
        for (QWidget* window :
             {static_cast<QWidget*>(w.h.form), static_cast<QWidget*>(w.h.windows->Form4.get()),
              static_cast<QWidget*>(w.h.windows->Form2.get()),
              static_cast<QWidget*>(w.h.windows->Form5.get())}) {
            enterAtFocus(window);
            QCOMPARE(ArmyFileText(*w.h.vars), shown);
        }
        QCOMPARE(unitSquads(), squads);
        bool closed = false;
        QVERIFY(RunModal([&] { w.h.windows->Form6->ShowMessage("Unit name already exists!"); },
                         "### ERROR ###",
                         [&](QWidget* box) {
                             QTest::keyClick(KeyboardFocusOf(box), Qt::Key_Return);
                             closed = !box->isVisible();  // OK, its named default
                         }));
        QVERIFY(closed);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});
    }

    void captionsFitTheirControls() {
        // Every caption of every army list window fits its control, and no two controls
        // overlap, with the text as the desktop gives it (run also with QT_FONT_DPI=144 and
        // QT_SCALE_FACTOR=2).
        ColouredWindows w;
        for (QWidget* window :
             {static_cast<QWidget*>(w.h.form), static_cast<QWidget*>(w.h.windows->Form2.get()),
              static_cast<QWidget*>(w.h.windows->Form4.get()),
              static_cast<QWidget*>(w.h.windows->Form5.get()),
              static_cast<QWidget*>(w.h.windows->Form6.get())}) {
            window->show();
            QCoreApplication::processEvents();
            const QStringList cut = CutCaptions(window);
            QVERIFY2(cut.isEmpty(), qPrintable(window->objectName() + ": " + cut.join("; ")));
        }
    }

    void overTheLimitIsToldByMoreThanColour() {
        // "227 / 200 !" with "27 over" in its tool tip and its description for screen readers;
        // under the limit, no mark and what is left.
        Harness h;
        h.Load();
        h.form->Document().SetPointsLimit(200);
        QCOMPARE(h.form->Points->text(), QString("227 / 200 !"));
        QCOMPARE(h.form->Points->toolTip(), QString("27 over"));
        QCOMPARE(h.form->Points->accessibleDescription(), QString("227 of 200 points, 27 over"));
        QCOMPARE(korvath::AskedTextColour(h.form->Points), QColor("red"));
        // The mark stays clear of the army's title at the window's default size.
        QVERIFY(!h.form->Points->geometry().intersects(h.form->ArmyTitle->geometry()));
        QVERIFY(h.form->rect().contains(h.form->Points->geometry()));
        h.form->Document().SetPointsLimit(500);
        QCOMPARE(h.form->Points->text(), QString("227 / 500"));
        QCOMPARE(h.form->Points->accessibleDescription(), QString("227 of 500 points, 273 left"));
        QCOMPARE(korvath::AskedTextColour(h.form->Points), QColor("purple"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_Accessibility.moc"
