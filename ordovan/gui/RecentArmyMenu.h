#pragma once
// The recent armies of the main window: Ctrl+1 … Ctrl+8, and the Load button's context menu
// listing them. A file that is gone is taken off the list with a message; one that is there is
// handed to `open` (which asks first when the army is unsaved, as Load does).

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QPushButton;
class QWidget;

namespace korvath {
class Prompts;
}

namespace ordovan {

class RecentArmyMenu : public QObject {
    Q_OBJECT
public:
    RecentArmyMenu(QWidget* window, QPushButton* loadButton, korvath::Prompts& prompts,
                   std::function<void(const QString&)> open);

    // Names the actions after the list as it stands; gives how many it holds.
    std::size_t Show();
    // Opens the index-th army of the list (0 the latest).
    void Open(std::size_t index);

    std::vector<QAction*> Actions;  // "&1 first-company.ovn", …

private:
    QWidget* window_;
    korvath::Prompts& prompts_;
    std::function<void(const QString&)> open_;
};

}  // namespace ordovan
