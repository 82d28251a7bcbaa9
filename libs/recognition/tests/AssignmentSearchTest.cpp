// The search for the assignment of kinds to lines with the most different kinds.

#include "RecognizerFixture.h"

#include <bit>
#include <functional>
#include <random>

namespace {

constexpr uint32_t Name = 1u << 0;
constexpr uint32_t Company = 1u << 1;
constexpr uint32_t Street = 1u << 3;
constexpr uint32_t Town = 1u << 4;
constexpr uint32_t Phone = 1u << 9;

class AssignmentSearchTest : public RecognizerTest {
protected:
    // The search from the first line, as the free-text reader runs it.
    void Search(const QList<uint32_t>& candidates) {
        const QStringList lines(candidates.size(), QStringLiteral("line"));
        recognizer.m_currentAssignment = QList<uint32_t>(candidates.size(), 0);
        recognizer.m_bestAssignment = QList<uint32_t>(candidates.size(), 0);
        recognizer.m_searchCalls = 0;
        recognizer.m_bestCount = 0;
        recognizer.SearchBestAssignment(0, lines, candidates);
    }
};

TEST_F(AssignmentSearchTest, TheFirstAssignmentWithTheMostKindsWins) {
    const struct {
        const char* title;
        QList<uint32_t> candidates;
        QList<uint32_t> best;
        int count;
    } cases[] = {
        {"name or company twice: name first", {Name | Company, Name | Company}, {Name, Company}, 2},
        {"company twice", {Company, Company}, {Company, Company}, 1},
        {"lines without candidates stay 0", {0, Company, 0, Street}, {0, Company, 0, Street}, 2},
        {"no candidates", {0, 0, 0}, {0, 0, 0}, 0},
        {"a later line decides the earlier one", {Name | Company, Name}, {Company, Name}, 2},
        // Among equal counts the lower kind of the earlier line wins, also where it repeats a
        // kind.
        {"a repeated kind before a new one",
         {Name | Company, Name | Company, Company},
         {Name, Name, Company},
         2},
        {"the last line decides the first",
         {Name | Company | Street, Street | Town, Town, Company | Phone, Name},
         {Company, Street, Town, Phone, Name},
         5},
        {"kinds beyond the fourteenth are not tried", {1u << 14, Name}, {0, Name}, 1},
        {"one line", {Phone}, {Phone}, 1},
        {"no lines", {}, {}, 0},
    };
    for (const auto& c : cases) {
        Search(c.candidates);
        EXPECT_EQ(recognizer.m_bestAssignment, c.best) << c.title;
        EXPECT_EQ(recognizer.m_bestCount, c.count) << c.title;
    }
}

// Every assignment tried, in the order that compares the first line's kind first: the first
// with the most different kinds.
QList<uint32_t> ExhaustiveBestOfSearchTest(const QList<uint32_t>& candidates, int& bestCount) {
    const qsizetype n = candidates.size();
    QList<uint32_t> current(n, 0), best(n, 0);
    bestCount = 0;
    bool found = false;
    const std::function<void(qsizetype)> visit = [&](qsizetype i) {
        if (i == n) {
            uint32_t kinds = 0;
            for (uint32_t entry : current)
                kinds |= entry;
            if (!found || std::popcount(kinds) > bestCount) {
                best = current;
                bestCount = std::popcount(kinds);
                found = true;
            }
            return;
        }
        const uint32_t set = candidates.at(i) & ((1u << 14) - 1);
        if (!set) {
            current[i] = 0;
            visit(i + 1);
            return;
        }
        for (uint32_t kinds = set; kinds; kinds &= kinds - 1) {
            current[i] = kinds & (~kinds + 1);
            visit(i + 1);
        }
    };
    visit(0);
    return best;
}

TEST_F(AssignmentSearchTest, AgreesWithTryingEveryAssignment) {
    // Up to eight lines of up to three kinds out of five, many of them shared.
    std::mt19937 random(80);
    const uint32_t pool[] = {Name, Company, Street, Town, Phone};
    for (int round = 0; round < 400; ++round) {
        QList<uint32_t> candidates(qsizetype(random() % 9), 0);
        for (uint32_t& set : candidates) {
            for (int k = int(random() % 4); k > 0; --k)
                set |= pool[random() % 5];
        }
        int count = 0;
        const QList<uint32_t> best = ExhaustiveBestOfSearchTest(candidates, count);
        Search(candidates);
        ASSERT_EQ(recognizer.m_bestAssignment, best) << round;
        ASSERT_EQ(recognizer.m_bestCount, count) << round;
    }
}

TEST_F(AssignmentSearchTest, CallsGrowWithTheLinesNotWithThePaths) {
    // A signature repeated: each line offers one to three kinds.
    const QList<uint32_t> block{Name, Company | Name, Street, Town | Company, Phone | Company};
    int previous = 0;
    for (int lines : {10, 20, 40, 80, 160}) {
        QList<uint32_t> candidates;
        for (int i = 0; i < lines; ++i)
            candidates << block.at(i % block.size());
        Search(candidates);
        EXPECT_EQ(recognizer.m_bestCount, 5) << lines;
        // Twice the lines, about twice the calls.
        if (previous > 0) {
            EXPECT_LE(recognizer.m_searchCalls, 2 * previous + 50) << lines;
        }
        previous = recognizer.m_searchCalls;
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

// Every line able to take every kind: the states of the search are all sets of kinds, and
// enough lines of them pass the bound, which leaves the best assignment as it was.
TEST_F(AssignmentSearchTest, ABlockOfTooManyStatesEndsAtTheBound) {
    const int lines = 160;
    const QList<uint32_t> candidates(lines, (1u << 14) - 1);
    Search(candidates);
    EXPECT_GT(recognizer.m_searchCalls, CAdressTextRecognizer::kSearchBound);
    EXPECT_EQ(recognizer.m_bestAssignment, QList<uint32_t>(lines, 0));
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

// A paste of thousands of lines is read whole: the first block of each kind into its fields,
// every other line into the note.
TEST_F(AssignmentSearchTest, AVeryLongTextIsReadWhole) {
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("Herrn Hans Meier") << QStringLiteral("Meier GmbH")
              << QStringLiteral("Hauptstr. %1").arg(i) << QStringLiteral("12345 Musterstadt")
              << QStringLiteral("Tel. 089 %1").arg(i);
    QStringList values(CAdressTextRecognizer::FieldCount, QString());
    EXPECT_TRUE(recognizer.TryFreeText(lines.join('\n'), values));
    EXPECT_TRUE(services.messages.Shown().isEmpty());
    EXPECT_EQ(values.at(12), "Herrn Hans Meier");
    EXPECT_EQ(values.at(25), "Hauptstr. 0");
    EXPECT_EQ(values.at(200), "Tel. 089 0");
    const QStringList note = recognizer.m_noteText.split(QLatin1Char('\n'));
    EXPECT_EQ(note.size(), lines.size() - 5);
    EXPECT_EQ(note.last(), "Tel. 089 1999");
}

} // namespace
