#include "ArmyTreeView.h"

#include <QDrag>
#include <QMimeData>
#include <QPersistentModelIndex>

namespace ordovan {

void ArmyTreeView::startDrag(Qt::DropActions supportedActions) {
    const QPersistentModelIndex node = currentIndex();
    QMimeData* data = node.isValid() ? model()->mimeData({node}) : nullptr;
    if (data == nullptr)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // A move within this window is made by the drop; one into another program is finished here.
    if (drag->exec(supportedActions, Qt::MoveAction) == Qt::MoveAction &&
        drag->target() == nullptr && node.isValid() && movedAway)
        movedAway(node);
}

}  // namespace ordovan
