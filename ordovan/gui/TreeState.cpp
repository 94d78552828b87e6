/*
 * Carries the army tree's expansion, selection and scroll position over a change of the army. One
 * walk over the model's lines gives each a key made from its record, and state is stored and
 * looked up under those keys. For a full rebuild, state is captured before the model is refilled
 * and put back after; a change of a few units swaps just the rows concerned, or answers false so
 * that the caller rebuilds.
 */
#include "TreeState.h"

#include <QScrollBar>
#include <QTreeView>
#include <array>

#include "ordovan/gui/ArmyTreeModel.h"

namespace ordovan {

namespace {

// Calls `visit` on every line with its key, parents before children (on the lines from a
// unit's or a group's first up to `to`).
template <typename Visit>
void WalkLines(const ArmyTreeModel& model, Visit&& visit, std::size_t from = 0,
               std::size_t to = static_cast<std::size_t>(-1)) {
    // A line below level 2 takes its record from the parent's entry here, so a walk must begin on
    // a line of level 2 or less.
    std::array<TreeNodeKey, 6> open{};  // the key of the last line at each level
    for (std::size_t i = from; i < std::min(to, model.LineCount()); ++i) {
        const TreeLine& line = model.Line(i);
        const auto level = static_cast<std::size_t>(std::clamp(static_cast<int>(line.level), 0, 5));
        TreeNodeKey key{line.level, line.record, -1};
        if (line.level > 2) {
            const TreeNodeKey& parent = open[level - 1];
            key.record = parent.record;  // the squad's
            // The parent's place goes into the high bits: place 2 under a level 3 line at place 1
            // gives (1 << 16) | 2 = 65538, distinct from place 2 under its neighbour.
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
    const std::size_t currentLine = current.isValid() ? model.LineOf(current) : model.LineCount();
    WalkLines(model, [&](std::size_t line, const TreeNodeKey& key) {
        if (model.HasChildLines(line))
            state.expanded.emplace(key, tree.isExpanded(model.IndexOfLine(line)));
        if (line == currentLine)
            state.selected.push_back(key);
    });
    // The selected node's parents, nearest first, for when the node itself is gone.
    for (QModelIndex p = current.parent(); p.isValid(); p = p.parent()) {
        // Deeper parents are left out: their keys need a row as well as a record.
        if (model.LevelOf(p) <= 2)
            state.selected.push_back({model.LevelOf(p), model.RecordOf(p), -1});
    }
    state.scroll = tree.verticalScrollBar()->value();
    return state;
}

void RestoreTreeState(QTreeView& tree, const ArmyTreeModel& model, const TreeState& state,
                      bool expandNew) {
    // With no known nodes both stay true: expandNew then expands everything, and without it the
    // tree stays as filled.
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
        // Rank 0 is the node itself, higher ranks are parents further out. Only better ranks than
        // the best so far are tried, so a unit at rank 1 replaces its group at rank 2.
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
    // Comes last, since expanding changes the scroll range and setting the current node can scroll
    // the view.
    tree.verticalScrollBar()->setValue(state.scroll);
}

bool FollowSplices(QTreeView& tree, ArmyTreeModel& model, const ComVars& vars,
                   const std::vector<DocumentChange::Splice>& splices, bool expandNew) {
    // All groups are checked before the first splice touches the model.
    for (const DocumentChange::Splice& s : splices) {
        if (!model.Find(0, static_cast<RecordId>(s.group)).isValid() ||
            vars.GroupList[static_cast<std::size_t>(s.group)].Empty())
            return false;  // a group node comes or goes: the whole tree is built again
    }
    for (const DocumentChange::Splice& s : splices) {
        const Chain<UnitRec>& chain = vars.GroupList[static_cast<std::size_t>(s.group)];
        const QModelIndex group = model.Find(0, static_cast<RecordId>(s.group));
        const int at = static_cast<int>(s.at);
        const int removed = static_cast<int>(s.removed);
        if (at + removed > model.rowCount(group))
            return false;
        // The lines of the units put in, and the expansion of the nodes they replace.
        ArmyTreeTexts lines;
        // Gathered before this splice changes any row, so a missing unit leaves its rows as they
        // were.
        for (const RecordId id : s.added) {
            const UnitRec* unit = FindRecord(chain, id);
            if (unit == nullptr)
                return false;
            AddUnitToTree(vars, *unit, lines);
        }
        std::unordered_map<TreeNodeKey, bool, TreeNodeKeyHash> expanded;
        // Must be read before SpliceUnits takes these rows out; the keys hold Ids, so a unit put
        // back under the same Id finds its entry.
        if (removed > 0) {
            WalkLines(
                model,
                [&](std::size_t line, const TreeNodeKey& key) {
                    if (model.HasChildLines(line))
                        expanded.emplace(key, tree.isExpanded(model.IndexOfLine(line)));
                },
                model.RowLine(group, at), model.RowLine(group, at + removed));
        }
        model.SpliceUnits(s.group, at, removed, lines);
        const std::size_t first = model.RowLine(group, at);
        WalkLines(
            model,
            [&](std::size_t line, const TreeNodeKey& key) {
                if (!model.HasChildLines(line))
                    return;
                const auto known = expanded.find(key);
                // Rows just inserted start collapsed, so only expansion has to be applied.
                if (known != expanded.end() ? known->second : expandNew)
                    tree.setExpanded(model.IndexOfLine(line), true);
            },
            first, first + lines.lines.size());
    }
    return true;
}

}  // namespace ordovan
