// The salutations' table object, and with it the pattern every lookup table object follows.

#include "lookup/IOAnreden.h"
#include "testing/LookupTestFixture.h"

#include <QRegularExpression>

namespace {

// Rows are set up by AddRow, past the lock and the numbering, and checked through Value where the
// table object itself is under test. That keeps a mistake shared by its reading and writing from
// hiding itself.
class IOAnredenTest : public LookupTest {
protected:
    // Creator and modifier, and their stamps, differ from one another, so columns bound in the
    // wrong order would show. A name of one blank goes in as it is, without Quote, so that the row
    // holds exactly that blank. The letter salutation lands in BANR.
    void AddRow(int key, const QString& name, int letterSalutation = 0) {
        Exec(QStringLiteral("INSERT INTO VGANREDEN (ANREDENR, BANR, ANREDEBEZ, CREATEUSER, "
                            "MODIFYUSER, CREATEDATE, MODIFYDATE) VALUES (%1, %2, '%3', 'Carl "
                            "Creator', 'Mia Modifier', '01.01.2026 08:00:00', "
                            "'02.01.2026 09:00:00')")
                 .arg(QString::number(key), QString::number(letterSalutation),
                      name == " " ? name : db->Quote(name)));
    }
};

TEST_P(IOAnredenTest, ReadsOneRowByKeyAndEmptiesTheRecordOtherwise) {
    AddRow(2, QStringLiteral("Frau"), 7);
    CIOAnreden table(db.get());
    CAnrede record;

    EXPECT_EQ(table.Read(2, &record), 0);
    EXPECT_EQ(record.AnredeNr, 2);
    EXPECT_EQ(record.AnredeBez, "Frau");
    EXPECT_EQ(record.BANr, 7);
    EXPECT_EQ(record.CreateUser, "Carl Creator");
    EXPECT_EQ(record.CreateDate, "01.01.2026 08:00:00");
    EXPECT_EQ(record.ModifyUser, "Mia Modifier");
    EXPECT_EQ(record.ModifyDate, "02.01.2026 09:00:00");

    // 100 is SQL_NO_DATA. The record still held "Frau" from the Read before and must come back
    // empty.
    EXPECT_EQ(table.Read(9, &record), 100);
    EXPECT_EQ(record.AnredeNr, 0);
    EXPECT_EQ(record.BANr, 0);
    EXPECT_TRUE(record.AnredeBez.isEmpty());
    EXPECT_TRUE(record.CreateUser.isEmpty());

    // Key 0 runs no statement at all.
    record.AnredeBez = QStringLiteral("old");
    // Cleared first, because the earlier reads left their statement here; if it is still empty
    // after the call, none was built.
    table.m_szSQL.clear();
    EXPECT_EQ(table.Read(0, &record), 0);
    EXPECT_TRUE(record.AnredeBez.isEmpty());
    EXPECT_TRUE(table.m_szSQL.isEmpty());
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(IOAnredenTest, ListsAndBulkListsOrderedByName) {
    CIOAnreden table(db.get());
    QList<uint32_t> keys{99};
    QStringList names{QStringLiteral("stale")};
    // An empty table ends with 100, and so does the list of four rows below. The code says that
    // the end was reached; whether there were rows is told by the lists.
    EXPECT_EQ(table.List(&keys, &names), 100);
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_TRUE(names.isEmpty());

    AddRow(1, QStringLiteral("Herr"), 1);
    AddRow(2, QStringLiteral("Frau"), 2);
    AddRow(3, QStringLiteral("Firma Müller & Söhne"), 3);
    AddRow(4, QStringLiteral(" "), 0); // one blank stays one blank

    EXPECT_EQ(table.List(&keys, &names), 100);
    // The blank sorts before the letters, then Firma, Frau, Herr. The rows went in as 1 to 4, so
    // neither key order nor insertion order would give this result.
    EXPECT_EQ(keys, (QList<uint32_t>{4, 3, 2, 1}));
    EXPECT_EQ(names, (QStringList{" ", "Firma Müller & Söhne", "Frau", "Herr"}));
    EXPECT_TRUE(table.m_strLastSQL.startsWith("select AnredeNr, AnredeBez from VGAnreden"));

    QList<uint32_t> ids;
    EXPECT_EQ(table.ListIds(&ids), 100);
    EXPECT_EQ(ids, keys);

    QList<int32_t> bulkKeys, letterSalutations;
    QStringList bulkNames;
    // The three lists run in parallel: index 1 is key 3, letter salutation 3 and "Firma Müller &
    // Söhne". A row missing from one of them would shift everything after it.
    table.BulkList(&bulkKeys, &letterSalutations, &bulkNames);
    EXPECT_EQ(bulkKeys, (QList<int32_t>{4, 3, 2, 1}));
    EXPECT_EQ(letterSalutations, (QList<int32_t>{0, 3, 2, 1}));
    EXPECT_EQ(bulkNames, names);
}

TEST_P(IOAnredenTest, ListStopsBeforeANameLongerThanItsColumn) {
    if (Kind() != TestBackend::SQLite)
        GTEST_SKIP() << "only SQLite stores a text longer than its column";
    AddRow(1, QStringLiteral("A"));
    // One character more than the 50 the name column holds.
    AddRow(2, QStringLiteral("B").repeated(51));
    AddRow(3, QStringLiteral("C"));
    CIOAnreden table(db.get());
    QList<uint32_t> keys;
    QStringList names;
    // The cut name ends the list: row 2 is left out and row 3 is not reached. SQL_SUCCEEDED
    // accepts this code as well, so a caller who needs the complete list has to check for
    // SQL_NO_DATA.
    EXPECT_EQ(table.List(&keys, &names), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(keys, (QList<uint32_t>{1}));

    CAnrede record;
    // A single Read with the same code does fill the record, with the first 50 characters.
    EXPECT_EQ(table.Read(2, &record), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(record.AnredeBez, QStringLiteral("B").repeated(50));
}

// The numbers 1, 2 and 4 are taken, so Add has to give 3. The test then follows that record
// through Modify and Read until the lock is returned.
TEST_P(IOAnredenTest, AddTakesTheSmallestFreeNumberUnderTheLock) {
    AddRow(1, QStringLiteral("Herr"));
    AddRow(2, QStringLiteral("Frau"));
    AddRow(4, QStringLiteral("Familie"));
    CIOAnreden table(db.get());
    ASSERT_EQ(table.Lock(login.GetVollerName()), 1);

    CAnrede record;
    EXPECT_TRUE(table.MakeNew(&record, QStringLiteral("Herrn O'Neill \\ Co."), &login).isEmpty());
    // Has to come after MakeNew, which sets BANr back to 0.
    record.BANr = 5;
    EXPECT_EQ(table.Add(&record, true), 3);
    EXPECT_EQ(record.AnredeNr, 3);
    // The record keeps its texts as typed, so that writing it again stores the same name.
    EXPECT_EQ(record.AnredeBez, "Herrn O'Neill \\ Co.");
    // If Add had left the quoted name in the record, this write would quote it a second time and
    // store doubled apostrophes. The Read below, into a fresh record, would show them.
    EXPECT_EQ(table.Modify(&record), 1);

    CAnrede read;
    ASSERT_EQ(table.Read(3, &read), 0);
    EXPECT_EQ(read.AnredeBez, "Herrn O'Neill \\ Co.");
    EXPECT_EQ(read.BANr, 5);
    EXPECT_EQ(read.CreateUser, "Anna Admin");
    EXPECT_EQ(read.ModifyUser, "Anna Admin");
    // The stamp comes from the clock, so its form is tested and not its value.
    EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                    .match(read.CreateDate)
                    .hasMatch())
        << read.CreateDate.toStdString();
    EXPECT_EQ(table.Unlock(login.GetVollerName()), 1);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IOAnredenTest, AddWithItsOwnKeyIgnoresTheLock) {
    SetLockHolder("VGANREDEN", "Bernd Other");
    CIOAnreden table(db.get());
    CAnrede record;
    table.MakeNew(&record, QStringLiteral("Eheleute"), &login);
    // MakeNew resets the number to 0, so the key of one's own has to be set afterwards.
    record.AnredeNr = 17;
    // With false, Add keeps the key in the record and skips the lock check. The departments' Add
    // differs: there false skips the check, but the number is still chosen.
    EXPECT_EQ(table.Add(&record, false), 17);
    EXPECT_EQ(Value("SELECT ANREDEBEZ FROM VGANREDEN WHERE ANREDENR = 17"), "Eheleute");
    EXPECT_TRUE(Shown().isEmpty());
}

// Three attempts are refused: Add and Modify while another user holds the lock, then Modify after
// this user has given it back. Every refusal returns 0, shows message 337 and leaves the row as it
// was.
TEST_P(IOAnredenTest, WritersWithoutTheLockAreRefusedWithMessage337) {
    AddRow(1, QStringLiteral("Herr"));
    CIOAnreden table(db.get());
    CAnrede record;
    table.MakeNew(&record, QStringLiteral("Frau"), &login);

    SetLockHolder("VGANREDEN", "Bernd Other");
    // One prepared answer for each of the three messages.
    services.messages.Answer({IDOK, IDOK, IDOK});
    EXPECT_EQ(table.Add(&record, true), 0);
    // Reading needs no lock. It also replaces the new record with row 1, which the Modify calls
    // below then try to change.
    ASSERT_EQ(table.Read(1, &record), 0);
    record.AnredeBez = QStringLiteral("Herrn");
    record.ModifyUser = login.GetVollerName();
    EXPECT_EQ(table.Modify(&record), 0);
    // A lock taken and released again leaves the writer without it as well.
    SetLockHolder("VGANREDEN", " ");
    // The blank holder set just above means a free table, so the lock can be taken. The Modify
    // after Unlock shows that having held it once is not enough.
    ASSERT_EQ(table.Lock(login.GetVollerName()), 1);
    ASSERT_EQ(table.Unlock(login.GetVollerName()), 1);
    EXPECT_EQ(table.Modify(&record), 0);

    EXPECT_EQ(Shown(), (QStringList{Msg(337), Msg(337), Msg(337)}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VGANREDEN"), "1");
    EXPECT_EQ(Value("SELECT ANREDEBEZ FROM VGANREDEN WHERE ANREDENR = 1"), "Herr");
}

TEST_P(IOAnredenTest, AFailedInsertIsRolledBackAndReported) {
    AddRow(1, QStringLiteral("Herr"));
    CIOAnreden table(db.get());
    CAnrede record;
    table.MakeNew(&record, QStringLiteral("Zweiter Herr"), &login);
    record.AnredeNr = 1; // taken: the insert fails
    // Two messages appear: the first is answered with IDNO, and the second is the one compared
    // below.
    services.messages.Answer({IDNO, IDOK});
    // -1 stands for a failed statement, as against 0 for a refused one.
    EXPECT_EQ(table.Add(&record, false), -1);
    // Add opened a transaction of its own and must have closed it, or later writes would join a
    // transaction that nobody ends.
    EXPECT_FALSE(db->IsInTransaction());
    // value(1) is the second message, and an empty string if there was none, so a missing message
    // fails the comparison without an index error.
    EXPECT_EQ(Shown().value(1), Msg(285));
    EXPECT_EQ(Value("SELECT ANREDEBEZ FROM VGANREDEN WHERE ANREDENR = 1"), "Herr");
}

// Add behaves differently when a transaction is already open: it neither commits on success nor
// rolls back on failure. Ending it here would take from the caller the choice over earlier writes
// in the same transaction.
TEST_P(IOAnredenTest, AWriteJoinsTheCallersTransactionAndLeavesItsEndToTheCaller) {
    CIOAnreden table(db.get());
    CAnrede record;
    table.MakeNew(&record, QStringLiteral("Eheleute"), &login);
    record.AnredeNr = 17;
    ASSERT_TRUE(db->BeginTrans());
    EXPECT_EQ(table.Add(&record, false), 17);
    // Neither committed nor rolled back: the caller's transaction is still open ...
    EXPECT_TRUE(db->IsInTransaction());
    // ... and a failure inside it is reported to the caller, who ends it.
    services.messages.Answer({IDNO});
    // Key 17 was stored a moment ago in this same transaction, so the second insert meets a
    // duplicate and fails.
    EXPECT_EQ(table.Add(&record, false), -1);
    EXPECT_TRUE(db->IsInTransaction());
    ASSERT_TRUE(db->Rollback());
    // The first Add had succeeded. That its row is gone too proves that it was not committed on
    // the way.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VGANREDEN"), "0");
}

TEST_P(IOAnredenTest, MakeNewCutsALongNameWithAStarAndCreatedTextNamesTheAuthors) {
    CIOAnreden table(db.get());
    // The length picks the input text and labels a failure; the other two are the name and the
    // note expected from MakeNew.
    struct Case {
        int length;
        QString stored;
        QString note;
    };
    const QString text50 = QStringLiteral("x").repeated(50);
    // 53 characters for a column of 50: 49 stay, the star fills the 50th place, and the note
    // reports 53 - 50 = 3. The text of exactly 50 stays whole and gives an empty note.
    const QString text53 = QStringLiteral("ä").repeated(53);
    const Case cases[] = {
        {50, text50, QString()},
        {53, QStringLiteral("ä").repeated(49) + "*", Msg(812, {text53, "3"}) + "\n"},
    };
    for (const Case& c : cases) {
        CAnrede record;
        // Values other than 0, so that the checks below prove that MakeNew resets them.
        record.AnredeNr = 5;
        record.BANr = 4;
        const QString note = table.MakeNew(&record, c.length == 50 ? text50 : text53, &login);
        EXPECT_EQ(note, c.note) << c.length;
        EXPECT_EQ(record.AnredeBez, c.stored) << c.length;
        EXPECT_EQ(record.AnredeNr, 0);
        EXPECT_EQ(record.BANr, 0);
        EXPECT_EQ(record.CreateUser, "Anna Admin");
        EXPECT_EQ(record.ModifyUser, "Anna Admin");
        // Both stamps must be equal; two separate readings of the clock could fall into different
        // seconds.
        EXPECT_EQ(record.CreateDate, record.ModifyDate);
    }

    CAnrede record;
    record.CreateUser = QStringLiteral("Carl Creator");
    record.CreateDate = QStringLiteral("01.01.2026 08:00:00");
    record.ModifyUser = QStringLiteral(" ");
    record.ModifyDate = QStringLiteral("02.01.2026 09:00:00");
    // Written out in full and not built with Msg, so a change in the wording of the message fails
    // here as well. The blank modifier leaves nothing before the second slash.
    EXPECT_EQ(table.CreatedText(record),
              "Erstellt:     Carl Creator/01.01.2026 08:00:00\nGeändert: /02.01.2026 09:00:00");
}

} // namespace

TES_DB_TEST_SUITE(IOAnredenTest);
