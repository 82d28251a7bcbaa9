// The result cursor on every backend: its failures go to the connection's report once, with the
// statement and the caller's context; rows come read, cut or to their end; an UPDATE that
// matches no row ran, also where the driver answers SQL_NO_DATA.

#include "Cursor.h"
#include "Database.h"
#include "DbTest.h"

#include <QStringList>

namespace {

// A connection that notes each report instead of showing it.
class ReportingDatabase : public CDatabase {
public:
    void ReportOdbcError(const QString& sql, SQLHSTMT hstmt, const QString& context) override {
        reports << context + QLatin1Char('|') + sql + QLatin1Char('|') +
                       (hstmt != SQL_NULL_HSTMT ? QStringLiteral("statement")
                                                : QStringLiteral("connection"));
    }
    QStringList reports;
};

class CursorTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(db.OpenEx(ConnectString(), CDatabase::noOdbcDialog))
            << db.LastError().ToString().toStdString();
        ASSERT_TRUE(db.ExecuteSQL("CREATE TABLE T (NR INTEGER PRIMARY KEY, NAME VARCHAR(10))"));
        ASSERT_TRUE(db.ExecuteSQL(
            QString::fromUtf8("INSERT INTO T VALUES (1, 'Müller'), (2, NULL), (3, 'Straße')")));
    }
    ReportingDatabase db;
};

TEST_P(CursorTest, AFailureIsReportedOnceWithItsStatementAndContext) {
    const QString wrong = QStringLiteral("SELECT NOSUCHCOLUMN FROM T");
    OdbcCursor reported(&db);
    EXPECT_FALSE(reported.Execute(wrong, QStringLiteral("CTest::Read")));
    EXPECT_FALSE(reported.IsOpen()) << "a reported failure drops the statement";
    EXPECT_EQ(db.reports, QStringList{"CTest::Read|" + wrong + "|statement"});

    // Unreported, the statement stays for the caller to report in its own place.
    db.reports.clear();
    OdbcCursor quiet(&db);
    EXPECT_FALSE(quiet.ExecuteQuiet(wrong));
    EXPECT_TRUE(db.reports.isEmpty());
    ASSERT_TRUE(quiet.IsOpen());
    quiet.Report(QStringLiteral("CTest::List"));
    EXPECT_EQ(db.reports, QStringList{"CTest::List|" + wrong + "|statement"});

    // No connection: nothing ran, nothing to report.
    db.reports.clear();
    ReportingDatabase closed;
    OdbcCursor none(&closed);
    EXPECT_FALSE(none.Execute(QStringLiteral("SELECT 1"), QStringLiteral("CTest::Read")));
    EXPECT_TRUE(closed.reports.isEmpty());
}

TEST_P(CursorTest, RowsComeReadCutOrToTheirEndAndEachRunGetsAFreshStatement) {
    OdbcCursor cursor(&db);
    int32_t nr = 0;
    QString name;
    ASSERT_TRUE(cursor.Execute(QStringLiteral("SELECT NR, NAME FROM T ORDER BY NR"),
                               QStringLiteral("CTest::List")));
    cursor.SetNull(OdbcCursor::Null::KeepsTarget);
    cursor.BindInt(&nr);
    cursor.BindText(&name, 5);
    QStringList rows;
    for (OdbcCursor::Row row; OdbcCursor::IsRow(row = cursor.Next());)
        rows << QStringLiteral("%1:%2:%3").arg(nr).arg(name).arg(row == OdbcCursor::Row::Cut);
    // The NULL of row 2 keeps the text of row 1; "Müller" and "Straße" are cut to 5.
    EXPECT_EQ(rows, (QStringList{QString::fromUtf8("1:Mülle:1"), QString::fromUtf8("2:Mülle:0"),
                                 QString::fromUtf8("3:Straß:1")}));
    EXPECT_EQ(cursor.Next(), OdbcCursor::Row::End);
    EXPECT_TRUE(db.reports.isEmpty());

    // The next statement on the same cursor binds anew, with NULL cleared.
    ASSERT_TRUE(cursor.Execute(QStringLiteral("SELECT NAME FROM T WHERE NR = 2"),
                               QStringLiteral("CTest::Read")));
    cursor.SetNull(OdbcCursor::Null::Clears);
    name = QStringLiteral("vorher");
    cursor.BindText(&name, 10);
    EXPECT_EQ(cursor.Next(), OdbcCursor::Row::Read);
    EXPECT_EQ(name, QString());
}

TEST_P(CursorTest, AnUpdateThatMatchesNoRowRan) {
    for (const bool prepared : {false, true}) {
        OdbcCursor cursor(&db);
        const QString sql = QStringLiteral("UPDATE T SET NAME = 'x' WHERE NR = 99");
        if (prepared) {
            ASSERT_TRUE(cursor.Prepare(sql));
            EXPECT_TRUE(cursor.Run(sql.toUtf8()));
        } else {
            EXPECT_TRUE(cursor.Execute(sql, QStringLiteral("CTest::Write")));
        }
        EXPECT_LE(cursor.RowCount(), 0) << prepared;
    }
    EXPECT_TRUE(db.reports.isEmpty());
}

TES_DB_TEST_SUITE(CursorTest);

} // namespace
