#include "InPlaceEdit.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace testing {

QLineEdit* OpenInPlaceEditor(QTreeWidget& tree, QTreeWidgetItem* item) {
    tree.scrollToItem(item);
    tree.setCurrentItem(item);
    tree.window()->activateWindow();
    (void)QTest::qWaitForWindowActive(tree.window());
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_F2);
    // An editor closed before stays hidden until its deferred deletion.
    for (int waited = 0; waited < 3000; waited += 10) {
        for (QLineEdit* editor : tree.viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible())
                return editor;
        }
        QTest::qWait(10);
    }
    return nullptr;
}

}  // namespace testing
