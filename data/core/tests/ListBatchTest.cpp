// Several lists read in one statement, each as a statement of its own would read it.

#include "core/ListBatch.h"
#include "SqlTrace.h"
#include "core/DbmsDialect.h"
#include "testing/DataTestFixture.h"

// Registers several lists in one CListBatch, runs them with a single Read and then fetches each
// list by the number Add returned for it. CreateTables puts two tables on top of those of the base
// fixture, one that the tests fill and one that stays empty. The first test compares the rows and
// their order and counts the statements sent; the second checks that one bad list makes the whole
// Read fail.
class ListBatchTest : public DataTest {
protected:
    void CreateTables() override {
        DataTest::CreateTables();
        Exec("CREATE TABLE BATCHNAMES (NR INTEGER, BEZ VARCHAR(40), FLAG VARCHAR(1))");
        Exec("CREATE TABLE BATCHEMPTY (NR INTEGER)");
    }
};

TEST_P(ListBatchTest, EachListComesBackInItsOwnOrderFromOneStatement) {
    Exec(QString::fromUtf8("INSERT INTO BATCHNAMES (NR, BEZ, FLAG) VALUES (3, 'Bär', 'j'), "
                           "(1, 'Zeder', NULL), (2, 'Apfel', 'n'), (-7, 'Baum', '')"));
    CListBatch batch;
    // German order: the umlaut sorts beside its vowel, not after Z.
    const int names = batch.Add(
        {{"BEZ", "NR"}, "FROM BATCHNAMES", CDbmsDialect::GermanOrder(db.get(), "BEZ"), {41, 0}});
    const int empty = batch.Add({{"NR"}, "FROM BATCHEMPTY", "NR", {0}});
    const int numbers =
        batch.Add({{"NR", "FLAG", "NR * 2"}, "FROM BATCHNAMES WHERE NR > 0", "NR DESC", {0, 2, 0}});
    // Neither FROM nor order nor widths: two subqueries make one row. Four names are counted, and
    // MAX over the empty table is NULL.
    const int scalars = batch.Add(
        {{"(SELECT COUNT(*) FROM BATCHNAMES)", "(SELECT MAX(NR) FROM BATCHEMPTY)"}, {}, {}, {}});

    QList<QByteArray> sent;
    SqlTrace::SetObserver([&sent](const QByteArray& sql) { sent << sql; });
    const bool read = batch.Read(db.get());
    // Removed before the first assertion, because ASSERT_TRUE leaves the test on failure and the
    // observer holds a reference to the local list.
    SqlTrace::SetObserver({});
    ASSERT_TRUE(read) << Shown().join('|').toStdString() << sent.value(0).toStdString();
    EXPECT_EQ(sent.size(), 1);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();

    using Rows = QList<QStringList>;
    EXPECT_EQ(
        batch.Rows(names),
        (Rows{{"Apfel", "2"}, {QString::fromUtf8("Bär"), "3"}, {"Baum", "-7"}, {"Zeder", "1"}}));
    EXPECT_EQ(batch.Rows(empty), Rows{});
    // A NULL reads as the empty text.
    EXPECT_EQ(batch.Rows(numbers), (Rows{{"3", "j", "6"}, {"2", "n", "4"}, {"1", "", "2"}}));
    EXPECT_EQ(batch.Rows(scalars), (Rows{{"4", ""}}));
    EXPECT_EQ(batch.Rows(9), Rows{});
}

TEST_P(ListBatchTest, AFailedStatementIsReportedAndLeavesEveryListEmpty) {
    Exec("INSERT INTO BATCHNAMES (NR, BEZ, FLAG) VALUES (1, 'Apfel', 'j')");
    CListBatch batch;
    const int names = batch.Add({{"BEZ"}, "FROM BATCHNAMES", "BEZ", {41}});
    // The first list is valid by itself, yet it must come back empty as well.
    batch.Add({{"NR"}, "FROM KEINETABELLE", {}, {0}});
    services.messages.Answer(IDNO);
    EXPECT_FALSE(batch.Read(db.get()));
    EXPECT_EQ(Shown().size(), 1);
    EXPECT_TRUE(batch.Rows(names).isEmpty());
}

TES_DB_TEST_SUITE(ListBatchTest);
