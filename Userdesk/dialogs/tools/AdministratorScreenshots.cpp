// Writes PNG screenshots of the administrator dialog and the log files dialog in German and
// English into the folder given as the only argument: the administrator dialog with three users
// logged on, one of them with his mobile copy out, and a row clicked; the log files dialog over a
// log of a few rows. The dialogs run on a fresh SQLite database with the fixture's users and a
// few addresses, two of them checked out to the mobile copy and one locked by a user.

#include "DialogScript.h"
#include "DlgAdministrator.h"
#include "DlgLogdateien.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScreenshotSession.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "admin/AdminUser.h"
#include "logon/IOLogIn.h"
#include "templates/AdministratorTemplate.h"

#include <QApplication>
#include <cstdio>

namespace AdministratorScreenshotsLocal {

bool FillStock(RawOdbc& raw, QStringList& problems) {
    FixtureBuilder builder(raw, SqlDialect::SQLite);
    if (!builder.CreateSchema() || !builder.AddUsersAndGroups() ||
        !builder.AddCommunicationKinds() || !builder.AddAttributes(3) ||
        !builder.AddAddresses(5, 7, 3)) {
        problems << builder.LastError();
        return false;
    }
    const QString mobileKey =
        CAdminUser::MobileKey(3, FixtureBuilder::Users()[2].fullName).replace('\'', "''");
    const QStringList statements = {
        "UPDATE ADMINUSER SET AKTIVIN = 'B_________', LOGINTIME = '18.12.2026 08:02:11' "
        "WHERE USERNR = 1",
        "UPDATE ADMINUSER SET AKTIVIN = '__A_______', LOGINTIME = '18.12.2026 07:45:30' "
        "WHERE USERNR = 4",
        QStringLiteral("UPDATE ADMINUSER SET AKTIVIN = 'BVA_______', LOGINTIME = '17.12.2026 "
                       "17:10:00', POS1 = '3', POS2 = '17.12.2026 17:12:40', CHECK1 = '%1' WHERE "
                       "USERNR = 3")
            .arg(mobileKey),
        QStringLiteral("UPDATE ADRESSEN SET SEMAPHORE = '%1', INUSE = '17.12.2026 17:12:40' "
                       "WHERE TESNR IN (1, 2)")
            .arg(mobileKey),
        QString::fromUtf8("UPDATE ADRESSEN SET SEMAPHORE = 'Ayşe Özdemir', INUSE = '18.12.2026 "
                          "07:50:02' WHERE TESNR = 4"),
        QString::fromUtf8("INSERT INTO USERLOG (LOGNR, LOGACTION, TESNR, ADRESSE, ANSCHRIFT, "
                          "CREATEUSER, CREATEDATE) VALUES (1, 'L', 0, ' ', ' ', 'Ayşe Özdemir', "
                          "'20261201 08:01:12'), (2, 'M', 4, 'KRAUSE', 'Krause/Köln', 'Ayşe "
                          "Özdemir', '20261201 08:15:40'), (3, 'l', 0, ' ', ' ', 'Ayşe Özdemir', "
                          "'20261218 07:40:00')"),
        "UPDATE ADMININFO SET LOGONOFF = 'j'",
    };
    for (const QString& sql : statements)
        if (!SQL_SUCCEEDED(raw.Exec(sql))) {
            problems << raw.LastError();
            return false;
        }
    return true;
}

} // namespace AdministratorScreenshotsLocal

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: userdesk_administratorscreenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QStringList problems;
    ScreenshotSession session;
    if (!session.Open(AdministratorScreenshotsLocal::FillStock))
        return 1;
    CLogIn& login = session.login;
    CIOLogIn& logon = *session.logon;
    login.SetFunktionen(FixtureBuilder::GroupFunctions(1));

    session.InEachLanguage([&](const QString& language) {
        {
            CDlgAdministrator dialog;
            dialog.m_pLogIn = &login;
            dialog.m_pIOLogIn = &logon;
            CDialogScript script;
            script
                .Do([](CTesDialog& d) {
                    // Hans-Peter Weiß, the mobile user in the second row.
                    d.Item<CTesListCtrl>(AdministratorTemplate::IDC_LISTE)->SetSelected(1, true);
                    static_cast<CDlgAdministrator&>(d).OnClickList(1);
                })
                .Screenshot(folder, QStringLiteral("administrator-%1").arg(language))
                .Do([](CTesDialog& d) { d.EndDialog(IDCANCEL); });
            problems << script.RunModal(dialog).problems;
        }
        {
            CDlgLogdateien dialog;
            dialog.m_pLogIn = &login;
            dialog.m_pIOLogIn = &logon;
            CDialogScript script;
            script.Screenshot(folder, QStringLiteral("logfiles-%1").arg(language)).Press(IDOK);
            problems << script.RunModal(dialog).problems;
        }
    });
    return ScreenshotSession::Finish(problems, folder);
}
