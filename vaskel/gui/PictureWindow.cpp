/*
 * Shows the layout as a table seen from above, with tool tips for what lies under the mouse.
 * Refresh stores a picture computed from the layout, which is held by reference and must outlive
 * the window, so later changes to it appear here only after another Refresh. Painting and tool
 * tips both arrive through the event filter on View and take their frame from ViewFrame, so they
 * agree at each window size. Printing works from the layout itself, not from the stored picture.
 */
#include "PictureWindow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "common/PrintCanvas.h"
#include "common/qt/DisplayText.h"
#include "common/qt/PainterCanvas.h"
#include "vaskel/core/TerrainCatalogue.h"
#include "vaskel/gui/Print.h"

namespace vaskel {

namespace {

// Room around the table in view pixels: for the deployment edges' marks on either side, the
// list of items left out to the right, the legend below.
constexpr int kMargin = 8;
constexpr int kEdgeRoom = 26;
constexpr int kListWidth = 170;
constexpr int kLegendRoom = 58;

}  // namespace

TablePictureWindow::TablePictureWindow(const Globvars& vars, korvath::Prompts& prompts,
                                       QWidget* parent)
    : QDialog(parent), vars_(vars), prompts_(prompts) {
    setObjectName("TablePicture");
    setWindowTitle("Table Picture");
    TitleLab = new QLabel(this);
    TitleLab->setObjectName("TitleLab");
    View = new QWidget(this);
    View->setObjectName("PictureView");
    View->setAccessibleName("Table picture");
    // Qt does not clear the background of an opaque widget, so the paint branch of eventFilter has
    // to fill the whole rectangle.
    View->setAttribute(Qt::WA_OpaquePaintEvent);
    View->setMinimumSize(380, 420);
    View->installEventFilter(this);
    PrintBtn = new QPushButton("Print\u2026", this);
    PrintBtn->setObjectName("PrintBtn");
    CloseBtn = new QPushButton("Close", this);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setDefault(true);
    // Otherwise Print would take Enter over from Close while it has the focus.
    PrintBtn->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PrintBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLab);
    layout->addWidget(View, 1);
    layout->addLayout(buttons);
    connect(PrintBtn, &QPushButton::clicked, this, &TablePictureWindow::PrintClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
    resize(620, 720);
    // Comes after the widgets are made, since it writes to TitleLab and View.
    Refresh();
}

void TablePictureWindow::Refresh() {
    picture_ = PictureOf(vars_);
    setWindowTitle("Table Picture: " + korvath::ToDisplay(vars_.WorldName));
    TitleLab->setText(korvath::ToDisplay(vars_.WorldName + " \xc2\xb7 " + LayoutLine(vars_)));
    View->update();
}

PictureFrame TablePictureWindow::ViewFrame() const {
    const int width = View->width();
    const int height = View->height();
    // The smaller ratio makes the table fit both ways. For a 622 x 506 view and a picture 48 wide
    // and 72 long, the width gives (622 - 16 - 52 - 170) / 48 = 8 and the height (506 - 16 - 58) /
    // 72 = 6; at 6, right is 34 + 288 = 322 and the list starts at 356. The floor of 0.5 keeps the
    // scale above zero, as TipAt divides by it.
    const double scale =
        std::max(0.5, std::min((width - 2 * kMargin - 2 * kEdgeRoom - kListWidth) / picture_.width,
                               (height - 2 * kMargin - kLegendRoom) / picture_.length));
    PictureFrame frame;
    frame.left = kMargin + kEdgeRoom;
    frame.top = kMargin;
    frame.unitsPerInch = scale;
    const int right = frame.left + static_cast<int>(picture_.width * scale);
    frame.listLeft = right + kEdgeRoom + kMargin;
    frame.listRight = width - kMargin;
    frame.listBottom = height - kMargin;
    frame.legendRight = right;
    return frame;
}

QString TablePictureWindow::TipAt(QPoint point) const {
    const PictureFrame frame = ViewFrame();
    const double x = (point.x() - frame.left) / frame.unitsPerInch;
    const double y = (point.y() - frame.top) / frame.unitsPerInch;
    for (const SectorPicture& s : picture_.sectors) {
        // The far edges are excluded, so a point on the line between two sectors belongs to just
        // one of them.
        if (x < s.left || x >= s.left + s.width || y < s.top || y >= s.top + s.depth)
            continue;
        for (const PlacedItem& item : s.placed) {
            const Footprint& f = item.footprint;
            // Items are placed in table coordinates, like the sectors, and the first one that
            // holds the point wins. The three texts go into one arg call, so a "%1" within a name
            // is not taken for a placeholder.
            if (x >= item.x && x < item.x + f.width && y >= item.y && y < item.y + f.depth)
                return QString("Sector %1: %2, %3, %4")
                    .arg(s.number)
                    .arg(korvath::ToDisplay(item.name),
                         korvath::ToDisplay(SizeText(f.width, f.depth)),
                         f.round ? "round" : "rect");
        }
        return QString("Sector %1").arg(s.number);
    }
    return {};
}

bool TablePictureWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == View && event->type() == QEvent::Paint) {
        QPainter painter(View);
        painter.fillRect(View->rect(), Qt::white);  // the picture is drawn as on paper
        painter.setRenderHint(QPainter::Antialiasing);
        korvath::ScreenCanvas canvas(painter, *View);
        DrawTablePicture(canvas, picture_, ViewFrame());
        return true;
    }
    if (watched == View && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = TipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, View);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TablePictureWindow::PrintClick() {
    AskAndPrintLayout(this, printer_, prompts_, vars_, true);
}

}  // namespace vaskel
