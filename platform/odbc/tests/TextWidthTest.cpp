// Widths in characters: counting and cutting never split a character that UTF-16 stores in two
// units, neither in the helpers nor in the cells that writers fill.

#include "TextWidth.h"
#include "Statement.h"

#include <gtest/gtest.h>

namespace {

const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two units

TEST(TextWidthTest, CountsAndCutsWholeCharacters) {
    const QString lone = QString(QChar(0xD83D)); // half a pair, as a bad cut leaves it
    struct Case {
        QString text;
        qsizetype count;
        qsizetype cut;
        QString left;
    } cases[] = {
        {"", 0, 3, ""},
        {QString::fromUtf8("Müß"), 3, 2, QString::fromUtf8("Mü")},
        {"a" + kSmile + kSmile, 3, 2, "a" + kSmile},
        {kSmile + kSmile, 2, 1, kSmile},
        {kSmile, 1, 0, ""},
        {kSmile + "b", 2, 5, kSmile + "b"},
        {"x" + lone + "y", 3, 2, "x" + lone},
        {lone + kSmile, 2, 1, lone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CodePointCount(c.text), c.count);
        EXPECT_EQ(LeftCodePoints(c.text, c.cut), c.left);
    }
}

TEST(TextWidthTest, ACellKeepsTheCharactersOfItsWidth) {
    OdbcRows rows;
    const int name = rows.AddText(2);
    rows.Allocate(1);
    rows.SetText(0, name, kSmile + kSmile + kSmile);
    bool cut = true;
    EXPECT_EQ(rows.Text(0, name, &cut), kSmile + kSmile);
    EXPECT_FALSE(cut);
}

} // namespace
