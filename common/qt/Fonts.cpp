#include "Fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <cmath>

namespace korvath {

namespace {

void InstallFontSubstitutes() {
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
    QFont::insertSubstitution("Wingdings", "Symbola");
    // The windows' fixed geometry was laid out for a narrow sans of Arial's widths; the wider
    // default sans of many desktops would cut captions off, so Liberation Sans comes first.
    QFont::insertSubstitutions(
        "MS Sans Serif",
        {"Liberation Sans", QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
}

// Called by every font maker below, so that all fonts map the faces the same way.
void EnsureSubstitutes() {
    static const bool installed = [] {
        InstallFontSubstitutes();
        return true;
    }();
    (void)installed;
}
}  // namespace

QFont WindowFont() {
    EnsureSubstitutes();
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    return font;
}

QFont PixelFont(const QString& face, int pixels, bool bold) {
    EnsureSubstitutes();
    QFont font(face);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont CellFont(const QString& face, int cellHeight, bool bold, bool italic) {
    EnsureSubstitutes();
    // The ratio of cell height to pixel size depends on the face only, so it is measured once
    // per face and style at a large size and reused.
    static QHash<QString, double> ratios;
    const QString key = face + (bold ? "/b" : "/") + (italic ? "i" : "");
    QFont font(face);
    font.setBold(bold);
    font.setItalic(italic);
    auto it = ratios.find(key);
    if (it == ratios.end()) {
        QFont probe = font;
        probe.setPixelSize(1000);
        const QFontMetricsF m(probe);
        const double cell = m.ascent() + m.descent();
        it = ratios.insert(key, cell > 0 ? cell / 1000.0 : 1.0);
    }
    const int pixels = std::max(1, static_cast<int>(std::lround(cellHeight / it.value())));
    font.setPixelSize(pixels);
    return font;
}

}  // namespace korvath
