#include "Controls.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace korvath {

QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QPushButton* PlaceButton(QWidget* parent, const QString& name, const QString& text,
                         QRect geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QFrame* PlacePanel(QWidget* parent, const QString& name, QRect geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(geometry);
    return panel;
}

void SetTextColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

AfterFirstPaint::AfterFirstPaint(QWidget* window) : QObject(window) {
    window->installEventFilter(this);
}

void AfterFirstPaint::Add(std::function<void()> step) {
    steps_.push_back(std::move(step));
}

void AfterFirstPaint::Glyph(QPushButton* button, std::function<QIcon()> glyph) {
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    button->setIcon(QIcon(blank));
    Add([button, glyph = std::move(glyph)] { button->setIcon(glyph()); });
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !steps_.empty()) {
        QTimer::singleShot(0, this, [this] {
            for (const auto& step : std::exchange(steps_, {}))
                step();
        });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace korvath
