// The writes of the gift articles and campaigns, one table of the two: new numbers in the gaps
// of 1 to 50 under the table lock, refused without it, direct writes for the import, a row
// deleted with its gifts in one transaction, and the names a new row is given.

#include "address/IOGVAktionen.h"
#include "address/IOGVArtikel.h"
#include "address/IOGVTesArtikel.h"
#include "address/tests/GiftsTestFixture.h"

#include <functional>
#include <memory>
#include <sqlext.h>
#include <type_traits>

namespace {

using namespace gifttest;

// An article or campaign object with one record of its own, reached through the members both
// have.
class GiftRows {
public:
    // Tests hold these objects as unique_ptr<GiftRows>, so destroying one through the base needs a
    // virtual destructor.
    virtual ~GiftRows() = default;
    virtual int Lock(const QString& user) = 0;
    virtual int Unlock(const QString& user) = 0;
    virtual int Add(const CLogIn& login, bool check) = 0;
    virtual int AddDirect(bool newNumber) = 0;
    virtual int Modify(const CLogIn& login) = 0;
    virtual int ModifyDirect() = 0;
    virtual int Delete(const CLogIn& login) = 0;
    virtual QString MakeNew(const QString& name) = 0;
    virtual int Read(int key) = 0;
    // A reference, so a test can set the number before a write and read back the one an Add has
    // put into the record.
    virtual int32_t& Key() = 0;
    virtual QString& Name() = 0;
    // The second column of the row (NETTO, VON), to tell a change.
    virtual QString Detail() const = 0;
    virtual void SetDetail(int n) = 0;
};

// The two records name their number field differently, so the member pointer KeyField selects it;
// Bez has the same name in both and needs no parameter.
template <class IO, class Record, int32_t Record::*KeyField> class GiftRowsOf : public GiftRows {
public:
    explicit GiftRowsOf(CExDatabase* pDB) : m_io(pDB) {}
    int Lock(const QString& user) override { return m_io.Lock(user); }
    int Unlock(const QString& user) override { return m_io.Unlock(user); }
    // The record goes in by address, which lets the number given by Add show up in Key()
    // afterwards.
    int Add(const CLogIn& login, bool check) override { return m_io.Add(login, &m_r, check); }
    int AddDirect(bool newNumber) override { return m_io.AddDirect(&m_r, newNumber); }
    int Modify(const CLogIn& login) override { return m_io.Modify(login, m_r); }
    int ModifyDirect() override { return m_io.ModifyDirect(m_r); }
    int Delete(const CLogIn& login) override { return m_io.Delete(login, m_r); }
    // The 17 must not end up as the row's number: the name test expects Key() to be 0 after this
    // call.
    QString MakeNew(const QString& name) override { return m_io.MakeNew(&m_r, name, 17); }
    int Read(int key) override { return m_io.Read(key, &m_r); }
    int32_t& Key() override { return m_r.*KeyField; }
    QString& Name() override { return m_r.Bez; }
    QString Detail() const override {
        // The branch has to be if constexpr: the one not taken is dropped for that record type,
        // which need not have the other's field.
        if constexpr (std::is_same_v<Record, CGVArtikel>)
            return QString::number(m_r.netto);
        else
            return m_r.von;
    }
    void SetDetail(int n) override {
        if constexpr (std::is_same_v<Record, CGVArtikel>)
            m_r.netto = n;
        else
            m_r.von = QString::number(20260000 + n);
    }

private:
    IO m_io;
    Record m_r;
};

struct GiftKind {
    // Used for the traces, but the name test also compares it with "articles" to choose its
    // expected detail.
    const char* name;
    const char* table;
    const char* lock; // its DBINFO row
    const char* key;
    const char* giftColumn; // the column of GVTESARTIKEL that names the row
    std::function<std::unique_ptr<GiftRows>(CExDatabase*)> make;
};

// The lock is not filed under the table's own name: GVARTIKEL is locked through the row ARTIKEL,
// GVAKTION through AKTIONEN. Tests loop over both kinds in one database, so what the articles pass
// leaves behind is still there for the campaigns.
const GiftKind kKinds[] = {
    {"articles", "GVARTIKEL", "ARTIKEL", "ARTNR", "ARTNR",
     [](CExDatabase* pDB) -> std::unique_ptr<GiftRows> {
         return std::make_unique<GiftRowsOf<CIOGVArtikel, CGVArtikel, &CGVArtikel::ArtNr>>(pDB);
     }},
    {"campaigns", "GVAKTION", "AKTIONEN", "AKTIONNR", "AKTIONNR",
     [](CExDatabase* pDB) -> std::unique_ptr<GiftRows> {
         return std::make_unique<GiftRowsOf<CIOGVAktionen, CGVAktion, &CGVAktion::AktionNr>>(pDB);
     }},
};

class GiftWritesTest : public GiftTablesTest {
protected:
    // The holder name that Lock enters and that the checked writes made with login must find in
    // DBINFO.
    QString Me() const { return login.GetVollerName(); }
    // The message boxes shown since the last ForgetShown.
    void ForgetShown() { m_seen = Shown().size(); }
    // Without a ForgetShown the mark is 0, and every box since the start of the test is returned.
    QStringList NewShown() const { return Shown().mid(m_seen); }
    // Rows under the given numbers, put in directly.
    void AddRows(const GiftKind& kind, std::initializer_list<int> numbers) {
        for (int nr : numbers) {
            // Wrapped in QLatin1String because == on two const char* would compare addresses, not
            // text.
            if (QLatin1String(kind.table) == QLatin1String("GVARTIKEL"))
                AddArticle(nr, QStringLiteral("Artikel %1").arg(nr));
            else
                AddCampaign(nr, QStringLiteral("Aktion %1").arg(nr), "20260101", "20261231");
        }
    }
    // Every row of the table as "key:name", by key.
    QStringList Rows(const GiftKind& kind) {
        QStringList rows;
        const int count = Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(kind.table)).toInt();
        for (int i = 0; i < count; ++i) {
            // Value yields a single value, so each row is fetched by its position. The ORDER BY
            // keeps the positions steady from one query to the next.
            const QString key =
                Value(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1 OFFSET %3")
                          .arg(kind.key, kind.table, QString::number(i)));
            rows << key + ':' +
                        Value(QStringLiteral("SELECT BEZ FROM %1 WHERE %2 = %3")
                                  .arg(kind.table, kind.key, key));
        }
        return rows;
    }
    QString Counter(const GiftKind& kind) {
        return Value(
            QStringLiteral("SELECT COUNTER FROM DBINFO WHERE TABLENAME = '%1'").arg(kind.lock));
    }

private:
    qsizetype m_seen = 0;
};

// Each step builds on the rows before it: 1, 2 and 4 leave 3 as the first gap, then 50 is added by
// its own number, then 5 to 49 fill the table.
TEST_P(GiftWritesTest, NewNumbersFillTheGapsUpToFiftyUnderTheLock) {
    for (const GiftKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        ForgetShown();
        AddRows(kind, {1, 2, 4});
        auto rows = kind.make(db.get());
        ASSERT_EQ(rows->Lock(Me()), 1);
        EXPECT_EQ(Value(QStringLiteral("SELECT SEMAPHORE FROM DBINFO WHERE TABLENAME = '%1'")
                            .arg(kind.lock)),
                  Me());

        // MakeNew resets number and detail, so it has to come before both are set. An empty answer
        // means the name fitted.
        EXPECT_TRUE(rows->MakeNew(kHonig).isEmpty());
        rows->Key() = 40; // a new number ignores the record's
        rows->SetDetail(1250);
        EXPECT_EQ(rows->Add(login, true), 3);
        EXPECT_EQ(rows->Key(), 3);
        EXPECT_EQ(Counter(kind), "3");
        ASSERT_EQ(rows->Read(3), SQL_SUCCESS);
        EXPECT_EQ(rows->Name(), kHonig);
        // Kept as read back from the table, so that the later comparison is between two stored
        // values.
        const QString detail = rows->Detail();

        // A change under the lock; the name keeps its quotes and backslash.
        rows->Name() = kKorb;
        rows->SetDetail(7);
        EXPECT_EQ(rows->Modify(login), 1);
        ASSERT_EQ(rows->Read(3), SQL_SUCCESS);
        EXPECT_EQ(rows->Name(), kKorb);
        EXPECT_NE(rows->Detail(), detail);

        // Without the check the record's own number, and no holder compared.
        SetLockHolder(kind.lock, QStringLiteral("Bernd Other"));
        rows->MakeNew(QStringLiteral("Eigene Nummer"));
        rows->Key() = 50;
        EXPECT_EQ(rows->Add(login, false), 50);
        // The checked Add further down must fail for want of a number, not for want of the lock.
        SetLockHolder(kind.lock, Me());

        // 1 to 50 all used: message 334, nothing written.
        for (int nr = 5; nr < 50; ++nr)
            AddRows(kind, {nr});
        const QStringList full = Rows(kind);
        ASSERT_EQ(full.size(), 50);
        // Answers are queued before the call that shows the box, here one for message 334.
        services.messages.Answer(IDOK);
        rows->MakeNew(QStringLiteral("Einer zu viel"));
        EXPECT_EQ(rows->Add(login, true), 0);
        EXPECT_EQ(NewShown(), QStringList{Msg(334, {"50"})});
        EXPECT_EQ(Rows(kind), full);

        EXPECT_EQ(rows->Unlock(Me()), 1);
        // Trimmed, so a released lock may be stored as empty or as blanks.
        EXPECT_EQ(Value(QStringLiteral("SELECT TRIM(SEMAPHORE) FROM DBINFO WHERE TABLENAME = '%1'")
                            .arg(kind.lock)),
                  "");
        EXPECT_FALSE(db->IsInTransaction());
    }
}

// Each refused write returns 0, shows message 337 once and leaves rows, gifts and transaction
// state as they were.
TEST_P(GiftWritesTest, WritesWithoutTheLockAreRefusedAndChangeNothing) {
    const struct {
        const char* holder; // nullptr: no DBINFO row
        const char* why;
    } holders[] = {
        {"Bernd Other", "another user holds the lock"},
        {" ", "nobody holds it"},
        {nullptr, "the table has no DBINFO row"},
    };
    for (const GiftKind& kind : kKinds) {
        AddRows(kind, {1, 7});
        // The gift names 7 as article and as campaign. It gets number 10 or 20 because the gift of
        // the first pass is still in the table during the second.
        AddGifts({{QLatin1String(kind.key) == QLatin1String("ARTNR") ? 10 : 20, 7, 7, 1, 0, 5,
                   "20260101"}});
        for (const auto& h : holders) {
            SCOPED_TRACE(testing::Message() << kind.name << ": " << h.why);
            ForgetShown();
            if (h.holder)
                SetLockHolder(kind.lock, QString::fromUtf8(h.holder));
            else
                Exec(QStringLiteral("DELETE FROM DBINFO WHERE TABLENAME = '%1'").arg(kind.lock));
            const QStringList rowsBefore = Rows(kind);
            const QStringList giftsBefore = Gifts();
            auto rows = kind.make(db.get());
            // Row 7 exists and is loaded, so the refusals below can't come from a missing row.
            ASSERT_EQ(rows->Read(7), SQL_SUCCESS);
            services.messages.Answer({IDOK, IDOK, IDOK});
            EXPECT_EQ(rows->Delete(login), 0);
            rows->Name() = QStringLiteral("geändert");
            EXPECT_EQ(rows->Modify(login), 0);
            // MakeNew clears the number, so it follows Delete and Modify, which both need the
            // record of row 7.
            rows->MakeNew(QStringLiteral("neu"));
            EXPECT_EQ(rows->Add(login, true), 0);
            // Three refusals, three identical boxes, and no further report from the database.
            EXPECT_EQ(NewShown(), QStringList(3, Msg(337)));
            EXPECT_EQ(Rows(kind), rowsBefore);
            EXPECT_EQ(Gifts(), giftsBefore);
            EXPECT_FALSE(db->IsInTransaction());
        }
    }
}

TEST_P(GiftWritesTest, ADeletedRowTakesItsGiftsAlongOrNothingAtAll) {
    for (const GiftKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // Removes the gifts left by the articles pass; otherwise numbers 1 to 4 would be taken and
        // the count of 2 below would be off.
        Exec("DELETE FROM GVTESARTIKEL");
        AddRows(kind, {7, 8});
        SetLockHolder(kind.lock, Me());
        const bool articles = QLatin1String(kind.key) == QLatin1String("ARTNR");
        // Gifts of 7 and 8; the other column names 7 as well, and must not count.
        for (int nr = 1; nr <= 4; ++nr) {
            const int own = nr <= 2 ? 7 : 8;
            // For articles, gifts 1 and 2 carry article 7, gifts 3 and 4 article 8, and all four
            // carry campaign 7. A delete by the wrong column would take four gifts instead of two.
            AddGifts({{nr, articles ? own : 7, articles ? 7 : own, 1, 0, 100 + nr, "20260101"}});
        }
        auto rows = kind.make(db.get());
        ASSERT_EQ(rows->Read(7), SQL_SUCCESS);
        EXPECT_EQ(rows->Delete(login), 1);
        EXPECT_EQ(Rows(kind),
                  QStringList{QStringLiteral("8:") + (articles ? "Artikel 8" : "Aktion 8")});
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM GVTESARTIKEL WHERE %1 = 7")
                            .arg(kind.giftColumn)),
                  "0");
        EXPECT_EQ(Value("SELECT COUNT(*) FROM GVTESARTIKEL"), "2");
        EXPECT_TRUE(NewShown().isEmpty()) << NewShown().join("|").toStdString();
        EXPECT_FALSE(db->IsInTransaction());
    }

    // The second statement fails (the gift table is gone): the row stays as well.
    Exec("DROP TABLE GVTESARTIKEL");
    for (const GiftKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        ForgetShown();
        auto rows = kind.make(db.get());
        // Row 8 is the one left by the first loop, which also left the lock with this user.
        ASSERT_EQ(rows->Read(8), SQL_SUCCESS);
        // The first answer is for the database's error report, the second for message 285.
        services.messages.Answer({IDNO, IDOK});
        EXPECT_EQ(rows->Delete(login), 0);
        ASSERT_EQ(NewShown().size(), 2);
        // The report of the failed gift statement (servers name the table in their own case).
        EXPECT_TRUE(NewShown().at(0).contains("GVTesArtikel", Qt::CaseInsensitive))
            << NewShown().at(0).toStdString();
        EXPECT_EQ(NewShown().at(1), Msg(285));
        // The row is still counted, so its own deletion was undone together with the failed gift
        // statement.
        EXPECT_EQ(Rows(kind).size(), 1);
        EXPECT_FALSE(db->IsInTransaction());
    }
}

// The lock belongs to someone else throughout, yet these writes succeed, and the counter remains 0
// where a checked Add would have stored the new number.
TEST_P(GiftWritesTest, DirectWritesNeedNoLockAndStoreNoCounter) {
    for (const GiftKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        ForgetShown();
        AddRows(kind, {1, 3});
        SetLockHolder(kind.lock, QStringLiteral("Bernd Other"));
        auto rows = kind.make(db.get());

        rows->MakeNew(QStringLiteral("Übertragen"));
        rows->Key() = 42;
        EXPECT_EQ(rows->AddDirect(false), 42);
        rows->MakeNew(QStringLiteral("Neu"));
        // 42 is in use by now, so the result 2 shows that the record's number was ignored in
        // favour of the first gap between 1 and 3.
        rows->Key() = 42;
        EXPECT_EQ(rows->AddDirect(true), 2);
        EXPECT_EQ(Counter(kind), "0");
        ASSERT_EQ(rows->Read(42), SQL_SUCCESS);
        EXPECT_EQ(rows->Name(), "Übertragen");
        rows->Name() = kHonig;
        EXPECT_EQ(rows->ModifyDirect(), 1);
        ASSERT_EQ(rows->Read(42), SQL_SUCCESS);
        EXPECT_EQ(rows->Name(), kHonig);
        EXPECT_TRUE(NewShown().isEmpty()) << NewShown().join("|").toStdString();

        // A number in use: the insert fails and is rolled back.
        rows->Key() = 3;
        services.messages.Answer({IDNO, IDOK});
        // A failed insert answers -1, while a table without a free number answers 0 below.
        EXPECT_EQ(rows->AddDirect(false), -1);
        ASSERT_EQ(NewShown().size(), 2);
        EXPECT_EQ(NewShown().at(1), Msg(285));
        // Rows 1, 2, 3 and 42; the failed insert added none.
        EXPECT_EQ(Rows(kind).size(), 4);

        // All of 1 to 50 in use.
        for (int nr = 4; nr <= 50; ++nr)
            if (nr != 42)
                AddRows(kind, {nr});
        // Drops the two boxes of the failed insert, so that message 334 is the only one compared
        // below.
        ForgetShown();
        services.messages.Answer(IDOK);
        EXPECT_EQ(rows->AddDirect(true), 0);
        EXPECT_EQ(NewShown(), QStringList{Msg(334, {"50"})});
        EXPECT_EQ(Rows(kind).size(), 50);
        EXPECT_FALSE(db->IsInTransaction());
    }
}

TEST_P(GiftWritesTest, ANewRowGetsItsNameCutAtFiftyCharacters) {
    // The leading umlaut makes this 50 characters but 51 bytes in UTF-8, so a limit counted in
    // bytes would cut it.
    const QString fifty = QStringLiteral("Ä") + QString(49, QLatin1Char('x'));
    const QString sixty = QStringLiteral("Ö") + QString(59, QLatin1Char('y'));
    for (const GiftKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto rows = kind.make(db.get());
        // Number and detail are filled first to show that MakeNew clears them.
        rows->Key() = 9;
        rows->SetDetail(5);
        EXPECT_EQ(rows->MakeNew(fifty), QString());
        EXPECT_EQ(rows->Name(), fifty);
        EXPECT_EQ(rows->Key(), 0);
        EXPECT_EQ(rows->Detail(), kind.name == std::string("articles") ? "0" : "");
        // The 10 is what 60 characters have over the limit of 50.
        EXPECT_EQ(rows->MakeNew(sixty), Msg(812, {sixty, "10"}) + "\n");
        // 49 characters and the star make exactly 50, with the star marking the cut.
        EXPECT_EQ(rows->Name(), sixty.left(49) + "*");
    }
    // A gift has no name: the record stays as it is.
    CIOGVTesArtikel gifts(db.get());
    CGVTesArtikel gift;
    gift.Nr = 5;
    gift.menge = 3;
    EXPECT_EQ(gifts.MakeNew(&gift, sixty, 4), QString());
    EXPECT_EQ(gift.Nr, 5);
    EXPECT_EQ(gift.menge, 3);
}

TEST_P(GiftWritesTest, TheGiftsTakeNoLockAndListTheirNumbersAscending) {
    // Entered as 12, 3, 7, so the ascending result can't simply be the order of entry.
    AddGifts({{12, 1, 1, 1, 0, 5, "20260101"},
              {3, 1, 2, 1, 0, 6, "20260101"},
              {7, 2, 1, 1, 0, 7, "20260101"}});
    SetLockHolder("GVTESARTIKEL", QStringLiteral("Bernd Other"));
    CIOGVTesArtikel gifts(db.get());
    // Lock and Unlock are expected to hand back this code unchanged, and the holder in DBINFO must
    // stay as well.
    const int before = gifts.m_nRetCode;
    EXPECT_EQ(gifts.Lock(login.GetVollerName()), before);
    EXPECT_EQ(gifts.Unlock(login.GetVollerName()), before);
    EXPECT_EQ(Value("SELECT SEMAPHORE FROM DBINFO WHERE TABLENAME = 'GVTESARTIKEL'"),
              "Bernd Other");

    // Old entries, which the list must replace rather than extend.
    QList<uint32_t> numbers{99};
    QStringList texts{"alt"};
    // SQL_NO_DATA is the normal end here: the rows were fetched until none was left.
    EXPECT_EQ(gifts.List2(&numbers, &texts), SQL_NO_DATA);
    EXPECT_EQ(Joined(numbers), "3,7,12");
    EXPECT_EQ(texts, (QStringList{"3", "7", "12"}));

    Exec("DROP TABLE GVTESARTIKEL");
    services.messages.Answer(IDNO);
    // SQL_SUCCEEDED is false for SQL_NO_DATA too, so this line alone doesn't prove a failure; the
    // emptied lists and the single report do.
    EXPECT_FALSE(SQL_SUCCEEDED(gifts.List2(&numbers, &texts)));
    EXPECT_TRUE(numbers.isEmpty());
    EXPECT_TRUE(texts.isEmpty());
    ASSERT_EQ(NewShown().size(), 1);
    EXPECT_TRUE(NewShown().at(0).contains("CIOGVTesArtikel::List2"))
        << NewShown().at(0).toStdString();
}

} // namespace

// TEST_P bodies run only for the parameters their suite is instantiated with, so the tests above
// depend on this line.
TES_DB_TEST_SUITE(GiftWritesTest);
