// The lists a user picks a name from, read by their table objects on every backend: each comes
// in German dictionary order (ä as a, ß as ss, case aside), as the address list sorts names,
// not in the byte order of the database.

#include "address/IOAttribute.h"
#include "address/IOGVArtikel.h"
#include "admin/AdminGruppen.h"
#include "admin/IOAdminUser.h"
#include "lookup/IOAbteilungen.h"
#include "lookup/IOAnreden.h"
#include "lookup/IOBAnreden.h"
#include "lookup/IOBerufe.h"
#include "lookup/IOPositionen.h"
#include "lookup/IOTitel.h"
#include "lookup/IOZusaetze.h"
#include "output/IOAFormate.h"
#include "output/IOEtiketten.h"
#include "output/IOPrinter.h"
#include "postal/IOLandDaten.h"
#include "testing/GermanNames.h"
#include "testing/LookupTestFixture.h"

#include <functional>

namespace {

class PickListOrderTest : public LookupTest {};

// The names of a two-column list (number, name) as it hands them out.
template <class Keys, class Read> QStringList NamesOf(Read read) {
    // The key type is a parameter because some lists number their rows unsigned and others signed.
    // The keys are read and dropped, since only the order of the names counts.
    Keys keys;
    QStringList names;
    read(&keys, &names);
    return names;
}

TEST_P(PickListOrderTest, EveryPickListComesInGermanDictionaryOrder) {
    CExDatabase* d = db.get();
    using Numbers = QList<uint32_t>;
    using Ints = QList<int32_t>;
    // One pick list: how to put a row into its table and how to read the names back. The table
    // name must be the third word of the insert, followed by a blank, because the loop below cuts
    // it out there.
    struct List {
        const char* name;
        // The row of number n and name t; "%1" the number, "%2" the name as a literal.
        const char* insert;
        // Each reader captures by reference the database pointer of this test, so it may run only
        // while the test does.
        std::function<QStringList()> read;
    };
    const List lists[] = {
        {"countries", "insert into LKZL (ID, LAND) values ('K%1', %2)",
         [&] {
             // The keys are texts here, as the insert builds them from a K and the number.
             QStringList keys, names;
             CIOLandDaten(d, &login).List1(&keys, &names, true);
             return names;
         }},
        {"salutations", "insert into VGANREDEN (ANREDENR, ANREDEBEZ, BANR) values (%1, %2, 0)",
         [&] {
             Ints numbers, letters;
             QStringList names;
             CIOAnreden(d).BulkList(&numbers, &letters, &names);
             return names;
         }},
        {"salutations, one by one",
         "insert into VGANREDEN (ANREDENR, ANREDEBEZ, BANR) values (%1, %2, 0)",
         [&] { return NamesOf<Numbers>([&](auto* k, auto* n) { CIOAnreden(d).List(k, n); }); }},
        {"letter salutations", "insert into VGBRIEFANREDEN (BANR, BABEZ) values (%1, %2)",
         [&] { return NamesOf<Ints>([&](auto* k, auto* n) { CIOBAnreden(d).BulkList(k, n); }); }},
        {"professions", "insert into VGBERUFE (BERUFNR, BERUFBEZ) values (%1, %2)",
         [&] { return NamesOf<Ints>([&](auto* k, auto* n) { CIOBerufe(d).BulkList(k, n); }); }},
        {"positions", "insert into VGPOSITIONEN (POSITIONNR, POSITIONBEZ) values (%1, %2)",
         [&] { return NamesOf<Ints>([&](auto* k, auto* n) { CIOPositionen(d).BulkList(k, n); }); }},
        {"positions for the formatter",
         "insert into VGPOSITIONEN (POSITIONNR, POSITIONBEZ) values (%1, %2)",
         [&] {
             Ints numbers;
             // The formatter's read fills eleven further lists beside the names. They have to be
             // passed, but nothing here looks at them.
             QStringList names, other[11];
             CIOPositionen(d).BulkRead(&numbers, &names, &other[0], &other[1], &other[2], &other[3],
                                       &other[4], &other[5], &other[6], &other[7], &other[8],
                                       &other[9], &other[10]);
             return names;
         }},
        {"titles", "insert into VGTITEL (TITELNR, TITELKURZBEZ) values (%1, %2)",
         [&] {
             Ints numbers;
             // The order is checked on the short form, which is the one the insert fills.
             QStringList shortForms, longForms;
             CIOTitel(d).BulkList(&numbers, &shortForms, &longForms);
             return shortForms;
         }},
        {"titles for the formatter", "insert into VGTITEL (TITELNR, TITELKURZBEZ) values (%1, %2)",
         [&] {
             // This read returns whole records, so the names are picked from them in the order
             // they came.
             QList<CTitel> rows;
             CIOTitel(d).ReadAll(&rows);
             QStringList names;
             for (const CTitel& row : rows)
                 names << row.TitelKurzBez;
             return names;
         }},
        {"name suffixes", "insert into VGZUSATZ (ZUSATZNR, ZUSATZBEZ) values (%1, %2)",
         [&] { return NamesOf<Ints>([&](auto* k, auto* n) { CIOZusaetze(d).BulkList(k, n); }); }},
        {"departments", "insert into VGABTEILUNGEN (ABTNR, ABTBEZ) values (%1, %2)",
         [&] {
             return NamesOf<Ints>([&](auto* k, auto* n) { CIOAbteilungen(d).BulkList(k, n); });
         }},
        {"attributes", "insert into ATTRIBUTE (ATTRNR, ATTRBEZ, ATTRLEVEL) values (%1, %2, 0)",
         [&] {
             Ints numbers;
             QStringList names;
             CIOAttribute(d).BulkListNames(&numbers, &names);
             return names;
         }},
        {"groups", "insert into ADMINGRUPPE (GRUPPENR, GRUPPEBEZ) values (%1, %2)",
         [&] {
             return NamesOf<Numbers>(
                 [&](auto* k, auto* n) { CAdminGruppen(d, &login).List(k, n); });
         }},
        {"users", "insert into ADMINUSER (USERNR, VOLLERNAME) values (%1, %2)",
         [&] {
             return NamesOf<Numbers>(
                 [&](auto* k, auto* n) { CIOAdminUser(d, &login).List2(k, n); });
         }},
        {"users without a label printer",
         "insert into ADMINUSER (USERNR, VOLLERNAME) values (%1, %2)",
         [&] {
             // The names come before the numbers in this call, so NamesOf, which passes the keys
             // first, does not fit.
             QStringList names;
             Numbers numbers;
             CIOPrinter(d).ListUsersWithoutPrinter(1, &names, &numbers);
             return names;
         }},
        {"output formats", "insert into AUSFORMATE (FORMATNR, FORMATBEZ) values (%1, %2)",
         [&] {
             QStringList names;
             CIOAFormate(d, &login).List(&names, 0);
             return names;
         }},
        {"label sheets",
         "insert into LABELS (LABELNR, BEZ, ENDLOS, ANZSPALTEN, ZEILENPROSEITE, USERNR) values "
         "(%1, %2, 0, 2, 8, -1)",
         [&] {
             // The inserted sheets carry USERNR -1, and a read that passes 7 must still list them
             // all.
             return NamesOf<Numbers>([&](auto* k, auto* n) { CIOEtiketten(d).List(k, n, 7); });
         }},
        {"gift articles", "insert into GVARTIKEL (ARTNR, BEZ) values (%1, %2)",
         [&] { return NamesOf<Numbers>([&](auto* k, auto* n) { CIOGVArtikel(d).List(k, n); }); }},
    };

    // The expected order comes from a fixed list of numbers, each looked up among the names. No
    // collation of the test's own takes part, so it cannot repeat an error of the code it checks.
    QStringList expected;
    for (int nr : kGermanOrder)
        for (const GermanName& name : kGermanNames)
            if (name.tesNr == nr)
                expected << QString::fromUtf8(name.name);
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        const QString insert = QString::fromLatin1(list.insert);
        // Splitting at blanks, word 0 is insert, word 1 is into and word 2 is the table: "insert
        // into LKZL (ID, LAND)" gives LKZL.
        const QString table = insert.section(QLatin1Char(' '), 2, 2);
        // Several lists share a table, such as the two for titles, so the rows of the one before
        // have to go first, or each name would be listed twice.
        Exec(QStringLiteral("delete from ") + table);
        // Both places are filled by one call of arg, so a percent sign inside a name would not be
        // taken for a place marker.
        for (const GermanName& name : kGermanNames)
            Exec(
                insert.arg(QString::number(name.tesNr), db->Literal(QString::fromUtf8(name.name))));
        QStringList names = list.read();
        // Blanks around a name are not the subject here, so they are cut before comparing.
        for (QString& name : names)
            name = name.trimmed();
        EXPECT_EQ(names, expected);
    }
}

// Another stock's SQLite data source written by hand may lack our extension and with it the
// German collation: its lists still come whole, in the built-in order, with no error.
TEST_P(PickListOrderTest, AnSqliteSourceWithoutTheExtensionStillListsEveryName) {
    // The other backends bring their own collation, so the case exists on SQLite alone.
    if (!db->GetDBMSName().startsWith(QLatin1String("SQLite")))
        GTEST_SKIP() << "only an SQLite data source can lack the extension";
    // Rows that the fixture may have put there would show up in the lists beside the expected
    // names.
    Exec(QStringLiteral("delete from ADMINUSER"));
    Exec(QStringLiteral("delete from LKZL"));
    QStringList expected;
    for (const GermanName& name : kGermanNames) {
        const QString literal = db->Literal(QString::fromUtf8(name.name));
        Exec(QStringLiteral("insert into ADMINUSER (USERNR, VOLLERNAME) values (%1, %2)")
                 .arg(QString::number(name.tesNr), literal));
        Exec(QStringLiteral("insert into LKZL (ID, LAND) values ('K%1', %2)")
                 .arg(QString::number(name.tesNr), literal));
        expected << QString::fromUtf8(name.name);
    }
    // Both sides are sorted the same way before they are compared, so this test checks that every
    // name is there and leaves the order open.
    expected.sort();
    // A second connection to the same database, opened by driver name and file alone. It borrows
    // the text table of the fixture's connection, which it does not own.
    CExDatabase plain;
    plain.m_pTexts = db->m_pTexts;
    ASSERT_TRUE(
        plain.OpenEx(QStringLiteral("DRIVER={SQLite3};Database=%1").arg(db->GetDatabaseName()),
                     CDatabase::noOdbcDialog));
    // Makes sure that the premise holds: the collation is missing on the plain connection and
    // present on the fixture's. Without this the test could pass while checking nothing new.
    ASSERT_FALSE(plain.HasSqliteCollation(QStringLiteral("GERMAN")));
    EXPECT_TRUE(db->HasSqliteCollation(QStringLiteral("GERMAN")));

    QList<uint32_t> numbers;
    QStringList users;
    // Both reads run on the plain connection, so a statement that names the German collation
    // regardless would fail here.
    CIOAdminUser(&plain, &login).List2(&numbers, &users);
    QStringList keys, countries;
    CIOLandDaten(&plain, &login).List1(&keys, &countries, true);
    for (QStringList* names : {&users, &countries}) {
        for (QString& name : *names)
            name = name.trimmed();
        names->sort();
        EXPECT_EQ(*names, expected);
    }
}

} // namespace

TES_DB_TEST_SUITE(PickListOrderTest);
