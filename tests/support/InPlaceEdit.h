#pragma once
// Opening a tree node's in-place editor as the player does (F2 on the selected node).

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace testing {

// Selects the node, presses F2 in the tree and gives the editor that opened (nullptr when none
// did). The editor is looked for in the tree itself, not by the keyboard focus, which another
// window may still hold for a moment after a dialog closed.
QLineEdit* OpenInPlaceEditor(QTreeWidget& tree, QTreeWidgetItem* item);

}  // namespace testing
