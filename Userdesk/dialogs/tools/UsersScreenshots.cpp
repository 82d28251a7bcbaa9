// Writes PNG screenshots of the users dialog and the user/group assignment dialog in German and
// English into the folder given as the only argument: the users dialog as it opens and with a
// user clicked, the assignment dialog with a group chosen and users selected. The dialogs run
// on a fresh SQLite database with the fixture's users, groups and attributes.

#include "DialogScript.h"
#include "DlgBenutzer.h"
#include "DlgGruppenzuweisung.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScreenshotSession.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"
#include "templates/BenutzerTemplate.h"
#include "templates/GruppenzuweisungTemplate.h"

#include <QApplication>
#include <cstdio>

namespace {

bool FillUsers(RawOdbc& raw, QStringList& problems) {
    FixtureBuilder builder(raw, SqlDialect::SQLite);
    if (!builder.CreateSchema() || !builder.AddUsersAndGroups() || !builder.AddAttributes(6)) {
        problems << builder.LastError();
        return false;
    }
    // A user with an attribute and a scheme, and one without a group.
    raw.Exec(QStringLiteral("UPDATE ADMINUSER SET BENUTZERATTRIBUT = 2, BATTRART = 2, POS1 = '3' "
                            "WHERE USERNR = 3"));
    raw.Exec(QStringLiteral("UPDATE ADMINUSER SET GRUPPENR = 0 WHERE USERNR = 4"));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString folder;
    if (!ScreenshotSession::Folder(argc, argv, &folder))
        return 2;
    ScreenshotSession session;
    if (!session.Open(FillUsers))
        return 1;
    CLogIn& login = session.login;
    CIOLogIn& logon = *session.logon;

    QStringList problems;
    session.InEachLanguage([&](const QString& language) {
        {
            CDlgBenutzer dialog;
            dialog.m_pLogIn = &login;
            dialog.m_pIOLogIn = &logon;
            CDialogScript script;
            script.Screenshot(folder, QStringLiteral("users-%1").arg(language))
                .Do([](CTesDialog& d) {
                    // Hans-Peter Weiß, the second row: attribute, effect and scheme shown.
                    d.Item<CTesListCtrl>(BenutzerTemplate::IDC_BENUTZERLISTE)->SetSelected(1, true);
                    static_cast<CDlgBenutzer&>(d).OnClickBenutzerliste(1);
                })
                .SetText(BenutzerTemplate::IDC_PASSWORT, QStringLiteral("geheim"))
                .Screenshot(folder, QStringLiteral("users-selected-%1").arg(language))
                .Press(IDOK);
            problems << script.RunModal(dialog).problems;
        }
        {
            CDlgGruppenzuweisung dialog;
            dialog.m_pLogIn = &login;
            dialog.m_pIOLogIn = &logon;
            CDialogScript script;
            script.Select(GruppenzuweisungTemplate::IDC_GRUPPE, 0)
                .Do([](CTesDialog& d) {
                    d.Item<CTesListBox>(GruppenzuweisungTemplate::IDC_IN_GRUPPE)->SetSel(1, true);
                    d.Item<CTesListBox>(GruppenzuweisungTemplate::IDC_OHNE_GRUPPE)->SetSel(0, true);
                })
                .Screenshot(folder, QStringLiteral("assignment-%1").arg(language))
                .Press(IDOK);
            problems << script.RunModal(dialog).problems;
        }
    });
    return ScreenshotSession::Finish(problems, folder);
}
