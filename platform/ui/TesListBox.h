#pragma once
// List box with the string operations dialogs use, tab stops in item texts and per-item colours.
// Selection changes made through these operations are not reported as the user's.

#include <QList>
#include <QListWidget>

class CTesListBox : public QListWidget {
    Q_OBJECT
public:
    enum class Selection { Single, Multiple, Extended };

    CTesListBox(Selection selection, bool sorted, QWidget* parent);

    int AddString(const QString& text);
    int InsertString(int index, const QString& text); // -1 appends
    int DeleteString(int index);                      // items left, or -1
    void ResetContent();
    int GetCount() const { return count(); }
    QString GetText(int index) const;
    int GetCurSel() const; // single selection: the selected item or -1
    bool SetCurSel(int index);
    bool GetSel(int index) const;
    bool SetSel(int index, bool select); // index -1: every item
    int GetSelCount() const;
    QList<int> GetSelItems() const;
    int FindString(int start, const QString& prefix) const;
    int FindStringExact(int start, const QString& text) const;
    int SelectString(int start, const QString& prefix);
    void SetItemData(int index, qint64 data);
    qint64 GetItemData(int index) const;

    // Tab stops in pixels (the dialog converts from dialog units); a single value sets a stop
    // every so many pixels.
    void SetTabStopPixels(const QList<int>& stops);
    void SetItemColors(int index, const QColor& text, const QColor& background);

signals:
    void selectionChangedByUser();

private:
    int Find(int start, const QString& text, bool exact) const;

    bool m_sorted;
    bool m_quiet = false;
};
