// Stored font descriptions and colours against Qt's QFont and QColor, both ways, alone and
// through the list layout's font columns.

#include "LogFontQt.h"
#include "filters/Darstellung.h"
#include "testing/TestFonts.h"

#include <gtest/gtest.h>

// Takes stored fonts to QFont and back, then starts from a QFont to cover the point size,
// strike-out and fixed pitch that the first fonts leave out.
TEST(LogFontQt, LogFontAndQFontConvertBothWays) {
    const LogFont fonts[] = {
        TestFont("Liberation Serif", -15, 700, true),
        TestFont("DejaVu Sans Mono", -9, 400, false),
    };
    // Iterates by value, as the array is const and the underline is added to each copy.
    for (LogFont lf : fonts) {
        lf.lfUnderline = 1;
        const QFont font = CLogFontQt::ToQFont(lf);
        EXPECT_EQ(font.family(), lf.lfFaceName);
        // A negative lfHeight is a character height in pixels, so -15 becomes pixel size 15.
        EXPECT_EQ(font.pixelSize(), -lf.lfHeight);
        EXPECT_EQ(font.italic(), lf.lfItalic != 0);
        EXPECT_TRUE(font.underline());
        // Serif is expected for the Sans Mono face as well, so the hint does not follow the face
        // name.
        EXPECT_EQ(font.styleHint(), QFont::Serif);
        // Comparing the whole structure also covers fields that have no check of their own above.
        EXPECT_EQ(CLogFontQt::FromQFont(font), lf) << lf.lfFaceName.toStdString();
    }

    QFont qt(QStringLiteral("Noto Sans"));
    qt.setPointSizeF(9);
    qt.setBold(true);
    qt.setStrikeOut(true);
    qt.setFixedPitch(true);
    qt.setStyleHint(QFont::TypeWriter);
    const LogFont lf = CLogFontQt::FromQFont(qt);
    EXPECT_EQ(lf.lfHeight, -12); // 9 points at 96 dots per inch
    EXPECT_EQ(lf.lfWeight, LogFont::FwBold);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    // One value carries both the pitch and the family: the fixed pitch and the typewriter hint are
    // combined by OR.
    EXPECT_EQ(lf.lfPitchAndFamily, LogFont::FixedPitch | LogFont::FfModern);
    const QFont back = CLogFontQt::ToQFont(lf);
    EXPECT_EQ(back.family(), "Noto Sans");
    EXPECT_EQ(back.weight(), QFont::Bold);
    EXPECT_TRUE(back.strikeOut() && back.fixedPitch());
    EXPECT_EQ(back.styleHint(), QFont::TypeWriter);

    // A face name longer than the stored form holds.
    EXPECT_EQ(CLogFontQt::FromQFont(QFont(QString(40, QLatin1Char('N')))).lfFaceName.size(), 31);

    // Three different channel values in the second colour reveal a mix-up that a grey or black
    // would hide.
    for (const QColor& color : {QColor(255, 0, 0), QColor(0x12, 0x34, 0x56), QColor(0, 0, 0)})
        EXPECT_EQ(CLogFontQt::ToQColor(CLogFontQt::FromQColor(color)), color);
    // The round trip alone would pass if both directions swapped red and blue alike, so the stored
    // number is checked as well.
    EXPECT_EQ(CLogFontQt::FromQColor(QColor(255, 0, 0)), 0x0000FF);
}

// Sends a font through the layout's separate LF columns: SetListFont spreads the stored form over
// them and ListFont puts it together again, so a column lost on either way shows up in the
// comparisons.
TEST(LogFontQt, ListLayoutFontsAndColoursMeetQtThroughOneConversion) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(15);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    font.setUnderline(true);
    font.setStyleHint(QFont::Serif);
    CDarstellung layout;
    layout.SetListFont(CLogFontQt::FromQFont(font));
    EXPECT_EQ(layout.LFHEIGHT, -15);
    EXPECT_EQ(layout.LFWEIGHT, 700);
    // The font never asked for a fixed pitch, so it is stored as variable, joined with the Roman
    // family for the serif hint.
    EXPECT_EQ(layout.LFPITCHANDFAMILY, LogFont::VariablePitch | LogFont::FfRoman);

    const QFont back = CLogFontQt::ToQFont(layout.ListFont());
    EXPECT_EQ(back.family(), font.family());
    EXPECT_EQ(back.pixelSize(), 15);
    EXPECT_EQ(back.weight(), QFont::Bold);
    EXPECT_TRUE(back.italic());
    EXPECT_TRUE(back.underline());
    EXPECT_FALSE(back.strikeOut());
    EXPECT_EQ(back.styleHint(), QFont::Serif);
    // Converting once more must give the same stored font, so repeated loading and saving does not
    // drift.
    EXPECT_EQ(CLogFontQt::FromQFont(back), layout.ListFont());

    // Colours are stored as 0x00BBGGRR.
    layout.LFCOLOR = CLogFontQt::FromQColor(QColor(0x12, 0x34, 0x56));
    // Blue fills the highest of the three colour bytes, giving 0xFF0000, which read as RGB would
    // be red.
    layout.BFCOLOR = CLogFontQt::FromQColor(QColor(Qt::blue));
    EXPECT_EQ(layout.LFCOLOR, 0x563412);
    EXPECT_EQ(layout.BFCOLOR, 0xFF0000);
    EXPECT_EQ(CLogFontQt::ToQColor(layout.LFCOLOR), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(CLogFontQt::ToQColor(layout.BFCOLOR), QColor(Qt::blue));
}
