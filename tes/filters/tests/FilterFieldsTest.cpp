// The fields the filter dialogs offer and the stored forms of percentages, whole numbers and
// dates typed into them.

#include "FilterFields.h"

#include <QDate>

#include <gtest/gtest.h>

// A field is offered when its caption is not blank and its usage is "1" or "k". Fields 6 and 7
// fail on the caption, 8 to 11 on the usage.
TEST(FilterFieldsTest, OfferedAreTheFieldsWithCaptionAndUsageOneOrK) {
    // The index is the field number, so 751 entries are needed to reach field 750.
    QStringList captions(751);
    QStringList usages(751);
    const struct {
        int field;
        const char* caption;
        const char* usage;
    } fields[] = {
        {2, "Code", "1"},    {5, "Firma", "1"},     {6, "", "1"},       {7, " ", "1"},
        {8, "Gruppe", "g"},  {9, "Intern", "i"},    {10, "Liste", "l"}, {11, "Anders", "a"},
        {201, "Email", "k"}, {750, "Letztes", "1"},
    };
    for (const auto& f : fields) {
        captions[f.field] = QString::fromUtf8(f.caption);
        usages[f.field] = QString::fromLatin1(f.usage);
    }
    CFilterFields list;
    list.Set(captions, usages);
    EXPECT_EQ(list.Offered(), QList<int>({2, 5, 201, 750}));
    EXPECT_EQ(list.Caption(5), "Firma");
    // A caption of blanks only comes back empty, as do numbers outside the list, here 751 and -1.
    EXPECT_EQ(list.Caption(7), QString());
    EXPECT_EQ(list.Caption(751), QString());
    EXPECT_EQ(list.Caption(-1), QString());
}

TEST(FilterFieldsTest, PercentagesWholeNumbersAndDatesTakeTheirStoredForms) {
    // Percentages get two decimals and are padded to two characters before the comma, so "3,5"
    // becomes "03,50" while "-5" is already wide enough. Whole numbers are cut, not rounded:
    // "99,99" gives "99". Text without a number counts as zero, and 150 is not limited to 100.
    const struct {
        const char* typed;
        const char* percentage;
        const char* wholeNumber;
    } numbers[] = {
        {"3,5", "03,50", "3"},    {"12", "12,00", "12"},    {"", "00,00", "0"},
        {"x", "00,00", "0"},      {"99,99", "99,99", "99"}, {"100", "100,00", "100"},
        {"150", "150,00", "150"}, {"-5", "-5,00", "-5"},    {" 7,25 %", "07,25", "7"},
    };
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.typed);
        EXPECT_EQ(CFilterFields::NormalisePercentage(QString::fromUtf8(n.typed)), n.percentage);
        EXPECT_EQ(CFilterFields::NormaliseWholeNumber(QString::fromUtf8(n.typed)), n.wholeNumber);
    }

    const QString year = QString::number(QDate::currentDate().year());
    // The picture decides the order of day and month: "1/2/2003" under "M/d/yyyy" is 2 January.
    // The year-first form is accepted even under a different picture, and "04" is read as 2004. An
    // impossible date such as 31.2. or one without a year gives an empty string.
    const struct {
        const char* typed;
        const char* picture;
        QString stored;
    } dates[] = {
        {"1.2.2003", "dd.MM.yyyy", "01.02.2003"},
        {"01.02.2003", "dd.MM.yyyy", "01.02.2003"},
        {"1/2/2003", "M/d/yyyy", "02.01.2003"},
        {"2003-02-01", "dd.MM.yyyy", "01.02.2003"},
        {"5.3.04", "dd.MM.yyyy", "05.03.2004"},
        {"31.2.2003", "dd.MM.yyyy", ""},
        {"x", "dd.MM.yyyy", ""},
        {"", "dd.MM.yyyy", ""},
        {"1.2.", "dd.MM.yyyy", ""},
    };
    for (const auto& d : dates) {
        SCOPED_TRACE(d.typed);
        EXPECT_EQ(CFilterFields::NormaliseDate(QString::fromUtf8(d.typed),
                                               QString::fromLatin1(d.picture)),
                  d.stored);
    }
    EXPECT_TRUE(CFilterFields::DateAfter("02.01.2003", "01.02.2002"));
    // An empty date sorts before a real one: it is not after 01.02.2003, but 01.02.2003 is after
    // it.
    EXPECT_FALSE(CFilterFields::DateAfter("", "01.02.2003"));
    EXPECT_TRUE(CFilterFields::DateAfter("01.02.2003", ""));
}

TEST(FilterFieldsTest, ClassesOfTheRangeAndSearchDialogs) {
    using C = CFilterFields::Class;
    // Only the date fields differ between the two dialogs: a range takes a full date, a search a
    // date pattern. Fields 225 and 226 mark an edge, as the first has a group search and the
    // second does not.
    const struct {
        int field;
        C range;
        C search;
        bool group;
    } cases[] = {
        {2, C::Text, C::Text, false},         {3, C::Kind, C::Kind, false},
        {4, C::Level, C::Level, false},       {5, C::Text, C::Text, true},
        {42, C::Text, C::Text, false},        {45, C::Date, C::DatePattern, false},
        {48, C::Date, C::DatePattern, false}, {49, C::Percentage, C::Percentage, false},
        {53, C::Text, C::Text, false},        {54, C::WholeNumber, C::WholeNumber, false},
        {201, C::Text, C::Text, true},        {225, C::Text, C::Text, true},
        {226, C::Text, C::Text, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(CFilterFields::RangeClass(c.field), c.range);
        EXPECT_EQ(CFilterFields::SearchClass(c.field), c.search);
        EXPECT_EQ(CFilterFields::HasGroupSearch(c.field), c.group);
    }
    // The text number is no fixed offset from the field: 20 gives 212, which is higher, and 203
    // gives 152, which is lower.
    EXPECT_EQ(CFilterFields::GroupTextNumber(20), 212);
    EXPECT_EQ(CFilterFields::GroupTextNumber(203), 152);
}
