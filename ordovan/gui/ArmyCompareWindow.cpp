/*
 * Lists the differences between two armies in a dialog, one row for each line of the text that
 * ArmyDiffText() makes. ShowDifference() replaces both the heading and the rows, so it can be
 * called again at each change.
 */
#include "ArmyCompareWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qt/Controls.h"

#include "common/qt/DisplayText.h"

namespace ordovan {

ArmyCompareWindow::ArmyCompareWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("ArmyCompareWindow");
    setWindowTitle("Compare Armies");
    resize(520, 320);
    auto* column = new QVBoxLayout(this);
    Against = new QLabel(this);
    Against->setObjectName("Against");
    Against->setWordWrap(true);
    column->addWidget(Against);
    Differences = new QListWidget(this);
    Differences->setAccessibleName("Differences");
    Differences->setObjectName("Differences");
    column->addWidget(Differences);
    auto* close = new QPushButton("Close", this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    column->addWidget(close, 0, Qt::AlignRight);
    korvath::NameDefaultButton(this, close);
}

void ArmyCompareWindow::ShowDifference(const QString& file, const ArmyDifference& difference) {
    Against->setText("From " + file + " to the army being built:");
    Differences->clear();
    // The lines of the text, as --diff prints them (UTF-8).
    for (const QString& line : QString::fromStdString(ArmyDiffText(difference)).split('\n')) {
        // A text that ends in a newline splits into a last, empty piece: "a\nb\n" gives "a", "b"
        // and "", so two rows. An empty text gives one empty piece and so no row.
        if (!line.isEmpty())
            Differences->addItem(line);
    }
}

}  // namespace ordovan
