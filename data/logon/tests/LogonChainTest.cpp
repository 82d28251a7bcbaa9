// The whole logon on each backend, with real server logins on PostgreSQL and MariaDB: a new
// database and its first administrator, the rights of the programs, the logged-on marks and the
// user log, a second logon, a wrong password, an outdated schema and the visibility clause of a
// restricted user; the logoff of the destructor.

#include "logon/IOLogIn.h"

#include "LogonTestHelpers.h"
#include "testing/DataTestFixture.h"

#include "ConnectString.h"
#include "DbTest.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "OdbcInstaller.h"
#include "ScopedTestServices.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "WriteTransaction.h"
#include "admin/IOAdminUser.h"
#include "logon/LogonDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Builds logon names from lower-case letters and digits. CreateLogin puts the name unquoted into
// CREATE ROLE, and PostgreSQL folds unquoted names to lower case, so an upper-case letter would
// give a role whose name differs from the one used at the logon. The upper bound of bounded() is
// exclusive and sizeof counts the closing zero byte, so subtracting 1 leaves exactly the indexes 0
// to 35.
QString RandomText(int length) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    for (int i = 0; i < length; ++i)
        text += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]);
    return text;
}

// Functions with '1' at the given places, '0' elsewhere.
QString Rights(std::initializer_list<int> places) {
    // Places count from 0: Rights({45}) sets the 46th character of 250. A place has to lie between
    // 0 and 249, since the string is not lengthened here.
    QString rights(250, QLatin1Char('0'));
    for (int place : places)
        rights[place] = QLatin1Char('1');
    return rights;
}

// Fixture that gives a test the whole schema and helpers to set up groups, users and server logins
// around it. The tests share the fixture's record login, which a logon fills and the next one
// overwrites, so what a logon left there has to be checked before another one runs.
class LogonChain : public DataTest {
protected:
    void CreateTables() override { CreateWholeSchema(); }

    // Logins belong to the server and not to the test database, so they would outlast the test if
    // they were not dropped by name here. The base class's TearDown runs last because the drops
    // still need db.
    void TearDown() override {
        for (const QString& name : m_logins) {
            if (Kind() == TestBackend::PostgreSQL) {
                // PostgreSQL refuses to drop a role that still holds privileges, and CreateLogin
                // granted some on the tables. DROP OWNED BY revokes them in the current database,
                // so it has to come before DROP ROLE.
                db->ExecuteSQL(QStringLiteral("DROP OWNED BY %1").arg(name));
                db->ExecuteSQL(QStringLiteral("DROP ROLE %1").arg(name));
            } else if (Kind() == TestBackend::MariaDB) {
                // MariaDB identifies an account by user and host together. CreateLogin makes two
                // accounts for a name, so two have to be dropped.
                db->ExecuteSQL(QStringLiteral("DROP USER '%1'@'127.0.0.1'").arg(name));
                db->ExecuteSQL(QStringLiteral("DROP USER '%1'@'localhost'").arg(name));
            }
        }
        // The import function is held outside the fixture, and a test's lambda may capture its
        // local variables by reference. Left in place, it would be called by a later test after
        // those variables are gone. An empty function also restores the state in which the shipped
        // defaults are imported.
        DataDialogs::SetDefaultsImport({});
        DataTest::TearDown();
    }

    // Text that is not a number counts as 0, because toInt() returns 0 when it cannot convert.
    int Count(const QString& sql) { return Value(sql).toInt(); }

    // A literal's text with its apostrophes doubled; the fixture's texts hold no backslash.
    static QString Quoted(QString text) {
        return text.replace(QLatin1Char('\''), QLatin1String("''"));
    }

    // A logon name that the server knows with this password; SQLite knows no logins.
    QString CreateLogin(const QString& password) {
        // The name is random because server logins are shared by whatever runs on that server, and
        // a fixed name could collide with one left behind or in use elsewhere. On SQLite nothing
        // is created and the name is just text for the user table.
        const QString name = QStringLiteral("tes_") + RandomText(10);
        if (Kind() == TestBackend::PostgreSQL) {
            Exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(name, Quoted(password)));
            // This grant covers the tables that exist at this moment and not ones created later,
            // so the schema has to be complete before a login is made.
            Exec(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1").arg(name));
            m_logins.append(name);
        } else if (Kind() == TestBackend::MariaDB) {
            for (const char* host : {"127.0.0.1", "localhost"}) {
                Exec(QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY '%3'")
                         .arg(name, QLatin1String(host), Quoted(password)));
                Exec(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%3'")
                         .arg(Database().Name(), name, QLatin1String(host)));
            }
            m_logins.append(name);
        }
        return name;
    }

    // The number serves twice, as key and in the group's name: AddGroup(2, ...) stores 'Gruppe 2'.
    // functions is a string from Rights, whose places decide which programs the group's users may
    // start. FELDER gets 100 ones.
    void AddGroup(int number, const QString& functions) {
        Exec(QStringLiteral("insert into ADMINGRUPPE (GRUPPENR, GRUPPEBEZ, FUNKTIONEN, FELDER, "
                            "MENUEANZEIGE, CHECK1, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) "
                            "values (%1, 'Gruppe %1', '%2', '%3', 0, '1', 'default', "
                            "'01.12.2026 00:00:00', 'default', '01.12.2026 00:00:00')")
                 .arg(QString::number(number), functions, QString(100, QLatin1Char('1'))));
    }

    // A user of the group with a server login (or, on SQLite, a password hash); his logon name.
    QString AddUser(int number, int group, const QString& fullName, const QString& password,
                    const QString& marks = QStringLiteral("__________"), int attribute = 0,
                    int attributeKind = 0, int level = 0) {
        // The login comes first because its name goes into the row. The returned name is what the
        // user logs on with, while fullName is what the user log and the lock columns hold.
        const QString name = CreateLogin(password);
        // The nine values go through one arg() call, which replaces the markers in a single pass.
        // Chained calls would go on to replace a %1 inside a text already inserted, and one test
        // uses a full name with such markers. The logon time follows from the marks: ten
        // underscores mean logged on nowhere and store a blank, other marks store 15.12.2026
        // 08:00:00.
        Exec(QStringLiteral("insert into ADMINUSER (USERNR, GRUPPENR, STUFE, BENUTZERATTRIBUT, "
                            "BATTRART, LOGINTIME, AKTIVIN, GLOBAL, VOLLERNAME, NAME, PASSWORT, "
                            "POS1, POS2, CHECK1, CHECK2, CHECK3, CREATEUSER, CREATEDATE, "
                            "MODIFYUSER, MODIFYDATE) values (%1, %2, %3, %4, %5, '%6', '%7', 'n', "
                            "'%8', '%9', '', '0', ' ', '3', '4', '5', 'default', "
                            "'01.12.2026 00:00:00', 'default', '01.12.2026 00:00:00')")
                 .arg(QString::number(number), QString::number(group), QString::number(level),
                      QString::number(attribute), QString::number(attributeKind),
                      marks == QLatin1String("__________") ? QStringLiteral(" ")
                                                           : QStringLiteral("15.12.2026 08:00:00"),
                      marks, Quoted(fullName), name));
        // SQLite has no server to check a password, so the logon compares it with a hash kept in
        // the user's row. The row must exist before SetPassword can write to it by number. On the
        // servers the PASSWORT column stays empty.
        if (Kind() == TestBackend::SQLite) {
            CIOAdminUser users(db.get(), &login);
            EXPECT_TRUE(users.SetPassword(number, password));
        }
        return name;
    }

    // The test's connect string with the user's login in place of the administrator's.
    QString UserConnect(const QString& user, const QString& password) const {
        // The SQLite string carries no user, so it is used as it is, and the name and password
        // reach the logon through the login record.
        if (Kind() == TestBackend::SQLite)
            return ConnectString();
        ::ConnectString connect;
        // Copies the pairs except the credentials, in both spellings and in either case, so the
        // administrator's account cannot stay beside the user's. Inside this class ConnectString
        // alone is the fixture's method; before :: just types and namespaces are looked up, so
        // Split is found on the class of that name.
        for (const auto& [key, value] : ConnectString::Split(ConnectString())) {
            const QString k = key.toUpper();
            if (k != QLatin1String("UID") && k != QLatin1String("PWD") &&
                k != QLatin1String("USER") && k != QLatin1String("PASSWORD"))
                connect.Add(key, value);
        }
        connect.Add(QStringLiteral("UID"), user);
        connect.Add(QStringLiteral("PWD"), password);
        return connect.Text();
    }

    // The logon of the program letter as the constructor runs it once the start string is read.
    std::unique_ptr<CIOLogIn> Logon(const QString& letter, const QString& user,
                                    const QString& password) {
        // Fills the shared login record first, then opens the connections and runs the remaining
        // steps with Continue, which is skipped after a failed DBOpen so that its error stays
        // readable. The caller owns the result, and its destructor does the logoff. Tests
        // therefore hold it in a block or call reset() to choose the moment of the logoff, and
        // queue the answers to expected messages before calling this.
        auto logon = std::make_unique<CIOLogIn>(letter, &login, &texts);
        login.SetUID(user);
        login.SetPWD(password);
        // A plain name for the record. The connection itself is made with the complete string
        // handed to DBOpen, so no data source of this name has to exist.
        login.SetDSN(QStringLiteral("Adressen"));
        if (logon->DBOpen(UserConnect(user, password)) == CIOLogIn::ErrNone)
            logon->Continue();
        return logon;
    }

    // The condition on the log action, with the case told apart also where the column's
    // collation does not (MariaDB).
    QString Action(char action) const {
        // The log tells logon from logoff by case alone, 'L' against 'l'. A case-insensitive
        // collation would count both for either letter. On MariaDB the result is LOGACTION =
        // BINARY 'L', which compares bytes; the other backends get LOGACTION = 'L'.
        return QStringLiteral("LOGACTION = %1'%2'")
            .arg(Kind() == TestBackend::MariaDB ? QStringLiteral("BINARY ") : QString(),
                 QString(QLatin1Char(action)));
    }
    // The number of logon and logoff rows of the user log, as "L<n> l<m>".
    QString LogActions() {
        // One finished session gives "L1 l1", and a logon that is still open gives "L1 l0". Rows
        // of the whole table are counted, whoever wrote them.
        return QStringLiteral("L%1 l%2").arg(
            QString::number(
                Count(QStringLiteral("select count(*) from USERLOG where ") + Action('L'))),
            QString::number(
                Count(QStringLiteral("select count(*) from USERLOG where ") + Action('l'))));
    }

private:
    // Names of the server logins made so far, for TearDown. It stays empty on SQLite.
    QStringList m_logins;
};

// On a database without users the main program (letter A) shows one message and ends as cancelled;
// it does not set up an administrator. That is left to letter B, as the next test shows.
TEST_P(LogonChain, AnEmptyDatabaseRefusesTheMainProgramAndCreatesNoUser) {
    const QString password = QStringLiteral("Geheim1");
    const QString name = CreateLogin(password);
    services.messages.Answer(IDOK);
    auto logon = Logon(QStringLiteral("A"), name, password);
    EXPECT_EQ(logon->GetError(), CIOLogIn::ErrCancelled);
    EXPECT_EQ(logon->ShowLoginError(), texts.GetMsgText(281));
    EXPECT_EQ(services.messages.Texts(), QStringList{texts.GetMsgText(333)});
    EXPECT_EQ(login.UserNr, 0);
    // Runs the destructor before the counts, which shows that a logon without a user number writes
    // no logoff row either.
    logon.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ADMINUSER")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from USERLOG")), 0);
}

// Letter B on an empty database creates user 1, calls the import of the defaults once, and goes on
// to a normal logon with that user.
TEST_P(LogonChain, TheFirstAdministratorIsCreatedWithTheDefaultsAndLogsOn) {
    // The password holds a semicolon, which separates the entries of a connect string, and a
    // closing brace, which ends a braced value. A password that was not escaped on the way would
    // be cut off, and the server would refuse the logon.
    const QString password = QStringLiteral("Erst;Pass}1");
    const QString name = CreateLogin(password);
    int imports = 0;
    // Stands in for the import of the shipped defaults and brings what this logon needs, a group 1
    // with the programs' rights. It runs while the logon is in progress, so the first connection
    // must already be open. The counter is captured by reference, which holds because TearDown
    // removes the function.
    DataDialogs::SetDefaultsImport([&](CLogIn* pLogIn, CIOLogIn* pLogon) {
        ++imports;
        EXPECT_EQ(pLogIn, &login);
        EXPECT_TRUE(pLogon->GetDB1()->IsOpen());
        // What the defaults bring: the administrators' group among others.
        EXPECT_TRUE(pLogon->GetDB1()->ExecuteSQL(
            QStringLiteral("insert into ADMINGRUPPE (GRUPPENR, GRUPPEBEZ, FUNKTIONEN, FELDER, "
                           "MENUEANZEIGE, CHECK1, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) "
                           "values (1, 'Administrator', '%1', '', 0, '1', 'default', '', "
                           "'default', '')")
                .arg(Rights({45, 67, 140}))));
    });
    {
        services.messages.Answer(IDOK);
        auto logon = Logon(QStringLiteral("B"), name, password);
        ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString() << " | "
                                        << services.messages.Texts().join('|').toStdString();
        EXPECT_EQ(imports, 1);
        EXPECT_EQ(services.messages.Texts(), QStringList{texts.GetMsgText(621)});
        EXPECT_EQ(login.UserNr, 1);
        EXPECT_EQ(login.GetVollerName(), QStringLiteral("Ersteinrichter"));
        EXPECT_EQ(login.Admin, 1);
        // The marks are ten characters with one slot for a program: B has the first, V the second
        // and A the third, with '_' for not logged on. One program of the first administrator
        // therefore reads B_________.
        EXPECT_EQ(login.AktivIn, QStringLiteral("B_________"));
        EXPECT_EQ(Value(QStringLiteral("select NAME from ADMINUSER where USERNR = 1")), name);
        EXPECT_EQ(Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 1")),
                  QStringLiteral("B_________"));
        // The log row names the program by its letter in ADRESSE and the user by his full name in
        // CREATEUSER. The logon name appears in ADMINUSER.NAME.
        EXPECT_EQ(Value(QStringLiteral("select ADRESSE from USERLOG where ") + Action('L')),
                  QStringLiteral("B"));
        EXPECT_EQ(Value(QStringLiteral("select CREATEUSER from USERLOG where ") + Action('L')),
                  QStringLiteral("Ersteinrichter"));
        // The hash of the typed password where the database checks none, else nothing.
        const QString stored = Value(QStringLiteral("select PASSWORT from ADMINUSER"));
        // On the servers the password is checked by the connection itself, so the column has to
        // stay blank there. It is trimmed because a blank may be stored in place of an empty text.
        if (Kind() == TestBackend::SQLite)
            EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2"))) << stored.toStdString();
        else
            EXPECT_TRUE(stored.trimmed().isEmpty()) << stored.toStdString();
    }
    // The block above has ended, so the destructor has logged off: one row of each kind, the slot
    // cleared, and the logon time removed because no other program of the user was marked.
    EXPECT_EQ(LogActions(), QStringLiteral("L1 l1"));
    EXPECT_EQ(Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 1")),
              QStringLiteral("__________"));
    EXPECT_EQ(Value(QStringLiteral("select LOGINTIME from ADMINUSER where USERNR = 1")).trimmed(),
              QString());

    // The same administrator with a wrong password is refused, on SQLite by the hash.
    ScopedTestServices again;
    auto wrong = Logon(QStringLiteral("B"), name, QStringLiteral("falsch"));
    EXPECT_EQ(wrong->GetError(), CIOLogIn::ErrOpen);
    EXPECT_EQ(login.UserNr, 0);
}

// No import function is set here, so the real import runs during the first administrator's logon.
// One OK is queued for the message of the new administrator.
TEST_P(LogonChain, TheShippedDefaultsAreImportedWithoutADialog) {
    if (Kind() != TestBackend::SQLite)
        GTEST_SKIP() << "the import itself is shown on every backend by its own tests";
    const QString password = QStringLiteral("pw");
    services.messages.Answer(IDOK);
    auto logon = Logon(QStringLiteral("B"), QStringLiteral("chef"), password);
    ASSERT_EQ(logon->GetError(), 0) << services.messages.Texts().join('|').toStdString();
    EXPECT_GT(Count(QStringLiteral("select count(*) from VGANREDEN")), 0);
    EXPECT_GT(Count(QStringLiteral("select count(*) from ADMINGRUPPE")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ADMINUSER")), 1);
    // The output formats a new office prints with at once, each with its definition; the
    // file format's first piece goes on in a second line of the file, after its line feed.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AUSFORMATE")), 3);
    // One of the three formats refers to a label, and the subselect makes sure that label was
    // imported too. A label number without its row in LABELS would not be counted.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AUSFORMATE where FORMATLABELNR > 0 and "
                                   "FORMATLABELNR in (select LABELNR from LABELS)")),
              1);
    EXPECT_EQ(Count(QStringLiteral("select count(distinct FORMATBEZ) from AFCHOP")), 3);
    // The \n is turned into a real line feed by the C++ compiler, so the pattern asks for a line
    // break inside the stored text: "Neue Zeile" somewhere before it and "Firma" after it. CHOPNR
    // = 0 is the first piece of the definition.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AFCHOP where CHOPNR = 0 and "
                                   "FORMATBEZ = 'Adressliste CSV' and FORMATDEF like '%Neue "
                                   "Zeile%\n%Firma%'")),
              1);
}

// Follows a whole session of user 2, with another program of his in the middle. User 1 is marked
// in B from the start and has to keep that mark, which shows that the updates touch the row of the
// user alone. The apostrophes in password and full name go through the SQL texts on the way.
TEST_P(LogonChain, ALogonMarksAndLogsAndTheLogoffUndoesTheMark) {
    AddGroup(1, Rights({45, 67, 140}));
    const QString password = QStringLiteral("Pass'wort1");
    const QString other = AddUser(1, 1, QStringLiteral("Anna Admin"), QStringLiteral("x1"),
                                  QStringLiteral("B_________"));
    const QString name = AddUser(2, 1, QStringLiteral("Bernd O'Brien"), password);
    (void)other;
    {
        auto logon = Logon(QStringLiteral("A"), name, password);
        ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString() << " | "
                                        << services.messages.Texts().join('|').toStdString();
        EXPECT_TRUE(services.messages.Shown().isEmpty())
            << services.messages.Texts().join('|').toStdString();
        EXPECT_EQ(login.UserNr, 2);
        EXPECT_EQ(login.GetVollerName(), QStringLiteral("Bernd O'Brien"));
        EXPECT_EQ(login.AktivIn, QStringLiteral("__A_______"));
        EXPECT_FALSE(login.LoginTime.trimmed().isEmpty());
        // The record and the row must agree on marks and logon time, since IsStillLoggedIn and the
        // logoff go back to the row later.
        EXPECT_EQ(Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 2")),
                  QStringLiteral("__A_______"));
        EXPECT_EQ(Value(QStringLiteral("select LOGINTIME from ADMINUSER where USERNR = 2")),
                  login.LoginTime);
        EXPECT_TRUE(logon->IsStillLoggedIn());
        EXPECT_EQ(login.Sprache, 1);
        EXPECT_EQ(login.DefaultWhere, QString());
        EXPECT_EQ(LogActions(), QStringLiteral("L1 l0"));

        // Another program of the same user keeps the logon time.
        CLogIn second;
        // Has a login record of its own, because the shared one must keep the main program's
        // values for the comparison below. The record is declared first so that it outlives the
        // logon that points to it. Locals are destroyed in reverse order, so at the end of the
        // block this program logs off before the one held in logon.
        CIOLogIn presetdesk(QStringLiteral("V"), &second, &texts);
        second.SetUID(name);
        second.SetPWD(password);
        ASSERT_EQ(presetdesk.DBOpen(UserConnect(name, password)), 0);
        ASSERT_EQ(presetdesk.Continue(), 0) << presetdesk.ShowLoginError().toStdString();
        // The marks are read from the row and the program's own slot is added: __A_______ becomes
        // _VA_______. With another program already marked, the logon time of that first logon is
        // taken over.
        EXPECT_EQ(second.AktivIn, QStringLiteral("_VA_______"));
        EXPECT_EQ(second.LoginTime, login.LoginTime);
    }
    // The main program went first: the mark of the other program was still there then.
    EXPECT_EQ(LogActions(), QStringLiteral("L2 l2"));
    EXPECT_EQ(Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 2")),
              QStringLiteral("__________"));
    EXPECT_EQ(Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 1")),
              QStringLiteral("B_________"));
    // Two logoff rows carry this name, one for A and one for V. Sorting makes A the first row,
    // which is the one Value returns.
    EXPECT_EQ(Value(QStringLiteral(
                        "select ADRESSE from USERLOG where CREATEUSER = 'Bernd O''Brien' and ") +
                    Action('l') + QStringLiteral(" order by ADRESSE")),
              QStringLiteral("A"));
}

// The user's row already has a mark in the slot of A, so the logon asks before it goes on. The two
// blocks answer No and then Yes on the same row.
TEST_P(LogonChain, ASecondLogonWithTheSameProgramAsksFirst) {
    AddGroup(1, Rights({140}));
    const QString password = QStringLiteral("zweimal");
    const QString name =
        AddUser(3, 1, QStringLiteral("Clara Doppel"), password, QStringLiteral("B_A_______"));
    {
        services.messages.Answer(IDNO);
        auto logon = Logon(QStringLiteral("A"), name, password);
        EXPECT_EQ(logon->GetError(), CIOLogIn::ErrDoubleLogin);
        EXPECT_EQ(services.messages.Texts(), QStringList{texts.GetMsgText(620)});
        // The error text names the logon name and the logon time stored in the row, so the user
        // learns since when the other logon has been there.
        EXPECT_EQ(logon->ShowLoginError(),
                  CTextTable::Format(texts.GetMsgText(55),
                                     {name, QStringLiteral("15.12.2026 08:00:00")}));
        EXPECT_EQ(login.UserNr, 0);
    }
    // After No the logon leaves no trace: the user number is back at 0, so the destructor writes
    // no logoff row and does not clear the marks that belong to the other logon.
    EXPECT_EQ(LogActions(), QStringLiteral("L0 l0"));
    EXPECT_EQ(Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 3")),
              QStringLiteral("B_A_______"));

    {
        ScopedTestServices yes;
        yes.messages.Answer(IDYES);
        auto logon = Logon(QStringLiteral("A"), name, password);
        EXPECT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
        // The new logon replaces every mark of the user.
        EXPECT_EQ(Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 3")),
                  QStringLiteral("__A_______"));
        // Yes drops the mark of B as well, so no earlier logon remains whose time would have to be
        // kept, and a new time is written.
        EXPECT_NE(login.LoginTime, QStringLiteral("15.12.2026 08:00:00"));
    }
    EXPECT_EQ(LogActions(), QStringLiteral("L1 l1"));
}

// Table locks under the user's name that no running program of his holds any more (one that
// was killed) are freed by his logon when it finds him logged on nowhere or replaces his other
// logons; beside a program of his that still runs they stay, and another user's stay always.
TEST_P(LogonChain, TheLogonFreesTheTableLocksOfTheUsersProgramsThatEndedWithoutLoggingOff) {
    AddGroup(1, Rights({45, 67, 140}));
    const QString password = QStringLiteral("gesperrt");
    const QString name = AddUser(6, 1, QStringLiteral("Gerd O'Lock"), password);
    AddUser(7, 1, QStringLiteral("Hanna Anders"), QStringLiteral("anders"),
            QStringLiteral("A_________"));
    const struct {
        const char* marks;  // before the logon
        const char* letter; // of the logon
        bool asked;         // the second logon of a program, answered with Yes
        bool freed;
    } cases[] = {
        {"B_________", "B", true, true},   // the administration program killed, started again
        {"B_A_______", "A", true, true},   // every program replaced by the new logon
        {"__________", "V", false, true},  // logged on nowhere
        {"B_________", "A", false, false}, // the administration program still runs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.marks) + " " + c.letter);
        // Sets the row back in each round, because the logoff of the round before has changed the
        // marks and the logon time.
        Exec(QStringLiteral("update ADMINUSER set AKTIVIN = '%1', LOGINTIME = '15.12.2026 "
                            "08:00:00' where USERNR = 6")
                 .arg(QLatin1String(c.marks)));
        // Two locks under the user's name and one under another's. After a logon that frees them 0
        // and 1 are left, otherwise 2 and 1.
        for (const char* table : {"ADRESSEN", "ATTRIBUTE"})
            SetLockHolder(QLatin1String(table), QStringLiteral("Gerd O'Lock"));
        SetLockHolder(QStringLiteral("PELLFORM"), QStringLiteral("Hanna Anders"));
        ScopedTestServices scoped;
        // An answer is queued just where the program's own slot is marked. In the last case the
        // mark is in the slot of B while A logs on, so no question comes, and B counts as still
        // running and keeps its locks.
        if (c.asked)
            scoped.messages.Answer(IDYES);
        {
            auto logon = Logon(QString::fromLatin1(c.letter), name, password);
            ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
            EXPECT_EQ(scoped.messages.Texts(),
                      c.asked ? QStringList{texts.GetMsgText(620)} : QStringList());
            EXPECT_EQ(Count(QStringLiteral("select count(*) from DBINFO where SEMAPHORE = "
                                           "'Gerd O''Lock'")),
                      c.freed ? 0 : 2);
            EXPECT_EQ(Count(QStringLiteral("select count(*) from DBINFO where SEMAPHORE = "
                                           "'Hanna Anders'")),
                      1);
        }
    }
}

// Group 2 has place 67 alone, which is enough for B but not for A or V. Other tests log on to A
// with place 140 alone.
TEST_P(LogonChain, TheRightOfEachProgramDecides) {
    AddGroup(1, Rights({45, 67, 140}));
    AddGroup(2, Rights({67}));
    const QString password = QStringLiteral("recht");
    const QString name = AddUser(4, 2, QStringLiteral("Dora Recht"), password);
    const struct {
        const char* letter;
        int error;
    } cases[] = {{"A", CIOLogIn::ErrNoRight}, {"V", CIOLogIn::ErrNoRight}, {"B", 0}};
    // Counts the logoff rows expected so far. Refused logons add to it as well: with three logons
    // there are three rows at the end.
    int logoffs = 0;
    for (const auto& c : cases) {
        {
            auto logon = Logon(QString::fromLatin1(c.letter), name, password);
            EXPECT_EQ(logon->GetError(), c.error) << c.letter;
            if (c.error == CIOLogIn::ErrNoRight) {
                EXPECT_EQ(logon->ShowLoginError(), texts.GetMsgText(602));
            }
            // A refused logon that got as far as the user's number is logged off.
            EXPECT_EQ(login.UserNr, 4) << c.letter;
        }
        ++logoffs;
        EXPECT_EQ(Count(QStringLiteral("select count(*) from USERLOG where ") + Action('l')),
                  logoffs)
            << c.letter;
    }
    EXPECT_EQ(Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 4")),
              QStringLiteral("__________"));
}

// Tells apart two refusals: ErrOpen for a password that does not fit, the empty one included, and
// ErrNoUser for somebody whom the server accepts but who has no row in ADMINUSER.
TEST_P(LogonChain, WrongPasswordsAndUnknownUsersAreRefused) {
    AddGroup(1, Rights({140}));
    const QString name = AddUser(5, 1, QStringLiteral("Emil Falsch"), QStringLiteral("richtig"));
    // A login without AddUser: on the servers the connection succeeds, and the lookup in the user
    // table is what fails.
    const QString stranger = CreateLogin(QStringLiteral("fremd"));
    const struct {
        QString user;
        QString password;
        int error;
    } cases[] = {
        {name, QStringLiteral("falsch"), CIOLogIn::ErrOpen},
        {name, QString(), CIOLogIn::ErrOpen},
        {stranger, QStringLiteral("fremd"), CIOLogIn::ErrNoUser},
    };
    for (const auto& c : cases) {
        ScopedTestServices scoped;
        auto logon = Logon(QStringLiteral("A"), c.user, c.password);
        EXPECT_EQ(logon->GetError(), c.error)
            << c.user.toStdString() << "/" << c.password.toStdString();
        EXPECT_EQ(login.UserNr, 0);
        EXPECT_FALSE(logon->ShowLoginError().isEmpty());
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from USERLOG")), 0);
    // The message of a refused connection names the configured account; without one it has no
    // tip line, since no stock has the account of the text table.
    auto logon = Logon(QStringLiteral("A"), name, QStringLiteral("falsch"));
    // ShowLoginError builds its text at the call and reads the two environment variables then.
    // That is why one and the same failed logon can give a text without the tip here and with it
    // below.
    const QString plain = logon->ShowLoginError();
    EXPECT_FALSE(plain.contains(QLatin1String("TIPP")) || plain.contains(QLatin1String("System")))
        << plain.toStdString();
    EXPECT_TRUE(plain.startsWith(QLatin1String("Eine Anmeldung an die Datenquelle")));
    qputenv("TES_TIP_ACCOUNT", "Pforte");
    qputenv("TES_TIP_PASSWORD", "Tor");
    const QString tip = logon->ShowLoginError();
    // Removed before the checks, so that the variables cannot reach the tests that follow in this
    // process.
    qunsetenv("TES_TIP_ACCOUNT");
    qunsetenv("TES_TIP_PASSWORD");
    EXPECT_TRUE(tip.contains(QLatin1String("'Pforte'")) && tip.contains(QLatin1String("'Tor'")))
        << tip.toStdString();
}

// An older version number in ADMININFO stops the main program with ErrNoUser and one message,
// while B still logs on with the same data, so an administrator can get in.
TEST_P(LogonChain, AnOutdatedSchemaIsRefusedOutsideTheUserManagement) {
    AddGroup(1, Rights({45, 67, 140}));
    const QString password = QStringLiteral("alt");
    const QString name = AddUser(6, 1, QStringLiteral("Fritz Alt"), password);
    Exec(QStringLiteral("update ADMININFO set VERSION = 2008401"));
    {
        services.messages.Answer(IDOK);
        auto logon = Logon(QStringLiteral("A"), name, password);
        EXPECT_EQ(logon->GetError(), CIOLogIn::ErrNoUser);
        EXPECT_EQ(services.messages.Texts(), QStringList{texts.GetMsgText(1041)});
        // The refused logon keeps its connection open. The list of update steps and the length of
        // a column can therefore still be asked of it.
        QList<unsigned> steps;
        logon->ListUpdateSteps(&steps);
        EXPECT_EQ(steps, QList<unsigned>{6});
        EXPECT_GE(logon->GetColumnLength(QStringLiteral("SELECT KOMM1 FROM TESKOMM")), 150);
        EXPECT_EQ(login.UserNr, 0);
    }
    ScopedTestServices userManagement;
    auto logon = Logon(QStringLiteral("B"), name, password);
    EXPECT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
}

// Checks the condition put on the address list for two kinds of user, and the counts that follow
// from it. The first has an attribute and place 161 in his group's rights, the second has neither.
TEST_P(LogonChain, ARestrictedUserSeesOnlyHisAddresses) {
    Exec(QStringLiteral("update ADMININFO set VERSION = 20084011"));
    // Place 161 narrows the view of private addresses. With it just those created under the user's
    // own full name are shown, without it those created by a member of his group.
    AddGroup(3, Rights({140, 161}));
    AddGroup(4, Rights({140}));
    const QString password = QStringLiteral("sicht");
    // The last three arguments are attribute 260, attribute kind 1 and level 3. The level becomes
    // stufe >= 3 in the condition and the attribute becomes the subselect on TESATTR.
    const QString restricted = AddUser(7, 3, QStringLiteral("Gerd Sicht"), password,
                                       QStringLiteral("__________"), 260, 1, 3);
    const QString grouped = AddUser(8, 4, QStringLiteral("Hanna Gruppe"), password,
                                    QStringLiteral("__________"), 0, 0, 2);
    Exec(QStringLiteral("insert into ATTRIBUTE (ATTRNR, ATTRBEZ, ATTRBESCHREIBUNG, ATTRLEVEL, "
                        "AKTUSER, ATTRWARNTEXT, ATTRWARNDEL, ATTREINMALIG, CREATEUSER, "
                        "MODIFYUSER, CREATEDATE, MODIFYDATE) values (260, 'Presse', '', 5, 0, '', "
                        "'n', 'n', 'x', 'x', 'x', 'x')"));
    // Addresses 1-4: level 5, not private; 2 and 3 carry attribute 260; 4 is private by another.
    for (int nr = 1; nr <= 4; ++nr) {
        Exec(QStringLiteral("insert into ADRESSEN (TESNR, NAME, STUFE, PRIVAT, CREATEUSER) values "
                            "(%1, 'Name %1', 5, %2, 'Jemand')")
                 .arg(QString::number(nr), QString::number(nr == 4 ? 1 : 0)));
        // ATTRNR1 holds attributes 1 to 250 and ATTRNR2 the next 250. Attribute 260 is therefore
        // place 260 - 250 = 10 of the second text: nine zeros, the digit itself, then 240 zeros to
        // fill 250 characters.
        const QString second = QString(9, QLatin1Char('0')) +
                               QLatin1Char(nr == 2 || nr == 3 ? '1' : '0') +
                               QString(240, QLatin1Char('0'));
        Exec(QStringLiteral("insert into TESATTR (TESNR, ATTRNR1, ATTRNR2) values (%1, '%2', '%3')")
                 .arg(QString::number(nr), QString(250, QLatin1Char('0')), second));
    }
    {
        auto logon = Logon(QStringLiteral("A"), restricted, password);
        ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
        // In LIKE an underscore matches exactly one character, so nine of them followed by 1% ask
        // for a '1' at the tenth place, which is attribute 260.
        EXPECT_EQ(login.DefaultWhere,
                  QStringLiteral("ADRESSEN.stufe >= 3 and (ADRESSEN.privat = 0 or "
                                 "ADRESSEN.createuser = 'Gerd Sicht') and (ADRESSEN.tesnr in "
                                 "(select TESATTR.tesnr from TESATTR where attrnr2 like "
                                 "'_________1%'))"));
        EXPECT_EQ(login.AnzahlAdressen, 4);
        // Of the four addresses, each of level 5, address 4 falls out as private by somebody else
        // and address 1 because it lacks the attribute, which leaves 2 and 3. For this user the
        // counts are made during the logon, so CountsOpen is false at once.
        EXPECT_EQ(login.AnzahlSichtbar, 2);
        EXPECT_FALSE(logon->CountsOpen());
        EXPECT_EQ(login.BenutzerAttributBez, QStringLiteral("Presse"));
        EXPECT_EQ(login.DefaultOrder, QStringLiteral("order by Adresse"));
    }
    auto logon = Logon(QStringLiteral("A"), grouped, password);
    ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
    EXPECT_EQ(login.DefaultWhere,
              QStringLiteral("ADRESSEN.stufe >= 2 and (ADRESSEN.privat = 0 or ADRESSEN.createuser "
                             "in (select vollername from adminuser where gruppenr = 4))"));
    // Without an attribute addresses 1, 2 and 3 are visible. Address 4 stays hidden because
    // 'Jemand' is not the full name of a user in group 4.
    EXPECT_EQ(login.AnzahlSichtbar, 3);
}

// For an administrator the logon does not count the addresses. SettleCounts supplies the numbers
// later: -1 has them counted in the database, while a row count is taken as it is for both the
// stock and the visible addresses.
TEST_P(LogonChain, AnAdministratorsCountsAreLeftToHisFirstListOrCountedWhenItHasNone) {
    AddGroup(1, Rights({140}));
    const QString password = QStringLiteral("chef");
    const QString name = AddUser(6, 1, QStringLiteral("Clara Chef"), password);
    for (int nr = 1; nr <= 3; ++nr)
        Exec(QStringLiteral("insert into ADRESSEN (TESNR, NAME, STUFE, PRIVAT, CREATEUSER) "
                            "values (%1, 'Name %1', 0, 0, 'Jemand')")
                 .arg(QString::number(nr)));
    auto logon = Logon(QStringLiteral("A"), name, password);
    ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
    ASSERT_EQ(login.Admin, 1);
    // Open: nothing counted, and nothing a reader could take for a fresh count.
    EXPECT_TRUE(logon->CountsOpen());
    EXPECT_EQ(logon->CountedAt(), 0);
    EXPECT_EQ(login.AnzahlAdressen, 0);
    // A caller without a list of the whole stock has them counted.
    logon->SettleCounts(-1);
    EXPECT_FALSE(logon->CountsOpen());
    // CountedAt is 0 while the counts are open and above 0 once they are settled, so the zeros in
    // the record before that can be told from a real count.
    EXPECT_GT(logon->CountedAt(), 0);
    EXPECT_EQ(login.AnzahlAdressen, 3);
    EXPECT_EQ(login.AnzahlSichtbar, 3);
    // Settled once: a later list does not overwrite the counts.
    logon->SettleCounts(7);
    EXPECT_EQ(login.AnzahlAdressen, 3);

    // The next logon's counts are open again and a whole list's rows settle them.
    logon.reset();
    // The old logon was ended with reset() before this line. In a plain assignment the new object
    // is built first, so the mark of A would still be in the row and the logon would ask about a
    // second one.
    logon = Logon(QStringLiteral("A"), name, password);
    ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
    EXPECT_TRUE(logon->CountsOpen());
    logon->SettleCounts(3);
    EXPECT_EQ(login.AnzahlAdressen, 3);
    EXPECT_EQ(login.AnzahlSichtbar, 3);
    EXPECT_GT(logon->CountedAt(), 0);
}

// The fields 87 to 92 are removed and two logons follow. The first has to put the six rows back
// and the second must find them there, so the count is 6 and not 12.
TEST_P(LogonChain, TheFieldTablesAreCompletedOnce) {
    AddGroup(1, Rights({140}));
    const QString password = QStringLiteral("feld");
    const QString name = AddUser(9, 1, QStringLiteral("Ida Feld"), password);
    Exec(QStringLiteral("delete from FELDINFO where FELDNR >= 87 and FELDNR <= 92"));
    Exec(QStringLiteral("delete from FELDNAMEN where FELDNR >= 87 and FELDNR <= 92"));
    for (int round = 0; round < 2; ++round) {
        auto logon = Logon(QStringLiteral("A"), name, password);
        ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
    }
    EXPECT_EQ(
        Count(QStringLiteral("select count(*) from FELDINFO where FELDNR >= 87 and FELDNR <= 92")),
        6);
    EXPECT_EQ(
        Value(QStringLiteral("select FELDBEZ from FELDNAMEN where FELDNR = 89 and LANGUAGE = 2")),
        QStringLiteral("Attributes"));
}

// The completion of the two field tables is one unit: if an insert fails, the ones before it are
// undone as well. The logon itself still succeeds, and a later one tries again.
TEST_P(LogonChain, AFailedCompletionOfTheFieldTablesLeavesThemForTheNextLogon) {
    AddGroup(1, Rights({140}));
    const QString password = QStringLiteral("feld");
    const QString name = AddUser(9, 1, QStringLiteral("Ida Feld"), password);
    Exec(QStringLiteral("delete from FELDINFO where FELDNR >= 87 and FELDNR <= 92"));
    Exec(QStringLiteral("delete from FELDNAMEN where FELDNR >= 87 and FELDNR <= 92"));
    // A field name already there: its insert fails, and with it the whole completion.
    Exec(QStringLiteral("insert into FELDNAMEN (FELDNR, LANGUAGE, FELDBEZ) values (92, 2, 'x')"));
    services.messages.Answer({IDNO, IDOK}); // the error report, then "not written"
    {
        auto logon = Logon(QStringLiteral("A"), name, password);
        ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
    }
    // Nothing of the attempt remains: no row in FELDINFO, and in FELDNAMEN just the one that the
    // test planted. A half-written set would be harder to complete at the next logon.
    EXPECT_EQ(
        Count(QStringLiteral("select count(*) from FELDINFO where FELDNR >= 87 and FELDNR <= 92")),
        0);
    EXPECT_EQ(
        Count(QStringLiteral("select count(*) from FELDNAMEN where FELDNR >= 87 and FELDNR <= 92")),
        1);

    // With the planted row gone the obstacle is removed, and the next logon writes the six fields.
    Exec(QStringLiteral("delete from FELDNAMEN where FELDNR = 92"));
    auto logon = Logon(QStringLiteral("A"), name, password);
    ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
    EXPECT_EQ(
        Count(QStringLiteral("select count(*) from FELDINFO where FELDNR >= 87 and FELDNR <= 92")),
        6);
}

// Passes complete start strings to the constructor, which reads them and then runs the whole logon
// by itself, where the other tests call DBOpen and Continue. That needs a registered data source,
// because the start string begins with the name of one.
TEST_P(LogonChain, TheStartStringFormsLogOnThroughADataSource) {
    if (Kind() == TestBackend::MariaDB)
        GTEST_SKIP() << "the MariaDB driver ignores the server of a data source in a private "
                        "ini and connects to localhost";
    AddGroup(1, Rights({140}));
    const QString password = QStringLiteral("Start;1");
    const QString name = AddUser(10, 1, QStringLiteral("Karl Start"), password);

    QTemporaryDir dir;
    // unixODBC takes the user's data sources from the file named in ODBCINI. Pointing it into a
    // temporary folder keeps the test's source out of the real settings of the account that runs
    // the tests.
    ScopedEnv ini("ODBCINI", dir.filePath("odbc.ini"));
    const QString source = QStringLiteral("TesStartTest");
    if (Kind() == TestBackend::SQLite) {
        ASSERT_TRUE(COdbcInstaller::RegisterSqliteDataSource(source, Database().Name(),
                                                             COdbcInstaller::Scope::User));
    } else {
        QString driver;
        COdbcInstaller::Attributes attributes;
        // The data source gets the server and database of the test but no credentials, so that the
        // logon has to bring them from the start string, standard input or the prompt. The driver
        // is passed apart from the other attributes.
        for (const auto& [key, value] : ConnectString::Split(ConnectString())) {
            const QString k = key.toUpper();
            if (k == "DRIVER")
                driver = value;
            else if (k != "UID" && k != "PWD" && k != "USER" && k != "PASSWORD")
                attributes.append({key, value});
        }
        ASSERT_TRUE(COdbcInstaller::RegisterDataSource(source, driver, attributes,
                                                       COdbcInstaller::Scope::User));
    }
    // The password only on standard input in the second case; the shell would split the
    // start string at its blanks, the programs hand it over whole.
    const QString steps[] = {"ReadDBMS",       "CheckForUpdate",   "CountUsersLogins",
                             "MakeFirstAdmin", "LookUpUser",       "LookUpUserGroup",
                             "ReadUserFuncs",  "CheckStillMobile", "CheckDoubleLogin",
                             "LogUser",        "MakeDefaults"};
    // The forms are source, profile and user/password separated by blanks. "-" and "Standard" both
    // give the profile Standard. Without the password it is read from standard input, \d shows the
    // steps as messages, \a asks for an application role, and a bare source name opens the prompt.
    const struct {
        QString start;
        QByteArray input;
        bool prompt;
        int error;
        bool diagnostic;
    } cases[] = {
        {source + " - " + name + "/" + password, {}, false, 0, false},
        {source + " Standard " + name, password.toUtf8() + "\n", false, 0, false},
        {source + " - " + name + "/" + password + "\\d", {}, false, 0, true},
        {source + " - " + name + "/" + password + "\\a", {}, false, CIOLogIn::ErrOpen, false},
        {source, {}, true, 0, false},
    };
    for (const auto& c : cases) {
        ScopedTestServices scoped;
        if (c.prompt)
            scoped.logonPrompt.Confirm({source, name, password});
        // Thirteen messages need an answer: the one of DBOpen, the eleven names in steps, and the
        // name of the database system.
        if (c.diagnostic)
            for (int i = 0; i < 13; ++i)
                scoped.messages.Answer(IDOK);
        if (c.error == CIOLogIn::ErrOpen)
            scoped.messages.Answer(IDOK); // the refused application role
        // The pipe is declared before the object that redirects standard input, so it is destroyed
        // after it and standard input is set back while the pipe still exists. -1 stands for a
        // case without input.
        InputPipe input(c.input);
        ScopedStdin standardInput(c.input.isEmpty() ? -1 : input.ReadEnd());
        {
            CIOLogIn logon(QStringLiteral("A"), c.start, &login, &texts);
            EXPECT_EQ(logon.GetError(), c.error)
                << c.start.toStdString() << ": " << scoped.messages.Texts().join('|').toStdString();
            EXPECT_EQ(scoped.logonPrompt.ShownPrompts().size(), c.prompt ? 1 : 0);
            if (c.error == 0) {
                EXPECT_EQ(login.UserNr, 10) << c.start.toStdString();
                // The prompt case leaves the profile empty, since its start string consists of the
                // source name and nothing else.
                EXPECT_EQ(login.Profil, c.prompt ? QString() : QStringLiteral("Standard"));
                EXPECT_EQ(login.DSN, source);
                // The start string the record keeps, and hands to programs it starts, names
                // the user but holds no password.
                EXPECT_FALSE(login.LoginString.contains(password)) << c.start.toStdString();
                if (!c.prompt) {
                    EXPECT_TRUE(login.LoginString.startsWith(source)) << c.start.toStdString();
                }
            }
            if (c.diagnostic) {
                const QStringList shown = scoped.messages.Texts();
                ASSERT_EQ(shown.size(), 13);
                EXPECT_TRUE(shown.first().startsWith(QLatin1String("DBOpen\n")));
                EXPECT_FALSE(shown.first().contains(password));
                // mid(1) drops the DBOpen message, which leaves twelve. Their second entry is the
                // name of the database system, shown right after ReadDBMS. It differs by backend,
                // so it is removed before the eleven step names are compared in order.
                QStringList names = shown.mid(1);
                names.removeAt(1); // the database system's name
                EXPECT_EQ(names, QStringList(std::begin(steps), std::end(steps)));
            }
            if (c.error == CIOLogIn::ErrOpen) {
                // SQLite has no roles; PostgreSQL has, but no role name is set here.
                EXPECT_EQ(scoped.messages.Texts(),
                          QStringList{Kind() == TestBackend::SQLite ? Msg(1072)
                                                                    : Msg(1073, {QString()})});
            }
        }
    }
    // Done while ini still points to the private file, so the entry is removed there and not from
    // the real settings.
    COdbcInstaller::RemoveDataSource(source, COdbcInstaller::Scope::User);
}

// While addresses are held under the key of a mobile copy, the main program still logs on and
// fills the mobile fields of the record, and V is refused with ErrMobile.
TEST_P(LogonChain, AnOutstandingMobileCopyKeepsTheUserToTheMainProgram) {
    AddGroup(1, Rights({45, 67, 140}));
    const QString password = QStringLiteral("mobil");
    const QString name = AddUser(12, 1, QStringLiteral("Max Mobil Mann"), password);
    // The key is MOB, the user number, an underscore and the full name without its blanks. Both
    // the addresses and the record must use exactly this text to find each other.
    const QString key = QStringLiteral("MOB12_MaxMobilMann");
    Exec(QStringLiteral("update ADMINUSER set POS1 = '3' where USERNR = 12"));
    // Addresses 1 and 2 are held by the key and address 3 has a blank holder, so MobilAnzahl has
    // to be 2. The scheme 3 comes from POS1 as set above, and the time from INUSE of the held
    // addresses.
    for (int nr = 1; nr <= 3; ++nr)
        Exec(QStringLiteral("insert into ADRESSEN (TESNR, NAME, STUFE, PRIVAT, SEMAPHORE, INUSE) "
                            "values (%1, 'Mobil %1', 5, 0, '%2', '20261215 10:00:00')")
                 .arg(QString::number(nr), nr < 3 ? key : QStringLiteral(" ")));
    {
        auto logon = Logon(QStringLiteral("A"), name, password);
        ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
        EXPECT_EQ(login.GetMobilSemaphore(), key);
        EXPECT_EQ(login.MobilSchema, 3);
        EXPECT_EQ(login.MobilAnzahl, 2);
        EXPECT_EQ(login.MobilInUse, QStringLiteral("20261215 10:00:00"));
        EXPECT_EQ(login.MobilText, texts.GetDlgText4(218));
    }
    // Back with the copy still out, the logoff clears the mark as everyone's; the copy stays
    // out by its held addresses.
    EXPECT_EQ(Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 12")),
              CLogIn::kNowhere);
    // The marks a check-out leaves stay at its logoff.
    {
        auto logon = Logon(QStringLiteral("A"), name, password);
        ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
        // Imitates a check-out during the session: the marks in the row are replaced while the
        // program runs. The logoff has to recognise this value and leave it, where after the first
        // session it wrote kNowhere.
        Exec(QStringLiteral("update ADMINUSER set AKTIVIN = '%1' where USERNR = 12")
                 .arg(CLogIn::kCopyOut));
    }
    EXPECT_EQ(Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 12")),
              CLogIn::kCopyOut);
    {
        auto logon = Logon(QStringLiteral("V"), name, password);
        EXPECT_EQ(logon->GetError(), CIOLogIn::ErrMobile);
        EXPECT_EQ(logon->ShowLoginError(), texts.GetMsgText(900));
    }

    // Without held addresses the stamp of the copy counts while CHECK1 holds the key.
    Exec(QStringLiteral("update ADRESSEN set SEMAPHORE = ' '"));
    Exec(QStringLiteral("update ADMINUSER set POS2 = '20261216 09:00:00', CHECK1 = '%1' where "
                        "USERNR = 12")
             .arg(key));
    // DBOpen without Continue: the state is read over an open connection, with no logon marked or
    // logged for it.
    CIOLogIn reader(QStringLiteral("A"), &login, &texts);
    ASSERT_EQ(reader.DBOpen(UserConnect(name, password)), 0);
    QString readKey, inUse, text;
    // The start values of -1 make a result of 0 visible as something the call wrote.
    int scheme = -1, held = -1;
    ASSERT_TRUE(reader.ReadMobileState(12, &readKey, &inUse, &scheme, &text, &held));
    // No address is held any more, so the time comes from POS2 of the user's row in place of
    // INUSE, and the number held is 0.
    EXPECT_EQ(inUse, QStringLiteral("20261216 09:00:00"));
    EXPECT_EQ(held, 0);
    // For a user number without a row the call reports false.
    EXPECT_FALSE(reader.ReadMobileState(99, &readKey, &inUse, &scheme, &text, &held));
    EXPECT_EQ(held, 0);
}

// Here the version column itself is missing, not just its value too old, and B is refused as well.
// With an outdated number B would still have been let in.
TEST_P(LogonChain, ADatabaseOfTheOldestGenerationIsRefused) {
    AddGroup(1, Rights({45, 67, 140}));
    const QString password = QStringLiteral("uralt");
    const QString name = AddUser(13, 1, QStringLiteral("Otto Uralt"), password);
    Exec(QStringLiteral("alter table ADMININFO drop column VERSION"));
    Exec(QStringLiteral("delete from FELDNAMEN where LANGUAGE = 2"));
    const struct {
        const char* letter;
        QStringList messages;
    } cases[] = {
        {"A", {texts.GetMsgText(777) + "\n" + texts.GetMsgText(779)}},
        {"B", {texts.GetMsgText(757), texts.GetMsgText(777) + "\n\n" + texts.GetMsgText(779)}},
    };
    for (const auto& c : cases) {
        ScopedTestServices scoped;
        // One OK for each message expected: A shows one, with its two texts joined by a line feed,
        // and B shows two, the second of them with an empty line between the texts.
        for (qsizetype i = 0; i < c.messages.size(); ++i)
            scoped.messages.Answer(IDOK);
        auto logon = Logon(QString::fromLatin1(c.letter), name, password);
        EXPECT_EQ(logon->GetError(), CIOLogIn::ErrNoUser) << c.letter;
        EXPECT_EQ(scoped.messages.Texts(), c.messages) << c.letter;
        EXPECT_EQ(login.UserNr, 0);
    }
}

// CreateMobileDatabase copies a template, registers a data source named after the mobile key, and
// puts a shortcut on the desktop. The result tells where the file came from: 1 for the empty
// template, 2 for a prepared tesMob.db beside it, 0 for none.
TEST_P(LogonChain, TheMobileCopyGetsItsFileDataSourceAndShortcut) {
    if (Kind() != TestBackend::SQLite)
        GTEST_SKIP() << "files and data sources of the machine, the same for every backend";
    QTemporaryDir dir;
    ScopedEnv ini("ODBCINI", dir.filePath("odbc.ini"));
    services.desktop.SetDesktopFolder(dir.filePath("Desktop"));
    QDir().mkpath(dir.filePath("Desktop"));
    QDir().mkpath(dir.filePath("bin"));
    const QString emptyTemplate = dir.filePath("bin/tes6leer.db");
    ASSERT_TRUE(
        QFile::copy(QCoreApplication::applicationDirPath() + "/tes6leer.db", emptyTemplate));

    CIOLogIn logon(QStringLiteral("A"), &login, &texts);
    // Sets the template and folders before the call, so that it works in the temporary folder and
    // not in the places of an installed program. No DBOpen is needed, since the copy works from
    // these places and the login record.
    logon.SetDefaultSourcePlaces(emptyTemplate, dir.filePath("bin"), dir.filePath("data"));
    login.SetUID(QStringLiteral("mmann"));
    login.SetPWD(QStringLiteral("geheim"));
    // The key becomes a file, source and shortcut name, so MobileKey leaves out the blank and the
    // slash: number 12 with "Max M/ann" gives MOB12_MaxMann.
    login.SetMobilSemaphore(CAdminUser::MobileKey(12, QStringLiteral("Max M/ann")));
    EXPECT_EQ(login.GetMobilSemaphore(), QStringLiteral("MOB12_MaxMann"));

    const QString copy = dir.filePath("mobil.db");
    EXPECT_EQ(logon.CreateMobileDatabase(copy), 1);
    EXPECT_TRUE(QFileInfo(copy).isWritable());
    QStringList sources;
    for (const auto& source : COdbcInstaller::ListDataSources(COdbcInstaller::Scope::User))
        sources << source.name;
    EXPECT_TRUE(sources.contains(QStringLiteral("MOB12_MaxMann")))
        << sources.join(',').toStdString();
    ASSERT_EQ(services.desktop.Shortcuts().size(), 1);
    const ShortcutSpec& shortcut = services.desktop.Shortcuts().first();
    EXPECT_EQ(shortcut.name, QStringLiteral("MOB12_MaxMann"));
    // The shortcut hands over source, profile and user name. The password is left out because the
    // arguments are stored in plain text on the desktop.
    EXPECT_EQ(shortcut.arguments, (QStringList{"MOB12_MaxMann", "Standard", "mmann"}));
    EXPECT_FALSE(shortcut.arguments.join(' ').contains("geheim"));
    CDatabase opened;
    // Opens the copy by its source name alone, which shows that the registered entry leads to a
    // usable database file. It is closed again before the same file is written a second time.
    EXPECT_TRUE(opened.OpenEx(QStringLiteral("DSN=MOB12_MaxMann")));
    opened.Close();

    // A prepared mobile database beside the template is taken first.
    ASSERT_TRUE(QFile::copy(emptyTemplate, dir.filePath("bin/tesMob.db")));
    // The target is the file from the first call, so this also shows that an existing copy is
    // replaced.
    EXPECT_EQ(logon.CreateMobileDatabase(copy), 2);
    COdbcInstaller::RemoveDataSource(QStringLiteral("MOB12_MaxMann"), COdbcInstaller::Scope::User);

    // Without any template nothing is registered.
    QFile::remove(emptyTemplate);
    QFile::remove(dir.filePath("bin/tesMob.db"));
    services.messages.Answer(IDOK);
    // Both templates are gone. The call fails with 0, sets ErrNoUser and names the missing
    // template in its one message.
    EXPECT_EQ(logon.CreateMobileDatabase(dir.filePath("zwei.db")), 0);
    EXPECT_EQ(logon.GetError(), CIOLogIn::ErrNoUser);
    EXPECT_EQ(services.messages.Texts(),
              QStringList{CTextTable::Format(texts.GetMsgText(780), {emptyTemplate})});
}

// Creates a second database from the empty template, registers it, and sets up its first
// administrator with the credentials of the present logon. The record moves over to the new stock,
// while the old one gets no user.
TEST_P(LogonChain, ANewAddressStockIsMadeFromTheEmptyTemplate) {
    if (Kind() != TestBackend::SQLite)
        GTEST_SKIP() << "the new stock is a database file of the machine";
    QTemporaryDir dir;
    ScopedEnv ini("ODBCINI", dir.filePath("odbc.ini"));
    CIOLogIn logon(QStringLiteral("B"), &login, &texts);
    login.SetUID(QStringLiteral("gruender"));
    login.SetPWD(QStringLiteral("Anfang1"));
    login.SetDSN(QStringLiteral("Alt"));
    // DBOpen and ReadDBMS are the first two steps of a logon and are enough here. Continue would
    // already create the first administrator in the old stock, which has to remain empty.
    ASSERT_EQ(logon.DBOpen(ConnectString()), 0);
    ASSERT_EQ(logon.ReadDBMS(logon.GetDB1()), 0);

    const QString file = dir.filePath("Neu.db");
    // Two messages come in this order: the one about the new first administrator, then the one
    // that ends the conversion.
    services.messages.Answer({IDOK, IDOK});
    EXPECT_EQ(logon.ConvertAccessDatabase(file, QStringLiteral("TesNeuerStamm"),
                                          QStringLiteral("DSN=Alt;UID=gruender;PWD=Anfang1"),
                                          false),
              0)
        << services.messages.Texts().join('|').toStdString();
    EXPECT_EQ(services.messages.Texts(),
              (QStringList{texts.GetMsgText(621), texts.GetMsgText(788)}));
    // The data source in the connect string is exchanged for the new one, and user and password
    // are kept.
    EXPECT_EQ(login.Connect, QStringLiteral("DSN=TesNeuerStamm;UID=gruender;PWD=Anfang1"));
    EXPECT_EQ(login.UserNr, 1);
    CExDatabase stock;
    ASSERT_TRUE(stock.OpenEx(QStringLiteral("DSN=TesNeuerStamm")));
    QString name;
    EXPECT_TRUE(stock.SQL_FetchString(QStringLiteral("select NAME from ADMINUSER"), &name));
    EXPECT_EQ(name, QStringLiteral("gruender"));
    int32_t logons = 0;
    stock.SQL_FetchLong(QStringLiteral("select count(*) from USERLOG"), &logons);
    // One log row in the new stock: the logon has been written there and the logon object is still
    // alive, so no logoff row has followed yet.
    EXPECT_EQ(logons, 1);
    int32_t salutations = 0;
    stock.SQL_FetchLong(QStringLiteral("select count(*) from VGANREDEN"), &salutations);
    EXPECT_GT(salutations, 0);
    int32_t formats = 0;
    stock.SQL_FetchLong(QStringLiteral("select count(*) from AUSFORMATE"), &formats);
    EXPECT_EQ(formats, 3);
    stock.Close();
    // The existing stock is untouched.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ADMINUSER")), 0);
    COdbcInstaller::RemoveDataSource(QStringLiteral("TesNeuerStamm"), COdbcInstaller::Scope::User);
}

// Two programs of one user log on at the same time: the main program has read the marks when
// the defaults program logs on, and writes its own mark after. Each logon and logoff changes its
// own slot in the row as the row is then, so both marks remain and each logoff clears only its
// own; the logon time is the first program's and goes with the last.
TEST_P(LogonChain, InterleavedLogonsOfTwoProgramsKeepEachOthersMarks) {
    AddGroup(1, Rights({45, 67, 140}));
    const QString password = QStringLiteral("zugleich");
    const QString name = AddUser(14, 1, QStringLiteral("Zora Zugleich"), password);
    const QString marks = QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 14");
    const QString time = QStringLiteral("select LOGINTIME from ADMINUSER where USERNR = 14");

    // Runs the steps of Continue one by one, in their order there, and stops after
    // CheckDoubleLogin. The record then holds marks that are about to become outdated, a moment
    // that a single call of Continue would not let the test reach. MakeFirstAdmin is left out
    // because the database has a user.
    CLogIn mainRecord;
    CIOLogIn main(QStringLiteral("A"), &mainRecord, &texts);
    mainRecord.SetUID(name);
    mainRecord.SetPWD(password);
    ASSERT_EQ(main.DBOpen(UserConnect(name, password)), 0);
    ASSERT_EQ(main.ReadDBMS(main.GetDB1()), 0);
    ASSERT_EQ(main.CheckForUpdate(), 0);
    ASSERT_EQ(main.CountUsersLogins(), 0);
    ASSERT_EQ(main.LookUpUser(name, password), 0);
    ASSERT_EQ(main.LookUpUserGroup(), 0);
    ASSERT_EQ(main.ReadUserFuncs(), 0);
    ASSERT_EQ(main.CheckStillMobile(), 0);
    ASSERT_EQ(main.CheckDoubleLogin(), 0);
    EXPECT_EQ(mainRecord.AktivIn, QStringLiteral("__________"));
    {
        CLogIn presetRecord;
        CIOLogIn preset(QStringLiteral("V"), &presetRecord, &texts);
        presetRecord.SetUID(name);
        presetRecord.SetPWD(password);
        ASSERT_EQ(preset.DBOpen(UserConnect(name, password)), 0);
        ASSERT_EQ(preset.Continue(), 0) << preset.ShowLoginError().toStdString();
        EXPECT_EQ(Value(marks), QStringLiteral("_V________"));
        const QString presetTime = Value(time);
        EXPECT_FALSE(presetTime.trimmed().isEmpty());

        // The record of the main program still says no mark at all, but the row says V. Writing
        // the marks from the record would give __A_______ and lose V; changing the slot in the row
        // as it stands gives _VA_______, and the record is brought up to date with it.
        ASSERT_EQ(main.LogUser(true), 0);
        EXPECT_EQ(Value(marks), QStringLiteral("_VA_______"));
        EXPECT_EQ(mainRecord.AktivIn, QStringLiteral("_VA_______"));
        // Another program was marked when this one wrote, so the time of that logon stays and is
        // copied into the record.
        EXPECT_EQ(Value(time), presetTime);
        EXPECT_EQ(mainRecord.LoginTime, presetTime);
        EXPECT_TRUE(main.IsStillLoggedIn());
        EXPECT_TRUE(preset.IsStillLoggedIn());

        // The main program goes first: its slot alone is cleared.
        ASSERT_EQ(main.LogUser(false), 0);
        // The logoff was done by hand. With the user number at 0 the destructor of main has nobody
        // to log off, and the log keeps its two logoff rows where a third would otherwise be
        // added.
        mainRecord.SetUserNr(0);
        EXPECT_EQ(Value(marks), QStringLiteral("_V________"));
        EXPECT_EQ(Value(time), presetTime);
        EXPECT_TRUE(preset.IsStillLoggedIn());
    }
    // Now the last program has gone, so the logon time is cleared along with the mark.
    EXPECT_EQ(Value(marks), QStringLiteral("__________"));
    EXPECT_EQ(Value(time).trimmed(), QString());
    EXPECT_EQ(LogActions(), QStringLiteral("L2 l2"));
    EXPECT_TRUE(services.messages.Shown().isEmpty())
        << services.messages.Texts().join('|').toStdString();
}

// Marks shorter than the program's slot (or none) are filled up with '_' around the new mark;
// the characters that are there stay.
TEST_P(LogonChain, ShortMarksArePaddedAroundTheProgramsSlot) {
    AddGroup(1, Rights({45, 67, 140}));
    const QString password = QStringLiteral("kurz");
    const QString name = AddUser(16, 1, QStringLiteral("Kurt Kurz"), password);
    // A has the third slot, so "B" is filled to B_ and then A, and padded to ten: B_A_______.
    // After the logoff the slot is '_' again but the length stays ten, which is why "B" ends as
    // B_________ and not as it began.
    const struct {
        const char* stored;
        const char* letter;
        const char* loggedOn;
        const char* loggedOff;
    } cases[] = {
        {"B", "A", "B_A_______", "B_________"},  {"", "A", "__A_______", "__________"},
        {"BV", "A", "BVA_______", "BV________"}, {"", "B", "B_________", "__________"},
        {"_V", "B", "BV________", "_V________"},
    };
    const QString marks = QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 16");
    for (const auto& c : cases) {
        Exec(QStringLiteral("update ADMINUSER set AKTIVIN = '%1' where USERNR = 16")
                 .arg(QLatin1String(c.stored)));
        {
            auto logon = Logon(QLatin1String(c.letter), name, password);
            ASSERT_EQ(logon->GetError(), 0)
                << c.stored << ": " << logon->ShowLoginError().toStdString();
            EXPECT_EQ(Value(marks), QLatin1String(c.loggedOn)) << c.stored;
            EXPECT_EQ(login.AktivIn, QLatin1String(c.loggedOn)) << c.stored;
        }
        EXPECT_EQ(Value(marks), QLatin1String(c.loggedOff)) << c.stored;
    }
}

// A full name and a logon time that hold placeholders reach the user log, the update of the
// marks and the visibility clause as they are.
TEST_P(LogonChain, PlaceholdersInTheUsersTextsStayAsTheyAre) {
    AddGroup(3, Rights({140, 161}));
    // A name with %1 and %2 would be damaged if a statement were built with chained arg() calls,
    // since the second call would take the %1 inside the name for its own marker.
    const QString fullName = QStringLiteral("100%1 sicher %2");
    const QString password = QStringLiteral("prozent");
    // Another program is logged on: its logon time stays, and goes through the update.
    const QString name = AddUser(15, 3, fullName, password, QStringLiteral("_V________"), 0, 0, 1);
    // The logon time gets the same text, so that the value carried over in the update of the marks
    // is tested as well. It is kept because V is marked for this user.
    Exec(QStringLiteral("update ADMINUSER set LOGINTIME = '%1' where USERNR = 15").arg(fullName));
    {
        auto logon = Logon(QStringLiteral("A"), name, password);
        ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString() << " | "
                                        << services.messages.Texts().join('|').toStdString();
        EXPECT_EQ(login.GetVollerName(), fullName);
        EXPECT_EQ(login.LoginTime, fullName);
        EXPECT_EQ(Value(QStringLiteral("select LOGINTIME from ADMINUSER where USERNR = 15")),
                  fullName);
        EXPECT_EQ(Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 15")),
                  QStringLiteral("_VA_______"));
        EXPECT_EQ(Value(QStringLiteral("select CREATEUSER from USERLOG where ") + Action('L')),
                  fullName);
        EXPECT_EQ(login.DefaultWhere,
                  QStringLiteral("ADRESSEN.stufe >= 1 and (ADRESSEN.privat = 0 or "
                                 "ADRESSEN.createuser = '100%1 sicher %2')"));
        EXPECT_TRUE(logon->IsStillLoggedIn());
    }
    EXPECT_EQ(Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 15")),
              QStringLiteral("_V________"));
    EXPECT_EQ(Value(QStringLiteral("select CREATEUSER from USERLOG where ") + Action('l')),
              fullName);
    EXPECT_TRUE(services.messages.Shown().isEmpty())
        << services.messages.Texts().join('|').toStdString();
}

// Where the logon keeps the first administrator's hash (SQLite), no hash is made of the empty
// password: a password the login record could not hold, none, or one too long, creates no
// user and imports nothing.
TEST_P(LogonChain, TheFirstAdministratorIsNeverCreatedWithoutHisPassword) {
    if (Kind() != TestBackend::SQLite)
        GTEST_SKIP() << "the server checks the password there; no hash is kept";
    int imports = 0;
    DataDialogs::SetDefaultsImport([&](CLogIn*, CIOLogIn*) { ++imports; });
    // One character more than the allowed width. The limit is 20, as the message checked below
    // shows, so this password has 21 characters and its first 20 are the longest one accepted.
    const QString tooLong(CAdminUser::PasswordWidth + 1, QLatin1Char('x'));
    // Both cases end in the same message, because the too long password never gets into the login
    // record and the logon then sees none.
    for (const QString& password : {tooLong, QString()}) {
        ScopedTestServices scoped;
        scoped.messages.Answer(IDOK);
        auto logon = Logon(QStringLiteral("B"), QStringLiteral("chef"), password);
        EXPECT_EQ(logon->GetError(), CIOLogIn::ErrFirstAdmin) << password.size();
        EXPECT_EQ(scoped.messages.Texts(), QStringList{texts.GetMsgText(1074)});
        EXPECT_EQ(login.UserNr, 0);
    }
    {
        ScopedTestServices scoped;
        scoped.messages.Answer(IDOK);
        // Calls CreateFirstAdmin directly and hands it the password as an argument, past the login
        // record. The length is then checked by the method itself, which names the limit of 20 in
        // a message of its own.
        CIOLogIn logon(QStringLiteral("B"), &login, &texts);
        ASSERT_EQ(logon.DBOpen(ConnectString()), 0);
        ASSERT_EQ(logon.ReadDBMS(logon.GetDB1()), 0);
        EXPECT_EQ(logon.CreateFirstAdmin(QStringLiteral("chef"), tooLong, 0),
                  CIOLogIn::ErrFirstAdmin);
        EXPECT_EQ(scoped.messages.Texts(),
                  QStringList{CTextTable::Format(texts.GetMsgText(1071), {"20"})});
    }
    EXPECT_EQ(imports, 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ADMINUSER")), 0);

    // With a password the first administrator is set up; the empty one then does not log on.
    {
        ScopedTestServices scoped;
        scoped.messages.Answer(IDOK);
        // The import function set above just counts and brings no group, so the administrators'
        // group is inserted by hand for the logon that follows.
        Exec(QStringLiteral("insert into ADMINGRUPPE (GRUPPENR, GRUPPEBEZ, FUNKTIONEN, FELDER, "
                            "MENUEANZEIGE, CHECK1, CREATEUSER, CREATEDATE, MODIFYUSER, "
                            "MODIFYDATE) values (1, 'Administrator', '%1', '', 0, '1', 'default', "
                            "'', 'default', '')")
                 .arg(Rights({45, 67, 140})));
        auto logon = Logon(QStringLiteral("B"), QStringLiteral("chef"), tooLong.left(20));
        ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
    }
    ScopedTestServices scoped;
    auto logon = Logon(QStringLiteral("B"), QStringLiteral("chef"), QString());
    // The user now has a stored hash, and the empty password does not fit it.
    EXPECT_EQ(logon->GetError(), CIOLogIn::ErrOpen);
    EXPECT_EQ(login.UserNr, 0);
}

TEST_P(LogonChain, TheMainProgramsLogonFreesTheLocksItsCrashedPredecessorLeft) {
    AddGroup(1, Rights({45, 140}));
    const QString password = QStringLiteral("abgestuerzt");
    // Killed while it held two addresses: its mark and its locks are still there.
    const QString name =
        AddUser(3, 1, QStringLiteral("Clara Doppel"), password, QStringLiteral("__A_______"));
    // Addresses 1 and 2 are locked by the user, 3 by somebody else and 4 by a mobile key. Only the
    // first two may be freed by his logon.
    for (const auto& [nr, holder] : {std::pair{1, "Clara Doppel"}, std::pair{2, "Clara Doppel"},
                                     std::pair{3, "Bert Busy"}, std::pair{4, "MOB1Clara"}})
        Exec(QStringLiteral("insert into ADRESSEN (TESNR, ADRESSE, SEMAPHORE, INUSE) values (%1, "
                            "'%1', '%2', '20261217080000')")
                 .arg(QString::number(nr), QLatin1String(holder)));
    const QString held = QStringLiteral("select count(*) from ADRESSEN where SEMAPHORE = 'Clara "
                                        "Doppel'");
    {
        // The defaults program takes no address locks: they stay.
        CLogIn other;
        CIOLogIn presetdesk(QStringLiteral("V"), &other, &texts);
        other.SetUID(name);
        other.SetPWD(password);
        // V has no mark in its own slot, so it logs on without a question. It leaves the mark of A
        // in place at its logoff, which is why the main program still asks further down.
        ASSERT_EQ(presetdesk.DBOpen(UserConnect(name, password)), 0);
        ASSERT_EQ(presetdesk.Continue(), 0) << presetdesk.ShowLoginError().toStdString();
        EXPECT_EQ(Count(held), 2);
    }
    // A report tool holds the row of address 2 in a transaction that outlasts the lock wait:
    // the logon frees what it can, says so once and goes on; the held lock stays his.
    const bool rowLocks = Kind() != TestBackend::SQLite;
    std::unique_ptr<CExDatabase> report;
    if (rowLocks) {
        CLogIn tool;
        // A connection of its own, because a transaction does not wait for row locks it holds
        // itself. The SELECT with FOR UPDATE keeps the row of address 2 locked until the commit.
        // SQLite locks no single rows, so this part is left out there.
        report = OpenConnection(&tool);
        ASSERT_TRUE(report && report->BeginTrans());
        ASSERT_TRUE(report->SQL_Execute("select TESNR from ADRESSEN where TESNR = 2 for update"));
    }
    services.messages.Answer(IDYES); // already logged on: yes, log on anyway
    // The order of the answers follows the messages: first the question about the second logon,
    // then the notice about the lock that could not be freed.
    if (rowLocks)
        services.messages.Answer(IDOK);
    auto logon = Logon(QStringLiteral("A"), name, password);
    ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
    // Address 1 is freed although address 2 fails, so one lock that cannot be returned does not
    // hold up the others or the logon.
    EXPECT_EQ(Count(held), rowLocks ? 1 : 0);
    EXPECT_EQ(Value("select SEMAPHORE from ADRESSEN where TESNR = 3"), "Bert Busy");
    EXPECT_EQ(Value("select SEMAPHORE from ADRESSEN where TESNR = 4"), "MOB1Clara");
    const QStringList told = {texts.GetMsgText(620)};
    EXPECT_EQ(services.messages.Texts(),
              rowLocks ? told + QStringList{Msg(1542, {"1", "2"})} : told);
    // The number of the address is remembered in the record, and the logoff uses it to try again.
    EXPECT_EQ(login.LocksToReturn, rowLocks ? QSet<int32_t>{2} : QSet<int32_t>{});
    if (!rowLocks)
        return;
    // Once the row is free, his logoff gives the lock back.
    ASSERT_TRUE(report->CommitTrans());
    // The commit above has released the row, so the logoff can now clear the holder of address 2.
    logon.reset();
    EXPECT_EQ(Count(held), 0);
}

// A server restart ends every connection of a logon, as ending their server processes does.
TEST_P(LogonChain, ALostConnectionIsToldOnceAndOpenedAgain) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "a database file has no connection to lose";
    AddGroup(1, Rights({140}));
    const QString password = QStringLiteral("wieder'da");
    const QString name = AddUser(3, 1, QStringLiteral("Clara Doppel"), password);
    auto logon = Logon(QStringLiteral("A"), name, password);
    ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
    int notices = 0;
    // Registered after the logon has succeeded. The counter shows that several failing statements
    // on different connections lead to a single notice.
    logon->SetConnectionLostNotice([&notices] { ++notices; });

    // Ends the server sessions of the logon. The fixture's own connection goes on working, as the
    // Exec calls below need it.
    EndOtherSessions();
    // Every statement fails, but none shows the report or a failed write's message, and the
    // notice comes once.
    {
        // The update sets a column to its own value, so it is a real write that changes no data.
        // End is given the outcome and has to report failure without showing a message, since the
        // loss is told through the notice.
        CExDatabase* first = logon->GetDB1();
        CIODBInfo dbInfo(first, QString());
        CWriteTransaction transaction(first);
        const bool ok =
            transaction.Usable() && first->SQL_Execute("UPDATE ADMININFO SET LOGONOFF = LOGONOFF");
        EXPECT_FALSE(transaction.End(dbInfo, ok));
    }
    EXPECT_FALSE(logon->GetDB1()->SQL_Execute("UPDATE ADMININFO SET LOGONOFF = LOGONOFF"));
    int32_t users = -1;
    EXPECT_FALSE(logon->GetDB2()->SQL_FetchLong("select count(*) from ADMINUSER", &users));
    EXPECT_TRUE(logon->IsConnectionLost());
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(services.messages.Shown().isEmpty())
        << services.messages.Texts().join('|').toStdString();

    // The server refuses the logon for now: the user is asked, and gives up.
    if (Kind() == TestBackend::PostgreSQL)
        Exec(QStringLiteral("ALTER ROLE %1 PASSWORD 'anders'").arg(name));
    else
        for (const char* host : {"127.0.0.1", "localhost"})
            Exec(QStringLiteral("ALTER USER '%1'@'%2' IDENTIFIED BY 'anders'")
                     .arg(name, QLatin1String(host)));
    // The changed password makes the new connection fail. A session already open would not notice
    // the change, so this works because the sessions were ended before.
    services.messages.Answer(IDNO);
    EXPECT_EQ(logon->CheckSession(), CIOLogIn::Session::Lost);
    ASSERT_EQ(services.messages.Shown().size(), 1);
    // Cuts the message text at its first placeholder and compares the fixed beginning, as the
    // inserted details depend on the server.
    EXPECT_TRUE(services.messages.Texts().first().startsWith(
        texts.GetMsgText(1081).section(QLatin1Char('%'), 0, 0)));

    // Back: the stored logon reconnects all three without asking for the password.
    if (Kind() == TestBackend::PostgreSQL)
        Exec(QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(name, Quoted(password)));
    else
        for (const char* host : {"127.0.0.1", "localhost"})
            Exec(QStringLiteral("ALTER USER '%1'@'%2' IDENTIFIED BY '%3'")
                     .arg(name, QLatin1String(host), Quoted(password)));
    services.messages.Answer(IDOK);
    // The record still holds the user's password, apostrophe included, so no prompt is needed. The
    // list of shown messages is not emptied in between, which is why two are expected now.
    EXPECT_EQ(logon->CheckSession(), CIOLogIn::Session::Active);
    ASSERT_EQ(services.messages.Shown().size(), 2);
    EXPECT_TRUE(services.messages.Texts().last().startsWith(
        texts.GetMsgText(1080).section(QLatin1Char('%'), 0, 0)));
    EXPECT_FALSE(logon->IsConnectionLost());
    // Counts the event and not the connections: three are reopened, and the number goes up by 1.
    EXPECT_EQ(logon->Reconnections(), 1);
    for (CExDatabase* connection : {logon->GetDB1(), logon->GetDB2(), logon->GetDB3()}) {
        users = -1;
        EXPECT_TRUE(connection->SQL_FetchLong("select count(*) from ADMINUSER", &users));
        EXPECT_EQ(users, 1);
        // The setting for backslashes in literals belongs to the connection, so it has to be set
        // up again on each of the three.
        EXPECT_EQ(connection->EscapeBackslash(), Kind() == TestBackend::MariaDB);
    }
    EXPECT_TRUE(logon->GetDB1()->SQL_Execute("UPDATE ADMININFO SET LOGONOFF = LOGONOFF"));
}

// A program that ends after the server restarted under it gives back its mark and writes its
// logoff row all the same, whether it already knew the connection lost or finds it so only
// at the logoff; the user's next logon is not taken for a second one.
TEST_P(LogonChain, TheLogoffAfterAServerRestartReconnectsAndLeavesTheUserLoggedOff) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "a database file has no connection to lose";
    AddGroup(1, Rights({45, 67, 140}));
    const QString password = QStringLiteral("neu'start");
    const QString name = AddUser(1, 1, QStringLiteral("Rita Restart"), password);
    int round = 0;
    for (const char* letter : {"B", "V", "A"}) {
        // Three letters in two variants give six rounds on the same user. Since the log is not
        // emptied, round also serves as the expected number of logon and logoff rows.
        for (const bool knownLost : {false, true}) {
            SCOPED_TRACE(std::string(letter) + (knownLost ? ", known lost" : ", found lost"));
            auto logon = Logon(QLatin1String(letter), name, password);
            ASSERT_EQ(logon->GetError(), 0) << logon->ShowLoginError().toStdString();
            ++round;
            EndOtherSessions();
            // A failing read makes the logon notice the loss beforehand. In the other variant the
            // logoff's own statement is the first to meet the dead connection.
            if (knownLost) {
                int32_t users = -1;
                EXPECT_FALSE(logon->GetDB2()->SQL_FetchLong("select count(*) from ADMINUSER",
                                                            &users));
                ASSERT_TRUE(logon->IsConnectionLost());
            }
            // The destructor has to reconnect, clear the mark and write the log row, and do so
            // without a message. A mark left here would make the next round with the same letter
            // ask about a second logon.
            logon.reset();
            EXPECT_EQ(Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = 1")),
                      QStringLiteral("__________"));
            EXPECT_EQ(LogActions(), QStringLiteral("L%1 l%1").arg(round));
            EXPECT_TRUE(services.messages.Shown().isEmpty())
                << services.messages.Texts().join('|').toStdString();
        }
    }
    // Logged off everywhere: no question of a second logon.
    auto again = Logon(QStringLiteral("B"), name, password);
    EXPECT_EQ(again->GetError(), 0) << again->ShowLoginError().toStdString();
    EXPECT_TRUE(services.messages.Shown().isEmpty())
        << services.messages.Texts().join('|').toStdString();
}

TES_DB_TEST_SUITE(LogonChain);

} // namespace
