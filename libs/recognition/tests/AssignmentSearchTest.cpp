// The search for the assignment of kinds to lines with the most different kinds.

#include "RecognizerFixture.h"

namespace {

constexpr uint32_t Name = 1u << 0;
constexpr uint32_t Company = 1u << 1;
constexpr uint32_t Street = 1u << 3;
constexpr uint32_t Town = 1u << 4;
constexpr uint32_t Phone = 1u << 9;

class AssignmentSearchTest : public RecognizerTest {
protected:
    // The search from every start line, as the free-text reader runs it.
    void Search(const QList<uint32_t>& candidates) {
        const QStringList lines(candidates.size(), QStringLiteral("line"));
        recognizer.m_currentAssignment = QList<uint32_t>(candidates.size(), 0);
        recognizer.m_bestAssignment = QList<uint32_t>(candidates.size(), 0);
        recognizer.m_searchCalls = 0;
        recognizer.m_bestCount = 0;
        for (int start = 0; start < candidates.size(); ++start)
            recognizer.SearchBestAssignment(start, lines, candidates);
    }
    // `count` lines of the same text.
    static QString Lines(const char* line, int count) {
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines << QString::fromUtf8(line);
        return lines.join(QLatin1Char('\n'));
    }
};

TEST_F(AssignmentSearchTest, TheFirstAssignmentWithTheMostKindsWins) {
    const struct {
        const char* title;
        QList<uint32_t> candidates;
        QList<uint32_t> best;
        int count;
        int calls;
    } cases[] = {
        {"name or company twice: name first",
         {Name | Company, Name | Company},
         {Name, Company},
         2,
         12},
        {"company twice", {Company, Company}, {Company, Company}, 1, 6},
        {"lines without candidates stay 0", {0, Company, 0, Street}, {0, Company, 0, Street}, 2, 9},
        {"no candidates: one call per line", {0, 0, 0}, {0, 0, 0}, 0, 3},
        {"a later line decides the earlier one", {Name | Company, Name}, {Company, Name}, 2, 9},
        {"kinds beyond the fourteenth are not tried", {1u << 14, Name}, {0, Name}, 1, 3},
        {"one line", {Phone}, {Phone}, 1, 2},
        {"no lines", {}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        Search(c.candidates);
        EXPECT_EQ(recognizer.m_bestAssignment, c.best) << c.title;
        EXPECT_EQ(recognizer.m_bestCount, c.count) << c.title;
        EXPECT_EQ(recognizer.m_searchCalls, c.calls) << c.title;
    }
}

TEST_F(AssignmentSearchTest, CallsDoubleWithEveryLineUpToTheBound) {
    const struct {
        int lines;
        int calls;
    } cases[] = {
        {1, 2},
        {3, 14},
        {19, 1048574},
        // The calls under way when the bound is passed still finish and count, so the
        // count grows with the depth of the lines.
        {20, 2000014},
        {40, 2000034},
    };
    for (const auto& c : cases) {
        Search(QList<uint32_t>(c.lines, Company));
        EXPECT_EQ(recognizer.m_searchCalls, c.calls) << c.lines;
        EXPECT_EQ(recognizer.m_bestAssignment, QList<uint32_t>(c.lines, Company)) << c.lines;
    }
}

TEST_F(AssignmentSearchTest, PastTheBoundACallReturnsUncounted) {
    const QList<uint32_t> candidates{Company, Street};
    recognizer.m_currentAssignment = QList<uint32_t>(2, 0);
    recognizer.m_bestAssignment = QList<uint32_t>(2, 0);
    recognizer.m_bestCount = 0;
    recognizer.m_searchCalls = CAdressTextRecognizer::kSearchBound + 1;
    recognizer.SearchBestAssignment(0, {"a", "b"}, candidates);
    EXPECT_EQ(recognizer.m_searchCalls, CAdressTextRecognizer::kSearchBound + 1);
    EXPECT_EQ(recognizer.m_bestAssignment, QList<uint32_t>(2, 0));
    EXPECT_EQ(recognizer.m_bestCount, 0);
}

TEST_F(AssignmentSearchTest, EntriesOfLinesAPathDidNotSetAreCounted) {
    // The start at line 1 finds line 0 still holding the kind an earlier path gave it.
    recognizer.m_currentAssignment = {Name, 0};
    recognizer.m_bestAssignment = {0, 0};
    recognizer.m_bestCount = 0;
    recognizer.m_searchCalls = 0;
    recognizer.SearchBestAssignment(1, {"a", "b"}, {Company, Street});
    EXPECT_EQ(recognizer.m_bestAssignment, (QList<uint32_t>{Name, Street}));
    EXPECT_EQ(recognizer.m_bestCount, 2);
    EXPECT_EQ(recognizer.m_searchCalls, 2);
}

TEST_F(AssignmentSearchTest, ArgumentsOutOfRangeAreSafe) {
    recognizer.m_currentAssignment.clear();
    recognizer.m_bestAssignment.clear();
    recognizer.m_bestCount = 0;
    recognizer.m_searchCalls = 0;
    const QStringList lines{"a", "b", "c"};
    recognizer.SearchBestAssignment(-1, lines, {Name});
    recognizer.SearchBestAssignment(4, lines, {Name});
    EXPECT_EQ(recognizer.m_searchCalls, 0);
    // Fewer candidate sets than lines: the lines without one have none.
    recognizer.SearchBestAssignment(0, lines, {Name});
    EXPECT_EQ(recognizer.m_bestAssignment, (QList<uint32_t>{Name, 0, 0}));
    EXPECT_EQ(recognizer.m_bestCount, 1);
}

TEST_F(AssignmentSearchTest, NineteenLinesAreReadTwentyAreGivenUp) {
    QStringList values(CAdressTextRecognizer::FieldCount, QString());
    EXPECT_TRUE(recognizer.TryFreeText(Lines("Tel. 1", 19), values));
    EXPECT_EQ(recognizer.m_searchCalls, 1048574);
    // A communication entry holds the first number of its block.
    EXPECT_EQ(values.at(200), "Tel. 1");
    EXPECT_TRUE(services.messages.Texts().isEmpty());

    values = QStringList(CAdressTextRecognizer::FieldCount, QString());
    values[12] = QStringLiteral("kept");
    const QStringList before = values;
    services.messages.Answer(IDOK);
    EXPECT_FALSE(recognizer.TryFreeText(Lines("Tel. 1", 20), values));
    EXPECT_EQ(recognizer.m_searchCalls, 2000014);
    EXPECT_EQ(values, before);
    ASSERT_EQ(services.messages.Shown().size(), 1);
    EXPECT_EQ(services.messages.Shown().first().text, texts.GetMsgText(972));
    EXPECT_FALSE(texts.GetMsgText(972).isEmpty());
}

TEST_F(AssignmentSearchTest, AnEarlierTextLeavesNothingBehind) {
    QStringList values(CAdressTextRecognizer::FieldCount, QString());
    ASSERT_TRUE(recognizer.TryFreeText("Hauptstr. 5\n12345 Musterstadt", values));
    EXPECT_EQ(values.at(29), "12345 Musterstadt");
    // The second line has no candidate now and keeps none from the first text.
    ASSERT_TRUE(recognizer.TryFreeText("Meier GmbH\nMusterstadt", values));
    EXPECT_EQ(values.at(5), "Meier GmbH");
    EXPECT_EQ(values.at(29), "");
    EXPECT_EQ(recognizer.m_currentAssignment.size(), 2);
}

// A paste of thousands of lines ends at the bound with one message, not in a hang.
TEST_F(AssignmentSearchTest, AVeryLongTextIsGivenUp) {
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("Herrn Hans Meier") << QStringLiteral("Meier GmbH")
              << QStringLiteral("Hauptstr. %1").arg(i) << QStringLiteral("12345 Musterstadt")
              << QStringLiteral("Tel. 089 %1").arg(i);
    QStringList values(CAdressTextRecognizer::FieldCount, QString());
    services.messages.Answer(IDOK);
    EXPECT_FALSE(recognizer.TryFreeText(lines.join('\n'), values));
    EXPECT_EQ(services.messages.Shown().size(), 1);
}

} // namespace
