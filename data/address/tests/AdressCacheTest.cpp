// The address cache: the selection's numbers read in one run of its statement, the 150 slots
// filled and then replaced oldest first, hits served from the slots, invalidation, and the
// partial read of the layout's columns.

#include "address/AdressCache.h"
#include "filters/Darstellung.h"
#include "testing/LookupTestFixture.h"

#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "SqlTrace.h"

#include <functional>

namespace {

// The select of the address list without filters, as the selection builder writes it.
const QString kAll = QStringLiteral("select ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN ");

class AdressCacheTest : public LookupTest {
protected:
    static constexpr int Stock = 300;

    void CreateTables() override {
        LookupTest::CreateTables();
        if (HasFatalFailure())
            return;
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.AddAddresses(Stock, 7, 12)) << builder.LastError().toStdString();
    }

    void SetUp() override {
        LookupTest::SetUp();
        if (HasFatalFailure())
            return;
        // Address 2 carries the texts that quoting and decoding get wrong.
        Set("ADRESSEN", "FIRMA", 2, QStringLiteral("O'Brien \\ Söhne"));
        Set("ADRESSEN", "NAME", 2, QStringLiteral("Weiß-Übel"));
        Set("TESBANK", "FILIALEVON", 2, QStringLiteral("Groß'\\"));
        Set("TESBANK", "SONSTIGES", 2, QStringLiteral("x'y\\z"));
        Set("TESKOMM", "KOMM1", 2, QStringLiteral("C:\\Daten\\ä"));
    }
    void TearDown() override {
        SqlTrace::SetObserver({});
        LookupTest::TearDown();
    }

    // The statements a read hands to the driver.
    QList<QByteArray> Traced(const std::function<void()>& read) {
        QList<QByteArray> traced;
        SqlTrace::SetObserver([&](const QByteArray& sql) { traced << sql; });
        read();
        SqlTrace::SetObserver({});
        return traced;
    }

    void Set(const char* table, const char* column, int tesNr, const QString& text) {
        Exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE TESNR = %4")
                 .arg(QLatin1String(table), QLatin1String(column), db->Literal(text),
                      QString::number(tesNr)));
    }
    void Rename(int tesNr, const QString& name) { Set("ADRESSEN", "NAME", tesNr, name); }

    static QList<uint32_t> Numbers(int first, int last) {
        QList<uint32_t> ids;
        for (int n = first; n <= last; ++n)
            ids.append(uint32_t(n));
        return ids;
    }

    QString NameAt(CAdressCache& cache, int row) {
        CAdresse a;
        EXPECT_TRUE(cache.GetAdresse(row, {20}, &a)) << row;
        return a.NAME;
    }
};

TEST_P(AdressCacheTest, PartialReadSelectsOnlyTheLayoutsColumnsAndJoinsOnlyTheirTables) {
    const QString attr1 = Value("SELECT ATTRNR1 FROM TESATTR WHERE TESNR = 2");
    const QString attr2 = Value("SELECT ATTRNR2 FROM TESATTR WHERE TESNR = 2");
    const QString vorname = Value("SELECT VORNAME FROM ADRESSEN WHERE TESNR = 2");
    struct Case {
        QStringList feldnr; // the layout's FELDNR1 onward
        QString sql;
        std::function<void(const CAdresse&)> check;
    };
    const QList<Case> cases = {
        {{"005000", "300000", "301000"},
         "SELECT ADRESSEN.FIRMA, TESATTR.ATTRNR1, TESATTR.ATTRNR2 FROM ADRESSEN, TESATTR WHERE "
         "ADRESSEN.TESNR = 2 AND TESATTR.TESNR = ADRESSEN.TESNR",
         [&](const CAdresse& a) {
             EXPECT_EQ(a.FIRMA, QStringLiteral("O'Brien \\ Söhne"));
             EXPECT_EQ(a.ATTRNR1, attr1);
             EXPECT_EQ(a.ATTRNR2, attr2);
             EXPECT_TRUE(a.NAME.isEmpty());
         }},
        {{"037000", "038000"},
         "SELECT TESBANK.FILIALEVON, TESBANK.SONSTIGES FROM ADRESSEN, TESBANK WHERE "
         "ADRESSEN.TESNR = 2 AND TESBANK.TESNR = ADRESSEN.TESNR",
         [](const CAdresse& a) {
             EXPECT_EQ(a.FILIALEVON, QStringLiteral("Groß'\\"));
             EXPECT_EQ(a.SONSTIGES, QStringLiteral("x'y\\z"));
         }},
        {{"069000", "201000", "049000", "000000", "020000"},
         "SELECT ADRESSEN.NAME, ADRESSEN.VORNAME, TESKOMM.KOMM1, TESBANK.SKONTOF FROM ADRESSEN, "
         "TESKOMM, TESBANK WHERE ADRESSEN.TESNR = 2 AND TESKOMM.TESNR = ADRESSEN.TESNR AND "
         "TESBANK.TESNR = ADRESSEN.TESNR",
         [&](const CAdresse& a) {
             EXPECT_EQ(a.NAME, QStringLiteral("Weiß-Übel"));
             EXPECT_EQ(a.VORNAME, vorname);
             EXPECT_EQ(a.KOMM1, QStringLiteral("C:\\Daten\\ä"));
             EXPECT_TRUE(a.FIRMA.isEmpty());
         }},
        // Only codes without columns: the row's existence, and nothing else.
        {{"001000", "081000", "226000", "750000"},
         "SELECT ADRESSEN.TESNR FROM ADRESSEN WHERE ADRESSEN.TESNR = 2",
         [](const CAdresse& a) {
             EXPECT_TRUE(a.NAME.isEmpty());
             EXPECT_TRUE(a.FIRMA.isEmpty());
         }},
    };
    CIOAdressen table(db.get());
    for (const Case& c : cases) {
        CDarstellung layout;
        QString* fields[] = {&layout.FELDNR1, &layout.FELDNR2, &layout.FELDNR3, &layout.FELDNR4,
                             &layout.FELDNR5};
        for (int i = 0; i < int(c.feldnr.size()); ++i)
            *fields[i] = c.feldnr[i];
        SCOPED_TRACE(c.sql.toStdString());
        CAdresse a;
        a.NAME = QStringLiteral("left over");
        ASSERT_TRUE(table.ReadDynamic(2, layout.FieldCodes(), &a));
        EXPECT_EQ(table.m_szSQL, c.sql);
        EXPECT_EQ(db->SQL_GetText(), c.sql);
        EXPECT_EQ(a.TESNR, 2);
        c.check(a);

        // The same columns for several numbers in one statement; a missing one is left out.
        QList<CAdresse> block;
        ASSERT_TRUE(table.ReadDynamicBlock({Stock + 1, 2, 1}, layout.FieldCodes(), &block));
        ASSERT_EQ(block.size(), 2);
        const qsizetype second = block[0].TESNR == 2 ? 0 : 1;
        EXPECT_EQ(block[second].TESNR, 2);
        EXPECT_EQ(block[1 - second].TESNR, 1);
        c.check(block[second]);
    }
    // A missing row reads nothing and reports nothing; the number stands in the record.
    CAdresse missing;
    EXPECT_FALSE(table.ReadDynamic(Stock + 1, {20}, &missing));
    EXPECT_FALSE(table.ReadDynamic(Stock + 1, {1}, &missing));
    EXPECT_EQ(missing.TESNR, Stock + 1);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('\n').toStdString();
}

TEST_P(AdressCacheTest, SlotsFillThenTheOldestIsReplacedAndHitsAreNotReadAgain) {
    CAdressCache cache(db.get());
    ASSERT_EQ(cache.SetIds(Numbers(1, Stock)), Stock);
    const QString first = NameAt(cache, 0);
    for (int row = 1; row < CAdressCache::SlotCount; ++row)
        NameAt(cache, row);
    EXPECT_EQ(cache.FillPosition(), 150);
    EXPECT_EQ(cache.ReplacePosition(), 0);

    // Rows changed behind the cache's back show whether a row is read again.
    for (int tesNr : {1, 2, 3})
        Rename(tesNr, QStringLiteral("Neu %1").arg(tesNr));
    EXPECT_EQ(NameAt(cache, 0), first);
    EXPECT_EQ(NameAt(cache, 1), QStringLiteral("Weiß-Übel"));

    NameAt(cache, 150); // the 151st replaces the first read, address 1
    NameAt(cache, 151); // the 152nd the second, address 2
    EXPECT_EQ(cache.ReplacePosition(), 2);
    EXPECT_NE(NameAt(cache, 2), QStringLiteral("Neu 3")); // still cached
    EXPECT_EQ(NameAt(cache, 0), QStringLiteral("Neu 1")); // read again, replaces address 3
    EXPECT_EQ(NameAt(cache, 2), QStringLiteral("Neu 3"));
    EXPECT_EQ(cache.ReplacePosition(), 4);
    EXPECT_EQ(cache.FillPosition(), 150);

    // Rows outside the selection leave the record alone.
    CAdresse untouched;
    untouched.NAME = QStringLiteral("bleibt");
    for (int row : {-1, Stock, Stock + 1})
        EXPECT_FALSE(cache.GetAdresse(row, {20}, &untouched)) << row;
    EXPECT_EQ(untouched.NAME, QStringLiteral("bleibt"));
}

TEST_P(AdressCacheTest, InvalidateEmptiesTheSlotsButKeepsFillAndReplacePositions) {
    CAdressCache cache(db.get());
    cache.SetIds(Numbers(1, Stock));
    for (int row = 0; row < CAdressCache::SlotCount + 5; ++row)
        NameAt(cache, row);
    ASSERT_EQ(cache.ReplacePosition(), 5);

    // An updated slot is what the next request gets; an address not cached is not updated.
    CAdresse edited;
    ASSERT_TRUE(cache.FindInCache(&edited, 10));
    edited.NAME = QStringLiteral("Geändert");
    EXPECT_TRUE(cache.UpdateInCache(&edited, 10));
    EXPECT_EQ(NameAt(cache, 9), QStringLiteral("Geändert"));
    EXPECT_FALSE(cache.UpdateInCache(&edited, 2)); // replaced by address 152
    CRecordCache& base = cache;
    EXPECT_TRUE(base.FindInCache(&edited, 10, 0)); // through the virtual slot

    Rename(10, QStringLiteral("Gespeichert"));
    EXPECT_TRUE(cache.Invalidate());
    EXPECT_EQ(cache.FillPosition(), 150);
    EXPECT_EQ(cache.ReplacePosition(), 5);
    CAdresse empty;
    EXPECT_FALSE(cache.FindInCache(&empty, 0)); // an empty slot matches no number
    EXPECT_FALSE(cache.FindInCache(&empty, 10));
    EXPECT_EQ(NameAt(cache, 9), QStringLiteral("Gespeichert"));
    EXPECT_EQ(cache.ReplacePosition(), 6);
}

TEST_P(AdressCacheTest, SelectionIsReadInOneRunInTheStatementsOrder) {
    const QString weiss = db->Literal(QStringLiteral("Weiß-Übel"));
    const QString decoy = db->Literal(QStringLiteral("x) from y order by 'z\\"));
    const QList<QString> statements = {
        kAll,
        kAll + "ORDER BY ADRESSEN.NAME, ADRESSEN.VORNAME DESC, ADRESSEN.TESNR",
        // A sub-select with an order clause of its own.
        "select ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN WHERE ADRESSEN.TESNR IN (SELECT "
        "TESNR FROM TESATTR WHERE ATTRNR1 LIKE '1%' order by TESNR) ORDER BY ADRESSEN.ADRESSE, "
        "ADRESSEN.TESNR",
        // Keywords inside a literal are text, not clauses.
        kAll + "WHERE ADRESSEN.NAME <> " + decoy + " order by ADRESSEN.TESNR DESC",
        kAll + "WHERE ADRESSEN.NAME = " + weiss,
        // Lower case throughout, as the selection builder leaves it on PostgreSQL.
        "select adressen.tesnr, adressen.adresse from adressen, tesbank where adressen.tesnr = "
        "tesbank.tesnr and adressen.tesnr > 250 order by tesbank.sonstiges, adressen.tesnr",
    };
    CAdressCache cache(db.get());
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        const QList<uint32_t> expected = RowByRow(sql);
        // One statement: a count before the read would run the selection twice.
        EXPECT_EQ(Traced([&] { EXPECT_EQ(cache.ReadIds(sql), expected.size()); }).size(), 1);
        EXPECT_EQ(cache.Ids(), expected);
        EXPECT_EQ(cache.GetCount(), int(expected.size()));
    }
    EXPECT_EQ(cache.ReadIds(kAll + "WHERE ADRESSEN.NAME = " + weiss), 1);

    // The slots survive a new selection: they are kept by number.
    CAdresse a;
    ASSERT_TRUE(cache.GetAdresse(0, {20}, &a));
    Rename(2, QStringLiteral("Neu"));
    ASSERT_EQ(cache.SetIds({7, 2}), 2);
    ASSERT_TRUE(cache.GetAdresse(1, {20}, &a));
    EXPECT_EQ(a.NAME, QStringLiteral("Weiß-Übel"));
    EXPECT_TRUE(cache.AppendId(5));
    EXPECT_EQ(cache.Ids(), (QList<uint32_t>{7, 2, 5}));

    // Nothing found, or a statement that fails: an empty selection, the failure reported once.
    EXPECT_EQ(cache.ReadIds(kAll + "WHERE ADRESSEN.TESNR < 0"), 0);
    EXPECT_EQ(cache.GetCount(), 0);
    cache.SetIds({1});
    services.messages.Answer(IDNO); // the report of the failed read, without the mail
    EXPECT_EQ(cache.ReadIds(kAll + "WHERE NOSUCHCOLUMN = 1"), 0);
    EXPECT_EQ(cache.GetCount(), 0);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().first().contains(QLatin1String("CIOBulkCommon::BulkList2")));
}

TEST_P(AdressCacheTest, ListTesNrJoinsTheCompanionTablesItsConditionNames) {
    CAdressCache cache(db.get());
    cache.SetIds({4, 5});
    QList<uint32_t> ids;
    // The OR must not take the join apart: without brackets every bank row of address 3
    // would pair with every address.
    const QString sql = "select ADRESSEN.TESNR from ADRESSEN where TESBANK.SONSTIGES = " +
                        db->Literal(QStringLiteral("x'y\\z")) +
                        " or ADRESSEN.TESNR = 3 order by ADRESSEN.TESNR";
    EXPECT_EQ(cache.ListTesNr(sql, &ids), 2);
    EXPECT_EQ(ids, (QList<uint32_t>{2, 3}));
    EXPECT_EQ(cache.ListTesNr("select ADRESSEN.TESNR from ADRESSEN where TESKOMM.KOMM1 = " +
                                  db->Literal(QStringLiteral("C:\\Daten\\ä")),
                              &ids),
              1);
    EXPECT_EQ(ids, QList<uint32_t>{2});
    EXPECT_EQ(cache.ListTesNr("select TESNR from ADRESSEN where TESNR <= 3", &ids), 3);
    EXPECT_EQ(cache.Ids(), (QList<uint32_t>{4, 5})); // the selection stays
    services.messages.Answer(IDNO);
    EXPECT_EQ(cache.ListTesNr("select TESNR from NOSUCHTABLE", &ids), 0);
    EXPECT_EQ(Shown().size(), 1);
    EXPECT_TRUE(ids.isEmpty());
}

TEST_P(AdressCacheTest, RowByRowReadsReplaceTheSelection) {
    CAdressCache cache(db.get());
    cache.SetIds({4, 5});
    const QString odd = "select TESNR from ADRESSEN where FIRMA = " +
                        db->Literal(QStringLiteral("O'Brien \\ Söhne")) + " or TESNR = 9";
    EXPECT_EQ(cache.ReadIdsByRow(odd + " order by TESNR desc"), 2);
    EXPECT_EQ(cache.Ids(), (QList<uint32_t>{9, 2}));
    EXPECT_EQ(cache.ReadAllIds(), Stock);
    EXPECT_EQ(cache.Ids(), RowByRow("SELECT TesNr FROM ADRESSEN ORDER BY Adresse"));
    cache.ClearIds();
    EXPECT_EQ(cache.GetCount(), 0);
    cache.SetIds({4});
    services.messages.Answer(IDNO);
    EXPECT_EQ(cache.ReadIdsByRow("select TESNR from NOSUCHTABLE"), 0);
    EXPECT_EQ(Shown().size(), 1);
    EXPECT_EQ(cache.GetCount(), 0);
}

TES_DB_TEST_SUITE(AdressCacheTest);

// The statement texts, without a database.
TEST(AdressCacheStatements, CountJoinsAndKeyStepOverLiteralsAndSubSelects) {
    struct Case {
        QString sql;
        bool escapeBackslash;
        QString count;
        QString joined;
        QString key; // empty: the joined statement as it stands
        bool wholeTable = false;
    };
    const QList<Case> cases = {
        // Unordered, the rows come in the order of the columns read: as it stands.
        {"select ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN ", false,
         "SELECT COUNT(*) from ADRESSEN", "select ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN ",
         "", true},
        {"SELECT ADRESSEN.TESNR, ADRESSEN.ADRESSE FROM ADRESSEN ORDER BY ADRESSEN.NAME", false,
         "SELECT COUNT(*) FROM ADRESSEN",
         "SELECT ADRESSEN.TESNR, ADRESSEN.ADRESSE FROM ADRESSEN ORDER BY ADRESSEN.NAME",
         "SELECT ADRESSEN.TESNR FROM ADRESSEN ORDER BY ADRESSEN.NAME", true},
        // An alias, a limit or a second table may list other rows than the table's.
        {"select tesnr from ADRESSEN A order by A.NAME", false, "SELECT COUNT(*) from ADRESSEN A",
         "select tesnr from ADRESSEN A order by A.NAME", ""},
        {"select tesnr from ADRESSEN order by NAME limit 150", false,
         "SELECT COUNT(*) from ADRESSEN", "select tesnr from ADRESSEN order by NAME limit 150", ""},
        {"select tesnr from ADRESSEN , TESKOMM", false, "SELECT COUNT(*) from ADRESSEN , TESKOMM",
         "select tesnr from ADRESSEN , TESKOMM", ""},
        // The selection's lower-cased form, ordered by the code it no longer reads.
        {"select tesnr, adressen.adresse from adressen where name = 'a, b from c' order by "
         "adressen.adresse",
         false, "SELECT COUNT(*) from adressen where name = 'a, b from c'",
         "select tesnr, adressen.adresse from adressen where name = 'a, b from c' order by "
         "adressen.adresse",
         "select tesnr from adressen where name = 'a, b from c' order by adressen.adresse"},
        // Another column list is the caller's own.
        {"select distinct ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN", false,
         "SELECT COUNT(*) from ADRESSEN",
         "select distinct ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN", ""},
        {"select tesnr from ADRESSEN where tesnr in (select tesnr from x order by y) ORDER BY "
         "ADRESSEN.NAME",
         false, "SELECT COUNT(*) from ADRESSEN where tesnr in (select tesnr from x order by y)",
         "select tesnr from ADRESSEN where tesnr in (select tesnr from x order by y) ORDER BY "
         "ADRESSEN.NAME",
         ""},
        // 'a\' ends the literal where backslashes are plain ...
        {"select TESNR from ADRESSEN where NAME = 'a\\' order by TESBANK.BANK1", false,
         "SELECT COUNT(*) from ADRESSEN, TESBANK WHERE ADRESSEN.TESNR = TESBANK.TESNR AND (NAME "
         "= 'a\\')",
         "select TESNR from ADRESSEN, TESBANK WHERE ADRESSEN.TESNR = TESBANK.TESNR AND (NAME = "
         "'a\\') order by TESBANK.BANK1",
         ""},
        // ... and escapes the apostrophe where they are escapes.
        {"select TESNR from ADRESSEN where NAME = 'a\\' order by TESBANK.BANK1'", true,
         "SELECT COUNT(*) from ADRESSEN where NAME = 'a\\' order by TESBANK.BANK1'",
         "select TESNR from ADRESSEN where NAME = 'a\\' order by TESBANK.BANK1'", ""},
        {"select TESNR from ADRESSEN order by TESKOMM.KOMM1, TESATTR.ATTRNR1", false,
         "SELECT COUNT(*) from ADRESSEN, TESKOMM, TESATTR WHERE ADRESSEN.TESNR = TESKOMM.TESNR AND "
         "ADRESSEN.TESNR = TESATTR.TESNR",
         "select TESNR from ADRESSEN, TESKOMM, TESATTR WHERE ADRESSEN.TESNR = TESKOMM.TESNR AND "
         "ADRESSEN.TESNR = TESATTR.TESNR order by TESKOMM.KOMM1, TESATTR.ATTRNR1",
         ""},
        // Joined already, or named only inside a sub-select: as it stands.
        {"select a.TESNR from ADRESSEN, TESBANK where TESBANK.TESNR = ADRESSEN.TESNR", false,
         "SELECT COUNT(*) from ADRESSEN, TESBANK where TESBANK.TESNR = ADRESSEN.TESNR",
         "select a.TESNR from ADRESSEN, TESBANK where TESBANK.TESNR = ADRESSEN.TESNR", ""},
        {"select TESNR from ADRESSEN where TESNR in (select TESNR from TESBANK where "
         "TESBANK.ZIELF = 3)",
         false,
         "SELECT COUNT(*) from ADRESSEN where TESNR in (select TESNR from TESBANK where "
         "TESBANK.ZIELF = 3)",
         "select TESNR from ADRESSEN where TESNR in (select TESNR from TESBANK where "
         "TESBANK.ZIELF = 3)",
         ""},
        {"no statement", false, "", "no statement", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const QString joined = CAdressCache::WithCompanionJoins(c.sql, c.escapeBackslash);
        EXPECT_EQ(joined, c.joined);
        EXPECT_EQ(CAdressCache::CountStatement(joined, c.escapeBackslash), c.count);
        EXPECT_EQ(CAdressCache::KeyStatement(joined, c.escapeBackslash),
                  c.key.isEmpty() ? c.joined : c.key);
        EXPECT_EQ(CAdressCache::ListsWholeTable(c.sql, c.escapeBackslash), c.wholeTable);
    }
}

TEST(AdressCacheStatements, LayoutCodesEndAtTheFirstEmptyColumn) {
    CDarstellung layout;
    layout.FELDNR1 = QStringLiteral("020000");
    layout.FELDNR2 = QStringLiteral("300001");
    layout.FELDNR3 = QStringLiteral("000000");
    layout.FELDNR4 = QStringLiteral("005000");
    EXPECT_EQ(layout.FieldCodes(), (QList<int>{20, 300}));
    layout.FELDNR3 = QStringLiteral(" ");
    EXPECT_EQ(layout.FieldCodes(), (QList<int>{20, 300}));
    EXPECT_TRUE(CDarstellung().FieldCodes().isEmpty());
}

} // namespace
