#pragma once
// The texts of a list widget's items, in order, for comparing what a window lists.

#include <QListWidget>
#include <QStringList>

namespace testing {

inline QStringList ListTexts(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

}  // namespace testing
