#pragma once
// What the player made of the army tree: which nodes are expanded, which is
// selected, how far the tree is scrolled. The tree is rebuilt from the army after every change;
// its state is taken before and put back after, each node found again by the record it stands
// for (its line's record), not by its place or its text.

#include <QModelIndex>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "ordovan/core/ArmyDocument.h"
#include "ordovan/core/ArmyTree.h"

class QTreeView;

namespace ordovan {

class ArmyTreeModel;

// A node's identity across rebuilds: its level and its record (the group's index, the unit's
// or squad's Id); for the lines below a squad, the squad's Id and the line's place under it.
struct TreeNodeKey {
    int level = 0;
    RecordId record = 0;
    int row = -1;
    bool operator==(const TreeNodeKey&) const = default;
};

struct TreeNodeKeyHash {
    std::size_t operator()(const TreeNodeKey& k) const {
        return std::hash<RecordId>()(k.record) * 31 + static_cast<std::size_t>(k.level) * 7 +
               static_cast<std::size_t>(k.row);
    }
};

struct TreeState {
    std::unordered_map<TreeNodeKey, bool, TreeNodeKeyHash> expanded;  // nodes with children
    std::vector<TreeNodeKey> selected;  // the selected node, then each of its parents
    int scroll = 0;
};

TreeState CaptureTreeState(const QTreeView& tree, const ArmyTreeModel& model);
// Puts the state back on a tree just filled. Nodes the state does not know (new ones) are
// expanded when `expandNew`. The selection falls back to the nearest parent still there (its
// group, when the unit is gone).
void RestoreTreeState(QTreeView& tree, const ArmyTreeModel& model, const TreeState& state,
                      bool expandNew);

// Follows a step of a few units on a tree that showed the army before it: each splice's units
// are replaced by rows of their own, the nodes kept keep their expansion and the selection,
// a unit put back in place of one taken out gets its expansion, and new nodes are expanded
// when `expandNew`. False when the tree must be built again instead (a group's node comes or
// goes, or the tree did not show the army before the step).
bool FollowSplices(QTreeView& tree, ArmyTreeModel& model, const ComVars& vars,
                   const std::vector<DocumentChange::Splice>& splices, bool expandNew);

}  // namespace ordovan
