// The ODBC source: the data sources without the logon's own, the logon with a password that
// holds the connect string's own characters, the deployment's tip after a failed logon, and a
// table that the catalogue does not know by that name.

#include "DlgOdbcQuelle.h"
#include "templates/OdbcQuelleTemplate.h"

#include "ImportDialogsFixture.h"
#include "TestDataSource.h"

#include <QRandomGenerator>

namespace Q = OdbcQuelleTemplate;

// Runs the dialog against a data source that leads to the test's own database. Logon builds the
// steps of a user, Run hands the dialog its logon and settings and plays them, and CreateRole
// supplies an account whose password the server really checks. Roles made on the way are noted in
// the list so that TearDown can remove them.
class OdbcSourceDialogTest : public ImportDialogsTest {
protected:
    // PostgreSQL roles belong to the whole server and would outlive the test database. DROP OWNED
    // comes first because a role that still holds privileges, here the SELECT grants, cannot be
    // dropped. The base class follows last, as the statements still need its connection.
    void TearDown() override {
        for (const QString& role : roles)
            if (Kind() == TestBackend::PostgreSQL) {
                check.Exec("DROP OWNED BY " + role);
                check.Exec("DROP ROLE " + role);
            }
        ImportDialogsTest::TearDown();
    }
    // A server login with this password that may read the tables; empty on SQLite.
    QString CreateRole(const QString& password) {
        // MariaDB gets an empty name too, but the only test that calls this skips that backend
        // earlier.
        if (Kind() != TestBackend::PostgreSQL)
            return QString();
        // A random number from 0 to 999999 keeps runs on the same server from meeting each other's
        // roles.
        const QString name =
            QStringLiteral("tes_imp%1").arg(QRandomGenerator::global()->bounded(1000000));
        // The password stands inside an SQL literal, so each single quote in it is doubled.
        Exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'")
                 .arg(name, QString(password).replace('\'', "''")));
        // Covers the tables that exist at this moment; one created later would not be readable for
        // the role.
        Exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(name));
        roles << name;
        return name;
    }
    CDialogScript::Run Run(CDlgOdbcQuelle& dialog, const CDialogScript& script) {
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_pImport = &settings;
        return script.RunModal(dialog);
    }
    // Chooses the source in the list, fills in the logon and presses "Anmelden".
    static CDialogScript Logon(const QString& source, const QString& table, const QString& user,
                               const QString& password) {
        // The steps run only later in RunModal, so the lambda holds its own copy of the source
        // name. The script ends with the press of IDOK, and callers append what should happen
        // after it.
        CDialogScript script;
        script
            .Do([source](CTesDialog& d) {
                const int row =
                    d.Item<CTesListBox>(Q::IDC_DATENQUELLEN)->FindStringExact(-1, source);
                ASSERT_GE(row, 0) << source.toStdString();
                d.Item<CTesListBox>(Q::IDC_DATENQUELLEN)->SetCurSel(row);
                // The script reports the selection itself, since the dialog enables its fields on
                // this notification.
                d.SendNotify(Q::IDC_DATENQUELLEN, Notify::SelChange);
            })
            .SetText(Q::IDC_TABELLE, table)
            .SetText(Q::IDC_NAME, user)
            .SetText(Q::IDC_PASSWORT, password)
            .Press(IDOK);
        return script;
    }

    // Shared by all dialogs of a test, so what a successful logon leaves here can be checked after
    // the dialog has closed.
    CImportSettings settings;
    QStringList roles;
};

TEST_P(OdbcSourceDialogTest, TheOwnDataSourceIsNotListedAndTheModesEnableTheirFields) {
    TestDataSource source(ConnectString());
    ASSERT_TRUE(source.IsValid());
    {
        // The inner block closes the file, and so writes the new section out, before it is opened
        // again below.
        QFile ini(source.IniFile());
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("\n[Adressen]\nDriver=SQLite3\nDatabase=/tmp/none.db\n");
    }
    QFile ini(source.IniFile());
    ASSERT_TRUE(ini.open(QIODevice::ReadWrite));
    QByteArray text = ini.readAll();
    // The section alone is not enough: the source also needs its entry in the list of data sources
    // to be offered at all.
    text.replace("[ODBC Data Sources]\n", "[ODBC Data Sources]\nAdressen=SQLite3\n");
    ini.resize(0);
    ini.write(text);
    ini.close();
    // Written in capitals while the ini says "Adressen", so the source is left out only if the
    // names are compared without regard to case.
    login.DSN = QStringLiteral("ADRESSEN");

    // With false a single table is wanted: the table field opens and IDOK waits for a name. With
    // true the table field stays disabled and the choice of a source is enough for IDOK.
    for (bool database : {false, true}) {
        SCOPED_TRACE(database);
        CDlgOdbcQuelle dialog;
        dialog.m_bDatenbank = database;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                auto* list = d.Item<CTesListBox>(Q::IDC_DATENQUELLEN);
                EXPECT_GE(list->FindStringExact(-1, source.Name()), 0);
                for (int i = 0; i < list->GetCount(); ++i)
                    EXPECT_NE(list->GetText(i).toUpper(), "ADRESSEN");
                EXPECT_FALSE(d.IsDlgItemEnabled(Q::IDC_NAME));
                EXPECT_FALSE(d.IsDlgItemEnabled(Q::IDC_TABELLE));
                list->SetCurSel(list->FindStringExact(-1, source.Name()));
                d.SendNotify(Q::IDC_DATENQUELLEN, Notify::SelChange);
                EXPECT_TRUE(d.IsDlgItemEnabled(Q::IDC_NAME));
                EXPECT_TRUE(d.IsDlgItemEnabled(Q::IDC_PASSWORT));
                EXPECT_EQ(d.IsDlgItemEnabled(Q::IDC_TABELLE), !database);
                EXPECT_EQ(d.IsDlgItemEnabled(IDOK), database) << "a table is named first";
            })
            .SetText(Q::IDC_TABELLE, "X")
            .Do([&](CTesDialog& d) { EXPECT_TRUE(d.IsDlgItemEnabled(IDOK)); })
            .Press(IDCANCEL);
        Run(dialog, script);
    }

    // "Anmelden" without a choice leaves the dialog open and the source empty.
    CDlgOdbcQuelle none;
    CDialogScript script;
    // The second step needs the dialog to be still open. Had IDOK closed it, the result would be
    // IDOK and the check below would fail.
    script.Press(IDOK).Do([&](CTesDialog& d) {
        EXPECT_TRUE(none.m_strDatenquelle.isEmpty());
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(Run(none, script).result, IDCANCEL);
}

TEST_P(OdbcSourceDialogTest, APasswordWithSeparatorsLogsOnAndAFailedLogonNamesTheTip) {
    if (Kind() == TestBackend::MariaDB)
        GTEST_SKIP() << "the MariaDB driver ignores the server of a data source in a private "
                        "ini and connects to localhost";
    TestDataSource source(ConnectString());
    ASSERT_TRUE(source.IsValid());
    qputenv("TES_TIP_ACCOUNT", "Gast");
    qputenv("TES_TIP_PASSWORD", "Anfang");
    // Holds a semicolon, a closing brace and what looks like a further PWD entry. Put into the
    // connect string unquoted, it would end at the semicolon after two characters, and the server
    // would refuse it.
    const QString password = QStringLiteral("ge;heim}PWD=x");
    const QString user = CreateRole(password);
    // PostgreSQL folds unquoted names to lower case, so its catalogue knows the table by the small
    // spelling.
    const QString table = Kind() == TestBackend::PostgreSQL ? "adminuser" : "ADMINUSER";

    // The right password; on SQLite, whose driver reads no quoting, it is refused.
    if (Kind() == TestBackend::SQLite)
        services.messages.Answer(IDOK);
    CDlgOdbcQuelle dialog;
    CDialogScript right = Logon(source.Name(), table, user, password);
    // Closes the dialog after a refused logon. After a successful one the result stays IDOK, as
    // checked below.
    right.Do([](CTesDialog& d) { d.EndDialog(IDCANCEL); });
    const CDialogScript::Run run = Run(dialog, right);
    QString tip = Msg(345, {source.Name()});
    // The message text carries a default account and password; the two environment variables set
    // above take their place.
    tip.replace("'System'", "'Gast'").replace("'Dovurev'", "'Anfang'");
    if (Kind() == TestBackend::SQLite) {
        EXPECT_EQ(run.result, IDCANCEL);
        EXPECT_FALSE(dialog.m_bAngemeldet);
        EXPECT_EQ(Shown(), QStringList{tip});
    } else {
        EXPECT_EQ(run.result, IDOK) << Shown().join('|').toStdString();
        EXPECT_TRUE(dialog.m_bAngemeldet);
        EXPECT_EQ(dialog.m_strDatenquelle, source.Name());
        EXPECT_EQ(dialog.m_strTabelle, table);
        EXPECT_TRUE(settings.SourceColumns(table).contains("vollername", Qt::CaseInsensitive));

        // A wrong password, then a table in capitals, which the catalogue does not know.
        services.messages.Answer({IDOK, IDOK});
        CDlgOdbcQuelle wrong;
        // The first press fails on the password and leaves the dialog open. Only password and
        // table are then replaced, source and user stay filled in, so the second press gets past
        // the logon and fails on the table.
        CDialogScript again = Logon(source.Name(), table, user, "falsch");
        again.SetText(Q::IDC_PASSWORT, password)
            .SetText(Q::IDC_TABELLE, "ADMINUSER")
            .Press(IDOK)
            .Do([](CTesDialog& d) { d.EndDialog(IDCANCEL); });
        Run(wrong, again);
        // The exact list also shows that the successful logon before brought up no message.
        EXPECT_EQ(Shown(), QStringList({tip, Msg(324)})) << Shown().join('|').toStdString();
    }
    for (const QString& shown : Shown())
        EXPECT_FALSE(shown.contains("geheim") || shown.contains("ge;heim"));
    // The environment belongs to the process, so later tests would otherwise see the changed tip.
    qunsetenv("TES_TIP_ACCOUNT");
    qunsetenv("TES_TIP_PASSWORD");
}

TES_DB_TEST_SUITE(OdbcSourceDialogTest);
