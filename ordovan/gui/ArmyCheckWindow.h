#pragma once
// The small window of the army check: one line per finding, or "No problems found.".

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QListWidget;

namespace ordovan {

class ArmyCheckWindow : public QDialog {
    Q_OBJECT
public:
    explicit ArmyCheckWindow(QWidget* parent = nullptr);
    // `standing`: how the total stands against the limit ("427 left"), shown above the list.
    void ShowFindings(const std::string& standing, const std::vector<std::string>& findings);
    QLabel* Standing;
    QListWidget* Findings;
};

}  // namespace ordovan
