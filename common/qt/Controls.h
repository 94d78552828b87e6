#pragma once
// Controls placed at the absolute positions the windows are laid out with, each named after
// its design name (its objectName), so tests find it with findChild.

#include <QColor>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace korvath {

QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& text, int x, int y);
QPushButton* PlaceButton(QWidget* parent, const QString& name, const QString& text, QRect geometry);
// A panel with a lowered bevel.
QFrame* PlacePanel(QWidget* parent, const QString& name, QRect geometry);
// Work that waits until a window has been painted once (decoding its icon, drawing glyphs), so
// that the window shows sooner. Runs each step once, from the event loop after the first paint.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(QWidget* window);
    void Add(std::function<void()> step);
    // The button shows a blank glyph of the same size until `glyph` is drawn.
    void Glyph(QPushButton* button, std::function<QIcon()> glyph);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::function<void()>> steps_;
};

// The colour of a control's text, by its palette (a style sheet would set up Qt's style sheet
// machinery for the whole window the first time): the colour asked for, or on a dark palette
// where it would not read, the same hue made lighter until it does (korvath::ReadableOn
// against the background it is drawn on); again whenever the desktop's palette changes.
void SetTextColour(QWidget* control, const QColor& colour);
// A label that shows a value (a price, a size): its text, and the same as its description, so
// that a screen reader reads the label's name (what it shows) and then the value.
void ShowValue(QLabel* label, const QString& value);

// Enter in the window presses `named` (nullptr: nothing) and no other button: a button with
// the keyboard is pressed by Space, so that a window offering a change never makes it on
// Enter alone. For every push button the window holds now.
void NameDefaultButton(QWidget* window, QPushButton* named);

// A command of the window, added to its actions: its keys work while the window is active (and
// it shows in the window's context menu when that lists the window's actions).
QAction* AddWindowAction(QWidget* window, const QString& text, const QList<QKeySequence>& keys);

// Shift+F10 opens the context menu of the control that has the keyboard, as the Menu key does
// (at its current item, for a list or tree), in every window of the program. Idempotent.
void UseContextMenuKeys();

// The colour SetTextColour was last asked for (invalid when never).
QColor AskedTextColour(const QWidget* control);

}  // namespace korvath
