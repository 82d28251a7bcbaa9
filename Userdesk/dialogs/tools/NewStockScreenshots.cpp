// Writes PNG screenshots of the new address stock dialog in German and English into the folder
// given as the only argument: on an SQLite logon with a file chosen, and as a server logon
// shows it with a data source typed. Nothing is created.

#include "DialogScript.h"
#include "DlgNeuerAdressenstamm.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScreenshotSession.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"
#include "templates/NeuerAdressenstammTemplate.h"

#include <QApplication>
#include <cstdio>

namespace NewStockScreenshotsLocal {

bool FillUsers(RawOdbc& raw, QStringList& problems) {
    FixtureBuilder builder(raw, SqlDialect::SQLite);
    if (!builder.CreateSchema() || !builder.AddUsersAndGroups()) {
        problems << builder.LastError();
        return false;
    }
    return true;
}

} // namespace NewStockScreenshotsLocal

int main(int argc, char** argv) {
    using namespace NewStockScreenshotsLocal;
    namespace Ids = NeuerAdressenstammTemplate;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: userdesk_newstockscreenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QStringList problems;
    ScreenshotSession session;
    if (!session.Open(FillUsers))
        return 1;
    CTextTable& texts = session.texts;
    CLogIn& login = session.login;
    const QString dbms = login.DBMS;

    const struct {
        int language;
        const char* name;
    } languages[] = {{1, "de"}, {2, "en"}};
    for (const auto& l : languages) {
        texts.SetLanguage(l.language);
        login.SetSprache(l.language);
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
                QStringLiteral("newstock-%1-%2").arg(server ? "server" : "file", l.name);
            CDialogScript script;
            script.Screenshot(folder, name + QStringLiteral("-empty"));
            if (server)
                script.Type(Ids::IDC_DATENQUELLE, QStringLiteral("Kunden2026"));
            else
                script.Press(Ids::IDC_DURCHSUCHEN);
            script.Screenshot(folder, name).Press(IDCANCEL);
            problems << script.RunModal(dialog).problems;
        }
    }
    login.SetDBMS(dbms);

    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
