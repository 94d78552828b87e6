#pragma once
// The base of every suite that drives windows: one set-up and tear-down for all of them.
// Before each test the settings are forgotten and the modal watchdog is armed; after it, the
// test fails when it left a modal step pending, when a modal dialog opened that no step was
// registered for (the watchdog closed it within seconds, naming it), or when its prompts met a
// question or a message nobody scripted. A suite derives from it and adds its own steps in
// Reset(), which runs before and after each test; it defines no init() or cleanup() of its own.

#include <QObject>

class QWidget;

namespace testing {

// Makes the window the active one and gives the control that has the keyboard in it, where the
// window put it on opening (the window itself when none takes it within two seconds): where a
// key the player presses goes.
QWidget* KeyboardFocusOf(QWidget* window);

class WindowTest : public QObject {
    Q_OBJECT
protected:
    // What the suite clears before and after each test (settings of its own, say).
    virtual void Reset() {}

private slots:
    void init();
    void cleanup();
};

}  // namespace testing
