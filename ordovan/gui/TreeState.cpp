#include "TreeState.h"

#include <QScrollBar>
#include <functional>

#include "common/qt/DisplayText.h"

namespace ordovan {

namespace {

constexpr int kRecordRole = Qt::UserRole;

// Calls `visit` on every node with its key, parents before children.
void Walk(QTreeWidgetItem* item, int level, const TreeNodeKey& parent, int index,
          const std::function<void(QTreeWidgetItem*, const TreeNodeKey&)>& visit) {
    TreeNodeKey key{level, 0, -1};
    if (level <= 2) {
        key.record = NodeRecord(item);
    } else {
        key.record = parent.record;  // the squad's
        key.row = level == 3 ? index : (parent.row << 16) | index;
    }
    visit(item, key);
    for (int i = 0; i < item->childCount(); ++i)
        Walk(item->child(i), level + 1, key, i, visit);
}

void WalkTree(const QTreeWidget& tree,
              const std::function<void(QTreeWidgetItem*, const TreeNodeKey&)>& visit) {
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        Walk(tree.topLevelItem(i), 0, {}, i, visit);
}

}  // namespace

RecordId NodeRecord(const QTreeWidgetItem* item) {
    return item->data(0, kRecordRole).toULongLong();
}

TreeState CaptureTreeState(const QTreeWidget& tree) {
    TreeState state;
    const QTreeWidgetItem* current = tree.currentItem();
    WalkTree(tree, [&](QTreeWidgetItem* item, const TreeNodeKey& key) {
        if (item->childCount() > 0)
            state.expanded.emplace(key, item->isExpanded());
        if (item == current) {
            state.selected.push_back(key);
        }
    });
    // The selected node's parents, nearest first, for when the node itself is gone.
    if (current != nullptr) {
        for (const QTreeWidgetItem* p = current->parent(); p != nullptr; p = p->parent()) {
            int level = 0;
            for (const QTreeWidgetItem* q = p->parent(); q != nullptr; q = q->parent())
                ++level;
            if (level <= 2)
                state.selected.push_back({level, NodeRecord(p), -1});
        }
    }
    state.scroll = tree.verticalScrollBar()->value();
    return state;
}

void RestoreTreeState(QTreeWidget& tree, const TreeState& state, bool expandNew) {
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
    QTreeWidgetItem* selected = nullptr;
    std::size_t selectedRank = state.selected.size();
    WalkTree(tree, [&](QTreeWidgetItem* item, const TreeNodeKey& key) {
        if (perNode && item->childCount() > 0) {
            const auto known = state.expanded.find(key);
            item->setExpanded(known != state.expanded.end() ? known->second : expandNew);
        }
        for (std::size_t rank = 0; rank < selectedRank; ++rank) {
            if (state.selected[rank] == key) {
                selected = item;
                selectedRank = rank;
                break;
            }
        }
    });
    if (selected != nullptr)
        tree.setCurrentItem(selected);
    tree.verticalScrollBar()->setValue(state.scroll);
}

QTreeWidgetItem* FillTree(QTreeWidget& tree, const ArmyTreeTexts& texts) {
    tree.clear();
    QList<QTreeWidgetItem*> groups;
    std::array<QTreeWidgetItem*, 5> parents{};
    for (const TreeLine& line : texts.lines) {
        const QString text = korvath::ToDisplay(line.text);
        QTreeWidgetItem* item =
            line.level == 0 ? new QTreeWidgetItem(QStringList(text))
                            : new QTreeWidgetItem(parents[static_cast<std::size_t>(line.level - 1)],
                                                  QStringList(text));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (line.level <= 2)
            item->setData(0, kRecordRole, QVariant::fromValue<qulonglong>(line.record));
        parents[static_cast<std::size_t>(line.level)] = item;
        if (line.level == 0)
            groups.append(item);
    }
    tree.addTopLevelItems(groups);
    return groups.isEmpty() ? nullptr : groups.first();
}

QTreeWidgetItem* FindNode(const QTreeWidget& tree, int level, RecordId record) {
    QTreeWidgetItem* found = nullptr;
    WalkTree(tree, [&](QTreeWidgetItem* item, const TreeNodeKey& key) {
        if (found == nullptr && key.level == level && level <= 2 && key.record == record)
            found = item;
    });
    return found;
}

}  // namespace ordovan
