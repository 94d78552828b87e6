/*
 * Polls with timers for the active modal dialog, since they still fire in the event loop that the
 * dialog runs while the call that opened it is blocked. Each registered step has its own timer and
 * an entry in a shared list, and the entry goes before the step runs; a count of running steps
 * then takes its place. The watchdog reads both and acts only while the list is empty and the
 * count is zero. Nothing is locked, so all of this belongs to the GUI thread.
 */
#include "ModalSteps.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <vector>

namespace testing {

namespace {

struct Pending {
    std::shared_ptr<ModalStep> state;
    QPointer<QTimer> timer;
};

std::vector<Pending>& PendingSteps() {
    static std::vector<Pending> steps;
    return steps;
}

// Steps running now (a step may wait inside its dialog).
int& RunningSteps() {
    static int running = 0;
    return running;
}

void Forget(const std::shared_ptr<ModalStep>& state) {
    auto& steps = PendingSteps();
    for (auto it = steps.begin(); it != steps.end(); ++it) {
        if (it->state == state) {
            // Deletion is deferred because the timer's own timeout handler calls this, and its
            // captures are still in use.
            if (it->timer)
                it->timer->deleteLater();
            steps.erase(it);
            return;
        }
    }
}

}  // namespace

std::shared_ptr<ModalStep> OnNextModal(const QString& expected,
                                       std::function<void(QWidget*)> step) {
    auto state = std::make_shared<ModalStep>();
    // The modal dialog active now is the one the step is registered in, not the one it is for.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, state, before, step, expected] {
        QWidget* dialog = QApplication::activeModalWidget();
        // For a step registered inside dialog A, A is `before`, so the ticks pass until another
        // dialog is the active one.
        if (dialog == nullptr || dialog == before.data() || !dialog->isVisible() || state->ran)
            return;
        // Stopped before the step runs: a step that waits runs the event loop, where this timer
        // would fire again.
        timer->stop();
        Forget(state);
        if (dialog->objectName() != expected && dialog->windowTitle() != expected &&
            expected != dialog->metaObject()->className()) {
            // Never empty, even for a dialog with no name or title (the quotes remain), so
            // RunModal can test it with isEmpty().
            state->wrongDialog = dialog->objectName() + " \"" + dialog->windowTitle() + "\"";
            qWarning("expected the dialog %s, but %s opened", qPrintable(expected),
                     qPrintable(state->wrongDialog));
            state->cancelled = true;
            if (auto* d = qobject_cast<QDialog*>(dialog))
                d->reject();
            else
                dialog->close();
            return;
        }
        state->ran = true;
        // The pending entry is already gone, so this count holds the watchdog off. Steps can nest:
        // an inner dialog's step takes it from 1 to 2 and back.
        ++RunningSteps();
        step(dialog);
        --RunningSteps();
        if (auto* d = qobject_cast<QDialog*>(dialog); d != nullptr && d->isVisible())
            d->reject();
    });
    PendingSteps().push_back({state, timer});
    timer->start();
    return state;
}

bool RunModal(const std::function<void()>& open, const QString& expected,
              std::function<void(QWidget*)> step, int timeoutMs) {
    const auto state = OnNextModal(expected, std::move(step));
    open();
    // When open() blocked until the dialog closed, the outcome is already known; the wait serves a
    // dialog that appears after open() returns.
    if (!state->ran && state->wrongDialog.isEmpty())
        (void)QTest::qWaitFor([&] { return state->ran || !state->wrongDialog.isEmpty(); },
                              timeoutMs);
    if (!state->ran) {
        state->cancelled = true;
        Forget(state);
    }
    // A check that failed inside the step fails the step: the caller stops there.
    return state->ran && !QTest::currentTestFailed();
}

bool ClickIntoModal(QWidget* target, const QString& expected, std::function<void(QWidget*)> step,
                    int timeoutMs) {
    return RunModal([target] { QTest::mouseClick(target, Qt::LeftButton); }, expected,
                    std::move(step), timeoutMs);
}

namespace {

QStringList& UnexpectedModals() {
    static QStringList found;
    return found;
}

}  // namespace

void ArmModalWatchdog(int graceMs) {
    static QPointer<QTimer> watchdog;
    static QPointer<QWidget> seen;
    static QElapsedTimer since;
    // A later call changes nothing, not even the grace time: the first graceMs stays while the
    // timer lives.
    if (watchdog)
        return;
    watchdog = new QTimer(QCoreApplication::instance());
    watchdog->setInterval(50);
    QObject::connect(watchdog, &QTimer::timeout, [graceMs] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A step waiting for a dialog answers it; the watchdog looks only at dialogs nobody
        // waits for.
        if (dialog == nullptr || !dialog->isVisible() || !PendingSteps().empty() ||
            RunningSteps() > 0) {
            seen = nullptr;
            return;
        }
        // A newly seen dialog starts the clock. With a grace of 2000 ms, it is closed at the first
        // 50 ms tick that finds at least 2000 elapsed.
        if (dialog != seen.data()) {
            seen = dialog;
            since.start();
            return;
        }
        if (since.elapsed() < graceMs)
            return;
        const QString name = dialog->objectName() + " \"" + dialog->windowTitle() + "\"";
        qWarning("the watchdog closes the modal dialog %s: no step was registered for it",
                 qPrintable(name));
        UnexpectedModals() << name;
        // Should the dialog refuse to close, the next tick counts it as new and gives it a full
        // grace again.
        seen = nullptr;
        if (auto* d = qobject_cast<QDialog*>(dialog))
            d->reject();
        else
            dialog->close();
    });
    watchdog->start();
}

QStringList TakeUnexpectedModals() {
    QStringList found;
    found.swap(UnexpectedModals());
    return found;
}

int DropPendingModalSteps() {
    auto& steps = PendingSteps();
    const int count = static_cast<int>(steps.size());
    for (Pending& p : steps) {
        p.state->cancelled = true;
        if (p.timer)
            p.timer->deleteLater();
    }
    steps.clear();
    return count;
}

}  // namespace testing
