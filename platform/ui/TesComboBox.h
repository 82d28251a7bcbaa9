#pragma once
// Combo box with the string operations dialogs use: sorted insertion, prefix and exact search,
// item data and a text limit.

#include <QComboBox>

class CTesComboBox : public QComboBox {
    Q_OBJECT
public:
    CTesComboBox(bool editable, bool sorted, QWidget* parent);

    int AddString(const QString& text);               // sorted position when the box sorts
    int InsertString(int index, const QString& text); // -1 appends
    int DeleteString(int index); // the number of items left, -1 when out of range
    void ResetContent();
    int GetCount() const { return count(); }
    int GetCurSel() const { return currentIndex(); }
    bool SetCurSel(int index); // -1 clears the selection
    QString GetLBText(int index) const { return itemText(index); }
    // First item from start + 1 on (wrapping) that begins with / equals the text, ignoring case.
    int FindString(int start, const QString& prefix) const;
    int FindStringExact(int start, const QString& text) const;
    int SelectString(int start, const QString& prefix); // the selected index or -1
    void SetItemData(int index, qint64 data) { setItemData(index, data, Qt::UserRole); }
    qint64 GetItemData(int index) const { return itemData(index, Qt::UserRole).toLongLong(); }
    void LimitText(int maxChars);

    // The edit text of an editable box, the selected item's text of a drop-down list.
    QString GetWindowText() const { return currentText(); }
    void SetWindowText(const QString& text);

private:
    int Find(int start, const QString& text, bool exact) const;

    bool m_sorted;
};
