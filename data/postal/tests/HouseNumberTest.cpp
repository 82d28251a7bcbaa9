// The house number rule that every street split shares.

#include "postal/HouseNumber.h"

#include <gtest/gtest.h>

namespace {

// TrailingNumberStart gives the index at which the number ending the line begins, or -1: in
// "Seestrasse 60 - 62" it is 11, the length of "Seestrasse" and its blank. "Weberstraße 12a-c"
// gives -1 because it ends in a letter, yet it still holds a house number. "Hauptstr.12" is the
// reverse case: the number is found at 9, but no word begins with it.
TEST(HouseNumberTest, ARangeOrASecondNumberIsPartOfTheHouseNumber) {
    const struct {
        const char* line;
        qsizetype trailingStart;
        const char* joined; // the words after JoinRanges, "|" between them
        bool holds;
    } cases[] = {
        {"Hauptstr.12", 9, "Hauptstr.12", false},
        {"Lindenallee 14-16", 12, "Lindenallee|14-16", true},
        {"Hauptstraße 21/4", 12, "Hauptstraße|21/4", true},
        {"Seestrasse 60 - 62", 11, "Seestrasse|60 - 62", true},
        {"Seestrasse 60 – 62 Hof", -1, "Seestrasse|60 – 62|Hof", true},
        {"Amtsweg 14- 16", 8, "Amtsweg|14- 16", true},
        {"Amtsweg 3 -5", 8, "Amtsweg|3 -5", true},
        {"Marktgasse 7 / 1", 11, "Marktgasse|7 / 1", true},
        {"Weberstraße 12a-c", -1, "Weberstraße|12a-c", true},
        {"Hauptstraße 12a-14", 12, "Hauptstraße|12a-14", true},
        // A dash without a number behind it, or a word that is no number, joins nothing.
        {"Hauptstraße 5 - Hinterhaus", -1, "Hauptstraße|5|-|Hinterhaus", true},
        {"Straße des 17. Juni", -1, "Straße|des|17.|Juni", false},
        {"Nr.12 - 14", 3, "Nr.12|-|14", true},
        {"A12", 1, "A12", false},
        {"12", 0, "12", true},
        {"Am Markt", -1, "Am|Markt", false},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(HouseNumber::TrailingNumberStart(line), c.trailingStart) << c.line;
        // JoinRanges changes the list in place and keeps the blanks of a joined range, so "60 -
        // 62" stands as one word between the bars.
        QStringList words = line.split(QLatin1Char(' '));
        HouseNumber::JoinRanges(words);
        EXPECT_EQ(words.join(QLatin1Char('|')), QString::fromUtf8(c.joined)) << c.line;
        EXPECT_EQ(HouseNumber::HoldsHouseNumber(line), c.holds) << c.line;
    }
}

// The thirty-digit word shows that the length of a number does not matter, so the rule cannot rest
// on a conversion to int.
TEST(HouseNumberTest, AWordIsAHouseNumberWhenItBeginsWithItsNumber) {
    for (const char* word : {"12", "12a", "12-14", "88/3", "60 - 62", "5,", "0", "-5",
                             "123456789012345678901234567890"})
        EXPECT_TRUE(HouseNumber::IsHouseNumber(QString::fromUtf8(word))) << word;
    // A leading zero is refused unless the number is "0" itself, and a plus sign is refused where
    // a minus passes.
    for (const char* word : {"007", "Nr.12", "A12", "+5", "", "-", "/3"})
        EXPECT_FALSE(HouseNumber::IsHouseNumber(QString::fromUtf8(word))) << word;
}

} // namespace
