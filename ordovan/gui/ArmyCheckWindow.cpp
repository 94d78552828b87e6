/*
 * Shows the result of the army check in a dialog that is built once and refilled by
 * ShowFindings(), which replaces the standing line and the whole list at each call.
 */
#include "ArmyCheckWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qt/Controls.h"

#include "common/qt/DisplayText.h"
#include "ordovan/core/ArmyCheck.h"

namespace ordovan {

ArmyCheckWindow::ArmyCheckWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("ArmyCheckWindow");
    setWindowTitle("Army Check");
    resize(460, 240);
    auto* column = new QVBoxLayout(this);
    Standing = new QLabel(this);
    Standing->setObjectName("Standing");
    column->addWidget(Standing);
    Findings = new QListWidget(this);
    Findings->setAccessibleName("Findings");
    Findings->setObjectName("Findings");
    Findings->setWordWrap(true);
    column->addWidget(Findings);
    auto* close = new QPushButton("Close", this);
    // close() only hides the dialog, as nothing here asks for deletion on close, so it can be
    // shown again with its widgets intact.
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    column->addWidget(close, 0, Qt::AlignRight);
    korvath::NameDefaultButton(this, close);
}

void ArmyCheckWindow::ShowFindings(const std::string& standing,
                                   const std::vector<std::string>& findings) {
    Standing->setText(QString::fromStdString(standing));
    // An empty standing hides the label, so the layout leaves no blank row for it; a later
    // non-empty one brings it back.
    Standing->setVisible(!standing.empty());
    Findings->clear();
    if (findings.empty())
        Findings->addItem(kNoProblems);
    for (const std::string& line : findings)
        Findings->addItem(korvath::ToDisplay(line));
}

}  // namespace ordovan
