/*
 * Builds its whole content in the constructor from a finished review: a summary, one item per line
 * read, and two buttons whose accept or reject is the answer. The review is not kept, so it need
 * not outlive the constructor.
 */
#include "ImportReviewDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qt/Controls.h"

namespace ordovan {

ImportReviewDialog::ImportReviewDialog(const ArmyImportReview& review, bool anything,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName("ImportReviewDialog");
    setWindowTitle("Import Army List");
    resize(620, 380);
    auto* column = new QVBoxLayout(this);
    // Counted first because the summary, placed above the list, needs the total.
    std::size_t unused = 0;
    for (const ImportedLine& line : review.lines)
        unused += line.used ? 0 : 1;
    Summary = new QLabel(this);
    Summary->setObjectName("Summary");
    Summary->setWordWrap(true);
    // Having no units at all takes precedence over the count. Otherwise the verb follows the
    // unused lines, not the total: 1 of 12 gives "was", 3 of 12 gives "were".
    Summary->setText(!anything     ? "Nothing in the text could be read as units."
                     : unused == 0 ? "Every line was used."
                                   : QString("%1 of %2 lines %3 not used in full (marked ✗); "
                                             "nothing was guessed.")
                                         .arg(unused)
                                         .arg(review.lines.size())
                                         .arg(unused == 1 ? "was" : "were"));
    column->addWidget(Summary);
    Lines = new QListWidget(this);
    Lines->setAccessibleName("Lines read");
    Lines->setObjectName("Lines");
    Lines->setWordWrap(true);
    // The two texts go in together in the last arg call, so a "%4" typed in the player's list is
    // shown as written and not replaced by the result.
    for (const ImportedLine& line : review.lines)
        Lines->addItem(
            QString("%1 %2: %3\n      → %4")
                .arg(line.used ? " " : "✗")
                .arg(line.number)
                .arg(QString::fromStdString(line.text), QString::fromStdString(line.became)));
    column->addWidget(Lines);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BuildBut = new QPushButton("Build Army", this);
    BuildBut->setObjectName("BuildBut");
    // With no unit read there is nothing to build, which leaves Cancel as the only button to
    // press.
    BuildBut->setEnabled(anything);
    CancelBut = new QPushButton("Cancel", this);
    CancelBut->setObjectName("CancelBut");
    buttons->addWidget(BuildBut);
    buttons->addWidget(CancelBut);
    column->addLayout(buttons);
    connect(BuildBut, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
    // Enter cancels: the army is built from the list only by its button.
    korvath::NameDefaultButton(this, CancelBut);
}

}  // namespace ordovan
