// The red marks of the address list: whole rows, kept through changes of the columns, cleared by
// a new list, drawn again where they change, and the anchor of a Shift click.

#include "AddressListModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<CAddressListModel> MakeModel(int rows, int columns) {
    auto model = std::make_unique<CAddressListModel>([](int row, int column) {
        return QString::number(row) + QLatin1Char('/') + QString::number(column);
    });
    model->SetRowCount(rows);
    model->SetColCount(columns);
    return model;
}

} // namespace

TEST(AddressListMarks, AllOfAHundredThousandRowsStayMarkedThroughColumnChanges) {
    constexpr int kRows = 100000;
    auto model = MakeModel(kRows, 6);
    model->MarkAll();
    model->SetColCount(9);
    model->RemoveColumn(2);
    model->SetColCount(4);
    const QList<int> marked = model->MarkedRows();
    ASSERT_EQ(marked.size(), kRows);
    EXPECT_EQ(marked.first(), 1);
    EXPECT_EQ(marked.last(), kRows);
    for (int row : {1, 2, 50000, kRows})
        EXPECT_TRUE(model->IsRowMarked(row)) << row;
    EXPECT_FALSE(model->IsRowMarked(kRows + 1));
    EXPECT_EQ(model->FirstRangeTop(), 1);

    // Every other row unmarked, then a column change: exactly the odd rows remain.
    for (int row = 2; row <= kRows; row += 2)
        model->MarkRows(row, row, false);
    model->RemoveColumn(1);
    EXPECT_EQ(model->MarkedRows().size(), kRows / 2);
    EXPECT_TRUE(model->IsRowMarked(99999));
    EXPECT_FALSE(model->IsRowMarked(99998));

    // A new list has no marks; a list without columns neither.
    model->SetRowCount(kRows - 1);
    EXPECT_TRUE(model->MarkedRows().isEmpty());
    model->MarkRows(3, 7, true);
    model->SetColCount(0);
    EXPECT_TRUE(model->MarkedRows().isEmpty());
    EXPECT_EQ(model->FirstRangeTop(), 0);
}

TEST(AddressListMarks, MarksAndUnmarksKeepTheAnchorOfTheRangeMarkedFirst) {
    struct Step {
        int from;
        int to;
        bool mark;
        QList<int> marked;
        int firstTop;
    };
    const QList<Step> steps = {
        {5, 8, true, {5, 6, 7, 8}, 5},
        // A second range leaves the first one first.
        {12, 12, true, {5, 6, 7, 8, 12}, 5},
        // Marked again over the first: the new range takes the overlap, the first's remains
        // (nothing here) go to the end.
        {3, 9, true, {3, 4, 5, 6, 7, 8, 9, 12}, 12},
        // Unmarking the middle of a range leaves its pieces, after the others.
        {5, 6, false, {3, 4, 7, 8, 9, 12}, 12},
        {12, 12, false, {3, 4, 7, 8, 9}, 3},
        // Beyond the list: cut to its rows.
        {18, 40, true, {3, 4, 7, 8, 9, 18, 19, 20}, 3},
    };
    auto model = MakeModel(20, 3);
    for (const Step& step : steps) {
        SCOPED_TRACE(
            QStringLiteral("%1..%2 %3").arg(step.from).arg(step.to).arg(step.mark).toStdString());
        model->MarkRows(step.from, step.to, step.mark);
        EXPECT_EQ(model->MarkedRows(), step.marked);
        EXPECT_EQ(model->FirstRangeTop(), step.firstTop);
    }
}

TEST(AddressListMarks, AChangedMarkRedrawsItsRowsUnlessTheListIsLocked) {
    auto model = MakeModel(30, 4);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    model->MarkRows(10, 12, true);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 9);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 11);
    EXPECT_EQ(model->data(model->index(10, 0), Qt::ForegroundRole).value<QColor>(),
              QColor(255, 0, 0));
    EXPECT_NE(model->data(model->index(12, 0), Qt::ForegroundRole).value<QColor>(),
              QColor(255, 0, 0));

    changed.clear();
    model->SetLocked(true);
    model->ClearMarks();
    EXPECT_TRUE(changed.isEmpty());
    model->SetLocked(false);
    EXPECT_FALSE(changed.isEmpty());
}
