// Privacy releases per user, address and field, and the reader of a whole address.

#include "history/IOAdressenVoll.h"
#include "history/IOAkten.h"
#include "history/IODatenschutz.h"
#include "history/IOInfoData.h"
#include "history/IOVerknuepfungen.h"
#include "history/IOVorgaenge.h"
#include "testing/LookupTestFixture.h"

#include <sqlext.h>

namespace {

// Covers who may see a protected field, how releases are saved, listed and deleted, how record
// objects are assigned, and how a whole address is read. A release is a DATENSCHUTZ row with
// SCHUTZ 0 for one user, address and field. CIODatenschutz holds a pointer to the shared login, so
// the tests switch user, administrator flag and privacy table between calls on the same object.
// Fields 45 to 48 are the four dates of an address, and its KOMM fields start at 201.
class PrivacyTest : public LookupTest {
protected:
    // The starting point is an ordinary user with the privacy table in use, the combination in
    // which a release matters. The marks are indexed by field number, hence 203 for KOMM3.
    void SetUp() override {
        LookupTest::SetUp();
        login.SetDatenschutz(1);
        login.SetAdmin(0);
        login.SetUserNr(7);
        marks = QList<int>(751, 0);
        marks[203] = 1; // KOMM3 is of a private kind
    }
    // Probes only user 7 and address 100. Fields without a row fail the comparison with "0" and
    // are left out, so the result lists released fields in ascending order.
    QStringList Releases() {
        QStringList rows;
        for (int field : {45, 46, 47, 48, 201, 202, 203, 204})
            if (Value(QStringLiteral("SELECT SCHUTZ FROM DATENSCHUTZ WHERE NR = 7 AND TESNR = 100"
                                     " AND FELDNR = %1")
                          .arg(QString::number(field))) == "0")
                rows << QString::number(field);
        return rows;
    }
    QList<int> marks;
};

TEST_P(PrivacyTest, AFieldIsShownToAdministratorsAndToUsersWithARelease) {
    Exec("INSERT INTO DATENSCHUTZ (NR, TESNR, FELDNR, SCHUTZ) VALUES (7, 100, 45, 0), "
         "(7, 100, 203, 0)");
    CIODatenschutz privacy(&login, db.get(), CTesCommonObj::NoRowLocks, 400000000);
    // Result 0 means the field may be shown, 1 that it is protected. The marks matter for the KOMM
    // fields only: 202 is unmarked and therefore open to user 8, while date field 45 is protected
    // although its mark is 0 as well.
    const struct {
        int user;
        int admin;
        int table;
        int field;
        int tesNr;
        int schutz;
    } cases[] = {
        {7, 0, 1, 45, 100, 0},  // released
        {8, 0, 1, 45, 100, 1},  // another user
        {7, 0, 1, 45, 101, 1},  // another address
        {7, 0, 1, 46, 100, 1},  // another field
        {8, 1, 1, 46, 100, 0},  // administrator
        {8, 0, 0, 46, 100, 0},  // no privacy table
        {8, 0, 1, 202, 100, 0}, // a kind that is not private: no query
        {8, 0, 1, 203, 100, 1}, {7, 0, 1, 203, 100, 0},
    };
    for (const auto& c : cases) {
        login.SetUserNr(c.user);
        login.SetAdmin(c.admin);
        login.SetDatenschutz(c.table);
        EXPECT_EQ(privacy.GetSchutz(c.field, c.tesNr, 751, marks), c.schutz)
            << c.user << " " << c.admin << " " << c.table << " " << c.field << " " << c.tesNr;
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(PrivacyTest, SavingAnAddressReleasesTheMarkedFieldsThatHoldAValue) {
    CIODatenschutz privacy(&login, db.get(), CTesCommonObj::NoRowLocks, 400000000);
    // Entry i belongs to field 45 + i. Only the first is released: 99991231 and the empty string
    // count as no date, and the fourth has a date but no mark.
    const QStringList dates{"20260101", "99991231", "", "20261224"};
    const QList<int> dateMarks{1, 1, 1, 0};
    // Entry i belongs to field 201 + i, so komm[2] is field 203. The marked komm[3] holds just a
    // blank and counts as empty.
    QStringList komm(25);
    komm[2] = "0221 999";
    komm[3] = " ";
    QList<int> kommMarks(25, 0);
    kommMarks[2] = kommMarks[3] = 1;

    login.SetAdmin(1);
    // 0 means that nothing had to be done: an administrator sees every field anyway, and without
    // the privacy table there is nothing to release.
    EXPECT_EQ(privacy.SaveForAdresse(100, dates, dateMarks, komm, kommMarks), 0);
    login.SetAdmin(0);
    login.SetDatenschutz(0);
    EXPECT_EQ(privacy.SaveForAdresse(100, dates, dateMarks, komm, kommMarks), 0);
    EXPECT_TRUE(Releases().isEmpty());

    login.SetDatenschutz(1);
    // Mark lists of another size count for nothing.
    EXPECT_EQ(privacy.SaveForAdresse(100, dates, {1, 1, 1}, komm, QList<int>(24, 1)), 1);
    EXPECT_TRUE(Releases().isEmpty());
    EXPECT_EQ(privacy.SaveForAdresse(100, dates, dateMarks, komm, kommMarks), 1);
    // Saving the same address again must replace its releases; the count of 2 below would be 4 if
    // rows were added.
    EXPECT_EQ(privacy.SaveForAdresse(100, dates, dateMarks, komm, kommMarks), 1);
    EXPECT_EQ(Releases(), QStringList({"45", "203"}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DATENSCHUTZ"), "2");
    EXPECT_EQ(privacy.GetSchutz(45, 100, 751, marks), 0);
    // The release belongs to the user who saved it, so user 8 still finds the field protected.
    login.SetUserNr(8);
    EXPECT_EQ(privacy.GetSchutz(45, 100, 751, marks), 1);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();

    // A failed insert keeps the release it was to replace.
    login.SetUserNr(7);
    // With the column renamed the new row cannot be inserted. The old release survives only if its
    // removal is undone together with the failed insert.
    Exec("ALTER TABLE DATENSCHUTZ RENAME COLUMN SCHUTZ TO SCHUTZALT");
    services.messages.Answer({IDNO, IDOK, IDNO, IDOK}); // both releases fail
    EXPECT_EQ(privacy.SaveForAdresse(100, dates, dateMarks, komm, kommMarks), -1);
    // Each failure uses up two answers. None left over means that the second release was still
    // tried after the first had failed.
    EXPECT_EQ(services.messages.Pending(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DATENSCHUTZ"), "2");
}

TEST_P(PrivacyTest, ReleasesAreListedReadAndDeletedByField) {
    Exec("INSERT INTO DATENSCHUTZ (NR, TESNR, FELDNR, SCHUTZ) VALUES (7, 101, 203, 0), "
         "(7, 100, 203, 0), (7, 100, 45, 0), (8, 100, 203, 0), (8, 102, 46, 0)");
    CIODatenschutz privacy(&login, db.get(), CTesCommonObj::NoRowLocks, 400000000);
    // The old entry 99 must vanish. Address 100 has two releases of user 7 but is listed once, and
    // the order is ascending, not that of the inserts.
    QList<uint32_t> numbers{99};
    EXPECT_EQ(privacy.ListAdressen(7, &numbers), SQL_NO_DATA);
    EXPECT_EQ(numbers, QList<uint32_t>({100, 101}));
    EXPECT_EQ(privacy.ListFelder(7, 100, &numbers), SQL_NO_DATA);
    EXPECT_EQ(numbers, QList<uint32_t>({45, 203}));
    EXPECT_EQ(privacy.ListFelder(7, 999, &numbers), SQL_NO_DATA);
    EXPECT_TRUE(numbers.isEmpty());

    // ReadFor returns the number of rows found, 0 or 1, and loads the hit into the object's own
    // fields.
    EXPECT_EQ(privacy.ReadFor(7, 101, 203), 1);
    EXPECT_EQ(privacy.TESNR, 101);
    EXPECT_EQ(privacy.FELDNR, 203);
    EXPECT_EQ(privacy.ReadFor(7, 101, 45), 0);

    // With 25 KOMM fields from 201 on, 225 is the last, so 226 lies just past the range; the call
    // reports failure and leaves all five rows.
    EXPECT_FALSE(privacy.DeleteFeld(226));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DATENSCHUTZ"), "5");
    // Deleting by field cuts across users and addresses: the three rows for 203 belong to users 7
    // and 8, which leaves 2 of 5.
    EXPECT_TRUE(privacy.DeleteFeld(203));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DATENSCHUTZ"), "2");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DATENSCHUTZ WHERE FELDNR = 203"), "0");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

// The assignments of the record objects copy their own columns, never the key or the audit
// columns.
TEST_P(PrivacyTest, RecordObjectAssignmentsCopyOnlyTheirOwnColumns) {
    const int limit = 400000000;
    // Gives each source a key, a creator and a change date, so that an assignment copying them
    // would be noticed in the loop at the end.
    auto stamp = [](CTesCommonObj& o, int nr) {
        o.SetNr(nr);
        o.SetCreateUser(QStringLiteral("Ute"));
        o.SetModifyDate(QStringLiteral("01.01.2026"));
    };
    CInfoData event(&login, db.get(), CTesCommonObj::NoRowLocks, limit),
        eventCopy(&login, db.get(), CTesCommonObj::NoRowLocks, limit);
    stamp(event, 5);
    // The numbers all differ, so two columns swapped in the assignment would show up.
    event.TESNR = 3, event.TYPE = 4, event.STUFE = 2, event.USERNR = 9;
    event.SetVorgang(7);
    event.SetDatum("20260101120000");
    event.SetDetails(QStringLiteral("d'é"));
    event.SetKomment(QStringLiteral("k\\"));
    eventCopy = event;
    EXPECT_EQ(QList<int32_t>({eventCopy.TESNR, eventCopy.TYPE, eventCopy.STUFE, eventCopy.USERNR,
                              eventCopy.VORGANG}),
              QList<int32_t>({3, 4, 2, 9, 7}));
    EXPECT_EQ(QStringList({eventCopy.DATUM, eventCopy.DETAILS, eventCopy.KOMMENT}),
              QStringList({"20260101120000", "d'é", "k\\"}));

    CIOVorgang process(&login, db.get(), CTesCommonObj::LockRows, 1000),
        processCopy(&login, db.get(), CTesCommonObj::LockRows, 1000);
    stamp(process, 5);
    process.SetVorgangBez(QStringLiteral("Messe"));
    process.SetDetails(QStringLiteral("Stand 4"));
    processCopy = process;
    EXPECT_EQ(processCopy.GetVorgangBez() + "|" + processCopy.GetDetails(), "Messe|Stand 4");

    CIOAkten file(&login, db.get(), CTesCommonObj::NoRowLocks, limit),
        fileCopy(&login, db.get(), CTesCommonObj::NoRowLocks, limit);
    stamp(file, 5);
    file.SetTesNr(3);
    file.SetAkteBez(QStringLiteral("Akte"));
    fileCopy = file;
    EXPECT_EQ(fileCopy.TESNR, 3);
    EXPECT_EQ(fileCopy.GetAkteBez(), "Akte");

    CIODatenschutz release(&login, db.get(), CTesCommonObj::NoRowLocks, limit),
        releaseCopy(&login, db.get(), CTesCommonObj::NoRowLocks, limit);
    stamp(release, 5);
    release.SetTesNr(3), release.SetFeldNr(203), release.SetSchutz(1);
    releaseCopy = release;
    EXPECT_EQ(QList<int32_t>({releaseCopy.TESNR, releaseCopy.FELDNR, releaseCopy.SCHUTZ}),
              QList<int32_t>({3, 203, 1}));

    CIOVerknuepfungen link(&login, db.get()), linkCopy(&login, db.get());
    stamp(link, 5);
    link.SetLTesNr(4);
    link.SetKomment(QStringLiteral("über"));
    linkCopy = link;
    EXPECT_EQ(linkCopy.LTESNR, 4);
    EXPECT_EQ(linkCopy.KOMMENT, "über");

    // The targets were never stamped, so number, creator and change date must still be as they
    // were on construction. The common base class lets one loop check all five types.
    for (const CTesCommonObj* copy : std::initializer_list<const CTesCommonObj*>{
             &eventCopy, &processCopy, &fileCopy, &releaseCopy, &linkCopy}) {
        EXPECT_EQ(copy->GetNr(), 0);
        EXPECT_TRUE(copy->GetCreateUser().isEmpty());
        EXPECT_TRUE(copy->GetModifyDate().isEmpty());
    }
}

TEST_P(PrivacyTest, TheFullAddressReaderReadsEveryColumnInOneStatement) {
    CIOAdressenVoll full(&login, db.get(), CTesCommonObj::NoRowLocks, 400000000);
    const auto columns = full.Columns();
    // Four audit columns come first, then 94 of the address, beginning with its key at index 4.
    // The assertion is fatal because the lines below index into the list.
    ASSERT_EQ(columns.size(), 4 + 94);
    EXPECT_EQ(columns[0].first, "CREATEUSER");
    EXPECT_EQ(columns[4].first, "TESNR");
    EXPECT_EQ(columns.back(), std::make_pair(QString("ATTRNR2"), 250));

    // Every column a value of its own, each in the table it belongs to.
    QMap<QString, QStringList> names;
    // Names and values are filled in step per table, so the two joined lists of the INSERT match
    // by position. The expected map keeps the raw value, this one its SQL form.
    QMap<QString, QStringList> values;
    QMap<QString, QString> expected;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const auto& [name, width] = columns[i];
        if (name == "TESNR")
            continue;
        // Any column not recognised below goes to ADRESSEN, the audit columns included; a new
        // column of another table needs a branch here, or its insert fails.
        QString table = "ADRESSEN";
        if (name.startsWith("KOMM"))
            table = "TESKOMM";
        else if (name.startsWith("ATTRNR"))
            table = "TESATTR";
        else if (QStringList{"BANK1", "BLZ1", "KONTO1", "BANK2", "BLZ2", "KONTO2", "FILIALEVON",
                             "RABATTF", "RABATTV", "SKONTOF", "SKONTOV", "ZIELF", "ZIELV",
                             "IDNUMMERF", "IDNUMMERV", "SONSTIGES"}
                     .contains(name))
            table = "TESBANK";
        // Width 0 marks a number. In a text the index stands in front, so cutting to the width
        // takes the name first: ATTRNR2 at index 97 with width 250 becomes "97ATTRNR2", and a
        // width of 3 would still leave the 97.
        const QString value =
            width == 0 ? QString::number(1000 + i) : (QString::number(i) + name).left(width);
        names[table] << name;
        values[table] << (width == 0 ? value : db->Literal(value));
        expected[name] = value;
    }
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        Exec(QStringLiteral("INSERT INTO %1 (TESNR, %2) VALUES (100, %3)")
                 .arg(it.key(), it.value().join(", "), values[it.key()].join(", ")));

    // One call has to bring together the rows that the loop above spread over four tables under
    // the same key.
    ASSERT_EQ(full.ReadByKey(100), 1);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(full.Value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(full.Value("TESNR"), "100");
    EXPECT_EQ(full.GetOrt(), expected["ORT"]);
    // Key 0 and a key without a row both give 0 and, as the last check shows, no message.
    EXPECT_EQ(full.ReadByKey(0), 0);
    EXPECT_EQ(full.ReadByKey(101), 0);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TES_DB_TEST_SUITE(PrivacyTest);

} // namespace
