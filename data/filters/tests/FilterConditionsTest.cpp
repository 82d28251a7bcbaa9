// The conditions of range, search and attribute filters: golden SQL per dialect, and the same
// conditions run on a fixture of German addresses on every backend, checked against a plain
// filter over the fixture's own rows.

#include "filters/FilterConditions.h"
#include "filters/AttrFilter.h"
#include "filters/BerFilter.h"
#include "filters/SuchFilter.h"
#include "testing/UserTablesFixture.h"

#include "FixtureBuilder.h"
#include "GermanAddresses.h"
#include "RawOdbc.h"
#include "core/DbmsDialect.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <sqlext.h>

namespace {

// Tests the SQL conditions in two ways. The first half needs no database: each golden row becomes
// a filter record in Build, takes its dialect settings from LoginFor and is compared with the SQL
// text character by character. The second half runs the conditions: each case pairs a filter with
// a C++ predicate, and the address numbers both select must be the same set. The order of these
// kinds matters to the golden rows, because a kind is compared by its position: Firma is 0,
// Familie is 3, and a name outside the list gives 6 as its lower bound.
const QStringList kKinds = {"Firma", "Privat", "Lieferant", "Familie", "Verein", "Sonstige"};

// The login record of a logon on the database system: its case function, wildcard, soundex
// and backslash rule as the logon takes them from the dialect.
CLogIn LoginFor(const QString& dbms, bool escapeBackslash, const char* upperFunc = nullptr) {
    CLogIn login;
    // The name must be one that Find knows, in the upper-case spelling the tests pass, because the
    // entry is dereferenced at once.
    const CDbmsDialect* dialect = CDbmsDialect::Find(dbms);
    login.DBMS = dbms;
    login.LikeWildcard = QString::fromLatin1(dialect->likeWildcard);
    // An override replaces only the case function. With LOWER the builder has to lower-case the
    // literal as well, so the bound 'Mai*' ends as 'maj' and not as 'MAJ'.
    login.UpperFunc = QString::fromLatin1(upperFunc ? upperFunc : dialect->upperFunc);
    login.SoundexFunc = QString::fromLatin1(dialect->soundexFunc);
    login.EscapeBackslash = escapeBackslash ? 1 : 0;
    return login;
}

// Selects the record type that Build fills and, with it, the meaning of the field, a and b values
// of a golden row.
enum class Kind { Range, Search, Attr };

// One golden row. The text in what is more than a label: the loop compares it with "lower-case
// function" to choose the case function, so renaming that row changes what it tests.
struct Case {
    const char* what;
    const char* dbms;
    Kind kind;
    int field; // attribute filters: ANDMIT * 10 + ANDOHNE
    QString a; // lower bound, criterion, ATTRNR1
    QString b; // upper bound, comparison code, ATTRNR2
    QString expected;
    // The default lets ordinary rows leave this out. Rows that set it expect an empty SQL text
    // too, since a refused filter must not leave half a condition behind.
    bool refused = false;
};

// Turns a golden row into the filter record of its kind and calls the matching builder. The
// context holds a pointer to the login, so the login has to outlive the call.
CFilterCondition Build(const Case& c, const CLogIn& login) {
    CConditionContext context{&login, kKinds, QStringLiteral("dd.MM.yyyy")};
    switch (c.kind) {
    case Kind::Range: {
        CBerFilter filter;
        filter.FELDNR2 = c.field; // field 1 unused: no leading " AND "
        filter.VON2 = c.a;
        filter.BIS2 = c.b;
        return FilterConditions::RangeWhere(context, filter);
    }
    case Kind::Search: {
        CSuchFilter filter;
        // Searches use the first field group where ranges use the second, so between them the rows
        // cover both a filled and an empty first group.
        filter.FELDNR1 = c.field;
        filter.KRIT1 = c.a;
        filter.WIE1 = c.b;
        return FilterConditions::SearchWhere(context, filter);
    }
    case Kind::Attr: {
        CAttrFilter filter;
        // Splits the two flags out of one number: 11 gives 1 and 1, a plain 1 gives ANDMIT 0 and
        // ANDOHNE 1, and 0 clears both.
        filter.ANDMIT = c.field / 10;
        filter.ANDOHNE = c.field % 10;
        filter.ATTRNR1 = c.a;
        filter.ATTRNR2 = c.b;
        // AttrWhere answers a bare text and has no way to refuse, so the text is wrapped to let
        // the loop check every kind alike.
        CFilterCondition result;
        result.sql = FilterConditions::AttrWhere(login, filter);
        return result;
    }
    }
    // Each enumerator returns inside the switch; this only gives the function a value on the path
    // after it.
    return {};
}

// Builds the expected text of a search over several KOMM columns. Comm(24, 25, "%@%") gives two
// like terms joined by OR inside double brackets, the form the rows for codes 201 and 224 expect:
// code 200 + n starts at KOMMn and runs up to KOMM25.
QString Comm(int from, int to, const QString& value) {
    QStringList parts;
    for (int n = from; n <= to; ++n)
        parts << QStringLiteral("UPPER(TESKOMM.KOMM%1) like '%2'").arg(QString::number(n), value);
    return QStringLiteral("((") + parts.join(QStringLiteral(" OR ")) + QStringLiteral("))");
}

} // namespace

// Spacing counts here: a search on a single text column has two spaces before like or =, while a
// search over a group of columns has one. A builder change that is harmless to the database still
// fails until the rows are adapted.
TEST(FilterConditionsTest, BuildersGiveTheGoldenSqlOfEachDialect) {
    // A flag text of 250 characters with its only 1 at the very end. The pattern must then hold
    // 249 underscores before the 1, which catches a loop that stops one position early.
    const QString at250 = QString(249, QLatin1Char('0')) + QLatin1Char('1');
    // A trailing * turns the upper bound into an exclusive one with its last letter raised: 'Mai*'
    // becomes < 'MAJ', and 'Mü*' becomes < 'MV' because Ü counts as U. Levels are typed from 1 and
    // compared from 0, so 3 to 4 becomes 2 to 3. Zero parts of a searched date become
    // placeholders: 00.05.0000 gives '____05__'. In attribute texts a 1 asks for the flag at its
    // position and a 2 excludes it, while 0 and 3 add nothing; ANDMIT and ANDOHNE decide whether
    // the positions are tested together or singly.
    const Case cases[] = {
        // Ranges.
        {"prefix bound", "SQLite", Kind::Range, 20, "M", "Mai*",
         "(UPPER(ADRESSEN.NAME) COLLATE GERMAN >= 'M' AND UPPER(ADRESSEN.NAME) COLLATE GERMAN < "
         "'MAJ')"},
        {"prefix bound", "PostgreSQL", Kind::Range, 20, "M", "Mai*",
         "(UPPER(ADRESSEN.NAME) COLLATE \"de-x-icu\" >= 'M' AND UPPER(ADRESSEN.NAME) COLLATE "
         "\"de-x-icu\" < 'MAJ')"},
        {"prefix bound", "MariaDB", Kind::Range, 20, "M", "Mai*",
         "(UPPER(ADRESSEN.NAME) >= 'M' AND UPPER(ADRESSEN.NAME) < 'MAJ')"},
        {"umlaut prefix", "SQLite", Kind::Range, 20, "Mü", "Mü*",
         "(UPPER(ADRESSEN.NAME) COLLATE GERMAN >= 'MÜ' AND UPPER(ADRESSEN.NAME) COLLATE GERMAN < "
         "'MV')"},
        {"lower-case function", "PostgreSQL", Kind::Range, 20, "M", "Mai*",
         "(LOWER(ADRESSEN.NAME) COLLATE \"de-x-icu\" >= 'm' AND LOWER(ADRESSEN.NAME) COLLATE "
         "\"de-x-icu\" < 'maj')"},
        {"own case function", "SQLBASE", Kind::Range, 20, "m", "n",
         "(@UPPER(ADRESSEN.NAME) >= 'M' AND @UPPER(ADRESSEN.NAME) <= 'N')"},
        {"empty bounds", "SQLite", Kind::Range, 20, " ", "",
         "(UPPER(ADRESSEN.NAME) COLLATE GERMAN >= '' AND UPPER(ADRESSEN.NAME) COLLATE GERMAN <= "
         "'')"},
        {"empty bounds", "ORACLE", Kind::Range, 20, "", "", "(UPPER(ADRESSEN.NAME) IS NULL)"},
        {"apostrophe", "SQLite", Kind::Range, 20, "O'Neil", "O'Neil*",
         "(UPPER(ADRESSEN.NAME) COLLATE GERMAN >= 'O''NEIL' AND UPPER(ADRESSEN.NAME) COLLATE "
         "GERMAN < 'O''NEIM')"},
        {"backslash", "MariaDB", Kind::Range, 20, "A\\", "B",
         "(UPPER(ADRESSEN.NAME) >= 'A\\\\' AND UPPER(ADRESSEN.NAME) <= 'B')"},
        {"address code", "SQLite", Kind::Range, 2, "  17", "20",
         "(UPPER(ADRESSEN.ADRESSE) COLLATE GERMAN >= '                17' AND "
         "UPPER(ADRESSEN.ADRESSE) COLLATE GERMAN <= "
         "'                20')"},
        {"kinds", "SQLite", Kind::Range, 3, "familie", "Firma",
         "(ADRESSEN.ART >= 3 AND ADRESSEN.ART <= 0)"},
        {"unknown kinds", "SQLite", Kind::Range, 3, "Xy", "Xy",
         "(ADRESSEN.ART >= 6 AND ADRESSEN.ART <= 255)"},
        {"level", "PostgreSQL", Kind::Range, 4, "3", "4",
         "(ADRESSEN.STUFE >= 2 AND ADRESSEN.STUFE <= 3)"},
        {"empty level", "PostgreSQL", Kind::Range, 4, "", "4", "", true},
        {"decimal comma", "MariaDB", Kind::Range, 49, "2,5", "3",
         "(TESBANK.SKONTOF >= 2.5 AND TESBANK.SKONTOF <= 3)"},
        {"injection on a number", "SQLite", Kind::Range, 49, "1) OR (1=1", "3", "", true},
        {"two signs", "SQLite", Kind::Range, 49, "1", "--3", "", true},
        {"status", "PostgreSQL", Kind::Range, 78, "0", "1",
         "(ADRESSEN.STATUS >= 0 AND ADRESSEN.STATUS <= 1)"},
        {"dates", "SQLite", Kind::Range, 45, "1.1.2000", "31.12.2000",
         "(UPPER(ADRESSEN.DATUM1) COLLATE GERMAN >= '20000101' AND UPPER(ADRESSEN.DATUM1) COLLATE "
         "GERMAN <= '20001231')"},
        {"no date field", "SQLite", Kind::Range, 42, "1.1.2000", "31.12.2000",
         "(UPPER(TESBANK.BANK2) COLLATE GERMAN >= '1.1.2000' AND UPPER(TESBANK.BANK2) COLLATE "
         "GERMAN <= '31.12.2000')"},
        {"unused field", "SQLite", Kind::Range, 0, "A", "B", ""},
        // Searches.
        {"part", "SQLite", Kind::Search, 20, "Meier", "I",
         "(UPPER(ADRESSEN.NAME)  like '%MEIER%')"},
        {"part", "PostgreSQL", Kind::Search, 20, "Meier", "I",
         "(UPPER(ADRESSEN.NAME)  like '%MEIER%')"},
        {"part", "MariaDB", Kind::Search, 20, "Meier", "I",
         "(UPPER(ADRESSEN.NAME)  like '%MEIER%')"},
        {"own case function", "ACCESS", Kind::Search, 20, "Meier", "I",
         "(ucase(ADRESSEN.NAME)  like '%MEIER%')"},
        {"similar", "SQLite", Kind::Search, 20, "Meier", "S",
         "(SOUNDEX(ADRESSEN.NAME) = SOUNDEX('MEIER'))"},
        {"similar without soundex", "PostgreSQL", Kind::Search, 20, "Meier", "S",
         "(UPPER(ADRESSEN.NAME)  = 'MEIER')"},
        {"exact drops wildcards", "MariaDB", Kind::Search, 20, "Mei%er", "L",
         "(UPPER(ADRESSEN.NAME)  = 'MEIER')"},
        {"apostrophe", "SQLite", Kind::Search, 20, "O'Neil", "I",
         "(UPPER(ADRESSEN.NAME)  like '%O''NEIL%')"},
        {"injection on text", "PostgreSQL", Kind::Search, 20, "x') OR ('1'='1", "I",
         "(UPPER(ADRESSEN.NAME)  like '%X'') OR (''1''=''1%')"},
        {"backslash", "MariaDB", Kind::Search, 20, "a\\", "I",
         "(UPPER(ADRESSEN.NAME)  like '%A\\\\%')"},
        {"backslash", "PostgreSQL", Kind::Search, 20, "a\\", "I",
         "(UPPER(ADRESSEN.NAME)  like '%A\\%')"},
        {"all postcodes", "SQLite", Kind::Search, 27, "80", "A",
         "((UPPER(ADRESSEN.PLZ) like '%80%' OR UPPER(ADRESSEN.PPLZ) like '%80%' OR "
         "UPPER(ADRESSEN.GPLZ) like '%80%'))"},
        {"all companies", "MariaDB", Kind::Search, 5, "bau", "A",
         "((UPPER(ADRESSEN.FIRMA) like '%BAU%' OR UPPER(ADRESSEN.FIRMA2) like '%BAU%' OR "
         "UPPER(ADRESSEN.FIRMA3) like '%BAU%'))"},
        {"all on no group", "SQLite", Kind::Search, 6, "bau", "A",
         "(UPPER(ADRESSEN.FIRMA2)  like '%BAU%')"},
        {"all media", "SQLite", Kind::Search, 201, "@", "A", Comm(1, 25, "%@%")},
        {"all media from 24", "SQLite", Kind::Search, 224, "@", "A", Comm(24, 25, "%@%")},
        {"address code", "SQLite", Kind::Search, 2, " 17", "L",
         "(UPPER(ADRESSEN.ADRESSE)  = '                17')"},
        {"kind", "SQLite", Kind::Search, 3, "FAMILIE", "L", "(ADRESSEN.ART = 3)"},
        {"unknown kind", "SQLite", Kind::Search, 3, "Xy", "L", "(ADRESSEN.ART >= 6)"},
        {"level", "SQLite", Kind::Search, 4, "3", "L", "(ADRESSEN.STUFE = 2)"},
        {"no level", "SQLite", Kind::Search, 4, "", "L", "(ADRESSEN.STUFE = 5)"},
        {"no digit level", "SQLite", Kind::Search, 4, "x", "L", "", true},
        {"status", "PostgreSQL", Kind::Search, 78, "1", "L", "(ADRESSEN.STATUS = 1)"},
        {"number in part search", "PostgreSQL", Kind::Search, 79, "%1%", "I",
         "(ADRESSEN.LOKAL = 1)"},
        {"decimal comma", "SQLite", Kind::Search, 49, "2,5", "L", "(TESBANK.SKONTOF = 2.5)"},
        {"injection on a number", "MariaDB", Kind::Search, 78, "1) OR (1=1", "L", "", true},
        {"empty number", "MariaDB", Kind::Search, 78, "", "L", "", true},
        {"date", "SQLite", Kind::Search, 45, "1.1.2000", "I",
         "(UPPER(ADRESSEN.DATUM1)  like '20000101')"},
        {"any day of May", "SQLite", Kind::Search, 46, "00.05.0000", "I",
         "(UPPER(ADRESSEN.DATUM2)  like '____05__')"},
        {"the 15th", "SQLite", Kind::Search, 46, "15.00.0000", "I",
         "(UPPER(ADRESSEN.DATUM2)  like '______15')"},
        {"no date", "SQLite", Kind::Search, 46, "Mai", "I",
         "(UPPER(ADRESSEN.DATUM2)  like '________')"},
        // Attributes.
        {"all with", "SQLite", Kind::Attr, 11, "01001", "", "((ATTRNR1 LIKE '_1__1%'))"},
        {"any with", "SQLite", Kind::Attr, 1, "01001", "",
         "((ATTRNR1 LIKE '_1%' OR ATTRNR1 LIKE '____1%'))"},
        {"all with, both columns", "PostgreSQL", Kind::Attr, 11, "1", "01",
         "((ATTRNR1 LIKE '1%' AND ATTRNR2 LIKE '_1%'))"},
        {"all with, second column", "PostgreSQL", Kind::Attr, 11, "000", "1",
         "((ATTRNR2 LIKE '1%'))"},
        {"last position", "MariaDB", Kind::Attr, 11, at250, "",
         "((ATTRNR1 LIKE '" + QString(249, QLatin1Char('_')) + "1'))"},
        {"all without", "SQLite", Kind::Attr, 11, "002", "", "((ATTRNR1 NOT LIKE '__1%'))"},
        {"all without, both columns", "SQLite", Kind::Attr, 11, "2", "02",
         "((ATTRNR1 NOT LIKE '1%' OR ATTRNR2 NOT LIKE '_1%'))"},
        {"any without", "SQLite", Kind::Attr, 0, "2", "02",
         "((ATTRNR1 NOT LIKE '1%' AND ATTRNR2 NOT LIKE '_1%'))"},
        {"without before any with", "SQLite", Kind::Attr, 1, "12", "",
         "((ATTRNR1 NOT LIKE '_1%') AND (ATTRNR1 LIKE '1%'))"},
        {"no flag", "SQLite", Kind::Attr, 11, "0030", "", ""},
    };
    for (const Case& c : cases) {
        // The rows spell the systems as people write them; the lookup and the login use upper
        // case, so SQLite becomes SQLITE.
        const QString dbms = QString::fromLatin1(c.dbms).toUpper();
        const CLogIn login = LoginFor(
            dbms, dbms == QLatin1String("MARIADB"),
            QLatin1String(c.what) == QLatin1String("lower-case function") ? "LOWER" : nullptr);
        const CFilterCondition built = Build(c, login);
        // Several rows share a label across systems, so the trace needs both parts to point to one
        // row.
        SCOPED_TRACE(std::string(c.what) + " on " + c.dbms);
        EXPECT_EQ(built.sql, c.expected);
        EXPECT_EQ(built.Refused(), c.refused);
    }
}

// Fills groups 1 and 3 and leaves 2 empty, which shows that a gap is skipped and the remaining
// terms are joined by a single AND inside one pair of brackets.
TEST(FilterConditionsTest, FieldsJoinAndARefusalNamesTheCriterion) {
    const CLogIn login = LoginFor(QStringLiteral("SQLITE"), false);
    CConditionContext context{&login, kKinds, QStringLiteral("dd.MM.yyyy")};
    CSuchFilter filter;
    filter.FELDNR1 = 20;
    filter.KRIT1 = QStringLiteral("O'Neil");
    filter.WIE1 = QStringLiteral("I");
    filter.FELDNR3 = 78;
    filter.KRIT3 = QStringLiteral("1");
    filter.WIE3 = QStringLiteral("L");
    const QString expected =
        QStringLiteral("(UPPER(ADRESSEN.NAME)  like '%O''NEIL%' AND ADRESSEN.STATUS = 1)");
    EXPECT_EQ(FilterConditions::SearchWhere(context, filter).sql, expected);
    // The record keeps its texts: building it again gives the same condition.
    EXPECT_EQ(filter.KRIT1, QStringLiteral("O'Neil"));
    EXPECT_EQ(FilterConditions::SearchWhere(context, filter).sql, expected);

    // One criterion that is no number refuses the whole filter.
    filter.KRIT3 = QStringLiteral("1 OR 1=1");
    // The name criterion in group 1 is still valid, yet no SQL comes back. Applying the rest alone
    // would select more addresses than the user asked for.
    const CFilterCondition refused = FilterConditions::SearchWhere(context, filter);
    EXPECT_TRUE(refused.Refused());
    EXPECT_TRUE(refused.sql.isEmpty());
    // The refusal holds no finished message: the text is made from the table passed in, so the
    // same result reads German first and English after the language is switched.
    CTextTable texts;
    texts.Fill();
    // The message repeats the criterion as typed and gives the field code, 78, so the user can
    // find the entry among several.
    EXPECT_EQ(refused.RefusalText(texts),
              QStringLiteral("Das Kriterium '1 OR 1=1' für das Zahlenfeld 78 ist keine Zahl!\n"
                             "Erlaubt sind Ziffern, ein Vorzeichen und ein Dezimalkomma.\n"
                             "Der Filter wird nicht angewandt."));
    texts.SetLanguage(2);
    EXPECT_TRUE(refused.RefusalText(texts).startsWith(
        QStringLiteral("The criterion '1 OR 1=1' for the number field 78 is not a number!")));
}

// ReadUserDate answers year, month and day as eight digits, or an empty text for something that is
// no date.
TEST(FilterConditionsTest, DatesReadInTheUsersPictureOrDayMonthYear) {
    using FilterConditions::ReadUserDate;
    EXPECT_EQ(ReadUserDate("01.02.2003", "dd.MM.yyyy"), "20030201");
    EXPECT_EQ(ReadUserDate("1.2.2003", "dd.MM.yyyy"), "20030201");
    // Day and month swap with the picture: 02/01/2003 under MM/dd/yyyy is the first of February,
    // the same day as 01.02.2003 above.
    EXPECT_EQ(ReadUserDate("02/01/2003", "MM/dd/yyyy"), "20030201");
    EXPECT_EQ(ReadUserDate("31.02.2003", "dd.MM.yyyy"), "");
    // Zero parts are no date for this function. The search builder gives them their wildcard
    // meaning, as the golden row "any day of May" shows.
    EXPECT_EQ(ReadUserDate("00.05.0000", "dd.MM.yyyy"), "");
}

// ---------------------------------------------------------------------------------------------

namespace {

// Count, seed and attribute number go both into the tables and into the rows made again for the
// comparison. The two sides must use the same values, or the expected sets belong to other
// addresses.
constexpr int kAddresses = 300;
constexpr quint32 kSeed = 11;
// The attribute cases below look at positions up to 5, so keep this at 5 or more.
constexpr int kAttributes = 8;

QString Text(const FixtureRow& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toString();
}

// Upper-cases the row but not the part, mirroring the UPPER in the SQL. The part therefore has to
// be passed in upper case: "HM" can match, "hm" never does.
bool Contains(const FixtureRow& row, const char* column, const QString& part) {
    return Text(row, column).toUpper().contains(part);
}

// States one condition twice, as a filter for the builder and as a predicate on the fixture row.
// Keep the predicate independent of the builder's code, or a shared mistake would pass.
struct DbCase {
    const char* what;
    std::function<CFilterCondition(const CConditionContext&)> build;
    std::function<bool(const FixtureAddress&)> selects;
    bool none = false; // the case selects no address of the fixture
};

// Uses the first field group, unlike Build, so the range path with a filled first group is run as
// well.
CFilterCondition Range(const CConditionContext& context, int field, const QString& lower,
                       const QString& upper) {
    CBerFilter filter;
    filter.FELDNR1 = field;
    filter.VON1 = lower;
    filter.BIS1 = upper;
    return FilterConditions::RangeWhere(context, filter);
}

CFilterCondition Search(const CConditionContext& context, int field, const QString& criterion,
                        const QString& code) {
    CSuchFilter filter;
    filter.FELDNR1 = field;
    filter.KRIT1 = criterion;
    filter.WIE1 = code;
    return FilterConditions::SearchWhere(context, filter);
}

// Gives the attribute builder the same return type as Range and Search, which lets a DbCase hold
// any of the three. The flags go into ATTRNR1 only; the second column is covered by golden rows.
CFilterCondition Attr(const CConditionContext& context, int andMit, int andOhne,
                      const QString& flags) {
    CAttrFilter filter;
    filter.ANDMIT = andMit;
    filter.ANDOHNE = andOhne;
    filter.ATTRNR1 = flags;
    CFilterCondition result;
    result.sql = FilterConditions::AttrWhere(*context.login, filter);
    return result;
}

} // namespace

class FilterConditionsDbTest : public UserTablesTest {
protected:
    // The base class call comes first because the builder inserts into the tables it creates. The
    // rows go in over a separate raw connection, not through the db object that the queries use.
    void CreateTables() override {
        UserTablesTest::CreateTables();
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        // Attributes are added before the addresses that carry them. The && stops at the first
        // failure, so the error printed belongs to the step that failed.
        ASSERT_TRUE(builder.AddAttributes(kAttributes) &&
                    builder.AddAddresses(kAddresses, kSeed, kAttributes))
            << builder.LastError().toStdString();
    }

    // The address numbers the condition selects, with every side table joined.
    QSet<int> Selected(const QString& condition) {
        // All four tables are joined so that a condition may name a column of any of them; an
        // address without its row in a side table would drop out of every result. The condition
        // must not be empty, as the text would then end in AND, and it brings its own brackets,
        // which keep an OR inside it from undoing the joins. Attribute conditions name ATTRNR1
        // without a table, so only one joined table may have that column.
        const QString sql =
            QStringLiteral("SELECT ADRESSEN.TESNR FROM ADRESSEN, TESBANK, TESKOMM, TESATTR "
                           "WHERE ADRESSEN.TESNR = TESBANK.TESNR AND ADRESSEN.TESNR = "
                           "TESKOMM.TESNR AND ADRESSEN.TESNR = TESATTR.TESNR AND %1")
                .arg(condition);
        QSet<int> numbers;
        SQLHSTMT hstmt = SQL_NULL_HSTMT;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, db->Hdbc(), &hstmt)));
        // The text is sent as UTF-8 for literals such as 'MÜ'. It sits in a variable because the
        // call needs a writable buffer that lives until the statement has run.
        QByteArray text = sql.toUtf8();
        const SQLRETURN rc = SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        // A failure is reported with its SQL but does not stop here: the fetch is skipped, the
        // handle is still freed and an empty set goes back.
        EXPECT_TRUE(SQL_SUCCEEDED(rc)) << sql.toStdString();
        SQLINTEGER tesnr = 0;
        SQLLEN indicator = 0;
        // The column is bound once before the loop; each fetch then writes the next number into
        // tesnr.
        if (SQL_SUCCEEDED(rc) &&
            SQL_SUCCEEDED(SQLBindCol(hstmt, 1, SQL_C_SLONG, &tesnr, 0, &indicator))) {
            while (SQL_SUCCEEDED(SQLFetch(hstmt)))
                numbers.insert(tesnr);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        return numbers;
    }
};

// Sets the login up for the backend, builds each condition, and compares the numbers the database
// selects with those the predicate picks from the regenerated rows.
TEST_P(FilterConditionsDbTest, ConditionsSelectWhatAPlainFilterOverTheRowsSelects) {
    // Kind() is the fixture's backend here and hides the enum of the golden rows.
    login.DBMS = Kind() == TestBackend::SQLite       ? QStringLiteral("SQLITE")
                 : Kind() == TestBackend::PostgreSQL ? QStringLiteral("POSTGRESQL")
                                                     : QStringLiteral("MARIADB");
    // Wildcard and case function are the same on all three backends. The soundex function is not
    // set, so a case with the code S would need it added first.
    login.LikeWildcard = QStringLiteral("%");
    login.UpperFunc = QStringLiteral("UPPER");
    // Taken from the open connection instead of being fixed by system as in the golden rows, so
    // the literals suit the server the test really talks to.
    login.EscapeBackslash = db->EscapeBackslash() ? 1 : 0;
    const CConditionContext context{&login, kKinds, QStringLiteral("dd.MM.yyyy")};

    // DATUM1 holds year, month and day as digits, so comparing texts orders them as dates, and
    // mid(4, 2) is the month: 19650512 gives 05.
    const auto day = [](const FixtureAddress& a) { return Text(a.adresse, "DATUM1"); };
    // Positions count from 1, as in the flag texts, hence n - 1. The row's text must have at least
    // n characters.
    const auto attr = [](const FixtureAddress& a, int n) {
        return Text(a.attr, "ATTRNR1").at(n - 1) == QLatin1Char('1');
    };
    // The predicates use stored values where the filters use typed ones: levels 3 to 4 are
    // compared as 2 to 3. In the name case the upper end is MÝ because Ý directly follows Ü in
    // Unicode, so every name starting with MÜ lies below it. A name from MV to MZ would also pass
    // that predicate but not the SQL, so the case depends on the fixture having none. The lambdas
    // that capture by reference use day and attr, which must stay declared before this table.
    const DbCase cases[] = {
        // Meyer, Möller and Müller, on every collation.
        {"names Mey to Mü*", [](auto& c) { return Range(c, 20, "Mey", "Mü*"); },
         [](auto& a) {
             const QString name = Text(a.adresse, "NAME").toUpper();
             return name >= QStringLiteral("MEY") && name < QStringLiteral("MÝ");
         }},
        {"address codes 10 to 99", [](auto& c) { return Range(c, 2, "10", "99"); },
         [](auto& a) {
             return a.adresse.value("TESNR").toInt() >= 10 &&
                    a.adresse.value("TESNR").toInt() <= 99;
         }},
        {"born in the sixties", [](auto& c) { return Range(c, 45, "1.1.1960", "31.12.1969"); },
         [&](auto& a) { return day(a) >= "19600101" && day(a) <= "19691231"; }},
        {"discount 100 to 200", [](auto& c) { return Range(c, 49, "100", "200"); },
         [](auto& a) {
             const int skonto = a.bank.value("SKONTOF").toInt();
             return skonto >= 100 && skonto <= 200;
         }},
        {"levels 2 to 3", [](auto& c) { return Range(c, 4, "3", "4"); },
         [](auto& a) {
             const int level = a.adresse.value("STUFE").toInt();
             return level >= 2 && level <= 3;
         }},
        {"name part in any case", [](auto& c) { return Search(c, 20, "hm", "I"); },
         [](auto& a) { return Contains(a.adresse, "NAME", "HM"); }},
        {"any postcode with 80", [](auto& c) { return Search(c, 27, "80", "A"); },
         [](auto& a) {
             return Contains(a.adresse, "PLZ", "80") || Contains(a.adresse, "PPLZ", "80") ||
                    Contains(a.adresse, "GPLZ", "80");
         }},
        {"mail part", [](auto& c) { return Search(c, 204, "beispiel-post", "I"); },
         [](auto& a) { return Contains(a.komm, "KOMM4", "BEISPIEL-POST"); }},
        {"discount exactly 150", [](auto& c) { return Search(c, 49, "150", "L"); },
         [](auto& a) { return a.bank.value("SKONTOF").toInt() == 150; }},
        {"level 3", [](auto& c) { return Search(c, 4, "3", "L"); },
         [](auto& a) { return a.adresse.value("STUFE").toInt() == 2; }},
        {"born in May", [](auto& c) { return Search(c, 45, "00.05.0000", "I"); },
         [&](auto& a) { return day(a).mid(4, 2) == "05"; }},
        {"quote in a criterion", [](auto& c) { return Search(c, 20, "x') OR ('1'='1", "I"); },
         [](auto&) { return false; }, true},
        {"attributes 2 and 5", [](auto& c) { return Attr(c, 1, 1, "01001"); },
         [&](auto& a) { return attr(a, 2) && attr(a, 5); }},
        {"attribute 2 or 5", [](auto& c) { return Attr(c, 0, 1, "01001"); },
         [&](auto& a) { return attr(a, 2) || attr(a, 5); }},
        {"neither 1 nor 3, but 4", [](auto& c) { return Attr(c, 1, 0, "2021"); },
         [&](auto& a) { return !attr(a, 1) && !attr(a, 3) && attr(a, 4); }},
    };

    // Makes the rows again from the seed instead of reading them back, so the expected sets do not
    // depend on the database under test.
    const GermanAddresses generator(kSeed);
    const QString creator = FixtureBuilder::Users().first().fullName;
    QList<FixtureAddress> rows;
    for (int tesnr = 1; tesnr <= kAddresses; ++tesnr)
        rows << generator.Make(tesnr, kAttributes, creator);

    for (const DbCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CFilterCondition condition = c.build(context);
        // A refused condition has no SQL, and the query would end in a bare AND; stopping here
        // gives the clearer failure.
        ASSERT_FALSE(condition.Refused());
        QSet<int> expected;
        for (const FixtureAddress& a : rows) {
            if (c.selects(a))
                expected.insert(a.adresse.value("TESNR").toInt());
        }
        // The fixture shows the case: some addresses, not all, selected.
        EXPECT_EQ(expected.isEmpty(), c.none);
        // A condition that selects all 300 addresses could not be told from one that filters
        // nothing. After a change of seed or count, a failure here means the case needs new
        // bounds.
        EXPECT_LT(expected.size(), kAddresses);
        EXPECT_EQ(Selected(condition.sql), expected) << condition.sql.toStdString();
    }
}

TES_DB_TEST_SUITE(FilterConditionsDbTest);
