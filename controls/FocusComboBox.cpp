#include "FocusComboBox.h"

#include "FocusFrame.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

CFocusComboBox::CFocusComboBox(bool editable, bool sorted, QWidget* parent)
    : CTesComboBox(editable, sorted, parent) {
    // Keys reach the edit part, or the list while it is open, before the box itself.
    if (QLineEdit* edit = lineEdit())
        edit->installEventFilter(this);
    view()->installEventFilter(this);
}

QColor CFocusComboBox::FocusFrameColor() const {
    return m_bTypeAheadOff ? QColor(255, 0, 0) : QColor(145, 0, 0);
}

void CFocusComboBox::SelectAsUser(int index) {
    SetCurSel(index);
    if (view()->isVisible() && index >= 0)
        view()->setCurrentIndex(model()->index(index, modelColumn(), rootModelIndex()));
    // The owner hears of it as of a choice the user made in the list.
    emit activated(index);
}

bool CFocusComboBox::PreTranslateKey(QKeyEvent* event) {
    if (m_bTypeAheadOff)
        return false;
    const int key = event->key();
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return false;
    default:
        break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const int found = FindString(GetCurSel(), QString(QChar(key)));
        // No item with that letter: nothing changed, so nothing to report.
        if (found >= 0)
            SelectAsUser(found);
    } else if (key == Qt::Key_Delete) {
        hidePopup();
        SelectAsUser(-1);
    }
    // Every other key goes on as Home. In a box without an edit part Home would choose the
    // first item and undo the jump, so there it goes nowhere.
    if (QLineEdit* edit = lineEdit())
        edit->home(false);
    return true;
}

bool CFocusComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == lineEdit() || watched == view()) &&
        PreTranslateKey(static_cast<QKeyEvent*>(event)))
        return true;
    return CTesComboBox::eventFilter(watched, event);
}

void CFocusComboBox::keyPressEvent(QKeyEvent* event) {
    if (!PreTranslateKey(event))
        CTesComboBox::keyPressEvent(event);
}

// Opening and closing the list moves the focus to the popup and back; neither is the box
// gaining or losing the focus.
void CFocusComboBox::focusInEvent(QFocusEvent* event) {
    CTesComboBox::focusInEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    update();
    if (m_pNoDropDown || !HasChoice())
        hidePopup();
    else
        showPopup();
    if (QLineEdit* edit = lineEdit())
        edit->setCursorPosition(0);
}

bool CFocusComboBox::HasChoice() const {
    // An editable box whose list holds nothing but what its edit shows offers nothing to
    // choose; open, the list would only take the keys meant for the edit.
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (!isEditable() || (!item.trimmed().isEmpty() && item != currentText()))
            return true;
    }
    return false;
}

void CFocusComboBox::focusOutEvent(QFocusEvent* event) {
    CTesComboBox::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    hidePopup();
    update();
    if (QLineEdit* edit = lineEdit())
        edit->setCursorPosition(0);
}

void CFocusComboBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
    setFocus(Qt::MouseFocusReason);
    if (!view()->isVisible())
        showPopup();
    update();
}

void CFocusComboBox::paintEvent(QPaintEvent* event) {
    CTesComboBox::paintEvent(event);
    // Focused as the user sees it: the open list of the box counts as the box.
    const bool focused = hasFocus() || view()->isVisible();
    if (!focused)
        return;
    m_frameColor = FocusFrameColor();
    FocusFrame::Draw(this, m_frameColor);
}
