#pragma once
// The army tree as the window shows it: a model over the lines the core builds (ArmyTreeTexts),
// kept as they are, one text buffer and a few numbers per line, instead of an item object per
// line. The view asks for the texts of the rows it draws only. The lines are a copy: nothing
// here points into the army, so a change of the army never leaves the tree reading freed
// records; the window shows new lines after every change.

#include <QAbstractItemModel>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ordovan/core/ArmyTree.h"

namespace ordovan {

class ArmyTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The record of a group, unit or squad node (TreeLine::record), as a qulonglong.
    static constexpr int kRecordRole = Qt::UserRole;

    explicit ArmyTreeModel(QObject* parent = nullptr);

    // Shows these lines instead of the ones before (a reset: the view forgets expansion and
    // selection; TreeState keeps them across).
    void Show(ArmyTreeTexts texts);
    void Clear();

    std::size_t LineCount() const { return texts_.lines.size(); }
    const TreeLine& Line(std::size_t line) const { return texts_.lines[line]; }
    std::string_view Text(std::size_t line) const { return texts_.Text(line); }
    bool HasChildLines(std::size_t line) const { return ChildCount(line) > 0; }
    int RowOf(std::size_t line) const;
    // The line an index stands for (a valid index of this model) and back.
    std::size_t LineOf(const QModelIndex& index) const {
        return numbered_ ? lineOf_[index.internalId()] : index.internalId();
    }
    QModelIndex IndexOfLine(std::size_t line) const;
    // Replaces the units at rows at..at+count-1 of a group's node (0..4, which must be shown)
    // by the units whose lines (level 1 and below) are given, as rows removed and inserted:
    // the view keeps the expansion and the selection of every other node.
    void SpliceUnits(int group, int at, int count, const ArmyTreeTexts& units);
    // The first line of the child `row` of a node; the line after the node's last descendant
    // when it has no such child.
    std::size_t RowLine(const QModelIndex& node, int row) const;
    // The level of a node (0 group, 1 unit, 2 squad, 3 and 4 below), -1 for no node.
    int LevelOf(const QModelIndex& index) const;
    RecordId RecordOf(const QModelIndex& index) const;
    // The first node of that level standing for that record, or an invalid index.
    QModelIndex Find(int level, RecordId record) const;
    // Replaces the text of a node (a unit renamed in place).
    void SetText(const QModelIndex& index, std::string_view text);

    // Dragging and dropping units and squads, which the window decides: what a dragged node
    // carries (nullptr: nothing), and what a drop on a node (row -1) or before the child `row`
    // of a node does (true when it did something).
    std::function<QMimeData*(const QModelIndex& node)> dragData;
    std::function<bool(const QMimeData& data, Qt::DropAction action, const QModelIndex& parent,
                       int row)>
        dropData;
    // Why a drop there would place nothing ("" when there is nothing to say); nothing when it
    // would place the records. A drag over such a place is not accepted: its source keeps
    // what it carries.
    std::function<std::optional<std::string>(const QMimeData& data, Qt::DropAction action,
                                             const QModelIndex& parent, int row)>
        dropRefusal;
    // The refusal of the place the drag was last over.
    const std::optional<std::string>& LastDropRefusal() const { return lastDropRefusal_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;

signals:
    // The player typed this text in the tree's editor; the node keeps its text until the
    // window decides (SetText, or new lines).
    void Edited(const QModelIndex& index, const QString& text);

private:
    std::uint32_t NodeOf(const QModelIndex& parent) const;
    std::uint32_t ChildCount(std::size_t node) const {
        return childStart_[node + 1] - childStart_[node];
    }
    void Link();

    ArmyTreeTexts texts_;
    // Per line, and for the root after the last line: the parent's line (the root's for a
    // group) and where its children's lines start in children_ (they end where the next
    // node's start; one more entry closes the root's). A node's children stand in children_
    // in line order, so a line's row under its parent is found by a binary search there: an
    // army's tree has millions of lines, and every array per line costs megabytes.
    std::vector<std::uint32_t> parent_;
    std::vector<std::uint32_t> childStart_;
    std::vector<std::uint32_t> children_;
    // An index names its node by an identity that stays while the node does (the view keeps
    // indexes across rows inserted and removed): per line its identity, per identity its line
    // (kGone once the node went). A new set of lines numbers them afresh.
    static constexpr std::uint32_t kGone = static_cast<std::uint32_t>(-1);
    // Until the first splice (numbered_ false) a line's identity is its number, and neither
    // table is kept.
    std::vector<std::uint32_t> idOf_;
    std::vector<std::uint32_t> lineOf_;
    bool numbered_ = false;
    void NumberAfresh();
    // Makes the tables, each line its own identity, before lines move.
    void KeepIdentities();
    std::uint32_t IdOf(std::size_t line) const {
        return numbered_ ? idOf_[line] : static_cast<std::uint32_t>(line);
    }
    // The first line after the line's last descendant.
    std::size_t SubtreeEnd(std::size_t line) const;
    mutable std::optional<std::string> lastDropRefusal_;
};

}  // namespace ordovan
