// The first steps of the logon: the start string or the prompt's answers into the login
// record and the connect string, the password handed over on standard input, the three
// connections, the default data source and the dialect of each database system.

#include "logon/IOLogIn.h"

#include "LogonTestHelpers.h"
#include "testing/DataTestFixture.h"

#include "ConnectString.h"
#include "DbTest.h"
#include "ExDatabase.h"
#include "LogIn.h"
#include "OdbcInstaller.h"
#include "ScopedTestServices.h"
#include "SqlTrace.h"
#include "StdinReader.h"
#include "TesCommonStruct.h"
#include "TextTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The logon works on the login record, the texts and the reader by pointer. It is declared last
// and therefore destroyed first, while they still exist.
class LogonStart : public ::testing::Test {
protected:
    // This constructor does not start the logon, unlike the one that also takes a start string.
    // That leaves room to set the reader before BuildConnectString could look at standard input.
    void SetUp() override {
        texts.Fill();
        // A descriptor that is no pipe, whatever the test runner's standard input is.
        logon = std::make_unique<CIOLogIn>(QStringLiteral("A"), &login, &texts);
        logon->SetStdinReader(&noPipe);
    }

    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    QFile devNull{QStringLiteral("/dev/null")};
    // Members are initialised in the order of their declaration, so devNull has to stand before
    // this reader, whose initialiser opens it. The file stays open as long as the fixture, and
    // tests below use its handle for readers of their own.
    CStdinReader noPipe{[this] {
        devNull.open(QIODevice::ReadOnly);
        return devNull.handle();
    }()};
    std::unique_ptr<CIOLogIn> logon;

    // The expected text of a message with placeholders, filled by the same formatting the logon
    // uses, so the tests do not depend on the wording.
    QString Msg(int number, const QStringList& args) {
        return CTextTable::Format(texts.GetMsgText(number), args);
    }
};

TEST_F(LogonStart, ACompleteStartStringFillsTheRecordWithoutThePrompt) {
    // The country code has four characters here, of which the login record is expected to keep the
    // first three, "DEU".
    services.locale.Set(QStringLiteral("dd.MM.yyyy"), QStringLiteral("."), QStringLiteral("DEUX"));
    // Read from the end: "\a" is taken off and sets the application role, the last slash parts
    // meier from geheim, and "-" becomes the profile Standard.
    const QString start = QStringLiteral("Quelle - meier/geheim\\a");
    ASSERT_EQ(logon->BuildConnectString(start), 0);
    EXPECT_TRUE(services.logonPrompt.ShownPrompts().isEmpty());
    EXPECT_EQ(login.Connect, QStringLiteral("DSN=Quelle;UID=meier;PWD=geheim"));
    // The start string is kept without its password, which travels apart from it.
    EXPECT_EQ(login.LoginString, QStringLiteral("Quelle - meier\\a"));
    EXPECT_EQ(login.DSN, QStringLiteral("Quelle"));
    EXPECT_EQ(login.UID, QStringLiteral("meier"));
    // The record's password keeps the mark of the application role, while the connect string above
    // holds the bare password, since the server would take the mark as part of it.
    EXPECT_EQ(login.PWD, QStringLiteral("geheim\\a"));
    EXPECT_EQ(login.Profil, QStringLiteral("Standard"));
    EXPECT_EQ(login.Landkennung, QStringLiteral("DEU"));
    EXPECT_EQ(login.Programm, QStringLiteral("A"));
    EXPECT_TRUE(logon->IsAppRole());
    EXPECT_FALSE(logon->IsDiagnostic());
}

// The semicolon in the password would end the attribute and let a second DSN follow. The value is
// put in braces instead, and reading DSN back still gives the first source.
TEST_F(LogonStart, ValuesCannotAddAttributesToTheConnectString) {
    ASSERT_EQ(logon->BuildConnectString(QStringLiteral("Quelle - meier/a;DSN=x")), 0);
    EXPECT_EQ(login.Connect, QStringLiteral("DSN=Quelle;UID=meier;PWD={a;DSN=x}"));
    EXPECT_EQ(ConnectString::Value(login.Connect, QStringLiteral("DSN")), QStringLiteral("Quelle"));
}

// A user part of exactly one slash counts as complete without a password. The connect string then
// has no UID at all but an empty PWD.
TEST_F(LogonStart, AnEmptyUserPartOfOneSlashNeedsNoPrompt) {
    ASSERT_EQ(logon->BuildConnectString(QStringLiteral("Quelle - /")), 0);
    EXPECT_TRUE(services.logonPrompt.ShownPrompts().isEmpty());
    EXPECT_EQ(login.Connect, QStringLiteral("DSN=Quelle;PWD="));
}

// The four starts are incomplete in different ways: nothing at all, a source without a user, a
// user without a slash, and a user with nothing behind the slash. The last two could take a
// password from standard input, but the fixture's reader is no pipe, so the prompt has to ask.
TEST_F(LogonStart, TooLittleAsksThePromptWithWhatIsKnownAndTakesItsAnswers) {
    const struct {
        const char* start;
        const char* shownSource;
        const char* shownUser;
    } cases[] = {
        {"", "", ""},
        {"Quelle", "Quelle", ""},
        {"Quelle - meier", "Quelle", "meier"},
        {"Quelle - meier/", "Quelle", "meier"},
    };
    for (const auto& c : cases) {
        // Fresh services for each case, hiding the fixture's: the count of shown prompts starts at
        // zero again, and an answer left over from one case cannot serve the next.
        ScopedTestServices scoped;
        // The answers differ from what the prompt was shown, so the checks below prove that the
        // answers win. The typed password carries both suffixes, which are read as in a start
        // string: "pw" goes to the server, "\d" switches the diagnosis on and "\a" the application
        // role.
        scoped.logonPrompt.Confirm({"Andere", "schmidt", "pw\\a\\d"});
        ASSERT_EQ(logon->BuildConnectString(QString::fromUtf8(c.start)), 0) << c.start;
        ASSERT_EQ(scoped.logonPrompt.ShownPrompts().size(), 1) << c.start;
        const auto& shown = scoped.logonPrompt.ShownPrompts().first();
        EXPECT_EQ(shown.language, 1);
        EXPECT_EQ(shown.values.dataSource, QString::fromUtf8(c.shownSource)) << c.start;
        EXPECT_EQ(shown.values.user, QString::fromUtf8(c.shownUser)) << c.start;
        // The prompt is never given a password, not even an empty one from the start string as a
        // hint.
        EXPECT_EQ(shown.values.password, QString()) << c.start;
        EXPECT_EQ(login.Connect, QStringLiteral("DSN=Andere;UID=schmidt;PWD=pw")) << c.start;
        EXPECT_EQ(login.PWD, QStringLiteral("pw\\a"));
        EXPECT_EQ(login.Debug, QStringLiteral("1"));
        EXPECT_TRUE(logon->IsDiagnostic());
        EXPECT_TRUE(logon->IsAppRole());
    }
}

TEST_F(LogonStart, ACancelledPromptOrNoDataSourceEndsTheLogonWithCodeOne) {
    services.logonPrompt.Cancel();
    // A user number from before, so that the 0 below shows the failed logon clearing it and not
    // just a record that was never filled.
    login.SetUserNr(7);
    EXPECT_EQ(logon->BuildConnectString(QString()), 1);
    EXPECT_EQ(logon->GetError(), 1);
    EXPECT_EQ(login.UserNr, 0);
    EXPECT_TRUE(login.Connect.isEmpty());
    EXPECT_TRUE(services.messages.Shown().isEmpty());

    // Confirming without a data source ends with the same code as cancelling, but with a message:
    // here the user did answer and has to learn what was missing. A cancelled prompt stays silent.
    services.logonPrompt.Confirm({"", "meier", "pw"});
    services.messages.Answer(IDOK);
    EXPECT_EQ(logon->BuildConnectString(QString()), 1);
    EXPECT_EQ(services.messages.Texts(), QStringList{texts.GetMsgText(611)});
}

// A password is never cut or left out: one longer than the logon can keep ends the logon with
// its message, whether it came in the start string, on standard input or from the prompt; the
// prompt is asked to refuse it too. With the application role the login record also holds
// the role's mark, which leaves two characters less.
TEST_F(LogonStart, APasswordTooLongForTheLogonIsRefusedNeverCut) {
    const QString longest(20, QLatin1Char('p'));
    const QString tooLong = longest + QLatin1Char('p');
    // The limit of 20 applies to what the record keeps. "\d" is not kept and does not count, so 20
    // characters with "\d" pass. "\a" is kept: 19 characters and the mark make 21 and are refused,
    // 18 and the mark make exactly 20 and pass. The limit named in the message is therefore 18
    // with the role and 20 without.
    const struct {
        QString start;
        QByteArray input;
        QString prompted; // the prompt's answer; empty: no prompt
        bool refused;
        int limit;
    } cases[] = {
        {"Quelle - meier/" + tooLong, {}, {}, true, 20},
        {"Quelle - meier/" + tooLong + "\\d", {}, {}, true, 20},
        {"Quelle - meier", tooLong.toUtf8() + "\n", {}, true, 20},
        {"Quelle - meier", {}, tooLong, true, 20},
        {"Quelle - meier/" + longest.left(19) + "\\a", {}, {}, true, 18},
        {"Quelle - meier/" + longest, {}, {}, false, 20},
        {"Quelle - meier/" + longest.left(18) + "\\a", {}, {}, false, 18},
        {"Quelle - meier", longest.toUtf8() + "\\d\n", {}, false, 20},
    };
    for (const auto& c : cases) {
        // Services, record and logon are new in each case, hiding those of the fixture, so the
        // empty fields checked after a refusal cannot have been emptied by an earlier case.
        ScopedTestServices scoped;
        CLogIn record;
        CIOLogIn logon(QStringLiteral("A"), &record, &texts);
        InputPipe input(c.input);
        // A case without input reads from the null device, which is no pipe. Otherwise a long
        // password meant for the start string or the prompt could be confused with one from
        // standard input.
        CStdinReader reader(c.input.isEmpty() ? devNull.handle() : input.ReadEnd());
        logon.SetStdinReader(&reader);
        if (!c.prompted.isEmpty())
            scoped.logonPrompt.Confirm({"Quelle", "meier", c.prompted});
        if (c.refused)
            scoped.messages.Answer(IDOK);
        const int result = logon.BuildConnectString(c.start);
        const QString trace = c.start + " | " + QString::fromUtf8(c.input);
        if (!c.refused) {
            EXPECT_EQ(result, 0) << trace.toStdString();
            // Compared from the start, because with the application role the record holds the mark
            // behind the password. The first characters up to the limit must all be there, which
            // rules out a shortened password.
            EXPECT_TRUE(record.PWD.startsWith(longest.left(c.limit))) << trace.toStdString();
            EXPECT_TRUE(scoped.messages.Shown().isEmpty()) << trace.toStdString();
            continue;
        }
        EXPECT_EQ(result, CIOLogIn::ErrCancelled) << trace.toStdString();
        EXPECT_EQ(logon.GetError(), CIOLogIn::ErrCancelled);
        ASSERT_EQ(scoped.messages.Shown().size(), 1) << trace.toStdString();
        EXPECT_EQ(scoped.messages.Shown().first().text,
                  CTextTable::Format(texts.GetMsgText(1071), {QString::number(c.limit)}));
        EXPECT_EQ(scoped.messages.Shown().first().icon, MessageIcon::Exclamation);
        EXPECT_EQ(record.UserNr, 0);
        // A refused password must leave nothing behind that could still be used to connect:
        // neither a connect string nor the password itself.
        EXPECT_TRUE(record.Connect.isEmpty()) << trace.toStdString();
        EXPECT_TRUE(record.PWD.isEmpty());
    }
    // What the prompt is asked to refuse: the typed text, suffixes and all.
    EXPECT_EQ(logon->PasswordRefusal(longest + "\\a\\d").isEmpty(), false);
    // 18 characters and "\a" make 20, and "\d" is taken off before counting. The line before has
    // two characters more and is refused, although the password alone would fit.
    EXPECT_TRUE(logon->PasswordRefusal(longest.left(18) + "\\a\\d").isEmpty());
    EXPECT_TRUE(logon->PasswordRefusal(longest + "\\d").isEmpty());
    EXPECT_EQ(logon->PasswordRefusal(tooLong),
              CTextTable::Format(texts.GetMsgText(1071), {QStringLiteral("20")}));
    texts.SetLanguage(2);
    EXPECT_TRUE(logon->PasswordRefusal(tooLong).startsWith(
        QLatin1String("The password must not be longer than 20 characters!")));
    texts.SetLanguage(1);
}

// A data source whose driver is not installed: the failed logon's message says which driver is
// missing, and its library when the driver names one; a driver that is there, or a data source
// that is not, adds nothing. (The drivers' file itself is the system's: the driver manager
// keeps the place it found it at for the whole process.)
TEST_F(LogonStart, AFailedLogonNamesTheDriverThatIsNotInstalled) {
    QTemporaryDir dir;
    // Data sources registered below go to an ini file in the temporary folder, and the variable
    // gets its old value back at the end of the test.
    ScopedEnv ini("ODBCINI", dir.filePath("odbc.ini"));
    const QString missing = dir.filePath("fehlt/libtesodbc.so");
    const QString present = dir.filePath("libtesda.so");
    {
        // An empty file is enough: the note depends on the library being there, not on whether it
        // can be loaded. Opening through it fails all the same, which gives a failed logon without
        // a note.
        QFile library(present);
        ASSERT_TRUE(library.open(QIODevice::WriteOnly));
    }
    // The folder does not exist, so the driver is found and the opening fails on the database
    // file. This case must not blame the driver.
    const QString noFolder = dir.filePath("fehlt/Adressen.db");
    const struct {
        const char* source; // registered with the driver; nullptr: not registered
        QString driver;
        QString connect;
        QString note;
    } cases[] = {
        {"TesPfad", missing, "DSN=TesPfad", Msg(1400, {missing, missing})},
        {"TesUnbekannt", "TesKeinTreiber", "DSN=TesUnbekannt", Msg(1401, {"TesKeinTreiber"})},
        {nullptr, "", "DRIVER={TesKeinTreiber};Database=/tmp/x.db", Msg(1401, {"TesKeinTreiber"})},
        // There, failing for another reason.
        {"TesVorhanden", present, "DSN=TesVorhanden", ""},
        {nullptr, "",
         "DRIVER=" + COdbcInstaller::SqliteDriverName() + ";NoCreat=1;Database=" + noFolder, ""},
        {nullptr, "", "DSN=TesGibtEsNicht", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connect.toStdString());
        if (c.source) {
            ASSERT_TRUE(COdbcInstaller::RegisterDataSource(QString::fromLatin1(c.source), c.driver,
                                                           {{"Database", "/tmp/x.db"}},
                                                           COdbcInstaller::Scope::User));
        }
        CIOLogIn attempt(QStringLiteral("A"), &login, &texts);
        ASSERT_EQ(attempt.DBOpen(c.connect + QStringLiteral(";UID=anna;PWD=geheim")),
                  CIOLogIn::ErrOpen);
        // DBOpen has only returned its code up to here. The text is put together afterwards, from
        // the failed logon's own state, so this has to be called on the same object.
        const QString shown = attempt.ShowLoginError();
        // Without a tip account set, the text of the table without its tip line.
        EXPECT_EQ(shown, QStringLiteral("Eine Anmeldung an die Datenquelle '%1' war nicht "
                                        "möglich!\nAnmeldung wird abgebrochen.\n")
                                 .arg(login.DSN) +
                             c.note)
            << shown.toStdString();
    }
    // In English as well.
    texts.SetLanguage(2);
    CIOLogIn attempt(QStringLiteral("A"), &login, &texts);
    // No user or password this time: the note about the driver depends on the data source alone.
    attempt.DBOpen(QStringLiteral("DSN=TesPfad"));
    const QString shown = attempt.ShowLoginError();
    EXPECT_TRUE(shown.endsWith(
        QStringLiteral("The data source's ODBC driver '%1' is not installed on this computer: "
                       "its library '%1' is missing.\n")
            .arg(missing)))
        << shown.toStdString();
    texts.SetLanguage(1);
}

// The constructor with a start string runs the whole logon, so its result is already there when it
// returns. An empty start string leads to the prompt, and cancelling it must end the logon before
// a connection is opened.
TEST_F(LogonStart, TheWholeLogonStopsAtACancelledPrompt) {
    services.logonPrompt.Cancel();
    CIOLogIn whole(QStringLiteral("B"), QString(), &login, &texts);
    EXPECT_EQ(whole.GetError(), 1);
    EXPECT_EQ(login.UserNr, 0);
    EXPECT_EQ(login.Programm, QStringLiteral("B"));
    EXPECT_FALSE(whole.GetDB1()->IsOpen());
}

// The data source does not exist, so the logon ends with code 2 after the box. One message in
// total means the failed opening adds none of its own. The password is replaced by stars in what
// is shown.
TEST_F(LogonStart, TheDiagnosticBoxShowsTheConnectStringWithoutThePassword) {
    services.messages.Answer(IDOK);
    CIOLogIn whole(QStringLiteral("A"), QStringLiteral("KeineSolcheQuelle - meier/geheim\\d"),
                   &login, &texts);
    EXPECT_EQ(whole.GetError(), 2);
    EXPECT_TRUE(whole.IsDiagnostic());
    ASSERT_EQ(services.messages.Shown().size(), 1);
    EXPECT_EQ(services.messages.Shown().first().text,
              QStringLiteral("DBOpen\nDSN=KeineSolcheQuelle;UID=meier;PWD=***"));
}

// One line is read: its end, with or without a carriage return, is no part of the password, and
// the second line of the second case is ignored. Input that ends without a line break counts as
// well. A suffix on the line works as in the start string, so the last case turns the diagnosis
// on.
TEST_F(LogonStart, APasswordOnStandardInputIsTakenForAUserWithout) {
    const struct {
        const char* input;
        const char* password;
        bool diagnostic;
    } cases[] = {
        {"geheim\n", "geheim", false},
        {"geheim\r\nmehr\n", "geheim", false},
        {"geheim", "geheim", false},
        {"geheim\\d\n", "geheim", true},
    };
    for (const auto& c : cases) {
        InputPipe input(c.input);
        CStdinReader reader(input.ReadEnd());
        logon->SetStdinReader(&reader);
        ASSERT_EQ(logon->BuildConnectString(QStringLiteral("Quelle - meier")), 0) << c.input;
        EXPECT_TRUE(services.logonPrompt.ShownPrompts().isEmpty()) << c.input;
        EXPECT_EQ(login.PWD, QString::fromUtf8(c.password)) << c.input;
        EXPECT_EQ(login.Profil, QStringLiteral("Standard"));
        EXPECT_EQ(logon->IsDiagnostic(), c.diagnostic) << c.input;
    }
}

TEST_F(LogonStart, StandardInputIsLeftAloneWhenThePasswordIsGivenAndAnEmptyLineAsks) {
    InputPipe input("vonderpipe\n");
    CStdinReader reader(input.ReadEnd());
    logon->SetStdinReader(&reader);
    // The start string already has a password, so the logon has no reason to ask the reader, and
    // what waits in the pipe does not replace it.
    ASSERT_EQ(logon->BuildConnectString(QStringLiteral("Quelle - meier/direkt")), 0);
    EXPECT_EQ(login.PWD, QStringLiteral("direkt"));

    // An empty line is no password. The logon then falls back to the prompt, which is cancelled
    // here to end the test with code 1.
    InputPipe empty("\n");
    CStdinReader emptyReader(empty.ReadEnd());
    logon->SetStdinReader(&emptyReader);
    services.logonPrompt.Cancel();
    EXPECT_EQ(logon->BuildConnectString(QStringLiteral("Quelle - meier")), 1);
    EXPECT_EQ(services.logonPrompt.ShownPrompts().size(), 1);
}

// The connections and the dialect, on each database.
class LogonDb : public DataTest {
protected:
    void CreateTables() override { CreateWholeSchema(); }
};

TEST_P(LogonDb, OpensThreeConnectionsAndReadsTheDialect) {
    CIOLogIn logon(QStringLiteral("V"), &login, &texts);
    ASSERT_EQ(logon.DBOpen(ConnectString()), 0);
    EXPECT_TRUE(logon.IsConnected());
    // The three connections are separate objects but belong to one logon: they share its login
    // record and its texts.
    for (CExDatabase* connection : {logon.GetDB1(), logon.GetDB2(), logon.GetDB3()}) {
        EXPECT_TRUE(connection->IsOpen());
        EXPECT_EQ(connection->m_pLogIn, &login);
        EXPECT_EQ(connection->m_pTexts, &texts);
    }

    QList<QByteArray> sent;
    // Records the statements sent while ReadDBMS runs. The observer refers to the local list, so
    // it is taken off again right after the call, before anything else could write to it.
    SqlTrace::SetObserver([&sent](const QByteArray& sql) { sent << sql; });
    const int read = logon.ReadDBMS(logon.GetDB1());
    SqlTrace::SetObserver({});
    ASSERT_EQ(read, 0);
    // The case of identifiers is asked in one statement, and so are PostgreSQL's umlauts.
    const auto sentWith = [&sent](const char* part) {
        return std::count_if(sent.begin(), sent.end(),
                             [part](const QByteArray& sql) { return sql.contains(part); });
    };
    // Both spellings of the table are looked for and each may occur in one statement only. A probe
    // that tried them one after the other in repeated statements would raise these counts.
    EXPECT_EQ(sentWith("from adminuser where name = "), 1) << sent.join('\n').toStdString();
    EXPECT_EQ(sentWith("from ADMINUSER where NAME = "), 1);
    EXPECT_EQ(sentWith("'müller'"), Kind() == TestBackend::PostgreSQL ? 1 : 0);
    // PostgreSQL's string rule comes in the umlaut probe's row.
    EXPECT_EQ(sentWith("standard_conforming_strings"), Kind() == TestBackend::PostgreSQL ? 1 : 0);
    // The setting could also be asked with a SHOW statement of its own. None may be sent, because
    // it already comes with the umlaut probe.
    EXPECT_EQ(sentWith("SHOW "), 0);
    // What differs between the systems: the name found for each, whether a SOUNDEX function is
    // used, and whether a backslash inside a literal has to be doubled. The loop below picks the
    // row of the database under test.
    const struct {
        TestBackend::Kind kind;
        const char* dbms;
        const char* soundex;
        int escape;
    } expected[] = {
        {TestBackend::SQLite, "SQLITE", "SOUNDEX", 0},
        {TestBackend::PostgreSQL, "POSTGRESQL", "", 0}, // standard_conforming_strings on
        {TestBackend::MariaDB, "MARIADB", "", 1},       // backslash escapes by default
    };
    for (const auto& e : expected) {
        if (e.kind != Kind())
            continue;
        EXPECT_EQ(login.DBMS, QString::fromLatin1(e.dbms));
        EXPECT_EQ(login.SoundexFunc, QString::fromLatin1(e.soundex));
        EXPECT_EQ(login.EscapeBackslash, e.escape);
        // The rule is read on one connection but must reach all three, since each of them quotes
        // its own literals.
        for (CExDatabase* connection : {logon.GetDB1(), logon.GetDB2(), logon.GetDB3()})
            EXPECT_EQ(connection->EscapeBackslash(), e.escape == 1);
    }
    // These are the same on the three systems, so they stand outside the table.
    EXPECT_EQ(login.LikeWildcard, QStringLiteral("%"));
    EXPECT_EQ(login.Wildcard, QStringLiteral("%"));
    EXPECT_EQ(login.UpperFunc, QStringLiteral("UPPER"));
    EXPECT_EQ(login.TrimFunc, QStringLiteral("LTRIM"));
    EXPECT_FALSE(login.Datenbank.isEmpty());
    EXPECT_TRUE(services.messages.Shown().isEmpty())
        << services.messages.Texts().join('|').toStdString();

    // The umlaut probe's two answers, on each database: UPPER and LOWER change umlauts.
    int32_t upper = -1;
    // Starting at -1 shows that the probe really wrote its answers, for it can only be expected to
    // give 0 or 1.
    int32_t lower = -1;
    ASSERT_TRUE(CIOLogIn::ProbeUmlauts(logon.GetDB1(), &upper, &lower));
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 1);
    // The optional last argument also returns the server's standard_conforming_strings. The
    // answers are set back to -1 first, so that the results of the call above cannot pass for
    // those of this one.
    if (Kind() == TestBackend::PostgreSQL) {
        QString setting;
        upper = lower = -1;
        ASSERT_TRUE(CIOLogIn::ProbeUmlauts(logon.GetDB1(), &upper, &lower, &setting));
        EXPECT_EQ(setting, QStringLiteral("on"));
        EXPECT_EQ(upper, 1);
        EXPECT_EQ(lower, 1);
    }
}

// Each server is switched to the opposite of its default before the dialect is read, so a rule
// derived from the database's name alone would fail here. SQLite has no such setting and stays at
// 0.
TEST_P(LogonDb, BackslashDoublingFollowsTheServersSetting) {
    CIOLogIn logon(QStringLiteral("A"), &login, &texts);
    ASSERT_EQ(logon.DBOpen(ConnectString()), 0);
    CExDatabase* first = logon.GetDB1();
    int expected = 0;
    if (Kind() == TestBackend::PostgreSQL) {
        // With the setting off, PostgreSQL reads a backslash in an ordinary literal as an escape,
        // so it has to be doubled.
        ASSERT_TRUE(first->ExecuteSQL("SET standard_conforming_strings = off"));
        expected = 1;
    } else if (Kind() == TestBackend::MariaDB) {
        // Adds the mode to those already set. CONCAT_WS leaves out NULL, and NULLIF turns an empty
        // mode into NULL, so no comma is left at the front. With this mode a backslash is an
        // ordinary character and must not be doubled.
        ASSERT_TRUE(first->ExecuteSQL("SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@sql_mode, "
                                      "''), 'NO_BACKSLASH_ESCAPES')"));
        expected = 0;
    }
    // The setting belongs to the session, so the dialect has to be read on the very connection
    // that was changed, and after the change.
    ASSERT_EQ(logon.ReadDBMS(first), 0);
    EXPECT_EQ(login.EscapeBackslash, expected);
    EXPECT_EQ(first->EscapeBackslash(), expected == 1);

    // A second logon on a server that reads backslashes the other way leaves the first
    // logon's rule alone: each connection quotes for its own server.
    CLogIn otherLogin;
    CIOLogIn other(QStringLiteral("A"), &otherLogin, &texts);
    ASSERT_EQ(other.DBOpen(ConnectString()), 0);
    ASSERT_EQ(other.ReadDBMS(other.GetDB1()), 0);
    // The second logon has sessions of its own with the server's default, where only MariaDB
    // escapes with the backslash. On both servers this is the opposite of the first connection's
    // rule, so a rule shared between logons would show in one of these two checks.
    EXPECT_EQ(other.GetDB1()->EscapeBackslash(), Kind() == TestBackend::MariaDB);
    EXPECT_EQ(first->EscapeBackslash(), expected == 1);

    // What the connection quotes then reaches the table unchanged.
    const QString text = QStringLiteral("C:\\Daten\\neu");
    ASSERT_TRUE(first->SQL_Execute(QStringLiteral("CREATE TABLE PFADTEST (PFAD VARCHAR(40))")));
    // The path holds "\n": on a server that reads escapes an undoubled backslash would store a
    // line break, and on one that does not, a doubled backslash would be stored twice. Reading the
    // text back unchanged proves the rule in both directions.
    ASSERT_TRUE(first->SQL_Execute(
        QStringLiteral("INSERT INTO PFADTEST (PFAD) VALUES (%1)").arg(first->Literal(text))));
    QString stored;
    ASSERT_TRUE(first->SQL_FetchString(QStringLiteral("SELECT PFAD FROM PFADTEST"), &stored));
    EXPECT_EQ(stored, text);
}

// Code 2 is returned without a message, both for an unknown source and for an empty connect
// string. Telling the user is left to the caller, who has ShowLoginError for it.
TEST_P(LogonDb, AConnectionThatCannotOpenEndsWithCodeTwo) {
    CIOLogIn logon(QStringLiteral("A"), &login, &texts);
    EXPECT_EQ(logon.DBOpen(QStringLiteral("DSN=KeineSolcheQuelle")), 2);
    EXPECT_FALSE(logon.IsConnected());
    EXPECT_EQ(logon.DBOpen(QString()), 2);
    EXPECT_TRUE(services.messages.Shown().isEmpty());

    // On a server a refused password ends the logon at the first connection and leaves none
    // of the three open.
    if (Kind() == TestBackend::SQLite)
        return;
    // The password of the test's own connect string is taken out first, so that the wrong one is
    // the only PWD in the string.
    const QString refused =
        ConnectString::WithoutPassword(ConnectString()) + QStringLiteral(";PWD=falsch");
    EXPECT_EQ(logon.DBOpen(refused), 2);
    EXPECT_FALSE(logon.IsConnected());
    for (CExDatabase* connection : {logon.GetDB1(), logon.GetDB2(), logon.GetDB3()})
        EXPECT_FALSE(connection->IsOpen());
    // The connections are closed, but the first one keeps the server's error, from which a caller
    // can still tell why the logon failed.
    EXPECT_FALSE(logon.GetDB1()->LastError().IsEmpty());
    EXPECT_TRUE(services.messages.Shown().isEmpty());
}

TEST_P(LogonDb, TheWholeLogonConnectsThroughARegisteredDataSource) {
    if (Kind() == TestBackend::MariaDB)
        GTEST_SKIP() << "the MariaDB driver ignores the server of a data source in a private "
                        "ini and connects to localhost";
    QTemporaryDir dir;
    ScopedEnv ini("ODBCINI", dir.filePath("odbc.ini"));
    const QString name = QStringLiteral("TesLogonTest");
    // SQLite needs no user, so the start string with a single slash is complete and no prompt
    // appears. The servers get a start string with user and password further down.
    QString start = name + QStringLiteral(" - /");
    if (Kind() == TestBackend::SQLite) {
        ASSERT_TRUE(COdbcInstaller::RegisterSqliteDataSource(name, Database().Name(),
                                                             COdbcInstaller::Scope::User));
    } else {
        QString driver, user, password;
        COdbcInstaller::Attributes attributes;
        // Takes the test's connect string apart for the registration: the driver is an argument of
        // its own, user and password travel in the start string, and the rest become attributes of
        // the source. Keys are compared in upper case and in their short and long forms, since a
        // connect string may use either.
        for (const auto& [key, value] : ConnectString::Split(ConnectString())) {
            const QString k = key.toUpper();
            if (k == "DRIVER")
                driver = value;
            else if (k == "UID" || k == "USER")
                user = value;
            else if (k == "PWD" || k == "PASSWORD")
                password = value;
            else
                attributes.append({key, value});
        }
        ASSERT_TRUE(COdbcInstaller::RegisterDataSource(name, driver, attributes,
                                                       COdbcInstaller::Scope::User));
        start = name + QStringLiteral(" - ") + user + QStringLiteral("/") + password;
    }

    // The database has no user yet: the logon gets as far as counting them.
    services.messages.Answer(IDOK);
    // Getting to message 333 proves the steps before it: the source was found by its name, the
    // connections opened and the dialect was read. The error then is ErrCancelled, not the code of
    // a failed opening.
    CIOLogIn logon(QStringLiteral("A"), start, &login, &texts);
    EXPECT_EQ(logon.GetError(), CIOLogIn::ErrCancelled)
        << services.messages.Texts().join('|').toStdString() << " "
        << logon.GetDB1()->LastError().ToString().toStdString();
    EXPECT_EQ(services.messages.Texts(), QStringList{texts.GetMsgText(333)});
    EXPECT_TRUE(logon.GetDB2()->IsOpen());
    EXPECT_EQ(login.DSN, name);
    EXPECT_EQ(login.Profil, QStringLiteral("Standard"));
    EXPECT_FALSE(login.DBMS.isEmpty());
    EXPECT_TRUE(services.logonPrompt.ShownPrompts().isEmpty());
    // Has to happen while ODBCINI still points to the private file, that is before the end of the
    // test.
    COdbcInstaller::RemoveDataSource(name, COdbcInstaller::Scope::User);
}

// The warning of an extremely slow opening names the service telephone number through the
// message's own placeholder, whatever the number holds.
TEST_P(LogonDb, TheSlowConnectionWarningNamesTheServicePhone) {
    // The number contains "%1" and "%2" on purpose. Inserted in one replacement after another,
    // they could be taken for placeholders themselves and be replaced in turn.
    const QString phone = QStringLiteral("+49 89 100%1-%2");
    ScopedEnv setting("TES_SERVICE_PHONE", phone);
    CIOLogIn logon(QStringLiteral("A"), &login, &texts);
    logon.SetSlowLogonThreshold(-1); // every opening counts as slow
    services.messages.Answer(IDOK);
    // The warning does not fail the logon: the opening is slow but still returns 0.
    ASSERT_EQ(logon.DBOpen(ConnectString()), 0);
    ASSERT_EQ(services.messages.Shown().size(), 1);
    const QString shown = services.messages.Shown().first().text;
    EXPECT_TRUE(shown.contains(QStringLiteral("unter +49 89 100%1-%2 an."))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1String("%s")));
    EXPECT_EQ(shown, Msg(790, {phone}));
}

// The application role: PostgreSQL and MariaDB take the configured role on every connection
// with SET ROLE; SQLite has no roles and refuses the logon. A name that is no plain identifier
// is refused before any statement runs: each of those below would have worked spliced in raw.
TEST_P(LogonDb, TheApplicationRoleIsTakenOnEveryConnectionWhereTheDatabaseHasRoles) {
    const bool sqlite = Kind() == TestBackend::SQLite;
    // Roles belong to the server and not to the test's database, so a fixed name could collide
    // with another run or with one left behind. The random number keeps them apart.
    const QString role =
        QStringLiteral("tes_rolle_%1").arg(QString::number(QRandomGenerator::global()->generate()));
    if (Kind() == TestBackend::PostgreSQL) {
        Exec(QStringLiteral("CREATE ROLE ") + role);
        // SET ROLE is allowed only to members of a role, so the test's user is made one.
        Exec(QStringLiteral("GRANT %1 TO CURRENT_USER").arg(role));
    } else if (Kind() == TestBackend::MariaDB) {
        Exec(QStringLiteral("CREATE ROLE ") + role); // its creator holds it
    }
    // On PostgreSQL SET ROLE changes current_user itself, while MariaDB keeps the user and reports
    // the role separately.
    const QString currentRole = Kind() == TestBackend::MariaDB
                                    ? QStringLiteral("SELECT CURRENT_ROLE()")
                                    : QStringLiteral("SELECT current_user");
    ScopedEnv password("TES_APPROLE_PASSWORD", QStringLiteral("nicht benutzt"));
    // Logs on with the given role name. "\a" in the start string asks for the role, but the
    // connect string built from it is not used: DBOpen gets that of the test database. The
    // variable is set only inside this function, so the name has to be read by the time DBOpen
    // returns. The logon is handed back to keep its connections open for the checks.
    auto logOn = [&](const QString& name, CLogIn* record) {
        ScopedEnv setting("TES_APPROLE_NAME", name);
        auto logon = std::make_unique<CIOLogIn>(QStringLiteral("A"), record, &texts);
        EXPECT_EQ(logon->BuildConnectString(QStringLiteral("Quelle - jemand/pw\\a")), 0);
        EXPECT_TRUE(logon->IsAppRole());
        logon->DBOpen(ConnectString());
        return logon;
    };

    {
        if (sqlite)
            services.messages.Answer(IDOK);
        CLogIn record;
        auto logon = logOn(role, &record);
        if (sqlite) {
            EXPECT_EQ(logon->GetError(), CIOLogIn::ErrOpen);
            EXPECT_EQ(Shown(), QStringList{Msg(1072)});
        } else {
            ASSERT_EQ(logon->GetError(), 0) << Shown().join('|').toStdString();
            EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
            // The role is a property of the session, so taking it on one connection does nothing
            // for the other two. Each is asked separately.
            for (CExDatabase* connection : {logon->GetDB1(), logon->GetDB2(), logon->GetDB3()}) {
                QString taken;
                EXPECT_TRUE(connection->SQL_FetchString(currentRole, &taken));
                EXPECT_EQ(taken, role);
            }
        }
    }

    // A role the server does not give this user fails there.
    if (!sqlite) {
        ScopedTestServices scoped;
        scoped.messages.Answer(IDOK);
        CLogIn record;
        // The name is a plain identifier and passes the logon's own check, so here the server
        // refuses it. That gives a different message from the names below, which never get that
        // far.
        auto logon = logOn(QStringLiteral("tes_keine_solche_rolle"), &record);
        EXPECT_EQ(logon->GetError(), CIOLogIn::ErrOpen);
        EXPECT_EQ(scoped.messages.Texts(), QStringList{QStringLiteral("Login Exception!")});
    }

    const QString quote =
        Kind() == TestBackend::MariaDB ? QStringLiteral("`") : QStringLiteral("\"");
    // An empty name, a trailing blank, the role in the server's own quotes, a second statement
    // behind it and a leading digit. On SQLite they all meet the same refusal as a good name,
    // since roles are refused there whatever they are called.
    const QString badNames[] = {QString(), role + QLatin1Char(' '), quote + role + quote,
                                role + QStringLiteral("; SELECT 1"), QStringLiteral("1") + role};
    for (const QString& name : badNames) {
        ScopedTestServices scoped;
        scoped.messages.Answer(IDOK);
        CLogIn record;
        auto logon = logOn(name, &record);
        EXPECT_EQ(logon->GetError(), CIOLogIn::ErrOpen) << name.toStdString();
        EXPECT_EQ(scoped.messages.Texts(), QStringList{sqlite ? Msg(1072) : Msg(1073, {name})})
            << name.toStdString();
        if (!sqlite) {
            QString taken;
            // If the connection is not usable, the fetch fails and the text stays empty, which
            // also differs from the role. Either way the check holds only when the role was not
            // taken.
            logon->GetDB1()->SQL_FetchString(currentRole, &taken);
            EXPECT_NE(taken, role) << name.toStdString();
        }
    }

    // The role would outlive the test's database, so it is dropped by hand.
    if (Kind() == TestBackend::PostgreSQL || Kind() == TestBackend::MariaDB)
        Exec(QStringLiteral("DROP ROLE ") + role);
}

TES_DB_TEST_SUITE(LogonDb);

// The default data source, registered into private ini files.
class DefaultSource : public ::testing::Test {
protected:
    // The variable is changed only after the check that may skip the test, and m_prepared is set
    // once its old value is saved. TearDown also runs after a skip and must then neither remove
    // sources nor restore a value that was never saved.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The system sources come first; only where scripts/test made them private.
        if (qgetenv("ODBCSYSINI").isEmpty())
            GTEST_SKIP() << "no private ODBCSYSINI";
        m_hadIni = qEnvironmentVariableIsSet("ODBCINI");
        m_oldIni = qgetenv("ODBCINI");
        qputenv("ODBCINI", QFile::encodeName(dir.filePath("odbc.ini")));
        m_prepared = true;
        texts.Fill();
    }
    void TearDown() override {
        if (!m_prepared)
            return;
        // Both scopes are cleared, in case a test registered the source in the wrong one. This
        // comes before the variable is restored, because the removal for the user has to reach the
        // private file.
        COdbcInstaller::RemoveDataSource(CIOLogIn::DefaultDataSource(),
                                         COdbcInstaller::Scope::System);
        COdbcInstaller::RemoveDataSource(CIOLogIn::DefaultDataSource(),
                                         COdbcInstaller::Scope::User);
        Restore("ODBCINI", m_hadIni, m_oldIni);
    }
    // An unset variable and an empty one are different things to the driver manager, so one that
    // was not set before is removed again.
    static void Restore(const char* name, bool had, const QByteArray& value) {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    static QString Template() {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/tes6leer.db");
    }

    QTemporaryDir dir;
    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;

private:
    QByteArray m_oldIni;
    bool m_hadIni = false;
    bool m_prepared = false;
};

TEST_F(DefaultSource, AMissingAdressenIsCopiedIntoTheDataFolderAndRegisteredForTheUser) {
    ASSERT_TRUE(QFileInfo::exists(Template())) << Template().toStdString();
    ASSERT_FALSE(COdbcInstaller::DataSourceExists(CIOLogIn::DefaultDataSource()));
    // The program folder is writable, as a build folder is: the stock still goes to the data
    // folder, which no new build deletes.
    QDir().mkpath(dir.filePath("bin"));
    CIOLogIn logon(QStringLiteral("A"), &login, &texts);
    // The three places are the template, the program's folder and the data folder. The last one
    // does not exist yet: the logon has to create it.
    logon.SetDefaultSourcePlaces(Template(), dir.filePath("bin"), dir.filePath("data"));

    ASSERT_EQ(logon.DBOpen(QStringLiteral("DSN=Adressen;PWD=")), 0)
        << services.messages.Texts().join('|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("data/Adressen.db")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("bin/Adressen.db")));
    // The user's own source, never one of the system, also where the system's ini is writable.
    EXPECT_TRUE(COdbcInstaller::DataSourceExists(CIOLogIn::DefaultDataSource(),
                                                 COdbcInstaller::Scope::User));
    EXPECT_FALSE(COdbcInstaller::DataSourceExists(CIOLogIn::DefaultDataSource(),
                                                  COdbcInstaller::Scope::System));
    EXPECT_TRUE(logon.GetDB3()->IsOpen());
    ASSERT_EQ(logon.ReadDBMS(logon.GetDB1()), 0);
    EXPECT_EQ(login.DBMS, QStringLiteral("SQLITE"));
    // One row in ADMININFO comes from the template. An empty file created by the driver would not
    // even have the table.
    int32_t rows = -1;
    EXPECT_TRUE(logon.GetDB1()->SQL_FetchLong("SELECT COUNT(*) FROM ADMININFO", &rows));
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(services.messages.Shown().isEmpty());
}

// Earlier versions put the stock beside the program, registered or not: it is copied into the
// data folder with all it holds, the source points there, and the old file stays.
TEST_F(DefaultSource, AStockBesideTheProgramIsCopiedIntoTheDataFolder) {
    for (const bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "registered" : "not registered");
        // New folders for each round, so that the copy made in the first round is not found in the
        // second.
        QTemporaryDir places;
        const QString programFolder = places.filePath("bin");
        const QString old = programFolder + "/Adressen.db";
        QDir().mkpath(programFolder);
        ASSERT_TRUE(QFile::copy(Template(), old));
        // The copy takes over the permissions of the template, which may be read-only, and the
        // stock is changed right below.
        QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner);
        {
            CExDatabase raw;
            ASSERT_TRUE(raw.OpenEx("DRIVER=SQLite3;Database=" + old));
            // Marks this stock with a version of its own. Finding 4711 after the logon proves that
            // the old file was copied and not the template. The connection is closed at the end of
            // the block, before the logon copies the file.
            ASSERT_TRUE(raw.ExecuteSQL("UPDATE ADMININFO SET VERSION = 4711"));
        }
        // The logon of the first round registered the source itself. Without this the second round
        // would begin with a source that points to the folders of the first.
        COdbcInstaller::RemoveDataSource(CIOLogIn::DefaultDataSource(),
                                         COdbcInstaller::Scope::User);
        if (registered) {
            ASSERT_TRUE(COdbcInstaller::RegisterSqliteDataSource(CIOLogIn::DefaultDataSource(), old,
                                                                 COdbcInstaller::Scope::User));
        }
        // The services are shared by both rounds, so the new message is counted from here.
        const qsizetype before = services.messages.Shown().size();
        services.messages.Answer(IDOK);

        CIOLogIn logon(QStringLiteral("A"), &login, &texts);
        logon.SetDefaultSourcePlaces(Template(), programFolder, places.filePath("data"));
        ASSERT_EQ(logon.DBOpen(QStringLiteral("DSN=Adressen;PWD=")), 0);
        int32_t version = 0;
        EXPECT_TRUE(logon.GetDB2()->SQL_FetchLong("SELECT VERSION FROM ADMININFO", &version));
        EXPECT_EQ(version, 4711);
        const QString moved = places.filePath("data/Adressen.db");
        // The source must lead to the copy, also in the round where it was registered for the old
        // file. Otherwise the next logon would work on the old stock again.
        EXPECT_EQ(COdbcInstaller::DataSourceAttribute(CIOLogIn::DefaultDataSource(),
                                                      QStringLiteral("Database")),
                  moved);
        EXPECT_TRUE(QFileInfo::exists(old));
        ASSERT_EQ(services.messages.Shown().size(), before + 1);
        EXPECT_EQ(services.messages.Shown().last().text,
                  CTextTable::Format(texts.GetMsgText(1086), {old, moved}));
    }
}

// The driver would create an empty file in place of a lost one; the logon finds it missing
// and starts a new stock from the template instead of failing on a database without tables.
TEST_F(DefaultSource, ALostStockFileIsNotReplacedByAnEmptyOne) {
    CIOLogIn first(QStringLiteral("A"), &login, &texts);
    first.SetDefaultSourcePlaces(Template(), dir.filePath("bin"), dir.filePath("data"));
    ASSERT_EQ(first.DBOpen(QStringLiteral("DSN=Adressen;PWD=")), 0);
    // The connections are closed first so that none of them still holds the file that is deleted
    // next. The registration stays, and the source then points to a file that is gone.
    first.GetDB1()->Close();
    first.GetDB2()->Close();
    first.GetDB3()->Close();
    ASSERT_TRUE(QFile::remove(dir.filePath("data/Adressen.db")));

    CIOLogIn logon(QStringLiteral("A"), &login, &texts);
    logon.SetDefaultSourcePlaces(Template(), dir.filePath("bin"), dir.filePath("data"));
    ASSERT_EQ(logon.DBOpen(QStringLiteral("DSN=Adressen;PWD=")), 0);
    // Counting the template's single row tells a new stock from an empty file, on which the query
    // would fail for want of the table.
    int32_t rows = -1;
    EXPECT_TRUE(logon.GetDB1()->SQL_FetchLong("SELECT COUNT(*) FROM ADMININFO", &rows));
    EXPECT_EQ(rows, 1);
}

TEST_F(DefaultSource, AFailedRegistrationShowsItsMessageAndEndsWithCode16) {
    CIOLogIn logon(QStringLiteral("A"), &login, &texts);
    // The template does not exist and neither does an older stock, so there is nothing to copy.
    // The logon must then end with its own code and one message, and not go on to open a source
    // that was never set up.
    logon.SetDefaultSourcePlaces(dir.filePath("fehlt.db"), dir.filePath("bin"),
                                 dir.filePath("data"));
    services.messages.Answer(IDOK);
    EXPECT_EQ(logon.DBOpen(QStringLiteral("DSN=Adressen;PWD=")), 16);
    ASSERT_EQ(services.messages.Shown().size(), 1);
    EXPECT_EQ(services.messages.Shown().first().text, texts.GetMsgText(1014));
    EXPECT_EQ(services.messages.Shown().first().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(logon.IsConnected());
}

} // namespace
