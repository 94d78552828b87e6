#include "WindowTest.h"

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

void WindowTest::init() {
    ForgetSettings();
    Reset();
    ArmModalWatchdog();
}

void WindowTest::cleanup() {
    Reset();
    ForgetSettings();
    VERIFY_NO_MODAL_PENDING();
    VERIFY_PROMPTS_SCRIPTED();
}

}  // namespace testing
