// Table locks and number counters in DBINFO, on every backend.

#include "IODBInfo.h"
#include "testing/DataTestFixture.h"

#include <QRegularExpression>

namespace {

// Runs CIODBInfo against a real database and compares three things after a call: its answer, the
// DBINFO row as stored, and the messages shown. A test first queues the answers for the messages
// it expects, then calls, then reads the table back through Holder, Since or Value. The tests go
// from free numbers through taking, refusing and releasing table locks to the end of a
// transaction. This pattern fits a lock time such as 01.02.2026 10:00:00.
const QRegularExpression
    kLockTime(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"));

} // namespace

class IODBInfoTest : public DataTest {
protected:
    // Reads the stored value, not the CDBInfoSQL members, so a call that only filled the members
    // would be noticed. The table name goes into the text unescaped: use plain names.
    QString Holder(const QString& table) {
        return Value(
            QStringLiteral("SELECT SEMAPHORE FROM DBINFO WHERE TABLENAME = '%1'").arg(table));
    }
    QString Since(const QString& table) {
        return Value(QStringLiteral("SELECT INUSE FROM DBINFO WHERE TABLENAME = '%1'").arg(table));
    }
};

TEST_P(IODBInfoTest, FindFreeNumberTakesTheSmallestGapAndStoresIt) {
    struct Case {
        QList<uint32_t> used;
        int limit;
        int expected;
    };
    // The limit is itself a valid number: 1 to 4 used under limit 5 gives 5, while 1 to 3 under
    // limit 3 gives 0, meaning none free. In the last case 0 and 40000001 lie outside the range
    // and the second 2 changes nothing, so 1, 2, 3 are taken and 4 is the answer.
    const Case cases[] = {
        {{1, 2, 4}, 250, 3},
        {{}, 250, 1},
        {{4, 3, 2, 1}, 5, 5},
        {{1, 2, 3}, 3, 0},
        {{7, 9}, 0, 0},
        // Unsorted, repeated and out-of-range keys under the limit of the address numbers.
        {{5, 0, 2, 1, 2, 40000001, 3}, 40000000, 4},
    };
    // All cases share this row, so each must overwrite the counter of the one before. The fourth
    // replaces 5 with 0, which shows that a failed search is stored too.
    AddDbInfo("VGANREDEN", "' '");
    CIODBInfo io(db.get(), "VGANREDEN");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        if (c.expected == 0)
            services.messages.Answer(IDOK);
        CDBInfoSQL row;
        ASSERT_TRUE(io.CreateNextFreeNumber(&row));
        // The count before the call is the index of the message this case may add; value() gives
        // an empty text if none came, where an index access would go out of range.
        const qsizetype shown = services.messages.Shown().size();
        EXPECT_EQ(io.FindFreeNumber(&row, c.used, c.limit), c.expected);
        EXPECT_EQ(row.COUNTER, c.expected);
        EXPECT_EQ(Value("SELECT COUNTER FROM DBINFO WHERE TABLENAME = 'VGANREDEN'").toInt(),
                  c.expected);
        if (c.expected == 0)
            EXPECT_EQ(services.messages.Texts().value(shown), Msg(334, {QString::number(c.limit)}));
        else
            EXPECT_EQ(services.messages.Shown().size(), shown);
    }
    // The counter write leaves the lock alone.
    EXPECT_EQ(Holder("VGANREDEN"), " ");
}

TEST_P(IODBInfoTest, LockTableTakesAFreeOrOwnLock) {
    // What SEMAPHORE holds before: every form of "free", and the caller's own lock.
    const QString before[] = {"' '", "'  '", "''", "NULL", "'Anna Admin'"};
    int n = 0;
    for (const QString& semaphore : before) {
        SCOPED_TRACE(semaphore.toStdString());
        // A fresh row for each case, TABLE1 to TABLE5, so no case finds the lock taken by an
        // earlier one.
        const QString table = QStringLiteral("TABLE%1").arg(++n);
        AddDbInfo(table, semaphore);
        CIODBInfo io(db.get(), table);
        CDBInfoSQL row;
        EXPECT_TRUE(io.LockTable(&row, "Anna Admin"));
        EXPECT_EQ(Holder(table), "Anna Admin");
        EXPECT_TRUE(kLockTime.match(Since(table)).hasMatch()) << Since(table).toStdString();
        EXPECT_EQ(row.SEMAPHORE, "Anna Admin");
        EXPECT_EQ(row.INUSE, Since(table));
    }
    // Taking one's own lock again within the same second still holds it, on servers that
    // count only changed rows as well.
    CIODBInfo io(db.get(), "TABLE1");
    // TABLE1 already belongs to Anna Admin from the loop, so both calls below renew a lock and
    // neither takes a free one.
    CDBInfoSQL row;
    EXPECT_TRUE(io.LockTable(&row, "Anna Admin"));
    EXPECT_TRUE(io.LockTable(&row, "Anna Admin"));
    EXPECT_TRUE(services.messages.Shown().isEmpty());
}

TEST_P(IODBInfoTest, LockTableHeldByAnotherUser) {
    struct Case {
        QString holder;
        QString aktivIn; // empty: no ADMINUSER row
        bool taken;
    };
    // The apostrophe in the first name makes the takeover fail if a statement carries the holder
    // unescaped. Ten underscores in AKTIVIN mean logged on nowhere; an unknown holder is not
    // treated as stale but keeps the lock.
    const Case cases[] = {
        {"Karl O'Neil", "__________", true}, // logged on nowhere: his locks go
        {"Nobody Known", "", false},         // not a user of ours
        {"Bert Busy", "A_________", false},  // logged on in the main program
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder.toStdString());
        const QString table = QStringLiteral("TABLE%1").arg(++n);
        // A second table with the same holder shows how far a takeover reaches: his lock there is
        // cleared as well, not handed to the new user.
        const QString other = table + QStringLiteral("B");
        if (!c.aktivIn.isEmpty())
            AddUser(c.holder, c.aktivIn, "mobil");
        AddDbInfo(table, QStringLiteral("'%1'").arg(db->Quote(c.holder)));
        AddDbInfo(other, QStringLiteral("'%1'").arg(db->Quote(c.holder)));
        if (!c.taken)
            services.messages.Answer(IDOK);

        CIODBInfo io(db.get(), table);
        CDBInfoSQL row;
        EXPECT_EQ(io.LockTable(&row, "Anna Admin"), c.taken);
        if (c.taken) {
            EXPECT_EQ(Holder(table), "Anna Admin");
            EXPECT_EQ(Holder(other), " ");
            const QString user =
                QStringLiteral(" FROM ADMINUSER WHERE VOLLERNAME = '%1'").arg(db->Quote(c.holder));
            EXPECT_EQ(Value("SELECT POS2" + user), " ");
            EXPECT_EQ(Value("SELECT AKTIVIN" + user), "__________");
        } else {
            EXPECT_EQ(services.messages.Texts().last(),
                      Msg(336, {c.holder, "01.02.2026 10:00:00"}));
            // A refusal changes neither table.
            EXPECT_EQ(Holder(table), c.holder);
            EXPECT_EQ(Holder(other), c.holder);
        }
    }
}

TEST_P(IODBInfoTest, NoDbInfoRowRefusesLockAndUnlock) {
    // One answer for each of the two refusals, since both calls show message 323.
    services.messages.Answer({IDOK, IDOK});
    CIODBInfo io(db.get(), "VGTITEL");
    CDBInfoSQL row;
    EXPECT_FALSE(io.LockTable(&row, "Anna Admin"));
    EXPECT_FALSE(io.UnlockTable(&row, "Anna Admin"));
    EXPECT_EQ(services.messages.Texts(),
              QStringList({Msg(323, {"VGTITEL"}), Msg(323, {"VGTITEL"})}));
    // Neither call may create the missing row.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DBINFO"), "0");
}

TEST_P(IODBInfoTest, UnlockTableReleasesOnlyTheCallersLock) {
    AddUser("Karl Gone", "__________");
    AddDbInfo("OWN", "'Anna Admin'");
    AddDbInfo("FREE", "' '");
    // Karl Gone is in the state in which LockTable would take over his lock; UnlockTable does not
    // make that exception.
    AddDbInfo("THEIRS", "'Karl Gone'");
    CDBInfoSQL row;

    EXPECT_TRUE(CIODBInfo(db.get(), "OWN").UnlockTable(&row, "Anna Admin"));
    EXPECT_EQ(StripBlanked(Holder("OWN")), "");
    EXPECT_EQ(StripBlanked(Since("OWN")), "");
    // Releasing a table that nobody holds counts as success.
    EXPECT_TRUE(CIODBInfo(db.get(), "FREE").UnlockTable(&row, "Anna Admin"));

    // Refused even though that holder is logged on nowhere.
    services.messages.Answer(IDOK);
    EXPECT_FALSE(CIODBInfo(db.get(), "THEIRS").UnlockTable(&row, "Anna Admin"));
    EXPECT_EQ(services.messages.Texts(),
              QStringList(Msg(336, {"Karl Gone", "01.02.2026 10:00:00"})));
    EXPECT_EQ(Holder("THEIRS"), "Karl Gone");
}

TEST_P(IODBInfoTest, OfTwoUsersWhoSawTheTableFreeOnlyOneGetsIt) {
    CLogIn bertLogin;
    bertLogin.SetVollerName("Bert Busy");
    std::unique_ptr<CExDatabase> bertDb = OpenConnection(&bertLogin);
    ASSERT_TRUE(bertDb);
    // Anna must count as logged on, or Bert's LockTable at the end would take her lock over as
    // stale instead of being refused.
    AddUser("Anna Admin", "A_________");
    AddUser("Bert Busy", "A_________");
    AddUser("Stale Stan", "__________");

    // The table is free, or held by a user both found logged on nowhere.
    for (const QString& stale : {QString(), QStringLiteral("Stale Stan")}) {
        SCOPED_TRACE(stale.toStdString());
        const QString table = stale.isEmpty() ? QStringLiteral("FREE") : QStringLiteral("STALE");
        AddDbInfo(table, stale.isEmpty() ? QStringLiteral("' '") : "'" + stale + "'");
        CIODBInfo anna(db.get(), table);
        CIODBInfo bert(bertDb.get(), table);
        CDBInfoSQL annaRow;
        CDBInfoSQL bertRow;
        // Both calls come before either WriteLock, so the two users start from the same state of
        // the row.
        ASSERT_TRUE(anna.CreateNextFreeNumber(&annaRow));
        ASSERT_TRUE(bert.CreateNextFreeNumber(&bertRow));

        // The third argument is the holder the caller saw, empty for a free table. Once Anna's
        // name is in the row, Bert's equal expectation no longer fits and his write must fail.
        EXPECT_TRUE(anna.WriteLock(&annaRow, "Anna Admin", stale));
        EXPECT_FALSE(bert.WriteLock(&bertRow, "Bert Busy", stale));
        EXPECT_EQ(Holder(table), "Anna Admin");

        // Bert's next attempt sees who holds it.
        services.messages.Answer(IDOK);
        EXPECT_FALSE(bert.LockTable(&bertRow, "Bert Busy"));
        EXPECT_EQ(services.messages.Texts().last(), Msg(336, {"Anna Admin", Since(table)}));
    }
}

TEST_P(IODBInfoTest, CommitOrRollbackEndsTheTransaction) {
    AddDbInfo("VGANREDEN", "' '");
    // The table name can stay empty because ending a transaction concerns the connection, not a
    // DBINFO row.
    CIODBInfo io(db.get(), QString());
    const QString update = "UPDATE DBINFO SET COUNTER = %1 WHERE TABLENAME = 'VGANREDEN'";

    ASSERT_TRUE(db->BeginTrans());
    ASSERT_TRUE(db->SQL_Execute(update.arg(5)));
    EXPECT_EQ(io.CommitOrRollback(), 1);
    EXPECT_FALSE(db->IsInTransaction());
    // A second connection sees only committed data, so reading 5 there proves the commit. The
    // start value -1 keeps a failed fetch from passing.
    std::unique_ptr<CExDatabase> other = OpenConnection(&login);
    ASSERT_TRUE(other);
    int32_t counter = -1;
    EXPECT_TRUE(other->SQL_FetchLong("SELECT COUNTER FROM DBINFO", &counter));
    EXPECT_EQ(counter, 5);
    other.reset();

    // A writer whose statement failed: rolled back and reported, never committed.
    services.messages.Answer(IDOK);
    ASSERT_TRUE(db->BeginTrans());
    // This update succeeds; the false passed below alone must cause the rollback, so the counter
    // stays 5 and never shows 6.
    ASSERT_TRUE(db->SQL_Execute(update.arg(6)));
    EXPECT_EQ(io.CommitOrRollback(false), 0);
    EXPECT_EQ(services.messages.Texts(), QStringList(Msg(285)));
    EXPECT_EQ(Value("SELECT COUNTER FROM DBINFO"), "5");

    // No transaction support: nothing to commit.
    CExDatabase closed;
    EXPECT_EQ(CIODBInfo(&closed, QString()).CommitOrRollback(), 1);
    // The one message is the 285 from the rollback above; the unopened connection added none.
    EXPECT_EQ(services.messages.Shown().size(), 1);
}

// The database refuses the COMMIT itself (a constraint it checks only then, as a full disk
// refuses it): the error report names the driver's cause before the rollback clears it.
TEST_P(IODBInfoTest, AFailedCommitIsReportedWithTheDriversCause) {
    if (Kind() == TestBackend::MariaDB)
        GTEST_SKIP() << "MariaDB checks every constraint at its statement, never at COMMIT";
    // SQLite checks foreign keys only when this is switched on, and ignores the switch inside a
    // transaction, so it comes before BeginTrans.
    if (Kind() == TestBackend::SQLite)
        Exec("PRAGMA foreign_keys = ON");
    Exec("CREATE TABLE TESTPARENT (NR INTEGER NOT NULL PRIMARY KEY)");
    // The parent table stays empty, so parent 7 does not exist. Being deferred, the constraint
    // lets the INSERT through and fails at COMMIT.
    Exec("CREATE TABLE TESTCHILD (NR INTEGER NOT NULL PRIMARY KEY, PARENT INTEGER "
         "REFERENCES TESTPARENT (NR) DEFERRABLE INITIALLY DEFERRED)");
    CIODBInfo io(db.get(), QString());
    const QString report = Msg(1037) + "\nCIODBInfo::CommitOrRollback:\n";

    // Two messages are due, in this order: IDNO answers the error report, IDOK message 285.
    services.messages.Answer({IDNO, IDOK});
    ASSERT_TRUE(db->BeginTrans());
    ASSERT_TRUE(db->SQL_Execute("INSERT INTO TESTCHILD VALUES (1, 7)"));
    EXPECT_EQ(io.CommitOrRollback(), 0);
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESTCHILD"), "0");
    ASSERT_EQ(Shown().size(), 2) << Shown().join('|').toStdString();
    const QString shown = Shown().first();
    EXPECT_TRUE(shown.startsWith(report)) << shown.toStdString();
    EXPECT_TRUE(shown.contains("foreign key", Qt::CaseInsensitive)) << shown.toStdString();
    // PostgreSQL has its own state for a foreign key violation, 23503; through the SQLite driver
    // the general HY000 is expected.
    const QString state = Kind() == TestBackend::PostgreSQL ? "23503" : "HY000";
    EXPECT_TRUE(shown.endsWith("\nSQLState:  " + state)) << shown.toStdString();
    EXPECT_EQ(Shown().last(), Msg(285));

    // A cause that quotes a password keeps it to itself.
    if (Kind() != TestBackend::PostgreSQL)
        return;
    // RAISE puts TEXT1 in place of the percent sign and the doubled quotes become single ones, so
    // the server's error reads PASSWORD 'ge-heim'.
    Exec("CREATE FUNCTION TESTREFUSE() RETURNS trigger LANGUAGE plpgsql AS "
         "$$ BEGIN RAISE EXCEPTION 'ALTER ROLE tes PASSWORD ''%''', NEW.TEXT1; END $$");
    // Deferred like the constraint above, so the exception comes at COMMIT and not at the INSERT.
    Exec("CREATE CONSTRAINT TRIGGER TESTREFUSE AFTER INSERT ON TESTLOG DEFERRABLE INITIALLY "
         "DEFERRED FOR EACH ROW EXECUTE FUNCTION TESTREFUSE()");
    services.messages.Answer({IDNO, IDOK});
    ASSERT_TRUE(db->BeginTrans());
    ASSERT_TRUE(db->SQL_Execute("INSERT INTO TESTLOG (NR, TEXT1) VALUES (1, 'ge-heim')"));
    EXPECT_EQ(io.CommitOrRollback(), 0);
    // Two messages from the first failed commit and two from this one; index 2 is the new error
    // report.
    ASSERT_EQ(Shown().size(), 4) << Shown().join('|').toStdString();
    EXPECT_TRUE(Shown()[2].startsWith(report)) << Shown()[2].toStdString();
    EXPECT_FALSE(Shown()[2].contains("ge-heim")) << Shown()[2].toStdString();
    // The whole quoted value is masked, also past the hyphen, while the rest of the cause stays
    // readable.
    EXPECT_TRUE(Shown()[2].contains("PASSWORD '***'")) << Shown()[2].toStdString();
}

TES_DB_TEST_SUITE(IODBInfoTest);
