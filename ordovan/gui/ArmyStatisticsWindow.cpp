/*
 * Draws the statistics on a white widget inside a scrolling dialog. Show() stores the new figures
 * and asks for a repaint; paintEvent() then draws them and learns from the drawing how tall the
 * widget must be.
 */
#include "ArmyStatisticsWindow.h"

#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <climits>

#include "common/qt/Controls.h"

#include "common/qt/PainterCanvas.h"

namespace ordovan {

namespace {

constexpr int kMargin = 8;  // pixels around the drawing

}  // namespace

StatisticsView::StatisticsView(QWidget* parent) : QWidget(parent) {
    setObjectName("StatisticsView");
    setAutoFillBackground(true);
    // palette() gives the colours to copy and change, so they must be set back; the automatic fill
    // then paints the Window colour behind the drawing.
    QPalette paper = palette();
    paper.setColor(QPalette::Window, Qt::white);
    setPalette(paper);
    setMinimumWidth(600);
}

void StatisticsView::Show(ArmyStatistics statistics) {
    statistics_ = std::move(statistics);
    update();
}

void StatisticsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    korvath::ScreenCanvas canvas(painter, *this);
    // The margin comes off both sides: a view 600 pixels wide leaves 600 - 2 * 8 = 584 for the
    // drawing.
    const StatisticsFrame frame{kMargin, width() - 2 * kMargin, kMargin, INT_MAX,
                                [] { return kMargin; }};
    // The height is known only once the drawing is done. An unchanged one is left alone, so that
    // painting does not ask for a new layout each time.
    const int end = DrawStatistics(canvas, statistics_, frame) + kMargin;
    // As tall as the drawing: the scroll area shows all of it.
    if (end != minimumHeight())
        setMinimumHeight(end);
}

ArmyStatisticsWindow::ArmyStatisticsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("ArmyStatisticsWindow");
    setWindowTitle("Army Statistics");
    resize(760, 560);
    auto* column = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName("Army statistics");
    // Lets the view widen with the window, while its minimum size still brings up scroll bars when
    // the window is smaller.
    scroll->setWidgetResizable(true);
    View = new StatisticsView(scroll);
    scroll->setWidget(View);
    column->addWidget(scroll);
    auto* close = new QPushButton("Close", this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    column->addWidget(close, 0, Qt::AlignRight);
    korvath::NameDefaultButton(this, close);
}

}  // namespace ordovan
