// Saving an address as the address sheet does, on every backend: a new address with its code,
// companion rows, notes and documents; a variant and what the rights let it take; a change with
// its pending notes, documents, privacy releases and the contact history of its attribute
// changes; a change that someone else stored first (nothing written); a write that fails part
// way (nothing of it stays); and the postcode pairs that the stored address teaches the list.

#include "address/AddressSave.h"
#include "AddressTestFixture.h"
#include "WriteTransaction.h"
#include "address/IOAdressen.h"
#include "history/IODatenschutz.h"
#include "history/IOInfoData.h"

#include <QElapsedTimer>

namespace AddressSaveTestLocal {

const QString kZeros = QString(CAdresse::AttributesPerColumn, QLatin1Char('0'));

// Flags of the first attributes followed by zeros up to 500.
QString Flags(const QString& head) {
    return head + QString(CAdresse::AttributeCount - head.size(), QLatin1Char('0'));
}

CAddressSave::PendingNote Note(const char* state, int nr, const QString& text) {
    CAddressSave::PendingNote row;
    row.state = QString::fromLatin1(state);
    row.note.NOTIZNR = nr;
    row.note.NOTIZ1 = text;
    return row;
}

CAddressSave::PendingDocument Document(const char* state, int nr, const QString& file) {
    CAddressSave::PendingDocument row;
    row.state = QString::fromLatin1(state);
    row.document.DOKNR = nr;
    row.document.FILENAME = file;
    return row;
}

} // namespace AddressSaveTestLocal

using namespace AddressSaveTestLocal;

class AddressSaveTest : public AddressWriteTest {
protected:
    static CAdresse Sample(const QString& name, const QString& code) {
        CAdresse a;
        a.Reset();
        a.ADRESSE = CIOAdressen::StoredCode(code);
        a.VORNAME = QStringLiteral("Jürgen");
        a.NAME = name;
        a.STRASSE = QStringLiteral("Hauptstraße 1");
        a.LANDKENNUNG = QStringLiteral("D");
        a.PLZ = QStringLiteral("50667");
        a.ORT = QStringLiteral("Köln");
        a.KOMM1 = QStringLiteral("eins");
        a.BANK1 = QStringLiteral("Spaß\\Bank");
        a.LOKAL = 1;
        a.DATUM1 = QStringLiteral("20200101");
        a.SetAttribute(1, QLatin1Char('1'));
        return a;
    }

    // A stored address, as another program wrote it.
    long Store(const QString& name, const QString& code) {
        CAdresse a = Sample(name, code);
        return CIOAdressen(db.get()).AddNew(&a, &login);
    }

    CAdresse Stored(long tesNr) {
        CAdresse a;
        CIOAdressen(db.get()).Read(tesNr, &a);
        return a;
    }

    // What the sheet hands over for a change of the stored address, which it opened with its
    // lock.
    CAddressSave::Input Change(long tesNr) {
        CAddressSave::Input input;
        input.change = AddressChange::Changed;
        CAdresse loaded = Stored(tesNr);
        EXPECT_EQ(CIOAdressen(db.get()).LockAdresseForUser(&loaded, &login, true), 1);
        input.record = input.loaded = loaded;
        input.loadedTesNr = input.tesNr = tesNr;
        input.attrFlags = input.loadedAttrFlags = loaded.ATTRNR1 + loaded.ATTRNR2;
        input.login = &login;
        return input;
    }

    CAddressSave::Input New(const QString& code) {
        CAddressSave::Input input;
        input.change = AddressChange::Created;
        input.record.Reset();
        input.record.ADRESSE = code;
        input.record.NAME = QStringLiteral("Neu");
        input.attrFlags = Flags(QStringLiteral("01"));
        input.login = &login;
        return input;
    }

    int Count(const QString& sql) { return Value(sql).toInt(); }
    int Rows(const char* table, long tesNr) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TESNR = %2")
                         .arg(QString::fromLatin1(table), QString::number(tesNr)));
    }
};

namespace AddressSaveTestLocal {
struct NewCodeCase {
    const char* name;
    const char* entered;
    long tesNr;
    const char* stored; // numbers right-aligned in 18
    bool kept;
};
} // namespace AddressSaveTestLocal

TEST_P(AddressSaveTest, ANewAddressGetsTheNextNumberAFreeCodeItsCompanionRowsNotesAndDocuments) {
    ASSERT_EQ(Store(QStringLiteral("Erste"), QStringLiteral("5")), 1);
    // In this order: each new address is the newest, from whose code the next one counts.
    const NewCodeCase cases[] = {
        {"code of another address", "5", 2, "                 6", false},
        {"empty code", "", 3, "                 7", true},
        {"free code of letters", "ABC", 4, "ABC", true},
    };
    for (const NewCodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CAddressSave::Input input = New(QString::fromLatin1(c.entered));
        // A new address has only new rows: a changed one is inserted too, a removed one is not.
        input.notes = {Note("N", 1, QStringLiteral("neu")), Note("A", 2, QStringLiteral("auch")),
                       Note("L", 3, QStringLiteral("weg"))};
        input.documents = {Document("NT", 4, QStringLiteral("brief.odt")),
                           Document("A", 7, QStringLiteral("fax.odt"))};

        const CAddressSave::Result result = CAddressSave(db.get()).Save(input);

        ASSERT_EQ(result.outcome, CAddressSave::Outcome::Written)
            << Shown().join('|').toStdString();
        EXPECT_EQ(result.tesNr, c.tesNr);
        EXPECT_EQ(result.codeKept, c.kept);
        EXPECT_EQ(result.stored.TESNR, c.tesNr);
        EXPECT_EQ(result.stored.ADRESSE, QString::fromLatin1(c.stored));
        EXPECT_EQ(result.stored.NAME, QStringLiteral("Neu"));
        EXPECT_EQ(result.stored.ATTRNR1, Flags(QStringLiteral("01")).left(250));
        EXPECT_EQ(StripBlanked(result.stored.CREATEUSER), QStringLiteral("Anna Admin"));
        EXPECT_EQ(result.stored.CREATEDATE.size(), 14);
        for (const char* table : {"TESKOMM", "TESBANK", "TESATTR"})
            EXPECT_EQ(Rows(table, c.tesNr), 1) << table;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM USERLOG WHERE LOGACTION = 'A' AND "
                                       "TESNR = %1")
                            .arg(c.tesNr)),
                  1);
        EXPECT_EQ(Rows("TESNOTIZ", c.tesNr), 2);
        EXPECT_EQ(Value(QStringLiteral("SELECT CreateUser FROM TESNOTIZ WHERE TESNR = %1 AND "
                                       "NOTIZNR = 2")
                            .arg(c.tesNr)),
                  "Anna Admin");
        // The documents take the address's next numbers, whatever the page proposed.
        EXPECT_EQ(Value(QStringLiteral("SELECT DOKNR FROM TESDOKS WHERE TESNR = %1 AND FILENAME "
                                       "= 'fax.odt'")
                            .arg(c.tesNr)),
                  "2");
        EXPECT_EQ(Rows("TESDOKS", c.tesNr), 2);
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

namespace AddressSaveTestLocal {
struct VariantCase {
    const char* name;
    bool rights; // communication, local mark and attributes alike
};
} // namespace AddressSaveTestLocal

TEST_P(AddressSaveTest, AVariantIsANewAddressWithTheCodeAndWhatTheRightsLetItTake) {
    const VariantCase cases[] = {{"no rights", false}, {"all rights", true}};
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(c.name);
        const long from = Store(QStringLiteral("Original"), QStringLiteral("X"));
        CAddressSave::Input input = Change(from);
        input.change = AddressChange::Variant;
        input.record.VORNAME = QStringLiteral("Zweite");
        input.attrFlags = Flags(QStringLiteral("11"));
        input.variantKomm = input.variantLocal = input.variantAttributes = c.rights;
        // Notes and documents stay with the address they were written for.
        input.notes = {Note("N", 1, QStringLiteral("nicht hier"))};
        input.documents = {Document("N", 1, QStringLiteral("nicht.odt"))};

        const CAddressSave::Result result = CAddressSave(db.get()).Save(input);

        ASSERT_EQ(result.outcome, CAddressSave::Outcome::Written)
            << Shown().join('|').toStdString();
        ASSERT_EQ(result.tesNr, from + 1);
        const CAdresse variant = Stored(result.tesNr);
        EXPECT_EQ(variant.VORNAME, QStringLiteral("Zweite"));
        EXPECT_EQ(variant.ADRESSE, Stored(from).ADRESSE);
        for (const QString* date :
             {&variant.DATUM1, &variant.DATUM2, &variant.DATUM3, &variant.DATUM4})
            EXPECT_EQ(*date, QStringLiteral("99991231"));
        EXPECT_EQ(variant.KOMM1, c.rights ? QStringLiteral("eins") : QString());
        EXPECT_EQ(variant.LOKAL, c.rights ? 1 : 0);
        EXPECT_EQ(variant.ATTRNR1, c.rights ? Flags(QStringLiteral("11")).left(250) : kZeros);
        EXPECT_EQ(Rows("TESNOTIZ", result.tesNr) + Rows("TESDOKS", result.tesNr), 0);
        // The address it was made from is as it was, and free again.
        const CAdresse original = Stored(from);
        EXPECT_EQ(original.VORNAME, QStringLiteral("Jürgen"));
        EXPECT_EQ(original.DATUM1, QStringLiteral("20200101"));
        EXPECT_TRUE(StripBlanked(original.SEMAPHORE).trimmed().isEmpty())
            << original.SEMAPHORE.toStdString();
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(AddressSaveTest, AChangeWritesTheRecordItsPendingRowsPrivacyReleasesAndAttributeHistory) {
    const long tesNr = Store(QStringLiteral("Alt"), QStringLiteral("1"));
    Exec("INSERT INTO TESNOTIZ (TESNR, NOTIZNR, NOTIZ1) VALUES (1, 1, 'bleibt'), (1, 2, 'geht')");
    Exec("INSERT INTO TESDOKS (TESNR, DOKNR, FILENAME) VALUES (1, 1, 'alt.odt')");
    login.SetDatenschutz(1);
    login.SetAdmin(0);
    CInfoData events(&login, db.get(), CTesCommonObj::NoRowLocks, 40000000);
    CIODatenschutz privacy(&login, db.get(), CTesCommonObj::NoRowLocks, 400000000);

    CAddressSave::Input input = Change(tesNr);
    input.record.NAME = QStringLiteral("Neumann-O'Brien");
    input.record.KOMM2 = QStringLiteral("neu@example.org");
    input.record.BANK1 = QStringLiteral("Sparkasse Hamm");
    // Loaded 1 and 4, now 1, 2 and 3: 2 and 3 come, 4 goes. Attribute 3 has no name in the
    // list: it is not told.
    input.loadedAttrFlags = Flags(QStringLiteral("1001"));
    input.attrFlags = Flags(QStringLiteral("111"));
    input.events = &events;
    input.process = 4;
    input.attrNumbers = {1, 2, 4};
    input.attrNames = {QStringLiteral("Kunde"), QStringLiteral("Presse"),
                       QStringLiteral("Lieferant")};
    input.notes = {Note("A", 1, QStringLiteral("geändert")), Note("L", 2, QString()),
                   Note("N", 3, QStringLiteral("dazu"))};
    input.documents = {Document("L", 1, QStringLiteral("alt.odt")),
                       Document("N", 1, QStringLiteral("neu.odt"))};
    input.privacyDates = {1, 1, 0, 0};
    input.privacyKomm = QList<int>(CIODatenschutz::KommFields, 0);
    input.privacyKomm[1] = 1;
    input.privacy = &privacy;

    const CAddressSave::Result result = CAddressSave(db.get()).Save(input);

    ASSERT_EQ(result.outcome, CAddressSave::Outcome::Written) << Shown().join('|').toStdString();
    const CAdresse stored = Stored(tesNr);
    EXPECT_EQ(result.stored.NAME, stored.NAME);
    EXPECT_EQ(stored.NAME, QStringLiteral("Neumann-O'Brien"));
    EXPECT_EQ(stored.KOMM2, QStringLiteral("neu@example.org"));
    EXPECT_EQ(stored.BANK1, QStringLiteral("Sparkasse Hamm"));
    EXPECT_EQ(stored.ATTRNR1, Flags(QStringLiteral("111")).left(250));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM USERLOG WHERE LOGACTION = 'M' AND TESNR = 1"), 1);
    EXPECT_EQ(Value("SELECT NOTIZ1 FROM TESNOTIZ WHERE TESNR = 1 AND NOTIZNR = 1"), "geändert");
    EXPECT_EQ(Value("SELECT NOTIZ1 FROM TESNOTIZ WHERE TESNR = 1 AND NOTIZNR = 2"), "<none>");
    EXPECT_EQ(Value("SELECT NOTIZ1 FROM TESNOTIZ WHERE TESNR = 1 AND NOTIZNR = 3"), "dazu");
    EXPECT_EQ(Value("SELECT FILENAME FROM TESDOKS WHERE TESNR = 1"), "neu.odt");
    EXPECT_EQ(Value("SELECT DETAILS FROM INFODATA WHERE TESNR = 1 AND TYPE = 26"), "'Presse', ");
    EXPECT_EQ(Value("SELECT DETAILS FROM INFODATA WHERE TESNR = 1 AND TYPE = 27"), "'Lieferant', ");
    EXPECT_EQ(Value("SELECT VORGANG FROM INFODATA WHERE TESNR = 1 AND TYPE = 27"), "4");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM INFODATA"), 2);
    // Marked fields that hold a value: DATUM1 (DATUM2 is empty) and KOMM2.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DATENSCHUTZ WHERE NR = 1 AND TESNR = 1 AND FELDNR IN "
                    "(45, 202)"),
              "2");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DATENSCHUTZ"), 2);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();

    // A second save of the same sheet is no conflict with its own first one.
    input.loaded = result.stored;
    input.record = result.stored;
    input.record.NAME = QStringLiteral("Neumann");
    input.loadedAttrFlags = input.attrFlags;
    input.notes.clear();
    input.documents.clear();
    EXPECT_EQ(CAddressSave(db.get()).Save(input).outcome, CAddressSave::Outcome::Written);
    EXPECT_EQ(Stored(tesNr).NAME, QStringLiteral("Neumann"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM INFODATA"), 2);
}

namespace AddressSaveTestLocal {
struct ConflictCase {
    const char* name;
    const char* statement; // what another user stores after the load of address 1
    long tesNr;            // the number the sheet works on
    CAddressSave::Outcome outcome;
};
} // namespace AddressSaveTestLocal

TEST_P(AddressSaveTest, AChangeStoredByAnotherUserAfterTheLoadIsNotOverwritten) {
    using Outcome = CAddressSave::Outcome;
    const ConflictCase cases[] = {
        {"name", "UPDATE ADRESSEN SET NAME = 'Fremd' WHERE TESNR = 1", 1,
         Outcome::ChangedMeanwhile},
        {"communication entry", "UPDATE TESKOMM SET KOMM5 = 'fremd' WHERE TESNR = 1", 1,
         Outcome::ChangedMeanwhile},
        {"attributes", "UPDATE TESATTR SET ATTRNR2 = '1' WHERE TESNR = 1", 1,
         Outcome::ChangedMeanwhile},
        {"unequal numbers", "UPDATE ADRESSEN SET APLZ = APLZ WHERE TESNR = 1", 2,
         Outcome::ChangedMeanwhile},
        {"lock time only", "UPDATE ADRESSEN SET INUSE = '01.01.2026 00:00:00' WHERE TESNR = 1", 1,
         Outcome::Written},
    };
    for (const ConflictCase& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM ADRESSEN");
        Exec("DELETE FROM TESKOMM");
        Exec("DELETE FROM TESBANK");
        Exec("DELETE FROM TESATTR");
        Exec("DELETE FROM USERLOG");
        ASSERT_EQ(Store(QStringLiteral("Eins"), QStringLiteral("1")), 1);
        ASSERT_EQ(Store(QStringLiteral("Zwei"), QStringLiteral("2")), 2);
        CAddressSave::Input input = Change(1);
        input.tesNr = c.tesNr;
        input.record.NAME = QStringLiteral("Meins");
        input.notes = {Note("N", 1, QStringLiteral("meine"))};
        Exec(QString::fromLatin1(c.statement));
        const CAdresse theirs = Stored(1);
        const CAdresse other = Stored(2);
        const int logs = Count("SELECT COUNT(*) FROM USERLOG");

        const CAddressSave::Result result = CAddressSave(db.get()).Save(input);

        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.written.NAME, QStringLiteral("Meins"));
        if (c.outcome == Outcome::Written) {
            EXPECT_EQ(Stored(1).NAME, QStringLiteral("Meins"));
            continue;
        }
        EXPECT_EQ(result.stored.NAME, theirs.NAME);
        EXPECT_EQ(result.stored.KOMM5, theirs.KOMM5);
        EXPECT_EQ(result.numbersDiffer, c.tesNr != 1);
        EXPECT_EQ(result.overwritten.TESNR, c.tesNr != 1 ? 2 : 0);
        const CAdresse now = Stored(1);
        EXPECT_EQ(now.NAME, theirs.NAME);
        EXPECT_EQ(now.KOMM5, theirs.KOMM5);
        EXPECT_EQ(now.ATTRNR2, theirs.ATTRNR2);
        EXPECT_EQ(Stored(2).NAME, other.NAME);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM TESNOTIZ"), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM USERLOG"), logs);
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(AddressSaveTest, AWriteThatFailsPartWayLeavesTheStoredDataAsItWas) {
    const long tesNr = Store(QStringLiteral("Alt"), QStringLiteral("1"));
    CInfoData events(&login, db.get(), CTesCommonObj::NoRowLocks, 40000000);
    for (const AddressChange change : {AddressChange::Changed, AddressChange::Created}) {
        SCOPED_TRACE(int(change));
        CAddressSave::Input input =
            change == AddressChange::Changed ? Change(tesNr) : New(QStringLiteral("9"));
        input.record.NAME = QStringLiteral("Ungespeichert");
        input.attrFlags = Flags(QStringLiteral("01"));
        input.events = &events;
        input.attrNumbers = {2};
        input.attrNames = {QStringLiteral("Kunde")};
        // The second note takes the number of the first: its insert fails after the address
        // and the first note were written.
        input.notes = {Note("N", 9, QStringLiteral("erste")), Note("N", 9, QStringLiteral("x"))};
        const int logs = Count("SELECT COUNT(*) FROM USERLOG");
        // The connection reports the failed insert; no feedback mail.
        services.messages.Answer(IDNO);

        const CAddressSave::Result result = CAddressSave(db.get()).Save(input);

        EXPECT_EQ(result.outcome, CAddressSave::Outcome::Failed);
        EXPECT_EQ(services.messages.Pending(), 0);
        EXPECT_EQ(Stored(tesNr).NAME, QStringLiteral("Alt"));
        EXPECT_EQ(Stored(tesNr).ATTRNR1, Sample(QString(), QString()).ATTRNR1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ADRESSEN"), 1);
        for (const char* table : {"TESKOMM", "TESBANK", "TESATTR"})
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 1) << table;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM TESNOTIZ"), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM INFODATA"), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM USERLOG"), logs);
    }
}

// Another user's transaction holds the rows a save must write and does not end. The save gives
// up within the transaction rule's bound (not after the server's own lock wait of minutes) and
// says so once; a write outside the rule does the same with a single message as well. Nothing
// of either is stored.
// A report tool (a backup, a forgotten console) holds the address's row in a transaction that
// outlasts the server's lock wait. The save waits once and says so; giving the lock back does
// not wait at all; the lock stays the user's, so that he opens the address again, and it goes
// at the next chance once the row is free.
TEST_P(AddressSaveTest, ARowHeldByAnotherSessionIsToldOnceAndKeepsNobodyOut) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "SQLite has no row locks: a second writer waits for the whole file";
    const long tesNr = Store(QStringLiteral("Alt"), QStringLiteral("1"));
    CAdresse other = Sample(QStringLiteral("Andere"), QStringLiteral("3"));
    const long otherNr = CIOAdressen(db.get()).AddNew(&other, &login);
    CAddressSave::Input input = Change(tesNr);
    input.record.NAME = QStringLiteral("Ungespeichert");
    CLogIn bert;
    bert.SetVollerName(QStringLiteral("Bert Busy"));
    std::unique_ptr<CExDatabase> bertDb = OpenConnection(&bert);
    ASSERT_TRUE(bertDb);
    ASSERT_TRUE(bertDb->BeginTrans());
    ASSERT_TRUE(bertDb->SQL_Execute(
        QStringLiteral("SELECT TESNR FROM ADRESSEN WHERE TESNR = %1 FOR UPDATE").arg(tesNr)));
    ASSERT_TRUE(bertDb->SQL_Execute("UPDATE DBINFO SET COUNTER = COUNTER WHERE TABLENAME = "
                                    "'ADRESSEN'"));
    // One lock wait of the server's, not one per attempt (three made nine seconds).
    const qint64 oneWait = CDatabase::kLockWaitSeconds * 1000;
    const QString heldText = Msg(CIOAdressen::HeldMessage, {QStringLiteral("1")});

    services.messages.Answer(IDOK);
    QElapsedTimer clock;
    clock.start();
    const CAddressSave::Result result = CAddressSave(db.get()).Save(input);
    EXPECT_LT(clock.elapsed(), 2 * oneWait);
    EXPECT_EQ(result.outcome, CAddressSave::Outcome::Failed);
    EXPECT_TRUE(db->LastWriteHeld());
    EXPECT_EQ(Shown(), QStringList{heldText});

    CIOAdressen table(db.get());
    CAdresse mine = input.record;
    clock.restart();
    EXPECT_EQ(table.LockAdresseForUser(&mine, &login, false), 0);
    EXPECT_LT(clock.elapsed(), oneWait);
    EXPECT_EQ(login.LocksToReturn, QSet<int32_t>{int32_t(tesNr)});
    CAdresse again = Stored(tesNr);
    EXPECT_EQ(table.LockAdresseForUser(&again, &login, true), 1);
    EXPECT_TRUE(login.LocksToReturn.isEmpty());
    EXPECT_EQ(table.LockAdresseForUser(&again, &login, false), 0);

    // A new address waits on the table's key writers, which Bert holds too: the general text.
    CAdresse added = Sample(QStringLiteral("Neu"), QStringLiteral("2"));
    services.messages.Answer(IDOK);
    clock.restart();
    EXPECT_EQ(table.AddNew(&added, &login), -1);
    EXPECT_LT(clock.elapsed(), 2 * oneWait);
    EXPECT_EQ(Shown(), (QStringList{heldText, Msg(CExDatabase::kHeldMessage)}));
    EXPECT_FALSE(db->IsInTransaction());

    ASSERT_TRUE(bertDb->Rollback());
    EXPECT_EQ(Stored(tesNr).NAME, QStringLiteral("Alt"));
    EXPECT_EQ(StripBlanked(Stored(tesNr).SEMAPHORE), login.GetVollerName());
    // Opening the next address gives the left lock back.
    CAdresse next = Stored(otherNr);
    EXPECT_EQ(table.LockAdresseForUser(&next, &login, true), 1);
    EXPECT_EQ(StripBlanked(Stored(tesNr).SEMAPHORE), QString());
    EXPECT_TRUE(login.LocksToReturn.isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ADRESSEN"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM USERLOG WHERE LOGACTION <> 'A'"), 0);
    EXPECT_EQ(Shown().size(), 2);
}

TEST_P(AddressSaveTest, TheStoredAddressTeachesThePostcodeListOnlyPairsItDoesNotKnow) {
    Exec("INSERT INTO PLZINT (ID, PLZ, ORT) VALUES ('D', '59065', 'Hamm')");
    CAddressSave::Input input = New(QString());
    input.record.LANDKENNUNG = QStringLiteral("D");
    input.record.PLZ = QStringLiteral("50667");
    input.record.ORT = QStringLiteral("Köln");
    input.record.PPLZ = QStringLiteral("59065");
    input.record.PFORT = QStringLiteral("Hamm");
    // A pair without its town is no pair.
    input.record.GPLZ = QStringLiteral("10115");
    input.record.GKORT = QStringLiteral(" ");
    const auto pairs = [this](const char* plz) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM PLZINT WHERE ID = 'D' AND PLZ = '%1'")
                         .arg(QString::fromLatin1(plz)));
    };
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        ASSERT_EQ(CAddressSave(db.get()).Save(input).outcome, CAddressSave::Outcome::Written);
        EXPECT_EQ(pairs("50667"), 1);
        EXPECT_EQ(Value("SELECT ORT FROM PLZINT WHERE PLZ = '50667'"), "Köln");
        EXPECT_EQ(pairs("59065"), 1);
        EXPECT_EQ(pairs("10115"), 0);
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TES_DB_TEST_SUITE(AddressSaveTest);
