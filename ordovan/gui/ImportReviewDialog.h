#pragma once
// The review of a list of another form pasted into the army (ArmyImport): every line with what
// it became or why it was not used; Build Army adds what was used to the army, Cancel nothing.

#include <QDialog>

#include "ordovan/core/ArmyImport.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ordovan {

class ImportReviewDialog : public QDialog {
    Q_OBJECT
public:
    // `anything`: whether the list gave any unit to build.
    ImportReviewDialog(const ArmyImportReview& review, bool anything, QWidget* parent = nullptr);
    QLabel* Summary;
    QListWidget* Lines;
    QPushButton* BuildBut;
    QPushButton* CancelBut;
};

}  // namespace ordovan
