/*
 * Runs a multiple selection by hand on a QTreeWidget whose own selection mode is switched off. The
 * mouse and key handlers work out which items change, and they keep one order: the caret moves
 * silently with SetCaret(), the items are marked, and only then Announce() emits
 * currentItemChanged, so its receivers see the finished state. A left press stores the clicked
 * item, and the move or release that follows decides between a drag and a click. The anchor and
 * the clicked item are plain pointers to items of the tree, so they are dropped whenever rows go.
 */
#include "TreeCtrlEx.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>

CTreeCtrlEx::CTreeCtrlEx(bool checkBoxes, bool rootDecorated, QWidget* parent)
    : CTesTreeCtrl(checkBoxes, rootDecorated, parent) {
    // The selection is this class's own; the view only moves the caret.
    setSelectionMode(QAbstractItemView::NoSelection);
    connect(this, &QTreeWidget::itemCollapsed, this, &CTreeCtrlEx::OnCollapsed);
    // Deleted items must not stay behind as anchor or clicked item.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] {
        // Any removal drops them, whichever rows go: a removed parent takes its children along
        // without a signal for each. The next Shift range then starts from the caret.
        m_anchor = nullptr;
        m_clicked = nullptr;
        m_selectPending = false;
    });
    // clear() resets the model and announces no removed rows, so the reset needs a handler of its
    // own.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_anchor = nullptr;
        m_clicked = nullptr;
        m_selectPending = false;
    });
}

CTreeCtrlEx::~CTreeCtrlEx() {
    // The base clears its items after this class is gone.
    disconnect(model(), nullptr, this, nullptr);
}

// --- Selection -----------------------------------------------------------------------------

bool CTreeCtrlEx::IsVisibleItem(const QTreeWidgetItem* item) const {
    // Visible means not hidden and below expanded parents only; an item merely scrolled out of
    // view counts as visible. Null and items of another tree do not.
    if (!item || item->treeWidget() != this || item->isHidden())
        return false;
    for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
        if (!up->isExpanded() || up->isHidden())
            return false;
    }
    return true;
}

QTreeWidgetItem* CTreeCtrlEx::GetFirstSelected() const {
    for (QTreeWidgetItem* it = topLevelItemCount() ? topLevelItem(0) : nullptr; it;
         it = itemBelow(it)) {
        // The walk begins at the first top-level item even if that one is hidden; it is passed
        // over although it may be selected.
        if (it->isHidden())
            continue;
        if (it->isSelected())
            return it;
    }
    return nullptr;
}

// The search goes by the item's position, not by its selected state, so a loop may unselect an
// item and still go on from it, as ClearSelection() does. An item out of sight ends the loop.
QTreeWidgetItem* CTreeCtrlEx::GetNextSelected(QTreeWidgetItem* item) const {
    if (!IsVisibleItem(item))
        return nullptr;
    for (QTreeWidgetItem* it = itemBelow(item); it; it = itemBelow(it)) {
        if (it->isSelected())
            return it;
    }
    return nullptr;
}

int CTreeCtrlEx::GetSelectedCount() const {
    int n = 0;
    for (QTreeWidgetItem* it = GetFirstSelected(); it; it = GetNextSelected(it))
        ++n;
    return n;
}

bool CTreeCtrlEx::SelectItems(QTreeWidgetItem* from, QTreeWidgetItem* to) {
    const bool fromVisible = IsVisibleItem(from);
    const bool toVisible = IsVisibleItem(to);
    if (!fromVisible && !toVisible)
        return false;
    // With one end out of sight the range is the other end alone, not the rest of the tree.
    if (!fromVisible)
        from = to;
    if (!toVisible)
        to = from;
    SetCaret(to);
    // One pass from top to bottom, where the first end met opens the range and the other closes
    // it, so the order of the two does not matter. With items A to D, from = C and to = A: A opens
    // and is selected, B is selected, C is selected and closes, D is unselected.
    bool inside = false;
    for (QTreeWidgetItem* it = topLevelItemCount() ? topLevelItem(0) : nullptr; it;
         it = itemBelow(it)) {
        const bool end = it == from || it == to;
        if (end && !inside) {
            inside = true;
            it->setSelected(true);
            // A range of one item must close where it opens, or all items below it would be
            // selected as well.
            if (from == to)
                inside = false;
            continue;
        }
        it->setSelected(inside);
        if (end)
            inside = false;
    }
    return true;
}

// Reaches only items in sight, which is why OnCollapsed() unselects what a collapse hides. Without
// keepCaret the tree has no current item afterwards, and no signal tells of it.
void CTreeCtrlEx::ClearSelection(bool keepCaret) {
    if (!keepCaret)
        SetCaret(nullptr);
    for (QTreeWidgetItem* it = GetFirstSelected(); it; it = GetNextSelected(it))
        it->setSelected(false);
}

void CTreeCtrlEx::SetCaret(QTreeWidgetItem* item) {
    const QSignalBlocker quiet(this);
    setCurrentItem(item);
}

void CTreeCtrlEx::Announce(QTreeWidgetItem* previous) {
    emit currentItemChanged(currentItem(), previous);
}

// Only the old caret loses its selection; other selected items and the anchor stay. An item that
// is the caret already is left as it is, selected or not.
void CTreeCtrlEx::MoveCaretAlone(QTreeWidgetItem* item) {
    QTreeWidgetItem* old = currentItem();
    if (!item || item == old)
        return;
    if (old)
        old->setSelected(false);
    SetCaret(item);
    item->setSelected(true);
    Announce(old);
}

void CTreeCtrlEx::SelectMultiple(QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers,
                                 QPoint point) {
    QTreeWidgetItem* old = currentItem();
    QTreeWidgetItem* reportedOld = old;
    // Shift is tested first, so it wins over Ctrl. The anchor stays put between Shift clicks: with
    // the anchor on item 2, a click on item 5 selects 2 to 5, and a following click on item 1
    // selects 1 to 2.
    if (modifiers & Qt::ShiftModifier) {
        if (!m_anchor)
            m_anchor = old ? old : item;
        if (!SelectItems(m_anchor, item))
            SelectItems(item, item);
    } else if (modifiers & Qt::ControlModifier) {
        emit selChanging(item, point);
        // The caret moves to a newly selected item; the old caret keeps its selection.
        if (!item->isSelected())
            SetCaret(item);
        item->setSelected(!item->isSelected());
        if (!m_anchor)
            m_anchor = item;
        // A toggle leaves the old caret's selection alone, so selChanged names none; Announce()
        // still passes it.
        reportedOld = nullptr;
    } else {
        ClearSelection(false);
        SetCaret(item);
        item->setSelected(true);
        m_anchor = item;
    }
    Announce(old);
    emit selChanged(item, reportedOld);
}

// The list serves as a stack, so items at every depth are reached, also those below children that
// are still expanded. The collapsed item itself keeps its state.
void CTreeCtrlEx::OnCollapsed(QTreeWidgetItem* item) {
    // Hidden items leave the selection, so that an action on the selection acts on what the
    // user sees.
    QList<QTreeWidgetItem*> below;
    for (int i = 0; i < item->childCount(); ++i)
        below.append(item->child(i));
    while (!below.isEmpty()) {
        QTreeWidgetItem* it = below.takeLast();
        it->setSelected(false);
        for (int i = 0; i < it->childCount(); ++i)
            below.append(it->child(i));
    }
}

// --- Mouse and keys ------------------------------------------------------------------------

QTreeWidgetItem* CTreeCtrlEx::OnItem(QPoint point) const {
    // The item's icon, check box and label; the indentation and the expander are not on it.
    QTreeWidgetItem* item = itemAt(point);
    if (!item)
        return nullptr;
    return visualItemRect(item).contains(point) ? item : nullptr;
}

void CTreeCtrlEx::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    QTreeWidgetItem* item = OnItem(point);
    if (event->button() == Qt::RightButton) {
        // With two or more items selected, a right click leaves the selection alone, even when it
        // hits an item outside it.
        if (item && GetSelectedCount() < 2)
            MoveCaretAlone(item);
        CTesTreeCtrl::mousePressEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton || !item) {
        CTesTreeCtrl::mousePressEvent(event);
        return;
    }
    // The selection handling below keeps the view from seeing the press, so a click on a
    // check box is toggled here; the selection stays as it is.
    if (modifiers == Qt::NoModifier && OnCheckBox(item, point)) {
        // A partly checked box becomes checked.
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        m_checkClick = true;
        event->accept();
        return;
    }
    // A plain click on the caret item starts editing at the press, if the tree's edit triggers
    // allow it. m_clicked stays unset, so this press cannot turn into a drag.
    if (modifiers == Qt::NoModifier && item == currentItem() &&
        (editTriggers() & QAbstractItemView::SelectedClicked) &&
        (item->flags() & Qt::ItemIsEditable)) {
        ClearSelection(false);
        SetCaret(item);
        item->setSelected(true);
        editItem(item);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Stored before SelectMultiple() emits its signals: if a receiver removes rows, the handler
    // from the constructor can still clear m_clicked.
    m_clicked = item;
    m_clickPoint = point;
    m_clickModifiers = modifiers;
    // An unselected item is selected at the press, so a drag that starts from it already finds it
    // selected.
    if (!item->isSelected()) {
        SelectMultiple(item, modifiers, point);
    } else {
        m_selectPending = true;
    }
    event->accept();
}

void CTreeCtrlEx::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_checkClick) {
        m_checkClick = false;
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // The modifiers are those of the press, so a Ctrl key let go before the button still
        // toggles. After a drag nothing is pending, and the selection stays.
        if (m_selectPending && m_clicked)
            SelectMultiple(m_clicked, m_clickModifiers, m_clickPoint);
        m_selectPending = false;
        const bool handled = m_clicked != nullptr;
        m_clicked = nullptr;
        if (handled) {
            event->accept();
            return;
        }
    }
    CTesTreeCtrl::mouseReleaseEvent(event);
}

bool CTreeCtrlEx::OnCheckBox(QTreeWidgetItem* item, QPoint point) const {
    // Items are user-checkable by default, so the flag alone does not prove that a box is drawn;
    // the check state must be set too.
    if (!(item->flags() & Qt::ItemIsUserCheckable) || item->data(0, Qt::CheckStateRole).isNull())
        return false;
    // The style finds the box from the option, so the option has to name the check box, its state
    // and the text as for drawing.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(indexFromItem(item, 0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.checkState = item->checkState(0);
    option.text = item->text(0);
    return style()
        ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this)
        .contains(point);
}

void CTreeCtrlEx::mouseMoveEvent(QMouseEvent* event) {
    if (!m_clicked) {
        CTesTreeCtrl::mouseMoveEvent(event);
        return;
    }
    const QPoint moved = event->position().toPoint() - m_clickPoint;
    const int distance = QApplication::startDragDistance();
    // Either direction alone is enough. With a drag distance of 10, a move by 10 pixels is still a
    // click and one by 11 starts the drag.
    if (qAbs(moved.x()) > distance || qAbs(moved.y()) > distance) {
        // The state is cleared before the signal, since a receiver may run the whole drag inside
        // it; the local copy keeps the item for the call.
        QTreeWidgetItem* item = m_clicked;
        m_selectPending = false;
        m_clicked = nullptr;
        emit beginDrag(item, m_clickPoint);
    }
    event->accept();
}

void CTreeCtrlEx::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) {
        // Other keys move the caret as the tree does, and the selection goes with it.
        QTreeWidgetItem* old = currentItem();
        {
            const QSignalBlocker quiet(this);
            CTesTreeCtrl::keyPressEvent(event);
        }
        QTreeWidgetItem* now = currentItem();
        if (now != old) {
            // The base has moved the caret already. It is put back first, because MoveCaretAlone()
            // takes the current item as the old one and would do nothing if it were the new one.
            SetCaret(old);
            MoveCaretAlone(now);
        }
        return;
    }
    QTreeWidgetItem* old = currentItem();
    // Without a caret both keys go to the first top-level item.
    QTreeWidgetItem* next = old ? (key == Qt::Key_Up ? itemAbove(old) : itemBelow(old))
                                : (topLevelItemCount() ? topLevelItem(0) : nullptr);
    event->accept();
    if (event->modifiers() & Qt::ShiftModifier) {
        if (!next)
            return;
        if (!m_anchor)
            m_anchor = old ? old : next;
        // The range is built anew from the anchor each time, so it can shrink: with the anchor on
        // item 3 and the caret on 5, Shift+Up leaves 3 to 4 selected.
        SelectItems(m_anchor, next);
        scrollToItem(next);
        Announce(old);
        emit keyDown(key);
        return;
    }
    // Without Shift one item is selected, and it starts the next range. At the first or last
    // item the caret stays, and stays selected.
    QTreeWidgetItem* target = next ? next : old;
    if (!target)
        return;
    ClearSelection(true);
    SetCaret(target);
    target->setSelected(true);
    scrollToItem(target);
    m_anchor = target;
    if (target != old)
        Announce(old);
}

void CTreeCtrlEx::focusInEvent(QFocusEvent* event) {
    // The selection's colour follows the focus.
    viewport()->update();
    CTesTreeCtrl::focusInEvent(event);
}

void CTreeCtrlEx::focusOutEvent(QFocusEvent* event) {
    viewport()->update();
    CTesTreeCtrl::focusOutEvent(event);
}
