// The block-cursor readers and bulk writers on every test database, and the statements they
// build.

#include "IOBulkCommon.h"
#include "DbTest.h"
#include "ExDatabase.h"
#include "LogIn.h"
#include "ScopedTestServices.h"
#include "TextTable.h"

#include <QVariant>
#include <sqlext.h>

namespace {

// A driver may add a notice to a call that worked, so success with info counts too. SQL_NO_DATA
// does not: a reader that finds nothing has to turn it into success itself.
bool Ok(int16_t rc) {
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

// Empty when the lists are equal, otherwise their first difference.
template <class List> std::string Mismatch(const List& got, const List& want) {
    // Comparing stops at the shorter list, so a difference in length is reported only when the
    // common rows agree. Tests compare the result with "", which names one row on failure instead
    // of printing two lists of over a thousand.
    for (qsizetype i = 0; i < qMin(got.size(), want.size()); ++i) {
        // QVariant turns numbers and texts alike into a printable text, so one template serves
        // both kinds of list.
        if (got[i] != want[i])
            return QStringLiteral("row %1: %2, not %3")
                .arg(QString::number(i), QVariant(got[i]).toString(), QVariant(want[i]).toString())
                .toStdString();
    }
    if (got.size() != want.size())
        return QStringLiteral("%1 rows, not %2")
            .arg(QString::number(got.size()), QString::number(want.size()))
            .toStdString();
    return {};
}

TEST(IOBulkCommonSelect, BuildsTheStatementFromTheColumnsThatAreSet) {
    struct Case {
        const char* name;
        // These go into the reader's members. The expected statements show which columns win: a
        // second text pushes the number column out, while a flag column brings the number back and
        // pushes the second text out.
        QString number, text, text2, flag, statement;
        // These are the arguments of BuildSelect. The order is chosen from the most to the least
        // specific: the full order text, then the order column, then the text column; without any
        // of them there is no ORDER BY.
        QString selectList, orderColumn, condition, order;
        QString sql;
    } cases[] = {
        {"key only", {}, {}, {}, {}, {}, {}, {}, {}, {}, "SELECT NR FROM VG"},
        {"text orders by default",
         {},
         "BEZ",
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         "SELECT NR, BEZ FROM VG ORDER BY BEZ"},
        {"order column wins over text",
         {},
         "BEZ",
         {},
         {},
         {},
         {},
         "NR",
         {},
         {},
         "SELECT NR, BEZ FROM VG ORDER BY NR"},
        {"order wins over order column",
         {},
         "BEZ",
         {},
         {},
         {},
         {},
         "NR",
         "NR > 1",
         "BEZ DESC",
         "SELECT NR, BEZ FROM VG WHERE NR > 1 ORDER BY BEZ DESC"},
        {"number and text",
         "BANR",
         "BEZ",
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         "SELECT NR, BANR, BEZ FROM VG ORDER BY BEZ"},
        {"number only",
         "BANR",
         {},
         {},
         {},
         {},
         {},
         {},
         "BANR = 2",
         {},
         "SELECT NR, BANR FROM VG WHERE BANR = 2"},
        {"second text",
         "BANR",
         "BEZ",
         "BEZ2",
         {},
         {},
         {},
         {},
         {},
         {},
         "SELECT NR, BEZ, BEZ2 FROM VG ORDER BY BEZ"},
        {"flag",
         "BANR",
         "BEZ",
         "BEZ2",
         "FLAG",
         {},
         {},
         {},
         {},
         {},
         "SELECT NR, BANR, BEZ, FLAG FROM VG ORDER BY BEZ"},
        {"select list",
         {},
         "BEZ",
         {},
         {},
         {},
         "SELECT COUNT(*)",
         {},
         {},
         {},
         "SELECT COUNT(*) FROM VG ORDER BY BEZ"},
        {"statement ignores the arguments",
         {},
         "BEZ",
         {},
         {},
         "SELECT 1 FROM X",
         {},
         "NR",
         "NR > 1",
         "NR",
         "SELECT 1 FROM X"},
    };
    for (const Case& c : cases) {
        // No connection is needed, because BuildSelect only puts text together and nothing is
        // executed.
        CIOBulkCommon bulk(nullptr);
        bulk.m_strTable = "VG";
        bulk.m_strKeyColumn = "NR";
        bulk.m_strNumberColumn = c.number;
        bulk.m_strTextColumn = c.text;
        bulk.m_strTextColumn2 = c.text2;
        bulk.m_strFlagColumn = c.flag;
        // A statement that is set is returned as it stands: table, columns, condition and order
        // are all ignored, as the last case shows.
        bulk.m_strStatement = c.statement;
        EXPECT_EQ(bulk.BuildSelect(c.selectList, c.orderColumn, c.condition, c.order), c.sql)
            << c.name;
    }
}

class IOBulkCommonTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(db.OpenEx(ConnectString())) << db.LastError().ToString().toStdString();
        texts.Fill();
        db.m_pTexts = &texts;
        db.m_pLogIn = &login;
        Exec("CREATE TABLE VG (NR INTEGER, BANR INTEGER, BEZ VARCHAR(250), BEZ2 VARCHAR(250), "
             "FLAG VARCHAR(250))");
        // The numbers ascend while the texts do not: Frau (2) sorts before Herr (1), so a reader
        // that ignores its order is found out. Row 3 adds a NULL second text, and the flags cover
        // j, n and digits.
        Exec("INSERT INTO VG VALUES (1, 10, 'Herr', 'Mr', 'j')");
        Exec("INSERT INTO VG VALUES (2, 20, 'Frau', 'Mrs', '0')");
        Exec("INSERT INTO VG VALUES (3, 30, 'Müller ß', NULL, '2')");
        Exec("INSERT INTO VG VALUES (4, 40, 'Zeta', 'Z', 'n')");
    }

    void Exec(const QString& sql) { ASSERT_TRUE(db.SQL_Execute(sql)) << sql.toStdString(); }

    // A reader on VG with the given columns, counted.
    std::unique_ptr<CIOBulkCommon> Reader(const QString& number, const QString& text,
                                          const QString& text2, const QString& flag) {
        auto bulk = std::make_unique<CIOBulkCommon>(&db);
        bulk->m_strTable = "VG";
        bulk->m_strKeyColumn = "NR";
        bulk->m_strNumberColumn = number;
        bulk->m_strTextColumn = text;
        bulk->m_strTextColumn2 = text2;
        bulk->m_strFlagColumn = flag;
        // Counting belongs to the preparation, because a reader takes at most the number of rows
        // counted before. The count covers the whole table, so a narrower condition later simply
        // delivers fewer.
        EXPECT_EQ(bulk->CountRows(), 4);
        return bulk;
    }

    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    CExDatabase db;
};

TEST_P(IOBulkCommonTest, ReadersFillTheirArraysInOneFetch) {
    const QList<int32_t> byText{2, 1, 3, 4}; // Frau, Herr, Müller ß, Zeta
    const QStringList textsByText{"Frau", "Herr", "Müller ß", "Zeta"};
    // The lists start with a foreign entry, so a reader that appended instead of replacing would
    // fail at once.
    QList<int32_t> keys{99}, numbers{99}, flags{99};
    QStringList t1{"alt"}, t2{"alt"};

    EXPECT_TRUE(Ok(Reader({}, "BEZ", {}, {})->BulkList1(&keys, &t1, {}, {}, {})));
    EXPECT_EQ(keys, byText);
    EXPECT_EQ(t1, textsByText);

    // The three trailing arguments are order column, condition and order text. Here the order text
    // alone is given, as this reader has no text column to sort by.
    EXPECT_TRUE(Ok(Reader({}, {}, {}, {})->BulkList2(&keys, {}, {}, "NR DESC")));
    EXPECT_EQ(keys, (QList<int32_t>{4, 3, 2, 1}));

    EXPECT_TRUE(Ok(Reader("BANR", "BEZ", {}, {})->BulkList3(&keys, &numbers, &t1, {}, {}, {})));
    EXPECT_EQ(keys, byText);
    EXPECT_EQ(numbers, (QList<int32_t>{20, 10, 30, 40}));
    EXPECT_EQ(t1, textsByText);

    EXPECT_TRUE(Ok(Reader("BANR", {}, {}, {})->BulkList4(&keys, &numbers, "NR", {}, {})));
    EXPECT_EQ(keys, (QList<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(numbers, (QList<int32_t>{10, 20, 30, 40}));

    EXPECT_TRUE(Ok(Reader({}, "BEZ", "BEZ2", {})->BulkList5(&keys, &t1, &t2, {}, {}, {})));
    EXPECT_EQ(keys, byText);
    EXPECT_EQ(t1, textsByText);
    // Row 3 has NULL as its second text. It must give an empty entry, not be skipped, or the lists
    // would no longer match row by row.
    EXPECT_EQ(t2, (QStringList{"Mrs", "Mr", "", "Z"}));

    EXPECT_TRUE(Ok(
        Reader("BANR", "BEZ", {}, "FLAG")->BulkList6(&keys, &numbers, &flags, &t1, "NR", {}, {})));
    EXPECT_EQ(keys, (QList<int32_t>{1, 2, 3, 4}));
    // A flag of j reads as 1 and n as 0, while a digit reads as its own value, so the 2 of row 3
    // stays 2.
    EXPECT_EQ(flags, (QList<int32_t>{1, 0, 2, 0})); // j, 0, 2, n
    EXPECT_EQ(t1, (QStringList{"Herr", "Frau", "Müller ß", "Zeta"}));

    auto any = Reader({}, {}, {}, {});
    any->m_strStatement = "SELECT NR, BEZ, BANR FROM VG WHERE NR > 2 ORDER BY NR";
    QList<QStringList> rows;
    // One width per column of the statement: the number columns are given 0 and the text column
    // its length. The values come back as text, numbers included.
    EXPECT_TRUE(Ok(any->BulkListColumns({0, 250, 0}, &rows, {}, {}, {})));
    EXPECT_EQ(rows, (QList<QStringList>{{"3", "Müller ß", "30"}, {"4", "Zeta", "40"}}));
    EXPECT_TRUE(services.messages.Shown().isEmpty());
}

// Large blocks: every row of the block in its place, whatever the driver does with the
// bookmark column it may not have.
TEST_P(IOBulkCommonTest, LargeBlocksDeliverEveryRowInOrder) {
    // More rows than one block of a read-only list holds, so that the lists read several.
    constexpr int kRows = 1201;
    Exec("DELETE FROM VG");
    QList<int32_t> allKeys, allNumbers, allFlags;
    QStringList allTexts, allTexts2, values;
    for (int nr = 1; nr <= kRows; ++nr) {
        allKeys << nr;
        allNumbers << nr * 10;
        // Texts of many lengths up to the full width, with characters of two bytes.
        allTexts << QStringLiteral("Näme %1 ").arg(nr, 4, 10, QLatin1Char('0')) +
                        QString((nr * 7) % 240, QLatin1Char('x'));
        allTexts2 << QStringLiteral("ß%1").arg(nr);
        // Every third row has j, which reads as 1; the others have the digit nr % 7. Row 5 gives
        // 5, row 8 gives 1 and row 9, being a third row, gives j and so 1.
        const QString flag = nr % 3 == 0 ? QStringLiteral("j") : QString::number(nr % 7);
        allFlags << (nr % 3 == 0 ? 1 : nr % 7);
        values << QStringLiteral("(%1, %2, '%3', '%4', '%5')")
                      .arg(QString::number(nr), QString::number(nr * 10), allTexts.last(),
                           allTexts2.last(), flag);
        // Rows are sent in groups of 100 to keep the number of statements small: twelve full
        // groups, and the last one with row 1201 alone, which the second half of the condition
        // sends off.
        if (values.size() == 100 || nr == kRows) {
            Exec("INSERT INTO VG VALUES " + values.join(", "));
            values.clear();
        }
    }

    // The sizes run from a small part of a block to several blocks. 500 and 501 differ by a single
    // row, so a row lost or read twice at the end of a result shows up.
    for (int count : {10, 70, 99, 250, 500, 501, 1000, 1201}) {
        SCOPED_TRACE(count);
        const QString condition = QStringLiteral("NR <= %1").arg(count);
        const QList<int32_t> keys = allKeys.first(count), numbers = allNumbers.first(count);
        // Inside the loop this name hides the fixture's text table.
        const QStringList texts = allTexts.first(count), texts2 = allTexts2.first(count);
        auto reader = [&](const QString& number, const QString& text, const QString& text2,
                          const QString& flag) {
            auto bulk = std::make_unique<CIOBulkCommon>(&db);
            bulk->m_strTable = "VG";
            bulk->m_strKeyColumn = "NR";
            bulk->m_strNumberColumn = number;
            bulk->m_strTextColumn = text;
            bulk->m_strTextColumn2 = text2;
            bulk->m_strFlagColumn = flag;
            // The count uses the same condition as the read that follows. A smaller count would
            // cut the list short.
            EXPECT_EQ(bulk->ExecCount("SELECT COUNT(NR) FROM VG WHERE " + condition), count);
            return bulk;
        };
        // The lists are shared by all readers of one pass, so each reader must clear what the one
        // before left.
        QList<int32_t> k, n, f;
        QStringList t1, t2;

        // The order "NR" is given explicitly, as the text column would otherwise set the order and
        // the rows would not line up with the expected lists.
        EXPECT_TRUE(Ok(reader({}, "BEZ", {}, {})->BulkList1(&k, &t1, {}, condition, "NR")));
        EXPECT_EQ(Mismatch(k, keys), "");
        EXPECT_EQ(Mismatch(t1, texts), "");
        EXPECT_TRUE(Ok(reader({}, {}, {}, {})->BulkList2(&k, {}, condition, "NR")));
        EXPECT_EQ(Mismatch(k, keys), "");
        EXPECT_TRUE(Ok(reader("BANR", "BEZ", {}, {})->BulkList3(&k, &n, &t1, {}, condition, "NR")));
        EXPECT_EQ(Mismatch(k, keys), "");
        EXPECT_EQ(Mismatch(n, numbers), "");
        EXPECT_EQ(Mismatch(t1, texts), "");
        EXPECT_TRUE(Ok(reader("BANR", {}, {}, {})->BulkList4(&k, &n, {}, condition, "NR")));
        EXPECT_EQ(Mismatch(k, keys), "");
        EXPECT_EQ(Mismatch(n, numbers), "");
        EXPECT_TRUE(
            Ok(reader({}, "BEZ", "BEZ2", {})->BulkList5(&k, &t1, &t2, {}, condition, "NR")));
        EXPECT_EQ(Mismatch(k, keys), "");
        EXPECT_EQ(Mismatch(t1, texts), "");
        EXPECT_EQ(Mismatch(t2, texts2), "");
        EXPECT_TRUE(
            Ok(reader("BANR", "BEZ", {}, "FLAG")->BulkList6(&k, &n, &f, &t1, {}, condition, "NR")));
        EXPECT_EQ(Mismatch(k, keys), "");
        EXPECT_EQ(Mismatch(n, numbers), "");
        EXPECT_EQ(Mismatch(f, allFlags.first(count)), "");
        EXPECT_EQ(Mismatch(t1, texts), "");
        // Not counted: the blocks end with the result, also on a block's last row.
        CIOBulkCommon uncounted(&db);
        uncounted.m_strStatement = "SELECT NR FROM VG WHERE " + condition + " ORDER BY NR";
        // With kAllRows there is no number to stop at; the reader has to notice the end itself,
        // also when the last block is exactly full.
        uncounted.m_nRowCount = CIOBulkCommon::kAllRows;
        EXPECT_TRUE(Ok(uncounted.BulkList2(&k, {}, {}, {})));
        EXPECT_EQ(Mismatch(k, keys), "");
        auto columns = reader({}, {}, {}, {});
        columns->m_strStatement = "SELECT NR, BEZ FROM VG WHERE " + condition + " ORDER BY NR";
        QList<QStringList> rows;
        EXPECT_TRUE(Ok(columns->BulkListColumns({0, 251}, &rows, {}, {}, {})));
        // This has to be an ASSERT: the next line takes the last row, which an empty list does not
        // have.
        ASSERT_EQ(rows.size(), count);
        EXPECT_EQ(rows.last(), (QStringList{QString::number(count), texts.last()}));
    }

    // A list stops at the rows it counted, also inside a later block.
    CIOBulkCommon counted(&db);
    counted.m_strTable = "VG";
    counted.m_strKeyColumn = "NR";
    // The count is set by hand to fewer rows than the 1201 the statement delivers, so the reader
    // has to stop at 700 although more rows are waiting.
    counted.m_nRowCount = 700;
    QList<int32_t> first;
    EXPECT_TRUE(Ok(counted.BulkList2(&first, {}, {}, "NR")));
    EXPECT_EQ(Mismatch(first, allKeys.first(700)), "");

    // The flag rewrite reads its block the same way and must name every row it read.
    Exec("CREATE TABLE TESATTR (TESNR INTEGER PRIMARY KEY, ATTRNR1 VARCHAR(250), "
         "ATTRNR2 VARCHAR(250))");
    Exec("INSERT INTO TESATTR SELECT NR, '" + QString(250, '0') + "', '" + QString(250, '0') +
         "' FROM VG");
    CIOBulkCommon bulk(&db);
    bulk.m_strStatement = "SELECT TESNR, ATTRNR1, ATTRNR2 FROM TESATTR ORDER BY TESNR";
    // ExecCount also sets how many rows the rewrite takes, so it must come first and must fit the
    // statement.
    ASSERT_EQ(bulk.ExecCount("SELECT COUNT(TESNR) FROM TESATTR"), kRows);
    QList<int32_t> affected;
    const int16_t rc = bulk.BulkInsertAttr(7, 6, '1', &affected);
    // The list of affected rows must be complete even where writing back fails, because the caller
    // needs it to rewrite the rows one by one.
    EXPECT_EQ(Mismatch(affected, allKeys), "");
    EXPECT_EQ(Ok(rc), Kind() != TestBackend::MariaDB); // no bookmarks there: row by row
    if (Ok(rc)) {
        int32_t set = 0;
        // Attribute 7 is the seventh character, index 6: six zeros, the 1, then 243 zeros,
        // together the 250 of the column.
        ASSERT_TRUE(db.SQL_FetchLong("SELECT COUNT(TESNR) FROM TESATTR WHERE ATTRNR1 = '" +
                                         QString(6, '0') + '1' + QString(243, '0') + "'",
                                     &set));
        EXPECT_EQ(set, kRows);
    }
    EXPECT_TRUE(services.messages.Shown().isEmpty());
}

TEST_P(IOBulkCommonTest, CountWithConditionAndFewerRowsThanCounted) {
    CIOBulkCommon bulk(&db);
    bulk.m_strTable = "VG";
    bulk.m_strKeyColumn = "NR";
    EXPECT_EQ(bulk.ExecCount("SELECT COUNT(NR) FROM VG WHERE NR > 2"), 2);
    QList<int32_t> keys;
    EXPECT_TRUE(Ok(bulk.BulkList2(&keys, "NR", "NR > 2", {})));
    EXPECT_EQ(keys, (QList<int32_t>{3, 4}));

    // Rows gone between count and read: only the delivered ones are taken.
    bulk.m_nRowCount = 10;
    // Ten rows are expected and four come. The lists must shrink to the four delivered, without
    // empty entries for the six that are missing.
    EXPECT_TRUE(Ok(bulk.BulkList2(&keys, "NR", {}, {})));
    EXPECT_EQ(keys, (QList<int32_t>{1, 2, 3, 4}));
    // The statement handle is given back after the read, so no open cursor is left on the table.
    EXPECT_TRUE(bulk.Handle() == SQL_NULL_HSTMT);
}

TEST_P(IOBulkCommonTest, EmptyTableReadsNothing) {
    Exec("DELETE FROM VG");
    CIOBulkCommon bulk(&db);
    bulk.m_strTable = "VG";
    bulk.m_strKeyColumn = "NR";
    bulk.m_strTextColumn = "BEZ";
    EXPECT_EQ(bulk.CountRows(), 0);
    QList<int32_t> keys{1};
    QStringList names{"x"};
    // With a count of 0 the reader answers success without going to the server. It must still
    // empty the lists, or the caller would show the entries of an earlier read.
    EXPECT_EQ(bulk.BulkList1(&keys, &names, {}, {}, {}), SQL_SUCCESS);
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(bulk.m_strLastStatement.isEmpty()); // nothing executed

    // Not counted, the empty result is read: nothing, and no failure.
    bulk.m_nRowCount = CIOBulkCommon::kAllRows;
    keys = {1};
    // Here the statement does run and the first fetch finds no row. That must come back as
    // SQL_SUCCESS, not as SQL_NO_DATA, so that callers treat both ways alike.
    EXPECT_EQ(bulk.BulkList2(&keys, {}, {}, {}), SQL_SUCCESS);
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_TRUE(services.messages.Shown().isEmpty());
}

TEST_P(IOBulkCommonTest, FailedReadIsReportedWithTheReadersContext) {
    struct Case {
        bool list5;
        QString context;
    } cases[] = {{false, "CIOBulkCommon::BulkList1:\n"},
                 {true, "CIOBulkCommon::BulkList5\nBEZ NR > 0 \n:\n"}};
    for (const Case& c : cases) {
        CIOBulkCommon bulk(&db);
        bulk.m_strTable = "MISSING";
        bulk.m_strKeyColumn = "NR";
        bulk.m_strTextColumn = "BEZ";
        // The count is set by hand: counting a missing table would fail by itself, and a count of
        // 0 would skip the read this test is about.
        bulk.m_nRowCount = 3;
        services.messages.Answer(IDNO);
        QList<int32_t> keys{1};
        QStringList t1, t2;
        const int16_t rc = c.list5 ? bulk.BulkList5(&keys, &t1, &t2, "BEZ", "NR > 0", {})
                                   : bulk.BulkList1(&keys, &t1, "BEZ", "NR > 0", {});
        EXPECT_FALSE(Ok(rc));
        // The lists are emptied on a failure too, so old entries cannot pass for the result.
        EXPECT_TRUE(keys.isEmpty());
        EXPECT_EQ(bulk.m_strLastStatement, "SELECT NR, BEZ FROM MISSING WHERE NR > 0 ORDER BY BEZ");
        ASSERT_FALSE(services.messages.Shown().isEmpty());
        // BulkList5 adds order column, condition and order to its context; the order is empty
        // here, which leaves the blank before the line feed.
        EXPECT_TRUE(services.messages.Shown().last().text.contains(c.context))
            << services.messages.Shown().last().text.toStdString();
    }
}

TEST_P(IOBulkCommonTest, InsertPairsAddsTheRowsetOnce) {
    // PostgreSQL without updatable cursors refuses SQLBulkOperations: the prepared INSERT.
    QStringList connections{ConnectString()};
    if (Kind() == TestBackend::PostgreSQL)
        connections << ConnectString() + ";UpdatableCursors=0";
    for (const QString& connect : connections) {
        SCOPED_TRACE(connect.contains("UpdatableCursors") ? "row by row" : "bulk");
        CExDatabase other;
        ASSERT_TRUE(other.OpenEx(connect));
        // The second connection reaches the same database, where the table of the first pass still
        // exists.
        ASSERT_TRUE(other.SQL_Execute("DROP TABLE IF EXISTS POOL"));
        ASSERT_TRUE(other.SQL_Execute("CREATE TABLE POOL (TESNR INTEGER, USERNR INTEGER)"));
        CIOBulkCommon bulk(&other);
        bulk.m_strTable = "POOL";
        bulk.m_strKeyColumn = "TESNR";
        bulk.m_strNumberColumn = "USERNR";
        // The table is still empty, so this statement delivers no rows; it names the columns, in
        // the order in which the pairs are written.
        bulk.m_strStatement = "SELECT TESNR, USERNR FROM POOL";
        const QList<int32_t> keys{5, 7, 9}, users{1, -1, 1};
        bulk.m_nRowCount = 3;
        EXPECT_TRUE(Ok(bulk.BulkInsertPairs(&keys, &users, {}, {}, {})));
        // More pairs than the row count: the row count holds.
        bulk.m_nRowCount = 1;
        // Two pairs are handed over but the row count is 1, so 11 is added and 12 is not. With the
        // three pairs from before the table then has 4 rows, which a second reader checks.
        const QList<int32_t> more{11, 12}, moreUsers{2, 2};
        EXPECT_TRUE(Ok(bulk.BulkInsertPairs(&more, &moreUsers, {}, {}, {})));

        CIOBulkCommon read(&other);
        read.m_strTable = "POOL";
        read.m_strKeyColumn = "TESNR";
        read.m_strNumberColumn = "USERNR";
        ASSERT_EQ(read.CountRows(), 4);
        QList<int32_t> k, n;
        EXPECT_TRUE(Ok(read.BulkList4(&k, &n, "TESNR", {}, {})));
        EXPECT_EQ(k, (QList<int32_t>{5, 7, 9, 11}));
        EXPECT_EQ(n, (QList<int32_t>{1, -1, 1, 2}));
    }
}

TEST_P(IOBulkCommonTest, InsertAttrSetsOneFlagInTheRightColumn) {
    Exec("CREATE TABLE TESATTR (TESNR INTEGER PRIMARY KEY, ATTRNR1 VARCHAR(250), "
         "ATTRNR2 VARCHAR(250))");
    const QString zeros(250, '0');
    // Row 3 is the control: the statement under test selects TESNR < 3, so this row must keep its
    // zeros throughout.
    for (int nr : {1, 2, 3})
        Exec(QStringLiteral("INSERT INTO TESATTR VALUES (%1, '%2', '%2')")
                 .arg(QString::number(nr), zeros));
    struct Case {
        // A column holds 250 flags. Attribute 250 is therefore the last character of ATTRNR1,
        // index 249, and attribute 251 the first of ATTRNR2, index 0.
        int attribute;
        int position;
        // The expected texts build on each other, as the rows are not reset between cases: the
        // third still has the 1 of attribute 250 at its end and the 1 of attribute 251 at the
        // start of ATTRNR2.
        QString attr1;
        QString attr2;
    } cases[] = {
        {250, 249, zeros.left(249) + '1', zeros},
        {251, 0, zeros.left(249) + '1', '1' + zeros.mid(1)},
        {1, 0, '2' + zeros.mid(1, 248) + '1', '1' + zeros.mid(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        CIOBulkCommon bulk(&db);
        bulk.m_strStatement = "SELECT TESNR, ATTRNR1, ATTRNR2 FROM TESATTR WHERE TESNR < 3";
        ASSERT_EQ(bulk.ExecCount("SELECT COUNT(TESNR) FROM TESATTR WHERE TESNR < 3"), 2);
        QList<int32_t> affected{42};
        const char flag = c.attribute == 1 ? '2' : '1';
        const int16_t rc = bulk.BulkInsertAttr(c.attribute, c.position, flag, &affected);
        // The two rows are named on every database, and the 42 from before is gone, even where the
        // rewrite itself is refused.
        EXPECT_EQ(affected, (QList<int32_t>{1, 2}));
        if (Kind() == TestBackend::MariaDB) {
            // No bookmarks to write back by: the caller rewrites row by row.
            EXPECT_FALSE(Ok(rc));
            for (int nr : {1, 2})
                ASSERT_TRUE(db.SQL_Execute(QStringLiteral("UPDATE TESATTR SET ATTRNR1 = '%1', "
                                                          "ATTRNR2 = '%2' WHERE TESNR = %3")
                                               .arg(c.attr1, c.attr2)
                                               .arg(nr)));
        } else {
            EXPECT_TRUE(Ok(rc));
        }
        // Where the block rewrite was refused, the UPDATE above has already stored the expected
        // texts, so that the next case starts from the same state on every database. Row 3 is
        // checked in each case.
        for (int nr : {1, 2, 3}) {
            QString a1, a2;
            ASSERT_TRUE(db.SQL_FetchString(
                QStringLiteral("SELECT ATTRNR1 FROM TESATTR WHERE TESNR = %1").arg(nr), &a1));
            ASSERT_TRUE(db.SQL_FetchString(
                QStringLiteral("SELECT ATTRNR2 FROM TESATTR WHERE TESNR = %1").arg(nr), &a2));
            EXPECT_EQ(a1, nr == 3 ? zeros : c.attr1) << nr;
            EXPECT_EQ(a2, nr == 3 ? zeros : c.attr2) << nr;
        }
    }
}

TEST_P(IOBulkCommonTest, InsertAttrLeavesTooShortFlagStrings) {
    Exec("CREATE TABLE TESATTR (TESNR INTEGER PRIMARY KEY, ATTRNR1 VARCHAR(250), "
         "ATTRNR2 VARCHAR(250))");
    Exec("INSERT INTO TESATTR VALUES (1, '000', '" + QString(250, '0') + "')");
    CIOBulkCommon bulk(&db);
    bulk.m_strStatement = "SELECT TESNR, ATTRNR1, ATTRNR2 FROM TESATTR";
    // The count is set directly, as the table has just this one row.
    bulk.m_nRowCount = 1;
    services.messages.Answer(IDOK);
    QList<int32_t> affected;
    // Index 199 lies far behind the end of the three characters in ATTRNR1. The string must be
    // left as it is, neither lengthened nor written past its end, and the user is told in a box.
    bulk.BulkInsertAttr(200, 199, '1', &affected);
    ASSERT_EQ(services.messages.Texts(), QStringList{"Problem: Attribut Expand"});
    QString a1;
    EXPECT_TRUE(db.SQL_FetchString("SELECT ATTRNR1 FROM TESATTR", &a1));
    EXPECT_EQ(a1, "000");
    // The row is still listed as affected although its flags did not change, so the list names the
    // rows read rather than those changed.
    EXPECT_EQ(affected, QList<int32_t>{1});
}

TEST_P(IOBulkCommonTest, LandListAppendsEveryColumnInOrder) {
    Exec("CREATE TABLE LKZL (ID VARCHAR(3), KENNZ VARCHAR(4), VAZ VARCHAR(4), LAND VARCHAR(50), "
         "WINDOWSPOINTER INTEGER, POSTFACHNAME VARCHAR(20), STRASSENKONV VARCHAR(1), "
         "ORTKONV VARCHAR(1), PFPLZ VARCHAR(1), PFORT VARCHAR(1), GKPLZ VARCHAR(1), "
         "GKORT VARCHAR(1), PLZDATEI VARCHAR(250), OLDID VARCHAR(3), CreateUser VARCHAR(40), "
         "ModifyUser VARCHAR(40), CreateDate VARCHAR(20), ModifyDate VARCHAR(20))");
    // Seventeen text columns and one number make up the eighteen columns of the table. The number,
    // WINDOWSPOINTER, is the fifth, so from s[4] on a list's index is one less than its column's.
    QStringList s[17];
    QList<int32_t> pointer;
    auto read = [&] {
        CIOBulkCommon bulk(&db);
        return bulk.BulkReadLandList(&s[0], &s[1], &s[2], &s[3], &pointer, &s[4], &s[5], &s[6],
                                     &s[7], &s[8], &s[9], &s[10], &s[11], &s[12], &s[13], &s[14],
                                     &s[15], &s[16]);
    };
    EXPECT_TRUE(read()); // empty table
    EXPECT_TRUE(s[0].isEmpty());

    Exec("INSERT INTO LKZL VALUES ('D', 'DEU', '0049', 'Deutschland', 7, 'Postfach', '1', '0', "
         "'1', '0', '1', '0', 'plz.txt', 'D', 'Ärger', 'Änne', '20260101 10:00:00', "
         "'20261216 20:00:00')");
    // Austria is inserted second but expected first, so the list comes sorted and not in the order
    // of insertion.
    Exec("INSERT INTO LKZL VALUES ('A', 'AUT', '0043', 'Österreich', 8, 'Postfach', '0', '0', "
         "'0', '0', '0', '0', '', 'A', 'x', 'y', '1', '2')");
    EXPECT_TRUE(read());
    // The second read is deliberate: this reader appends to the lists it is given, so the two
    // countries must appear twice. A caller that wants a fresh list has to empty it first.
    EXPECT_TRUE(read());
    EXPECT_EQ(s[0], (QStringList{"A", "D", "A", "D"}));
    EXPECT_EQ(pointer, (QList<int32_t>{8, 7, 8, 7}));
    QStringList germany;
    // Index 1 is Germany in the first read. Taking that entry from each list shows a swapped pair
    // of columns, since neighbouring values differ; the number column is compared on its own
    // above.
    for (const QStringList& column : s)
        germany << column[1];
    EXPECT_EQ(germany, (QStringList{"D", "DEU", "0049", "Deutschland", "Postfach", "1", "0", "1",
                                    "0", "1", "0", "plz.txt", "D", "Ärger", "Änne",
                                    "20260101 10:00:00", "20261216 20:00:00"}));
}

} // namespace

// This gives the TEST_P cases of the fixture their databases. The test of BuildSelect is a plain
// TEST and runs once without any.
TES_DB_TEST_SUITE(IOBulkCommonTest);
