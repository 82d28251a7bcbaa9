#include "FocusComboBox.h"

#include "FocusFrame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>

#include <algorithm>
#include <utility>

CFocusComboBox::CFocusComboBox(bool editable, bool sorted, QWidget* parent)
    : CTesComboBox(editable, sorted, parent) {
    // Keys reach the edit part, or the list while it is open, before the box itself.
    if (QLineEdit* edit = lineEdit()) {
        edit->installEventFilter(this);
        // Text put into the edit part by the mouse (the context menu's or the middle button's
        // paste) is looked up as a pasted text is: a box with type-ahead holds only its items.
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (m_bTypeAheadOff)
                return;
            ResetTypeAhead();
            SetCurSel(GetCurSel());
            if (!text.trimmed().isEmpty())
                TypeAhead(text.trimmed());
        });
    }
    view()->installEventFilter(this);
    if (QWidget* list = view()->parentWidget())
        list->installEventFilter(this);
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

void CFocusComboBox::ResetTypeAhead() {
    m_typedChoice = kNoChoice;
    m_typed.clear();
    m_typedFrom = -1;
    m_typedMissed = false;
}

// The typed text chooses the item that begins with it, an item that equals it first. One letter
// typed again steps on to the next item beginning with it, as the single letter jump does. When
// nothing begins with the text, the search starts over at the last key; when nothing begins with
// that either, the box goes back to what it showed before the search began, and stays there while
// the text is extended: a code that is not in the list chooses nothing.
//
// In the open list the text only moves the highlight: the box keeps its value until the list
// closes by Enter, a click on an entry, Tab or a click elsewhere; Escape drops the search.
void CFocusComboBox::TypeAhead(const QString& typed) {
    const bool listOpen = view()->isVisible();
    const int current = listOpen ? view()->currentIndex().row() : GetCurSel();
    if (m_typed.isEmpty()) {
        m_typedFrom = current;
        m_typedMissed = false;
    }
    const QString wanted = m_typed + typed;
    int found = -1;
    if (!m_typedMissed) {
        if (wanted.size() == 1) {
            found = FindString(current, wanted);
        } else {
            found = FindStringExact(-1, wanted);
            if (found < 0)
                found = FindString(current - 1, wanted);
        }
        const bool repeated =
            wanted.size() > 1 && wanted.count(wanted.front(), Qt::CaseInsensitive) == wanted.size();
        if (found < 0 && repeated)
            found = FindString(current, typed);
        if (found < 0 && !m_typed.isEmpty()) {
            found = FindString(current, typed);
            if (found >= 0) {
                m_typed.clear();
                m_typedFrom = current;
            }
        }
    }
    m_typed += typed;
    if (found < 0) {
        m_typedMissed = true;
        found = m_typedFrom;
    }
    if (listOpen) {
        Highlight(found);
        m_typedChoice = m_typedMissed ? kNoChoice : found;
    } else if (found != current) {
        SelectAsUser(found);
    }
}

void CFocusComboBox::Highlight(int index) {
    view()->setCurrentIndex(index >= 0 ? model()->index(index, modelColumn(), rootModelIndex())
                                       : QModelIndex());
}

void CFocusComboBox::TakeTypedChoice() {
    const int chosen = std::exchange(m_typedChoice, kNoChoice);
    if (chosen != kNoChoice && chosen != GetCurSel())
        SelectAsUser(chosen);
}

void CFocusComboBox::CancelList() {
    ResetTypeAhead();
    hidePopup();
    // What was typed into the edit part while the list was open goes as well.
    if (isEditable() && currentText() != m_openText)
        setEditText(m_openText);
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
    case Qt::Key_Escape:
        ResetTypeAhead();
        return false;
    default:
        break;
    }
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const QString text = event->text();
    const bool printable =
        !text.isEmpty() && !(event->modifiers() & commands) &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
    if (event->matches(QKeySequence::Paste)) {
        // A pasted text is looked up as a whole.
        ResetTypeAhead();
        const QString pasted =
            QGuiApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0);
        if (!pasted.trimmed().isEmpty())
            TypeAhead(pasted.trimmed());
    } else if (printable) {
        TypeAhead(text);
    } else if (key == Qt::Key_Delete) {
        ResetTypeAhead();
        hidePopup();
        SelectAsUser(-1);
    } else if (key == Qt::Key_Backspace) {
        ResetTypeAhead();
    }
    // Every other key goes on as Home. In a box without an edit part Home would choose the
    // first item and undo the jump, so there it goes nowhere.
    if (QLineEdit* edit = lineEdit())
        edit->home(false);
    return true;
}

bool CFocusComboBox::ForwardToEdit(QKeyEvent* event) {
    QLineEdit* edit = lineEdit();
    if (!edit || !m_bTypeAheadOff)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_F4:
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Nothing highlighted since the user typed: the list closes on the typed text.
        if (view()->currentIndex().isValid())
            return false;
        hidePopup();
        return true;
    default:
        break;
    }
    QCoreApplication::sendEvent(edit, event);
    // What the user typed is the text now; Enter must not replace it by the item highlighted
    // before.
    if (QItemSelectionModel* selection = view()->selectionModel())
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    return true;
}

bool CFocusComboBox::PressOutsideList(QMouseEvent* event) {
    QWidget* list = view()->parentWidget();
    if (!list || list->rect().contains(event->position().toPoint()))
        return false;
    // Qt would replay the press only on some platforms; it is replayed here, once, on all.
    list->setAttribute(Qt::WA_NoMouseReplay);
    const QPointF global = event->globalPosition();
    TakeTypedChoice();
    hidePopup();
    QWidget* target = QApplication::widgetAt(global.toPoint());
    if (!target || target == this || isAncestorOf(target))
        return true;
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && modal != target->window() && !modal->isAncestorOf(target))
        return true;
    QWindow* window = target->window()->windowHandle();
    if (!window)
        return true;
    if (!target->isActiveWindow()) {
        target->activateWindow();
        target->window()->raise();
    }
    const QPointF local = window->mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, event->button(),
                      event->buttons(), event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(window, &press);
    return true;
}

bool CFocusComboBox::eventFilter(QObject* watched, QEvent* event) {
    const bool inList = watched == view() || watched == view()->parentWidget();
    if (event->type() == QEvent::MouseButtonPress && watched == view()->parentWidget() &&
        PressOutsideList(static_cast<QMouseEvent*>(event)))
        return true;
    // The list closes on Escape before the key itself arrives (as a shortcut of the open list):
    // it closes here, with the value it had when it opened.
    if (event->type() == QEvent::ShortcutOverride && (watched == lineEdit() || inList) &&
        view()->isVisible()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            CancelList();
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress || (watched != lineEdit() && !inList))
        return CTesComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (inList && view()->isVisible() &&
        (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Tab leaves the open list as it leaves the box: to the next field, with what was typed
        // and nothing else chosen.
        TakeTypedChoice();
        ResetTypeAhead();
        hidePopup();
        // The box has the focus again once the list is closed; where the platform gives the
        // window back only later, the key goes on from the box all the same.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus == view() || !focus->isVisible())
            focus = this;
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(focus, &again);
        return true;
    }
    // Escape in the open list, or in the edit part while the list is open.
    if (view()->isVisible() && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        CancelList();
        return true;
    }
    if (PreTranslateKey(key))
        return true;
    if (inList && view()->isVisible() && ForwardToEdit(key))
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
    ResetTypeAhead();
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
    TakeTypedChoice();
    ResetTypeAhead();
    hidePopup();
    update();
    if (QLineEdit* edit = lineEdit())
        edit->setCursorPosition(0);
}

void CFocusComboBox::showPopup() {
    emit PopupOpening();
    ResetTypeAhead();
    m_openText = currentText();
    CTesComboBox::showPopup();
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
