#include "ArmyTreeModel.h"

#include <array>

#include "common/qt/DisplayText.h"

namespace ordovan {

ArmyTreeModel::ArmyTreeModel(QObject* parent) : QAbstractItemModel(parent) {
    Link();
}

void ArmyTreeModel::Show(ArmyTreeTexts texts) {
    beginResetModel();
    texts_ = std::move(texts);
    Link();
    endResetModel();
}

void ArmyTreeModel::Clear() {
    Show(ArmyTreeTexts{});
}

// The lines come depth-first, each one level below its parent at most; their parents and
// children are found in one pass and laid out as lists (children_), so that a row of a node
// is one look-up.
void ArmyTreeModel::Link() {
    const auto& lines = texts_.lines;
    const std::uint32_t root = static_cast<std::uint32_t>(lines.size());
    parent_.assign(lines.size() + 1, root);
    row_.assign(lines.size() + 1, 0);
    childCount_.assign(lines.size() + 1, 0);
    childStart_.assign(lines.size() + 1, 0);
    std::array<std::uint32_t, 6> open{};  // the last line seen at each level
    for (std::uint32_t i = 0; i < root; ++i) {
        const int level = lines[i].level;
        const std::uint32_t p = level <= 0 ? root : open[static_cast<std::size_t>(level - 1)];
        parent_[i] = p;
        row_[i] = childCount_[p]++;  // depth-first: a parent's children come in their order
        if (level >= 0 && level < static_cast<int>(open.size()))
            open[static_cast<std::size_t>(level)] = i;
    }
    std::uint32_t start = 0;
    for (std::size_t n = 0; n <= lines.size(); ++n) {
        childStart_[n] = start;
        start += childCount_[n];
    }
    children_.assign(lines.size(), 0);
    for (std::uint32_t i = 0; i < root; ++i)
        children_[childStart_[parent_[i]] + row_[i]] = i;
}

std::uint32_t ArmyTreeModel::NodeOf(const QModelIndex& parent) const {
    return parent.isValid() ? static_cast<std::uint32_t>(parent.internalId())
                            : static_cast<std::uint32_t>(texts_.lines.size());
}

QModelIndex ArmyTreeModel::IndexOfLine(std::size_t line) const {
    return line < texts_.lines.size() ? createIndex(static_cast<int>(row_[line]), 0, line)
                                      : QModelIndex();
}

int ArmyTreeModel::LevelOf(const QModelIndex& index) const {
    return index.isValid() ? texts_.lines[LineOf(index)].level : -1;
}

RecordId ArmyTreeModel::RecordOf(const QModelIndex& index) const {
    return index.isValid() ? texts_.lines[LineOf(index)].record : 0;
}

QModelIndex ArmyTreeModel::Find(int level, RecordId record) const {
    if (level > 2)
        return {};
    for (std::size_t i = 0; i < texts_.lines.size(); ++i) {
        if (texts_.lines[i].level == level && texts_.lines[i].record == record)
            return IndexOfLine(i);
    }
    return {};
}

void ArmyTreeModel::SetText(const QModelIndex& index, std::string_view text) {
    if (!index.isValid())
        return;
    TreeLine& line = texts_.lines[LineOf(index)];
    line.start = static_cast<std::uint32_t>(texts_.text.size());
    line.size = static_cast<std::uint32_t>(text.size());
    texts_.text += text;
    emit dataChanged(index, index);
}

QModelIndex ArmyTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const std::uint32_t node = NodeOf(parent);
    if (row < 0 || column != 0 || static_cast<std::uint32_t>(row) >= childCount_[node])
        return {};
    return createIndex(row, 0, children_[childStart_[node] + static_cast<std::uint32_t>(row)]);
}

QModelIndex ArmyTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    return IndexOfLine(parent_[LineOf(child)]);
}

int ArmyTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(childCount_[NodeOf(parent)]);
}

int ArmyTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool ArmyTreeModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant ArmyTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const TreeLine& line = texts_.lines[LineOf(index)];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return korvath::ToDisplay(texts_.Text(line));
        case kRecordRole:
            return line.level <= 2 ? QVariant::fromValue<qulonglong>(line.record) : QVariant();
        default:
            return {};
    }
}

bool ArmyTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    emit Edited(index, value.toString());
    return true;
}

// Every line opens the editor, as the tree always did; the window keeps only a unit's new name.
Qt::ItemFlags ArmyTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

}  // namespace ordovan
