#include "ModalSteps.h"

#include <QApplication>
#include <QDialog>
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

void Forget(const std::shared_ptr<ModalStep>& state) {
    auto& steps = PendingSteps();
    for (auto it = steps.begin(); it != steps.end(); ++it) {
        if (it->state == state) {
            if (it->timer)
                it->timer->deleteLater();
            steps.erase(it);
            return;
        }
    }
}

}  // namespace

std::shared_ptr<ModalStep> OnNextModal(std::function<void(QWidget*)> step) {
    auto state = std::make_shared<ModalStep>();
    // The modal dialog active now is the one the step is registered in, not the one it is for.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, state, before, step] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog == before.data() || !dialog->isVisible() || state->ran)
            return;
        timer->stop();
        state->ran = true;
        Forget(state);
        step(dialog);
        if (auto* d = qobject_cast<QDialog*>(dialog); d != nullptr && d->isVisible())
            d->reject();
    });
    PendingSteps().push_back({state, timer});
    timer->start();
    return state;
}

bool RunModal(const std::function<void()>& open, std::function<void(QWidget*)> step,
              int timeoutMs) {
    const auto state = OnNextModal(std::move(step));
    open();
    if (!state->ran)
        (void)QTest::qWaitFor([&] { return state->ran; }, timeoutMs);
    if (!state->ran) {
        state->cancelled = true;
        Forget(state);
    }
    return state->ran;
}

bool ClickIntoModal(QWidget* target, std::function<void(QWidget*)> step, int timeoutMs) {
    return RunModal([target] { QTest::mouseClick(target, Qt::LeftButton); }, std::move(step),
                    timeoutMs);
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
