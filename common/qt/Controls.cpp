/*
 * Places labels, buttons and panels by hand on a parent that owns them, and adds behaviour to
 * widgets through event filters instead of subclasses. A text colour is stored as a property of
 * the control and turned into a palette colour that reads on its background, again when the
 * palette or the parent changes. Shift+F10 is handled by a filter on the application object, which
 * must exist first. Slow start-up work queues in AfterFirstPaint, whose filter on the window hands
 * the queue to the event loop at a paint.
 */
#include "Controls.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "common/Contrast.h"

namespace korvath {

QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(x, y);
    // The size comes from the text and font the label has now. Outside a layout a later setText,
    // as in ShowValue, does not resize it.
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

namespace {

constexpr const char* kAskedColour = "korvathTextColour";

Colour Of(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

// What a control's text is drawn on: the nearest enclosing widget that paints a background.
QColor Background(const QWidget* control) {
    for (const QWidget* w = control->parentWidget(); w != nullptr; w = w->parentWidget()) {
        // A window counts even without autoFillBackground, since it is filled from its palette
        // anyway. The walk starts at the parent, so a fill of the control's own is not considered.
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    }
    return control->palette().color(QPalette::Window);
}

void ApplyTextColour(QWidget* control) {
    const QColor asked = control->property(kAskedColour).value<QColor>();
    const Colour shown = ReadableOn(Of(asked), Of(Background(control)));
    const QColor colour(shown.red, shown.green, shown.blue);
    // The setPalette below sends a PaletteChange, which TextColourKeeper answers by calling this
    // function again; this test ends that second round.
    if (control->palette().color(QPalette::WindowText) == colour &&
        control->palette().isBrushSet(QPalette::Active, QPalette::WindowText))
        return;  // as it is: setting it again would tell of a change once more
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

// Draws a coloured text again in a readable colour when the palette it inherits changes (the
// desktop's palette changed): its own change of colour changes nothing more.
class TextColourKeeper : public QObject {
public:
    explicit TextColourKeeper(QWidget* control) : QObject(control) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A new parent can bring another background, so the readable colour is worked out again
        // then too.
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
            ApplyTextColour(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

void SetTextColour(QWidget* control, const QColor& colour) {
    // Stored before ApplyTextColour runs, which reads the asked colour back from this property.
    control->setProperty(kAskedColour, colour);
    if (control->findChild<TextColourKeeper*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new TextColourKeeper(control);
    ApplyTextColour(control);
}

namespace {

class ContextMenuKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        QWidget* focus = QApplication::focusWidget();
        // A filter on the application sees one key press several times: at the native window, at
        // the focused widget, and at its parents if that ignores it. Acting only at the focused
        // widget opens one menu. The modifiers must be exactly Shift, so Ctrl+Shift+F10 passes
        // through.
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier ||
            focus == nullptr || watched != focus)
            return false;
        // Where the Menu key would open it: the current item of a list or tree, else the
        // control's middle.
        QPoint at = focus->rect().center();
        // visualRect is in viewport coordinates, but the event goes to the view. With the viewport
        // at (1, 25) below a header, an item centred at (40, 10) gives (41, 35).
        if (auto* view = qobject_cast<QAbstractItemView*>(focus);
            view != nullptr && view->currentIndex().isValid())
            at = view->viewport()->mapTo(view, view->visualRect(view->currentIndex()).center());
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at),
                               Qt::NoModifier);
        QCoreApplication::sendEvent(focus, &menu);
        return true;
    }
};

}  // namespace

void UseContextMenuKeys() {
    static ContextMenuKeys* keys = nullptr;
    // Without an application object the pointer stays null, so a later call can still install the
    // filter.
    if (keys == nullptr && QCoreApplication::instance() != nullptr) {
        keys = new ContextMenuKeys(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(keys);
    }
}

QAction* AddWindowAction(QWidget* window, const QString& text, const QList<QKeySequence>& keys) {
    auto* action = new QAction(text, window);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // The shortcut works only once the action belongs to a widget; being its child is not enough.
    window->addAction(action);
    return action;
}

void ShowValue(QLabel* label, const QString& value) {
    label->setText(value);
    label->setAccessibleDescription(value);
}

QColor AskedTextColour(const QWidget* control) {
    return control->property(kAskedColour).value<QColor>();
}

AfterFirstPaint::AfterFirstPaint(QWidget* window) : QObject(window) {
    window->installEventFilter(this);
}

void AfterFirstPaint::Add(std::function<void()> step) {
    steps_.push_back(std::move(step));
}

void AfterFirstPaint::Glyph(QPushButton* button, std::function<QIcon()> glyph) {
    QPixmap blank(16, 16);
    // A new QPixmap has undefined contents until it is filled.
    blank.fill(Qt::transparent);
    button->setIcon(QIcon(blank));
    // The step keeps a plain pointer, so the button must live until the step has run.
    Add([button, glyph = std::move(glyph)] { button->setIcon(glyph()); });
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !steps_.empty()) {
        // The filter runs before the window handles the paint, so the steps wait for the event
        // loop. With this object as context, the timer is dropped if the window goes first.
        QTimer::singleShot(0, this, [this] {
            // The queue is emptied before the steps run: a second timer from another paint finds
            // nothing, and a step added by a step waits for the next paint.
            for (const auto& step : std::exchange(steps_, {}))
                step();
        });
    }
    return QObject::eventFilter(watched, event);
}

void NameDefaultButton(QWidget* window, QPushButton* named) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        // In a dialog, an auto-default button takes over Enter when it gets the focus, whatever
        // the default button is.
        button->setAutoDefault(false);
        button->setDefault(button == named);
    }
}

}  // namespace korvath
