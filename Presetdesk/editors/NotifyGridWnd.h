#pragma once
// A grid of the salutation links: column 0 is the row header, the further columns take shares
// of the width (a share of 0 hides its column), and every move of the current cell is told to
// the dialog, as the letter-salutation grid's row compaction needs it.

#include <QList>
#include <QTableWidget>

class CNotifyGridWnd : public QTableWidget {
    Q_OBJECT
public:
    CNotifyGridWnd(int rows, int columns, QWidget* parent = nullptr);

    // One share per column, the row header's first, of `total`.
    void SetShares(const QList<int>& shares, int total);

signals:
    // The user moved the selection (the dialog's notification code 7).
    void selectionMoved();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitColumns();

    QList<int> m_shares;
    int m_total = 1;
};
