#include "Print.h"

#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "common/PrintCanvas.h"
#include "common/qt/Controls.h"
#include "common/qt/DisplayText.h"
#include "common/qt/Fonts.h"
#include "common/qt/PdfFile.h"
#include "common/qt/Prompts.h"
#include "vaskel/core/TerrainCatalogue.h"
#include "vaskel/core/TerrainPrint.h"

namespace vaskel {

TForm3::TForm3(const Globvars& vars, korvath::Prompts& prompts, QWidget* parent)
    : QDialog(parent), vars_(vars), prompts_(prompts) {
    setObjectName("Form3");
    setWindowTitle("Preview");
    setFixedSize(407, 683);  // an outer size of 415 x 710 with the title bar and border
    PaintBox1 = new QWidget(this);
    PaintBox1->setObjectName("PaintBox1");
    PaintBox1->setGeometry(24, 24, 360, 600);
    PaintBox1->installEventFilter(this);
    // One line in the free band between the drawing (to y 624) and the buttons (from y 640).
    LayoutLab = new QLabel(this);
    LayoutLab->setObjectName("LayoutLab");
    LayoutLab->setGeometry(24, 626, 360, 12);
    QFont small = font();
    small.setPixelSize(11);
    LayoutLab->setFont(small);
    BitBtn1 = korvath::PlaceButton(this, "BitBtn1", "Print", QRect(56, 640, 97, 25));
    BitBtn1->setIcon(
        QIcon::fromTheme("document-print", style()->standardIcon(QStyle::SP_DialogOkButton)));
    BitBtn2 = korvath::PlaceButton(this, "BitBtn2", "Cancel", QRect(256, 640, 89, 25));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PaintBox1 && event->type() == QEvent::Paint) {
        QPainter painter(PaintBox1);
        PaintBox1Paint(painter);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::showEvent(QShowEvent* event) {
    LayoutLab->setText(korvath::ToDisplay(LayoutLine(vars_)));
    QDialog::showEvent(event);
}

void TForm3::PaintBox1Paint(QPainter& painter) {
    setWindowTitle("Preview of Worldtype: " + korvath::ToDisplay(vars_.WorldName));
    const QFont saved = painter.font();
    korvath::ScreenCanvas canvas(painter, *PaintBox1);
    DrawPreview(canvas, vars_);
    painter.setFont(saved);
}

void TForm3::BitBtn1Click() {
    // A print to a file is offered as <world>-terrain.pdf in the current folder.
    korvath::ProposePrintFile(printer_,
                              QDir::current().filePath(korvath::FileNameWithin(
                                  korvath::ToDisplay(LayoutFileName(vars_)))),
                              korvath::ToDisplay(LayoutTitle(vars_)));
    if (prompts_.AskPrinter(this, printer_)) {
        const korvath::Outcome printed = korvath::PrintOn(
            printer_, {kPageWidthMm, kPageHeightMm}, [&](korvath::PrintCanvas& canvas) {
                return PrintTerrain(canvas, vars_)
                           ? korvath::Outcome()
                           : korvath::Outcome::Failed(
                                 "The printer reported an error; the page was not printed.");
            });
        if (!printed.ok())
            prompts_.Tell(this, "Print", korvath::ToDisplay(printed.error));
    }
    accept();  // the window closes whether or not a page was printed
}

void TForm3::BitBtn2Click() {
    reject();
}

}  // namespace vaskel
