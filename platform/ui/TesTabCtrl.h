#pragma once
// Tab control: tabs over a pane. The pages' controls are the dialog's own controls lying over the
// pane; the dialog shows and hides them when the selection changes.

#include <QTabWidget>

class CTesTabCtrl : public QTabWidget {
    Q_OBJECT
public:
    explicit CTesTabCtrl(QWidget* parent);

    int InsertItem(int index, const QString& text); // -1 appends
    bool DeleteItem(int index);
    void DeleteAllItems();
    int GetItemCount() const { return count(); }
    QString GetItemText(int index) const { return tabText(index); }
    int GetCurSel() const { return currentIndex(); }
    int SetCurSel(int index); // the previous selection; not reported as the user's

signals:
    void selectionChangedByUser();

private:
    bool m_quiet = false;
};
