// The note search on every backend: which notes a word finds for an administrator and for a
// clerk, the tip of a selected line, the note opened in the address sheet and the found
// addresses made the address list.

#include "DlgNotizSuche.h"
#include "NotesDialogTest.h"

#include "DialogScript.h"
#include "ListTip.h"
#include "templates/NotizSucheTemplate.h"

namespace DlgNotizSucheTestLocal {

using namespace NotizSucheTemplate;

// Fixture with five notes by user 2, numbered 1 to 5 across four addresses, so a note number alone
// tells which note was found. The tests drive the dialog through a CDialogScript and read the
// outcome from the dialog or from notesDoc, the fake document.
class DlgNotizSucheTest : public NotesDialogTest {
protected:
    void SetUp() override {
        NotesDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        // User 2 writes every note; address 1 has two notes with the word.
        AddNote(1, 1, 2, QStringLiteral("Angebot für München"));
        AddNote(1, 2, 2, QStringLiteral("ANGEBOT nachfassen"));
        // The word "angebot" is split between the two text parts, so it finds this note only if
        // the search joins them. The later search for "bot in zwei" falls wholly in the second
        // part.
        AddNote(2, 3, 2, QStringLiteral("Ange"), QStringLiteral("bot in zwei Teilen"));
        // The final 1 makes the note private to its writer, user 2: user 1 is expected to find it,
        // user 3 is not.
        AddNote(3, 4, 2, QStringLiteral("geheimes Angebot"), QString(), 1);
        AddNote(4, 5, 2, QStringLiteral("Rechnung"));
    }
};

TEST_P(DlgNotizSucheTest, TheWordFindsNotesWhateverTheCaseAndAcrossTextParts) {
    const struct {
        int user;
        QString word;
        QList<int32_t> notes;
        // An address counts once however many of its notes match: notes 1, 2, 3 and 4 lie on
        // addresses 1, 1, 2 and 3, which gives {1, 2, 3}.
        QList<uint32_t> listed; // what "Notizliste" makes the address list
    } cases[] = {
        // The administrator finds another's private note too.
        {1, QStringLiteral("angebot"), {1, 2, 3, 4}, {1, 2, 3}},
        {3, QStringLiteral("angebot"), {1, 2, 3}, {1, 2}},
        {3, QStringLiteral("GEHEIM"), {}, {}},
        {3, QStringLiteral("bot in zwei"), {3}, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word.toStdString() + " for user " + std::to_string(c.user));
        LogInAs(c.user);
        notesDoc.listsShown = 0;
        CDlgNotizSuche dialog;
        dialog.m_pDoc = &notesDoc;
        QList<int32_t> found;
        // Both flags start at the opposite of what is expected, so a script step that did not run
        // would fail the test.
        bool listEnabled = false, openEnabled = true;
        CDialogScript script;
        script.Type(IDC_BEGRIFF, c.word)
            .Press(IDC_SUCHEN)
            .Do([&](CTesDialog& d) {
                found = dialog.NoteNumbers();
                listEnabled = d.IsDlgItemEnabled(IDC_NOTIZLISTE);
                openEnabled = d.IsDlgItemEnabled(IDC_NOTIZ_OEFFNEN);
            })
            .Press(IDC_NOTIZLISTE);
        const CDialogScript::Run run = script.RunModal(dialog);
        EXPECT_EQ(run.result, 1);
        EXPECT_EQ(found, c.notes);
        // Also an empty result may become the list.
        EXPECT_TRUE(listEnabled);
        // No line was selected, so opening stays disabled even with notes in the list.
        EXPECT_FALSE(openEnabled);
        EXPECT_EQ(notesDoc.listsShown, 1);
        EXPECT_EQ(notesDoc.shownIds, c.listed);
    }
}

TEST_P(DlgNotizSucheTest, SearchWaitsForAWordAndOpeningForASelectedLine) {
    LogInAs(3);
    CDlgNotizSuche dialog;
    dialog.m_pDoc = &notesDoc;
    QList<bool> search, open, list;
    // Takes one sample of the three buttons. The script calls it at the start, after typing, after
    // the search and after the selection, so the same position in the three lists belongs to the
    // same moment.
    const auto states = [&](CTesDialog& d) {
        search << d.IsDlgItemEnabled(IDC_SUCHEN);
        open << d.IsDlgItemEnabled(IDC_NOTIZ_OEFFNEN);
        list << d.IsDlgItemEnabled(IDC_NOTIZLISTE);
    };
    int focused = 0;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { focused = d.FocusedId(); })
        .Do(states)
        .Type(IDC_BEGRIFF, QStringLiteral("angebot"))
        .Do(states)
        .Press(IDC_SUCHEN)
        .Do(states)
        .Select(IDC_LISTE, 1)
        .Do(states)
        .Press(IDC_NOTIZ_OEFFNEN);
    const CDialogScript::Run run = script.RunModal(dialog);
    EXPECT_EQ(focused, int(IDC_BEGRIFF));
    EXPECT_EQ(search, (QList<bool>{false, true, true, true}));
    EXPECT_EQ(open, (QList<bool>{false, false, false, true}));
    EXPECT_EQ(list, (QList<bool>{false, false, true, true}));
    // Opening a note ends the dialog with 0, while "Notizliste" ends it with 1 in the test above.
    EXPECT_EQ(run.result, 0);
    // The second line is note 2 of address 1, opened for editing on the notes page.
    EXPECT_EQ(notesDoc.sheets, (QList<FakeNotesDocument::Sheet>{{Msg(133), 3, 52, 1}}));
}

TEST_P(DlgNotizSucheTest, TheTipShowsTheNoteReadAgainOrLocksItInRed) {
    const QString locked = Msg(2) + QStringLiteral("\n");
    const struct {
        int user;
        bool privateMeanwhile; // note 1 turns private to user 2 after the search
        QString text;
        QColor color;
    } cases[] = {
        {3, false, QStringLiteral("Angebot für München"), Qt::black},
        {3, true, locked, Qt::red},
        {1, true, QStringLiteral("Angebot für München"), Qt::black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        LogInAs(c.user);
        // Clears the flag a previous case may have set; user 3 could not find the note in the
        // search if it were still private.
        Exec(QStringLiteral("update TESNOTIZ set PRIVAT = 0 where TESNR = 1 and NOTIZNR = 1"));
        CDlgNotizSuche dialog;
        dialog.m_pDoc = &notesDoc;
        QString tip;
        QColor color;
        CDialogScript script;
        script.Type(IDC_BEGRIFF, QStringLiteral("münchen"))
            .Press(IDC_SUCHEN)
            .Do([&](CTesDialog&) {
                // The change falls between search and selection: a tip built from the search
                // result would still show the text to user 3, and only a new read can give the
                // locked one.
                if (c.privateMeanwhile)
                    Exec(QStringLiteral(
                        "update TESNOTIZ set PRIVAT = 1 where TESNR = 1 and NOTIZNR = 1"));
            })
            .Select(IDC_LISTE, 0)
            .Do([&](CTesDialog&) {
                tip = dialog.Tip()->Text();
                color = dialog.Tip()->Color();
            })
            .Press(IDCANCEL);
        EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
        EXPECT_EQ(tip, QStringLiteral("Adresse 1\n\n") + c.text);
        EXPECT_EQ(color, c.color);
    }
}

TEST_P(DlgNotizSucheTest, TextsInTheUsersLanguage) {
    const struct {
        int language;
        // The last text is that of the IDCANCEL button, which is "OK" in language 2 and so no
        // translation of "Beenden".
        QString caption, search, open, close;
    } cases[] = {
        {1, QStringLiteral("Notizsuche"), QStringLiteral("Suchen"), QStringLiteral("Notiz öffnen"),
         QStringLiteral("Beenden")},
        {2, QStringLiteral("Find Notes"), QStringLiteral("Search"), QStringLiteral("Open Note"),
         QStringLiteral("OK")},
    };
    for (const auto& c : cases) {
        SetLanguage(c.language);
        CDlgNotizSuche dialog;
        dialog.m_pDoc = &notesDoc;
        QStringList shown;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                shown = {d.GetWindowText(), d.GetDlgItemText(IDC_SUCHEN),
                         d.GetDlgItemText(IDC_NOTIZ_OEFFNEN), d.GetDlgItemText(IDCANCEL)};
            })
            .Press(IDCANCEL);
        script.RunModal(dialog);
        EXPECT_EQ(shown, (QStringList{c.caption, c.search, c.open, c.close}));
    }
}

TES_DB_TEST_SUITE(DlgNotizSucheTest);

} // namespace DlgNotizSucheTestLocal
