// The documents page on every backend, driven through its controls: the address's documents
// listed, new ones from the file dialog and by dropping files and mail items on the list,
// changes and removals pending until the save button writes them, documents opened through the
// shell, and the documents a user may not open. Without a database: the names of stored mails.

#include "SheetTestSupport.h"

#include "DateTimeEditCtrl.h"
#include "DlgAdresse.h"
#include "DropListCtrl.h"
#include "MailDropTarget.h"
#include "Objekte.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "admin/IOUEinst.h"
#include "admin/UEinst.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

namespace ObjekteTestLocal {
// Builds a small message with the caller's header line between From and Date. The line may be
// folded, encoded or not a subject at all, but it must not end in a line break: that is added
// here, and a second one would end the headers before Date.
QByteArray Mail(const QByteArray& subjectLine) {
    return "From: Anna Berg <anna@example.org>\r\n" + subjectLine +
           "\r\nDate: Fri, 03 Mar 2006 14:00:00 +0100\r\n\r\nGuten Tag,\r\n\r\nanbei das Angebot."
           "\r\n";
}
} // namespace ObjekteTestLocal

// Fixture for the page tests. They insert rows with AddDocument, open the page with OpenOn and
// then work through control ids. States reads what is pending in the sheet and Stored what is in
// the table, so comparing the two around a click on IdSpeichern shows what the save did.
class ObjekteTest : public SheetTest {
protected:
    enum {
        IdListe = 1140,
        IdStufe = 1146,
        IdVorlage = 1154,
        IdSpeichern = 1187,
        IdNeu = 1188,
        IdAendern = 1189,
        IdEntfernen = 1190,
        IdKommentar = 1290,
        IdOeffnen = 1388,
        IdPrivat = 1390,
        IdBenutzer = 1391,
    };
    static constexpr long kTesNr = 5;

    void SetUp() override {
        SheetTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so without this check the
        // steps below would still run on a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        Exec(QStringLiteral("update ADRESSEN set LOKAL = 0 where TESNR = %1").arg(kTesNr));
    }
    void TearDown() override {
        // A test may end with documents still pending, as the mail in the temporary folder does.
        // Clearing the flag lets the base class tear down a sheet that counts as unmodified.
        // TearDown also runs after a failed SetUp, hence the test of doc.
        if (doc && Doc().AddressSheet())
            Doc().AddressSheet()->SetModifiedFlag(false);
        SheetTest::TearDown();
    }

    // A stored document of the test address.
    void AddDocument(int dokNr, const QString& path, const QString& file, int privat = 0,
                     int stufe = 5, const QString& vorlage = QStringLiteral("99991231"),
                     const QString& creator = FixtureBuilder::Users().first().fullName) {
        // The number also goes into the comment and the minutes: document 4 gets "Kommentar 4" and
        // 10:04:00, so dokNr must stay a single digit. All texts are filled in by one call, so a
        // percent sign in a path is not taken for another placeholder. Nothing is escaped; an
        // apostrophe in a value would break the statement.
        Exec(QStringLiteral("insert into TESDOKS (TESNR, DOKNR, STUFE, PRIVAT, NOTIZ, PATH, "
                            "FILENAME, VORLAGE, WVUSERNR, CREATEUSER, MODIFYUSER, CREATEDATE, "
                            "MODIFYDATE) values (%1, %2, %3, %4, 'Kommentar %2', '%5', '%6', '%7', "
                            "0, '%8', '%8', '01.02.2026 10:0%2:00', '01.02.2026 10:0%2:00')")
                 .arg(QString::number(kTesNr), QString::number(dokNr), QString::number(stufe),
                      QString::number(privat), path, file, vorlage, creator));
    }
    // A file of the test's folder with some text.
    QString MakeFile(const QString& name, const QByteArray& content = "Text\n") {
        // Returns the full path; the file is closed when the local object goes. A file of the same
        // name is overwritten. The check is EXPECT because ASSERT cannot be used in a function
        // that returns a value.
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    // Ends in a slash because folder and file name are joined without a separator, here in Stored
    // as in the expected values.
    QString Folder() const { return folder.path() + QLatin1Char('/'); }
    // The filing folder of the global settings row.
    void SetFilingFolder(const QString& filing) {
        // Call it before OpenOn, so that the page finds the folder when it opens, and pass the
        // path with its closing slash. The six service texts are left empty.
        CUEinst global;
        global.USERNR = CUEinst::GlobalRow;
        ASSERT_TRUE(global.SetServiceTexts(QStringList(6, QString()), filing));
        ASSERT_EQ(CIOUEinst(db.get(), &login).Save(&global, false), 0);
    }

    // Logs the user on, moves to the address, opens its sheet and turns to the documents page. To
    // open it for a second user in one test, log off first. The checks here do not stop the test,
    // so after a failed step the calls that follow may work on a missing sheet.
    CObjekte* OpenOn(long tesNr, int userNr = 1) {
        LogOnUser(userNr);
        EXPECT_TRUE(Doc().MoveToAddress(tesNr, 0));
        Doc().OnAnschrift();
        // Posted events run before the sheet is first used.
        RunPostedEvents();
        EXPECT_TRUE(Sheet()->SetActivePage(CDlgAdresse::PageObjekte));
        // Stands in for the file dialog. The member is read when the page asks, not here, so a
        // test sets chosen just before it clicks IdNeu, and the filters the page offered can be
        // checked afterwards.
        Page()->SetFileChooser([this](QWidget*, const QString&, const QStringList& filters) {
            offeredFilters = filters;
            return chosen;
        });
        return Page();
    }
    // Sheet, Page and List look up the current object on each call, so they stay right when a test
    // opens the sheet again for another user. They need an open sheet, because Page uses the
    // result without a check.
    CDlgAdresse* Sheet() { return Doc().AddressSheet(); }
    CObjekte* Page() { return Sheet()->Objekte(); }
    CDropListCtrl* List() { return Page()->List(); }
    bool Enabled(int id) { return Page()->IsDlgItemEnabled(id); }
    // Sends the notification without asking whether the control is enabled; tests check that
    // separately with Enabled.
    void Click(int id) { Page()->SendNotify(id, Notify::Clicked); }
    // A click on a row of the list, as the mouse gives it.
    void ClickRow(int row) {
        // The old selection goes first, so that exactly this row is selected when the page handles
        // the click.
        List()->clearSelection();
        List()->SetSelected(row, true);
        Click(IdListe);
    }
    void DoubleClickRow(int row) {
        // Leaves other selected rows alone. The tests call it right after ClickRow on the same
        // row, so only that one is selected.
        List()->SetSelected(row, true);
        Page()->SendNotify(IdListe, Notify::DoubleClicked);
    }
    int RowOf(const QString& file) {
        for (int row = 0; row < List()->GetItemCount(); ++row)
            if (List()->GetItemText(row, 0) == file)
                return row;
        // Not found; the result must not be used as a row then. With equal file names the first
        // row wins.
        return -1;
    }
    // What the desktop drops, as the window system delivers it: the drag enters the list's
    // viewport, which takes it, and is dropped there.
    void Drop(QMimeData* data) {
        // Takes ownership of the data, which must therefore come from new. Copy and move are both
        // offered, so the action the list picks is its own choice: move on entering, copy once
        // dropped.
        const QPoint at(10, 10);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(List()->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), Qt::MoveAction);
        QDropEvent drop(QPointF(at), actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(List()->viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        // The source never deletes what it gave.
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        // The events only borrow the data, and sendEvent returns after they are handled, so
        // nothing uses it any more.
        delete data;
    }
    // Gives number and state of each pending document in the order the sheet holds them: "3N" is
    // new document 3, "1A" a changed one, "2L" a removed one and "1NT" a dropped mail.
    QStringList States() {
        QStringList states;
        for (const CDlgAdresse::PendingDocument& row : Sheet()->m_changes.documents)
            states << QString::number(row.document.DOKNR) + row.state;
        return states;
    }
    // The stored documents of the test address: number, folder and file, comment.
    QStringList Stored() {
        // Asks for the numbers 1 to 9 one by one, which gives the rows in number order on every
        // backend. A document numbered 10 or higher would go unnoticed. A row reads like
        // "1:/folder/Brief.odt|Kommentar 1", with nothing after the bar when the comment is empty.
        QStringList rows;
        for (int dokNr = 1; dokNr <= 9; ++dokNr) {
            const QString path = Column(dokNr, QStringLiteral("PATH"));
            if (path != QLatin1String("<none>"))
                rows << QString::number(dokNr) + ':' + path + Column(dokNr, "FILENAME") + '|' +
                            Column(dokNr, "NOTIZ");
        }
        return rows;
    }
    QString Column(int dokNr, const QString& column) {
        // The column name becomes part of the statement. Trimming hides padding, but also any
        // blanks at the ends of the stored text.
        return Value(QStringLiteral("select %1 from TESDOKS where TESNR = %2 and DOKNR = %3")
                         .arg(column, QString::number(kTesNr), QString::number(dokNr)))
            .trimmed();
    }

    // Removed with its files when the fixture is destroyed, which is after TearDown.
    QTemporaryDir folder;
    QStringList chosen;
    QStringList offeredFilters;
};

// The stored numbers 1, 2 and 4 leave a gap at 3. The three chosen files are pending as 3, 5 and
// 6, filling the gap first, but are stored as 5, 6 and 7, because the save counts on from 4.
TEST_P(ObjekteTest, ListsTheDocumentsAndAddsNewOnesUnderTheFirstFreeNumbersUntilSaved) {
    AddDocument(1, Folder(), QStringLiteral("Brief.odt"));
    AddDocument(2, Folder(), QStringLiteral("Rechnung.pdf"), 0, 5, QStringLiteral("20260315"));
    AddDocument(4, Folder(), QStringLiteral("Skizze.png"));
    OpenOn(kTesNr);
    ASSERT_EQ(List()->GetItemCount(), 3);
    // This array maps a row of the list to its document number; the gap makes row 2 stand for
    // document 4.
    EXPECT_EQ(Page()->m_aListDokNr, (QList<uint32_t>{1, 2, 4}));
    EXPECT_EQ(List()->GetItemText(1, 0), QStringLiteral("Rechnung.pdf"));
    EXPECT_EQ(List()->GetItemText(1, 1), Folder());
    EXPECT_EQ(List()->GetItemText(1, 2), QStringLiteral("15.03.2026"));
    EXPECT_EQ(List()->GetItemText(0, 2), QString());
    EXPECT_FALSE(Enabled(IdSpeichern));

    // "99991231" is no date in the list, but the control shows it as a day.
    ClickRow(0);
    EXPECT_EQ(Page()->GetDlgItemText(IdKommentar), QStringLiteral("Kommentar 1"));
    QDate shown;
    EXPECT_EQ(Page()->Item<CDateTimeEditCtrl>(IdVorlage)->GetTime(&shown),
              CDateTimeEditCtrl::GDT_VALID);
    EXPECT_EQ(shown, QDate(9999, 12, 31));

    chosen = {MakeFile(QStringLiteral("Notiz.txt")), MakeFile(QStringLiteral("Plan.txt")),
              MakeFile(QStringLiteral("Liste.csv"))};
    Click(IdNeu);
    EXPECT_EQ(offeredFilters, CTextTable::ToQtFileFilters(Msg(648)));
    EXPECT_EQ(States(), (QStringList{"3N", "5N", "6N"}));
    for (const CDlgAdresse::PendingDocument& row : Sheet()->m_changes.documents) {
        EXPECT_EQ(row.document.NOTIZ, QString());
        EXPECT_EQ(row.document.PATH, Folder());
        EXPECT_EQ(row.document.CreateUser, FixtureBuilder::Users().first().fullName);
    }
    EXPECT_EQ(List()->GetItemCount(), 6);
    EXPECT_EQ(List()->GetItemText(3, 0), QStringLiteral("Notiz.txt"));
    // The table still has its three rows: until the save the new documents exist only in the
    // sheet.
    EXPECT_EQ(Stored().size(), 3);
    ASSERT_TRUE(Enabled(IdSpeichern));

    // The save numbers them anew behind the highest stored number, under the guard of new
    // numbers: another writer may have taken a gap meanwhile.
    Click(IdSpeichern);
    EXPECT_FALSE(Sheet()->IsModified());
    EXPECT_EQ(Stored(), (QStringList{"1:" + Folder() + "Brief.odt|Kommentar 1",
                                     "2:" + Folder() + "Rechnung.pdf|Kommentar 2",
                                     "4:" + Folder() + "Skizze.png|Kommentar 4",
                                     "5:" + Folder() + "Notiz.txt|", "6:" + Folder() + "Plan.txt|",
                                     "7:" + Folder() + "Liste.csv|"}));
    // Nobody filled in the form for Plan.txt, so these are the values a new document starts with.
    EXPECT_EQ(Column(6, "VORLAGE"), QStringLiteral("99991231"));
    EXPECT_EQ(Column(6, "STUFE"), QStringLiteral("5"));
    // The page lists what was stored.
    EXPECT_EQ(List()->GetItemCount(), 6);
    EXPECT_TRUE(Sheet()->m_changes.documents.isEmpty());
}

TEST_P(ObjekteTest, ChangesAndRemovalsAreWrittenBySaveAndAWithdrawnNewDocumentNotAtAll) {
    AddDocument(1, Folder(), QStringLiteral("Brief.odt"));
    AddDocument(2, Folder(), QStringLiteral("Alt.odt"));
    OpenOn(kTesNr);
    auto* users = Page()->Item<CTesComboBox>(IdBenutzer);
    // One entry more than there are users: the first is message 747 and stands for no user.
    ASSERT_EQ(users->GetCount(), int(FixtureBuilder::Users().size()) + 1);
    EXPECT_EQ(users->GetLBText(0), Msg(747));

    ClickRow(0);
    Page()->SetDlgItemText(IdKommentar, QStringLiteral("Angebot vom März"));
    Page()->CheckDlgButton(IdPrivat, 1);
    Page()->Item<CTesComboBox>(IdStufe)->SetCurSel(2);
    users->SetCurSel(users->GetCount() - 1);
    Page()->Item<CDateTimeEditCtrl>(IdVorlage)->SetTime(QDate(2026, 4, 1));
    // The values set above reach the pending document and the list only through this click.
    Click(IdAendern);
    EXPECT_EQ(List()->GetItemText(0, 2), QStringLiteral("01.04.2026"));

    // "Ändern" and then "Entfernen" on a stored document: deleted at save.
    ClickRow(1);
    Click(IdAendern);
    ClickRow(1);
    Click(IdEntfernen);
    EXPECT_EQ(List()->GetItemCount(), 1);
    // Only the removal is noted here, with the full path of its file; the changes to both
    // documents left no entry.
    EXPECT_EQ(Sheet()->m_changes.touchedCodes, QStringList{"L"});
    EXPECT_EQ(Sheet()->m_changes.touchedFiles, QStringList{Folder() + "Alt.odt"});

    // A new document removed again is withdrawn; its number is free for the next one.
    chosen = {MakeFile(QStringLiteral("Entwurf.txt"))};
    Click(IdNeu);
    ClickRow(RowOf(QStringLiteral("Entwurf.txt")));
    Click(IdEntfernen);
    // The withdrawn document leaves no trace, and document 2, first changed and then removed, has
    // one entry and not two.
    EXPECT_EQ(States(), (QStringList{"1A", "2L"}));
    chosen = {MakeFile(QStringLiteral("Neu.txt"))};
    Click(IdNeu);
    // Number 2 is now pending twice: the stored Alt.odt to be deleted and the new Neu.txt. The
    // deletion has to come first at the save. Then 1 is the highest stored number and Neu.txt
    // becomes 2; the other way round it would become 3.
    EXPECT_EQ(States(), (QStringList{"1A", "2L", "2N"}));

    // Another page and back: the pending changes stay, the list too.
    ASSERT_TRUE(Sheet()->SetActivePage(CDlgAdresse::PageAnschrift));
    ASSERT_TRUE(Sheet()->SetActivePage(CDlgAdresse::PageObjekte));
    EXPECT_EQ(States(), (QStringList{"1A", "2L", "2N"}));
    EXPECT_EQ(List()->GetItemCount(), 2);

    Click(IdSpeichern);
    EXPECT_EQ(Stored(),
              (QStringList{"1:" + Folder() + QString::fromUtf8("Brief.odt|Angebot vom März"),
                           "2:" + Folder() + "Neu.txt|"}));
    EXPECT_EQ(Column(1, "PRIVAT"), QStringLiteral("1"));
    EXPECT_EQ(Column(1, "STUFE"), QStringLiteral("2"));
    EXPECT_EQ(Column(1, "VORLAGE"), QStringLiteral("20260401"));
    // The user box and m_aBenutzerNr run in parallel, so the last entry of one belongs to the last
    // of the other.
    EXPECT_EQ(Column(1, "WVUSERNR"), QString::number(Page()->m_aBenutzerNr.last()));

    // Shown again after the save: the document's user is the box's last row.
    ClickRow(RowOf(QStringLiteral("Brief.odt")));
    EXPECT_EQ(users->GetCurSel(), users->GetCount() - 1);
    EXPECT_EQ(Page()->IsDlgButtonChecked(IdPrivat), 1);
}

// The list is empty once its only document is removed: a visit to another page must not read
// the removed document back and drop the removal.
TEST_P(ObjekteTest, RemovingTheOnlyDocumentOutlastsAVisitToAnotherPage) {
    AddDocument(1, Folder(), QStringLiteral("Brief.odt"));
    OpenOn(kTesNr);
    ClickRow(0);
    Click(IdEntfernen);
    ASSERT_EQ(List()->GetItemCount(), 0);
    ASSERT_TRUE(Sheet()->SetActivePage(CDlgAdresse::PageNotizen));
    ASSERT_TRUE(Sheet()->SetActivePage(CDlgAdresse::PageObjekte));
    EXPECT_EQ(List()->GetItemCount(), 0);
    // The pending removal is what tells an emptied list from one that was not read yet.
    EXPECT_EQ(States(), QStringList{"1L"});
    Click(IdSpeichern);
    EXPECT_EQ(Stored(), QStringList());
}

// Each kind of document is tried with the button and with a double click, since both ways must
// come to the same decision.
TEST_P(ObjekteTest, OpensDocumentsThroughTheShellButNeverProgramsOrNumberedFolders) {
    const QString letter = MakeFile(QStringLiteral("Brief.txt"));
    // The name says text, but the first line makes it a script, so the ending alone cannot decide.
    const QString script = MakeFile(QStringLiteral("start.txt"), "#!/bin/sh\nrm -rf ~\n");
    const QString launcher =
        MakeFile(QStringLiteral("Post.desktop"), "[Desktop Entry]\nExec=xterm\n");
    const QString program = MakeFile(QStringLiteral("Liste.pdf"));
    // Name and content are harmless here; only the execute permission marks the file as a program.
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AddDocument(1, Folder(), QStringLiteral("Brief.txt"));
    // The folder is a bare number instead of a path. Such a document neither opens nor brings up a
    // message.
    AddDocument(2, QStringLiteral("12"), QStringLiteral("Brief.txt"));
    AddDocument(3, Folder(), QStringLiteral("start.txt"));
    AddDocument(4, Folder(), QStringLiteral("Post.desktop"));
    AddDocument(5, Folder(), QStringLiteral("Liste.pdf"));
    // No such file was made, so this one is refused because it is missing.
    AddDocument(6, Folder(), QStringLiteral("Fehlt.txt"));
    OpenOn(kTesNr);

    struct Case {
        const char* file;
        bool opens;
        bool refused; // the page says it cannot open it
    };
    const Case cases[] = {{"Brief.txt", true, false}, {"12", false, false},
                          {"start.txt", false, true}, {"Post.desktop", false, true},
                          {"Liste.pdf", false, true}, {"Fehlt.txt", false, true}};
    // Rows follow the document numbers, so row 0 is document 1, and the cases must stay in that
    // order. The name in a case only labels a failure.
    for (int row = 0; row < 6; ++row) {
        const Case& c = cases[row];
        for (const bool doubleClick : {false, true}) {
            const qsizetype opened = services.shell.Opened().size();
            const qsizetype shown = Shown().size();
            // The answer must be ready beforehand, since the message comes up while the click is
            // still being handled.
            if (c.refused)
                services.messages.Answer(IDOK);
            if (doubleClick) {
                DoubleClickRow(row);
            } else {
                ClickRow(row);
                ASSERT_TRUE(Enabled(IdOeffnen)) << c.file;
                Click(IdOeffnen);
            }
            EXPECT_EQ(services.shell.Opened().size(), opened + (c.opens ? 1 : 0)) << c.file;
            EXPECT_EQ(Shown().size(), shown + (c.refused ? 1 : 0)) << c.file;
            if (c.refused) {
                EXPECT_TRUE(Shown().last().startsWith(Msg(299))) << c.file;
            }
        }
    }
    // Both are the letter, opened once by the button and once by the double click.
    ASSERT_EQ(services.shell.Opened().size(), 2);
    EXPECT_EQ(services.shell.Opened().first(), QUrl::fromLocalFile(letter));

    // A desktop without a program for the letter: said, with where it lies.
    services.shell.SetHasProgram(false);
    services.messages.Answer(IDOK);
    ClickRow(0);
    Click(IdOeffnen);
    EXPECT_EQ(services.shell.Opened().size(), 2);
    EXPECT_EQ(Shown().last(), Msg(299) + QStringLiteral("\n\n") + letter);
}

TEST_P(ObjekteTest, PrivateDocumentsOfOthersAndHigherLevelsAreLockedExceptForAdministrators) {
    const QString letter = MakeFile(QStringLiteral("Brief.txt"));
    // Clerks with every right; user 3 works at level 2.
    Exec(QStringLiteral("update ADMINGRUPPE set FUNKTIONEN = '%1' where GRUPPENR = 2")
             .arg(QString(250, QLatin1Char('1'))));
    AddDocument(1, Folder(), QStringLiteral("Brief.txt"), 1);
    AddDocument(2, Folder(), QStringLiteral("Brief.txt"), 0, 1);
    AddDocument(3, Folder(), QStringLiteral("Brief.txt"), 1, 5, QStringLiteral("99991231"),
                FixtureBuilder::Users().at(2).fullName);

    OpenOn(kTesNr, 3);
    struct Case {
        int row;
        int warning; // the message the row's tooltip adds, 0 for none
    };
    // Row 0 is private and belongs to user 1, so message 772 applies. Row 1 is not private but has
    // level 1, which is above the user's level 2, so message 28 applies. Row 2 is private too, but
    // the user's own, and its level 5 is open to him.
    for (const Case& c : {Case{0, 772}, Case{1, 28}, Case{2, 0}}) {
        ClickRow(c.row);
        const QString tip = List()->topLevelItem(c.row)->toolTip(0);
        if (c.warning == 0) {
            EXPECT_EQ(Page()->GetDlgItemText(IdKommentar), QStringLiteral("Kommentar 3"));
            EXPECT_TRUE(Enabled(IdOeffnen));
            EXPECT_FALSE(tip.contains(QStringLiteral("#ff0000")));
            continue;
        }
        // Message 2 takes the place of the comment, so the text of a locked document is not shown
        // either.
        EXPECT_EQ(Page()->GetDlgItemText(IdKommentar), Msg(2)) << c.row;
        EXPECT_FALSE(Enabled(IdOeffnen)) << c.row;
        EXPECT_FALSE(Enabled(IdAendern)) << c.row;
        EXPECT_FALSE(Enabled(IdEntfernen)) << c.row;
        EXPECT_TRUE(tip.contains(QStringLiteral("#ff0000"))) << c.row;
        // Message 28 has two places to fill in, both empty here.
        const QString warning = c.warning == 772 ? Msg(772) : Msg(28, {"", ""});
        // The tooltip is HTML, so the plain message must be escaped before it can be found in it.
        EXPECT_TRUE(tip.contains(warning.toHtmlEscaped())) << tip.toStdString();
        // A double click does not pass through the disabled button, so the lock has to hold on
        // this way too.
        DoubleClickRow(c.row);
        EXPECT_TRUE(services.shell.Opened().isEmpty()) << c.row;
    }
    // The first user's sheet must count as unmodified before he logs off and the next one opens
    // the same address.
    Doc().AddressSheet()->SetModifiedFlag(false);
    LogOff();

    // The administrator opens the private document of another user.
    OpenOn(kTesNr, 1);
    ClickRow(0);
    EXPECT_EQ(Page()->GetDlgItemText(IdKommentar), QStringLiteral("Kommentar 1"));
    DoubleClickRow(0);
    ASSERT_EQ(services.shell.Opened().size(), 1);
    EXPECT_EQ(services.shell.Opened().first(), QUrl::fromLocalFile(letter));
}

TEST_P(ObjekteTest, DroppedFilesBecomeNewDocumentsInTheOrderOfTheDrop) {
    AddDocument(1, Folder(), QStringLiteral("Brief.odt"));
    OpenOn(kTesNr);
    QDir(folder.path()).mkdir(QStringLiteral("Ordner"));
    auto* data = new QMimeData;
    // The folder and the web address are passed over and use up no number: the two files become 2
    // and 3, in the order they were dropped.
    data->setUrls({QUrl::fromLocalFile(MakeFile(QStringLiteral("Zweiter.txt"))),
                   QUrl::fromLocalFile(folder.filePath(QStringLiteral("Ordner"))),
                   QUrl(QStringLiteral("https://www.example.org/a.pdf")),
                   QUrl::fromLocalFile(MakeFile(QStringLiteral("Dritter.pdf")))});
    Drop(data);
    EXPECT_EQ(States(), (QStringList{"2N", "3N"}));
    EXPECT_EQ(List()->GetItemText(1, 0), QStringLiteral("Zweiter.txt"));
    EXPECT_EQ(List()->GetItemText(2, 0), QStringLiteral("Dritter.pdf"));
    EXPECT_EQ(List()->GetItemText(2, 1), Folder());
    EXPECT_TRUE(Sheet()->IsModified());

    Click(IdSpeichern);
    EXPECT_EQ(Stored(),
              (QStringList{"1:" + Folder() + "Brief.odt|Kommentar 1",
                           "2:" + Folder() + "Zweiter.txt|", "3:" + Folder() + "Dritter.pdf|"}));
}

TEST_P(ObjekteTest, ADroppedMailIsStoredUnchangedUnderItsSubjectAndTimeAndLinked) {
    QTemporaryDir filing;
    ASSERT_TRUE(filing.isValid());
    SetFilingFolder(filing.path() + QLatin1Char('/'));
    OpenOn(kTesNr);
    EXPECT_EQ(Page()->m_strAblage, filing.path() + QLatin1Char('/'));
    // The time is part of the file name, so it is fixed here. This comes after OpenOn because the
    // drop target belongs to the page's list.
    List()->DropTarget().SetClock([] { return QDateTime(QDate(2006, 3, 3), QTime(14, 5, 9)); });

    const QByteArray mail =
        ObjekteTestLocal::Mail("Subject: =?UTF-8?Q?Angebot:_Fenster/T=C3=BCren=3F?=");
    // The same mail with the same clock asks for the same name twice, which forces the second file
    // to get a name of its own.
    for (int drop = 0; drop < 2; ++drop) {
        auto* data = new QMimeData;
        data->setData(CMailDropTarget::MailFormat(), mail);
        Drop(data);
    }
    // Two mails within one second keep both files.
    const QString first = QString::fromUtf8("Angebot_ Fenster_Türen_20060303140509.eml");
    const QString second = QString::fromUtf8("Angebot_ Fenster_Türen_20060303140509_2.eml");
    for (const QString& name : {first, second}) {
        QFile file(filing.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // Compared byte for byte: the subject is decoded for the name only, not in the stored
        // mail.
        EXPECT_EQ(file.readAll(), mail);
    }
    EXPECT_EQ(States(), (QStringList{"1NT", "2NT"}));
    EXPECT_EQ(Sheet()->m_changes.documents.first().document.PATH, filing.path() + '/');
    // Both files are on the disk before anything is saved; the sheet notes each path with its code
    // as soon as it is dropped.
    EXPECT_EQ(Sheet()->m_changes.touchedFiles,
              (QStringList{filing.filePath(first), filing.filePath(second)}));
    EXPECT_EQ(Sheet()->m_changes.touchedCodes, (QStringList{"NT", "NT"}));

    Click(IdSpeichern);
    EXPECT_EQ(Stored(), (QStringList{"1:" + filing.filePath(first) + "|",
                                     "2:" + filing.filePath(second) + "|"}));
}

TEST_P(ObjekteTest, WithoutItsFilingFolderAMailGoesToTheTemporaryFolder) {
    // This folder is never created, so the mail cannot be filed there.
    SetFilingFolder(folder.path() + QStringLiteral("/fehlt/"));
    OpenOn(kTesNr);
    // The temporary folder is shared with other programs. A far date and an unusual subject make
    // it unlikely that the name is taken, which would add "_2" and break the comparison below.
    List()->DropTarget().SetClock([] { return QDateTime(QDate(2031, 7, 9), QTime(8, 1, 2)); });
    const QByteArray mail = ObjekteTestLocal::Mail("Subject: Termin ObjekteTest");
    auto* data = new QMimeData;
    data->setData(CMailDropTarget::MailFormat(), mail);
    Drop(data);
    ASSERT_EQ(States(), QStringList{"1NT"});
    const CDokument& document = Sheet()->m_changes.documents.first().document;
    EXPECT_EQ(document.PATH, QDir::tempPath() + '/');
    EXPECT_EQ(document.FILENAME, QStringLiteral("Termin ObjekteTest20310709080102.eml"));
    QFile file(document.PATH + document.FILENAME);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), mail);
    // The file lies outside the fixture's own folder, so the test removes it itself. QFile closes
    // an open file before removing it.
    file.remove();
}

TES_DB_TEST_SUITE(ObjekteTest);

TEST(MailDropTargetTest, TheFileNameIsTheDecodedSubjectWithTheTimeAndFitsTheFileSystem) {
    const QDateTime time(QDate(2006, 3, 3), QTime(14, 5, 9));
    struct Case {
        QByteArray subjectLine;
        QString name;
    };
    // The cases are raw UTF-8, two encoded words in different character sets, a folded line and a
    // mail without a subject. The blank between two encoded words is dropped, so "Köln" is set off
    // only by the underscore inside the second one. The line break and tab of the folded line
    // become one blank. Without a subject only the time is left.
    const Case cases[] = {
        {"Subject: Angebot: Fenster/T\xc3\xbcren?", "Angebot_ Fenster_Türen_20060303140509.eml"},
        {"subject: =?iso-8859-1?B?R3L832U=?= =?utf-8?q?_aus_K=C3=B6ln?=",
         "Grüße aus Köln20060303140509.eml"},
        {"Subject: Teil eins\r\n\tund zwei <a|b>", "Teil eins und zwei _a_b_20060303140509.eml"},
        {"X-Note: kein Betreff", "20060303140509.eml"},
    };
    for (const Case& c : cases) {
        const QString subject =
            CMailDropTarget::MessageSubject(ObjekteTestLocal::Mail(c.subjectLine));
        EXPECT_EQ(CMailDropTarget::MessageFileName(subject, time), c.name)
            << c.subjectLine.toStdString();
    }
    // A long subject is cut before a character that would pass the limit, never inside one.
    const QString longSubject = QString(150, QChar(0x00fc));
    const QString name = CMailDropTarget::MessageFileName(longSubject, time);
    EXPECT_EQ(name, QString(CMailDropTarget::MaxSubjectBytes / 2, QChar(0x00fc)) +
                        QStringLiteral("20060303140509.eml"));
    // File systems commonly limit a name to 255 bytes, not characters. Time and ending take 18 of
    // them, so the limit for the subject can be raised only as far as the rest allows.
    EXPECT_LE(name.toUtf8().size(), 255);
}
