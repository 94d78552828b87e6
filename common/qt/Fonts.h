#pragma once
// The faces the windows and printouts name, mapped to fonts this system has:
// "Arial" -> Liberation Sans, "Comic Sans MS" -> Comic Neue, "MS Sans Serif" -> Liberation Sans
// (else the system sans); "Wingdings" is drawn with Symbola (see PainterCanvas for its two
// symbols).

#include <QFont>
#include <QString>

namespace korvath {

// Every font made here maps its face through the substitutes above (registered with Qt on the
// first font made, once the application object exists).

// The window font: "MS Sans Serif" of 8 points.
QFont WindowFont();
// A font of the given face whose em height is `pixels` pixels.
QFont PixelFont(const QString& face, int pixels, bool bold = false);
// A font whose character cell (ascent + descent) is `cellHeight` pixels of the device it is
// used on.
QFont CellFont(const QString& face, int cellHeight, bool bold, bool italic);

}  // namespace korvath
