#pragma once
// The army tree's view: a tree view whose drags carry what the model gives for the node dragged,
// and which tells the window when a node went to another program by a move (the window then
// takes it out of its army, as a cut).

#include <QTreeView>
#include <functional>

namespace ordovan {

class ArmyTreeView : public QTreeView {
public:
    using QTreeView::QTreeView;

    std::function<void(const QModelIndex& node)> movedAway;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

}  // namespace ordovan
