// The test databases themselves: every backend keeps UTF-8 text through the narrow ODBC API,
// and an UPDATE that matches no row is no failure.

#include "DbTest.h"
#include "RawOdbc.h"

class BackendRoundTripTest : public DbTest {};

TEST_P(BackendRoundTripTest, UmlautsSurviveAndEmptyUpdateSucceeds) {
    RawOdbc db;
    ASSERT_TRUE(db.Connect(ConnectString())) << db.LastError().toStdString();
    ASSERT_TRUE(SQL_SUCCEEDED(db.Exec("CREATE TABLE T (NR INTEGER PRIMARY KEY, NAME VARCHAR(40))")))
        << db.LastError().toStdString();
    const QString text = QString::fromUtf8("Müller Straße ß");
    ASSERT_TRUE(SQL_SUCCEEDED(db.Exec(QStringLiteral("INSERT INTO T VALUES (1, '%1')").arg(text))))
        << db.LastError().toStdString();

    bool ok = false;
    EXPECT_EQ(db.FetchString("SELECT NAME FROM T WHERE NR = 1", &ok), text);
    EXPECT_TRUE(ok);
    // Widths count characters: 15 characters, more bytes.
    EXPECT_EQ(db.FetchString("SELECT COUNT(*) FROM T WHERE NAME = 'Müller Straße ß'"), "1");

    // Under ODBC 3 the PostgreSQL driver answers SQL_NO_DATA here; the database object
    // treats that as success, and so does this check.
    SQLRETURN rc = db.Exec("UPDATE T SET NAME = 'x' WHERE NR = 99");
    EXPECT_TRUE(SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) << db.LastError().toStdString();
    EXPECT_EQ(db.RowCount(), 0);
}

TES_DB_TEST_SUITE(BackendRoundTripTest);
