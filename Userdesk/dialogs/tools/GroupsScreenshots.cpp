// Writes PNG screenshots of the groups dialog in German and English into the folder given as
// the only argument: as it opens, and with a group selected and its tree opened. The dialog
// runs on a fresh SQLite database with the fixture's users and groups and the shipped field
// captions.

#include "DialogScript.h"
#include "DlgBenutzergruppen.h"
#include "ExDatabase.h"
#include "FieldRightsGrid.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScreenshotSession.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "templates/BenutzergruppenTemplate.h"

#include "ColorTreeCtrl.h"
#include "DatenTxt.h"
#include "defaults/VorgabenImport.h"
#include "logon/IOLogIn.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

using namespace BenutzergruppenTemplate;

namespace {

// The field captions and usages of the shipped defaults, and one group of one's own.
bool Fill(RawOdbc& raw, QStringList& problems) {
    // The schema has to exist first, since the inserts below go into its tables.
    if (!ScreenshotSession::UsersAndGroups(raw, problems))
        return false;
    QFile file(CVorgabenImport::DefaultPath());
    if (!file.open(QIODevice::ReadOnly)) {
        problems << QStringLiteral("no %1").arg(file.fileName());
        return false;
    }
    const auto program = DatenTxt::Program::Main;
    // The whole defaults file is read, but only inserts into FELDNAMEN and FELDINFO run. The table
    // name is the third word, so "insert into FELDNAMEN ..." gives FELDNAMEN at index 2.
    for (const auto& section : DatenTxt::Read(DatenTxt::Decode(file.readAll()), program)) {
        for (const QString& sql : section.statements) {
            const QString table = sql.section(QLatin1Char(' '), 2, 2).toUpper();
            if (sql.startsWith(QLatin1String("insert into "), Qt::CaseInsensitive) &&
                (table == QLatin1String("FELDNAMEN") || table == QLatin1String("FELDINFO")))
                raw.Exec(sql);
        }
    }
    // One character per function, addressed by its number from 0. The listed positions become '0',
    // among them 60, the number main passes to FunctionItem.
    QString functions(250, QLatin1Char('1'));
    for (int f : {1, 2, 3, 4, 8, 45, 49, 50, 51, 58, 60, 62, 64, 66, 67, 148})
        functions[f] = QLatin1Char('0');
    QString fields(100, QLatin1Char('1'));
    fields[4] = QLatin1Char('2');
    fields[19] = QLatin1Char('3');
    // Both strings replace %1 and %2 in one call and hold digits only, so they need no SQL
    // quoting.
    raw.Exec(QStringLiteral("INSERT INTO ADMINGRUPPE (GRUPPENR, GRUPPEBEZ, FUNKTIONEN, FELDER, "
                            "MENUEANZEIGE, CHECK1, CREATEUSER, CREATEDATE, MODIFYUSER, "
                            "MODIFYDATE) VALUES (4, 'Vertrieb', '%1', '%2', 1, '1', 'Erika Alt', "
                            "'01.01.2026 08:00:00', 'Erika Alt', '01.01.2026 08:00:00')")
                 .arg(functions, fields));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // This has to come before QApplication, which loads the platform plugin as it is constructed.
    // A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString folder;
    // A wrong argument count ends with 2, while a database failure or a problem in a script ends
    // with 1.
    if (!ScreenshotSession::Folder(argc, argv, &folder))
        return 2;
    ScreenshotSession session;
    if (!session.Open(Fill))
        return 1;
    CLogIn& login = session.login;
    // The logon exists only once Open has succeeded, so it must not be dereferenced earlier.
    CIOLogIn& logon = *session.logon;

    QStringList problems;
    session.InEachLanguage([&](const QString& language) {
        // A new dialog for each language starts with that language's texts and without the
        // selection of the previous run.
        CDlgBenutzergruppen dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = &logon;
        CDialogScript script;
        script.Screenshot(folder, QStringLiteral("groups-%1").arg(language))
            .Select(IDC_GRUPPEN, 2) // Administratoren, Sachbearbeiter, Vertrieb
            .Do([](CTesDialog& d) {
                // The cast holds because RunModal below is given a CDlgBenutzergruppen.
                auto& groups = static_cast<CDlgBenutzergruppen&>(d);
                for (int node : {0, 1, 3})
                    groups.NodeItem(node)->setExpanded(true);
                groups.Tree()->scrollToItem(groups.NodeItem(3));
                groups.Tree()->setCurrentItem(groups.FunctionItem(60));
                groups.Grid()->setCurrentCell(4, CFieldRightsGrid::ValueColumn);
            })
            .Screenshot(folder, QStringLiteral("groups-selected-%1").arg(language))
            .Press(IDOK);
        // The steps chained above need the dialog, which they get here. Problems from both
        // languages add up and decide the exit code in Finish.
        problems << script.RunModal(dialog).problems;
    });
    return ScreenshotSession::Finish(problems, folder);
}
