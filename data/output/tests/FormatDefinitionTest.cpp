// The definition text alone: sections, the reading of damaged texts, the built-in formats and
// the head captions.

#include "testing/DefinitionCases.h"

#include <gtest/gtest.h>

namespace {

using namespace FormatDefinition;

// Each text is read once per section, and the first line feed ends the data section. In the empty
// number case the text "t, tab, tab, A, tab, t, tab, 999, tab, B, tab" gives kind "t", number "tab
// A" and value "t". The next element starts at "999" with number "B" and finds no value before the
// section ends, so it is dropped.
TEST(FormatDefinitionTest, ReadsSectionsAndTheirElements) {
    const struct {
        const char* what;
        QString text;
        QList<CFormatElement> data;
        QList<CFormatElement> head;
    } cases[] = {
        {"both sections",
         "1\t21\tp\tt\t999\t,\t\nt\t21\tName\t\n",
         {{"1", "21", "p"}, {"t", "999", ","}},
         {{"t", "21", "Name"}}},
        {"no line feed: data alone", "b\t998\t255\t", {{"b", "998", "255"}}, {}},
        {"empty data section", "\nt\t999\tKopf\t\n", {}, {{"t", "999", "Kopf"}}},
        {"a blank value", "t\t999\t \t\n\n", {{"t", "999", " "}}, {}},
        {"an unfinished element is left out", "t\t999\tA\tt\t999\tB\n", {{"t", "999", "A"}}, {}},
        // The number's search starts one character in: an empty number takes the value and
        // the rest of the section slips.
        {"an empty number swallows a tab", "t\t\tA\tt\t999\tB\t\n", {{"t", "\tA", "t"}}, {}},
        {"an empty kind stays empty", "\t999\tA\t", {{"", "999", "A"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.text, Data), c.data);
        EXPECT_EQ(Read(c.text, Head), c.head);
    }
}

// Every value, the last one too, is followed by a tab and each section by a line feed, so even two
// empty lists write two line feeds.
TEST(FormatDefinitionTest, WritingAndReadingAgree) {
    const QList<CFormatElement> data{{"g", "2", "< DIN 5008 >"}, {"t", "999", "O'Neil"}};
    const QList<CFormatElement> head{{"t", "8", "Firma_2"}};
    const QString text = Write(data, head);
    EXPECT_EQ(text, "g\t2\t< DIN 5008 >\tt\t999\tO'Neil\t\nt\t8\tFirma_2\t\n");
    EXPECT_EQ(Read(text, Data), data);
    EXPECT_EQ(Read(text, Head), head);
    EXPECT_EQ(Write({}, {}), "\n\n");
}

// Leading blanks and a sign are accepted, text after the digits is ignored, and a number without
// digits counts as 0. Values beyond the int range stop at its limits instead of wrapping.
TEST(FormatDefinitionTest, NumbersReadAsTheirLeadingDigits) {
    const struct {
        const char* number;
        int value;
    } cases[] = {{"12", 12},
                 {" 7x", 7},
                 {"-3", -3},
                 {"+5", 5},
                 {"", 0},
                 {"x1", 0},
                 {"99999999999", INT_MAX},
                 {"-99999999999", INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ((CFormatElement{"t", c.number, "v"}.Number()), c.value) << c.number;
}

TEST(FormatDefinitionTest, BuiltInFormatsAndReservedNames) {
    EXPECT_EQ(InternalAfDefinition(),
              "g\t2\t< DIN 5008 >\tf\t995\tNeue Zeile\tf\t995\tNeue Zeile\tx\t12\txBriefanrede\t"
              "t\t999\t,\tf\t995\tNeue Zeile\t");
    const QList<CFormatElement> outlook = Read(InternalOutlookDefinition(201, 202, 203), Data);
    ASSERT_EQ(outlook.size(), 17);
    EXPECT_EQ(outlook.at(6), (CFormatElement{"k", "202", " Email"}));
    EXPECT_EQ(outlook.at(10), (CFormatElement{"k", "204", " Telefax"}));
    EXPECT_EQ(outlook.last(), (CFormatElement{"b", "998", "1"}));
    EXPECT_TRUE(Read(InternalOutlookDefinition(1, 2, 3), Head).isEmpty());
    EXPECT_TRUE(IsReservedName("INTERNES AF"));
    // The comparison is case-sensitive, so a user may still name a format "Internes AF".
    EXPECT_TRUE(IsReservedName("INTERNES OUTLOOK"));
    EXPECT_FALSE(IsReservedName("Internes AF"));
}

// Angle brackets and outer blanks are dropped, then each inner blank becomes one underscore, so
// two blanks give two underscores.
TEST(FormatDefinitionTest, HeadCaptions) {
    EXPECT_EQ(HeadCaption("< DIN 5008 >"), "DIN_5008");
    EXPECT_EQ(HeadCaption("  Firma 2  "), "Firma_2");
    EXPECT_EQ(HeadCaption("PLZ  Ort"), "PLZ__Ort");
    // A field's stored number is one above its code, 12 for code 11, and FieldCode takes that one
    // off again.
    EXPECT_EQ(FieldCode(FieldNumber(11)), 11);
    EXPECT_EQ(FieldNumber(11), 12);
}

} // namespace
