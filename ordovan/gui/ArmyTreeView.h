#pragma once
// The army tree's view: a tree view whose drags carry what the model gives for the node dragged,
// and which tells the window when a node went to another program by a move that program
// accepted (the window then takes it out of its army, as a cut). A drag over a place that
// would refuse it is not accepted there, and the reason shows beside the pointer.

#include <QTreeView>
#include <functional>

namespace ordovan {

class ArmyTreeView : public QTreeView {
public:
    using QTreeView::QTreeView;

    std::function<void(const QModelIndex& node)> movedAway;

protected:
    // A click in the tree outside its nodes leaves no node selected (nor current): what acts
    // on the selection, a paste most of all, then has none.
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace ordovan
