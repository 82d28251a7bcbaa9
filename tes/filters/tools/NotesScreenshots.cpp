// Writes PNG screenshots of the note search and the follow-up list, logged on to a small SQLite
// database of the fixture as an administrator, in German and English: the notes found by a word
// with one selected, and the due notes, documents and a birthday with a note selected. The
// folder is the only argument.

#include "DialogScript.h"
#include "DlgNotizSuche.h"
#include "DlgWiedervorlage.h"
#include "FilterScreenshotSession.h"
#include "notes/FakeNotesDocument.h"
#include "templates/NotizSucheTemplate.h"
#include "templates/WiedervorlageTemplate.h"

#include <QDate>

namespace NotesScreenshotsLocal {

// Notes, documents and a birthday of the first addresses, some due.
bool FillNotes(CFilterScreenshotSession& session) {
    // Relative to the day of the run, so the sample entries are still due whenever the screenshots
    // are taken; a fixed date would only fit one day.
    const QString due = FixtureBuilder::DayFromToday(-2);
    const QString today = FixtureBuilder::DayFromToday(0);
    // Three of the four texts contain "Angebot", the word typed into the note search; the fourth
    // does not. The third note has 99991231 as its follow-up date and so lies far beyond today,
    // while the others are due today or two days ago.
    const struct {
        int tesNr, notizNr, wvUserNr;
        const char* day;
        QString vorlage;
        const char* text;
    } notes[] = {
        {1, 1, 0, "20260112", due, "Angebot für die Messe nachfassen"},
        {2, 1, 1, "20260203", today, "Rückruf wegen Angebot, Herr Weiß"},
        {3, 1, 3, "20260215", "99991231", "Angebot angenommen, Lieferung im März"},
        {4, 1, 0, "20260301", due, "Termin für die Jahresbesprechung"},
    };
    // Clears what the fixture brought along: its notes go, and DATUM1 of the addresses is set to
    // the far future. This has to come before the birthday at the end of the function, which it
    // would otherwise overwrite.
    if (!session.Exec(QStringLiteral("delete from TESNOTIZ")) ||
        !session.Exec(QStringLiteral("update ADRESSEN set DATUM1 = '99991231'")))
        return false;
    const QString creator = FixtureBuilder::Users().at(1).fullName;
    for (const auto& n : notes) {
        // The values are filled in by one call of arg, so a placeholder inside a text would not be
        // replaced in turn. %7 stands twice: the same name is creator and last modifier.
        if (!session.Exec(
                QStringLiteral("insert into TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, NOTIZ1, "
                               "NOTIZ2, NOTIZ3, NOTIZ4, TAGDATUM, VORLAGE, WVUSERNR, WVENDE, "
                               "CREATEUSER, MODIFYUSER) values (%1, %2, 5, 0, '%3', '', '', '', "
                               "'%4', '%5', %6, '99991231', '%7', '%7')")
                    .arg(QString::number(n.tesNr), QString::number(n.notizNr),
                         QString::fromUtf8(n.text), QLatin1String(n.day), n.vorlage,
                         QString::number(n.wvUserNr), creator)))
            return false;
    }
    // The birthday takes today's month and day: on 15 March it is 19680315. 1968 was a leap year,
    // so the date also exists on 29 February.
    return session.Exec(QStringLiteral("insert into TESDOKS (TESNR, DOKNR, STUFE, PRIVAT, "
                                       "WVUSERNR, NOTIZ, PATH, FILENAME, VORLAGE, CREATEUSER) "
                                       "values (5, 1, 5, 0, 0, 'Vertrag', '/home/akten/', "
                                       "'Vertrag 2026.odt', '%1', '%2')")
                            .arg(due, creator)) &&
           session.Exec(QStringLiteral("update ADRESSEN set DATUM1 = '1968%1', STUFE = 5 where "
                                       "TESNR = 6")
                            .arg(QDate::currentDate().toString(QStringLiteral("MMdd"))));
}

} // namespace NotesScreenshotsLocal

int main(int argc, char** argv) {
    // FillNotes refers to the addresses 1 to 6, so the number of addresses must not fall below
    // six.
    CFilterScreenshotSession session(
        argc, argv, "filters_notes_screenshots",
        {.addresses = 8, .seed = 7, .attributes = 4, .fieldNames = true});
    // A session that could not start ends the program here, before a statement is sent to its
    // database.
    if (session.ExitCode() != 0)
        return session.ExitCode();
    if (!NotesScreenshotsLocal::FillNotes(session))
        return 1;
    session.login.SetMAPI(QStringLiteral("  3 -1 -1 -1"));

    QStringList problems;
    for (int language : {1, 2}) {
        // Set before the dialogs are built, since they take their captions from the session's
        // texts when they open.
        session.SetLanguage(language);
        FakeNotesDocument doc;
        doc.login = &session.login;
        doc.db = session.Db();
        doc.texts = &session.texts;
        const QString suffix = session.Suffix(language);
        {
            using namespace NotizSucheTemplate;
            // Each dialog has a block of its own because both template namespaces supply
            // IDC_LISTE; opened side by side they would make the name ambiguous.
            CDlgNotizSuche dialog;
            dialog.m_pDoc = &doc;
            CDialogScript script;
            // The steps are collected here and played by RunModal. The picture has to be taken
            // before Escape, which closes the dialog.
            script.Type(IDC_BEGRIFF, QStringLiteral("Angebot"))
                .Press(IDC_SUCHEN)
                .Select(IDC_LISTE, 1)
                .Screenshot(session.folder, QStringLiteral("notizsuche-") + suffix)
                .Key(0, Qt::Key_Escape);
            // Problems are gathered instead of ending the run, so the remaining pictures are still
            // attempted and Finish gets the whole list.
            problems << script.RunModal(dialog).problems;
        }
        {
            using namespace WiedervorlageTemplate;
            CDlgWiedervorlage dialog;
            dialog.m_pDoc = &doc;
            CDialogScript script;
            script.Select(IDC_LISTE, 0)
                .Screenshot(session.folder, QStringLiteral("wiedervorlage-") + suffix)
                .Key(0, Qt::Key_Escape);
            problems << script.RunModal(dialog).problems;
        }
    }
    return session.Finish(problems);
}
