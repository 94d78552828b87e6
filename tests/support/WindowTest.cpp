/*
 * Gives each window test the same start and end: stored settings cleared, the suite's Reset() run,
 * and leftover modal steps or prompt faults checked last.
 */
#include "WindowTest.h"

#include <QApplication>
#include <QSettings>
#include <QtTest>

#include "tests/support/ModalSteps.h"
#include "tests/support/ScriptedPrompts.h"

namespace testing {

namespace {

void ForgetSettings() {
    for (const char* program : {"ordovan", "vaskel"})
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "korvath", program).clear();
}

}  // namespace

QWidget* KeyboardFocusOf(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    const auto inWindow = [window] {
        return QApplication::focusWidget() != nullptr &&
               QApplication::focusWidget()->window() == window;
    };
    return QTest::qWaitFor(inWindow, 2000) ? QApplication::focusWidget() : window;
}

void WindowTest::init() {
    ForgetSettings();
    Reset();
    ArmModalWatchdog();
}

void WindowTest::cleanup() {
    // Comes before the checks, since prompts destroyed in Reset() add their faults then; a failed
    // check returns at once, so clearing must be done already.
    Reset();
    ForgetSettings();
    VERIFY_NO_MODAL_PENDING();
    VERIFY_PROMPTS_SCRIPTED();
}

}  // namespace testing
