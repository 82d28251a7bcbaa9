#include "DragListCtrl.h"

#include <QDropEvent>
#include <QTimer>

CDragListCtrl::CDragListCtrl(QWidget* parent) : CTesListCtrl(true, true, false, true, parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
}

void CDragListCtrl::startDrag(Qt::DropActions supportedActions) {
    QTreeWidgetItem* item = currentItem();
    m_nDragIndex = item ? indexOfTopLevelItem(item) : -1;
    m_nDropIndex = -1;
    CTesListCtrl::startDrag(supportedActions);
}

void CDragListCtrl::dropEvent(QDropEvent* event) {
    // The row under the point a little below the mouse, as a drop between two rows means the
    // lower one.
    const QPoint point = event->position().toPoint() + QPoint(0, 10);
    QTreeWidgetItem* item = itemAt(point);
    const int to = item ? indexOfTopLevelItem(item) : GetItemCount();
    // The rows stay where they are; a copy action keeps the source row too.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const int from = m_nDragIndex;
    // The owner fills the list again, which must wait until the drag has ended.
    QTimer::singleShot(0, this, [this, from, to] { Drop(from, to); });
}

void CDragListCtrl::Drop(int from, int to) {
    m_nDragIndex = from;
    m_nDropIndex = to;
    emit dropped();
}

QList<uint32_t> CDragListCtrl::Reordered(const QList<uint32_t>& order, int from, int to) {
    const int last = int(order.size()) - 1;
    if (last < 0)
        return order;
    from = qBound(0, from, last);
    to = qBound(0, to, last);
    if (from == to)
        return order;
    QList<uint32_t> moved = order;
    moved.move(from, to);
    return moved;
}
