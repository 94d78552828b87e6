#pragma once
// The window comparing the army being built with an army file: what differs from the file to
// the army (ArmyDiff), one line each, and the totals; it follows the army while it is open.

#include <QDialog>

#include "ordovan/core/ArmyDiff.h"

class QLabel;
class QListWidget;

namespace ordovan {

class ArmyCompareWindow : public QDialog {
    Q_OBJECT
public:
    explicit ArmyCompareWindow(QWidget* parent = nullptr);
    // `file`: the file's name as the window shows it.
    void ShowDifference(const QString& file, const ArmyDifference& difference);
    QLabel* Against;
    QListWidget* Differences;
};

}  // namespace ordovan
