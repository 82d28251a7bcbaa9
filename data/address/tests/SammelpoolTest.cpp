// The collection pools of the users: listed, added one by one and as lists, removed and emptied,
// one user's pool never touching another's.

#include "address/IOSammelpool.h"
#include "testing/LookupTestFixture.h"

#include <algorithm>
#include <sqlext.h>

namespace {

class SammelpoolTest : public LookupTest {
protected:
    void Put(int user, std::initializer_list<int> tesNrs) {
        for (int tesNr : tesNrs)
            Exec(QStringLiteral("INSERT INTO SAMMELPOOL VALUES (%1, %2)")
                     .arg(QString::number(user), QString::number(tesNr)));
    }
    // The pool of a user, sorted, as the database holds it.
    QList<uint32_t> Pool(int user) {
        CIOSammelpool pool(db.get());
        QList<uint32_t> numbers;
        EXPECT_EQ(pool.ListUser(user, &numbers), SQL_NO_DATA);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    static CSammelpool Of(int user, int tesNr = 0) {
        CSammelpool record;
        record.USERNR = user;
        record.TESNR = tesNr;
        return record;
    }
};

TEST_P(SammelpoolTest, AddPutsAnAddressInOnceAndListIsPerUser) {
    Put(2, {5});
    CIOSammelpool pool(db.get());
    EXPECT_TRUE(pool.Add(Of(1, 7)));
    EXPECT_TRUE(pool.Add(Of(1, 7)));
    EXPECT_TRUE(pool.Add(Of(1, 3)));
    EXPECT_EQ(Pool(1), (QList<uint32_t>{3, 7}));
    EXPECT_EQ(Pool(2), (QList<uint32_t>{5}));

    login.UserNr = 3;
    QList<uint32_t> numbers{99};
    EXPECT_EQ(pool.List(login, &numbers), SQL_NO_DATA);
    EXPECT_TRUE(numbers.isEmpty());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(SammelpoolTest, AddListInsertsEachNewNumberOnceAndTellsWhichItAdded) {
    Put(1, {4, 6});
    Put(2, {8});
    const struct {
        QList<uint32_t> given;
        QList<uint32_t> added;
        QList<uint32_t> pool;
    } cases[] = {
        {{8, 4, 9, 8, 9, 6, 10}, {8, 9, 10}, {4, 6, 8, 9, 10}},
        {{10, 4, 10}, {}, {4, 6, 8, 9, 10}},
        {{}, {}, {4, 6, 8, 9, 10}},
    };
    CIOSammelpool pool(db.get());
    for (const auto& c : cases) {
        QList<uint32_t> list = c.given;
        EXPECT_TRUE(pool.AddList(Of(1), &list));
        EXPECT_EQ(list, c.added);
        EXPECT_EQ(Pool(1), c.pool);
    }
    EXPECT_EQ(Pool(2), (QList<uint32_t>{8}));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(SammelpoolTest, AFailedAddListIsReportedAndWritesNothing) {
    // A pool that refuses every statement: the table is gone.
    Exec("DROP TABLE SAMMELPOOL");
    CIOSammelpool pool(db.get());
    QList<uint32_t> list{1, 2};
    // The failed read of the pool is reported; each failed write too, then its rollback.
    services.messages.Answer({IDNO, IDNO, IDOK, IDNO, IDOK});
    EXPECT_FALSE(pool.AddList(Of(1), &list));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(pool.Add(Of(1, 3)));
    EXPECT_FALSE(pool.RemoveList(Of(1), {1}));
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_EQ(Shown().size(), 5);
    EXPECT_EQ(Shown().last(), Msg(285));
}

TEST_P(SammelpoolTest, RemoveListRemovesOnlyTheNumbersGiven) {
    Put(1, {1, 2, 3});
    Put(2, {1, 2});
    CIOSammelpool pool(db.get());
    // As many numbers as the pool holds, but others (and one twice): the pool keeps its own.
    EXPECT_TRUE(pool.RemoveList(Of(1), {2, 9, 9}));
    EXPECT_EQ(Pool(1), (QList<uint32_t>{1, 3}));
    EXPECT_TRUE(pool.RemoveList(Of(1), {3, 1}));
    EXPECT_TRUE(Pool(1).isEmpty());
    EXPECT_TRUE(pool.RemoveList(Of(1), {}));
    EXPECT_EQ(Pool(2), (QList<uint32_t>{1, 2}));
    EXPECT_TRUE(pool.Remove(Of(2, 1)));
    EXPECT_EQ(Pool(2), (QList<uint32_t>{2}));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(SammelpoolTest, ClearEmptiesOnlyTheUsersPool) {
    Put(1, {1, 2});
    Put(2, {1});
    login.UserNr = 1;
    CIOSammelpool pool(db.get());
    EXPECT_TRUE(pool.Clear(login));
    EXPECT_TRUE(Pool(1).isEmpty());
    EXPECT_EQ(Pool(2), (QList<uint32_t>{1}));
    EXPECT_TRUE(pool.ClearUser(2));
    EXPECT_TRUE(Pool(2).isEmpty());
}

TES_DB_TEST_SUITE(SammelpoolTest);

} // namespace
