// The duplicate search in one statement against the count of CountDuplicates address by
// address over the visible addresses, on a stock whose names are built to split the two.

#include "AddressTestFixture.h"
#include "address/IOAdressen.h"

#include <sqlext.h>

namespace DuplicateSearchTestLocal {

// TESNR, code, then VORNAME, NAME, ORT, FIRMA, STRASSE as SQL literals, and PRIVAT (the
// visibility clause of the tests shows PRIVAT = 0 only).
struct Row {
    // Requested from Add as the TESNR and used again in the WHERE of the UPDATE, so it must be
    // unique within the stock. The tests name rows by it; 99 is deliberately a number no row has.
    int nr;
    // Becomes ADRESSE, the first sort key of the candidate statement. Number 1 carries B and
    // number 2 carries A, so a list in code order starts 2, 1 and cannot be mistaken for one in
    // number order.
    const char* code;
    // Pasted into the UPDATE as it stands, like the four columns after it: a text brings its own
    // quotes and NULL goes without. That lets the stock tell NULL, '' and ' ' apart in the
    // statement.
    const char* vorname;
    const char* name;
    const char* ort;
    const char* firma;
    const char* strasse;
    // A row with 1 must be missing twice: as a candidate line of its own and as a partner in the
    // count of a visible row.
    int privat;
};

// Numbers 1 and 2 agree in all five compared columns, so they are a pair for every kind. Number 5
// shares only their names and street: by names alone 1, 2 and 5 form one group and each counts at
// least 2, while with ORT added 5 drops out of it. Whether 3, 4, 14, 15 or 21 join a group depends
// on how the database compares case, blanks and umlauts, so no test fixes their counts.
const Row kStock[] = {
    {1, "B", "'Hans'", "'Müller'", "'Bonn'", "'Pell'", "'Weg 1'", 0},
    {2, "A", "'Hans'", "'Müller'", "'Bonn'", "'Pell'", "'Weg 1'", 0},
    {3, "C", "'hans'", "'müller'", "'Bonn'", "'pell'", "'Weg 1'", 0}, // letter case
    {4, "D", "'Hans '", "'Müller'", "'Bonn'", "''", "'Weg 1 '", 0},   // trailing blank
    {5, "E", "'Hans'", "'Müller'", "'Köln'", "NULL", "'Weg 1'", 0},   // another town
    {6, "F", "' '", "'Meier'", "' '", "' '", "' '", 0},               // one blank
    {7, "G", "''", "'Meier'", "''", "''", "''", 0},                   // empty
    {8, "H", "NULL", "'Meier'", "NULL", "NULL", "NULL", 0},           // NULL
    {9, "I", "''", "''", "'Bonn'", "''", "''", 0},                    // no name at all
    {10, "J", "NULL", "' '", "'Bonn'", "''", "''", 0},
    {11, "K", "' '", "NULL", "'Bonn'", "''", "''", 0},
    {12, "L", "'  '", "''", "'Bonn'", "''", "''", 0},                  // two blanks: a name
    {13, "M", "'Jörg'", "'Weiß'", "'Bonn'", "'Straße'", "'Gasse'", 0}, // umlaut and ß
    {14, "N", "'Jorg'", "'Weiss'", "'Bonn'", "'Strasse'", "'Gasse'", 0},
    {15, "O", "'JÖRG'", "'WEISS'", "'Bonn'", "'STRASSE'", "'Gasse'", 0},
    {16, "P", "'Jörg'", "'Weiß'", "'Bonn'", "'Straße'", "'Gasse'", 0},
    {17, "Q", "'Hans'", "'Müller'", "'Bonn'", "'Pell'", "'Weg 1'", 1}, // invisible
    {18, "R", "'Anna'", "'Geheim'", "'Bonn'", "''", "''", 1},          // invisible pair
    {19, "S", "'Anna'", "'Geheim'", "'Bonn'", "''", "''", 1},
    {20, "T", "'Anna'", "'Geheim'", "'Bonn'", "''", "''", 0},           // its visible third
    {21, "U", "' Hans'", "'Müller'", "'Bonn'", "'Pell'", "'Weg 1'", 0}, // leading blank
};

// Number and count of one candidate line.
using Counted = QList<std::pair<uint32_t, int>>;

// Flattens a list to one text so that a failing comparison prints both lists whole. {2, 2}, {1, 2}
// becomes "2:2 1:2"; the order of the lines counts as well as the numbers, and an empty list gives
// an empty text.
std::string Text(const Counted& list) {
    QStringList parts;
    for (const auto& [nr, count] : list)
        parts << QStringLiteral("%1:%2").arg(nr).arg(count);
    return parts.join(QLatin1Char(' ')).toStdString();
}

// Puts the stock and the visibility clause in place before each test and holds the slower count
// that serves as the yardstick for the single statement.
class DuplicateSearchTest : public AddressWriteTest {
protected:
    void SetUp() override {
        AddressWriteTest::SetUp();
        // An ASSERT that fails in the base SetUp only leaves that function, so without this check
        // the stock would be loaded on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        CIOAdressen table(db.get());
        for (const Row& row : kStock) {
            CAdresse a;
            a.Reset();
            a.ADRESSE = QString::fromLatin1(row.code);
            // The number must come back exactly as requested, since the UPDATE below and the
            // expectations find the row by it. A failure ends SetUp here, and the test body is
            // then not run.
            ASSERT_EQ(table.Add(&a, &login, row.nr), row.nr);
            // Add stores only the code; the compared columns are written here by plain SQL.
            // ABTEILUNG is a single blank in every row, which the column test later expects to
            // read back as empty. All seven values go into one arg call, so a value is not
            // searched for place markers again.
            Exec(QStringLiteral("UPDATE ADRESSEN SET VORNAME = %1, NAME = %2, ORT = %3, FIRMA = "
                                "%4, STRASSE = %5, ABTEILUNG = ' ', PRIVAT = %6 WHERE TESNR = %7")
                     .arg(QString::fromUtf8(row.vorname), QString::fromUtf8(row.name),
                          QString::fromUtf8(row.ort), QString::fromUtf8(row.firma),
                          QString::fromUtf8(row.strasse), QString::number(row.privat),
                          QString::number(row.nr)));
        }
        // Set once the stock is complete, so the Add calls above run before this clause applies.
        // From here on each method that is given the login searches with PRIVAT = 0.
        login.SetDefaultWhere(QStringLiteral("ADRESSEN.PRIVAT = 0"));
    }

    // The search as the dialog ran it before: every visible address in code order, read and
    // counted on its own.
    Counted AddressByAddress(int kind) {
        CIOAdressen table(db.get());
        QList<uint32_t> numbers;
        QStringList codes;
        // This order becomes the order of the result, which is compared with the ORDER BY of the
        // statement line by line.
        table.List1(&numbers, &codes, 1);
        Counted counted;
        for (const uint32_t nr : numbers) {
            // List1 is not given the login, so hidden rows have to be dropped here. The column is
            // read straight from the table, which keeps the yardstick independent of the clause
            // the search itself uses.
            if (Value(QStringLiteral("SELECT PRIVAT FROM ADRESSEN WHERE TESNR = %1").arg(nr)) !=
                "0")
                continue;
            CAdresse a;
            EXPECT_TRUE(table.Read(nr, &a));
            // The login limits the partners counted to visible ones. An address with no partner is
            // left out, just as the statement returns only lines with a count above 0.
            if (const int count = table.CountDuplicates(a, kind, &login); count > 0)
                counted.append({nr, count});
        }
        return counted;
    }
};

TEST_P(DuplicateSearchTest, OneStatementFindsTheCandidatesAndCountsOfTheAddressByAddressCount) {
    CIOAdressen table(db.get());
    // The kind picks the columns compared: 0 takes VORNAME and NAME, and 1, 2 and 3 add ORT, FIRMA
    // or STRASSE to them.
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        QList<CDuplicateRow> rows;
        // SQL_NO_DATA means the rows were fetched to the end; an SQL error or an early stop would
        // give another result.
        EXPECT_EQ(table.ListDuplicateCandidates(&login, kind, &rows), SQL_NO_DATA);
        Counted found;
        for (const CDuplicateRow& row : rows) {
            found.append({row.tesNr, row.count});
            // Each count is the length of the duplicate list the dialog then shows.
            QList<CDuplicateRow> duplicates;
            table.ListDuplicatesOf(&login, row.tesNr, kind, &duplicates);
            // The count leaves out the address itself, and so must the list. Hidden number 17
            // equals 1 and 2 in every column, so letting it in would raise both their counts by
            // one.
            EXPECT_EQ(duplicates.size(), row.count) << row.tesNr;
            for (const CDuplicateRow& duplicate : duplicates)
                EXPECT_EQ(Value(QStringLiteral("SELECT PRIVAT FROM ADRESSEN WHERE TESNR = %1")
                                    .arg(duplicate.tesNr)),
                          "0");
        }
        // Computed on the same database rather than written down, because the groups differ with
        // its comparison rules. Both sides must shift together.
        const Counted expected = AddressByAddress(kind);
        EXPECT_EQ(Text(found), Text(expected));
        // Not an empty agreement: the plain pair in code order, the invisible pair never.
        ASSERT_GE(found.size(), 2);
        // The ASSERT above has to come first, as at() needs the index to exist.
        EXPECT_EQ(found.at(0).first, 2u);
        EXPECT_EQ(found.at(1).first, 1u);
        // Numbers 9 to 11 have neither name: both are NULL, empty or one blank, and the statement
        // excludes that. Number 12 is not in this check, since its two blanks have length 2 and
        // pass as a name. Numbers 17 to 19 are hidden.
        for (const auto& [nr, count] : found)
            EXPECT_TRUE(nr != 9 && nr != 10 && nr != 11 && nr != 17 && nr != 18 && nr != 19) << nr;
    }
}

TEST_P(DuplicateSearchTest, LinesShowTheirColumnsAndTheSearchStopsWhenAsked) {
    CIOAdressen table(db.get());
    QList<CDuplicateRow> rows;
    ASSERT_EQ(table.ListDuplicateCandidates(&login, 0, &rows), SQL_NO_DATA);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.at(0).adresse, "A");
    EXPECT_EQ(rows.at(0).firma, "Pell");
    EXPECT_EQ(rows.at(0).abteilung, ""); // a single blank is empty
    EXPECT_EQ(rows.at(0).vorname, "Hans");
    EXPECT_EQ(rows.at(0).name, "Müller");

    QList<CDuplicateRow> duplicates;
    // Asks from the other side of the pair: number 1 by names and ORT must give number 2 first,
    // not itself.
    EXPECT_EQ(table.ListDuplicatesOf(&login, 1, 1, &duplicates), SQL_NO_DATA);
    ASSERT_FALSE(duplicates.isEmpty());
    EXPECT_EQ(duplicates.at(0).tesNr, 2u);
    EXPECT_EQ(duplicates.at(0).adresse, "A");
    // The list still holds the result of the call above, so this also shows that it is emptied
    // when the number does not exist.
    table.ListDuplicatesOf(&login, 99, 1, &duplicates);
    EXPECT_TRUE(duplicates.isEmpty());

    int asked = 0;
    // The callback returns true at the first call (1 < 2) and false at the second.
    table.ListDuplicateCandidates(&login, 0, &rows, [&] { return ++asked < 2; });
    // Two lines, so the line at which the callback says stop is kept. Numbers 1, 2 and 5 share
    // both names, which means at least three candidates were there to cut short.
    EXPECT_EQ(rows.size(), 2);
}

// The statement of each method with a visibility clause; it is the same on the three systems,
// which each run it above.
TEST_P(DuplicateSearchTest, StatementPerMethod) {
    // Each statement joins two halves. The first takes addresses whose keys are all filled, in
    // groups of more than one, and subtracts the address itself: N - 1. The second takes addresses
    // with a NULL or blank key, reads that key as '' and looks for groups having ''. One half
    // requires what the other rules out, so union all lists no address twice. The second needs no
    // "having", because a group of one is already a partner for an address outside it.
    const struct {
        // Kind 0 has two keys, K1 and K2; the others carry their extra column as K3 through the
        // grouping, the join and the case expression.
        int kind;
        // The case expression subtracts 1 only if the address is itself in the group. Take numbers
        // 6 (' '), 7 ('') and 8 (NULL), all Meier, where '' and ' ' compare unequal: the group ''
        // holds 7 alone, N = 1, so 6 and 8 count 1 - 0 = 1 and 7 is no candidate. Where the two
        // compare equal, the group holds 6 and 7, N = 2, so both count 2 - 1 = 1 and 8 counts 2.
        const char* sql;
    } methods[] = {
        {0, "select * from (select ADRESSEN.TESNR, DUP.N - 1 as C, ADRESSEN.ADRESSE, "
            "ADRESSEN.FIRMA, ADRESSEN.ABTEILUNG, ADRESSEN.VORNAME, ADRESSEN.NAME from ADRESSEN "
            "join (select VORNAME as K1, NAME as K2, count(*) as N from ADRESSEN where VORNAME "
            "is not null and NAME is not null and (ADRESSEN.PRIVAT = 0) group by VORNAME, NAME "
            "having count(*) > 1) DUP on DUP.K1 = ADRESSEN.VORNAME and DUP.K2 = ADRESSEN.NAME "
            "where ADRESSEN.VORNAME is not null and ADRESSEN.VORNAME <> ' ' and ADRESSEN.NAME is "
            "not null and ADRESSEN.NAME <> ' ' and not ((coalesce(ADRESSEN.VORNAME, '') in ('', "
            "' ') and length(coalesce(ADRESSEN.VORNAME, '')) < 2) and (coalesce(ADRESSEN.NAME, "
            "'') in ('', ' ') and length(coalesce(ADRESSEN.NAME, '')) < 2)) and (ADRESSEN.PRIVAT "
            "= 0) union all select ADRESSEN.TESNR, DUP.N - case when ADRESSEN.VORNAME = DUP.K1 "
            "and ADRESSEN.NAME = DUP.K2 then 1 else 0 end as C, ADRESSEN.ADRESSE, "
            "ADRESSEN.FIRMA, ADRESSEN.ABTEILUNG, ADRESSEN.VORNAME, ADRESSEN.NAME from ADRESSEN "
            "join (select VORNAME as K1, NAME as K2, count(*) as N from ADRESSEN where VORNAME "
            "is not null and NAME is not null and (VORNAME = '' or NAME = '') and "
            "(ADRESSEN.PRIVAT = 0) group by VORNAME, NAME) DUP on DUP.K1 = case when "
            "ADRESSEN.VORNAME is null or ADRESSEN.VORNAME = ' ' then '' else ADRESSEN.VORNAME "
            "end and DUP.K2 = case when ADRESSEN.NAME is null or ADRESSEN.NAME = ' ' then '' "
            "else ADRESSEN.NAME end where (ADRESSEN.VORNAME is null or ADRESSEN.VORNAME = ' ' or "
            "ADRESSEN.NAME is null or ADRESSEN.NAME = ' ') and not ((coalesce(ADRESSEN.VORNAME, "
            "'') in ('', ' ') and length(coalesce(ADRESSEN.VORNAME, '')) < 2) and "
            "(coalesce(ADRESSEN.NAME, '') in ('', ' ') and length(coalesce(ADRESSEN.NAME, '')) < "
            "2)) and DUP.N - case when ADRESSEN.VORNAME = DUP.K1 and ADRESSEN.NAME = DUP.K2 then "
            "1 else 0 end > 0 and (ADRESSEN.PRIVAT = 0)) CANDIDATES order by ADRESSE, TESNR"},
        {1, "select * from (select ADRESSEN.TESNR, DUP.N - 1 as C, ADRESSEN.ADRESSE, "
            "ADRESSEN.FIRMA, ADRESSEN.ABTEILUNG, ADRESSEN.VORNAME, ADRESSEN.NAME from ADRESSEN "
            "join (select VORNAME as K1, NAME as K2, ORT as K3, count(*) as N from ADRESSEN "
            "where VORNAME is not null and NAME is not null and ORT is not null and "
            "(ADRESSEN.PRIVAT = 0) group by VORNAME, NAME, ORT having count(*) > 1) DUP on "
            "DUP.K1 = ADRESSEN.VORNAME and DUP.K2 = ADRESSEN.NAME and DUP.K3 = ADRESSEN.ORT "
            "where ADRESSEN.VORNAME is not null and ADRESSEN.VORNAME <> ' ' and ADRESSEN.NAME is "
            "not null and ADRESSEN.NAME <> ' ' and ADRESSEN.ORT is not null and ADRESSEN.ORT <> "
            "' ' and not ((coalesce(ADRESSEN.VORNAME, '') in ('', ' ') and "
            "length(coalesce(ADRESSEN.VORNAME, '')) < 2) and (coalesce(ADRESSEN.NAME, '') in "
            "('', ' ') and length(coalesce(ADRESSEN.NAME, '')) < 2)) and (ADRESSEN.PRIVAT = 0) "
            "union all select ADRESSEN.TESNR, DUP.N - case when ADRESSEN.VORNAME = DUP.K1 and "
            "ADRESSEN.NAME = DUP.K2 and ADRESSEN.ORT = DUP.K3 then 1 else 0 end as C, "
            "ADRESSEN.ADRESSE, ADRESSEN.FIRMA, ADRESSEN.ABTEILUNG, ADRESSEN.VORNAME, "
            "ADRESSEN.NAME from ADRESSEN join (select VORNAME as K1, NAME as K2, ORT as K3, "
            "count(*) as N from ADRESSEN where VORNAME is not null and NAME is not null and ORT "
            "is not null and (VORNAME = '' or NAME = '' or ORT = '') and (ADRESSEN.PRIVAT = 0) "
            "group by VORNAME, NAME, ORT) DUP on DUP.K1 = case when ADRESSEN.VORNAME is null or "
            "ADRESSEN.VORNAME = ' ' then '' else ADRESSEN.VORNAME end and DUP.K2 = case when "
            "ADRESSEN.NAME is null or ADRESSEN.NAME = ' ' then '' else ADRESSEN.NAME end and "
            "DUP.K3 = case when ADRESSEN.ORT is null or ADRESSEN.ORT = ' ' then '' else "
            "ADRESSEN.ORT end where (ADRESSEN.VORNAME is null or ADRESSEN.VORNAME = ' ' or "
            "ADRESSEN.NAME is null or ADRESSEN.NAME = ' ' or ADRESSEN.ORT is null or "
            "ADRESSEN.ORT = ' ') and not ((coalesce(ADRESSEN.VORNAME, '') in ('', ' ') and "
            "length(coalesce(ADRESSEN.VORNAME, '')) < 2) and (coalesce(ADRESSEN.NAME, '') in "
            "('', ' ') and length(coalesce(ADRESSEN.NAME, '')) < 2)) and DUP.N - case when "
            "ADRESSEN.VORNAME = DUP.K1 and ADRESSEN.NAME = DUP.K2 and ADRESSEN.ORT = DUP.K3 then "
            "1 else 0 end > 0 and (ADRESSEN.PRIVAT = 0)) CANDIDATES order by ADRESSE, TESNR"},
        {2, "select * from (select ADRESSEN.TESNR, DUP.N - 1 as C, ADRESSEN.ADRESSE, "
            "ADRESSEN.FIRMA, ADRESSEN.ABTEILUNG, ADRESSEN.VORNAME, ADRESSEN.NAME from ADRESSEN "
            "join (select VORNAME as K1, NAME as K2, FIRMA as K3, count(*) as N from ADRESSEN "
            "where VORNAME is not null and NAME is not null and FIRMA is not null and "
            "(ADRESSEN.PRIVAT = 0) group by VORNAME, NAME, FIRMA having count(*) > 1) DUP on "
            "DUP.K1 = ADRESSEN.VORNAME and DUP.K2 = ADRESSEN.NAME and DUP.K3 = ADRESSEN.FIRMA "
            "where ADRESSEN.VORNAME is not null and ADRESSEN.VORNAME <> ' ' and ADRESSEN.NAME is "
            "not null and ADRESSEN.NAME <> ' ' and ADRESSEN.FIRMA is not null and ADRESSEN.FIRMA "
            "<> ' ' and not ((coalesce(ADRESSEN.VORNAME, '') in ('', ' ') and "
            "length(coalesce(ADRESSEN.VORNAME, '')) < 2) and (coalesce(ADRESSEN.NAME, '') in "
            "('', ' ') and length(coalesce(ADRESSEN.NAME, '')) < 2)) and (ADRESSEN.PRIVAT = 0) "
            "union all select ADRESSEN.TESNR, DUP.N - case when ADRESSEN.VORNAME = DUP.K1 and "
            "ADRESSEN.NAME = DUP.K2 and ADRESSEN.FIRMA = DUP.K3 then 1 else 0 end as C, "
            "ADRESSEN.ADRESSE, ADRESSEN.FIRMA, ADRESSEN.ABTEILUNG, ADRESSEN.VORNAME, "
            "ADRESSEN.NAME from ADRESSEN join (select VORNAME as K1, NAME as K2, FIRMA as K3, "
            "count(*) as N from ADRESSEN where VORNAME is not null and NAME is not null and "
            "FIRMA is not null and (VORNAME = '' or NAME = '' or FIRMA = '') and "
            "(ADRESSEN.PRIVAT = 0) group by VORNAME, NAME, FIRMA) DUP on DUP.K1 = case when "
            "ADRESSEN.VORNAME is null or ADRESSEN.VORNAME = ' ' then '' else ADRESSEN.VORNAME "
            "end and DUP.K2 = case when ADRESSEN.NAME is null or ADRESSEN.NAME = ' ' then '' "
            "else ADRESSEN.NAME end and DUP.K3 = case when ADRESSEN.FIRMA is null or "
            "ADRESSEN.FIRMA = ' ' then '' else ADRESSEN.FIRMA end where (ADRESSEN.VORNAME is "
            "null or ADRESSEN.VORNAME = ' ' or ADRESSEN.NAME is null or ADRESSEN.NAME = ' ' or "
            "ADRESSEN.FIRMA is null or ADRESSEN.FIRMA = ' ') and not "
            "((coalesce(ADRESSEN.VORNAME, '') in ('', ' ') and length(coalesce(ADRESSEN.VORNAME, "
            "'')) < 2) and (coalesce(ADRESSEN.NAME, '') in ('', ' ') and "
            "length(coalesce(ADRESSEN.NAME, '')) < 2)) and DUP.N - case when ADRESSEN.VORNAME = "
            "DUP.K1 and ADRESSEN.NAME = DUP.K2 and ADRESSEN.FIRMA = DUP.K3 then 1 else 0 end > 0 "
            "and (ADRESSEN.PRIVAT = 0)) CANDIDATES order by ADRESSE, TESNR"},
        {3, "select * from (select ADRESSEN.TESNR, DUP.N - 1 as C, ADRESSEN.ADRESSE, "
            "ADRESSEN.FIRMA, ADRESSEN.ABTEILUNG, ADRESSEN.VORNAME, ADRESSEN.NAME from ADRESSEN "
            "join (select VORNAME as K1, NAME as K2, STRASSE as K3, count(*) as N from ADRESSEN "
            "where VORNAME is not null and NAME is not null and STRASSE is not null and "
            "(ADRESSEN.PRIVAT = 0) group by VORNAME, NAME, STRASSE having count(*) > 1) DUP on "
            "DUP.K1 = ADRESSEN.VORNAME and DUP.K2 = ADRESSEN.NAME and DUP.K3 = ADRESSEN.STRASSE "
            "where ADRESSEN.VORNAME is not null and ADRESSEN.VORNAME <> ' ' and ADRESSEN.NAME is "
            "not null and ADRESSEN.NAME <> ' ' and ADRESSEN.STRASSE is not null and "
            "ADRESSEN.STRASSE <> ' ' and not ((coalesce(ADRESSEN.VORNAME, '') in ('', ' ') and "
            "length(coalesce(ADRESSEN.VORNAME, '')) < 2) and (coalesce(ADRESSEN.NAME, '') in "
            "('', ' ') and length(coalesce(ADRESSEN.NAME, '')) < 2)) and (ADRESSEN.PRIVAT = 0) "
            "union all select ADRESSEN.TESNR, DUP.N - case when ADRESSEN.VORNAME = DUP.K1 and "
            "ADRESSEN.NAME = DUP.K2 and ADRESSEN.STRASSE = DUP.K3 then 1 else 0 end as C, "
            "ADRESSEN.ADRESSE, ADRESSEN.FIRMA, ADRESSEN.ABTEILUNG, ADRESSEN.VORNAME, "
            "ADRESSEN.NAME from ADRESSEN join (select VORNAME as K1, NAME as K2, STRASSE as K3, "
            "count(*) as N from ADRESSEN where VORNAME is not null and NAME is not null and "
            "STRASSE is not null and (VORNAME = '' or NAME = '' or STRASSE = '') and "
            "(ADRESSEN.PRIVAT = 0) group by VORNAME, NAME, STRASSE) DUP on DUP.K1 = case when "
            "ADRESSEN.VORNAME is null or ADRESSEN.VORNAME = ' ' then '' else ADRESSEN.VORNAME "
            "end and DUP.K2 = case when ADRESSEN.NAME is null or ADRESSEN.NAME = ' ' then '' "
            "else ADRESSEN.NAME end and DUP.K3 = case when ADRESSEN.STRASSE is null or "
            "ADRESSEN.STRASSE = ' ' then '' else ADRESSEN.STRASSE end where (ADRESSEN.VORNAME is "
            "null or ADRESSEN.VORNAME = ' ' or ADRESSEN.NAME is null or ADRESSEN.NAME = ' ' or "
            "ADRESSEN.STRASSE is null or ADRESSEN.STRASSE = ' ') and not "
            "((coalesce(ADRESSEN.VORNAME, '') in ('', ' ') and length(coalesce(ADRESSEN.VORNAME, "
            "'')) < 2) and (coalesce(ADRESSEN.NAME, '') in ('', ' ') and "
            "length(coalesce(ADRESSEN.NAME, '')) < 2)) and DUP.N - case when ADRESSEN.VORNAME = "
            "DUP.K1 and ADRESSEN.NAME = DUP.K2 and ADRESSEN.STRASSE = DUP.K3 then 1 else 0 end > "
            "0 and (ADRESSEN.PRIVAT = 0)) CANDIDATES order by ADRESSE, TESNR"},
    };
    CIOAdressen table(db.get());
    // Compared character by character, so a change of wording or spacing in the builder needs the
    // same change here. The clause set in SetUp must appear in both the grouping and the outer
    // part of each half, four times in all.
    for (const auto& m : methods)
        EXPECT_EQ(table.DuplicateCandidatesSql(&login, m.kind).toStdString(), m.sql) << m.kind;
}

// TEST_P cases run only through an instantiation of their suite, so this line has to stay with
// them.
TES_DB_TEST_SUITE(DuplicateSearchTest);

} // namespace DuplicateSearchTestLocal
