// Dialog units become pixels the way the templates were laid out: rounded per corner.

#include "DialogUnits.h"

#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

TEST(DialogUnitsTest, MapsBothCornersWithRounding) {
    struct Case {
        int baseX, baseY;
        int x, y, cx, cy;
        QRect expected;
    };
    const Case cases[] = {
        // 6 x 13: the usual 8-point dialog font
        {6, 13, 80, 6, 94, 14, QRect(120, 10, 141, 23)},
        {6, 13, 5, 8, 70, 10, QRect(8, 13, 105, 16)},
        {6, 13, 69, 66, 50, 14, QRect(104, 107, 75, 23)},
        // 7 x 16: rounding of halves goes up, widths follow from the rounded corners
        {7, 16, 1, 1, 1, 1, QRect(2, 2, 2, 2)},
        {7, 16, 2, 3, 2, 3, QRect(4, 6, 3, 6)},
        {5, 11, 0, 0, 177, 86, QRect(0, 0, 221, 118)},
    };
    for (const Case& c : cases) {
        const CDialogUnits units(c.baseX, c.baseY);
        EXPECT_EQ(units.MapRect(c.x, c.y, c.cx, c.cy), c.expected)
            << c.baseX << "x" << c.baseY << " at " << c.x << "," << c.y;
    }
    // Adjacent rectangles stay adjacent in pixels.
    const CDialogUnits units(7, 15);
    EXPECT_EQ(units.MapRect(3, 5, 11, 7).right() + 1, units.MapRect(14, 5, 9, 7).left());
    EXPECT_EQ(units.MapRect(3, 5, 11, 7).bottom() + 1, units.MapRect(3, 12, 11, 9).top());
}

TEST(DialogUnitsTest, TemplateFontFallsBackToTheDesktopFontAtTheSameSize) {
    const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFont missing = CDialogUnits::TemplateFont("No Such Face 4711", 8);
    EXPECT_EQ(missing.family(), general.family());
    EXPECT_EQ(missing.pointSize(), 8);

    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    const QFont present = CDialogUnits::TemplateFont(families.first().toUtf8().constData(), 10);
    EXPECT_EQ(present.family(), families.first());
    EXPECT_EQ(present.pointSize(), 10);

    // Units follow the font: a larger font gives larger units.
    const CDialogUnits small(CDialogUnits::TemplateFont("No Such Face 4711", 8));
    const CDialogUnits large(CDialogUnits::TemplateFont("No Such Face 4711", 16));
    EXPECT_GT(small.BaseX(), 0);
    EXPECT_GT(large.BaseX(), small.BaseX());
    EXPECT_GT(large.BaseY(), small.BaseY());
}
