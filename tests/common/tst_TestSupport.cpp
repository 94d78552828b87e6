// The test support itself: what no test scripted fails the test that caused it, loudly and
// fast, instead of passing unseen or blocking until the suite's timeout.
#include <QDialog>
#include <QElapsedTimer>
#include <QtTest>

#include "tests/support/ModalSteps.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowTest.h"

class TestSupportTest : public testing::WindowTest {
    Q_OBJECT
private slots:
    void anUnexpectedMessageIsAFault() {
        {
            korvath::ScriptedPrompts prompts;
            prompts.tells = {"EXPECTED", "NEVER TOLD"};
            prompts.Tell(nullptr, "EXPECTED", "as scripted");
            prompts.Tell(nullptr, "SURPRISE", "nobody expected this");
        }
        // What cleanup() would have failed this test with.
        QCOMPARE(korvath::TakePromptFaults(),
                 (QStringList{"unexpected message tell: SURPRISE: nobody expected this",
                              "message(s) expected but never told: NEVER TOLD"}));
    }

    void anUnregisteredModalDialogIsClosedWithinSecondsAndNamed() {
        QDialog dialog;
        dialog.setObjectName("Surprise");
        dialog.setWindowTitle("Nobody waits for me");
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));  // the watchdog closed it
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(testing::TakeUnexpectedModals(), QStringList{"Surprise \"Nobody waits for me\""});
    }

    void aDialogAStepWaitsForIsLeftToTheStep() {
        QDialog dialog;
        dialog.setObjectName("Expected");
        bool ran = false;
        QVERIFY(testing::RunModal([&] { dialog.exec(); }, "Expected",
                                  [&](QWidget*) {
                                      QTest::qWait(2500);  // longer than the watchdog's grace
                                      ran = true;
                                  }));
        QVERIFY(ran);
        QVERIFY(testing::TakeUnexpectedModals().isEmpty());
    }
};

QTEST_MAIN(TestSupportTest)
#include "tst_TestSupport.moc"
