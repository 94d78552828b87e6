#pragma once
// Answers a context menu once it is up: a menu runs a loop of its own, not a modal dialog, so
// the answer waits for it as the menu's caller does not return until it closes.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace testing {

class NextMenu {
public:
    // `choose`: the action to trigger (nothing to trigger none); the menu is closed after.
    explicit NextMenu(std::function<QAction*(QMenu&)> choose = {}) {
        QObject::connect(&timer_, &QTimer::timeout, [this, choose] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            timer_.stop();
            for (QAction* action : menu->actions())
                offered << action->text();
            if (QAction* chosen = choose ? choose(*menu) : nullptr)
                chosen->trigger();
            menu->close();
        });
        timer_.start(20);
    }
    QStringList offered;  // the texts of the menu's actions, once it was up

private:
    QTimer timer_;
};

}  // namespace testing
