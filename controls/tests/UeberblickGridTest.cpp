// The overview grid: cells asked of the document, red marks, and how clicks mark rows and
// take the address.

#include "UeberblickGrid.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

struct OverviewDocument : CUeberblickGrid::Document {
    bool IsLoggedOn() const override { return loggedOn; }
    int GetListRowCount() const override { return 5; }
    int GetListColumnCount() const override { return 3; }
    QString GetListCellText(int row, int column) const override {
        return row == 0
                   ? QStringLiteral("Feld %1").arg(column)
                   : QStringLiteral("%1/%2").arg(QString::number(row), QString::number(column));
    }
    bool TakeAddress(int position) override {
        taken.append(position);
        return true;
    }
    int ListBehaviour() const override { return behaviour; }

    bool loggedOn = true;
    int behaviour = 0;
    QList<int> taken;
};

class UeberblickGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.SetDocument(&doc);
        grid.resize(360, 220);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // Clicks list row r (1 = first address) in its first field column.
    void Click(int row, Qt::KeyboardModifiers mods = {}) {
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, mods, cell.center());
    }

    OverviewDocument doc;
    CUeberblickGrid grid;
};

TEST_F(UeberblickGridTest, CellsAndCaptionsComeFromTheDocument) {
    const QAbstractItemModel* m = grid.model();
    ASSERT_EQ(m->rowCount(), 5);
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->index(0, 0).data().toString(), "1/1");
    EXPECT_EQ(m->index(4, 2).data().toString(), "5/3");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Feld 2");
    EXPECT_EQ(m->headerData(2, Qt::Vertical).toInt(), 3);
    // Column 2's text rides along on columns 3 and above only.
    EXPECT_EQ(m->index(1, 2).data(CUeberblickGrid::ColumnTwoRole).toString(), "2/2");
    EXPECT_FALSE(m->index(1, 1).data(CUeberblickGrid::ColumnTwoRole).isValid());

    // Without a logged-on user the grid shows nothing and clicks do nothing.
    doc.loggedOn = false;
    grid.Refresh();
    EXPECT_EQ(m->rowCount(), 0);
    doc.loggedOn = true;
    grid.Refresh();
    doc.loggedOn = false;
    Click(2);
    EXPECT_TRUE(doc.taken.isEmpty());
    EXPECT_TRUE(grid.GetMarkedRows().isEmpty());
}

TEST_F(UeberblickGridTest, ClicksTakeTheAddressAndMarkRows) {
    const struct {
        int behaviour;
        int row;
        Qt::KeyboardModifiers mods;
        QList<int> marked;
    } steps[] = {
        {0, 2, {}, {2}},                      // first click: the grid's own click
        {0, 4, {}, {2, 4}},                   // setting 0: a plain click toggles
        {0, 2, {}, {4}},                      //   and unmarks again
        {1, 2, Qt::ControlModifier, {2, 4}},  // Ctrl toggles whatever the setting
        {1, 2, {}, {2}},                      // "like Windows": only the clicked row
        {1, 4, Qt::ShiftModifier, {2, 3, 4}}, // Shift: span to the first range's top
        {1, 3, Qt::ShiftModifier, {4}},       // on a marked row the span is unmarked
    };
    QList<int> taken;
    for (const auto& s : steps) {
        doc.behaviour = s.behaviour;
        Click(s.row, s.mods);
        taken.append(s.row - 1);
        EXPECT_EQ(grid.GetMarkedRows(), s.marked) << "row " << s.row;
    }
    EXPECT_EQ(doc.taken, taken);
}

TEST_F(UeberblickGridTest, MarkedRowsAreRedOnWhite) {
    Click(2);
    QApplication::processEvents();
    const QRect cell = grid.visualRect(grid.model()->index(1, 0));
    const QImage image = grid.viewport()->grab(cell).toImage();
    int red = 0, white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The text is smoothed: count the reds near full strength.
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            white += image.pixelColor(x, y) == QColor(Qt::white);
        }
    EXPECT_GT(red, 5);
    EXPECT_GT(white, image.width() * image.height() / 2);
    EXPECT_TRUE(grid.IsRowMarked(2));
    EXPECT_FALSE(grid.IsRowMarked(0));
}
