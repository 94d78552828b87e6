/*
 * Runs the preview dialog: it draws the layout's squares, lets one be selected, re-rolled or
 * copied, and prints the layout. The layout is only read here; a re-roll goes out through the
 * RerollSector callback, after which the label, the squares and any picture window are brought up
 * to date. Events of the paint box come through eventFilter, which paints or hands them to
 * PaintBoxEvent. Mouse, arrow keys and context menu all set selected_, which must stay a valid
 * sector number because the painting and the tips index the layout with it.
 */
#include "Print.h"

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>

#include "common/PrintCanvas.h"
#include "common/qt/Controls.h"
#include "common/qt/DisplayText.h"
#include "common/qt/Fonts.h"
#include "common/qt/PdfFile.h"
#include "common/qt/Prompts.h"
#include "vaskel/core/LayoutChanges.h"
#include "vaskel/core/TerrainCatalogue.h"
#include "vaskel/core/TerrainPrint.h"
#include "vaskel/gui/PictureWindow.h"

namespace vaskel {

TForm3::TForm3(const Globvars& vars, korvath::Prompts& prompts, QWidget* parent)
    : QDialog(parent), vars_(vars), prompts_(prompts) {
    setObjectName("Form3");
    setWindowTitle("Preview");
    setFixedSize(407, 683);  // an outer size of 415 x 710 with the title bar and border
    PaintBox1 = new QWidget(this);
    PaintBox1->setObjectName("PaintBox1");
    PaintBox1->setAccessibleName("Table sectors");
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
    // The style's own icon stands in where the icon theme has none for printing.
    BitBtn1->setIcon(
        QIcon::fromTheme("document-print", style()->standardIcon(QStyle::SP_DialogOkButton)));
    BitBtn2 = korvath::PlaceButton(this, "BitBtn2", "Cancel", QRect(256, 640, 89, 25));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // Keeps either button from becoming the dialog's default just by getting the focus.
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
    // The squares take the keyboard after the buttons: the window opens with Print focused.
    PaintBox1->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(BitBtn2, PaintBox1);
    CopyTextAction =
        korvath::AddWindowAction(this, "Copy Layout as Text", {QKeySequence("Ctrl+Shift+C")});
    connect(CopyTextAction, &QAction::triggered, this, &TForm3::CopyTextClick);
    PictureAction = korvath::AddWindowAction(this, "Table Picture", {QKeySequence(Qt::Key_P)});
    connect(PictureAction, &QAction::triggered, this, &TForm3::PictureClick);
}

// The window is made on first use, owned by this dialog, and kept for later calls. It may still
// hold the picture of an earlier layout, hence the Refresh before it is shown; raising and
// activating matter when it is already open behind another window.
void TForm3::PictureClick() {
    if (picture_ == nullptr)
        picture_ = new TablePictureWindow(vars_, prompts_, this);
    picture_->Refresh();
    picture_->show();
    picture_->raise();
    picture_->activateWindow();
}

// Accepting, rejecting and closing the visible dialog all end here, so the picture window goes
// with each of them. Closing only hides it, and picture_ stays valid for the next PictureClick.
void TForm3::done(int result) {
    if (picture_ != nullptr)
        picture_->close();  // it shows the layout this window shows
    QDialog::done(result);
}

// Sectors are numbered down each column: with five rows, column 1 and row 2 give 1 * 5 + 2 + 1 =
// 8. Negative coordinates need their own test because integer division rounds towards zero, which
// would put a point just left of the box in column 0.
int TForm3::SectorAt(QPoint point) {
    const int column = point.x() / kPreviewSquare;
    const int row = point.y() / kPreviewSquare;
    if (point.x() < 0 || point.y() < 0 || column >= kColumns || row >= kRows)
        return 0;
    return column * kRows + row + 1;
}

// Reverses SectorAt's numbering: sector 8 gives n = 7, so row 7 % 5 = 2 and column 7 / 5 = 1, and
// the text array takes the row first. The sector must be in 1..15, as nothing is checked here; 0
// would wrap to a huge index.
QString TForm3::SectorTip(int sector) const {
    const auto n = static_cast<std::size_t>(sector - 1);
    const std::string& items = vars_.SectorText[n % kRows][n / kRows];
    return QString("Sector %1").arg(sector) +
           (items.empty() ? "" : ": " + korvath::ToDisplay(items));
}

void TForm3::RerollClick(int sector) {
    // Calling an empty std::function would throw, so without a callback the re-roll does nothing.
    if (!RerollSector || sector < 1 || sector > kSectors)
        return;
    const korvath::Result<Rerolled> rerolled = RerollSector(sector);
    // The views are updated whether or not the re-roll succeeded, and before a message is shown.
    // An error takes precedence over a note.
    LayoutLab->setText(korvath::ToDisplay(LayoutLine(vars_)));
    PaintBox1->update();
    if (picture_ != nullptr)
        picture_->Refresh();
    if (!rerolled.ok())
        prompts_.Tell(this, "Re-roll", korvath::ToDisplay(rerolled.error));
    else if (!rerolled.note.empty())
        prompts_.Tell(this, "Re-roll", korvath::ToDisplay(rerolled.note));
}

void TForm3::CopyTextClick() {
    QGuiApplication::clipboard()->setText(korvath::ToDisplay(LayoutText(vars_)));
}

void TForm3::ShowSectorMenu(int sector, QPoint global) {
    QMenu menu(this);
    menu.setObjectName("SectorMenu");
    QAction* reroll = menu.addAction(QString("Re-roll Sector %1").arg(sector));
    reroll->setShortcut(QKeySequence(Qt::Key_R));
    connect(reroll, &QAction::triggered, this, [this, sector] { RerollClick(sector); });
    // The menu does not take ownership of these two actions, so they outlive it; the re-roll
    // action belongs to the menu and goes with it when exec returns.
    menu.addAction(CopyTextAction);
    menu.addAction(PictureAction);
    menu.exec(global);
}

// The squares' tool tips (the sector's number and items), the selection by click and arrow
// keys, R, and the context menu of a square (also Shift+F10 and the Menu key on the selected one).
bool TForm3::PaintBoxEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTip: {
            auto* help = static_cast<QHelpEvent*>(event);
            // SectorAt's 0 for a point outside the squares counts as false, so no tip is shown
            // there.
            if (const int sector = SectorAt(help->pos()))
                QToolTip::showText(help->globalPos(), SectorTip(sector), PaintBox1);
            return true;
        }
        case QEvent::MouseButtonPress:
            if (const int sector = SectorAt(static_cast<QMouseEvent*>(event)->pos())) {
                selected_ = sector;
                PaintBox1->update();
            }
            return false;
        case QEvent::ContextMenu: {
            auto* menu = static_cast<QContextMenuEvent*>(event);
            // A menu asked for by keyboard keeps the selection. With the mouse the square under
            // the pointer is selected, and a point outside the squares falls back to sector 1 so
            // that selected_ never becomes 0.
            if (menu->reason() != QContextMenuEvent::Keyboard)
                selected_ = std::max(1, SectorAt(menu->pos()));
            const int n = selected_ - 1;
            // The middle of the selected square, where a keyboard menu opens; for sector 8 that is
            // 1.5 squares across and 2.5 down.
            const QPoint square((n / kRows) * kPreviewSquare + kPreviewSquare / 2,
                                (n % kRows) * kPreviewSquare + kPreviewSquare / 2);
            ShowSectorMenu(selected_, menu->reason() == QContextMenuEvent::Keyboard
                                          ? PaintBox1->mapToGlobal(square)
                                          : menu->globalPos());
            return true;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const int n = selected_ - 1;
            int row = n % kRows, column = n / kRows;
            if (key == Qt::Key_R) {
                RerollClick(selected_);
                return true;
            }
            // Moves stop at the borders: from sector 5, at the foot of the first column, Down
            // stays on 5 and Right goes to 10. Other keys are passed on, so Tab and Escape still
            // reach the dialog.
            if (key == Qt::Key_Up || key == Qt::Key_Down)
                row = std::clamp(row + (key == Qt::Key_Down ? 1 : -1), 0, kRows - 1);
            else if (key == Qt::Key_Left || key == Qt::Key_Right)
                column = std::clamp(column + (key == Qt::Key_Right ? 1 : -1), 0, kColumns - 1);
            else
                return false;
            selected_ = column * kRows + row + 1;
            PaintBox1->update();
            return true;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            PaintBox1->update();  // the selection shows while the squares have the keyboard
            return false;
        default:
            return false;
    }
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PaintBox1 && event->type() == QEvent::Paint) {
        QPainter painter(PaintBox1);
        PaintBox1Paint(painter);
        return true;
    }
    if (watched == PaintBox1 && PaintBoxEvent(event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TForm3::showEvent(QShowEvent* event) {
    selected_ = 1;
    // The layout may have changed while the dialog was hidden, so the label is set at each
    // showing.
    LayoutLab->setText(korvath::ToDisplay(LayoutLine(vars_)));
    QDialog::showEvent(event);
    BitBtn1->setFocus();  // as it opened before the squares took the keyboard
}

void TForm3::PaintBox1Paint(QPainter& painter) {
    setWindowTitle("Preview of Worldtype: " + korvath::ToDisplay(vars_.WorldName));
    const QFont saved = painter.font();
    korvath::ScreenCanvas canvas(painter, *PaintBox1);
    DrawPreview(canvas, vars_);
    // Gives the painter its earlier font back in case the drawing changed it.
    painter.setFont(saved);
    // A screen reader reads the selected square.
    if (const QString selected = SectorTip(selected_);
        PaintBox1->accessibleDescription() != selected)
        PaintBox1->setAccessibleDescription(selected);
    if (PaintBox1->hasFocus()) {
        // The selected square, while the squares have the keyboard.
        const int n = selected_ - 1;
        // A dotted line just inside the square's outline, clear of its texts (from x + 2).
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one pixel more than the width given, so starting at offset 1
        // it ends at kPreviewSquare - 2, one pixel short of the square's last.
        painter.drawRect((n / kRows) * kPreviewSquare + 1, (n % kRows) * kPreviewSquare + 1,
                         kPreviewSquare - 3, kPreviewSquare - 3);
    }
}

// Shared by the preview, which prints the page alone, and the picture window, which adds the
// picture. The proposal has to be set before the printer is asked for; declining there ends the
// call without a message.
void AskAndPrintLayout(QWidget* owner, QPrinter& printer, korvath::Prompts& prompts,
                       const Globvars& vars, bool picture) {
    // A print to a file is offered as <world>-terrain.pdf in the current folder.
    korvath::ProposePrintFile(
        printer,
        QDir::current().filePath(korvath::FileNameWithin(korvath::ToDisplay(LayoutFileName(vars)))),
        korvath::ToDisplay(LayoutTitle(vars)));
    if (!prompts.AskPrinter(owner, printer))
        return;
    // PrintTerrain reports failure as false, which is turned into an Outcome here so that the one
    // check below covers it.
    const korvath::Outcome printed =
        korvath::PrintOn(printer, {kPageWidthMm, kPageHeightMm}, [&](korvath::PrintCanvas& canvas) {
            return PrintTerrain(canvas, vars, picture)
                       ? korvath::Outcome()
                       : korvath::Outcome::Failed(
                             "The printer reported an error; the page was not printed.");
        });
    if (!printed.ok())
        prompts.Tell(owner, "Print", korvath::ToDisplay(printed.error));
}

void TForm3::BitBtn1Click() {
    AskAndPrintLayout(this, printer_, prompts_, vars_, false);
    accept();  // the window closes whether or not a page was printed
}

void TForm3::BitBtn2Click() {
    reject();
}

}  // namespace vaskel
