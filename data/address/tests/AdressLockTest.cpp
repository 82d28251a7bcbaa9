// The address's record lock under concurrency and after crashes: a take counts only when the
// stored holder is the taker, a save writes only under its own lock, a holder who is logged on
// nowhere holds nothing, the log row of a write is part of that write, and a save that the
// server gives up for a conflict with another transaction runs again.

#include "AddressTestFixture.h"
#include "CutRelay.h"
#include "RefusingTrigger.h"
#include "SqlTrace.h"
#include "TestWait.h"
#include "WriteTransaction.h"
#include "address/AddressSave.h"
#include "address/IOAdressen.h"

#include <atomic>
#include <memory>
#include <thread>

namespace {

class AdressLockTest : public AddressWriteTest {
protected:
    void SetUp() override {
        AddressWriteTest::SetUp();
        if (HasFatalFailure())
            return;
        AddUser(QStringLiteral("Anna Admin"), QStringLiteral("A_________"));
        AddUser(QStringLiteral("Bert Busy"), QStringLiteral("A_________"));
        bert.SetVollerName(QStringLiteral("Bert Busy"));
        bertDb = OpenConnection(&bert);
        ASSERT_TRUE(bertDb);
    }
    void TearDown() override {
        SqlTrace::SetObserver({});
        bertDb.reset();
        AddressWriteTest::TearDown();
    }

    int AddAddress(const QString& name) {
        CAdresse a;
        a.Reset();
        a.NAME = name;
        a.ADRESSE = CIOAdressen::StoredCode(name);
        a.CREATEUSER = QStringLiteral("Anna Admin");
        return CIOAdressen(db.get()).AddNew(&a, &login);
    }
    QString Holder(int tesNr) {
        return StripBlanked(
            Value(QStringLiteral("SELECT SEMAPHORE FROM ADRESSEN WHERE TESNR = %1").arg(tesNr)));
    }
    void SetHolder(int tesNr, const QString& holder) {
        Exec(QStringLiteral("UPDATE ADRESSEN SET SEMAPHORE = '%1' WHERE TESNR = %2")
                 .arg(db->Quote(holder), QString::number(tesNr)));
    }

    // A connection of Anna's through the cut relay's port.
    void OpenAnnasThrough(CExDatabase* cut, const QString& through) {
        cut->m_pTexts = &texts;
        cut->m_pLogIn = &login;
        cut->SetEscapeBackslash(Kind() == TestBackend::MariaDB);
        ASSERT_TRUE(cut->OpenEx(through)) << cut->LastError().ToString().toStdString();
    }

    CLogIn bert;
    std::unique_ptr<CExDatabase> bertDb;
};

// Anna reads the address free. Bert takes it before her conditional UPDATE, which then finds
// it held; before she looks who holds it, Bert releases it. The look finds the row free: that
// is no take of hers, and she must not be told it is.
TEST_P(AdressLockTest, ATakeCountsOnlyWhenTheStoredHolderIsTheTaker) {
    if (Kind() != TestBackend::PostgreSQL)
        GTEST_SKIP() << "SQLite makes the second writer wait for the first one's transaction, "
                        "MariaDB keeps the row locked from Anna's UPDATE on: the release cannot "
                        "fall between her two statements there";
    ASSERT_EQ(AddAddress(QStringLiteral("Weiß")), 1);
    CIOAdressen bertsTable(bertDb.get());
    CAdresse his;
    his.TESNR = 1;
    bool taken = false;
    bool released = false;
    SqlTrace::SetObserver([&](const QByteArray& sql) {
        if (!taken && sql.startsWith("UPDATE ADRESSEN SET SEMAPHORE = 'Anna Admin'")) {
            taken = true;
            EXPECT_EQ(bertsTable.LockAdresse(&his, "Bert Busy", true), 1);
        } else if (taken && !released &&
                   sql.startsWith("SELECT SEMAPHORE FROM ADRESSEN WHERE (TESNR = 1)")) {
            released = true;
            EXPECT_EQ(bertsTable.LockAdresse(&his, "Bert Busy", false), 1);
        }
    });
    CIOAdressen table(db.get());
    CAdresse mine;
    ASSERT_TRUE(table.Read(1, &mine));
    const int result = table.LockAdresseForUser(&mine, &login, true);
    SqlTrace::SetObserver({});
    ASSERT_TRUE(taken && released);
    // Whatever Anna is told is what is stored: here she gets the row on the next try.
    EXPECT_EQ(Holder(1), result == 1 ? "Anna Admin" : "");
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

// Two programs of one user both read the address free; the second takes it just before the
// first one's UPDATE. The first must not take it as his own renewal.
TEST_P(AdressLockTest, TwoProgramsOfOneUserNeverBothHoldTheLock) {
    ASSERT_EQ(AddAddress(QStringLiteral("Weiß")), 1);
    CLogIn second = login;
    std::unique_ptr<CExDatabase> secondDb = OpenConnection(&second);
    ASSERT_TRUE(secondDb);
    CIOAdressen secondTable(secondDb.get());
    CAdresse his;
    his.TESNR = 1;
    int secondTook = -1;
    SqlTrace::SetObserver([&](const QByteArray& sql) {
        if (secondTook < 0 && sql.startsWith("UPDATE ADRESSEN SET SEMAPHORE = 'Anna Admin'")) {
            secondTook = 0;
            secondTook = secondTable.LockAdresse(&his, "Anna Admin", true);
        }
    });
    CIOAdressen table(db.get());
    CAdresse mine;
    ASSERT_TRUE(table.Read(1, &mine));
    QString holder;
    const int firstTook = table.LockAdresse(&mine, "Anna Admin", true, &holder);
    SqlTrace::SetObserver({});
    EXPECT_EQ(secondTook, 1);
    EXPECT_EQ(firstTook, 0);
    EXPECT_EQ(holder, "Anna Admin");
    EXPECT_EQ(Holder(1), "Anna Admin");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(AdressLockTest, ALockOfAUserLoggedOnNowhereIsTakenOver) {
    AddUser(QStringLiteral("Carl Crash"), QStringLiteral("__________"));
    const struct {
        const char* holder;
        int taken;
        const char* stored;
    } cases[] = {
        {"Carl Crash", 1, "Anna Admin"}, // ended without logging off
        {"Bert Busy", 0, "Bert Busy"},   // logged on
        {"MOB7Tina", 0, "MOB7Tina"},     // a mobile copy's lock is no user's
        {"Anna Admin", 0, "Anna Admin"}, // her own lock is not taken twice
    };
    CIOAdressen table(db.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        const int nr = AddAddress(QString::fromUtf8(c.holder));
        ASSERT_GT(nr, 0);
        SetHolder(nr, QString::fromUtf8(c.holder));
        CAdresse a;
        ASSERT_TRUE(table.Read(nr, &a));
        QString holder;
        EXPECT_EQ(table.LockAdresseForUser(&a, &login, true), c.taken);
        EXPECT_EQ(table.LockAdresse(&a, login.GetVollerName(), true, &holder), 0);
        EXPECT_EQ(holder, c.stored);
        EXPECT_EQ(Holder(nr), c.stored);
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

// Carl's program ended without logging off; Anna finds his lock and him logged on nowhere. Just
// before one of her takeover's writes (the release of his table locks and marks, the row's
// UPDATE) he logs on again and holds the address anew: the row and his marks stay his.
TEST_P(AdressLockTest, AHolderWhoLogsOnAgainDuringATakeoverKeepsHisLockAndMarks) {
    AddUser(QStringLiteral("Carl Crash"), QStringLiteral("__________"));
    ASSERT_EQ(AddAddress(QStringLiteral("Weiß")), 1);
    const QString marks = QStringLiteral("SELECT AKTIVIN FROM ADMINUSER WHERE VOLLERNAME = "
                                         "'Carl Crash'");
    for (const char* before :
         {"update DBINFO set SEMAPHORE = ' '", "UPDATE ADRESSEN SET SEMAPHORE = 'Anna Admin'"}) {
        SCOPED_TRACE(before);
        Exec("UPDATE ADMINUSER SET AKTIVIN = '__________' WHERE VOLLERNAME = 'Carl Crash'");
        SetHolder(1, QStringLiteral("Carl Crash"));
        bool back = false;
        SqlTrace::SetObserver([&](const QByteArray& sql) {
            if (!back && sql.startsWith(before)) {
                back = true;
                EXPECT_TRUE(bertDb->SQL_Execute("UPDATE ADMINUSER SET AKTIVIN = 'A_________' "
                                                "WHERE VOLLERNAME = 'Carl Crash'"));
            }
        });
        CIOAdressen table(db.get());
        CAdresse mine;
        ASSERT_TRUE(table.Read(1, &mine));
        EXPECT_EQ(table.LockAdresseForUser(&mine, &login, true), 0);
        SqlTrace::SetObserver({});
        EXPECT_TRUE(back);
        EXPECT_EQ(Holder(1), "Carl Crash");
        EXPECT_EQ(StripBlanked(Value(marks)), "A_________");
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

// Anna takes over the lock of Carl, logged on nowhere, but her UPDATE waits for the row, which
// a report tool holds; meanwhile Carl logs on again. Her statement saw him logged on nowhere
// as it began: once the row is free, her take must still not count.
TEST_P(AdressLockTest, ATakeoverThatWaitedForAHeldRowLeavesTheLockToAHolderWhoIsBack) {
    if (Kind() != TestBackend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no row locks; MariaDB's take locks the holder's ADMINUSER row "
                        "as it reads it, so that his logon waits for the take instead";
    AddUser(QStringLiteral("Carl Crash"), QStringLiteral("__________"));
    ASSERT_EQ(AddAddress(QStringLiteral("Weiß")), 1);
    SetHolder(1, QStringLiteral("Carl Crash"));
    CLogIn tool;
    std::unique_ptr<CExDatabase> report = OpenConnection(&tool);
    ASSERT_TRUE(report && report->BeginTrans());
    ASSERT_TRUE(report->SQL_Execute("SELECT TESNR FROM ADRESSEN WHERE TESNR = 1 FOR UPDATE"));
    CAdresse mine;
    ASSERT_TRUE(CIOAdressen(db.get()).Read(1, &mine));
    std::atomic<bool> sent{false};
    SqlTrace::SetObserver([&](const QByteArray& sql) {
        if (sql.startsWith("UPDATE ADRESSEN SET SEMAPHORE = 'Anna Admin'"))
            sent = true;
    });
    std::atomic<int> took{-1};
    std::thread anna([&] { took = CIOAdressen(db.get()).LockAdresseForUser(&mine, &login, true); });
    const QString waiting =
        QStringLiteral("select count(*) from pg_stat_activity where wait_event_type = 'Lock'");
    EXPECT_TRUE(TestWait::Until([&] {
        int32_t count = 0;
        return sent && bertDb->SQL_FetchLong(waiting, &count) && count > 0;
    }));
    EXPECT_TRUE(bertDb->SQL_Execute("UPDATE ADMINUSER SET AKTIVIN = 'A_________' WHERE VOLLERNAME "
                                    "= 'Carl Crash'"));
    EXPECT_TRUE(report->Rollback());
    anna.join();
    SqlTrace::SetObserver({});
    EXPECT_EQ(took, 0);
    EXPECT_EQ(Holder(1), "Carl Crash");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(AdressLockTest, ASaveWritesOnlyUnderItsOwnLock) {
    ASSERT_EQ(AddAddress(QStringLiteral("Alt")), 1);
    CIOAdressen table(db.get());
    CAdresse mine;
    ASSERT_TRUE(table.Read(1, &mine));
    ASSERT_EQ(table.LockAdresseForUser(&mine, &login, true), 1);

    // Saved twice unchanged: MariaDB counts no changed row the second time, the lock holds.
    mine.NAME = QStringLiteral("Neu");
    EXPECT_EQ(table.Modify(mine, &login), 1);
    EXPECT_EQ(table.Modify(mine, &login), 1);
    EXPECT_EQ(Value("SELECT NAME FROM ADRESSEN WHERE TESNR = 1"), "Neu");

    // Meanwhile the lock went to Bert (released by an administrator, taken by him).
    SetHolder(1, QStringLiteral("Bert Busy"));
    mine.NAME = QStringLiteral("Verloren");
    mine.KOMM1 = QStringLiteral("0221 1");
    services.messages.Answer(IDOK);
    EXPECT_EQ(table.Modify(mine, &login), 0);
    EXPECT_EQ(Shown(), QStringList{Msg(1079)});
    EXPECT_EQ(Value("SELECT NAME FROM ADRESSEN WHERE TESNR = 1"), "Neu");
    EXPECT_EQ(StripBlanked(Value("SELECT KOMM1 FROM TESKOMM WHERE TESNR = 1")), "");
    EXPECT_EQ(Holder(1), "Bert Busy");
    EXPECT_FALSE(db->IsInTransaction());
}

// The connection goes while Anna saves: at the commit, after the server has committed (its
// answer lost on the way), or before it, at her log row. Which it was the program cannot know
// until the connection is back; then the stored address tells, and its log row stands or
// falls with it.
TEST_P(AdressLockTest, ASaveCutWithItsConnectionIsFoundStoredOrNotOnceItIsBack) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "a database file has no connection to lose";
    ASSERT_EQ(AddAddress(QStringLiteral("Alt")), 1);
    CutRelay relay(CutRelay::PortOf(ConnectString()));
    ASSERT_GT(relay.Port(), 0);
    const QString through = CutRelay::WithPort(ConnectString(), relay.Port());
    const struct {
        CutRelay::Cut cut;
        const char* name;
        bool inDoubt;
        bool stored;
    } cases[] = {
        {CutRelay::Cut::AnswerToCommit, "Gespeichert", true, true},
        {CutRelay::Cut::NextMessage, "Verloren", false, false},
    };
    int logged = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CExDatabase cut;
        ASSERT_NO_FATAL_FAILURE(OpenAnnasThrough(&cut, through));
        CIOAdressen table(&cut);
        CAdresse mine;
        ASSERT_TRUE(table.Read(1, &mine));
        ASSERT_EQ(table.LockAdresseForUser(&mine, &login, true), 1);
        mine.NAME = QString::fromLatin1(c.name);
        SqlTrace::SetObserver([&](const QByteArray& sql) {
            if (sql.contains("insert into USERLOG"))
                relay.Arm(c.cut);
        });
        EXPECT_EQ(table.Modify(mine, &login), 0);
        SqlTrace::SetObserver({});
        EXPECT_TRUE(relay.HasCut());
        EXPECT_TRUE(cut.IsConnectionLost());
        EXPECT_EQ(cut.CommitInDoubt(), c.inDoubt);

        // Back, as the logon opens its connections again.
        ASSERT_TRUE(cut.OpenEx(through)) << cut.LastError().ToString().toStdString();
        EXPECT_EQ(CAddressSave::Stored(&cut, mine), c.stored);
        EXPECT_EQ(Value("SELECT NAME FROM ADRESSEN WHERE TESNR = 1"), "Gespeichert");
        logged += c.stored ? 1 : 0;
        EXPECT_EQ(Value("SELECT COUNT(*) FROM USERLOG WHERE LOGACTION = 'M'").toInt(), logged);
        EXPECT_EQ(table.LockAdresseForUser(&mine, &login, false), 1);
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

// A take whose connection goes while it runs may stand on the server or not; either way the
// holder gets no lock, and once the connection is back his next take gives back what stood, so
// that neither he nor anybody else finds the address held by him.
TEST_P(AdressLockTest, ATakeCutWithItsConnectionIsGivenBackOnceItIsBack) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "a database file has no connection to lose";
    ASSERT_EQ(AddAddress(QStringLiteral("Alt")), 1);
    ASSERT_EQ(AddAddress(QStringLiteral("Neu")), 2);
    CutRelay relay(CutRelay::PortOf(ConnectString()));
    ASSERT_GT(relay.Port(), 0);
    const QString through = CutRelay::WithPort(ConnectString(), relay.Port());
    const struct {
        CutRelay::Cut cut;
        const char* name;
        bool stood;
    } cases[] = {
        {CutRelay::Cut::AnswerToCommit, "committed, answer lost", true},
        {CutRelay::Cut::NextMessage, "lost before the server saw it", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CExDatabase cut;
        ASSERT_NO_FATAL_FAILURE(OpenAnnasThrough(&cut, through));
        CIOAdressen table(&cut);
        CAdresse first;
        ASSERT_TRUE(table.Read(1, &first));
        relay.Arm(c.cut);
        EXPECT_EQ(table.LockAdresseForUser(&first, &login, true), 0);
        EXPECT_TRUE(relay.HasCut());
        EXPECT_TRUE(cut.IsConnectionLost());
        EXPECT_EQ(Holder(1), c.stood ? login.GetVollerName() : QString());

        // Back, as the logon opens its connections again; the next take is his chance.
        ASSERT_TRUE(cut.OpenEx(through)) << cut.LastError().ToString().toStdString();
        CAdresse second;
        ASSERT_TRUE(table.Read(2, &second));
        ASSERT_EQ(table.LockAdresseForUser(&second, &login, true), 1);
        EXPECT_EQ(Holder(1), QString());
        CAdresse other;
        ASSERT_TRUE(CIOAdressen(bertDb.get()).Read(1, &other));
        EXPECT_EQ(CIOAdressen(bertDb.get()).LockAdresseForUser(&other, &bert, true), 1);
        EXPECT_EQ(CIOAdressen(bertDb.get()).LockAdresseForUser(&other, &bert, false), 1);
        EXPECT_EQ(table.LockAdresseForUser(&second, &login, false), 1);
        EXPECT_TRUE(login.LocksToReturn.isEmpty());
    }
}

TEST_P(AdressLockTest, TheLogRowOfANewAddressIsPartOfItsTransaction) {
    bool inTransaction = false;
    SqlTrace::SetObserver([&](const QByteArray& sql) {
        if (sql.contains("insert into USERLOG"))
            inTransaction = db->IsInTransaction();
    });
    ASSERT_EQ(AddAddress(QStringLiteral("Neu")), 1);
    SqlTrace::SetObserver({});
    EXPECT_TRUE(inTransaction);
    EXPECT_EQ(Value("SELECT LOGACTION FROM USERLOG WHERE TESNR = 1"), "A");

    // A log row that cannot be written keeps the address out as well.
    Exec("DROP TABLE USERLOG");
    services.messages.Answer(IDNO); // the report of the failed statement
    services.messages.Answer(IDOK); // nothing written
    EXPECT_EQ(AddAddress(QStringLiteral("Ohne Log")), -1);
    EXPECT_EQ(Shown().size(), 2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "1");
    EXPECT_FALSE(db->IsInTransaction());
}

// Anna saves under her lock. Between her address row and her TESKOMM row, Bert's transaction
// locks that TESKOMM row (after enough other work that MariaDB gives up the smaller one, hers)
// and, once she waits for it, asks for her address row: a deadlock. The server gives Anna's
// transaction up; her whole save runs again after Bert's commit and stands, without a word.
TEST_P(AdressLockTest, ASaveGivenUpInADeadlockRunsAgainAndStands) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "SQLite lets one writer in at a time: two transactions never wait for "
                        "each other";
    ASSERT_EQ(AddAddress(QStringLiteral("Alt")), 1);
    CIOAdressen table(db.get());
    CAdresse mine;
    ASSERT_TRUE(table.Read(1, &mine));
    ASSERT_EQ(table.LockAdresseForUser(&mine, &login, true), 1);
    mine.NAME = QStringLiteral("Neu");
    mine.KOMM1 = QStringLiteral("0221 1");

    CLogIn watcher = bert;
    std::unique_ptr<CExDatabase> watchDb = OpenConnection(&watcher);
    ASSERT_TRUE(watchDb);
    // Bert asks for her row once Anna's own session waits: the test run's other suites share
    // the servers, and a wait of theirs is no sign of hers.
    int32_t anna = 0;
    ASSERT_TRUE(db->SQL_FetchLong(Kind() == TestBackend::PostgreSQL
                                      ? QStringLiteral("select pg_backend_pid()")
                                      : QStringLiteral("select connection_id()"),
                                  &anna));
    const QString waiting =
        Kind() == TestBackend::PostgreSQL
            ? QStringLiteral("select count(*) from pg_stat_activity where wait_event_type = "
                             "'Lock' and pid = %1")
                  .arg(anna)
            : QStringLiteral("select count(*) from information_schema.innodb_trx where trx_state "
                             "= 'LOCK WAIT' and trx_mysql_thread_id = %1")
                  .arg(anna);
    // MariaDB gives up a statement that waits longer than innodb_lock_wait_timeout (50 s) and
    // the save then runs again: on a slow machine that would be one run more than the
    // deadlock's. Anna's wait ends by the deadlock alone.
    if (Kind() == TestBackend::MariaDB) {
        ASSERT_TRUE(db->SQL_Execute("SET SESSION innodb_lock_wait_timeout = 3600"));
    }
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> closed{false};
    std::atomic<int> saves{0};
    std::atomic<bool> bertWrote{false};
    std::thread bertsLast;
    // PostgreSQL gives up the transaction of the session whose deadlock_timeout runs out first
    // (and a given-up transaction keeps its locks until it is rolled back): Bert's is long, so
    // Anna's save is always the one given up, also on a slow machine.
    if (Kind() == TestBackend::PostgreSQL) {
        ASSERT_TRUE(bertDb->SQL_Execute("SET deadlock_timeout = '10min'"));
    }
    SqlTrace::SetObserver([&](const QByteArray& sql) {
        if (std::this_thread::get_id() != main)
            return;
        if (sql.startsWith("UPDATE ADRESSEN SET ") && sql.contains(" and SEMAPHORE = "))
            ++saves;
        if (closed || !sql.startsWith("UPDATE TESKOMM SET"))
            return;
        closed = true;
        ASSERT_TRUE(bertDb->BeginTrans());
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(bertDb->SQL_Execute(
                QStringLiteral("INSERT INTO USERLOG (LOGNR, LOGACTION, TESNR) VALUES (%1, 'X', 9)")
                    .arg(i)));
        ASSERT_TRUE(bertDb->SQL_Execute("UPDATE TESKOMM SET KOMM2 = KOMM2 WHERE TESNR = 1"));
        // MariaDB answers information_schema.innodb_trx from a copy that it renews only when
        // nobody has read it for 100 ms: looked at more often, it showed the first look's
        // transactions for ever, and Anna's wait, begun after that look, never.
        const int step = Kind() == TestBackend::MariaDB ? 150 : 20;
        bertsLast = std::thread([&, step] {
            TestWait::Until(
                [&] {
                    int32_t count = 0;
                    return watchDb->SQL_FetchLong(waiting, &count) && count > 0;
                },
                30000, step);
            const bool wrote =
                bertDb->SQL_Execute("UPDATE ADRESSEN SET ZUSATZ = ZUSATZ WHERE TESNR = 1");
            bertWrote = wrote && bertDb->CommitTrans();
            if (!bertWrote)
                bertDb->Rollback();
        });
    });
    const int result = table.Modify(mine, &login);
    SqlTrace::SetObserver({});
    if (bertsLast.joinable())
        bertsLast.join();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(bertWrote);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
    EXPECT_EQ(Value("SELECT NAME FROM ADRESSEN WHERE TESNR = 1"), "Neu");
    EXPECT_EQ(StripBlanked(Value("SELECT KOMM1 FROM TESKOMM WHERE TESNR = 1")), "0221 1");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM USERLOG WHERE TESNR = 9"), "20");
    EXPECT_EQ(Holder(1), "Anna Admin");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM USERLOG WHERE TESNR = 1 AND LOGACTION = 'M'"), "1");
    EXPECT_FALSE(db->IsInTransaction());
}

// A save that the server refuses for a conflict every time runs a bounded number of times; then
// the user is told in words that nothing was saved, never with the server's state, and the
// address stays as it was, still under the user's lock.
TEST_P(AdressLockTest, ASaveThatConflictsEveryTimeGivesUpWithAPlainMessage) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "SQLite's triggers cannot name an SQL state";
    ASSERT_EQ(AddAddress(QStringLiteral("Alt")), 1);
    CIOAdressen table(db.get());
    CAdresse mine;
    ASSERT_TRUE(table.Read(1, &mine));
    ASSERT_EQ(table.LockAdresseForUser(&mine, &login, true), 1);
    const RefusingTrigger trigger(Kind(), "CONFLICT", "UPDATE", "TESKOMM", "1 = 1",
                                  QStringLiteral("40001"));
    for (const QString& sql : trigger.create)
        Exec(sql);
    int attempts = 0;
    SqlTrace::SetObserver([&](const QByteArray& sql) {
        if (sql.startsWith("UPDATE TESKOMM SET"))
            ++attempts;
    });
    mine.NAME = QStringLiteral("Neu");
    services.messages.Answer(IDOK);
    EXPECT_EQ(table.Modify(mine, &login), 0);
    SqlTrace::SetObserver({});
    EXPECT_EQ(attempts, CWriteTransaction::kConflictAttempts);
    EXPECT_EQ(Shown(), QStringList{Msg(1410)});
    // A statement outside the rule that meets a conflict shows the same words, not the state.
    services.messages.Answer(IDOK);
    EXPECT_FALSE(db->SQL_Execute("UPDATE TESKOMM SET KOMM2 = 'x' WHERE TESNR = 1"));
    EXPECT_EQ(Shown(), (QStringList{Msg(1410), Msg(1410)}));
    for (const QString& sql : trigger.drop)
        Exec(sql);
    EXPECT_EQ(Value("SELECT NAME FROM ADRESSEN WHERE TESNR = 1"), "Alt");
    EXPECT_EQ(Holder(1), "Anna Admin");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM USERLOG WHERE TESNR = 1 AND LOGACTION = 'M'"), "0");
    EXPECT_FALSE(db->IsInTransaction());
}

TES_DB_TEST_SUITE(AdressLockTest);

} // namespace
