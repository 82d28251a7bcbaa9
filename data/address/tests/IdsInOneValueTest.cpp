// The list's numbers read as one value on PostgreSQL and SQLite: the same numbers in the same
// order as the rows of the statement, for every kind of list, and the statements it leaves to
// the row read; the splitting of the value.

#include "address/IdsInOneValue.h"
#include "address/AdressCache.h"
#include "testing/LookupTestFixture.h"

#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "SqlTrace.h"

namespace {

// Qt compares two empty lists by a memcmp of a null pointer, which the sanitizer refuses.
void ExpectSameIds(const QList<uint32_t>& ids, const QList<uint32_t>& expected) {
    if (expected.isEmpty()) {
        EXPECT_TRUE(ids.isEmpty());
        return;
    }
    EXPECT_EQ(ids, expected);
}

// Runs against a database that holds 120 generated addresses, the number the read of the whole
// table must return.
class IdsInOneValueTest : public LookupTest {
protected:
    void CreateTables() override {
        LookupTest::CreateTables();
        // A failed ASSERT in the base method only returns from that method, so without this check
        // the building would go on without tables.
        if (HasFatalFailure())
            return;
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.AddAddresses(120, 7, 2)) << builder.LastError().toStdString();
    }
    void TearDown() override {
        // The observers refer to local variables of the test. Should a test end with one still
        // set, statements run while the base class tears down would call into variables that are
        // gone.
        SqlTrace::SetObserver({});
        LookupTest::TearDown();
    }
};

// For each list the numbers are read twice, row by row as the yardstick and then through the
// cache, and must agree in content and order. The traced SQL shows which way the cache took.
TEST_P(IdsInOneValueTest, EveryKindOfListHoldsTheRowsNumbersInTheirOrder) {
    // Three equal names force the second sort key to decide. In the filtered case 40 and 77 come
    // in by the name alone, being above 29, while 4 meets both conditions.
    Exec("UPDATE ADRESSEN SET NAME = 'Zander' WHERE TESNR IN (4, 40, 77)");
    // Entry 8 belongs to user 2 and must stay out of the list for user 1.
    Exec("INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES (1, 90), (1, 3), (1, 57), (2, 8)");
    struct Case {
        const char* kind;
        QString sql;
        bool postgres; // read as one value where the server is PostgreSQL
        bool sqlite;   // and where the data source is SQLite
    };
    // A false flag does not excuse the result: the numbers must still match, only the aggregate
    // must be absent from the statement.
    const QList<Case> cases = {
        // No order clause: the rows come by the code's index, which a merged query would not
        // read (the ZIP codes' index covers the number as well).
        {"whole table", "select ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN ", true, true},
        {"sorted by another field",
         "select ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN ORDER BY ADRESSEN.NAME DESC, "
         "ADRESSEN.TESNR DESC",
         true, true},
        {"filtered, a literal with the marks that end the way",
         "select ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN WHERE ADRESSEN.NAME <> 'a;b--c/*' "
         "AND (ADRESSEN.TESNR < 30 OR ADRESSEN.NAME = 'Zander') ORDER BY ADRESSEN.TESNR DESC",
         true, true},
        {"pool list",
         "select ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN, SAMMELPOOL where "
         "SAMMELPOOL.TESNR = ADRESSEN.TESNR and SAMMELPOOL.USERNR = 1 order by ADRESSEN.ADRESSE",
         true, true},
        {"over a companion table",
         "select ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN where TESBANK.ZIELF >= 0 and "
         "ADRESSEN.TESNR > 100 order by ADRESSEN.TESNR",
         true, true},
        {"commas inside brackets and a literal",
         "select ADRESSEN.tesnr, COALESCE(ADRESSEN.NAME, ','), 'it''s, two' from ADRESSEN order by "
         "ADRESSEN.NAME, ADRESSEN.TESNR",
         true, true},
        {"nothing found", "select ADRESSEN.tesnr from ADRESSEN where ADRESSEN.TESNR < 0", true,
         true},
        {"a limit of its own",
         "select ADRESSEN.tesnr from ADRESSEN order by ADRESSEN.TESNR DESC LIMIT 7", true, false},
        {"every column", "select * from ADRESSEN order by ADRESSEN.NAME, ADRESSEN.TESNR", true,
         false},
        {"a comment the aggregate cannot take",
         "select ADRESSEN.tesnr from ADRESSEN where ADRESSEN.TESNR < 9 /* the first few */", false,
         false},
    };
    // On a backend that is neither of the two, both stay false and every case must go by rows.
    const bool postgres = Kind() == TestBackend::PostgreSQL;
    const bool sqlite = Kind() == TestBackend::SQLite;
    CAdressCache cache(db.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The companion case names TESBANK in its condition but not in its FROM, so the yardstick
        // needs the joins added. The cache gets the plain statement and has to add them itself.
        const QString joined = CAdressCache::WithCompanionJoins(c.sql, db->EscapeBackslash());
        const QList<uint32_t> expected = RowByRow(joined);
        QList<QByteArray> traced;
        // Set only after the yardstick is read, so that the list holds nothing but the statements
        // of ReadIds.
        SqlTrace::SetObserver([&](const QByteArray& sql) { traced << sql; });
        EXPECT_EQ(cache.ReadIds(c.sql), expected.size());
        SqlTrace::SetObserver({});
        ExpectSameIds(cache.Ids(), expected);
        // One statement exactly: the choice is made before sending, not by trying the aggregate
        // and then falling back to the rows.
        ASSERT_EQ(traced.size(), 1);
        EXPECT_EQ(traced.first().contains("string_agg"), postgres && c.postgres);
        EXPECT_EQ(traced.first().contains("group_concat"), sqlite && c.sqlite);
    }
    // Inside a transaction the rows are read as before: a failed statement may abort it.
    const QString all = cases.first().sql;
    ASSERT_TRUE(db->BeginTrans());
    QList<QByteArray> traced;
    // Set after BeginTrans and removed before Rollback, so that neither can be counted.
    SqlTrace::SetObserver([&](const QByteArray& sql) { traced << sql; });
    EXPECT_EQ(cache.ReadIds(all), 120);
    SqlTrace::SetObserver({});
    EXPECT_TRUE(db->Rollback());
    EXPECT_EQ(cache.Ids(), RowByRow(all));
    ASSERT_EQ(traced.size(), 1);
    EXPECT_FALSE(traced.first().contains("string_agg") || traced.first().contains("group_concat"));
    // A statement that fails is reported once, by the row read.
    services.messages.Answer(IDNO);
    // A failure returns 0 just as an empty list does; only the message tells the two apart.
    EXPECT_EQ(cache.ReadIds("select ADRESSEN.tesnr from ADRESSEN where NOSUCHCOLUMN = 1"), 0);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().first().contains(QLatin1String("CIOBulkCommon::BulkList2")));
}

TES_DB_TEST_SUITE(IdsInOneValueTest);

// An empty result is the refusal. A statement qualifies if it can stand between brackets
// unchanged, so literals, brackets, comments and semicolons all have to be recognised.
TEST(IdsInOneValueStatement, OnlyOneStatementThatBracketsTakeAsItStands) {
    struct Case {
        QString sql;
        bool escapeBackslash;
        bool taken;
    };
    // In the pair with a\');' the flag decides. With escaping, the literal runs on to the last
    // quote and the bracket is text; without it, the literal ends after the backslash and the
    // bracket closes nothing. The union case has as many closing as opening brackets, but closes
    // first, so comparing totals would not be enough.
    const QList<Case> cases = {
        {"select TESNR from ADRESSEN where NAME = 'x;y' order by NAME", false, true},
        {"SELECT TESNR FROM ADRESSEN WHERE TESNR IN (SELECT TESNR FROM TESBANK)", false, true},
        {"select TESNR from ADRESSEN where NAME = 'it''s)'", false, true},
        // Where backslashes escape, the quote after one stays inside the literal.
        {"select TESNR from ADRESSEN where NAME = 'a\\');'", true, true},
        {"select TESNR from ADRESSEN where NAME = 'a\\');'", false, false},
        {"select TESNR from ADRESSEN;", false, false},
        {"select TESNR from ADRESSEN -- all", false, false},
        {"select TESNR from ADRESSEN where (TESNR > 1", false, false},
        {"select TESNR from ADRESSEN) union (select 1", false, false},
        {"select TESNR from ADRESSEN where NAME = 'open", false, false},
        {"update ADRESSEN set NAME = ''", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const QString statement = IdsInOneValue::Statement(c.sql, c.escapeBackslash);
        EXPECT_EQ(!statement.isEmpty(), c.taken);
        if (c.taken) {
            // The caller's text must appear unaltered, with a line break on both sides.
            EXPECT_TRUE(statement.contains("(\n" + c.sql + "\n)"));
        }
    }
}

TEST(IdsInOneValueStatement, SqliteNamesEveryColumnAndLeavesWhatItCannotCount) {
    struct Case {
        QString sql;
        QString names; // the sub-select's column names; empty where it is not taken
    };
    // The first column is N_, the others are numbered from C2_. Only commas outside brackets and
    // quotes separate columns: the third case has four of those and so five names, although substr
    // and the quoted texts contain more. A star hides the number of columns, so it is refused.
    const QList<Case> cases = {
        {"select TESNR from ADRESSEN order by NAME", "L_(N_)"},
        {"select ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN", "L_(N_, C2_)"},
        {"select TESNR, substr(NAME, 1, 2), 'a,b', 'it''s,', \"x,y\" from ADRESSEN",
         "L_(N_, C2_, C3_, C4_, C5_)"},
        {"select TESNR, (select count(*) from TESNOTIZ) from ADRESSEN", "L_(N_, C2_)"},
        {"select * from ADRESSEN", ""},
        {"select TESNR, ADRESSEN.* from ADRESSEN", ""},
        {"select TESNR from ADRESSEN limit 5", ""},
        {"select TESNR from ADRESSEN limit 5 offset 2", ""},
        {"select TESNR from ADRESSEN -- all", ""},
        {"select 1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        // Backslashes do not escape in SQLite literals, hence false.
        const QString statement = IdsInOneValue::SqliteStatement(c.sql, false);
        if (c.names.isEmpty()) {
            EXPECT_TRUE(statement.isEmpty()) << statement.toStdString();
        } else {
            // A negative LIMIT means no limit in SQLite, so no row is lost, but the clause keeps
            // the sub-select from being merged into the aggregate around it, which could change
            // the row order. It is also why a statement with its own LIMIT is refused: a second
            // one would not parse.
            EXPECT_TRUE(statement.startsWith("WITH " + c.names + " AS (\n" + c.sql +
                                             "\nLIMIT -1 OFFSET 0)"))
                << statement.toStdString();
        }
    }
}

TEST(IdsInOneValueSplit, NumbersAnIntHoldsAndNothingElse) {
    struct Case {
        QByteArray text;
        bool ok;
        QList<uint32_t> ids;
    };
    // The range is that of a signed 32-bit int: 2147483647 passes, one more is refused. The -1 is
    // accepted and becomes 4294967295. Empty text is a valid empty list, whereas an empty item, as
    // after the comma in "1,", is an error.
    const QList<Case> cases = {
        {"17", true, {17}},
        {"3,1,2,0,2147483647", true, {3, 1, 2, 0, 2147483647u}},
        {"-1,5", true, {uint32_t(-1), 5}}, // as the row read casts an int
        {"", true, {}},
        {"1,,2", false, {}},
        {"1,", false, {}},
        {",1", false, {}},
        {"1, 2", false, {}},
        {"2147483648", false, {}},
        {"12a", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Starting with a 99 shows that old content is replaced. On refusal the list must be empty
        // too, so in "1,,2" the 1 already read may not remain.
        QList<uint32_t> ids = {99};
        EXPECT_EQ(IdsInOneValue::Split(c.text, &ids), c.ok);
        ExpectSameIds(ids, c.ids);
    }
}

} // namespace
