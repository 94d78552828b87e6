#include "TreeState.h"

#include <QScrollBar>
#include <QTreeView>
#include <array>

#include "ordovan/gui/ArmyTreeModel.h"

namespace ordovan {

namespace {

// Calls `visit` on every line with its key, parents before children.
template <typename Visit>
void WalkLines(const ArmyTreeModel& model, Visit&& visit) {
    std::array<TreeNodeKey, 6> open{};  // the key of the last line at each level
    for (std::size_t i = 0; i < model.LineCount(); ++i) {
        const TreeLine& line = model.Line(i);
        const auto level = static_cast<std::size_t>(std::clamp(static_cast<int>(line.level), 0, 5));
        TreeNodeKey key{line.level, line.record, -1};
        if (line.level > 2) {
            const TreeNodeKey& parent = open[level - 1];
            key.record = parent.record;  // the squad's
            key.row = line.level == 3 ? model.RowOf(i) : (parent.row << 16) | model.RowOf(i);
        }
        open[level] = key;
        visit(i, key);
    }
}

}  // namespace

TreeState CaptureTreeState(const QTreeView& tree, const ArmyTreeModel& model) {
    TreeState state;
    const QModelIndex current = tree.currentIndex();
    const std::size_t currentLine =
        current.isValid() ? ArmyTreeModel::LineOf(current) : model.LineCount();
    WalkLines(model, [&](std::size_t line, const TreeNodeKey& key) {
        if (model.HasChildLines(line))
            state.expanded.emplace(key, tree.isExpanded(model.IndexOfLine(line)));
        if (line == currentLine)
            state.selected.push_back(key);
    });
    // The selected node's parents, nearest first, for when the node itself is gone.
    for (QModelIndex p = current.parent(); p.isValid(); p = p.parent()) {
        if (model.LevelOf(p) <= 2)
            state.selected.push_back({model.LevelOf(p), model.RecordOf(p), -1});
    }
    state.scroll = tree.verticalScrollBar()->value();
    return state;
}

void RestoreTreeState(QTreeView& tree, const ArmyTreeModel& model, const TreeState& state,
                      bool expandNew) {
    bool allKnownExpanded = true;
    bool noneKnownExpanded = true;
    for (const auto& [key, expanded] : state.expanded) {
        allKnownExpanded = allKnownExpanded && expanded;
        noneKnownExpanded = noneKnownExpanded && !expanded;
    }
    // Every node alike (the common case): one call, not one per node.
    if (expandNew && allKnownExpanded)
        tree.expandAll();
    const bool perNode = !(expandNew ? allKnownExpanded : noneKnownExpanded);
    std::size_t selected = model.LineCount();
    std::size_t selectedRank = state.selected.size();
    WalkLines(model, [&](std::size_t line, const TreeNodeKey& key) {
        if (perNode && model.HasChildLines(line)) {
            const auto known = state.expanded.find(key);
            tree.setExpanded(model.IndexOfLine(line),
                             known != state.expanded.end() ? known->second : expandNew);
        }
        for (std::size_t rank = 0; rank < selectedRank; ++rank) {
            if (state.selected[rank] == key) {
                selected = line;
                selectedRank = rank;
                break;
            }
        }
    });
    if (selected < model.LineCount())
        tree.setCurrentIndex(model.IndexOfLine(selected));
    tree.verticalScrollBar()->setValue(state.scroll);
}

}  // namespace ordovan
