/*
 * Refuses input on a read-only address sheet in two ways. Sync switches text fields to read-only
 * and marks them with a dynamic property, while the event filter swallows mouse, wheel and key
 * events for combo boxes and checkable buttons. Both ask Refuses, which reads the sheet's mode and
 * flag afresh. The filter therefore follows a change of state at once, but text fields keep their
 * old state until Sync runs again.
 */
#include "SheetInputLock.h"

#include "DlgAdresse.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace SheetInputLockLocal {

// Marks a text field that the lock made read-only.
constexpr char kLocked[] = "tesSheetInputLocked";

bool IsTextField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

} // namespace SheetInputLockLocal

CSheetInputLock::CSheetInputLock(CDlgAdresse* sheet) : QObject(sheet), m_pSheet(sheet) {
    // The keys and clicks reach the controls through the application's filters; the filter goes
    // with this object.
    qApp->installEventFilter(this);
}

bool CSheetInputLock::Refuses() const {
    const int mode = m_pSheet->m_nMode;
    // Modes other than ModeEdit count when they lie above ModeNote, so the numeric order of the
    // mode values matters here.
    return m_pSheet->m_bReadOnly && (mode == CDlgAdresse::ModeEdit || mode > CDlgAdresse::ModeNote);
}

void CSheetInputLock::Sync() {
    using SheetInputLockLocal::kLocked;
    const bool refuses = Refuses();
    for (QWidget* w : m_pSheet->findChildren<QWidget*>()) {
        if (!SheetInputLockLocal::IsTextField(w))
            continue;
        // Every one of these fields has the property "readOnly".
        const bool ours = w->property(kLocked).toBool();
        // A field that was read-only before gets no mark, and so the branch below will not open
        // it. Marked fields are skipped, which makes repeated calls harmless.
        if (refuses && !ours && !w->property("readOnly").toBool()) {
            w->setProperty("readOnly", true);
            w->setProperty(kLocked, true);
        } else if (!refuses && ours) {
            w->setProperty("readOnly", false);
            // An invalid QVariant removes the dynamic property, so the next lock starts without a
            // mark.
            w->setProperty(kLocked, QVariant());
        }
    }
}

bool CSheetInputLock::ChangesChoice(const QKeyEvent* key, bool editableCombo) {
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_F4:
    case Qt::Key_Space:
    case Qt::Key_Select:
        return true;
    default:
        break;
    }
    // A list without an edit chooses by the letters typed; an edit is read-only already.
    return !editableCombo && !key->text().isEmpty() && key->text().at(0).isPrint() &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool CSheetInputLock::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    // The filter sees the events of the whole application, so the cheap test on the type comes
    // first.
    if (!key && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::Wheel)
        return false;
    // Objects other than widgets receive such events too, and the cast below relies on this test.
    if (!Refuses() || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    // Input to widgets outside the sheet or in another window passes untouched.
    if (!m_pSheet->isAncestorOf(w))
        return false;
    // Returning true swallows the event. Clicks and the wheel are refused outright, keys by
    // ChangesChoice, so Tab still leaves the box.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return !key || ChangesChoice(static_cast<QKeyEvent*>(event), combo->isEditable());
    auto* button = qobject_cast<QAbstractButton*>(w);
    // Ordinary push buttons keep working on a locked sheet.
    if (!button || !button->isCheckable())
        return false;
    if (!key)
        return true;
    const int k = static_cast<QKeyEvent*>(event)->key();
    return k == Qt::Key_Space || k == Qt::Key_Select;
}
