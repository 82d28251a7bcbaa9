// Writes PNG screenshots of the privacy dialog and the SQL script dialog in German and English
// into the folder given as the only argument: the privacy dialog with a user chosen, his
// addresses and their releases in the grid and the addresses of a code found; the SQL script
// dialog with a script chosen and after its run. Both run on a fresh SQLite database with the
// fixture's users, communication kinds, field names and addresses.

#include "DialogScript.h"
#include "DlgDatenschutz.h"
#include "DlgSqlSkript.h"
#include "FixtureBuilder.h"
#include "ScreenshotSession.h"
#include "templates/DatenschutzTemplate.h"
#include "templates/SqlSkriptTemplate.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace PrivacyScriptScreenshotsLocal {

bool Fill(RawOdbc& raw, QStringList& problems) {
    FixtureBuilder builder(raw, SqlDialect::SQLite);
    if (!builder.CreateSchema() || !builder.AddUsersAndGroups() ||
        !builder.AddCommunicationKinds() || !builder.AddFieldNames() || !builder.AddAttributes(3) ||
        !builder.AddAddresses(20, 7, 3)) {
        problems << builder.LastError();
        return false;
    }
    // Hans-Peter Weiß has two addresses, one with its telephone and e-mail released.
    for (const char* row : {"(3, 1, 45, 0)", "(3, 1, 201, 0)", "(3, 1, 204, 0)", "(3, 2, 45, 0)"})
        raw.Exec(QStringLiteral("INSERT INTO DATENSCHUTZ (NR, TESNR, FELDNR, SCHUTZ) VALUES %1")
                     .arg(QLatin1String(row)));
    return true;
}

} // namespace PrivacyScriptScreenshotsLocal

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: userdesk_privacyscriptscreenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QStringList problems;
    ScreenshotSession session;
    if (!session.Open(PrivacyScriptScreenshotsLocal::Fill))
        return 1;
    CTextTable& texts = session.texts;
    CLogIn& login = session.login;
    CIOLogIn& logon = *session.logon;

    QTemporaryDir scripts;
    const QString script = scripts.filePath(QStringLiteral("kunden-bereinigen.txt"));
    {
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write("UPDATE ADRESSEN SET ORT = 'Köln' WHERE ORT = 'Koeln'\n"
                       "DELETE FROM DATENSCHUTZ WHERE TESNR = 99\n") < 0) {
            std::fprintf(stderr, "cannot write the script\n");
            return 1;
        }
    }

    const struct {
        int language;
        const char* name;
    } languages[] = {{1, "de"}, {2, "en"}};
    for (const auto& l : languages) {
        texts.SetLanguage(l.language);
        login.SetSprache(l.language);
        {
            CDlgDatenschutz dialog;
            dialog.m_pLogIn = &login;
            dialog.m_pIOLogIn = &logon;
            CDialogScript steps;
            steps.Select(DatenschutzTemplate::IDC_BENUTZER, 1)
                .SetText(DatenschutzTemplate::IDC_ADRESSNUMMER, QStringLiteral("5"))
                .Press(DatenschutzTemplate::IDC_AUFLISTEN)
                .Select(DatenschutzTemplate::IDC_ADRESSEN, 0)
                .Screenshot(folder, QStringLiteral("privacy-%1").arg(l.name))
                .Press(IDCANCEL);
            problems << steps.RunModal(dialog).problems;
        }
        {
            CDlgSqlSkript dialog;
            dialog.m_pLogIn = &login;
            dialog.m_pIOLogIn = &logon;
            dialog.SetFileChooser([&script](QWidget*, const QStringList&) { return script; });
            CDialogScript steps;
            steps.Screenshot(folder, QStringLiteral("sqlscript-%1").arg(l.name))
                .Press(SqlSkriptTemplate::IDC_DATEI_SUCHEN)
                .Screenshot(folder, QStringLiteral("sqlscript-chosen-%1").arg(l.name))
                .Press(IDOK)
                .Screenshot(folder, QStringLiteral("sqlscript-run-%1").arg(l.name))
                .Press(IDCANCEL);
            problems << steps.RunModal(dialog).problems;
        }
    }

    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
