#include "TesCommonStruct.h"

#include <gtest/gtest.h>

namespace {

struct QuoteCase {
    const char* input;
    bool escapeBackslash;
    const char* expected;
};

class SQLQuoteTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(SQLQuoteTest, QuotesForAStringLiteral) {
    const QuoteCase& c = GetParam();
    const QString input = QString::fromUtf8(c.input);
    EXPECT_EQ(SQLQuote(input, c.escapeBackslash), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SQLQuoteTest,
    ::testing::Values(QuoteCase{" ", false, ""}, QuoteCase{" ", true, ""},
                      QuoteCase{"O'Neil", false, "O''Neil"}, QuoteCase{"''", false, "''''"},
                      QuoteCase{" '", false, " ''"}, QuoteCase{"  ", false, "  "},
                      QuoteCase{"a\\b", false, "a\\b"}, QuoteCase{"a\\b", true, "a\\\\b"},
                      QuoteCase{"O'\\", true, "O''\\\\"},
                      QuoteCase{"Müller Straße ß", true, "Müller Straße ß"}));

TEST(StripBlankTest, OnlyASingleBlankBecomesEmpty) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {{" ", ""}, {"  ", "  "}, {"", ""}, {" a", " a"}, {"a ", "a "}};
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.in);
        EXPECT_EQ(StripBlank(text), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(text, QString::fromUtf8(c.out)) << "the caller's text changes too";
    }
}

TEST(SQLQuoteTest, LeavesTheCallersTextAlone) {
    const QString name = QStringLiteral("O'Neil");
    QString twice = SQLQuote(SQLQuote(name, false), false);
    EXPECT_EQ(name, QStringLiteral("O'Neil"));
    EXPECT_EQ(twice, QStringLiteral("O''''Neil")) << "quoting twice doubles twice";
}

struct Sample : CTesCommonStruct {
    enum { NameWidth = 5 };
    QString Name;
    int32_t Nr = 0;
    bool SetName(const QString& v) { return SetText(Name, v, NameWidth); }
};

TEST(RecordBaseTest, TextSetterRefusesTooLongTextAndKeepsTheField) {
    Sample s;
    EXPECT_TRUE(s.SetName(QStringLiteral("Änder"))) << "exactly the width, counted in characters";
    EXPECT_FALSE(s.SetName(QStringLiteral("Änderu")));
    EXPECT_EQ(s.Name, QStringLiteral("Änder"));
    // Four characters of two UTF-16 units each and one of one: five characters, nine units.
    const QString smiles = QString::fromUtf8("😀😀😀😀a");
    EXPECT_TRUE(s.SetName(smiles));
    EXPECT_EQ(s.Name, smiles);
    EXPECT_FALSE(s.SetName(smiles + QLatin1Char('b')));
    EXPECT_TRUE(s.SetName(QString()));
    EXPECT_TRUE(s.Name.isEmpty());
}

TEST(CleanTextTest, EndsAtTheFirstNulForEveryLiteral) {
    const QChar nul(0);
    struct {
        QString in;
        QString clean;
    } cases[] = {
        {QString("M") + nul + "ller", "M"},
        {QString(nul) + "x", ""},
        {QString(" ") + nul + "x", ""},
        {QString("O'") + nul + "'", "O'"},
        {"Müller", "Müller"},
        {" ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CleanText(c.in), c.clean) << c.in.toStdString();
        EXPECT_EQ(SQLQuote(c.in, true), SQLQuote(c.clean, true)) << c.in.toStdString();
    }
}

} // namespace
