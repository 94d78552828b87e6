#pragma once
// Steps that run inside modal dialogs. A click that opens a modal dialog does not return until
// the dialog closes, so what the test does in the dialog is registered before the click and runs
// once the dialog is shown. Every step proves that it ran: RunModal fails when no dialog opened,
// and a step still pending when a test ends fails that test (VerifyNoModalPending, from the
// test's cleanup()).

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

namespace testing {

struct ModalStep {
    bool ran = false;
    bool cancelled = false;
    QString wrongDialog;  // the dialog that opened instead of the one expected
};

// Runs `step` on the next modal dialog shown (one other than the modal dialog active now), then
// closes that dialog if the step left it open. `expected` is the dialog's object name, its
// window title or its class: another dialog is closed without running the step, and the step counts
// as failed (a warning names the dialog found). The returned flag says whether it ran.
std::shared_ptr<ModalStep> OnNextModal(const QString& expected,
                                       std::function<void(QWidget* dialog)> step);

// Registers `step`, does `open` (a click, a key), and waits until the step has run. False, and
// the step dropped, when no modal dialog opened within the timeout or another one did.
[[nodiscard]] bool RunModal(const std::function<void()>& open, const QString& expected,
                            std::function<void(QWidget* dialog)> step, int timeoutMs = 3000);
// The same with a left click on a widget as the way to open the dialog.
[[nodiscard]] bool ClickIntoModal(QWidget* target, const QString& expected,
                                  std::function<void(QWidget* dialog)> step, int timeoutMs = 3000);

// Drops every pending step and reports how many there were; a test's cleanup() checks it is 0.
int DropPendingModalSteps();

// The watchdog: a modal dialog that stays open for `graceMs` with no step registered for it is
// closed (rejected) and noted, naming it. Armed before each test (WindowTest); idempotent.
void ArmModalWatchdog(int graceMs = 2000);
// The dialogs the watchdog closed since the last call, and forgets them.
QStringList TakeUnexpectedModals();

}  // namespace testing

// In a test class's cleanup(): fails the test that left a modal step pending, or met a modal
// dialog that nothing was registered for.
#define VERIFY_NO_MODAL_PENDING()                                                           \
    do {                                                                                    \
        const QStringList unexpected = testing::TakeUnexpectedModals();                     \
        QVERIFY2(unexpected.isEmpty(),                                                      \
                 qPrintable("no step was registered for the modal dialog(s) " +             \
                            unexpected.join(", ") + " (closed by the watchdog)"));          \
        const int pending = testing::DropPendingModalSteps();                               \
        QVERIFY2(pending == 0, qPrintable(QString("%1 modal step(s) never ran: the dialog " \
                                                  "they were written for did not open")     \
                                              .arg(pending)));                              \
    } while (false)
