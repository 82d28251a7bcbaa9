// The grid keeps the texts it laid out for its cells: a change of a value, of the language or
// of a column's width shows the new text at the next paint, exactly as a grid that never
// painted before draws it.

#include "AddressListModel.h"
#include "GridView.h"
#include "Screenshot.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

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
    EXPECT_EQ(after, expected) << "a cell shows the text it had before the change";
    if (after != expected) {
        const QString folder = qEnvironmentVariable("TES_TEST_SHOTS", QStringLiteral("/tmp"));
        CScreenshot::Save(&grid.view, folder, QStringLiteral("grid-after-change"));
        CScreenshot::Save(&fresh.view, folder, QStringLiteral("grid-fresh"));
    }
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

} // namespace
