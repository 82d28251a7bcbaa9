/*
 * Keeps the columns of the grid in fixed proportions to its width. SetShares stores the
 * proportions, and FitColumns turns them into pixels then and after every resize.
 */
#include "NotifyGridWnd.h"

#include <QHeaderView>

CNotifyGridWnd::CNotifyGridWnd(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent) {
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::AnyKeyPressed);
    connect(this, &QTableWidget::currentCellChanged, this, [this] { emit selectionMoved(); });
}

// A column without an entry in the list stays visible and keeps its width.
void CNotifyGridWnd::SetShares(const QList<int>& shares, int total) {
    m_shares = shares;
    // At least 1, because FitColumns divides by it.
    m_total = qMax(1, total);
    for (int column = 0; column < columnCount(); ++column)
        setColumnHidden(column, column < m_shares.size() && m_shares.at(column) == 0);
    FitColumns();
}

void CNotifyGridWnd::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    FitColumns();
}

void CNotifyGridWnd::FitColumns() {
    const int width = viewport()->width();
    int used = 0;
    int last = -1;
    for (int column = 0; column < columnCount() && column < m_shares.size(); ++column) {
        if (m_shares.at(column) == 0)
            continue;
        // The division rounds down: shares 1, 1, 1 of 3 on 100 pixels give 33 each, and the last
        // column then gets the missing pixel, 34 in all.
        const int share = width * m_shares.at(column) / m_total;
        setColumnWidth(column, share);
        used += share;
        last = column;
    }
    // What the rounding leaves goes to the last column, so that the columns fill the width.
    if (last >= 0)
        setColumnWidth(last, columnWidth(last) + qMax(0, width - used));
}
