// The statement type every reader binds and fetches with, on every backend: texts of
// characters that take several bytes in UTF-8, cut values, NULLs, block fetches, bulk additions,
// bound parameters, row counts and column sizes.

#include "Statement.h"
#include "Database.h"
#include "DbTest.h"

#include <sqlext.h>

namespace {

class StatementTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(db.OpenEx(ConnectString(), CDatabase::noOdbcDialog))
            << db.LastError().ToString().toStdString();
        ASSERT_TRUE(db.ExecuteSQL("CREATE TABLE T (NR INTEGER PRIMARY KEY, NAME VARCHAR(10))"));
        // Three characters of three, two and three bytes: a buffer of one byte per character
        // would cut them.
        ASSERT_TRUE(db.ExecuteSQL(QString::fromUtf8(
            "INSERT INTO T VALUES (1, '€ß€'), (2, NULL), (3, 'abc'), (4, 'd'), (5, 'e')")));
    }
    CDatabase db;
};

TEST_P(StatementTest, TextsFollowTheirWidthInCharacters) {
    // Characters of four bytes, two UTF-16 units each: a cut by units would halve one.
    ASSERT_TRUE(db.ExecuteSQL(QString::fromUtf8("INSERT INTO T VALUES (6, 'a😀😀')")));
    struct Case {
        int nr;
        int width;
        const char* expected;
        SQLRETURN rc;
    };
    for (const Case& c :
         {Case{1, 3, "€ß€", SQL_SUCCESS}, Case{1, 2, "€ß", SQL_SUCCESS_WITH_INFO},
          Case{6, 3, "a😀😀", SQL_SUCCESS}, Case{6, 2, "a😀", SQL_SUCCESS_WITH_INFO}}) {
        OdbcStatement statement(&db);
        ASSERT_EQ(
            statement.Execute(QStringLiteral("SELECT NR, NAME FROM T WHERE NR = %1").arg(c.nr)),
            SQL_SUCCESS);
        int32_t nr = 0;
        QString name;
        statement.BindInt(&nr);
        statement.BindText(&name, c.width);
        EXPECT_EQ(statement.Fetch(), c.rc) << c.nr << " " << c.width;
        EXPECT_EQ(nr, c.nr);
        EXPECT_EQ(name, QString::fromUtf8(c.expected));
    }
}

TEST_P(StatementTest, ANullClearsOrKeepsItsTarget) {
    for (const auto rule : {OdbcStatement::Null::Clears, OdbcStatement::Null::KeepsTarget}) {
        OdbcStatement statement(&db);
        statement.SetNull(rule);
        ASSERT_TRUE(SQL_SUCCEEDED(statement.Execute("SELECT NAME FROM T WHERE NR = 2")));
        QString name = QStringLiteral("vorher");
        statement.BindText(&name, 10);
        ASSERT_TRUE(SQL_SUCCEEDED(statement.Fetch()));
        EXPECT_EQ(name, rule == OdbcStatement::Null::Clears ? QString() : QStringLiteral("vorher"));
        EXPECT_EQ(statement.Fetch(), SQL_NO_DATA);
    }
}

TEST_P(StatementTest, ABlockHoldsTheDeliveredRowsOnly) {
    OdbcStatement statement(&db);
    ASSERT_TRUE(SQL_SUCCEEDED(statement.Execute("SELECT NR, NAME FROM T ORDER BY NR")));
    OdbcRows rows;
    const int nr = rows.AddInt();
    const int name = rows.AddText(10);
    rows.Allocate(8);
    ASSERT_TRUE(SQL_SUCCEEDED(rows.Bind(statement.Handle(), false)));
    ASSERT_TRUE(SQL_SUCCEEDED(statement.FetchBlock()));
    ASSERT_EQ(rows.Fetched(), 5u);
    EXPECT_EQ(rows.Int(4, nr), 5);
    EXPECT_EQ(rows.Text(0, name), QString::fromUtf8("€ß€"));
    EXPECT_TRUE(rows.IsNull(1, name));
    EXPECT_EQ(rows.Text(2, name), QStringLiteral("abc"));
    EXPECT_EQ(statement.FetchBlock(), SQL_NO_DATA);
}

TEST_P(StatementTest, RowCountAndDiagnosticsOfTheLastStatement) {
    OdbcStatement update(&db);
    SQLULEN size = 0;
    EXPECT_EQ(update.ColumnSize(1, &size), SQL_ERROR) << "no handle";
    ASSERT_TRUE(SQL_SUCCEEDED(update.Execute("UPDATE T SET NAME = 'x' WHERE NR >= 3")));
    EXPECT_EQ(update.RowCount(), 3);

    OdbcStatement select(&db);
    ASSERT_TRUE(SQL_SUCCEEDED(select.Execute("SELECT NR, NAME FROM T")));
    ASSERT_TRUE(SQL_SUCCEEDED(select.ColumnSize(2, &size)));
    EXPECT_EQ(size, 10u);
    // An empty result describes its columns as well (the logon's width checks read no rows).
    OdbcStatement empty(&db);
    ASSERT_TRUE(SQL_SUCCEEDED(empty.Execute("SELECT NAME FROM T WHERE 1 = 0")));
    size = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(empty.ColumnSize(1, &size)));
    EXPECT_EQ(size, 10u);

    OdbcStatement wrong(&db);
    EXPECT_FALSE(SQL_SUCCEEDED(wrong.Execute("SELECT NOSUCHCOLUMN FROM T")));
    EXPECT_EQ(wrong.State().size(), 5);
    EXPECT_FALSE(wrong.Diagnostics().message.isEmpty());

    CDatabase closed;
    OdbcStatement none(&closed);
    EXPECT_EQ(none.Execute("SELECT 1"), SQL_INVALID_HANDLE);
}

TEST_P(StatementTest, PreparedParametersAndABlockAddedInBulk) {
    OdbcStatement insert(&db);
    int32_t values[2] = {0, 0};
    SQLLEN indicators[2] = {0, 0};
    EXPECT_EQ(insert.BindIntParameter(1, &values[0], &indicators[0]), SQL_ERROR) << "no handle";
    ASSERT_TRUE(SQL_SUCCEEDED(insert.Prepare("INSERT INTO T (NR, NAME) VALUES (?, 'p')")));
    ASSERT_TRUE(SQL_SUCCEEDED(insert.BindIntParameter(1, &values[0], &indicators[0])));
    for (const int32_t nr : {10, 11}) {
        values[0] = nr;
        ASSERT_TRUE(SQL_SUCCEEDED(insert.ExecutePrepared())) << nr;
    }

    // A block of numbers bound to the select of a table's columns goes in as new rows in one
    // call, as the bulk writers add pairs.
    ASSERT_TRUE(db.ExecuteSQL("CREATE TABLE P (A INTEGER, B INTEGER)"));
    OdbcStatement block(&db);
    EXPECT_FALSE(block.CursorHasBookmarks()) << "no handle";
    EXPECT_EQ(block.BulkOperation(SQL_ADD), SQL_ERROR) << "no handle";
    ASSERT_TRUE(SQL_SUCCEEDED(block.SetAttribute(SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_DYNAMIC)));
    ASSERT_TRUE(SQL_SUCCEEDED(block.SetAttribute(SQL_ATTR_CONCURRENCY, SQL_CONCUR_LOCK)));
    // The driver of MariaDB gives no cursor with bookmarks; the other two do.
    EXPECT_EQ(block.CursorHasBookmarks(), Kind() != TestBackend::MariaDB);
    OdbcRows rows;
    const int a = rows.AddInt();
    const int b = rows.AddInt();
    rows.Allocate(2);
    for (int i = 0; i < 2; ++i) {
        rows.SetInt(i, a, 20 + i);
        rows.SetInt(i, b, -i);
    }
    // The block's shape is set before the select runs, as the drivers read it there.
    ASSERT_TRUE(SQL_SUCCEEDED(block.SetAttribute(SQL_ATTR_ROW_ARRAY_SIZE, 2)));
    ASSERT_TRUE(SQL_SUCCEEDED(block.SetAttribute(SQL_ATTR_ROW_BIND_TYPE, rows.RowSize())));
    ASSERT_TRUE(SQL_SUCCEEDED(block.Execute("SELECT A, B FROM P")));
    ASSERT_TRUE(SQL_SUCCEEDED(rows.Bind(block.Handle(), false)));
    ASSERT_TRUE(SQL_SUCCEEDED(block.BulkOperation(SQL_ADD))) << block.State().toStdString();
    block.Close();

    OdbcStatement check(&db);
    ASSERT_TRUE(SQL_SUCCEEDED(
        check.Execute("SELECT (SELECT COUNT(*) FROM T WHERE NR IN (10, 11) AND NAME = 'p'), "
                      "(SELECT COUNT(*) FROM P WHERE A = 20 AND B = 0 OR A = 21 AND B = -1)")));
    int32_t inserted = 0;
    int32_t added = 0;
    check.BindInt(&inserted);
    check.BindInt(&added);
    ASSERT_TRUE(SQL_SUCCEEDED(check.Fetch()));
    EXPECT_EQ(inserted, 2);
    EXPECT_EQ(added, 2);
}

TEST_P(StatementTest, OnePreparedInsertRunsAgainWithOwnedParameters) {
    OdbcStatement insert(&db);
    EXPECT_EQ(insert.BindTextParameter(2, 3), SQL_ERROR) << "no handle";
    ASSERT_TRUE(SQL_SUCCEEDED(insert.Prepare("INSERT INTO T (NR, NAME) VALUES (?, ?)")));
    ASSERT_TRUE(SQL_SUCCEEDED(insert.BindIntParameter(1)));
    ASSERT_TRUE(SQL_SUCCEEDED(insert.BindTextParameter(2, 3)));
    struct Case {
        int nr;
        const char* name; // nullptr: NULL
        bool fits;
        bool runs;
    };
    // A taken key fails its run only; the next run of the same statement goes in. A text
    // longer than the parameter is cut at a character, never inside one.
    for (const Case& c :
         {Case{20, "ä😀ß", true, true}, Case{21, nullptr, true, true}, Case{1, "dup", true, false},
          Case{22, "€€€€", false, true}, Case{23, "", true, true}, Case{24, "€ä", true, true}}) {
        insert.SetIntParameter(1, c.nr);
        if (c.name)
            EXPECT_EQ(insert.SetTextParameter(2, QString::fromUtf8(c.name)), c.fits) << c.nr;
        else
            insert.SetNullParameter(2);
        EXPECT_EQ(SQL_SUCCEEDED(insert.ExecutePrepared()), c.runs) << c.nr;
    }

    OdbcStatement check(&db);
    ASSERT_TRUE(SQL_SUCCEEDED(
        check.Execute("SELECT NR, NAME, CASE WHEN NAME IS NULL THEN 1 ELSE 0 END FROM T "
                      "WHERE NR >= 20 ORDER BY NR")));
    int32_t nr = 0;
    int32_t isNull = 0;
    QString name;
    check.BindInt(&nr);
    check.BindText(&name, 10);
    check.BindInt(&isNull);
    QStringList rows;
    while (SQL_SUCCEEDED(check.Fetch()))
        rows << QStringLiteral("%1:%2:%3").arg(nr).arg(name).arg(isNull);
    EXPECT_EQ(rows,
              (QStringList{QString::fromUtf8("20:ä😀ß:0"), "21::1", QString::fromUtf8("22:€€€:0"),
                           "23::0", QString::fromUtf8("24:€ä:0")}));
}

TES_DB_TEST_SUITE(StatementTest);

} // namespace
