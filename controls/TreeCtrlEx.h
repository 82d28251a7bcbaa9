#pragma once
// Tree with multiple selection: Ctrl+click toggles an item, Shift+click and Shift+Up/Down
// select the range from the anchor, a plain click or key selects one item. The caret is the
// tree's current item; the selection is the items' selected state. A click on a selected item
// is decided at button-up, so that dragging a selection keeps it. A click on an item's check box
// toggles the box and leaves the selection alone.
//
// The tree's own selection signal reaches the dialog only once a change is complete.

#include "TesTreeCtrl.h"

#include <QPoint>

class CTreeCtrlEx : public CTesTreeCtrl {
    Q_OBJECT
public:
    CTreeCtrlEx(bool checkBoxes, bool rootDecorated, QWidget* parent = nullptr);
    ~CTreeCtrlEx() override;

    // In visible order: items below a collapsed node are not visible.
    QTreeWidgetItem* GetFirstSelected() const;
    QTreeWidgetItem* GetNextSelected(QTreeWidgetItem* item) const;
    int GetSelectedCount() const;
    // Selects the visible items from one to the other (both included, in either order) and
    // unselects all others; "to" becomes the caret. False when neither is visible.
    bool SelectItems(QTreeWidgetItem* from, QTreeWidgetItem* to);
    void ClearSelection(bool keepCaret = false);

    QTreeWidgetItem* Anchor() const { return m_anchor; }

signals:
    // The user is about to toggle the item with Ctrl+click.
    void selChanging(QTreeWidgetItem* item, QPoint point);
    // A selection change by mouse is complete.
    void selChanged(QTreeWidgetItem* item, QTreeWidgetItem* oldCaret);
    // The user drags the clicked item.
    void beginDrag(QTreeWidgetItem* item, QPoint point);
    // Up or Down after the selection followed it.
    void keyDown(int key);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SelectMultiple(QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers, QPoint point);
    // Moves the caret without the tree's own signal; Announce sends it once the selection
    // around the new caret is complete.
    void SetCaret(QTreeWidgetItem* item);
    void Announce(QTreeWidgetItem* previous);
    // The caret moves as in a tree of single selection: the selection goes with it.
    void MoveCaretAlone(QTreeWidgetItem* item);
    bool IsVisibleItem(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* OnItem(QPoint point) const;
    // Whether the point lies on the check box of the item's first column.
    bool OnCheckBox(QTreeWidgetItem* item, QPoint point) const;
    void OnCollapsed(QTreeWidgetItem* item);

    QTreeWidgetItem* m_clicked = nullptr; // under the left button while it is held
    bool m_selectPending = false;         // a click on a selected item waits for button-up
    bool m_checkClick = false;            // the press toggled a check box: its release is done
    QPoint m_clickPoint;
    Qt::KeyboardModifiers m_clickModifiers;
    QTreeWidgetItem* m_anchor = nullptr; // first item of a Shift range
};
