#pragma once
// The main window's quick ways to an army besides Load: the recent armies (Ctrl+1 … Ctrl+8, and
// the Load button's context menu listing them), a file dropped on the window, and the file the
// program was started on. A recent file that is gone is taken off the list with a message; a
// file to open is handed to `open` (which asks first when the army is unsaved, as Load does).

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QPushButton;
class QWidget;

namespace korvath {
class Prompts;
}

namespace ordovan {

class ArmyOpeners : public QObject {
    Q_OBJECT
public:
    ArmyOpeners(QWidget* window, QPushButton* loadButton, korvath::Prompts& prompts,
                std::function<void(const QString&)> open);

    // Names the actions after the list as it stands; gives how many it holds.
    std::size_t Show();
    // Opens the index-th army of the list (0 the latest).
    void Open(std::size_t index);
    // Opens one local file dropped, whatever its name; refuses anything else with a message.
    void Drop(const QList<QUrl>& urls);
    // At start, after the recovery copies were offered: the file given on the command line is
    // opened, unless a recovered army took its place; then the player is told, and the file is
    // put first in the list.
    void OpenAtStart(const std::optional<QString>& army, bool recovered);

    std::vector<QAction*> Actions;  // "&1 first-company.ovn", …

private:
    QWidget* window_;
    korvath::Prompts& prompts_;
    std::function<void(const QString&)> open_;
};

}  // namespace ordovan
