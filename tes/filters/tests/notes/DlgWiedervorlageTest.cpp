// The follow-up list on every backend: nothing due ends it unseen; the rights of "WV aus" and
// the tip of each kind of line; the follow-up ended; each kind of line opened; the address
// list turned to the follow-ups.

#include "DlgWiedervorlage.h"
#include "NotesDialogTest.h"

#include "DialogScript.h"
#include "ListTip.h"
#include "templates/WiedervorlageTemplate.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace DlgWiedervorlageTestLocal {

using namespace WiedervorlageTemplate;

// Fixture for a list that mixes three kinds of entry. In the cases below an entry's code is its
// note number, the negative number of its document (-2 for document 2 of address 7), or 0 for an
// address's own date. Since note number 1 occurs on several addresses, a line is named by code and
// address number together.
class DlgWiedervorlageTest : public NotesDialogTest {
protected:
    void SetUp() override {
        NotesDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        // 99991231 stands for no follow-up due, and it is also what ending a follow-up writes.
        // Setting it on all addresses leaves the entries added below as the ones that can be
        // listed.
        Exec(QStringLiteral("update ADRESSEN set DATUM1 = '99991231'"));
        // Due since yesterday: note 1 of address 1 for everybody, by user 2; note 1 of
        // address 2 for user 3, by user 2; note 1 of address 3 for everybody, by user 3;
        // private document 1 of address 4 for everybody, by user 2.
        const QString due = FixtureBuilder::DayFromToday(-1);
        AddNote(1, 1, 2, QStringLiteral("für alle"), QString(), 0, due, 0);
        AddNote(2, 1, 2, QStringLiteral("für Hans-Peter"), QString(), 0, due, 3);
        AddNote(3, 1, 3, QStringLiteral("eigene"), QString(), 0, due, 0);
        AddNote(5, 1, 2, QStringLiteral("erst morgen"), QString(), 0,
                FixtureBuilder::DayFromToday(1), 0);
        AddNote(6, 1, 2, QStringLiteral("vertraulich"), QString(), 1, due, 0);
        AddDocument(4, 1, 2, 1, due);
    }
    // Inserts the row directly. creatorNr counts from 1 while Users() is indexed from 0, so
    // creator 2 takes Users()[1]; the full name goes into both CREATEUSER and MODIFYUSER. WVUSERNR
    // is fixed at 0, for everybody. The paths used here end with a slash: "/srv/" and "brief.odt"
    // are shown as "/srv/brief.odt".
    void AddDocument(int tesNr, int dokNr, int creatorNr, int privat, const QString& vorlage,
                     const QString& path = QStringLiteral("/srv/"),
                     const QString& file = QStringLiteral("brief.odt")) {
        Exec(QStringLiteral("insert into TESDOKS (TESNR, DOKNR, STUFE, PRIVAT, WVUSERNR, NOTIZ, "
                            "PATH, FILENAME, VORLAGE, CREATEUSER, MODIFYUSER) values (%1, %2, 5, "
                            "%3, 0, 'Vertrag', '%4', '%5', '%6', '%7', '%7')")
                 .arg(QString::number(tesNr), QString::number(dokNr), QString::number(privat), path,
                      file, vorlage, FixtureBuilder::Users()[creatorNr - 1].fullName));
    }
    // The line of an entry, -1 when it is not listed.
    static int LineOf(const CDlgWiedervorlage& dialog, int32_t code, int32_t tesNr) {
        // Codes() and AddressNumbers() run in parallel, and their index is also the row in the
        // list box.
        for (int i = 0; i < dialog.Codes().size(); ++i) {
            if (dialog.Codes()[i] == code && dialog.AddressNumbers()[i] == tesNr)
                return i;
        }
        return -1;
    }
};

TEST_P(DlgWiedervorlageTest, NothingDueEndsTheDialogBeforeItShows) {
    Exec(QStringLiteral("update TESNOTIZ set VORLAGE = '99991231'"));
    Exec(QStringLiteral("update TESDOKS set VORLAGE = '99991231'"));
    LogInAs(3);
    CDlgWiedervorlage dialog;
    dialog.m_pDoc = &notesDoc;
    // Run without a script, as no dialog stays open to be driven.
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_P(DlgWiedervorlageTest, EachLineTellsWhoMayEndItAndShowsWhatMayBeRead) {
    const QString privateNote = QStringLiteral("\n\n") + Msg(27).mid(4);
    const struct {
        int user;
        int32_t code, tesNr;
        bool mayEnd;
        QString text;
        QColor color;
        // Number of the message on the open button, which changes with the line: 539 for a note,
        // 774 for a document.
        int openText;
    } cases[] = {
        // Another's note for everybody: only an administrator ends it.
        {3, 1, 1, false, QStringLiteral("für alle"), Qt::black, 539},
        {1, 1, 1, true, QStringLiteral("für alle"), Qt::black, 539},
        // The note for the user, and the user's own.
        {3, 1, 2, true, QStringLiteral("für Hans-Peter"), Qt::black, 539},
        {3, 1, 3, true, QStringLiteral("eigene"), Qt::black, 539},
        // Another's private note.
        {3, 1, 6, false, privateNote, Qt::red, 539},
        {1, 1, 6, true, QStringLiteral("vertraulich"), Qt::black, 539},
        // Another's private document: its name and comment stay hidden.
        {3, -1, 4, false, Msg(772), Qt::red, 774},
        {1, -1, 4, true, QStringLiteral("Vertrag"), Qt::black, 774},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.user) + ": " + std::to_string(c.code) + " of " +
                     std::to_string(c.tesNr));
        LogInAs(c.user);
        CDlgWiedervorlage dialog;
        dialog.m_pDoc = &notesDoc;
        int line = -1;
        bool mayEnd = false, open = false;
        QString tip, openText;
        QColor color;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                line = LineOf(dialog, c.code, c.tesNr);
                // ASSERT_GE returns from this lambda alone; the script goes on, which is why the
                // next step tests line again before it selects a row.
                ASSERT_GE(line, 0);
                EXPECT_FALSE(d.IsDlgItemEnabled(IDC_WV_AUS));
                EXPECT_FALSE(d.IsDlgItemEnabled(IDC_OEFFNEN));
                // Not yet due.
                EXPECT_LT(LineOf(dialog, 1, 5), 0);
            })
            .Do([&](CTesDialog& d) {
                if (line >= 0)
                    d.Item<CTesListBox>(IDC_LISTE)->setCurrentRow(line);
            })
            .Do([&](CTesDialog& d) {
                // Setting the row is followed by an explicit SelChange, so that the dialog has
                // handled the selection before buttons and tip are read.
                d.SendNotify(IDC_LISTE, Notify::SelChange);
                mayEnd = d.IsDlgItemEnabled(IDC_WV_AUS);
                open = d.IsDlgItemEnabled(IDC_OEFFNEN);
                openText = d.GetDlgItemText(IDC_OEFFNEN);
                tip = dialog.Tip()->Text();
                color = dialog.Tip()->Color();
            })
            .Press(IDCANCEL);
        EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
        EXPECT_EQ(mayEnd, c.mayEnd);
        // Opening is offered even where the text is locked; the rights bear on ending the
        // follow-up and on the tip.
        EXPECT_TRUE(open);
        EXPECT_EQ(openText, Msg(c.openText));
        EXPECT_EQ(tip, QStringLiteral("Adresse %1\n\n").arg(c.tesNr) + c.text);
        EXPECT_EQ(color, c.color);
    }
}

// Selects the entry's line as the user would.
CDialogScript& SelectEntry(CDialogScript& script, const CDlgWiedervorlage& dialog, int32_t code,
                           int32_t tesNr) {
    // The row is looked up when the step runs, since the dialog has no entries yet while the
    // script is being built. The dialog is captured by reference and must outlive the run; code
    // and tesNr are copied because the parameters are gone by then.
    return script.Do([&dialog, code, tesNr](CTesDialog& d) {
        for (int i = 0; i < dialog.Codes().size(); ++i) {
            if (dialog.Codes()[i] == code && dialog.AddressNumbers()[i] == tesNr) {
                d.Item<CTesListBox>(IDC_LISTE)->setCurrentRow(i);
                d.SendNotify(IDC_LISTE, Notify::SelChange);
                return;
            }
        }
        ADD_FAILURE() << "entry " << code << " of " << tesNr << " not listed";
    });
}

TEST_P(DlgWiedervorlageTest, EndingAFollowUpKeepsItsLineUntilTheListIsBuiltAgain) {
    LogInAs(1);
    const QString document = QStringLiteral("select VORLAGE from TESDOKS where TESNR = 4");
    const QString note =
        QStringLiteral("select VORLAGE from TESNOTIZ where TESNR = 2 and NOTIZNR = 1");
    {
        CDlgWiedervorlage dialog;
        dialog.m_pDoc = &notesDoc;
        qsizetype lines = 0;
        CDialogScript script;
        SelectEntry(script, dialog, 1, 2).Press(IDC_WV_AUS);
        SelectEntry(script, dialog, -1, 4)
            .Press(IDC_WV_AUS)
            .Do([&](CTesDialog& d) {
                // Counted after both follow-ups were ended; the count must still match Codes(),
                // because the row number is the index into it.
                lines = d.Item<CTesListBox>(IDC_LISTE)->GetCount();
                EXPECT_TRUE(d.IsDlgItemEnabled(IDC_WV_AUS));
            })
            .Press(IDCANCEL);
        EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
        EXPECT_EQ(lines, dialog.Codes().size());
    }
    // Leaving with IDCANCEL does not take the endings back: both rows hold the far date after it.
    EXPECT_EQ(Value(note), "99991231");
    EXPECT_EQ(Value(document), "99991231");
    CDlgWiedervorlage again;
    again.m_pDoc = &notesDoc;
    CDialogScript script;
    script
        .Do([&](CTesDialog&) {
            EXPECT_LT(LineOf(again, 1, 2), 0);
            EXPECT_LT(LineOf(again, -1, 4), 0);
            // An untouched entry is still listed, so the other two are missing because they were
            // ended and not because the list came up empty.
            EXPECT_GE(LineOf(again, 1, 1), 0);
        })
        .Press(IDCANCEL);
    script.RunModal(again);
}

TEST_P(DlgWiedervorlageTest, OpeningALineOpensTheSheetOnItsPageAndADocumentsFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("brief.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Vertrag\n");
    file.close();
    // Lets user 3 reach the file of document 1 of address 4. It has to run before document 3 of
    // address 8 is added, which must stay private.
    Exec(QStringLiteral("update TESDOKS set PRIVAT = 0"));
    AddDocument(7, 2, 3, 0, FixtureBuilder::DayFromToday(0), folder.path() + QLatin1Char('/'),
                QStringLiteral("brief.txt"));
    AddDocument(8, 3, 2, 1, FixtureBuilder::DayFromToday(0));
    // An anniversary today, with a day of warning.
    Exec(QStringLiteral("update ADRESSEN set DATUM1 = '1970%1', STUFE = 5 where TESNR = 9")
             .arg(QDate::currentDate().toString(QStringLiteral("MMdd"))));
    login.SetMAPI(QStringLiteral("  1 -1 -1 -1"));
    const struct {
        int32_t code, tesNr;
        // The sheet's page is 3 for the note, 5 for the documents and 0 for the address date; the
        // mode is 0 except for the note.
        int page, mode;
        int opened;    // files handed to the desktop
        QString shown; // the message, if any
    } cases[] = {
        {1, 2, 3, 51, 0, QString()},
        {0, 9, 0, 0, 0, QString()},
        {-2, 7, 5, 0, 1, QString()},
        // Another's private document: the sheet, then the message instead of the file.
        {-3, 8, 5, 0, 0, Msg(772)},
        // A path the shell refuses.
        {-1, 4, 5, 0, 0, Msg(299) + QStringLiteral("\n\n/srv/brief.odt")},
    };
    LogInAs(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " of " + std::to_string(c.tesNr));
        notesDoc.sheets.clear();
        // The logs of opened files and messages are not cleared between cases, so each case
        // compares with the count at its start: after address 7 has opened one file, the case of
        // address 8 still expects 0 more.
        const qsizetype opened = services.shell.Opened().size();
        const qsizetype shown = Shown().size();
        // The answer must be waiting before RunModal, because the message comes up inside it; it
        // is given only where a message is expected.
        if (!c.shown.isEmpty())
            services.messages.Answer(IDOK);
        CDlgWiedervorlage dialog;
        dialog.m_pDoc = &notesDoc;
        CDialogScript script;
        SelectEntry(script, dialog, c.code, c.tesNr).Press(IDC_OEFFNEN);
        EXPECT_EQ(script.RunModal(dialog).result, 1);
        EXPECT_EQ(notesDoc.sheets,
                  (QList<FakeNotesDocument::Sheet>{{Msg(133), c.page, c.mode, c.tesNr}}));
        EXPECT_EQ(services.shell.Opened().size() - opened, c.opened);
        EXPECT_EQ(Shown().mid(shown), c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
    }
    // The sheet takes the address's lock itself.
    EXPECT_EQ(Value("select count(*) from ADRESSEN where SEMAPHORE <> '' and SEMAPHORE <> ' '"),
              "0");
}

TEST_P(DlgWiedervorlageTest, TheListOfFollowUpsIsTheDocumentsToShow) {
    LogInAs(3);
    CDlgWiedervorlage dialog;
    dialog.m_pDoc = &notesDoc;
    CDialogScript script;
    // Pressed with no line selected: the button concerns the whole list, and no sheet may open.
    script.Press(IDC_WIEDERVORLAGELISTE);
    EXPECT_EQ(script.RunModal(dialog).result, 1);
    EXPECT_EQ(notesDoc.followUpLists, 1);
    EXPECT_TRUE(notesDoc.sheets.isEmpty());
}

TES_DB_TEST_SUITE(DlgWiedervorlageTest);

} // namespace DlgWiedervorlageTestLocal
