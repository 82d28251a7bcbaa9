// The database object on every backend: opening, what the driver reports, transactions,
// failures with the driver's state, and passwords that hold connect-string syntax.

#include "Database.h"
#include "ConnectString.h"
#include "DbTest.h"
#include "HeldDatabaseFiles.h"
#include "OdbcTestUtil.h"
#include "SqlTrace.h"

#include <QFile>
#include <QFileInfo>

namespace {

class DatabaseTest : public DbTest {
protected:
    void OpenFresh(CDatabase& db) {
        ASSERT_TRUE(db.OpenEx(ConnectString(), CDatabase::noOdbcDialog))
            << db.LastError().ToString().toStdString();
    }
};

TEST_P(DatabaseTest, OpenReportsDriverAndFoldsUmlauts) {
    CDatabase db;
    EXPECT_FALSE(db.IsOpen());
    OpenFresh(db);
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.GetDBMSName().toStdString(), Backend().name);
    EXPECT_FALSE(db.GetDBMSVersion().isEmpty());
    EXPECT_TRUE(db.CanTransact());
    EXPECT_FALSE(db.GetConnect().isEmpty());
    if (Kind() == TestBackend::SQLite)
        EXPECT_EQ(db.GetDatabaseName(), Database().Name());
    else
        EXPECT_EQ(db.GetDatabaseName(), Database().Name().toLower());

    // Simple per-character mapping on every database: ß has no one-letter capital.
    EXPECT_EQ(FetchText(db, QString::fromUtf8("SELECT UPPER('müller straße')")),
              QString::fromUtf8("MÜLLER STRAßE"));
    EXPECT_EQ(FetchText(db, QString::fromUtf8("SELECT LOWER('ÄÖÜ MÜLLER')")),
              QString::fromUtf8("äöü müller"));

    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(db.GetDBMSName().isEmpty());
}

TEST_P(DatabaseTest, SoundexOnSqlite) {
    if (Kind() != TestBackend::SQLite)
        GTEST_SKIP() << "SOUNDEX comes from our SQLite extension";
    CDatabase db;
    OpenFresh(db);
    EXPECT_EQ(FetchText(db, "SELECT SOUNDEX('Meier')"), "M600");
    EXPECT_EQ(FetchText(db, "SELECT COUNT(*) WHERE SOUNDEX('Meier') = SOUNDEX('Mayer')"), "1");
    bool ok = false;
    EXPECT_TRUE(FetchText(db, "SELECT SOUNDEX(NULL)", &ok).isNull());
    EXPECT_TRUE(ok);
}

TEST_P(DatabaseTest, AnSqliteConnectionHoldsItsFilesUntilTheLastOneCloses) {
    if (Kind() != TestBackend::SQLite)
        GTEST_SKIP() << "a server's database is no file of this process";
    const QString file = Database().Name();
    const QFileInfo info(file);
    // Another spelling and a second name of the same file.
    const QString spelled = info.absolutePath() + QStringLiteral("/./") + info.fileName();
    const QString linked = file + QStringLiteral(".link");
    QFile::remove(linked);
    CDatabase first;
    CDatabase second;
    OpenFresh(first);
    ASSERT_TRUE(first.ExecuteSQL("CREATE TABLE T (NR INTEGER)"));
    ASSERT_TRUE(QFile::link(file, linked));
    OpenFresh(second);
    for (const QString& path :
         {file, spelled, linked, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")})
        EXPECT_TRUE(HeldDatabaseFiles::Contains(path)) << path.toStdString();
    EXPECT_FALSE(HeldDatabaseFiles::Contains(file + QStringLiteral("-fehlt")));
    EXPECT_FALSE(HeldDatabaseFiles::Contains(info.absolutePath()));
    first.Close();
    EXPECT_TRUE(HeldDatabaseFiles::Contains(file));
    second.Close();
    EXPECT_FALSE(HeldDatabaseFiles::Contains(file));
    QFile::remove(linked);
}

TEST_P(DatabaseTest, CommitKeepsAndRollbackDiscards) {
    CDatabase db;
    OpenFresh(db);
    ASSERT_TRUE(db.ExecuteSQL("CREATE TABLE T (NR INTEGER PRIMARY KEY, NAME VARCHAR(20))"))
        << db.LastError().ToString().toStdString();

    ASSERT_TRUE(db.BeginTrans()) << db.LastError().ToString().toStdString();
    EXPECT_TRUE(db.IsInTransaction());
    EXPECT_FALSE(db.BeginTrans()) << "no nested transactions";
    ASSERT_TRUE(db.ExecuteSQL("INSERT INTO T VALUES (1, 'kept')"));
    ASSERT_TRUE(db.CommitTrans()) << db.LastError().ToString().toStdString();
    EXPECT_FALSE(db.IsInTransaction());

    ASSERT_TRUE(db.BeginTrans());
    ASSERT_TRUE(db.ExecuteSQL("INSERT INTO T VALUES (2, 'discarded')"));
    EXPECT_EQ(FetchText(db, "SELECT COUNT(*) FROM T"), "2");
    ASSERT_TRUE(db.Rollback()) << db.LastError().ToString().toStdString();
    EXPECT_FALSE(db.Rollback()) << "nothing left to roll back";

    // Autocommit is back on: a second connection sees this row at once.
    ASSERT_TRUE(db.ExecuteSQL("INSERT INTO T VALUES (3, 'autocommit')"));
    // An update that matches no row is no failure, whatever the driver answers.
    EXPECT_TRUE(db.ExecuteSQL("UPDATE T SET NAME = 'x' WHERE NR = 99"))
        << db.LastError().ToString().toStdString();

    // Closing with a transaction open discards its work.
    ASSERT_TRUE(db.BeginTrans());
    ASSERT_TRUE(db.ExecuteSQL("INSERT INTO T VALUES (4, 'lost on close')"));
    db.Close();

    CDatabase other;
    OpenFresh(other);
    EXPECT_EQ(FetchText(other, "SELECT COUNT(*) FROM T"), "2");
    EXPECT_EQ(FetchText(other, "SELECT NAME FROM T WHERE NR = 1"), "kept");
    EXPECT_EQ(FetchText(other, "SELECT NAME FROM T WHERE NR = 3"), "autocommit");
}

TEST_P(DatabaseTest, FailuresComeBackWithTheDriversState) {
    CDatabase db;
    EXPECT_FALSE(db.ExecuteSQL("SELECT 1"));
    EXPECT_FALSE(db.BeginTrans());
    EXPECT_FALSE(db.LastError().message.isEmpty());

    OpenFresh(db);
    EXPECT_FALSE(db.ExecuteSQL("SELECT * FROM NOSUCHTABLE"));
    EXPECT_EQ(db.LastError().state.size(), 5);
    EXPECT_TRUE(db.LastError().message.contains("NOSUCHTABLE", Qt::CaseInsensitive))
        << db.LastError().ToString().toStdString();
    EXPECT_FALSE(db.CommitTrans());
    // The failed statement leaves the connection usable.
    EXPECT_TRUE(db.ExecuteSQL("CREATE TABLE OK1 (NR INTEGER)"));
    EXPECT_TRUE(db.LastError().IsEmpty());

    // Opening again with an unknown data source closes the first connection and fails.
    EXPECT_FALSE(db.OpenEx("DSN=TesNoSuchSource;UID=x;PWD=y"));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.LastError().state, "IM002") << db.LastError().ToString().toStdString();
}

// The test servers' password holds ';' and '}': it must reach the server intact, and a wrong
// one must fail at the server, not in a connect string it broke.
TEST_P(DatabaseTest, PasswordsWithConnectSyntaxReachTheServer) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "SQLite checks no password";
    const auto attributes = ::ConnectString::Split(Backend().serverConn);
    const QString password = ::ConnectString::Value(Backend().serverConn, "PWD");
    ASSERT_TRUE(password.contains(';') && password.contains('}'));

    const auto build = [&](const QString& pwd) {
        ::ConnectString cs;
        for (const auto& [key, value] : attributes)
            EXPECT_TRUE(cs.Add(key, key.compare("PWD", Qt::CaseInsensitive) == 0 ? pwd : value));
        EXPECT_TRUE(cs.Add("Database", Database().Name()));
        return cs.Text();
    };

    CDatabase db;
    EXPECT_FALSE(db.OpenEx(build(password + QStringLiteral(";UID=postgres}x"))));
    const OdbcError& error = db.LastError();
    EXPECT_TRUE(error.state == "28000" || error.state == "08001") << error.ToString().toStdString();
    const char* serverText =
        Kind() == TestBackend::PostgreSQL ? "password authentication failed" : "Access denied";
    EXPECT_TRUE(error.message.contains(serverText)) << error.ToString().toStdString();

    ASSERT_TRUE(db.OpenEx(build(password))) << db.LastError().ToString().toStdString();
    EXPECT_EQ(FetchText(db, "SELECT 1"), "1");
}

// Every server connection gives up a held row after the system's lock wait. PostgreSQL takes
// the setting with the session's start, without a statement of its own; a connect string with
// start-up options of its own keeps them and gets the setting by a statement.
TEST_P(DatabaseTest, EveryServerConnectionWaitsTheSystemsLockWait) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "SQLite has no lock wait of its own";
    const QString seconds = QString::number(CDatabase::kLockWaitSeconds);
    const bool postgres = Kind() == TestBackend::PostgreSQL;
    const QString ask = postgres ? "SHOW lock_timeout" : "SELECT @@innodb_lock_wait_timeout";
    QStringList sent;
    SqlTrace::SetObserver([&sent](const QByteArray& sql) { sent << QString::fromUtf8(sql); });
    CDatabase db;
    OpenFresh(db);
    SqlTrace::SetObserver({});
    EXPECT_EQ(FetchText(db, ask), postgres ? seconds + "s" : seconds);
    EXPECT_EQ(sent.size(), postgres ? 0 : 1) << sent.join('\n').toStdString();
    if (!postgres)
        return;

    CDatabase own;
    ASSERT_TRUE(own.OpenEx(ConnectString() + ";pqopt={application_name=tes-own}"))
        << own.LastError().ToString().toStdString();
    EXPECT_EQ(FetchText(own, "SHOW application_name"), "tes-own");
    EXPECT_EQ(FetchText(own, ask), seconds + "s");
}

TES_DB_TEST_SUITE(DatabaseTest);

} // namespace
