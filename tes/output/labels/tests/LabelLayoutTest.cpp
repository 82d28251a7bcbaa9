// The layout of a label definition on paper: the built-in sheet, continuous labels, the
// centring rule, the label and text rectangles, and the print list with copies and skipped
// labels.

#include "LabelLayout.h"

#include <gtest/gtest.h>

namespace {

const CLabelPaper kA4{2100, 2970, 0, 0, 0, 0};

CEtikett Sheet(int columns, int rows, int width, int height) {
    CEtikett label;
    label.ANZSPALTEN = columns;
    label.ZEILENPROSEITE = rows;
    label.XBREITE = width;
    label.YBREITE = height;
    label.ZENTRIERT = 1;
    return label;
}

TEST(LabelLayoutTest, TheBuiltInSheetStandsInForADefinitionWithoutColumnsOrRows) {
    const struct {
        const char* what;
        CEtikett label;
    } cases[] = {
        {"no definition", CEtikett()},
        {"no columns", Sheet(0, 8, 7000, 3700)},
        {"no rows", Sheet(3, 0, 7000, 3700)},
        {"negative columns", Sheet(-2, 8, 7000, 3700)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLabelLayout layout;
        layout.Calc(c.label, kA4);
        EXPECT_EQ(layout.Columns(), 3);
        EXPECT_EQ(layout.Rows(), 4);
        // 70.00 x 67.70 mm, the first row 13.04 mm down, the text 6.52 mm in; the sheet is
        // centred unless the definition said otherwise, which fills A4's width exactly.
        EXPECT_EQ(layout.LabelRect(0), QRect(0, 130, 700, 677));
        EXPECT_EQ(layout.LabelRect(11), QRect(1400, 130 + 3 * 677, 700, 677));
        EXPECT_EQ(layout.XA, 65);
        EXPECT_EQ(layout.YA, 0);
        EXPECT_EQ(layout.TextRect(0), QRect(65, 130, 635, 677));
    }
}

TEST(LabelLayoutTest, ValuesInPageUnitsAndTheCentringRule) {
    const struct {
        const char* what;
        int zentriert, endlos, rows, xStart, width, gap;
        int x0, rowsLaidOut, w, gx;
    } cases[] = {
        {"centred, block as wide as the paper", 0, 0, 8, 0, 7000, 0, 0, 8, 700, 0},
        {"centred, the offset counts half", 0, 0, 8, 1000, 7000, 0, 50, 8, 700, 0},
        {"centred, narrower block", 0, 0, 8, 0, 6000, 200, 120, 8, 600, 20},
        {"offset unchanged", 1, 0, 8, 1000, 7000, 0, 100, 8, 700, 0},
        {"any non-zero keeps the offset", -1, 0, 8, 1234, 7000, 0, 123, 8, 700, 0},
        {"hundredths are truncated", 1, 0, 8, 1239, 7009, 19, 123, 8, 700, 1},
        {"toward zero", 1, 0, 8, -1239, 7000, -19, -123, 8, 700, -1},
        {"continuous forms have five rows", 1, -1, 8, 0, 7000, 0, 0, 5, 700, 0},
        {"only -1 is continuous", 1, 1, 8, 0, 7000, 0, 0, 8, 700, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CEtikett label = Sheet(3, c.rows, c.width, 3700);
        label.ZENTRIERT = c.zentriert;
        label.ENDLOS = c.endlos;
        label.XSTARTOFFS = c.xStart;
        label.XABSTAND = c.gap;
        CLabelLayout layout;
        layout.Calc(label, kA4);
        EXPECT_EQ(layout.X0, c.x0);
        EXPECT_EQ(layout.Rows(), c.rowsLaidOut);
        EXPECT_EQ(layout.W, c.w);
        EXPECT_EQ(layout.GX, c.gx);
    }
}

TEST(LabelLayoutTest, RectanglesOfASheetWithGapsAndOffsets) {
    CEtikett label = Sheet(2, 5, 8000, 5000);
    label.XABSTAND = 500;
    label.YABSTAND = 300;
    label.XSTARTOFFS = 1500;
    label.YSTARTOFFS = 2000;
    label.XTES = 800;
    label.YTES = 550;
    CLabelLayout layout;
    layout.Calc(label, kA4);
    ASSERT_EQ(layout.PositionsPerSheet(), 10);
    // Row-major: position 3 is row 1, column 1.
    EXPECT_EQ(layout.LabelRect(0), QRect(150, 200, 800, 500));
    EXPECT_EQ(layout.LabelRect(3), QRect(150 + 850, 200 + 530, 800, 500));
    EXPECT_EQ(layout.LabelRect(9), QRect(1000, 200 + 4 * 530, 800, 500));
    // The text is moved by the offset and cut at the label's right and bottom edges.
    EXPECT_EQ(layout.TextRect(3), QRect(1000 + 80, 730 + 55, 720, 445));

    EXPECT_EQ(layout.PositionAt(QPoint(150, 200)), 0);
    EXPECT_EQ(layout.PositionAt(QPoint(1799, 2819)), 9);
    EXPECT_EQ(layout.PositionAt(QPoint(960, 300)), -1); // in the gap
    EXPECT_EQ(layout.PositionAt(QPoint(100, 100)), -1); // in the margin
}

TEST(LabelLayoutTest, PrintListWithCopiesAndSkippedLabels) {
    QList<uint32_t> eleven;
    for (uint32_t nr = 1; nr <= 11; ++nr)
        eleven << nr * 10;
    const QList<uint32_t> first10{0, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    const struct {
        const char* what;
        QList<uint32_t> marked;
        int copies;
        QList<uint32_t> skip;
        QList<uint32_t> list;
        int sheets;
    } cases[] = {
        {"labels 1 and 2 of 3 x 4 skipped", eleven, 1, {1, 1}, first10 + QList<uint32_t>{110}, 2},
        {"a skip flag of 0 prints",
         eleven,
         1,
         {0, 1, 0, 1},
         {10, 0, 20, 0, 30, 40, 50, 60, 70, 80, 90, 100, 110},
         2},
        {"copies in a row", {7, 9}, 3, {}, {7, 7, 7, 9, 9, 9}, 1},
        {"copies and a skip", {7, 9}, 2, {1}, {0, 7, 7, 9, 9}, 1},
        {"a skip behind the last address", {7, 9}, 1, {0, 0, 0, 0, 0, 1}, {7, 9, 0, 0, 0, 0}, 1},
        {"copies below 1 print once", {7}, 0, {}, {7}, 1},
        {"at most 100 copies", {7}, 250, {}, QList<uint32_t>(100, 7), 9},
        {"nothing marked", {}, 1, {}, {}, 1},
    };
    CLabelLayout layout;
    layout.Calc(Sheet(3, 4, 7000, 6770), kA4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<uint32_t> list = CLabelLayout::PrintList(c.marked, c.copies, c.skip);
        EXPECT_EQ(list, c.list);
        EXPECT_EQ(layout.Sheets(int(list.size())), c.sheets);
    }
    // Sheet 2 starts at entry 12.
    EXPECT_EQ(layout.Index(1, 0, 0), 12);
    EXPECT_EQ(layout.Index(1, 2, 1), 19);
}

} // namespace
