// The address's record lock under concurrency and after crashes: a take counts only when the
// stored holder is the taker, a save writes only under its own lock, a holder who is logged on
// nowhere holds nothing, and the log row of a write is part of that write.

#include "AddressTestFixture.h"
#include "SqlTrace.h"
#include "address/IOAdressen.h"

#include <memory>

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

TES_DB_TEST_SUITE(AdressLockTest);

} // namespace
