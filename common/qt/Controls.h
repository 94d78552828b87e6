#pragma once
// Controls placed at the absolute positions the windows are laid out with, each named after
// its design name (its objectName), so tests find it with findChild.

#include <QColor>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace korvath {

QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& text, int x, int y);
QPushButton* PlaceButton(QWidget* parent, const QString& name, const QString& text, QRect geometry);
// A panel with a lowered bevel.
QFrame* PlacePanel(QWidget* parent, const QString& name, QRect geometry);
// The colour of a control's text, by its palette (a style sheet would set up Qt's style sheet
// machinery for the whole window the first time).
void SetTextColour(QWidget* control, const QColor& colour);

}  // namespace korvath
