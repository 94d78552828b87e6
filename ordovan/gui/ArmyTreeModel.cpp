#include "ArmyTreeModel.h"

#include <QMimeData>
#include <algorithm>
#include <array>

#include "common/qt/DisplayText.h"
#include "ordovan/core/ArmyClipboard.h"

namespace ordovan {

ArmyTreeModel::ArmyTreeModel(QObject* parent) : QAbstractItemModel(parent) {
    NumberAfresh();
    Link();
}

void ArmyTreeModel::Show(ArmyTreeTexts texts) {
    beginResetModel();
    texts_ = std::move(texts);
    NumberAfresh();
    Link();
    endResetModel();
}

void ArmyTreeModel::NumberAfresh() {
    // Until the first splice each line is its own identity: a tree shown afresh keeps no
    // table of them (two numbers per line of an army of millions of lines).
    idOf_.clear();
    idOf_.shrink_to_fit();
    lineOf_.clear();
    lineOf_.shrink_to_fit();
    numbered_ = false;
}

void ArmyTreeModel::KeepIdentities() {
    if (numbered_)
        return;
    idOf_.resize(texts_.lines.size());
    for (std::size_t i = 0; i < idOf_.size(); ++i)
        idOf_[i] = static_cast<std::uint32_t>(i);
    lineOf_ = idOf_;
    numbered_ = true;
}

std::size_t ArmyTreeModel::SubtreeEnd(std::size_t line) const {
    const int level = texts_.lines[line].level;
    std::size_t end = line + 1;
    while (end < texts_.lines.size() && texts_.lines[end].level > level)
        ++end;
    return end;
}

std::size_t ArmyTreeModel::RowLine(const QModelIndex& node, int row) const {
    return row < rowCount(node) ? LineOf(index(row, 0, node)) : SubtreeEnd(LineOf(node));
}

void ArmyTreeModel::SpliceUnits(int group, int at, int count, const ArmyTreeTexts& units) {
    const QModelIndex groupNode = Find(0, static_cast<RecordId>(group));
    if (!groupNode.isValid())
        return;
    KeepIdentities();
    const std::size_t from = RowLine(groupNode, at);
    const auto relink = [this, from] {
        for (std::size_t i = from; i < idOf_.size(); ++i)  // the lines before stay where they were
            lineOf_[idOf_[i]] = static_cast<std::uint32_t>(i);
        Link();
    };
    if (count > 0) {
        const std::size_t to = RowLine(groupNode, at + count);
        beginRemoveRows(groupNode, at, at + count - 1);
        for (std::size_t i = from; i < to; ++i)
            lineOf_[idOf_[i]] = kGone;
        texts_.lines.erase(texts_.lines.begin() + static_cast<std::ptrdiff_t>(from),
                           texts_.lines.begin() + static_cast<std::ptrdiff_t>(to));
        idOf_.erase(idOf_.begin() + static_cast<std::ptrdiff_t>(from),
                    idOf_.begin() + static_cast<std::ptrdiff_t>(to));
        relink();
        endRemoveRows();
    }
    int added = 0;
    for (const TreeLine& line : units.lines)
        added += line.level == 1 ? 1 : 0;
    if (added == 0)
        return;
    beginInsertRows(groupNode, at, at + added - 1);
    const auto offset = static_cast<std::uint32_t>(texts_.text.size());
    texts_.text += units.text;
    std::vector<TreeLine> lines = units.lines;
    std::vector<std::uint32_t> ids(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i].start += offset;
        ids[i] = static_cast<std::uint32_t>(lineOf_.size());
        lineOf_.push_back(kGone);
    }
    texts_.lines.insert(texts_.lines.begin() + static_cast<std::ptrdiff_t>(from), lines.begin(),
                        lines.end());
    idOf_.insert(idOf_.begin() + static_cast<std::ptrdiff_t>(from), ids.begin(), ids.end());
    relink();
    endInsertRows();
}

void ArmyTreeModel::Clear() {
    Show(ArmyTreeTexts{});
}

// The lines come depth-first, each one level below its parent at most; their parents and
// children are found in one pass and laid out as lists (children_), so that a row of a node
// is one look-up.
void ArmyTreeModel::Link() {
    const auto& lines = texts_.lines;
    const auto root = static_cast<std::uint32_t>(lines.size());
    parent_.assign(lines.size() + 1, root);
    childStart_.assign(lines.size() + 2, 0);
    std::array<std::uint32_t, 6> open{};  // the last line seen at each level
    for (std::uint32_t i = 0; i < root; ++i) {
        const int level = lines[i].level;
        const std::uint32_t p = level <= 0 ? root : open[static_cast<std::size_t>(level - 1)];
        parent_[i] = p;
        ++childStart_[p + 1];  // counted one place on, summed into starts below
        if (level >= 0 && level < static_cast<int>(open.size()))
            open[static_cast<std::size_t>(level)] = i;
    }
    for (std::size_t n = 1; n < childStart_.size(); ++n)
        childStart_[n] += childStart_[n - 1];  // childStart_[n]: where node n's children start
    // Each line goes to the end of its parent's range, taken from the back, so that the
    // children stand in line order; each parent's end moves down to its start meanwhile,
    // which leaves every start one place on.
    children_.assign(lines.size(), 0);
    for (std::uint32_t i = root; i-- > 0;)
        children_[--childStart_[parent_[i] + 1]] = i;
    for (std::size_t n = 0; n + 1 < childStart_.size(); ++n)
        childStart_[n] = childStart_[n + 1];
    childStart_.back() = root;
}

int ArmyTreeModel::RowOf(std::size_t line) const {
    const std::uint32_t p = parent_[line];
    const auto first = children_.begin() + childStart_[p];
    const auto last = children_.begin() + childStart_[p + 1];
    return static_cast<int>(std::lower_bound(first, last, static_cast<std::uint32_t>(line)) -
                            first);
}

std::uint32_t ArmyTreeModel::NodeOf(const QModelIndex& parent) const {
    return parent.isValid() ? static_cast<std::uint32_t>(LineOf(parent))
                            : static_cast<std::uint32_t>(texts_.lines.size());
}

QModelIndex ArmyTreeModel::IndexOfLine(std::size_t line) const {
    return line < texts_.lines.size() ? createIndex(RowOf(line), 0, IdOf(line)) : QModelIndex();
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
    if (level == 0) {  // a group: among the root's children alone
        const std::size_t root = texts_.lines.size();
        for (std::uint32_t c = childStart_[root]; c < childStart_[root + 1]; ++c) {
            if (texts_.lines[children_[c]].record == record)
                return IndexOfLine(children_[c]);
        }
        return {};
    }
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
    if (row < 0 || column != 0 || static_cast<std::uint32_t>(row) >= ChildCount(node))
        return {};
    return createIndex(row, 0,
                       IdOf(children_[childStart_[node] + static_cast<std::uint32_t>(row)]));
}

QModelIndex ArmyTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    return IndexOfLine(parent_[LineOf(child)]);
}

int ArmyTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(ChildCount(NodeOf(parent)));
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
// Units and squads can be dragged; groups, units and squads take drops, and so does the tree
// outside its nodes (an empty army's, most of all): units dropped there go to their groups.
Qt::ItemFlags ArmyTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    const int level = LevelOf(index);
    if (level == 1 || level == 2)
        flags |= Qt::ItemIsDragEnabled;
    if (level <= 2)
        flags |= Qt::ItemIsDropEnabled;
    return flags;
}

QStringList ArmyTreeModel::mimeTypes() const {
    return {kUnitsMimeType, kSquadMimeType};
}

QMimeData* ArmyTreeModel::mimeData(const QModelIndexList& indexes) const {
    return indexes.isEmpty() || !dragData ? nullptr : dragData(indexes.first());
}

bool ArmyTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                    const QModelIndex& parent) const {
    lastDropRefusal_.reset();
    if (data == nullptr || !(data->hasFormat(kUnitsMimeType) || data->hasFormat(kSquadMimeType)))
        return false;
    if (dropRefusal)
        lastDropRefusal_ = dropRefusal(*data, action, parent, row);
    return !lastDropRefusal_;
}

bool ArmyTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                 const QModelIndex& parent) {
    return data != nullptr && dropData && dropData(*data, action, parent, row);
}

Qt::DropActions ArmyTreeModel::supportedDropActions() const {
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions ArmyTreeModel::supportedDragActions() const {
    return Qt::CopyAction | Qt::MoveAction;
}

}  // namespace ordovan
