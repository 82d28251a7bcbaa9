#include "TesComboBox.h"

#include "TextLimit.h"

#include <QLineEdit>

CTesComboBox::CTesComboBox(bool editable, bool sorted, QWidget* parent)
    : QComboBox(parent), m_sorted(sorted) {
    setEditable(editable);
    if (editable) {
        // Typed text stays text; it never becomes an item on its own.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
    }
}

int CTesComboBox::AddString(const QString& text) {
    int index = count();
    if (m_sorted) {
        index = 0;
        while (index < count() &&
               QString::localeAwareCompare(itemText(index).toLower(), text.toLower()) <= 0)
            ++index;
    }
    return InsertString(index, text);
}

int CTesComboBox::InsertString(int index, const QString& text) {
    if (index < 0 || index > count())
        index = count();
    const QString edit = isEditable() ? currentText() : QString();
    const int sel = currentIndex();
    const QSignalBlocker quiet(this);
    insertItem(index, text);
    // Inserting must neither select nor change the text shown.
    if (sel < 0) {
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(edit);
    }
    return index;
}

int CTesComboBox::DeleteString(int index) {
    if (index < 0 || index >= count())
        return -1;
    const QSignalBlocker quiet(this);
    removeItem(index);
    return count();
}

void CTesComboBox::ResetContent() {
    const QSignalBlocker quiet(this);
    clear();
    if (isEditable())
        setEditText(QString());
}

bool CTesComboBox::SetCurSel(int index) {
    const QSignalBlocker quiet(this);
    if (index < -1 || index >= count()) {
        setCurrentIndex(-1);
        return false;
    }
    setCurrentIndex(index);
    if (index < 0 && isEditable())
        setEditText(QString());
    return true;
}

int CTesComboBox::Find(int start, const QString& text, bool exact) const {
    const int n = count();
    if (n == 0)
        return -1;
    int from = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (from + k) % n;
        const QString item = itemText(i);
        if (exact ? item.compare(text, Qt::CaseInsensitive) == 0
                  : item.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int CTesComboBox::FindString(int start, const QString& prefix) const {
    return Find(start, prefix, false);
}

int CTesComboBox::FindStringExact(int start, const QString& text) const {
    return Find(start, text, true);
}

int CTesComboBox::SelectString(int start, const QString& prefix) {
    const int i = FindString(start, prefix);
    if (i >= 0)
        SetCurSel(i);
    return i;
}

void CTesComboBox::LimitText(int maxChars) {
    if (QLineEdit* edit = lineEdit())
        CTextLimit::Apply(edit, maxChars);
}

void CTesComboBox::SetWindowText(const QString& text) {
    const QSignalBlocker quiet(this);
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(FindStringExact(-1, text));
}
