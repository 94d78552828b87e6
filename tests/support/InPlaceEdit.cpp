/*
 * Finds a tree node by walking the model row by row, and opens its editor with a simulated F2
 * press, polling until a visible line edit appears.
 */
#include "InPlaceEdit.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace testing {

QModelIndex TreeNode(const QTreeView& tree, std::initializer_list<int> path) {
    QModelIndex node;
    for (const int row : path) {
        node = tree.model()->index(row, 0, node);
        // Stops at the first missing row, since an invalid index also means the root: {9, 0}
        // without a row 9 would otherwise give top-level row 0.
        if (!node.isValid())
            break;
    }
    return node;
}

QLineEdit* OpenInPlaceEditor(QTreeView& tree, const QModelIndex& node) {
    tree.scrollTo(node);
    tree.setCurrentIndex(node);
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
