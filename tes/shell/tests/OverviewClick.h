#pragma once
// A click on a row of the overview list as the user makes it, with the keys held.

#include "DlgUeberblick.h"
#include "TesDialog.h"

#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

// Row r counts from 1, as the list does.
inline void ClickOverviewRow(CTesDialog& d, int row, Qt::KeyboardModifiers modifiers = {}) {
    auto* grid = qobject_cast<QTableView*>(d.GetDlgItem(CDlgUeberblick::IDC_GRID));
    ASSERT_TRUE(grid);
    int column = 0;
    while (column < grid->model()->columnCount() && grid->isColumnHidden(column))
        ++column;
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, column));
    ASSERT_TRUE(cell.isValid()) << row;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
}
