// The grid keeps the texts it laid out for its cells and paints only what a change moved: a
// change of a value, of the language or of a column's width shows the new text at the next
// paint, and a list paged to a row shows on screen exactly what a grid opened there shows.

#include "AddressListModel.h"
#include "GridView.h"
#include "Screenshot.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Compares what a grid shows with what it should show; on a difference both pictures are kept
// in TES_TEST_SHOTS (or /tmp) under the two names, for a person to look at.
void ExpectSamePicture(const QImage& shown, const QImage& expected, const char* fault,
                       const QString& shownName, const QString& expectedName) {
    EXPECT_EQ(shown, expected) << fault;
    if (shown == expected)
        return;
    const QString folder = qEnvironmentVariable("TES_TEST_SHOTS", QStringLiteral("/tmp"));
    shown.save(folder + QLatin1Char('/') + shownName + QStringLiteral(".png"));
    expected.save(folder + QLatin1Char('/') + expectedName + QStringLiteral(".png"));
}

// Five rows of three columns whose texts the test sets; the grid asks for them as it paints.
struct Grid {
    QHash<quint64, QString> texts;
    CAddressListModel model{[this](int row, int column) {
        return texts.value((quint64(row) << 32) | quint64(column));
    }};
    CGridView view;

    explicit Grid(const QHash<quint64, QString>& values) : texts(values) {
        model.SetColCount(3);
        model.SetRowCount(5);
        for (int c = 1; c <= 3; ++c)
            model.SetColumnWidth(c, 120);
        model.SetColumnAlignment(2, Qt::AlignRight);
        view.AttachListModel(&model);
        view.resize(480, 200);
        view.show();
    }
    // The cells as they are drawn now.
    QImage Cells() {
        view.viewport()->repaint();
        return view.viewport()->grab().toImage();
    }
};

quint64 Key(int row, int column) {
    return (quint64(row) << 32) | quint64(column);
}

QHash<quint64, QString> Values(const QString& language) {
    QHash<quint64, QString> values;
    for (int r = 0; r <= 5; ++r) {
        values.insert(Key(r, 1), language + QStringLiteral(" Müller ") + QString::number(r));
        values.insert(Key(r, 2), QString::number(r * 1000));
        values.insert(Key(r, 3), language == QLatin1String("de") ? QStringLiteral("Firma")
                                                                 : QStringLiteral("Company"));
    }
    return values;
}

struct Change {
    const char* name;
    // Changes the grid after its first paint, as the program does.
    std::function<void(Grid&)> apply;
};

class GridViewTextsTest : public ::testing::TestWithParam<Change> {};

TEST_P(GridViewTextsTest, TheNextPaintShowsTheNewTextAsAFreshGridDoes) {
    Grid grid(Values(QStringLiteral("de")));
    const QImage before = grid.Cells();
    // A second paint of unchanged cells draws the same.
    ASSERT_EQ(grid.Cells(), before);

    GetParam().apply(grid);
    const QImage after = grid.Cells();

    Grid fresh(grid.texts);
    fresh.model.SetStandardFont(grid.model.StandardFont());
    for (int c = 1; c <= 3; ++c)
        fresh.view.setColumnWidth(c - 1, grid.view.columnWidth(c - 1));
    const QImage expected = fresh.Cells();
    EXPECT_NE(after, before) << "the change shows nowhere";
    ExpectSamePicture(after, expected, "a cell shows the text it had before the change",
                      QStringLiteral("grid-after-change"), QStringLiteral("grid-fresh"));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GridViewTextsTest,
    ::testing::Values(
        // A saved address: the document redraws its row.
        Change{"ChangedRow",
               [](Grid& grid) {
                   grid.texts[Key(3, 1)] = QStringLiteral("Meier-Lüdenscheid");
                   grid.texts[Key(3, 2)] = QStringLiteral("7");
                   grid.model.RedrawRow(3);
               }},
        // A value that changed without any redraw of its row is drawn as it is now.
        Change{"ChangedWithoutRedraw",
               [](Grid& grid) { grid.texts[Key(2, 1)] = QStringLiteral("Schulze"); }},
        // The language switch: every text in the other language, one redraw of the whole grid.
        Change{"SwitchedLanguage",
               [](Grid& grid) {
                   grid.texts = Values(QStringLiteral("en"));
                   grid.model.Redraw();
               }},
        // A column made narrower cuts its texts; a wider one shows them whole again.
        Change{"ResizedColumn",
               [](Grid& grid) {
                   grid.view.setColumnWidth(0, 40);
                   grid.view.setColumnWidth(1, 200);
               }},
        // The list's font from the layout.
        Change{"OtherFont",
               [](Grid& grid) {
                   QFont font = grid.model.StandardFont();
                   font.setBold(true);
                   grid.model.SetStandardFont(font);
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A long list whose first column repeats in groups (for merged cells), with numbers and texts
// too wide for their cells.
struct LongGrid {
    static constexpr int kRows = 3000;
    CAddressListModel model{[](int row, int column) {
        static const char* const kNames[] = {"Müller", "Schäfer", "Öztürk", "Weiß"};
        if (row == 0)
            return QStringLiteral("Spalte %1").arg(column);
        if (column == 1)
            return QString::fromUtf8(kNames[(row / 3) % 4]);
        if (column == 2)
            return QString::number(row * 7);
        return QStringLiteral("Friedrich-Ebert-Straße %1, Garmisch-Partenkirchen").arg(row);
    }};
    CGridView view;

    // The same set-up for the paged grid and the fresh one.
    explicit LongGrid(const std::function<void(LongGrid&)>& setUp) {
        model.SetColCount(3);
        model.SetRowCount(kRows);
        for (int c = 1; c <= 3; ++c)
            model.SetColumnWidth(c, 110);
        model.SetColumnAlignment(2, Qt::AlignRight);
        view.AttachListModel(&model);
        if (setUp)
            setUp(*this);
        view.resize(420, 300);
        view.show();
        // The window is on the screen once its events ran.
        CScreenshot::Settle();
        view.viewport()->repaint();
    }
    QScrollBar& Bar() { return *view.verticalScrollBar(); }
    void Page(int pages) {
        for (int i = 0; i < std::abs(pages); ++i) {
            Bar().setValue(Bar().value() + (pages > 0 ? 1 : -1) * Bar().pageStep());
            view.viewport()->repaint();
        }
    }
    // The window as it stands on the screen: what was painted, not a new paint of it.
    QImage OnScreen() { return view.screen()->grabWindow(view.winId()).toImage(); }
};

struct Walk {
    const char* name;
    // Set up alike on both grids before they are shown.
    std::function<void(LongGrid&)> setUp;
    // Pages down (or up) one after the other from the top.
    QList<int> pages;
    // Changes the paged grid at its place, as the user does after paging.
    std::function<void(LongGrid&)> after;
};

class GridViewScrollTest : public ::testing::TestWithParam<Walk> {};

TEST_P(GridViewScrollTest, APagedGridShowsWhatAGridOpenedAtItsRowShows) {
    const Walk& walk = GetParam();
    LongGrid paged(walk.setUp);
    for (int pages : walk.pages)
        paged.Page(pages);
    if (walk.after) {
        walk.after(paged);
        // The scroll bars follow new widths once the posted layout ran.
        CScreenshot::Settle();
        paged.view.viewport()->repaint();
    }
    ASSERT_GT(paged.Bar().value(), 0);
    // Taken before another window opens: a window that is no longer active paints anew.
    const QImage shown = paged.OnScreen();

    LongGrid fresh(walk.setUp);
    for (int c = 0; c < 3; ++c)
        fresh.view.setColumnWidth(c, paged.view.columnWidth(c));
    CScreenshot::Settle();
    fresh.Bar().setValue(paged.Bar().value());
    fresh.view.repaint();
    const QImage expected = fresh.OnScreen();
    ASSERT_FALSE(expected.isNull());
    ExpectSamePicture(shown, expected, "the paged grid shows what another position left",
                      QStringLiteral("grid-paged"), QStringLiteral("grid-opened"));
}

INSTANTIATE_TEST_SUITE_P(
    Walks, GridViewScrollTest,
    ::testing::Values(
        Walk{"PagedDown", {}, {40}, {}}, Walk{"PagedDownAndBack", {}, {40, -25}, {}},
        // The last page: the slider at the end and its arrow drawn disabled; then one up.
        Walk{"ToTheEndAndOneBack", {}, {LongGrid::kRows, -1}, {}},
        Walk{"ToTheEnd", {}, {LongGrid::kRows}, {}},
        // Red marks, the current row's frame, a coloured column and the list's text colour.
        Walk{"MarksFrameAndColours",
             [](LongGrid& grid) {
                 grid.model.MarkRows(300, 305, true);
                 grid.model.MarkRows(309, 309, true);
                 grid.model.SetFramedRow(307, Qt::blue);
                 grid.model.SetColumnInterior(3, QColor(255, 255, 200));
                 grid.model.SetTextColour(QColor(0, 80, 0));
             },
             {20},
             {}},
        // Rows marked after paging, and the frame moved to one of them.
        Walk{"MarkedAfterPaging",
             {},
             {20},
             [](LongGrid& grid) {
                 grid.model.MarkRows(302, 304, true);
                 grid.model.SetFramedRow(303, Qt::blue);
             }},
        Walk{"MergedCells", [](LongGrid& grid) { grid.view.SetMergeCells(true); }, {33, -2}, {}},
        // A column made narrower after paging cuts its texts, a wider one shows them whole.
        Walk{"ColumnResizedAfterPaging",
             {},
             {30},
             [](LongGrid& grid) {
                 grid.view.setColumnWidth(0, 30);
                 grid.view.setColumnWidth(2, 260);
             }}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

struct HeaderCase {
    const char* name;
    // The first row in view.
    int row;
    // The font of both views, changed after the grid's first paint.
    int pointSize;
    // The sections' colour of both views, changed after the grid's first paint.
    QColor button = {};
    // Where the grid comes from, a page at a time, to the first row in view (0: it is set
    // there at once).
    int pagedFrom = 0;
    // Red rows among the first in view and a coloured column in both views.
    bool marked = false;
    // Rows selected in both views, and the current cell among them.
    bool selected = false;
    // The style of both views by name; the program's own when empty.
    const char* style = "";
};

class GridViewRowHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// The grid puts its row numbers together itself; a table view of the toolkit's own over the
// same rows shows how the style draws them.
TEST_P(GridViewRowHeaderTest, TheRowNumbersLookAsTheStyleDrawsThem) {
    const HeaderCase& c = GetParam();
    LongGrid grid({});
    QTableView plain;
    plain.setModel(&grid.model);
    plain.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    plain.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    plain.verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int column = 0; column < 3; ++column)
        plain.setColumnWidth(column, grid.view.columnWidth(column));
    plain.resize(grid.view.size());
    plain.show();
    if (c.pointSize > 0) {
        QFont font = grid.view.font();
        font.setPointSize(c.pointSize);
        grid.view.setFont(font);
        plain.setFont(font);
    }
    CScreenshot::Settle();
    // Once both windows have been drawn as they stand.
    if (c.button.isValid()) {
        QPalette palette = grid.view.palette();
        palette.setColor(QPalette::Button, c.button);
        grid.view.setPalette(palette);
        plain.setPalette(palette);
    }
    // Rows high enough for the larger font in both.
    if (c.pointSize > 0)
        grid.view.verticalHeader()->setDefaultSectionSize(30);
    plain.verticalHeader()->setDefaultSectionSize(grid.view.verticalHeader()->defaultSectionSize());
    CScreenshot::Settle();
    grid.Bar().setValue(c.row - 1);
    plain.verticalScrollBar()->setValue(c.row - 1);
    CScreenshot::Settle();
    QHeaderView* ours = grid.view.verticalHeader();
    QHeaderView* theirs = plain.verticalHeader();
    ASSERT_EQ(ours->width(), theirs->width());
    ASSERT_EQ(ours->offset(), theirs->offset());
    const QImage shown = ours->viewport()->grab().toImage();
    const QImage expected = theirs->viewport()->grab().toImage();
    ExpectSamePicture(shown, expected,
                      "a row number is drawn elsewhere or otherwise than the style",
                      QStringLiteral("row-header-grid"), QStringLiteral("row-header-style"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GridViewRowHeaderTest,
    ::testing::Values(HeaderCase{"Top", 1, 0},
                      // From two digits to three, and three to four, within the view.
                      HeaderCase{"NinetyAndOn", 92, 0}, HeaderCase{"NineHundredAndOn", 990, 0},
                      HeaderCase{"End", LongGrid::kRows - 10, 0}, HeaderCase{"LargerFont", 995, 14},
                      HeaderCase{"OtherColour", 40, 0, QColor(200, 230, 200)}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

// The grid's row header works out its size from the widest number; the toolkit's header over
// the same rows measures its first and last hundred sections. Both give the same size in the
// program's font and in fonts whose digits are of different widths, for short and long lists,
// as the rows change, and with sections hidden (the last ones, which hold the widest numbers).
TEST(GridViewRowHeaderSizeTest, TheHeaderIsAsWideAsTheToolkitsOwn) {
    LongGrid grid({});
    QTableView table;
    table.setModel(&grid.model);
    table.show();
    QHeaderView& plain = *table.verticalHeader();
    QHeaderView* ours = grid.view.verticalHeader();
    struct FontCase {
        const char* family;
        int pointSize;
    };
    for (const FontCase& f : {FontCase{"", 0}, FontCase{"", 14}, FontCase{"Lato", 11},
                              FontCase{"Nimbus Sans", 9}, FontCase{"DejaVu Serif", 13}}) {
        QFont font = grid.view.font();
        if (*f.family)
            font.setFamily(QString::fromLatin1(f.family));
        if (f.pointSize > 0)
            font.setPointSize(f.pointSize);
        ours->setFont(font);
        plain.setFont(font);
        for (const int rows : {1, 9, 10, 99, 100, 101, 250, 1111, 99999, 100000}) {
            grid.model.SetRowCount(rows);
            EXPECT_EQ(ours->sizeHint(), plain.sizeHint())
                << (*f.family ? f.family : "program font") << " " << font.pointSize() << " pt, "
                << rows << " rows";
        }
        // The longest numbers hidden: the widest of those still shown counts.
        for (int section = 99990; section < 100000; ++section) {
            ours->hideSection(section);
            plain.hideSection(section);
        }
        EXPECT_EQ(ours->sizeHint(), plain.sizeHint()) << f.family << ", last rows hidden";
        for (int section = 99990; section < 100000; ++section) {
            ours->showSection(section);
            plain.showSection(section);
        }
    }
}

class GridViewCellsTest : public ::testing::TestWithParam<HeaderCase> {};

// Draws a selected cell as the grid does: its text as in any other row, over the row panel the
// table view has the style draw under it, which a cell in the list's own white leaves showing.
class UnselectedCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (option->backgroundBrush == QBrush(option->palette.color(QPalette::Base)))
            option->backgroundBrush = Qt::NoBrush;
    }
};

// The grid draws its cells itself (numbers from the digits' glyphs); a table view of the
// toolkit's own over the same rows shows how the style draws them. In fonts from 12 points
// on in rows 30 pixels high the two agree to the pixel (in smaller ones the style puts a line
// on another fraction of a pixel).
TEST_P(GridViewCellsTest, TheCellsLookAsTheStyleDrawsThem) {
    const HeaderCase& c = GetParam();
    LongGrid grid({});
    QTableView plain;
    plain.setModel(&grid.model);
    plain.setSelectionMode(QAbstractItemView::NoSelection);
    plain.setFocusPolicy(Qt::NoFocus);
    plain.setWordWrap(false);
    plain.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    plain.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    plain.verticalHeader()->setDefaultSectionSize(grid.view.verticalHeader()->defaultSectionSize());
    for (int column = 0; column < 3; ++column)
        plain.setColumnWidth(column, grid.view.columnWidth(column));
    plain.resize(grid.view.size());
    UnselectedCells cells;
    plain.setItemDelegate(&cells);
    std::unique_ptr<QStyle> style(*c.style ? QStyleFactory::create(c.style) : nullptr);
    if (style) {
        grid.view.setStyle(style.get());
        plain.setStyle(style.get());
    }
    plain.show();
    if (c.marked) {
        grid.model.MarkRows(c.row + 1, c.row + 3, true);
        grid.model.SetColumnInterior(1, QColor(255, 255, 200));
    }
    if (c.pointSize > 0) {
        QFont font = grid.model.StandardFont();
        font.setPointSize(c.pointSize);
        grid.model.SetStandardFont(font);
        grid.view.verticalHeader()->setDefaultSectionSize(30);
        plain.verticalHeader()->setDefaultSectionSize(30);
    }
    CScreenshot::Settle();
    // Paged, the grid draws the texts that come again from what it kept of them.
    if (c.pagedFrom > 0) {
        grid.Bar().setValue(c.pagedFrom - 1);
        grid.view.viewport()->repaint();
        grid.Page((c.row - c.pagedFrom) / grid.Bar().pageStep());
        ASSERT_LT(grid.Bar().value(), c.row - 1);
    }
    if (c.selected) {
        for (QTableView* view : {static_cast<QTableView*>(&grid.view), &plain}) {
            view->selectionModel()->select(
                QItemSelection(grid.model.index(c.row + 1, 0), grid.model.index(c.row + 4, 2)),
                QItemSelectionModel::Select);
            view->selectionModel()->setCurrentIndex(grid.model.index(c.row + 2, 1),
                                                    QItemSelectionModel::NoUpdate);
        }
    }
    grid.Bar().setValue(c.row - 1);
    plain.verticalScrollBar()->setValue(c.row - 1);
    CScreenshot::Settle();
    ASSERT_EQ(grid.view.viewport()->size(), plain.viewport()->size());
    const QImage shown = grid.view.viewport()->grab().toImage();
    const QImage expected = plain.viewport()->grab().toImage();
    ExpectSamePicture(shown, expected, "a cell is drawn elsewhere or otherwise than the style",
                      QStringLiteral("cells-grid"), QStringLiteral("cells-style"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GridViewCellsTest,
    ::testing::Values(HeaderCase{"Top", 1, 12}, HeaderCase{"NineHundredAndOn", 995, 14},
                      HeaderCase{"FarDown", 2400, 16}, HeaderCase{"PagedDown", 700, 12, {}, 1},
                      HeaderCase{"PagedDownLarger", 2000, 16, {}, 1200},
                      HeaderCase{"PagedToRedRows", 700, 12, {}, 1, true},
                      // The style's row panel under selected cells, some of them marked.
                      HeaderCase{"PagedToSelectedRows", 700, 12, {}, 1, true, true},
                      HeaderCase{
                          "SelectedRowsClassicStyle", 700, 12, {}, 1, true, true, "Windows"}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

} // namespace
