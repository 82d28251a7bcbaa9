// The other lookup table objects: letter salutations, professions, name suffixes, titles,
// positions and communication kinds. Each writes, reads and lists its own columns; the cases
// below also hold what each does beyond the salutations.

#include "SqlTrace.h"
#include "lookup/IOBAnreden.h"
#include "lookup/IOBerufe.h"
#include "lookup/IOKommMedien.h"
#include "lookup/IOPositionen.h"
#include "lookup/IOTitel.h"
#include "lookup/IOZusaetze.h"
#include "testing/LookupTestFixture.h"

namespace {

// Exercises each lookup table object against a database supplied by the fixture, checking what the
// object returns, what lands in the columns and which messages appear. Cases that write through an
// object take its lock under the login's full name first, since Add with a new number and Modify
// are refused otherwise. MakeNew then prepares a record, the case fills in the remaining fields,
// and Add or Modify stores it before Read, List or a bulk call brings it back. Replies to expected
// messages are queued in services.messages beforehand, and Shown() collects what appeared, so an
// empty Shown() proves a silent run.
class IOLookupTablesTest : public LookupTest {};

TEST_P(IOLookupTablesTest, LetterSalutationKeepsItsPlaces) {
    CIOBAnreden table(db.get());
    ASSERT_EQ(table.Lock(login.GetVollerName()), 1);
    CBAnrede record;
    table.MakeNew(&record, QStringLiteral("Sehr geehrte Frau"), &login);
    // The eight numbers all differ, and still do once Nachname becomes 8, so two places swapped in
    // Add, Modify or Read change the list compared below.
    record.Anrede = 1;
    record.Vorname = 0;
    record.Nachname = 3;
    record.Position = 2;
    record.Kurztitel1 = 4;
    record.Langtitel1 = 5;
    record.Kurztitel2 = 6;
    record.Langtitel2 = 7;
    ASSERT_EQ(table.Add(&record, true), 1);
    // Add has left the new key 1 in the record, so Modify finds its row without a Read in between.
    // Only two fields change here; the other seven must come through the update as they were.
    record.Nachname = 8;
    record.BABez = QStringLiteral("Sehr geehrte Frau Dr.");
    EXPECT_EQ(table.Modify(&record), 1);

    CBAnrede read;
    ASSERT_EQ(table.Read(1, &read), 0);
    EXPECT_EQ(read.BABez, "Sehr geehrte Frau Dr.");
    EXPECT_EQ((QList<int>{read.Anrede, read.Vorname, read.Nachname, read.Position, read.Kurztitel1,
                          read.Langtitel1, read.Kurztitel2, read.Langtitel2}),
              (QList<int>{1, 0, 8, 2, 4, 5, 6, 7}));

    QList<int32_t> keys;
    QStringList names;
    table.BulkList(&keys, &names);
    EXPECT_EQ(keys, (QList<int32_t>{1}));
    EXPECT_EQ(names, (QStringList{"Sehr geehrte Frau Dr."}));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IOLookupTablesTest, ProfessionsAreListedByName) {
    CIOBerufe table(db.get());
    ASSERT_EQ(table.Lock(login.GetVollerName()), 1);
    // The names go in against the alphabet and get the keys 1, 2 and 3, so a list sorted by key or
    // by insertion cannot pass for one sorted by name.
    for (const char* name : {"Zahnärztin", "Bäcker", "Architekt"}) {
        CBeruf record;
        table.MakeNew(&record, QString::fromUtf8(name), &login);
        ASSERT_GT(table.Add(&record, true), 0) << name;
    }
    QList<uint32_t> keys;
    QStringList names;
    // 100 is SQL_NO_DATA: List fetches until the rows run out, so this is its normal end and not a
    // failure.
    EXPECT_EQ(table.List(&keys, &names), 100);
    EXPECT_EQ(keys, (QList<uint32_t>{3, 2, 1}));
    EXPECT_EQ(names, (QStringList{"Architekt", "Bäcker", "Zahnärztin"}));

    // BulkList fills signed keys where List fills unsigned ones; the order has to be the same in
    // both.
    QList<int32_t> bulkKeys;
    QStringList bulkNames;
    table.BulkList(&bulkKeys, &bulkNames);
    EXPECT_EQ(bulkKeys, (QList<int32_t>{3, 2, 1}));
    EXPECT_EQ(bulkNames, names);

    // Another user took the lock over: the writer is refused.
    SetLockHolder("VGBERUFE", "Bernd Other");
    CBeruf record;
    // Reading needs no lock, so this succeeds although another user holds it by now.
    ASSERT_EQ(table.Read(2, &record), 0);
    record.BerufBez = QStringLiteral("Konditor");
    services.messages.Answer(IDOK);
    EXPECT_EQ(table.Modify(&record), 0);
    EXPECT_EQ(Shown(), QStringList{Msg(337)});
    // The value is fetched straight from the table, which proves that the refused Modify wrote
    // nothing and did not merely return 0.
    EXPECT_EQ(Value("SELECT BERUFBEZ FROM VGBERUFE WHERE BERUFNR = 2"), "Bäcker");
}

TEST_P(IOLookupTablesTest, SuffixReadReportsUnderItsOwnContext) {
    CIOZusaetze table(db.get());
    ASSERT_EQ(table.Lock(login.GetVollerName()), 1);
    CZusatz record;
    table.MakeNew(&record, QStringLiteral("sen."), &login);
    // MakeNew leaves the separator empty, so a caller sets it after MakeNew and before Add.
    EXPECT_TRUE(record.GetrenntMit.isEmpty());
    record.GetrenntMit = QStringLiteral("_");
    ASSERT_EQ(table.Add(&record, true), 1);

    CZusatz read;
    ASSERT_EQ(table.Read(1, &read), 0);
    EXPECT_EQ(read.ZusatzBez, "sen.");
    EXPECT_EQ(read.GetrenntMit, "_");
    // The record still holds "sen." from the read before. A key without a row must clear it,
    // otherwise a caller that ignores the 100 would go on with the former suffix.
    EXPECT_EQ(table.Read(2, &read), 100);
    EXPECT_TRUE(read.ZusatzBez.isEmpty());
    EXPECT_TRUE(read.GetrenntMit.isEmpty());
    EXPECT_EQ(read.ZusatzNr, 0);

    // Without its table the next statement fails. That gives a negative result, which tells an
    // error apart from the 100 of a missing row.
    Exec("DROP TABLE VGZUSATZ");
    services.messages.Answer(IDNO);
    EXPECT_LT(table.Read(1, &read), 0);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().at(0).contains("CIOZusaetze::List1")) << Shown().at(0).toStdString();
}

TEST_P(IOLookupTablesTest, TitlesCutAtTheShortFormAndBulkListFillsEmptyLongForms) {
    CIOTitel table(db.get());
    ASSERT_EQ(table.Lock(login.GetVollerName()), 1);
    CTitel record;
    const QString longText = QStringLiteral("Professorin Doktor h.c.XY");
    ASSERT_EQ(longText.size(), 25);
    // The short form holds 20 characters. The text has 25, so the message names 5 as the excess,
    // and the first 19 characters plus a star fill the width exactly.
    EXPECT_EQ(table.MakeNew(&record, longText, &login), Msg(812, {longText, "5"}) + "\n");
    EXPECT_EQ(record.TitelKurzBez, longText.left(19) + "*");
    EXPECT_TRUE(record.TitelLangBez.isEmpty());
    EXPECT_EQ(record.TitelStatus, 0);
    ASSERT_EQ(table.Add(&record, true), 1);

    // The same record is used again: MakeNew puts it back to a new one, so nothing of the first
    // title reaches the second row.
    table.MakeNew(&record, QStringLiteral("Dr."), &login);
    record.TitelLangBez = QStringLiteral("Doktor");
    record.TitelStatus = 2;
    ASSERT_EQ(table.Add(&record, true), 2);

    CTitel read;
    ASSERT_EQ(table.Read(2, &read), 0);
    EXPECT_EQ(read.TitelKurzBez, "Dr.");
    EXPECT_EQ(read.TitelLangBez, "Doktor");
    EXPECT_EQ(read.TitelStatus, 2);

    QList<int32_t> keys;
    QStringList shortForms, longForms;
    table.BulkList(&keys, &shortForms, &longForms);
    EXPECT_EQ(keys, (QList<int32_t>{2, 1}));
    EXPECT_EQ(shortForms, (QStringList{"Dr.", longText.left(19) + "*"}));
    // The first title was stored without a long form, and BulkList puts its short form there
    // instead. ReadAll does not do this: there an empty long form stays empty.
    EXPECT_EQ(longForms, (QStringList{"Doktor", longText.left(19) + "*"}));
}

TEST_P(IOLookupTablesTest, PositionsReadWithFlagsAndBulkReadEveryColumn) {
    CIOPositionen table(db.get());
    // The 7 here and the "stale" below stand for leftovers of an earlier call. BulkRead on an
    // empty table must remove both, as its lists are parallel and an old entry would shift the
    // rows against each other.
    QList<int32_t> numbers{7};
    QStringList lists[12];
    auto bulkRead = [&] {
        return table.BulkRead(&numbers, &lists[0], &lists[1], &lists[2], &lists[3], &lists[4],
                              &lists[5], &lists[6], &lists[7], &lists[8], &lists[9], &lists[10],
                              &lists[11]);
    };
    lists[3] << "stale";
    // BulkRead reports 0 even without any row, unlike List, which ends with 100.
    EXPECT_EQ(bulkRead(), 0);
    EXPECT_TRUE(numbers.isEmpty());
    for (const QStringList& list : lists)
        EXPECT_TRUE(list.isEmpty());

    CPosition record;
    EXPECT_EQ(table.Read(4, &record), 100);
    // The six flags are joined in the order first name, last name, short title 1, long title 1,
    // short title 2, long title 2. A missing row leaves each of them at "n" and not empty, so code
    // that tests the flags still finds a valid value.
    EXPECT_EQ(record.MitVorname + record.MitNachname + record.MitKurztitel1 + record.MitLangtitel1 +
                  record.MitKurztitel2 + record.MitLangtitel2,
              "nnnnnn");
    EXPECT_TRUE(record.PositionBez.isEmpty());

    ASSERT_EQ(table.Lock(login.GetVollerName()), 1);
    EXPECT_TRUE(table.MakeNew(&record, QStringLiteral("Geschäftsführer"), &login).isEmpty());
    EXPECT_EQ(record.PositionBez, "Geschäftsführer");
    EXPECT_TRUE(record.PosGebBez.isEmpty());
    EXPECT_EQ(record.MitVorname + record.MitLangtitel2, "nn");
    record.PosGebBez = QStringLiteral("Geschäftsführender Gesellschafter");
    // Flags two and four are switched on, which gives "njnjnn" in the joined order when the row is
    // read back.
    record.MitNachname = QStringLiteral("j");
    record.MitLangtitel1 = QStringLiteral("j");
    ASSERT_EQ(table.Add(&record, true), 1);
    // These two get the keys 2 and 3. By name the order becomes 2, 1, 3, which puts the changed
    // position in the middle of every list below.
    for (const char* name : {"Abteilungsleiter", "Vorstand"}) {
        table.MakeNew(&record, QString::fromUtf8(name), &login);
        ASSERT_GT(table.Add(&record, true), 0);
    }

    ASSERT_EQ(table.Read(1, &record), 0);
    EXPECT_EQ(record.PosGebBez, "Geschäftsführender Gesellschafter");
    EXPECT_EQ(record.MitVorname + record.MitNachname + record.MitKurztitel1 + record.MitLangtitel1 +
                  record.MitKurztitel2 + record.MitLangtitel2,
              "njnjnn");
    // Switching on the first flag as well lets the bulk read show the modified state: lists[2] has
    // its "j" at index 1 only because of this Modify.
    record.MitVorname = QStringLiteral("j");
    EXPECT_EQ(table.Modify(&record), 1);

    EXPECT_EQ(bulkRead(), 0);
    EXPECT_EQ(numbers, (QList<int32_t>{2, 1, 3}));
    EXPECT_EQ(lists[0], (QStringList{"Abteilungsleiter", "Geschäftsführer", "Vorstand"}));
    EXPECT_EQ(lists[1], (QStringList{"", "Geschäftsführender Gesellschafter", ""}));
    EXPECT_EQ(lists[2], (QStringList{"n", "j", "n"}));
    EXPECT_EQ(lists[3], (QStringList{"n", "j", "n"}));
    EXPECT_EQ(lists[5], (QStringList{"n", "j", "n"}));
    // The last four lists carry one entry for each row too, so an index found in numbers is valid
    // in them.
    for (int c = 8; c < 12; ++c)
        EXPECT_EQ(lists[c].size(), 3) << c;
    EXPECT_EQ(lists[8].value(1), "Anna Admin");

    QList<int32_t> keys;
    QStringList names;
    table.BulkList(&keys, &names);
    EXPECT_EQ(keys, numbers);
    EXPECT_EQ(names, lists[0]);
}

TEST_P(IOLookupTablesTest, CommunicationKindsTakeKeysUpTo25AndListByPriority) {
    CIOKommMedien table(db.get());
    ASSERT_EQ(table.Lock(login.GetVollerName()), 1);
    CKommMedium record;
    const QString name45 = QStringLiteral("Telefon der Zweigstelle in Mönchengladbach Os");
    ASSERT_EQ(name45.size(), 45);
    // The name holds 40 characters: 45 are given, 5 are too many, and 39 plus a star remain.
    EXPECT_EQ(table.MakeNew(&record, name45, &login), Msg(812, {name45, "5"}) + "\n");
    EXPECT_EQ(record.KommBez, name45.left(39) + "*");
    // MakeNew sets the priority to 25, so a caller who wants another place in the list assigns it
    // afterwards.
    EXPECT_EQ(record.KommPrior, 25);
    EXPECT_EQ(record.KommStatus, 0);
    EXPECT_EQ(record.KommFest, "1");
    EXPECT_EQ(record.KommCheck, 1);
    EXPECT_EQ(record.AktUser, -1);

    // Keys 1 to 24 in use, priorities falling with the key.
    for (int key = 1; key <= 24; ++key) {
        table.MakeNew(&record, QStringLiteral("Art %1").arg(key), &login);
        record.KommNr = key;
        // Key 1 gets priority 99 and key 24 gets 76, so sorting by priority turns the key order
        // round.
        record.KommPrior = 100 - key;
        ASSERT_EQ(table.Add(&record, false), key);
    }
    table.MakeNew(&record, QStringLiteral("E-Mail"), &login);
    record.KommPrior = 1;
    record.KommStatus = 1;
    // With 1 to 24 taken, 25 is the smallest free key and also the last one this table gives out.
    EXPECT_EQ(table.Add(&record, true), 25);

    CKommMedium read;
    ASSERT_EQ(table.Read(25, &read), 0);
    EXPECT_EQ(read.KommBez, "E-Mail");
    EXPECT_EQ(read.KommStatus, 1);
    EXPECT_EQ(read.AktUser, -1);
    EXPECT_EQ(read.KommFest, "1");
    read.KommFest = QStringLiteral("0");
    // Raising the priority from 1 to 3 keeps this kind in front, as the next lowest is 76 under
    // key 24. The list therefore starts 25, 24, 23 and ends with key 1 at 99.
    read.KommPrior = 3;
    EXPECT_EQ(table.Modify(&read), 1);

    QList<uint32_t> keys;
    QStringList names;
    EXPECT_EQ(table.List(&keys, &names), 100);
    ASSERT_EQ(keys.size(), 25);
    EXPECT_EQ(keys.mid(0, 3), (QList<uint32_t>{25, 24, 23}));
    EXPECT_EQ(keys.last(), 1u);
    EXPECT_EQ(names.first(), "E-Mail");

    // A full table gives no key and no message.
    EXPECT_EQ(table.Add(&record, true), -2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM KOMMUNIKATION"), "25");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();

    // The table is still full, yet the result is now 0 with message 337 and not -2: the refusal
    // for the lock comes before the answer about free keys.
    SetLockHolder("KOMMUNIKATION", "Bernd Other");
    services.messages.Answer(IDOK);
    EXPECT_EQ(table.Add(&record, true), 0);
    EXPECT_EQ(Shown(), QStringList{Msg(337)});
}

// The rows of a table as the one-by-one read (ListIds, then Read of each key) gives them and
// as ReadAll gives them, each row as a text.
template <class Record, class Table, class Text>
void ExpectReadAllAsOneByOne(Table& table, Text rowText, const QStringList& expected) {
    QList<uint32_t> keys;
    table.ListIds(&keys);
    QStringList oneByOne;
    for (uint32_t key : keys) {
        // A new record for each key, so that no text of the row before can remain in a field that
        // Read leaves alone.
        Record record;
        if (table.Read(int(key), &record) == 0)
            oneByOne << rowText(record);
    }
    int statements = 0;
    // The observer counts the statements of ReadAll alone: it is set after the one-by-one reads.
    // It holds a reference to a local variable and must be removed before this function returns,
    // or a later statement would write to a dead counter.
    SqlTrace::SetObserver([&statements](const QByteArray&) { ++statements; });
    QList<Record> rows;
    const int rc = table.ReadAll(&rows);
    SqlTrace::SetObserver({});
    EXPECT_EQ(rc, SQL_NO_DATA);
    EXPECT_EQ(statements, 1);
    QStringList all;
    for (const Record& record : rows)
        all << rowText(record);
    // Comparing with the one-by-one rows shows that both ways agree; comparing with the expected
    // text shows that they are not wrong in the same way.
    EXPECT_EQ(all, oneByOne);
    EXPECT_EQ(all, expected);
}

// The formatter takes these three tables at every logon by ReadAll: every row whole, in the
// order List gives and as Read gives it, in one statement. A NULL text after a row that held
// one stays empty.
TEST_P(IOLookupTablesTest, ReadAllGivesEachRowAsReadDoesInListOrderByOneStatement) {
    const QString audit =
        QStringLiteral("'Anna', '01.12.2026 00:00:00', 'Anna', '01.12.2026 00:00:00'");
    // The rows go in by plain SQL, which needs no lock. Keys and insertion order both differ from
    // the name order 1, 7, 3.
    for (const char* row :
         {"3, 'Sehr geehrter Herr', 0, 0, 4, 1, 0, 2, 3, 0", "1, 'Hallo', 1, 2, 0, 0, 0, 0, 0, 0",
          "7, 'Sehr geehrte Frau', 0, 0, 4, 1, 5, 2, 3, 6"})
        Exec(QStringLiteral("insert into VGBRIEFANREDEN (BANR, BABEZ, ANREDE, VORNAME, NACHNAME, "
                            "POSITION, KURZTITEL1, LANGTITEL1, KURZTITEL2, LANGTITEL2, "
                            "CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) values (%1, %2)")
                 .arg(QLatin1String(row), audit));
    // By name the NULL of "Prof." comes directly after "Dr." with its "Doktor", so a text buffer
    // that is not emptied between rows would show "Doktor" under key 2.
    for (const char* row :
         {"4, 'Dr.', 'Doktor', 2", "2, 'Prof.', NULL, 1", "9, 'Dipl.-Ing.', 'Diplomingenieur', 0"})
        Exec(QStringLiteral("insert into VGTITEL (TITELNR, TITELKURZBEZ, TITELLANGBEZ, "
                            "TITELSTATUS, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) "
                            "values (%1, %2)")
                 .arg(QLatin1String(row), audit));
    // The same trap for the separator: "sen." with NULL follows "jun." with "_".
    for (const char* row : {"5, 'jun.', '_'", "6, 'sen.', NULL", "1, 'jr.', ','"})
        Exec(QStringLiteral("insert into VGZUSATZ (ZUSATZNR, ZUSATZBEZ, GETRENNTMIT, CREATEUSER, "
                            "CREATEDATE, MODIFYUSER, MODIFYDATE) values (%1, %2)")
                 .arg(QLatin1String(row), audit));

    const auto n = [](int number) { return QString::number(number); };
    CIOBAnreden rules(db.get());
    // Only the record type is named; the types of the table and of the row text follow from the
    // arguments.
    ExpectReadAllAsOneByOne<CBAnrede>(
        rules,
        [&](const CBAnrede& r) {
            return QStringList{n(r.BANr),       r.BABez,         n(r.Anrede),     n(r.Vorname),
                               n(r.Nachname),   n(r.Position),   n(r.Kurztitel1), n(r.Langtitel1),
                               n(r.Kurztitel2), n(r.Langtitel2), r.CreateUser,    r.ModifyDate}
                .join('|');
        },
        {"1|Hallo|1|2|0|0|0|0|0|0|Anna|01.12.2026 00:00:00",
         "7|Sehr geehrte Frau|0|0|4|1|5|2|3|6|Anna|01.12.2026 00:00:00",
         "3|Sehr geehrter Herr|0|0|4|1|0|2|3|0|Anna|01.12.2026 00:00:00"});
    CIOTitel titles(db.get());
    ExpectReadAllAsOneByOne<CTitel>(
        titles,
        [&](const CTitel& r) {
            return QStringList{n(r.TitelNr), r.TitelKurzBez, r.TitelLangBez, n(r.TitelStatus)}.join(
                '|');
        },
        {"9|Dipl.-Ing.|Diplomingenieur|0", "4|Dr.|Doktor|2", "2|Prof.||1"});
    CIOZusaetze suffixes(db.get());
    ExpectReadAllAsOneByOne<CZusatz>(
        suffixes,
        [&](const CZusatz& r) {
            return QStringList{n(r.ZusatzNr), r.ZusatzBez, r.GetrenntMit}.join('|');
        },
        {"1|jr.|,", "5|jun.|_", "6|sen.|"});
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

} // namespace

// TEST_P only defines the cases; googletest runs them once the suite is instantiated with its
// parameters.
TES_DB_TEST_SUITE(IOLookupTablesTest);
