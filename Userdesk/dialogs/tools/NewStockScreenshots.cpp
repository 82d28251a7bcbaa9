// Writes PNG screenshots of the new address stock dialog in German and English into the folder
// given as the only argument: on an SQLite logon with a file chosen, and as a server logon
// shows it with a data source typed. Nothing is created.

#include "DialogScript.h"
#include "DlgNeuerAdressenstamm.h"
#include "LogIn.h"
#include "ScreenshotSession.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"
#include "templates/NeuerAdressenstammTemplate.h"

#include <QApplication>

int main(int argc, char** argv) {
    namespace Ids = NeuerAdressenstammTemplate;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString folder;
    if (!ScreenshotSession::Folder(argc, argv, &folder))
        return 2;
    ScreenshotSession session;
    if (!session.Open(ScreenshotSession::UsersAndGroups))
        return 1;
    CLogIn& login = session.login;
    const QString dbms = login.DBMS;

    QStringList problems;
    session.InEachLanguage([&](const QString& language) {
        for (const bool server : {false, true}) {
            // The dialog asks the login record what the logon's database system is.
            login.SetDBMS(server ? QStringLiteral("POSTGRESQL") : dbms);
            CDlgNeuerAdressenstamm dialog;
            dialog.m_pLogIn = &login;
            dialog.m_pIOLogIn = session.logon.get();
            dialog.m_chooseFile = [](const QString&, const QStringList&) {
                return QStringLiteral("/home/mmueller/Adressen/Kunden.2026.db");
            };
            const QString name =
                QStringLiteral("newstock-%1-%2").arg(server ? "server" : "file", language);
            CDialogScript script;
            script.Screenshot(folder, name + QStringLiteral("-empty"));
            if (server)
                script.Type(Ids::IDC_DATENQUELLE, QStringLiteral("Kunden2026"));
            else
                script.Press(Ids::IDC_DURCHSUCHEN);
            script.Screenshot(folder, name).Press(IDCANCEL);
            problems << script.RunModal(dialog).problems;
        }
    });
    login.SetDBMS(dbms);
    return ScreenshotSession::Finish(problems, folder);
}
