#pragma once
// Whether a window's captions fit: every label's and button's text within its control, and no
// two controls of one parent overlapping.

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <utility>
#include <vector>

namespace testing {

// The captions a window cuts: a label's or a button's text wider than the room its control
// gives it, and controls side by side that overlap ("Label3 cut: 'Points / Model' 84 > 80").
inline QStringList CutCaptions(QWidget* window) {
    QStringList cut;
    const auto room = [](const QWidget* w, const QString& text, int extra) {
        const int needed = w->fontMetrics().horizontalAdvance(QString(text).remove('&')) + extra;
        return std::pair{needed, w->contentsRect().width()};
    };
    std::vector<QWidget*> shown;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        std::pair<int, int> fit{0, 0};
        if (auto* label = qobject_cast<QLabel*>(w);
            label != nullptr && !label->wordWrap() && label->textFormat() != Qt::RichText) {
            fit = room(label, label->text(), 0);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // The caption beside its icon, inside the button's frame.
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            fit = room(button, button->text(), icon + 6);
        } else {
            continue;
        }
        if (fit.first > fit.second)
            cut << QString("%1 cut: %2 > %3").arg(w->objectName()).arg(fit.first).arg(fit.second);
        shown.push_back(w);
    }
    // Controls of one parent do not overlap.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->parentWidget() == shown[j]->parentWidget() &&
                shown[i]->geometry().intersects(shown[j]->geometry()))
                cut << shown[i]->objectName() + " overlaps " + shown[j]->objectName();
    return cut;
}

}  // namespace testing
