#include "ArmyTreeView.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QToolTip>

#include "ordovan/gui/ArmyTreeModel.h"

namespace ordovan {

void ArmyTreeView::mousePressEvent(QMouseEvent* event) {
    if (!indexAt(event->position().toPoint()).isValid()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
    }
    QTreeView::mousePressEvent(event);
}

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

void ArmyTreeView::dragMoveEvent(QDragMoveEvent* event) {
    QTreeView::dragMoveEvent(event);
    const auto* tree = qobject_cast<const ArmyTreeModel*>(model());
    const std::optional<std::string> refusal =
        tree != nullptr ? tree->LastDropRefusal() : std::nullopt;
    if (!event->isAccepted() && refusal && !refusal->empty())
        QToolTip::showText(viewport()->mapToGlobal(event->position().toPoint()),
                           QString::fromStdString(*refusal), viewport());
    else
        QToolTip::hideText();
}

void ArmyTreeView::dragLeaveEvent(QDragLeaveEvent* event) {
    QToolTip::hideText();
    QTreeView::dragLeaveEvent(event);
}

void ArmyTreeView::dropEvent(QDropEvent* event) {
    QToolTip::hideText();
    QTreeView::dropEvent(event);
    // A drop the window refused (or that did nothing) reports no action at all: its source,
    // in this program or another, keeps everything it carried.
    if (!event->isAccepted())
        event->setDropAction(Qt::IgnoreAction);
}

}  // namespace ordovan
