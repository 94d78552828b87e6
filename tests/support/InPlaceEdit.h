#pragma once
// The army tree as the player reaches it: a node by its place, and its in-place editor (F2 on
// the selected node).

#include <QModelIndex>
#include <QString>
#include <initializer_list>

class QLineEdit;
class QTreeView;

namespace testing {

// The node at that path of rows from the top (an invalid index when there is none).
QModelIndex TreeNode(const QTreeView& tree, std::initializer_list<int> path);
// The text a node shows.
inline QString NodeText(const QModelIndex& node) {
    return node.data().toString();
}

// Selects the node, presses F2 in the tree and gives the editor that opened (nullptr when none
// did). The editor is looked for in the tree itself, not by the keyboard focus, which another
// window may still hold for a moment after a dialog closed.
QLineEdit* OpenInPlaceEditor(QTreeView& tree, const QModelIndex& node);

}  // namespace testing
