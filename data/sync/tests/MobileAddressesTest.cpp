// The addresses of a mobile copy: exported by scheme, changed in the copy, merged back into a
// stock on every backend from a copy on SQLite.

#include "Cursor.h"
#include "RefusingTrigger.h"
#include "address/AdressListReader.h"
#include "sync/MobileSyncRecord.h"
#include "testing/CopyTablesFixture.h"

#include <ctime>
#include <optional>
#include <utility>

namespace {

constexpr const char* kKey = "MOB1AnnaAdmin";
constexpr const char* kCheckOut = "01.03.2026 09:00:00";

class MobileAddressesTest : public CopyTablesTest {
protected:
    void SetUp() override {
        CopyTablesTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        OpenSource({});
        login.SetFunktionen(QString(250, '1'));
        login.SetAdmin(0);
        login.SetMobilSemaphore(kKey);
        login.SetMobilInUse2(kCheckOut);
    }

    // An address created on the day before the check-out (or after it, `late`).
    static CMetaAdresse Address(int nr, const QString& name, const QString& creator,
                                bool late = false) {
        CMetaAdresse a;
        a.Reset();
        a.TESNR = nr;
        a.ADRESSE = CIOAdressen::StoredCode(QString::number(100 + nr));
        a.NAME = name;
        a.CREATEUSER = creator;
        a.CREATEDATE = late ? QString("202603021%1").arg(nr, 5, 10, QChar('0'))
                            : QString("202602281%1").arg(nr, 5, 10, QChar('0'));
        a.MODIFYDATE = a.CREATEDATE;
        return a;
    }
    static void Add(CExDatabase* pDB, CLogIn* pLogIn, CMetaAdresse a) {
        CAdressListReader reader(pDB);
        ASSERT_EQ(reader.AddMetaAs(pLogIn, a.TESNR, &a), a.TESNR);
    }
    // The user's own addresses of the names, numbered from 1, checked out by scheme 4.
    void CheckOutOwn(const QStringList& names) {
        QList<int32_t> numbers;
        for (const QString& name : names) {
            numbers << int32_t(numbers.size() + 1);
            Add(db.get(), &login, Address(numbers.last(), name, Me()));
        }
        CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
        record.ExportAddresses(&login, &record.m_first->listReader, &record.m_second->listReader,
                               &record.m_buffers.metaFirst, numbers, 4, {});
    }
    QString MainValue(const QString& sql) {
        QString text;
        db->SQL_FetchString(sql, &text);
        return text.trimmed();
    }
    void RefusedWriteKeepsOnlyThatAddressOut(int count, int refused);
    // The tag of the report line of each number after the re-import began.
    static QMap<QString, QString> Tags(const QStringList& report, const QString& start) {
        QMap<QString, QString> tags;
        QString last;
        bool on = false;
        for (const QString& line : report) {
            if (line == start)
                on = true;
            const QStringList f = line.split('\t');
            if (on && f.size() == 9) {
                last = f[4];
                tags[last] += f[0] + " ";
            } else if (on && f.size() == 2 && f[0].isEmpty() && !last.isEmpty()) {
                // The reason or note that follows a line.
                tags[last] += "(" + f[1] + ") ";
            }
        }
        return tags;
    }
};

TEST_P(MobileAddressesTest, RoundTripOfSchemeFourTakesBackChangesNewAddressesAndDeletes) {
    const QString me = Me();
    Add(db.get(), &login, Address(1, "Geändert", me));
    Add(db.get(), &login, Address(2, "Gelöscht", me));
    Add(db.get(), &login, Address(3, "Gleich", me));
    CMetaAdresse foreign = Address(4, "Fremd", "Bert Berger");
    foreign.PRIVAT = 1;
    Add(db.get(), &login, foreign);

    {
        CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
        QStringList shown;
        record.ExportAddresses(&login, &record.m_first->listReader, &record.m_second->listReader,
                               &record.m_buffers.metaFirst, {1, 2, 3, 4}, 4,
                               [&](const QString& line) { shown << line; });
        ASSERT_EQ(shown.size(), 4);
        EXPECT_TRUE(shown[3].startsWith("* ")) << shown[3].toStdString();
        EXPECT_EQ(
            MainValue(QString("select count(*) from ADRESSEN where SEMAPHORE = '%1'").arg(kKey)),
            "3");
    }

    // In the copy: 1 changed with its code, 2 deleted, two new addresses sharing a code with a
    // note and links between them, the second on a number the stock has.
    auto exec = [&](const QString& sql) {
        ASSERT_TRUE(source->SQL_Execute(sql)) << sql.toStdString();
    };
    exec("update ADRESSEN set NAME = 'Neu im Feld', ADRESSE = '999', MODIFYDATE = "
         "'20260302120000' where TESNR = 1");
    for (const char* table : {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR"})
        exec(QString("delete from %1 where TESNR = 2").arg(table));
    Add(source.get(), &login, Address(20, "Erster Neuer", me, true));
    CMetaAdresse second = Address(21, "Zweiter Neuer", me, true);
    second.ADRESSE = CIOAdressen::StoredCode("120");
    Add(source.get(), &login, second);
    exec("insert into TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) values (20, 1, 'Notiz', "
         "'20260302')");
    exec("insert into TESLINKS (NR, LTESNR) values (20, 21)");
    exec("insert into TESLINKS (NR, LTESNR) values (21, 20)");
    // Another user gives the stock number 21 meanwhile.
    CMetaAdresse office = Address(21, "Im Büro neu", "Bert Berger", true);
    office.CREATEDATE = office.MODIFYDATE = "20260302080000";
    Add(db.get(), &login, office);

    CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
    record.MergeMobileAddresses(&login);
    const QMap<QString, QString> tags = Tags(record.m_mergeReport, texts.GetMsgText(913).trimmed());
    // Overwritten (with the stock's former values, tag and colon), then with what came.
    EXPECT_EQ(tags.value("Geändert"), texts.GetMsgText(904).trimmed() + ": ")
        << record.m_mergeReport.join('\n').toStdString();
    EXPECT_EQ(tags.value("Neu im Feld"), texts.GetMsgText(905).trimmed() + " ");
    EXPECT_EQ(tags.value("Gleich"), texts.GetMsgText(903).trimmed() + " ");
    // Not his to change, and unchanged in the copy: no error.
    EXPECT_EQ(tags.value("Fremd"), texts.GetMsgText(903).trimmed() + " ");
    EXPECT_EQ(tags.value("Erster Neuer"), texts.GetMsgText(907).trimmed() + " ");
    EXPECT_EQ(tags.value("Zweiter Neuer"), texts.GetMsgText(907).trimmed() + " ");

    // The stock: 1 taken over under its old code, 2 gone, 4 as it was, the new ones on new
    // numbers with their note and their links both ways, nothing left locked for the copy.
    EXPECT_EQ(MainValue("select NAME from ADRESSEN where TESNR = 1"), "Neu im Feld");
    EXPECT_EQ(MainValue("select ADRESSE from ADRESSEN where TESNR = 1"), "101");
    EXPECT_EQ(MainValue("select count(*) from ADRESSEN where TESNR = 2"), "0");
    EXPECT_EQ(MainValue("select NAME from ADRESSEN where TESNR = 4"), "Fremd");
    EXPECT_EQ(MainValue("select NAME from ADRESSEN where TESNR = 21"), "Im Büro neu");
    const QString first = MainValue("select TESNR from ADRESSEN where NAME = 'Erster Neuer'");
    const QString other = MainValue("select TESNR from ADRESSEN where NAME = 'Zweiter Neuer'");
    EXPECT_GT(first.toInt(), 21);
    EXPECT_GT(other.toInt(), 21);
    EXPECT_EQ(MainValue("select ADRESSE from ADRESSEN where TESNR = " + first),
              MainValue("select ADRESSE from ADRESSEN where TESNR = " + other));
    EXPECT_EQ(MainValue("select NOTIZ1 from TESNOTIZ where TESNR = " + first), "Notiz");
    EXPECT_EQ(MainValue(QString("select count(*) from TESLINKS where (NR = %1 and LTESNR = %2) "
                                "or (NR = %2 and LTESNR = %1)")
                            .arg(first, other)),
              "2");
    EXPECT_EQ(MainValue("select count(*) from ADRESSEN"), "6");
    // The history says "came back" of what the merge wrote, not of what came back unchanged.
    EXPECT_EQ(MainValue("select count(*) from INFODATA where TYPE = 17"), "3");
    EXPECT_EQ(MainValue(QString("select count(*) from INFODATA where TYPE = 17 and TESNR in (1, "
                                "%1, %2)")
                            .arg(first, other)),
              "3");
    // What the merge wrote stays held for the copy until the check-in resets the row: 1 and
    // the two new ones, with 3 that came back unchanged; 2 is gone.
    EXPECT_EQ(MainValue(QString("select count(*) from ADRESSEN where SEMAPHORE = '%1'").arg(kKey)),
              "4");

    // A second merge of the same copy (a run stopped and started again) doubles nothing.
    CMobileSyncRecord again(db.get(), source.get(), 0, &login, nullptr);
    again.MergeMobileAddresses(&login);
    EXPECT_EQ(MainValue("select count(*) from ADRESSEN"), "6");
    EXPECT_EQ(MainValue("select count(*) from TESNOTIZ"), "1");
    EXPECT_EQ(MainValue("select count(*) from TESLINKS"), "2");
}

// An address of the copy whose communication row is missing there cannot be read whole: it is
// named as not taken over, and the stock keeps its own, instead of deleting it as one deleted
// in the copy. The other address is taken over as usual.
TEST_P(MobileAddressesTest, AnAddressTheCopyCannotReadIsNamedAndStaysInTheStock) {
    CheckOutOwn({"Lesbar", "Unlesbar"});
    for (const char* sql : {"update ADRESSEN set NAME = 'Lesbar im Feld', MODIFYDATE = "
                            "'20260302120000' where TESNR = 1",
                            "delete from TESKOMM where TESNR = 2"})
        ASSERT_TRUE(source->SQL_Execute(sql)) << sql;

    CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
    EXPECT_FALSE(record.MergeMobileAddresses(&login));
    const QMap<QString, QString> tags = Tags(record.m_mergeReport, texts.GetMsgText(913).trimmed());
    EXPECT_EQ(tags.value("Unlesbar"),
              texts.GetMsgText(1390).trimmed() + " (" + texts.GetMsgText(1621).trimmed() + ") ")
        << record.m_mergeReport.join('\n').toStdString();
    EXPECT_EQ(tags.value("Lesbar im Feld"), texts.GetMsgText(905).trimmed() + " ");
    EXPECT_EQ(MainValue("select NAME from ADRESSEN where TESNR = 1"), "Lesbar im Feld");
    EXPECT_EQ(MainValue("select NAME from ADRESSEN where TESNR = 2"), "Unlesbar");
    EXPECT_EQ(MainValue("select count(*) from TESKOMM where TESNR = 2"), "1");
}

// Where the copy's addresses cannot be listed, the merge cannot tell which of the stock's are
// gone from the copy: it takes nothing over, deletes nothing and says why.
TEST_P(MobileAddressesTest, ACopyWhoseAddressesCannotBeListedChangesNothingInTheStock) {
    CheckOutOwn({"Eins", "Zwei"});
    ASSERT_TRUE(source->SQL_Execute("alter table ADRESSEN rename to ADRESSEN_WEG"));

    CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
    services.messages.Answer(IDNO);
    EXPECT_FALSE(record.MergeMobileAddresses(&login));
    EXPECT_EQ(record.m_notWritten, QStringList{texts.GetMsgText(1622)});
    // The report, which goes to the clipboard, says so too.
    EXPECT_EQ(record.m_mergeReport, QStringList{texts.GetMsgText(1622)});
    EXPECT_EQ(MainValue(QString("select count(*) from ADRESSEN where TESNR in (1, 2) and "
                                "SEMAPHORE = '%1'")
                            .arg(kKey)),
              "2");
}

// Schemes 1 to 3 over one fixture: an own address changed in the copy, another user's one
// changed in the copy and in the stock, an own one deleted in the copy, a new one made there.
// Per address the report's tag and the stock's rows afterwards.
TEST_P(MobileAddressesTest, RoundTripOfSchemesOneToThreeKeepsWhatTheSchemeDoesNotHandBack) {
    const QString me = Me();
    const QString office = QStringLiteral("Bert Berger");
    struct Expected {
        const char* name;        // the address, by its name in the copy
        const char* tag;         // of its line after the re-import; "" without one; "+"
                                 // read-only by the scheme, with its note
        const char* stockName;   // the stock's name afterwards; "" when gone
        int comms, notes, links; // rows of each (the communication row of every address)
    };
    const struct {
        int scheme;
        int lockedInStock; // under the key after the check-out
        bool merges;       // the check-in merges (scheme 1 only resets the row)
        int heldAfter;     // under the key after the merge: what it wrote, until the reset
        Expected addresses[4];
    } cases[] = {
        {1,
         0,
         false,
         0,
         {{"Eigen im Feld", "", "Eigen", 1, 1, 1},
          {"Fremd im Feld", "", "Fremd im Büro", 1, 0, 0},
          {"", "", "Eigen gelöscht", 1, 0, 1},
          {"Neu im Feld", "", "", 1, 0, 0}}},
        {2,
         0,
         true,
         1,
         {{"Eigen im Feld", "903+", "Eigen", 1, 1, 1},
          {"Fremd im Feld", "903+", "Fremd im Büro", 1, 0, 0},
          {"", "", "Eigen gelöscht", 1, 0, 1},
          {"Neu im Feld", "907", "Neu im Feld", 1, 1, 0}}},
        {3,
         2,
         true,
         2,
         {{"Eigen im Feld", "905", "Eigen im Feld", 1, 1, 0},
          {"Fremd im Feld", "903+", "Fremd im Büro", 1, 0, 0},
          {"", "", "", 0, 0, 0},
          {"Neu im Feld", "907", "Neu im Feld", 1, 1, 0}}},
    };
    int base = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        const int own = base + 1, foreign = base + 2, gone = base + 3;
        base += 3;
        Add(db.get(), &login, Address(own, "Eigen", me));
        Add(db.get(), &login, Address(foreign, "Fremd", office));
        Add(db.get(), &login, Address(gone, "Eigen gelöscht", me));
        for (const int nr : {own, foreign, gone})
            ASSERT_TRUE(db->SQL_Execute(
                QString("update TESKOMM set KOMM1 = '0301 %1' where TESNR = %1").arg(nr)));
        ASSERT_TRUE(db->SQL_Execute(
            QString("insert into TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) values (%1, 1, "
                    "'Notiz', '20260301')")
                .arg(own)));
        ASSERT_TRUE(db->SQL_Execute(
            QString("insert into TESLINKS (NR, LTESNR) values (%1, %2)").arg(own).arg(gone)));

        // Inside the copy's transaction, as a check-out exports.
        {
            CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
            ASSERT_TRUE(source->BeginTrans());
            record.ExportAddresses(&login, &record.m_first->listReader,
                                   &record.m_second->listReader, &record.m_buffers.metaFirst,
                                   {own, foreign, gone}, c.scheme, {});
            ASSERT_TRUE(source->CommitTrans());
        }
        EXPECT_EQ(
            MainValue(QString("select count(*) from ADRESSEN where SEMAPHORE = '%1'").arg(kKey)),
            QString::number(c.lockedInStock));

        auto exec = [&](CExDatabase* pDB, const QString& sql) {
            ASSERT_TRUE(pDB->SQL_Execute(sql)) << sql.toStdString();
        };
        exec(source.get(), QString("update ADRESSEN set NAME = 'Eigen im Feld', MODIFYDATE = "
                                   "'20260302120000' where TESNR = %1")
                               .arg(own));
        exec(source.get(), QString("update ADRESSEN set NAME = 'Fremd im Feld', MODIFYDATE = "
                                   "'20260302120000' where TESNR = %1")
                               .arg(foreign));
        for (const char* table : {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ"})
            exec(source.get(), QString("delete from %1 where TESNR = %2").arg(table).arg(gone));
        exec(source.get(), QString("delete from TESLINKS where NR = %1 or LTESNR = %1").arg(gone));
        const int fresh = 1000 + c.scheme;
        Add(source.get(), &login, Address(fresh, "Neu im Feld", me, true));
        exec(source.get(), QString("insert into TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) "
                                   "values (%1, 1, 'Notiz', '20260302')")
                               .arg(fresh));
        // Another user edits the one the clerk could only read.
        exec(db.get(), QString("update ADRESSEN set NAME = 'Fremd im Büro', MODIFYDATE = "
                               "'20260302090000' where TESNR = %1")
                           .arg(foreign));

        QMap<QString, QString> tags;
        if (c.merges) {
            CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
            record.MergeMobileAddresses(&login);
            tags = Tags(record.m_mergeReport, texts.GetMsgText(913).trimmed());
        }

        const int numbers[] = {own, foreign, gone, 0};
        for (int i = 0; i < 4; ++i) {
            const Expected& e = c.addresses[i];
            SCOPED_TRACE(i);
            const QString tag =
                *e.tag ? texts.GetMsgText(QString(e.tag).remove('+').toInt()).trimmed() + " " +
                             (QString(e.tag).endsWith('+')
                                  ? "(" + texts.GetMsgText(10).trimmed() + ") "
                                  : QString())
                       : QString();
            EXPECT_EQ(tags.value(QString::fromUtf8(e.name)), tag);
            // The stock's address: by number, or for the new one by name.
            const QString nr =
                numbers[i] ? QString::number(numbers[i])
                           : MainValue(QString("select min(TESNR) from ADRESSEN where NAME = "
                                               "'Neu im Feld' and TESNR > %1")
                                           .arg(base));
            const QString stockName =
                nr.isEmpty() ? QString()
                             : MainValue("select NAME from ADRESSEN where TESNR = " + nr);
            EXPECT_EQ(stockName, QString::fromUtf8(e.stockName));
            if (nr.isEmpty())
                continue;
            EXPECT_EQ(MainValue("select count(*) from TESKOMM where TESNR = " + nr),
                      QString::number(e.comms));
            EXPECT_EQ(MainValue("select count(*) from TESNOTIZ where TESNR = " + nr),
                      QString::number(e.notes));
            EXPECT_EQ(
                MainValue(
                    QString("select count(*) from TESLINKS where NR = %1 or LTESNR = %1").arg(nr)),
                QString::number(e.links));
        }
        // Held for the copy: what the merge wrote, or without a merge what went out.
        EXPECT_EQ(MainValue(QString("select count(*) from ADRESSEN where SEMAPHORE = '%1' and "
                                    "TESNR > %2")
                                .arg(kKey)
                                .arg(base - 3)),
                  QString::number(c.merges ? c.heldAfter : c.lockedInStock));
        // The new address of one scheme is not the next scheme's.
        exec(db.get(), "update ADRESSEN set NAME = 'Neu (erledigt)' where NAME = 'Neu im Feld'");
        // As the check-in's reset of the row frees them.
        exec(db.get(),
             QString("update ADRESSEN set SEMAPHORE = ' ' where SEMAPHORE = '%1'").arg(kKey));
        for (const char* table : {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ"})
            exec(source.get(), QString("delete from %1").arg(table));
        exec(source.get(), "delete from TESLINKS");
    }
}

// An address changed in the copy that the user may no longer change in the stock (its level
// was lowered meanwhile) gets one line, not taken over with its reason; the stock keeps it.
TEST_P(MobileAddressesTest, AnAddressRefusedForLackOfRightsGetsOneLineWithItsReason) {
    login.SetStufe(5);
    CMetaAdresse own = Address(1, "Eigen", Me());
    own.STUFE = 9;
    Add(db.get(), &login, own);
    {
        CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
        record.ExportAddresses(&login, &record.m_first->listReader, &record.m_second->listReader,
                               &record.m_buffers.metaFirst, {1}, 4);
    }
    ASSERT_TRUE(source->SQL_Execute("update ADRESSEN set NAME = 'Im Feld', MODIFYDATE = "
                                    "'20260302120000' where TESNR = 1"));
    ASSERT_TRUE(db->SQL_Execute("update ADRESSEN set STUFE = 1 where TESNR = 1"));

    CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
    record.MergeMobileAddresses(&login);
    const QMap<QString, QString> tags = Tags(record.m_mergeReport, texts.GetMsgText(913).trimmed());
    EXPECT_EQ(tags.value("Im Feld"),
              texts.GetMsgText(1390).trimmed() + " (" + texts.GetMsgText(1392).trimmed() + ") ")
        << record.m_mergeReport.join('\n').toStdString();
    EXPECT_EQ(record.m_notWritten.size(), 1);
    EXPECT_EQ(MainValue("select NAME from ADRESSEN where TESNR = 1"), "Eigen");
}

// Changes of `count` addresses of which the stock refuses the write of `refused`: the others
// are in, the refused one is reported once, stays as it was in the stock (whole) and changed in
// the copy, every address is shown once, and everything stays held for the copy. Over more
// than one block the blocks go under one commit where the stock takes the statements, and where
// that fails, again block by block.
void MobileAddressesTest::RefusedWriteKeepsOnlyThatAddressOut(int count, int refused) {
    const QString me = Me();
    QList<int32_t> numbers;
    for (int nr = 1; nr <= count; ++nr) {
        numbers << nr;
        Add(db.get(), &login, Address(nr, QString("Eigen %1").arg(nr), me));
    }
    {
        CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
        record.ExportAddresses(&login, &record.m_first->listReader, &record.m_second->listReader,
                               &record.m_buffers.metaFirst, numbers, 4);
    }
    ASSERT_TRUE(source->SQL_Execute(
        QString("update ADRESSEN set NAME = CASE WHEN TESNR = %1 THEN 'Abgelehnt' ELSE 'Im Feld "
                "' || TESNR END, MODIFYDATE = '20260302120000'")
            .arg(refused)));
    const RefusingTrigger trigger(Kind(), "REFUSE_MERGE", "INSERT", "ADRESSEN",
                                  "NEW.NAME = 'Abgelehnt'");
    for (const QString& sql : trigger.create)
        ASSERT_TRUE(db->SQL_Execute(sql)) << sql.toStdString();

    CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
    QStringList shown;
    // The error report of the refused statement (not forwarded) and the failed write: once.
    services.messages.Answer({IDNO, IDOK});
    EXPECT_FALSE(record.MergeMobileAddresses(&login, [&](const QString& l) { shown << l; }));
    for (const QString& sql : trigger.drop)
        db->SQL_Execute(sql);
    EXPECT_EQ(services.messages.Texts().size(), 2)
        << services.messages.Texts().join('\n').toStdString();

    ASSERT_EQ(record.m_notWritten.size(), 1) << record.m_notWritten.join('\n').toStdString();
    EXPECT_TRUE(record.m_notWritten[0].contains(QString("(%1)").arg(refused)))
        << record.m_notWritten[0].toStdString();
    EXPECT_EQ(shown.size(), count);
    EXPECT_EQ(shown.removeDuplicates(), 0);
    const QString report = record.m_mergeReport.join('\n');
    EXPECT_EQ(report.count(texts.GetMsgText(905).trimmed() + "\t"), count - 1);
    EXPECT_EQ(report.count(texts.GetMsgText(1390).trimmed() + "\t"), 1);
    for (const int nr : {1, refused - 1, refused, refused + 1, count}) {
        SCOPED_TRACE(nr);
        EXPECT_EQ(MainValue(QString("select NAME from ADRESSEN where TESNR = %1").arg(nr)),
                  nr == refused ? QString("Eigen %1").arg(nr) : QString("Im Feld %1").arg(nr));
    }
    EXPECT_EQ(MainValue(QString("select count(*) from ADRESSEN where NAME like 'Im Feld %' and "
                                "TESNR <> %1")
                            .arg(refused)),
              QString::number(count - 1));
    for (const char* table : {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR"}) {
        EXPECT_EQ(MainValue(QString("select count(*) from %1").arg(table)), QString::number(count))
            << table;
        EXPECT_EQ(MainValue(QString("select count(distinct TESNR) from %1").arg(table)),
                  QString::number(count))
            << table;
    }
    QString kept;
    source->SQL_FetchString(QString("select NAME from ADRESSEN where TESNR = %1").arg(refused),
                            &kept);
    EXPECT_EQ(kept.trimmed(), "Abgelehnt");
    EXPECT_EQ(MainValue(QString("select count(*) from ADRESSEN where SEMAPHORE = '%1'").arg(kKey)),
              QString::number(count));
}

// Another session holds the stock's row of one changed address while the copy is merged: that
// one is named with why, without a box, the others go in, and it stays held for the copy; a
// second merge, once the row is free, takes it in.
TEST_P(MobileAddressesTest, AnAddressWhoseRowAnotherSessionHoldsIsNamedAndTheNextMergeTakesIt) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "SQLite has no row locks: a second writer waits for the whole file";
    const QString me = Me();
    QList<int32_t> numbers;
    for (int nr = 1; nr <= 5; ++nr) {
        numbers << nr;
        Add(db.get(), &login, Address(nr, QString("Eigen %1").arg(nr), me));
    }
    {
        CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
        record.ExportAddresses(&login, &record.m_first->listReader, &record.m_second->listReader,
                               &record.m_buffers.metaFirst, numbers, 4);
    }
    ASSERT_TRUE(source->SQL_Execute("update ADRESSEN set NAME = 'Im Feld ' || TESNR, MODIFYDATE = "
                                    "'20260302120000'"));
    ShortenLockWait();
    CLogIn tool;
    std::unique_ptr<CExDatabase> report = OpenConnection(&tool);
    ASSERT_TRUE(report && report->BeginTrans());
    ASSERT_TRUE(report->SQL_Execute("select TESNR from ADRESSEN where TESNR = 3 for update"));
    {
        CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
        EXPECT_FALSE(record.MergeMobileAddresses(&login));
        EXPECT_TRUE(services.messages.Texts().isEmpty())
            << services.messages.Texts().join('\n').toStdString();
        ASSERT_EQ(record.m_notWritten.size(), 1) << record.m_notWritten.join('\n').toStdString();
        EXPECT_TRUE(record.m_notWritten[0].contains("(3)")) << record.m_notWritten[0].toStdString();
        EXPECT_TRUE(record.m_notWritten[0].endsWith(texts.GetMsgText(1546)))
            << record.m_notWritten[0].toStdString();
    }
    ASSERT_TRUE(report->Rollback());
    for (const int nr : {2, 3, 4})
        EXPECT_EQ(MainValue(QString("select NAME from ADRESSEN where TESNR = %1").arg(nr)),
                  nr == 3 ? QString("Eigen 3") : QString("Im Feld %1").arg(nr));
    EXPECT_EQ(MainValue(QString("select count(*) from ADRESSEN where SEMAPHORE = '%1'").arg(kKey)),
              "5");

    CMobileSyncRecord again(db.get(), source.get(), 0, &login, nullptr);
    EXPECT_TRUE(again.MergeMobileAddresses(&login)) << again.m_notWritten.join('\n').toStdString();
    EXPECT_EQ(MainValue("select NAME from ADRESSEN where TESNR = 3"), "Im Feld 3");
}

TEST_P(MobileAddressesTest, AWriteTheStockRefusesInsideABlockKeepsOnlyThatAddressOut) {
    RefusedWriteKeepsOnlyThatAddressOut(5, 3);
}

TEST_P(MobileAddressesTest, AWriteTheStockRefusesInALaterBlockKeepsOnlyThatAddressOut) {
    RefusedWriteKeepsOnlyThatAddressOut(600, 550);
}

// Addresses replaced together in one block keep what hangs on their numbers in the stock: a
// link of another address to one, a contact and a pool membership; the links between them come
// from the copy, as does a note made there. Each replaced address has its delete and its insert
// in the user log. Where another program keeps one of them, that one stays out (reported once)
// and the others still go in.
TEST_P(MobileAddressesTest, AddressesReplacedTogetherKeepTheRowsOnTheirNumbers) {
    const QString me = Me();
    const QList<int32_t> numbers{1, 2, 3, 4};
    // `kept`: address 4 may not be replaced; `logging`: the user log is switched on.
    for (const auto& [kept, logging] :
         {std::pair{false, true}, std::pair{true, true}, std::pair{false, false}}) {
        SCOPED_TRACE(QString("kept %1, logging %2").arg(kept).arg(logging).toStdString());
        auto exec = [&](CExDatabase* pDB, const QString& sql) {
            ASSERT_TRUE(pDB->SQL_Execute(sql)) << sql.toStdString();
        };
        for (const char* table : {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ",
                                  "TESLINKS", "INFODATA", "SAMMELPOOL", "USERLOG"})
            exec(db.get(), QString("delete from %1").arg(table));
        for (const int nr : numbers)
            Add(db.get(), &login, Address(nr, QString("Eigen %1").arg(nr), me));
        Add(db.get(), &login, Address(5, "Daheim", me));
        exec(db.get(), "insert into TESLINKS (NR, LTESNR) values (5, 1)");
        exec(db.get(), "insert into TESLINKS (NR, LTESNR) values (1, 2)");
        exec(db.get(), "insert into INFODATA (NR, TESNR, TYPE) values (1, 2, 3)");
        exec(db.get(), "insert into SAMMELPOOL (USERNR, TESNR) values (1, 3)");
        {
            CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
            record.ExportAddresses(&login, &record.m_first->listReader,
                                   &record.m_second->listReader, &record.m_buffers.metaFirst,
                                   numbers, 4);
        }
        for (const int nr : numbers)
            exec(source.get(), QString("update ADRESSEN set NAME = 'Im Feld %1', MODIFYDATE = "
                                       "'20260302120000' where TESNR = %1")
                                   .arg(nr));
        exec(source.get(), "insert into TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) values (3, 1, "
                           "'Notiz', '20260302')");
        if (kept)
            exec(db.get(), "update ADRESSEN set EXTLOCKS = 'ERP' where TESNR = 4");
        exec(db.get(), "delete from USERLOG");
        exec(db.get(), QString("update ADMININFO set LOGONOFF = '%1'").arg(logging ? "j" : "n"));
        ASSERT_EQ(MainValue("select count(*) from ADMININFO"), "1");

        CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
        EXPECT_EQ(record.MergeMobileAddresses(&login), !kept);
        ASSERT_EQ(record.m_notWritten.size(), kept ? 1 : 0)
            << record.m_notWritten.join('\n').toStdString();
        if (kept) {
            EXPECT_TRUE(record.m_notWritten[0].contains("(4)"))
                << record.m_notWritten[0].toStdString();
        }

        for (const int nr : numbers) {
            SCOPED_TRACE(nr);
            const QString n = QString::number(nr);
            const bool in = !kept || nr != 4;
            EXPECT_EQ(MainValue("select NAME from ADRESSEN where TESNR = " + n),
                      in ? QString("Im Feld %1").arg(nr) : QString("Eigen %1").arg(nr));
            for (const char* table : {"TESKOMM", "TESBANK", "TESATTR"})
                EXPECT_EQ(MainValue(QString("select count(*) from %1 where TESNR = %2")
                                        .arg(QLatin1String(table), n)),
                          "1");
            for (const char* action : {"D", "A"})
                EXPECT_EQ(MainValue(QString("select count(*) from USERLOG where TESNR = %1 and "
                                            "LOGACTION = '%2'")
                                        .arg(n, QLatin1String(action))),
                          in && logging ? "1" : "0");
        }
        EXPECT_EQ(MainValue("select count(*) from TESLINKS where NR = 5 and LTESNR = 1"), "1");
        EXPECT_EQ(MainValue("select count(*) from TESLINKS where NR = 1 and LTESNR = 2"), "1");
        EXPECT_EQ(MainValue("select count(*) from TESLINKS"), "2");
        EXPECT_EQ(MainValue("select count(*) from INFODATA where TESNR = 2 and TYPE = 3"), "1");
        EXPECT_EQ(MainValue("select count(*) from SAMMELPOOL where TESNR = 3"), "1");
        EXPECT_EQ(MainValue("select NOTIZ1 from TESNOTIZ where TESNR = 3"), "Notiz");
        EXPECT_EQ(MainValue("select count(*) from TESNOTIZ"), "1");
        for (const char* table : {"ADRESSEN", "TESKOMM", "SAMMELPOOL", "INFODATA"})
            exec(source.get(), QString("delete from %1").arg(table));
        for (const char* table : {"TESBANK", "TESATTR", "TESNOTIZ", "TESLINKS"})
            exec(source.get(), QString("delete from %1").arg(table));
    }
}

// An address the copy refuses inside the check-out's transaction on the copy, by one of its
// rows: none of its rows are there, it is named, and the stock does not hold it for the copy (a
// check-in would take it for one deleted there). The same for an address the stock does not hold
// whole (its communication row missing), which cannot be read and is not named, inside the
// copy's transaction (on SQLite by statements) and outside it (address by address).
TEST_P(MobileAddressesTest, AnAddressNotCopiedIsNeitherInTheCopyNorHeldForIt) {
    const QString me = Me();
    const struct {
        const char* table;     // of the second address's row that the copy refuses, or
        const char* condition; // that the stock lacks (no condition)
        bool inTransaction;
    } cases[] = {{"ADRESSEN", "NEW.TESNR = %1", true}, {"TESATTR", "NEW.TESNR = %1", true},
                 {"TESNOTIZ", "NEW.TESNR = %1", true}, {"TESLINKS", "NEW.NR = %1", true},
                 {"TESKOMM", nullptr, true},           {"TESKOMM", nullptr, false}};
    int base = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        SCOPED_TRACE(c.condition ? "refused" : "missing");
        SCOPED_TRACE(c.inTransaction);
        const QList<int32_t> numbers{base + 1, base + 2, base + 3};
        base += 3;
        for (const int nr : numbers) {
            Add(db.get(), &login, Address(nr, QString("Eigen %1").arg(nr), me));
            ASSERT_TRUE(db->SQL_Execute(QString("insert into TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, "
                                                "TAGDATUM) values (%1, 1, 'Notiz', '20260101')")
                                            .arg(nr)));
            ASSERT_TRUE(db->SQL_Execute(
                QString("insert into TESLINKS (NR, LTESNR, KOMMENT) values (%1, %2, 'Chef')")
                    .arg(nr)
                    .arg(numbers[0])));
        }
        std::optional<RefusingTrigger> trigger;
        if (c.condition) {
            trigger.emplace(TestBackend::SQLite, QString("REFUSE_COPY_%1").arg(c.table), "INSERT",
                            c.table, QString(c.condition).arg(numbers[1]));
            for (const QString& sql : trigger->create)
                ASSERT_TRUE(source->SQL_Execute(sql)) << sql.toStdString();
        } else {
            ASSERT_TRUE(db->SQL_Execute(
                QString("delete from %1 where TESNR = %2").arg(c.table).arg(numbers[1])));
        }
        QStringList shown;
        {
            CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
            ASSERT_TRUE(!c.inTransaction || source->BeginTrans());
            // The copy's refusal is reported once.
            if (trigger)
                services.messages.Answer(IDNO);
            EXPECT_TRUE(record.ExportAddresses(&login, &record.m_first->listReader,
                                               &record.m_second->listReader,
                                               &record.m_buffers.metaFirst, numbers, 4,
                                               [&](const QString& line) { shown << line; }));
            ASSERT_TRUE(!c.inTransaction || source->CommitTrans());
        }
        if (trigger) {
            for (const QString& sql : trigger->drop)
                source->SQL_Execute(sql);
            ASSERT_EQ(shown.size(), 3);
            EXPECT_EQ(shown[1], CTextTable::Format(
                                    texts.GetMsgText(1450),
                                    {CIOAdressen::StoredCode(QString::number(100 + numbers[1])),
                                     QString("Eigen %1").arg(numbers[1])}));
        } else {
            EXPECT_EQ(shown.size(), 2);
        }
        const QString in = QString("%1, %2, %3").arg(numbers[0]).arg(numbers[1]).arg(numbers[2]);
        for (const char* table : {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ"}) {
            SCOPED_TRACE(table);
            QString count;
            source->SQL_FetchString(
                QString("select count(*) from %1 where TESNR = %2").arg(table).arg(numbers[1]),
                &count);
            EXPECT_EQ(count.trimmed(), "0");
            source->SQL_FetchString(
                QString("select count(*) from %1 where TESNR in (%2)").arg(table, in), &count);
            EXPECT_EQ(count.trimmed(), "2");
        }
        QString links;
        source->SQL_FetchString(QString("select count(*) from TESLINKS where NR in (%1)").arg(in),
                                &links);
        EXPECT_EQ(links.trimmed(), "2");
        EXPECT_EQ(MainValue(QString("select count(*) from ADRESSEN where SEMAPHORE = '%1' and "
                                    "TESNR in (%2)")
                                .arg(kKey, in)),
                  "2");
        EXPECT_EQ(
            MainValue(QString("select SEMAPHORE from ADRESSEN where TESNR = %1").arg(numbers[1])),
            "");
    }
}

// The copy refuses an address, and the stock then refuses to give back that address's lock: the
// address stays under the key without being in the copy, so the export says the copy is not to
// be handed out (a check-in of it would delete the address), after both refusals were reported.
TEST_P(MobileAddressesTest, AnExportWhoseLockTheStockKeepsForAnAddressNotCopiedFails) {
    const QString me = Me();
    const QList<int32_t> numbers{1, 2, 3};
    for (const int nr : numbers)
        Add(db.get(), &login, Address(nr, QString("Eigen %1").arg(nr), me));
    const RefusingTrigger copyRefuses(TestBackend::SQLite, "REFUSE_COPY", "INSERT", "ADRESSEN",
                                      "NEW.TESNR = 2");
    for (const QString& sql : copyRefuses.create)
        ASSERT_TRUE(source->SQL_Execute(sql)) << sql.toStdString();
    const RefusingTrigger stockKeeps(Kind(), "KEEP_LOCK", "UPDATE", "ADRESSEN",
                                     QString("NEW.TESNR = 2 AND NEW.SEMAPHORE <> '%1'").arg(kKey));
    for (const QString& sql : stockKeeps.create)
        ASSERT_TRUE(db->SQL_Execute(sql)) << sql.toStdString();
    services.messages.Answer({IDNO, IDNO});
    bool exported = true;
    {
        CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
        ASSERT_TRUE(source->BeginTrans());
        exported = record.ExportAddresses(&login, &record.m_first->listReader,
                                          &record.m_second->listReader, &record.m_buffers.metaFirst,
                                          numbers, 4, {});
        source->Rollback();
    }
    for (const QString& sql : stockKeeps.drop)
        db->SQL_Execute(sql);
    EXPECT_FALSE(exported);
    EXPECT_EQ(services.messages.Texts().size(), 2)
        << services.messages.Texts().join('\n').toStdString();
    EXPECT_EQ(MainValue(QString("select SEMAPHORE from ADRESSEN where TESNR = 2")), kKey);
}

// What a check-out puts into the copy of an address, inside its transaction there: its rows as
// the reader gives them (a NULL or a single blank as empty text), its own lock marks as before
// the check-out, its notes numbered in their order, its links to addresses, its documents and
// the copy's log row of each addition. The same on every stock: on SQLite most of it goes by
// statements, elsewhere through the writer.
TEST_P(MobileAddressesTest, TheCopyHoldsEachAddressAsTheStockGivesIt) {
    const QString me = Me();
    for (const int nr : {1, 2, 3})
        Add(db.get(), &login, Address(nr, QString("Name %1").arg(nr), me));
    auto exec = [](CExDatabase* pDB, const QString& sql) {
        ASSERT_TRUE(pDB->SQL_Execute(sql)) << sql.toStdString();
    };
    exec(db.get(), "update ADRESSEN set FIRMA = 'Nord', FIRMA2 = ' ', PLZ = '20095', ORT = NULL, "
                   "SEMAPHORE = ' ' where TESNR = 1");
    exec(db.get(), QString("update ADRESSEN set SEMAPHORE = '%1' where TESNR = 3").arg(me));
    exec(db.get(), "update TESKOMM set KOMM1 = ' ', KOMM2 = 'a@b.de' where TESNR = 1");
    exec(db.get(), "insert into TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) values (1, 5, 'früh', "
                   "'20260102')");
    exec(db.get(), "insert into TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) values (1, 2, 'spät', "
                   "'20260105')");
    exec(db.get(), "insert into TESLINKS (NR, LTESNR, KOMMENT) values (1, 2, 'Chef')");
    exec(db.get(), "insert into TESLINKS (NR, LTESNR, KOMMENT) values (1, 0, 'niemand')");
    exec(db.get(), "insert into TESDOKS (TESNR, DOKNR, NOTIZ, CreateDate) values (2, 7, 'Brief', "
                   "'01.01.2026 10:00:00')");
    exec(source.get(), "delete from ADMININFO");
    exec(source.get(), "insert into ADMININFO (LOGONOFF) values ('j')");
    QStringList shown;
    {
        CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
        ASSERT_TRUE(source->BeginTrans());
        record.ExportAddresses(&login, &record.m_first->listReader, &record.m_second->listReader,
                               &record.m_buffers.metaFirst, {1, 2, 3}, 4,
                               [&](const QString& line) { shown << line; });
        ASSERT_TRUE(source->CommitTrans());
    }
    EXPECT_EQ(shown.size(), 3);
    for (const QString& line : std::as_const(shown))
        EXPECT_FALSE(line.startsWith("* ")) << line.toStdString();
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('\n').toStdString();
    auto rows = [&](const QString& select) {
        QString text;
        EXPECT_TRUE(source->SQL_FetchString(
            QString("select group_concat(r, ';') from (%1) as t").arg(select), &text));
        return text.toStdString();
    };
    EXPECT_EQ(rows("select TESNR || '|' || AMT || '|' || FIRMA || '|' || quote(FIRMA2) || '|' || "
                   "quote(ORT) || '|' || quote(SEMAPHORE) as r from ADRESSEN order by TESNR"),
              "1|1|Nord|''|''|'';2|2||''|''|'';3|3||''|''|''");
    EXPECT_EQ(rows("select TESNR || '|' || quote(KOMM1) || '|' || KOMM2 as r from TESKOMM where "
                   "TESNR = 1"),
              "1|''|a@b.de");
    EXPECT_EQ(rows("select TESNR || '|' || NOTIZNR || '|' || NOTIZ1 || '|' || TAGDATUM || '|' || "
                   "quote(NOTIZ2) as r from TESNOTIZ order by TESNR, NOTIZNR"),
              "1|1|früh|20260102|'';1|2|spät|20260105|''");
    EXPECT_EQ(rows("select NR || '|' || LTESNR || '|' || KOMMENT || '|' || quote(INUSE) as r from "
                   "TESLINKS order by NR, LTESNR"),
              "1|2|Chef|''");
    EXPECT_EQ(rows("select TESNR || '|' || DOKNR || '|' || NOTIZ as r from TESDOKS"), "2|1|Brief");
    EXPECT_EQ(rows("select LOGNR || '|' || LOGACTION || '|' || TESNR || '|' || ADRESSE || '|' || "
                   "ANSCHRIFT || '|' || CREATEUSER as r from USERLOG order by TESNR"),
              QString("1|A|1|%1|Nord/Name 1/20095/|%4;2|A|2|%2|/Name 2//|%4;3|A|3|%3|/Name 3//|%4")
                  .arg(CIOAdressen::StoredCode("101"), CIOAdressen::StoredCode("102"),
                       CIOAdressen::StoredCode("103"), me)
                  .toStdString());
    EXPECT_EQ(MainValue(QString("select count(*) from ADRESSEN where SEMAPHORE = '%1'").arg(kKey)),
              "3");
}

// A check-in writes each replaced address as the copy holds it after the merge, on every backend
// alike: a NULL or single blank text as empty, a text longer than its column cut to it, no
// overview number, the stock's code and lock, the notes numbered from 1 in their order, the
// links to addresses, a document, and each address's delete and insert in the user log in the
// order of the addresses; a name with quotes, a tab and a backslash as it stands, and
// an address changed in the stock as well kept readable in the report. Where the stock refuses
// one row of one address inside the block, that address alone stays out: reported once, not
// counted, still changed in the copy.
TEST_P(MobileAddressesTest, ReplacedAddressesAreStoredAsTheCopyHoldsThem) {
    const QString me = Me();
    const QList<int32_t> numbers{1, 2, 3, 4, 5, 6};
    auto exec = [](CExDatabase* pDB, const QString& sql) {
        ASSERT_TRUE(pDB->SQL_Execute(sql)) << sql.toStdString();
    };
    // The rows of a query, their columns joined by '|'.
    auto rows = [&](const QString& sql, int columns) {
        QStringList read;
        OdbcCursor cursor(db.get());
        EXPECT_TRUE(cursor.Execute(sql, QStringLiteral("test"))) << sql.toStdString();
        QStringList values(columns);
        for (QString& value : values)
            cursor.BindText(&value, 300);
        while (cursor.Next() == OdbcCursor::Row::Read)
            read << values.join('|');
        return read.join('\n').toStdString();
    };
    // A text with its length, -1 for NULL: an empty text and one blank differ on SQLite.
    auto text = [](const char* column) {
        return QString("%1, COALESCE(LENGTH(%1), -1)").arg(QLatin1String(column));
    };
    const QString longName(CAdresse::NAMEWidth + 5, QChar('L'));
    const QString cutName = longName.left(CAdresse::NAMEWidth);
    const QString oddName = QStringLiteral("Im \"Feld\"\t\\ 1");
    const QString firstNote = QString::fromUtf8("erste \xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80\x01");
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        for (const char* table : {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ",
                                  "TESLINKS", "TESDOKS", "USERLOG"})
            exec(db.get(), QString("delete from %1").arg(table));
        for (const int nr : numbers)
            Add(db.get(), &login, Address(nr, QString("Eigen %1").arg(nr), me));
        {
            CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
            record.ExportAddresses(&login, &record.m_first->listReader,
                                   &record.m_second->listReader, &record.m_buffers.metaFirst,
                                   numbers, 4);
        }
        // Changed in the copy, all but 6.
        for (const int nr : {1, 2, 3, 4, 5})
            exec(source.get(), QString("update ADRESSEN set NAME = 'Im Feld %1', MODIFYDATE = "
                                       "'20260302120000', AMT = 7, FIRMA = ' ', ORT = NULL, PLZ = "
                                       "'1000%1' where TESNR = %1")
                                   .arg(nr));
        exec(source.get(),
             QString("update ADRESSEN set NAME = '%1' where TESNR = 2").arg(longName));
        exec(source.get(), "update ADRESSEN set NAME = 'Im \"Feld\"' || char(9) || '\\ 1' where "
                           "TESNR = 1");
        // Changed in the stock too, after the check-out.
        exec(db.get(), "update ADRESSEN set MODIFYDATE = '20260301100000' where TESNR = 4");
        // Only the stock's log row of the delete shows it.
        for (const int nr : numbers)
            exec(db.get(), QString("update ADRESSEN set PLZ = '2000%1' where TESNR = %1").arg(nr));
        login.MobilInUse2 = QStringLiteral("01.03.2026 09:00:00");
        exec(source.get(), "update TESKOMM set KOMM1 = ' ', KOMM2 = NULL where TESNR = 1");
        exec(source.get(), "insert into TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, NOTIZ2, TAGDATUM) values "
                           "(3, 5, 'zweite', ' ', '20260302')");
        // Characters beyond ASCII, also outside the 16-bit plane, and a control character.
        exec(source.get(), QString("insert into TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) values "
                                   "(3, 9, '%1' || char(1), '20260301')")
                               .arg(firstNote.chopped(1)));
        exec(source.get(), "insert into TESLINKS (NR, LTESNR, KOMMENT) values (4, 1, ' ')");
        exec(source.get(), "insert into TESLINKS (NR, LTESNR, KOMMENT) values (4, 0, 'niemand')");
        exec(source.get(), "insert into TESDOKS (TESNR, DOKNR, NOTIZ, CreateDate) values (5, 7, "
                           "'Brief', '01.01.2026 10:00:00')");
        exec(db.get(), "update ADMININFO set LOGONOFF = 'j'");
        exec(db.get(), "delete from USERLOG");
        const QStringList locks =
            QString::fromStdString(
                rows("select TESNR, SEMAPHORE, INUSE from ADRESSEN order by TESNR", 3))
                .split('\n');
        ASSERT_EQ(locks.size(), numbers.size());
        const RefusingTrigger trigger(Kind(), "REFUSE_KOMM", "INSERT", "TESKOMM", "NEW.TESNR = 3");
        if (refused) {
            for (const QString& sql : trigger.create)
                exec(db.get(), sql);
            // The refused statement's error report (not forwarded) and the failed write.
            services.messages.Answer({IDNO, IDOK});
        }

        // The stock's log is copied once at the merge's end, and its page cache is raised
        // during it: its own settings come back.
        const bool sqlite = Kind() == TestBackend::SQLite;
        int32_t autoCheckpoint = 0;
        int32_t cacheSize = 0;
        if (sqlite) {
            ASSERT_TRUE(db->SQL_Execute("PRAGMA wal_autocheckpoint = 700"));
            ASSERT_TRUE(db->SQL_Execute("PRAGMA cache_size = -3000"));
        }
        const qsizetype shownBefore = services.messages.Texts().size();
        CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
        EXPECT_EQ(record.MergeMobileAddresses(&login), !refused);
        if (sqlite) {
            ASSERT_TRUE(db->SQL_FetchLong("PRAGMA wal_autocheckpoint", &autoCheckpoint));
            EXPECT_EQ(autoCheckpoint, 700);
            ASSERT_TRUE(db->SQL_FetchLong("PRAGMA cache_size", &cacheSize));
            EXPECT_EQ(cacheSize, -3000);
        }
        if (refused) {
            for (const QString& sql : trigger.drop)
                db->SQL_Execute(sql);
        }
        EXPECT_EQ(services.messages.Texts().size() - shownBefore, refused ? 2 : 0)
            << services.messages.Texts().join('\n').toStdString();
        ASSERT_EQ(record.m_notWritten.size(), refused ? 1 : 0)
            << record.m_notWritten.join('\n').toStdString();
        if (refused) {
            EXPECT_TRUE(record.m_notWritten[0].contains("(3)"))
                << record.m_notWritten[0].toStdString();
        }
        const QString report = record.m_mergeReport.join('\n');
        EXPECT_EQ(report.count(texts.GetMsgText(905).trimmed() + "\t"), refused ? 4 : 5)
            << report.toStdString();
        EXPECT_EQ(report.count("\tNAME\tEigen "), 1) << report.toStdString();
        EXPECT_TRUE(report.contains("\tNAME\tEigen 4\n")) << report.toStdString();

        auto in = [&](int nr) { return !refused || nr != 3; };
        QStringList adressen;
        QStringList notes;
        QStringList links;
        QStringList log;
        for (const int nr : numbers) {
            const bool replaced = nr != 6 && in(nr);
            const QString n = QString::number(nr);
            const QString code = CIOAdressen::StoredCode(QString::number(100 + nr));
            const QString name = !replaced ? QString("Eigen %1").arg(nr)
                                 : nr == 1 ? oddName
                                 : nr == 2 ? cutName
                                           : QString("Im Feld %1").arg(nr);
            // Added: FIRMA, ORT and PLZ as the writer stores empty texts.
            adressen << QString("%1|%2|%3|%4|%5||0||0|%6")
                            .arg(n, "0", code, name, QString::number(name.size()),
                                 locks.at(nr - 1).section('|', 1));
            if (replaced) {
                log << QString("0|D|%1|%2|/Eigen %1/2000%1/|%3").arg(n, code, me)
                    << QString("%1|A|%1|%2|/%3/1000%1/|%4").arg(n, code, name, me);
            }
        }
        if (in(3))
            notes << QString("3|1|%1||0").arg(firstNote) << "3|2|zweite||0";
        links << "4|1||0";
        EXPECT_EQ(rows(QString("select TESNR, AMT, ADRESSE, NAME, LENGTH(NAME), %1, %2, SEMAPHORE, "
                               "INUSE from ADRESSEN order by TESNR")
                           .arg(text("FIRMA"), text("ORT")),
                       11),
                  adressen.join('\n').toStdString());
        EXPECT_EQ(rows(QString("select TESNR, %1, %2 from TESKOMM where TESNR = 1")
                           .arg(text("KOMM1"), text("KOMM2")),
                       5),
                  "1||0||0");
        EXPECT_EQ(rows(QString("select TESNR, NOTIZNR, NOTIZ1, %1 from TESNOTIZ order by TESNR, "
                               "NOTIZNR")
                           .arg(text("NOTIZ2")),
                       5),
                  notes.join('\n').toStdString());
        EXPECT_EQ(rows(QString("select NR, LTESNR, %1 from TESLINKS order by NR, LTESNR")
                           .arg(text("KOMMENT")),
                       4),
                  links.join('\n').toStdString());
        EXPECT_EQ(rows("select TESNR, DOKNR, NOTIZ from TESDOKS", 3), "5|1|Brief");
        for (const char* table : {"TESKOMM", "TESBANK", "TESATTR"})
            EXPECT_EQ(MainValue(QString("select count(*) from %1").arg(table)), "6") << table;
        // In the order written: SQLite keeps it in the row ids, the servers' tables without a
        // key in their scan.
        EXPECT_EQ(rows(QString("select LOGNR, LOGACTION, TESNR, ADRESSE, ANSCHRIFT, CREATEUSER "
                               "from USERLOG%1")
                           .arg(Kind() == TestBackend::SQLite ? " order by rowid" : ""),
                       6),
                  log.join('\n').toStdString());
        QString kept;
        source->SQL_FetchString("select NAME from ADRESSEN where TESNR = 3", &kept);
        EXPECT_EQ(kept.trimmed(), "Im Feld 3");
        for (const char* table :
             {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ", "TESLINKS", "TESDOKS"})
            exec(source.get(), QString("delete from %1").arg(table));
    }
}

TEST(MobileAddressesPlain, TimestampsAndCodes) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {{"", "01.03.2026 09:00:00", 1},
                          {"20260301090001", "01.03.2026 09:00:00", 1},
                          {"20260301085959", "01.03.2026 09:00:00", -1},
                          {"20260301090000", "01.03.2026 09:00:00", 0},
                          {"01.03.2026 09:00", "20260301090000", 0},
                          {"20260301090000", "01.03.2026 08:59", 1},
                          // No time: counts as missing.
                          {"20260230120000", "01.03.2026 09:00:00", 1},
                          {"2026030109000x", "01.03.2026 09:00:00", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(CMobileSyncRecord::CompareTimestamps(c.a, c.b), c.expected) << c.a;
    EXPECT_EQ(CMobileSyncRecord::RightAlignCode("  42"), QString(16, ' ') + "42");
    EXPECT_EQ(CMobileSyncRecord::RightAlignCode(QString(19, 'x')), QString(19, 'x'));
}

// Stamps around both changes of the year in a zone that has them (in 2026 the clocks go from
// 02:00 to 03:00 on 29 March and from 03:00 back to 02:00 on 25 October): a time inside the
// gap is no time, and counts as missing. The stamp compared with is kept from one call to the
// next, so the table goes twice, the second time the other way round.
TEST(MobileAddressesPlain, TimestampsAroundTheChangesOfTheYear) {
    const QByteArray zone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    struct Case {
        const char* a;
        const char* b;
        int expected;
        // With a and b swapped.
        int swapped;
    };
    const Case cases[] = {{"20260329013000", "29.03.2026 03:00:00", -1, 1},
                          {"20260329015959", "29.03.2026 03:00", -1, 1},
                          {"20260329030000", "29.03.2026 01:59:59", 1, -1},
                          {"20260329023000", "29.03.2026 01:00:00", 1, 1},
                          {"20260329023000", "29.03.2026 04:00:00", 1, 1},
                          {"29.03.2026 02:30", "20260329010000", 1, 1},
                          {"20260329033000", "29.03.2026 02:30:00", 1, 1},
                          {"20261025013000", "25.10.2026 03:30:00", -1, 1},
                          {"20261025033000", "25.10.2026 02:30:00", 1, -1},
                          {"20261025023000", "25.10.2026 01:59:59", 1, -1},
                          {"20261025030000", "25.10.2026 03:00:00", 0, 0}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            EXPECT_EQ(CMobileSyncRecord::CompareTimestamps(c.a, c.b), c.expected)
                << c.a << " " << c.b << " pass " << pass;
            EXPECT_EQ(CMobileSyncRecord::CompareTimestamps(c.b, c.a), c.swapped)
                << c.b << " " << c.a << " pass " << pass;
        }
    }
    if (hadZone)
        qputenv("TZ", zone);
    else
        qunsetenv("TZ");
    tzset();
}

} // namespace

TES_DB_TEST_SUITE(MobileAddressesTest);
