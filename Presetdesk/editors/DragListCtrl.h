#pragma once
// A list whose rows the user drags up or down to put them into a new order. The list does not
// move the row itself: after a drop it tells the owner where the row came from and before which
// row it was dropped, and the owner stores the order and fills the list again.

#include "TesListCtrl.h"

#include <QList>
#include <cstdint>

class CDragListCtrl : public CTesListCtrl {
    Q_OBJECT
public:
    explicit CDragListCtrl(QWidget* parent = nullptr);

    // The row at the start of the drag.
    int GetDragIndex() const { return m_nDragIndex; }
    // The row the drag was dropped on, or the number of rows below the last one; -1 before a
    // drop.
    int GetDropIndex() const { return m_nDropIndex; }
    // Ends a drag of row `from` dropped at `to`, as the mouse does.
    void Drop(int from, int to);

    // The order after moving the entry at `from` to `to`, both cut to the last index: dragged
    // down it lands behind the row it was dropped on, dragged up in front of it.
    static QList<uint32_t> Reordered(const QList<uint32_t>& order, int from, int to);

signals:
    // A drop is done (the owner's notification code 7).
    void dropped();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dropEvent(QDropEvent* event) override;

private:
    int m_nDragIndex = -1;
    int m_nDropIndex = -1;
};
