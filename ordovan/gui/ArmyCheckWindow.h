#pragma once
// The small window of the army check: one line per finding, or "No problems found.".

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

namespace ordovan {

class ArmyCheckWindow : public QDialog {
    Q_OBJECT
public:
    explicit ArmyCheckWindow(QWidget* parent = nullptr);
    void ShowFindings(const std::vector<std::string>& findings);
    QListWidget* Findings;
};

}  // namespace ordovan
