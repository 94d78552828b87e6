// The real dialogs behind the prompts: a name that does not end in the army extension gets it,
// and the overwrite question is asked for that final name; a Yes/No question tells the
// player's Yes and No apart from a question closed unanswered.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "common/qt/Prompts.h"
#include "tests/support/ModalSteps.h"

using testing::RunModal;

namespace {

// Types a name into the open file dialog and presses Enter.
void TypeName(QWidget* dialog, const QString& folder, const QString& name) {
    // A failed QVERIFY returns from this helper only, not from the test that called it.
    auto* files = qobject_cast<QFileDialog*>(dialog);
    QVERIFY(files != nullptr);
    // The folder is set first, so that the bare name typed below is taken relative to it.
    files->setDirectory(folder);
    // This object name belongs to the name field of Qt's own file dialog; a native dialog has no
    // such child.
    auto* edit = files->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(edit != nullptr);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace

class PromptsTest : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this after each test function and each data row, so the check applies to every
    // row separately.
    void cleanup() { VERIFY_NO_MODAL_PENDING(); }

    void saveNameGetsItsExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "aldric"
                                      << "aldric.ovn";
        QTest::newRow("with the extension") << "aldric.ovn"
                                            << "aldric.ovn";
        QTest::newRow("another extension") << "aldric.bak"
                                           << "aldric.bak.ovn";
        // The text after the dot is no extension here. Code that looked for any suffix at all
        // would leave this name without .ovn.
        QTest::newRow("a dot inside the name") << "J. Smith"
                                               << "J. Smith.ovn";
        // The ending is compared without regard to case, so nothing is added and the capitals
        // stay.
        QTest::newRow("the extension in capitals") << "aldric.OVN"
                                                   << "aldric.OVN";
    }
    void saveNameGetsItsExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        // The folder is new and empty, so no overwrite question can come up in this test.
        QTemporaryDir dir;
        korvath::QtPrompts prompts;
        std::optional<QString> name;
        // The first function blocks while its dialog is open, and the last one works on that
        // dialog from inside its event loop. The name can therefore be read only after RunModal
        // has returned.
        QVERIFY(RunModal(
            [&] {
                name = prompts.AskSaveFileName(nullptr, "Army lists (*.ovn)", "Valdrin.ovn", "ovn");
            },
            "QFileDialog", [&](QWidget* dialog) { TypeName(dialog, dir.path(), typed); }));
        QVERIFY(name.has_value());
        QCOMPARE(*name, QDir(dir.path()).filePath(saved));
    }

    void overwriteQuestionForTheFinalName() {
        // aldric.ovn exists: typing "aldric" asks before overwriting it.
        QTemporaryDir dir;
        // Opening for writing creates the file, empty; its existence is enough to bring up the
        // question.
        QFile existing(dir.filePath("aldric.ovn"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        korvath::QtPrompts prompts;
        std::optional<QString> name;
        bool asked = false;
        // Declared outside the steps, so that the test can still ask after both dialogs have
        // closed whether the question was answered.
        std::shared_ptr<testing::ModalStep> question;
        QVERIFY(RunModal(
            [&] {
                name = prompts.AskSaveFileName(nullptr, "Army lists (*.ovn)", "Valdrin.ovn", "ovn");
            },
            "QFileDialog",
            [&](QWidget* dialog) {
                // The question comes once the file dialog has closed on the name typed.
                question = testing::OnNextModal("QMessageBox", [&](QWidget* shown) {
                    auto* box = qobject_cast<QMessageBox*>(shown);
                    QVERIFY(box != nullptr);
                    // Only recorded here and checked at the end of the test: a QVERIFY that failed
                    // at this point would return before the click and leave the box open.
                    asked = box->text().contains("aldric.ovn");
                    box->button(QMessageBox::Yes)->click();
                });
                // Comes last, because Enter sets off the closing of the file dialog, and the step
                // for the question has to be registered by then.
                TypeName(dialog, dir.path(), "aldric");
            }));
        QVERIFY(question != nullptr && question->ran);
        QVERIFY(asked);
        QCOMPARE(name.value_or(""), dir.filePath("aldric.ovn"));
    }

    void numberFieldRefusesWhatIsNotAWholeNumber_data() {
        QTest::addColumn<QString>("typed");
        // Most rows are no plain decimal number; "123456" and "-1" are whole numbers but lie
        // outside 0 to 99999.
        for (const char* typed : {"12.5", "1e3", "123456", "-1", "", "12 5", "0x10"})
            QTest::newRow(typed) << QString(typed);
    }
    void numberFieldRefusesWhatIsNotAWholeNumber() {
        // Refused with a message, the text left as typed; a whole number is then taken.
        QFETCH(QString, typed);
        korvath::QtPrompts prompts;
        std::optional<int> number;
        QVERIFY(RunModal(
            [&] {
                number = prompts.AskNumber(nullptr, "Points Limit", "Points limit:", 0, 0, 99999);
            },
            "NumberDialog",
            [&](QWidget* dialog) {
                auto* edit = dialog->findChild<QLineEdit*>("NumberEdit");
                auto* buttons = dialog->findChild<QDialogButtonBox*>();
                QVERIFY(edit != nullptr && buttons != nullptr);
                edit->setText(typed);
                QString said;
                // Registered before the click on Ok, since the message box opens during that click
                // and holds it until the box is closed.
                const auto warning = testing::OnNextModal("QMessageBox", [&](QWidget* box) {
                    said = qobject_cast<QMessageBox*>(box)->text();
                    qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
                });
                buttons->button(QDialogButtonBox::Ok)->click();
                // The click has returned, so the message has already been shown and dismissed, and
                // its text can be compared.
                QVERIFY(warning->ran);
                QCOMPARE(said, "\"" + typed + "\" is not a whole number from 0 to 99999.");
                QCOMPARE(edit->text(), typed);
                // A refused entry must not close the dialog; the second attempt below uses the
                // same one.
                QVERIFY(dialog->isVisible());
                // Blanks around the number are accepted, so this entry gives 1000 and ends the
                // dialog.
                edit->setText(" 1000 ");
                buttons->button(QDialogButtonBox::Ok)->click();
            }));
        QCOMPARE(number, std::optional<int>(1000));
    }

    // Last of the tests: its last row ends every event loop for good.
    void aQuestionClosedUnansweredIsNeitherYesNorNo_data() {
        QTest::addColumn<QString>("how");
        // The answers are kept as int, which QTest can store and print without knowing the enum.
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes pressed") << "yes" << int(korvath::Answer::Yes);
        QTest::newRow("No pressed") << "no" << int(korvath::Answer::No);
        QTest::newRow("Enter on the default No") << "enter" << int(korvath::Answer::No);
        // Qt makes a message box's only button with the No role its escape button. With nothing
        // but Yes and No in the box, Escape would therefore count as No, which this row rules out.
        QTest::newRow("Escape") << "escape" << int(korvath::Answer::None);
        QTest::newRow("the close box") << "close" << int(korvath::Answer::None);
        // What the program does at a SIGTERM: every event loop ends, dialogs' too. Last: no
        // modal loop of this program runs after it.
        QTest::newRow("the program ending") << "exit" << int(korvath::Answer::None);
    }
    void aQuestionClosedUnansweredIsNeitherYesNorNo() {
        QFETCH(QString, how);
        QFETCH(int, answer);
        korvath::QtPrompts prompts;
        // Starts as Yes, so that the rows expecting No or None fail if no answer is ever stored.
        korvath::Answer given = korvath::Answer::Yes;
        QVERIFY(RunModal([&] { given = prompts.Ask(nullptr, "RECOVER", "Recover?"); },
                         "QMessageBox",
                         [&](QWidget* dialog) {
                             auto* box = qobject_cast<QMessageBox*>(dialog);
                             QVERIFY(box != nullptr);
                             // Only Yes and No are shown.
                             int shown = 0;
                             // buttons() also returns hidden buttons, so they are counted by
                             // visibility, and relative to the box, whether or not the box itself
                             // is on screen.
                             for (QAbstractButton* b : box->buttons())
                                 shown += b->isVisibleTo(box) ? 1 : 0;
                             QCOMPARE(shown, 2);
                             // Each way of closing gets its own branch. What remains is "exit",
                             // which ends the box's event loop without any button or key, so that
                             // Ask returns on its own.
                             if (how == "yes")
                                 box->button(QMessageBox::Yes)->click();
                             else if (how == "no")
                                 box->button(QMessageBox::No)->click();
                             else if (how == "enter")
                                 QTest::keyClick(box, Qt::Key_Return);
                             else if (how == "escape")
                                 QTest::keyClick(box, Qt::Key_Escape);
                             else if (how == "close")
                                 box->close();
                             else
                                 QCoreApplication::exit(0);
                         }));
        QCOMPARE(int(given), answer);
    }
};

// The dialogs are widgets and need a QApplication, which the guiless main does not create.
QTEST_MAIN(PromptsTest)
#include "tst_Prompts.moc"
