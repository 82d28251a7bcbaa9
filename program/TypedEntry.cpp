/*
 * Compares the texts in a dialog's editable fields with a snapshot of them. Take stores the
 * snapshot by control id, UntakenField walks the dialog's ids for the first difference, and
 * KeepOnClose turns that into a question and a focus change.
 */
#include "program/TypedEntry.h"

#include "MessageBox.h"
#include "Services.h"
#include "TesDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace TypedEntryLocal {

// The text of a field the user types into; false for any other control, also for an edit that
// only shows what the dialog put there.
bool FieldText(QWidget* w, QString* text) {
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->isReadOnly())
        *text = edit->text();
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(w); lines && !lines->isReadOnly())
        *text = lines->toPlainText();
    else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
        *text = combo->currentText();
    else
        return false;
    return true;
}

} // namespace TypedEntryLocal

void CTypedEntry::Take(const CTesDialog& dialog) {
    m_taken.clear();
    for (int id : dialog.ControlIds()) {
        QString text;
        if (TypedEntryLocal::FieldText(dialog.GetDlgItem(id), &text))
            m_taken[id] = text;
    }
}

int CTypedEntry::UntakenField(const CTesDialog& dialog) const {
    for (int id : dialog.ControlIds()) {
        const auto taken = m_taken.find(id);
        QString text;
        // A field counts only if it was editable at Take and still is. The comparison is exact:
        // after "Berlin" was taken, "Berlin" with a trailing blank differs.
        if (taken != m_taken.end() && TypedEntryLocal::FieldText(dialog.GetDlgItem(id), &text) &&
            text != taken->second)
            return id;
    }
    return 0;
}

bool CTypedEntry::KeepOnClose(CTesDialog& dialog, const QString& question) const {
    const int field = UntakenField(dialog);
    // Without a difference no box appears, and an answer other than Yes lets the dialog close.
    if (!field ||
        CServices::Messages().Show(question, MessageButtons::YesNo, MessageIcon::Question) != IDYES)
        return false;
    dialog.GotoDlgCtrl(field);
    return true;
}
