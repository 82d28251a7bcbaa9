// The administration row, user groups and the user log, on every backend.

#include "admin/AdminGruppen.h"
#include "admin/IOAdminInfos.h"
#include "admin/IOAdminUser.h"
#include "admin/IOFeldnamen.h"
#include "admin/IOUEinst.h"
#include "admin/IOUserLogs.h"
#include "testing/UserTablesFixture.h"

#include "FixtureBuilder.h"

#include <QRegularExpression>
#include <sqlext.h>

// Checks the table objects against a real database. What they write is mostly read back with plain
// SQL through Value, so that an error in writing cannot be hidden by a matching one in reading.
// Shown gives the messages reported so far.
class AdminTablesTest : public UserTablesTest {
protected:
    // The apostrophe tests the quoting and the umlauts the character conversion. TESNR 17 is what
    // the tests later find the row by.
    CUserLog AddressChange() {
        CUserLog log;
        log.LOGNR = 0;
        log.SetLogAction("M");
        log.TESNR = 17;
        log.SetAdresse("MUELLER-17");
        log.SetAnschrift("Bäcker & Söhne O'Neil/Müller/80331/München");
        log.SetCreateUser(Me());
        return log;
    }
    QString LogRows() { return Value("SELECT COUNT(*) FROM USERLOG"); }
};

TEST_P(AdminTablesTest, AdminInfoReadsTheSwitchesAndTheVersion) {
    CIOAdminInfos io(db.get(), &login);
    CAdminInfo info;
    EXPECT_EQ(io.Read(&info), SQL_SUCCESS);
    EXPECT_EQ(info.PWOnOff, "n");
    EXPECT_EQ(info.SecIntExt, "n");
    EXPECT_EQ(info.LogOnOff, "n");
    EXPECT_FALSE(info.IsLoggingOn());
    EXPECT_EQ(io.ReadVersion(), QString::number(info.VERSION));
    // The capital "J" matters: IsLoggingOn has to accept it as well as the small letter.
    Exec("UPDATE ADMININFO SET VERSION = 2008401, LOGONOFF = 'J'");
    EXPECT_EQ(io.ReadVersion(), "2008401");
    io.Read(&info);
    EXPECT_TRUE(info.IsLoggingOn());

    // Written back: the switches as the record has them, the version as it was.
    info.LogOnOff = "n";
    info.PWOnOff = "j";
    EXPECT_EQ(io.Modify(info), 1);
    EXPECT_EQ(Value("SELECT LOGONOFF FROM ADMININFO"), "n");
    EXPECT_EQ(Value("SELECT PWONOFF FROM ADMININFO"), "j");
    EXPECT_EQ(Value("SELECT SECINTEXT FROM ADMININFO"), "n");
    EXPECT_EQ(io.ReadVersion(), "2008401");

    Exec("DELETE FROM ADMININFO");
    // The record still holds version 2008401 and its switches from the earlier read, so the next
    // two checks show that a read without a row clears it.
    EXPECT_EQ(io.Read(&info), SQL_NO_DATA);
    EXPECT_EQ(info.VERSION, 0);
    EXPECT_TRUE(info.LogOnOff.isEmpty());
    EXPECT_EQ(io.ReadVersion(), "0");

    // An older schema without the column: "error", and nothing shown.
    Exec("DROP TABLE ADMININFO");
    // The new table lacks VERSION, so the select itself fails, unlike the empty table above, which
    // gave "0".
    Exec("CREATE TABLE ADMININFO (PWONOFF VARCHAR(1), SECINTEXT VARCHAR(1), LOGONOFF VARCHAR(1))");
    EXPECT_EQ(io.ReadVersion(), "error");
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(AdminTablesTest, GroupReadFillsTheRecordOrAnswersNoData) {
    CAdminGruppen io(db.get(), &login);
    CAdminGruppe group;
    EXPECT_EQ(io.Read(2, &group), SQL_SUCCESS);
    EXPECT_EQ(group.GRUPPENR, 2);
    EXPECT_EQ(group.GruppeBez, "Sachbearbeiter");
    EXPECT_EQ(group.Funktionen, FixtureBuilder::GroupFunctions(2));
    EXPECT_EQ(group.Felder, FixtureBuilder::GroupFields(2));
    EXPECT_EQ(group.MENUEANZEIGE, 1);
    EXPECT_EQ(group.Check1, "1");
    EXPECT_EQ(group.CreateUser, Me());
    EXPECT_EQ(group.ModifyDate, "02.01.2024 08:00:00");
    // The record is reused on purpose: it still holds group 2, and a missing group must not leave
    // those rights standing.
    EXPECT_EQ(io.Read(0, &group), SQL_NO_DATA);
    EXPECT_EQ(group.GRUPPENR, 0);
    EXPECT_TRUE(group.Funktionen.isEmpty());
}

TEST_P(AdminTablesTest, UserLogWritesOnlyWhileLoggingIsOn) {
    // Each case replaces ADMININFO and tries one log row. The last one has two ADMININFO rows and
    // must still write a single log row, where a plain select of values from that table would give
    // two. The expected totals are 1, 2, 2, 2, 2 and 3.
    const struct {
        const char* logOnOff; // nullptr: no ADMININFO row
        bool written;
        int adminRows = 1;
    } cases[] = {{"J", true}, {"j", true},      {"n", false},
                 {"", false}, {nullptr, false}, {"J", true, 2}};
    CIOUserLogs io(db.get(), &login);
    int rows = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logOnOff ? c.logOnOff : "no row");
        Exec("DELETE FROM ADMININFO");
        // For the null case the condition fails at once, so ADMININFO stays empty after the
        // delete.
        for (int i = 0; c.logOnOff && i < c.adminRows; ++i)
            Exec(QStringLiteral("INSERT INTO ADMININFO (PWONOFF, SECINTEXT, LOGONOFF, VERSION) "
                                "VALUES ('n', 'n', '%1', 1)")
                     .arg(c.logOnOff));
        CUserLog log = AddressChange();
        EXPECT_EQ(io.Add(&log), c.written);
        rows += c.written ? 1 : 0;
        EXPECT_EQ(LogRows(), QString::number(rows));
    }
    // The three rows written all carry TESNR 17 and the same texts, so the checks do not depend on
    // which of them is answered.
    const QString where = QStringLiteral(" FROM USERLOG WHERE TESNR = 17");
    EXPECT_EQ(Value("SELECT ANSCHRIFT" + where), "Bäcker & Söhne O'Neil/Müller/80331/München");
    EXPECT_EQ(Value("SELECT LOGACTION" + where), "M");
    EXPECT_EQ(Value("SELECT ADRESSE" + where), "MUELLER-17");
    EXPECT_EQ(Value("SELECT CREATEUSER" + where), Me());
    EXPECT_EQ(Value("SELECT LOGNR" + where), "0");
    // Matches a stamp such as "20240102 08:00:00", which sorts by time as text.
    const QRegularExpression stamp(QStringLiteral("^20\\d{6} \\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(stamp.match(Value("SELECT CREATEDATE" + where)).hasMatch());
    // Logging that is switched off, or has no ADMININFO row, is no error and must not bother the
    // user.
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(AdminTablesTest, UserLogTriesAFailingCommitTenTimes) {
    if (Kind() == TestBackend::MariaDB)
        GTEST_SKIP() << "MariaDB checks every constraint at once, so no commit can be made to fail";
    // A deferred constraint that every row breaks fails the commit, not the insert.
    if (Kind() == TestBackend::SQLite)
        Exec("PRAGMA foreign_keys = ON");
    Exec("CREATE TABLE LOGPARENT (ID INTEGER PRIMARY KEY)");
    Exec("DROP TABLE USERLOG");
    Exec("CREATE TABLE USERLOG (LOGNR INTEGER REFERENCES LOGPARENT (ID) DEFERRABLE INITIALLY "
         "DEFERRED, LOGACTION VARCHAR(1), TESNR INTEGER, CREATEUSER VARCHAR(40), CREATEDATE "
         "VARCHAR(20), ADRESSE VARCHAR(18), ANSCHRIFT VARCHAR(250))");
    Exec("UPDATE ADMININFO SET LOGONOFF = 'j'");
    CIOUserLogs io(db.get(), &login);
    CUserLog log = AddressChange();
    // No parent 5 exists yet: the insert succeeds and the commit fails.
    log.LOGNR = 5;
    // Every failed commit: the error report with the driver's cause, then message 285.
    for (int i = 0; i < CIOUserLogs::Attempts; ++i)
        services.messages.Answer({IDNO, IDOK});
    // The answer to the closing message 814, queued after the ten pairs.
    services.messages.Answer(IDOK);
    EXPECT_FALSE(io.Add(&log));
    const QStringList shown = Shown();
    // Ten attempts with two messages each and the final one make 21. ASSERT ends the test on
    // another count, before the loop indexes the list.
    ASSERT_EQ(shown.size(), 2 * CIOUserLogs::Attempts + 1);
    for (int i = 0; i < CIOUserLogs::Attempts; ++i) {
        EXPECT_TRUE(shown[2 * i].startsWith(Msg(1037) + "\nCIODBInfo::CommitOrRollback:\n"))
            << shown[2 * i].toStdString();
        EXPECT_EQ(shown[2 * i + 1], Msg(285));
    }
    EXPECT_EQ(shown.last(), Msg(814));
    EXPECT_EQ(LogRows(), "0");
    // A failed commit can leave the transaction open, in SQLite for one, so this shows that Add
    // has ended it.
    EXPECT_FALSE(db->IsInTransaction());

    // Once the row is sound, it goes in at the first attempt.
    Exec("INSERT INTO LOGPARENT (ID) VALUES (5)");
    // The same record is used again, so the failed attempts must not have spoilt it.
    EXPECT_TRUE(io.Add(&log));
    EXPECT_EQ(LogRows(), "1");
    // Shown still contains the 21 earlier messages; an equal count means that no new one came.
    EXPECT_EQ(Shown().size(), shown.size());
}

TEST_P(AdminTablesTest, AFailingLogInsertIsNotRetried) {
    Exec("UPDATE ADMININFO SET LOGONOFF = 'j'");
    // Without the table the insert itself fails, before there is anything to commit.
    Exec("DROP TABLE USERLOG");
    CIOUserLogs io(db.get(), &login);
    CUserLog log = AddressChange();
    services.messages.Answer(IDNO);
    EXPECT_FALSE(io.Add(&log));
    // One message means one attempt: a repeated insert would report again, and message 814 would
    // follow a series of failed commits.
    EXPECT_EQ(Shown().size(), 1);
    EXPECT_FALSE(db->IsInTransaction());
}

// A text that holds placeholders of its own is written and read back as it is by every table
// object of the administration tables: a statement filled in several passes would fill them too.
// (ADMININFO holds one-character switches only and is read, never written, by its object.)
TEST_P(AdminTablesTest, TextsWithPlaceholdersAreWrittenAndReadBackAsTheyAre) {
    // With chained arg calls, "'%1','%2'" filled with this text becomes "'100%1 sicher %2','%2'",
    // and the next value would then land inside the text instead of in the second place.
    const QString text = QStringLiteral("100%1 sicher %2");
    const QString name = QStringLiteral("%1 %2 %3%9");
    const QString where = QStringLiteral(" WHERE USERNR = 7");

    // Users: add, read by either name, group membership, modify.
    CIOAdminUser users(db.get(), &login);
    // The lock is held under the name that ModifyUser carries below, and is given back after the
    // last change to the user.
    ASSERT_EQ(users.Lock(Me()), 1);
    CAdminUser user;
    user.USERNR = 7;
    user.GRUPPENR = 2;
    user.SetLoginTime(text);
    user.SetAktivIn("%1_%2_____");
    user.SetGlobal("n");
    user.SetVollerName(text);
    user.SetName(name);
    user.SetPos1("%1");
    user.SetPos2("%2");
    user.SetCheck1(text);
    user.SetCheck2(text + text);
    user.SetCheck3(text);
    user.SetCreateUser(text);
    user.SetCreateDate("%1%2%3");
    user.SetModifyUser(Me());
    user.SetModifyDate("%9");
    ASSERT_EQ(users.Add(&user, false), 7);
    // The condition is appended after arg has filled in the column name, so the query does not
    // depend on placeholders either.
    for (const char* column : {"LOGINTIME", "VOLLERNAME", "CHECK1", "CHECK3", "CREATEUSER"})
        EXPECT_EQ(Value(QStringLiteral("SELECT %1 FROM ADMINUSER").arg(column) + where), text)
            << column;
    EXPECT_EQ(Value("SELECT NAME FROM ADMINUSER" + where), name);
    EXPECT_EQ(Value("SELECT AKTIVIN FROM ADMINUSER" + where), "%1_%2_____");
    EXPECT_EQ(Value("SELECT CHECK2 FROM ADMINUSER" + where), text + text);
    EXPECT_EQ(Value("SELECT POS2 FROM ADMINUSER" + where), "%2");
    EXPECT_EQ(Value("SELECT CREATEDATE FROM ADMINUSER" + where), "%1%2%3");
    EXPECT_EQ(Value("SELECT MODIFYDATE FROM ADMINUSER" + where), "%9");

    CAdminUser read;
    // From here the texts serve as search values, so they have to survive in the conditions of a
    // select too.
    EXPECT_EQ(users.ReadByName(name, &read), SQL_SUCCESS);
    EXPECT_EQ(read.USERNR, 7);
    EXPECT_EQ(users.Read(0, text, &read, true), SQL_SUCCESS);
    EXPECT_EQ(read.GetVollerName(), text);
    EXPECT_EQ(read.Check1, text);
    // The login gets the group that user 7 was stored with, so the membership depends only on
    // finding the user by the text.
    login.SetGruppeNr(2);
    EXPECT_TRUE(users.IsGroupMember(&login, text));

    // The record comes from the database, so the group number checked at the end shows that Modify
    // keeps what was not changed.
    read.SetVollerName(text + " 2");
    read.SetPos1("%3");
    read.SetModifyUser(Me());
    read.SetModifyDate("%1 %2");
    ASSERT_EQ(users.Modify(&read), 1);
    EXPECT_EQ(Value("SELECT VOLLERNAME FROM ADMINUSER" + where), text + " 2");
    EXPECT_EQ(Value("SELECT POS1 FROM ADMINUSER" + where), "%3");
    EXPECT_EQ(Value("SELECT MODIFYDATE FROM ADMINUSER" + where), "%1 %2");
    EXPECT_EQ(Value("SELECT GRUPPENR FROM ADMINUSER" + where), "2");
    EXPECT_EQ(users.Unlock(Me()), 1);

    // The user log.
    Exec("UPDATE ADMININFO SET LOGONOFF = 'j'");
    CIOUserLogs logs(db.get(), &login);
    CUserLog log;
    log.LOGNR = 3;
    log.TESNR = 9;
    // The column holds one character, so a lone percent sign is the most that can be tried here.
    log.SetLogAction("%");
    log.SetAdresse("%1%2");
    log.SetAnschrift(text);
    log.SetCreateUser(text);
    // Needs the switch set above; with logging off Add would answer false and the reads below
    // would find no row.
    ASSERT_TRUE(logs.Add(&log));
    EXPECT_EQ(Value("SELECT ANSCHRIFT FROM USERLOG WHERE TESNR = 9"), text);
    EXPECT_EQ(Value("SELECT CREATEUSER FROM USERLOG WHERE TESNR = 9"), text);
    EXPECT_EQ(Value("SELECT ADRESSE FROM USERLOG WHERE TESNR = 9"), "%1%2");
    EXPECT_EQ(Value("SELECT LOGACTION FROM USERLOG WHERE TESNR = 9"), "%");
    EXPECT_EQ(Value("SELECT LOGNR FROM USERLOG WHERE TESNR = 9"), "3");

    // Field names.
    CIOFeldnamen fields(db.get());
    CFeldname field;
    field.FeldNr = 150;
    field.Language = 2;
    field.SetFeldBez(text);
    field.SetFeldKurz("%1 %2");
    field.SetOriginalFeldBez(text);
    field.SetOriginalFeldKurz("%2");
    field.SetCreateUser(text);
    field.SetModifyUser(text);
    field.SetCreateDate("%1");
    field.SetModifyDate("%2");
    ASSERT_EQ(fields.Save(&field, false), 1);
    CFeldname fieldRead;
    // The result is not looked at: a read that found nothing would fail the text comparisons that
    // follow.
    fields.Read(2, 150, &fieldRead);
    EXPECT_EQ(fieldRead.FeldBez, text);
    EXPECT_EQ(fieldRead.FeldKurz, "%1 %2");
    EXPECT_EQ(fieldRead.OriginalFeldKurz, "%2");
    EXPECT_EQ(fieldRead.CreateUser, text);
    EXPECT_EQ(Value("SELECT FELDBEZ FROM FELDNAMEN WHERE FELDNR = 150 AND LANGUAGE = 2"), text);

    // Per-user settings.
    CIOUEinst settingsTable(db.get(), &login);
    CUEinst settings;
    settingsTable.Read(7, &settings);
    // Set after the read, so that the save goes to row 7 whatever the read left in the record.
    settings.USERNR = 7;
    // Takes 33 of the 128 characters of BROWSER; the other texts fit their columns as well, so no
    // setter has a reason to refuse one.
    settings.SetBrowser(text + "###" + text);
    settings.SetMAPI("%1%2%3%4%5%6%7%8%9");
    settings.SetLfFaceName(text);
    settings.SetCreateUser(text);
    settings.SetModifyUser(text);
    settings.SetCreateDate("%1");
    settings.SetModifyDate("%2");
    // Success is 0 here, where saving a field name answers 1.
    ASSERT_EQ(settingsTable.Save(&settings, false), 0);
    CUEinst settingsRead;
    ASSERT_TRUE(settingsTable.Read(7, &settingsRead));
    EXPECT_EQ(settingsRead.Browser, text + "###" + text);
    EXPECT_EQ(settingsRead.MAPI, "%1%2%3%4%5%6%7%8%9");
    EXPECT_EQ(settingsRead.LfFaceName, text);
    EXPECT_EQ(settingsRead.CreateUser, text);
    EXPECT_EQ(settingsRead.ModifyDate, "%2");
    // Covers the whole test: none of the table objects may have reported anything; the messages
    // are printed if one did.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TES_DB_TEST_SUITE(AdminTablesTest);
