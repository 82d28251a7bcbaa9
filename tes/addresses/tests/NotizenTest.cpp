// The notes page of the address sheet on every backend, driven through its controls: notes
// added, changed and deleted stay pending until the save writes them with the address; a note
// added meanwhile by someone else does not collide with a new one; private notes of others and
// notes of a lower level are locked; the three dates and the user box; the notes of a new
// address; the sheet opened on one note.

#include "SheetTestSupport.h"

#include "Anschrift.h"
#include "DateTimeEditCtrl.h"
#include "DlgAdresse.h"
#include "DrawListBox.h"
#include "Notizen.h"
#include "TesComboBox.h"
#include "TextTable.h"
#include "address/Adresse.h"
#include "history/IONotizen.h"
#include "logon/IOLogIn.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace NotizenTestLocal {

// Ids count only within their own page: 1108 is the level box here and the town field in the
// address page's enum below. A control must therefore be fetched through the page it belongs to.
enum {
    IdNotizAendern = 2,
    IdNotizLoeschen = 3,
    IdNotizNeu = 4,
    IdNotizText = 1099,
    IdNotizPrivat = 1107,
    IdNotizStufe = 1108,
    IdNotizTagdatum = 1110,
    IdNotizVorlage = 1111,
    IdNotizWvende = 1112,
    IdNotizBenutzer = 1113,
    IdNotizSpeichern = 1187,
    IdNotizListe = 1216,
    IdNotizPosition = 1220,
};
// Fields of the address page that a new address needs.
enum {
    IdAnschriftVorname = 1097,
    IdAnschriftName = 1098,
    IdAnschriftOrt = 1108,
    IdAnschriftPlz = 1109
};

// Address whose stored notes the tests replace. The tests of a new address take one above the
// highest TESNR instead.
constexpr long kTesNr = 5;

// A stored note: number, level, private mark, creator (user number), day date, follow-up
// date and its user, text.
struct StoredNote {
    // The number has no default, so each case names it. The other defaults make a note that is
    // neither private nor tied to a follow-up.
    int nr;
    int stufe = 5;
    int privat = 0;
    // Also the position in FixtureBuilder::Users() counted from 1, because PutNotes looks the name
    // up at creator - 1.
    int creator = 1;
    QString tag = QStringLiteral("20260105");
    // 99991231 is how "no date" is stored; the date field then answers GDT_NONE.
    QString vorlage = QStringLiteral("99991231");
    int wvUser = 0;
    QString text = QStringLiteral("Notiz");
};

} // namespace NotizenTestLocal

using namespace NotizenTestLocal;

// The accessors fetch the sheet and its controls afresh on each call, because tests close the
// sheet and open another. They go through Sheet() without a null check, so a sheet must be open
// before Page(), List() or Pending() is used.
class NotizenTest : public SheetTest {
protected:
    CDlgAdresse* Sheet() { return Doc().AddressSheet(); }
    CNotizen* Page() { return Sheet()->Notizen(); }
    CDrawListBox* List() { return Page()->Item<CDrawListBox>(IdNotizListe); }
    // A reference to the sheet's own list, not a copy: it follows each click, and is not to be
    // kept once the sheet is closed.
    QList<CDlgAdresse::PendingNote>& Pending() { return Sheet()->m_changes.notes; }

    // Replaces the address's notes rather than adding to them, so cases that run one after another
    // start from a known set. NOTIZ2 to NOTIZ4 get a single blank, which Text() strips again, and
    // WVENDE is set to "no date" in each row.
    void PutNotes(long tesNr, const QList<StoredNote>& notes) {
        Exec(QStringLiteral("delete from TESNOTIZ where TESNR = %1").arg(QString::number(tesNr)));
        for (const StoredNote& n : notes) {
            // The table holds the creator by full name, not by number; %9 puts the same name into
            // CREATEUSER and MODIFYUSER.
            const QString creator = FixtureBuilder::Users().at(n.creator - 1).fullName;
            Exec(QStringLiteral("insert into TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, WVUSERNR, "
                                "NOTIZ1, NOTIZ2, NOTIZ3, NOTIZ4, TAGDATUM, VORLAGE, WVENDE, "
                                "CREATEUSER, MODIFYUSER, CREATEDATE, MODIFYDATE) values (%1, %2, "
                                "%3, %4, %5, '%6', ' ', ' ', ' ', '%7', '%8', '99991231', '%9', "
                                "'%9', '01.01.2026 10:00:00', '01.01.2026 10:00:00')")
                     .arg(QString::number(tesNr), QString::number(n.nr), QString::number(n.stufe),
                          QString::number(n.privat), QString::number(n.wvUser), n.text, n.tag,
                          n.vorlage, creator));
        }
    }
    // The user logged on anew (a table of cases runs several users in one test).
    void LogOnAs(int userNr) { LogOnUser(userNr); }
    // The sheet on the notes page of the address, in the mode given.
    void Open(long tesNr, int mode = CDlgAdresse::ModeEdit) {
        // Both attribute columns get a string of exactly AttributesPerColumn zeros, written before
        // the sheet is opened on the address.
        Exec(QStringLiteral("update TESATTR set ATTRNR1 = '%1', ATTRNR2 = '%1' where TESNR = %2")
                 .arg(QString(CAdresse::AttributesPerColumn, QLatin1Char('0')),
                      QString::number(tesNr)));
        Doc().MoveToAddress(tesNr, 0);
        Doc().OpenAddressSheet(Msg(133), CDlgAdresse::PageNotizen, mode, tesNr);
        // The checks below look at the sheet only after the posted events have run. A failing
        // ASSERT leaves just this helper, and the calling test goes on.
        RunPostedEvents();
        ASSERT_NE(Sheet(), nullptr);
        ASSERT_EQ(Sheet()->GetActivePage(), Page());
    }
    void Click(int id) { Page()->SendNotify(id, Notify::Clicked); }
    void Select(int row) {
        // The row is set before the notification goes out, so that the page's handler finds the
        // new selection when it runs.
        ASSERT_TRUE(List()->SetCurSel(row)) << row;
        Page()->SendNotify(IdNotizListe, Notify::SelChange);
    }
    bool Enabled(int id) { return Page()->IsDlgItemEnabled(id); }
    // Key by key into a text control, replacing what it holds.
    static void TypeInto(QWidget* target, const QString& text) {
        // Sends only key presses, whose text the edit inserts. Nothing is selected here: old
        // content is replaced only if the caller selected it first, as TypeNote does.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
        }
    }
    void TypeNote(const QString& text) {
        auto* edit = Page()->Item<QPlainTextEdit>(IdNotizText);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        // An empty text sends no key that could replace the selection, so the selection is removed
        // explicitly.
        if (text.isEmpty())
            edit->textCursor().removeSelectedText();
        TypeInto(edit, text);
    }
    QString NoteText() { return Page()->GetDlgItemText(IdNotizText); }
    CDateTimeEditCtrl* Date(int id) { return Page()->Item<CDateTimeEditCtrl>(id); }
    QList<QString> Rows() {
        QList<QString> rows;
        for (int i = 0; i < List()->GetCount(); ++i)
            rows << List()->GetText(i);
        return rows;
    }
    // Reads from the database and not from the page, so a pending change does not show here until
    // it is saved.
    CNotiz Stored(long tesNr, int nr) {
        CNotiz note;
        CIONotizen(Doc().IOLogIn()->GetDB1()).Read(int32_t(tesNr), nr, &note);
        return note;
    }
    QList<uint32_t> StoredNumbers(long tesNr) {
        QList<uint32_t> numbers;
        CIONotizen(Doc().IOLogIn()->GetDB1()).ListForAdresse(int32_t(tesNr), &numbers);
        // Sorted by number so that the comparisons do not depend on the order in which the notes
        // are listed.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    static QString Text(const CNotiz& note) {
        // A note's text is spread over four columns. Each part is stripped before joining, so a
        // short text comes back without the blanks of the unused columns.
        return StripBlanked(note.NOTIZ1) + StripBlanked(note.NOTIZ2) + StripBlanked(note.NOTIZ3) +
               StripBlanked(note.NOTIZ4);
    }
};

TEST_P(NotizenTest, ChangesStayPendingUntilTheSaveWritesThemWithTheAddress) {
    // Number 3 is left out on purpose: the save must give the new note 5, one above the highest,
    // and not the gap. The day dates rise with the numbers, so rows 0 to 2 are notes 1, 2 and 4.
    PutNotes(kTesNr, {{.nr = 1, .tag = "20260101", .text = "Eins"},
                      {.nr = 2, .tag = "20260102", .text = "Zwei"},
                      {.nr = 4, .tag = "20260104", .text = "Vier"}});
    LogOnUser(1);
    Open(kTesNr);
    const QString me = FixtureBuilder::Users().first().fullName;
    EXPECT_EQ(Rows(), (QList<QString>{"01.01.2026 " + me, "02.01.2026 " + me, "04.01.2026 " + me}));
    EXPECT_FALSE(Enabled(IdNotizAendern));

    // Two new notes: each gets a number of its own that no listed note carries.
    TypeNote(QString::fromUtf8("Rückruf erbeten"));
    EXPECT_TRUE(Enabled(IdNotizNeu));
    Click(IdNotizNeu);
    TypeNote(QStringLiteral("Zweite neue"));
    Click(IdNotizNeu);
    ASSERT_EQ(List()->GetCount(), 5);
    // Rows 3 and 4 are the unsaved notes behind the three stored ones. Their numbers must differ
    // so that a later change or deletion finds the right pending entry.
    const QList<int32_t> numbers = Page()->ListedNumbers();
    EXPECT_NE(numbers.at(3), numbers.at(4));
    EXPECT_EQ(NoteText(), QString());
    ASSERT_EQ(Pending().size(), 2);
    EXPECT_EQ(Pending().at(0).state, QStringLiteral("N"));
    EXPECT_EQ(Text(Pending().at(0).note), QString::fromUtf8("Rückruf erbeten"));

    // Changing a new note keeps it new; deleting the other one withdraws it.
    Select(3);
    EXPECT_EQ(NoteText(), QString::fromUtf8("Rückruf erbeten"));
    TypeNote(QStringLiteral("Geändert"));
    Click(IdNotizAendern);
    Select(4);
    Click(IdNotizLoeschen);
    // Deleting a note that was never stored takes its "N" entry away instead of adding an "L",
    // since the database has nothing to delete.
    ASSERT_EQ(Pending().size(), 1);
    EXPECT_EQ(Pending().at(0).state, QStringLiteral("N"));
    EXPECT_EQ(Text(Pending().at(0).note), QStringLiteral("Geändert"));

    // A stored note changed twice has one pending entry; another one is deleted.
    for (const char* text : {"Eins, erster Versuch", "Eins, korrigiert"}) {
        // The row is selected again in each pass. The second change must overwrite the "A" entry
        // of the first, otherwise four entries would be pending below instead of three.
        Select(0);
        TypeNote(QString::fromUtf8(text));
        Click(IdNotizAendern);
    }
    Select(1);
    Click(IdNotizLoeschen);
    ASSERT_EQ(Pending().size(), 3);
    EXPECT_EQ(Pending().at(1).state, QStringLiteral("A"));
    EXPECT_EQ(Pending().at(2).state, QStringLiteral("L"));
    // Three stored and two new notes, less the withdrawn new one and the deleted note 2, leave
    // three rows.
    EXPECT_EQ(List()->GetCount(), 3);

    // Nothing is written before the save.
    EXPECT_EQ(StoredNumbers(kTesNr), (QList<uint32_t>{1, 2, 4}));
    EXPECT_EQ(Text(Stored(kTesNr, 1)), QStringLiteral("Eins"));
    EXPECT_TRUE(Sheet()->IsModified());
    ASSERT_TRUE(Enabled(IdNotizSpeichern));
    Click(IdNotizSpeichern);
    // The save must go through without a message.
    EXPECT_EQ(Shown(), QStringList());

    // The new note takes the next number of the address.
    EXPECT_EQ(StoredNumbers(kTesNr), (QList<uint32_t>{1, 4, 5}));
    EXPECT_EQ(Text(Stored(kTesNr, 1)), QStringLiteral("Eins, korrigiert"));
    EXPECT_EQ(StripBlanked(Stored(kTesNr, 1).CreateUser), me);
    EXPECT_EQ(Text(Stored(kTesNr, 4)), QStringLiteral("Vier"));
    const CNotiz added = Stored(kTesNr, 5);
    EXPECT_EQ(Text(added), QStringLiteral("Geändert"));
    EXPECT_EQ(StripBlanked(added.CreateUser), me);
    // Day date and level were not touched in the test: a new note starts with today, stored as
    // yyyyMMdd, and with level 5.
    EXPECT_EQ(added.TAGDATUM, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(added.STUFE, 5);
    // The page lists what was stored.
    EXPECT_EQ(Page()->ListedNumbers(), (QList<int32_t>{1, 4, 5}));
    EXPECT_TRUE(Pending().isEmpty());
    EXPECT_FALSE(Sheet()->IsModified());
    EXPECT_FALSE(Enabled(IdNotizSpeichern));
}

// The final number is settled at the save and not at the insert. With 1, 2 and 4 listed and a
// foreign 3 added meanwhile, the waiting note is stored as 5 and the foreign one keeps its text.
TEST_P(NotizenTest, ANoteStoredMeanwhileBySomeoneElseDoesNotCollideWithANewOne) {
    PutNotes(
        kTesNr,
        {{.nr = 1, .tag = "20260101"}, {.nr = 2, .tag = "20260102"}, {.nr = 4, .tag = "20260104"}});
    LogOnUser(1);
    Open(kTesNr);
    TypeNote(QStringLiteral("Meine"));
    Click(IdNotizNeu);
    // Another program fills the gap in the numbers while this note waits for the save.
    Exec(QStringLiteral("insert into TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, WVUSERNR, NOTIZ1, "
                        "NOTIZ2, NOTIZ3, NOTIZ4, TAGDATUM, VORLAGE, WVENDE, CREATEUSER, "
                        "MODIFYUSER, CREATEDATE, MODIFYDATE) values (%1, 3, 5, 0, 0, 'Fremd', ' ', "
                        "' ', ' ', '20260103', '99991231', '99991231', 'Andere', 'Andere', "
                        "'01.01.2026 10:00:00', '01.01.2026 10:00:00')")
             .arg(QString::number(kTesNr)));
    Click(IdNotizSpeichern);
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_FALSE(Sheet()->IsModified());
    EXPECT_EQ(StoredNumbers(kTesNr), (QList<uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Text(Stored(kTesNr, 3)), QStringLiteral("Fremd"));
    EXPECT_EQ(Text(Stored(kTesNr, 5)), QStringLiteral("Meine"));
}

TEST_P(NotizenTest, PrivateNotesOfOthersAndNotesOfALowerLevelAreLocked) {
    const struct {
        const char* what;
        int user;
        int userStufe; // -1: as the fixture has it
        StoredNote note;
        int missingRight; // 0: none
        int reason;       // message appended to the tooltip, 0 for none
        // Whether the change and delete buttons are expected to be enabled. This is apart from the
        // lock: without right 87 the text can be read but not changed.
        bool buttons;
        // Expected colour of the list row. It marks private and lower-level notes even for a user
        // who may read them, so red does not imply locked.
        bool red;
    } cases[] = {
        {"a level below the user's", 4, -1, {.nr = 1, .stufe = 2}, 0, 28, false, true},
        {"an administrator reads it", 1, 3, {.nr = 1, .stufe = 2}, 0, 0, true, true},
        {"another user's private note", 3, -1, {.nr = 1, .privat = 1}, 0, 27, false, true},
        {"the user's own private note",
         3,
         -1,
         {.nr = 1, .privat = 1, .creator = 3},
         0,
         0,
         true,
         true},
        {"another user's note without right 87", 3, -1, {.nr = 1}, 87, 0, false, false},
        {"another user's note with right 87", 3, -1, {.nr = 1}, 0, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutNotes(kTesNr, {c.note});
        // The previous user's sheet went without releasing its lock.
        Exec(QStringLiteral("update ADRESSEN set LOKAL = 0, SEMAPHORE = ' ', INUSE = ' ' where "
                            "TESNR = %1")
                 .arg(QString::number(kTesNr)));
        // Every user's level is written in each pass, so the 3 that one case gives to user 1 is
        // back at the fixture's value in the next.
        for (const FixtureUser& u : FixtureBuilder::Users())
            Exec(QStringLiteral("update ADMINUSER set STUFE = %1 where USERNR = %2")
                     .arg(QString::number(u.userNr == c.user && c.userStufe >= 0 ? c.userStufe
                                                                                 : u.stufe),
                          QString::number(u.userNr)));
        // One character per right, with the right's number as index. The string is rebuilt from
        // the fixture each time, so right 87, taken away in one case, is there again in the next.
        QString rights = FixtureBuilder::GroupFunctions(2);
        if (c.missingRight > 0)
            rights[c.missingRight] = QLatin1Char('0');
        Exec(QStringLiteral("update ADMINGRUPPE set FUNKTIONEN = '%1' where GRUPPENR = 2")
                 .arg(rights));
        LogOnAs(c.user);
        Open(kTesNr);
        // On a read-only sheet the buttons could be disabled for a reason other than the note, and
        // the checks below would prove nothing.
        ASSERT_FALSE(Sheet()->m_bReadOnly);
        ASSERT_EQ(List()->GetCount(), 1);
        // The colour is a COLORREF with red in the lowest byte, so 255 is pure red and 0 is black.
        EXPECT_EQ(List()->GetItemColor(0), c.red ? 255u : 0u);
        Select(0);
        const bool locked = c.reason != 0;
        EXPECT_EQ(NoteText(), locked ? Msg(2) : QStringLiteral("Notiz"));
        const QString reason = locked ? Msg(c.reason, {"\n", "\n"}) : QString();
        // Only the first nine characters of the message are compared; the rest of it is not
        // checked here.
        EXPECT_TRUE(Page()->NoteToolTip().startsWith(Msg(358).left(9)));
        // endsWith() is true for an empty string, so without the isEmpty() test each unlocked case
        // would look as if it carried a reason.
        EXPECT_EQ(locked, !reason.isEmpty() && Page()->NoteToolTip().endsWith(reason));
        EXPECT_EQ(Page()->NoteToolTipColor(), locked ? QColor(Qt::red) : QColor(Qt::black));
        EXPECT_EQ(Enabled(IdNotizAendern), c.buttons);
        EXPECT_EQ(Enabled(IdNotizLoeschen), c.buttons);
        Doc().CloseAddressSheet();
    }
}

TEST_P(NotizenTest, TheDatesAndTheUserOfANoteAreShownAndStored) {
    // The box lists the users by full name: user 1 comes last.
    PutNotes(kTesNr, {{.nr = 1, .tag = "20260101", .vorlage = "20260415", .wvUser = 1},
                      {.nr = 2, .tag = "20260102"}});
    LogOnUser(1);
    Open(kTesNr);
    auto* users = Page()->Item<CTesComboBox>(IdNotizBenutzer);
    // Row 0 stands for all users and the four users follow by full name, which puts user 1 in row
    // 4.
    ASSERT_EQ(users->GetCount(), 5);
    QDate day;

    Select(0);
    EXPECT_EQ(Date(IdNotizTagdatum)->GetTime(&day), CDateTimeEditCtrl::GDT_VALID);
    EXPECT_EQ(day, QDate(2026, 1, 1));
    EXPECT_EQ(Date(IdNotizVorlage)->GetTime(&day), CDateTimeEditCtrl::GDT_VALID);
    EXPECT_EQ(day, QDate(2026, 4, 15));
    EXPECT_EQ(Date(IdNotizWvende)->GetTime(&day), CDateTimeEditCtrl::GDT_NONE);
    EXPECT_EQ(users->GetCurSel(), 4);
    // No follow-up: the field holds no date and the box shows all users.
    Select(1);
    EXPECT_EQ(Date(IdNotizVorlage)->GetTime(&day), CDateTimeEditCtrl::GDT_NONE);
    EXPECT_EQ(users->GetCurSel(), 0);

    // The follow-up moves to its end date and to another user; the private mark and a level.
    Select(0);
    // SetTime() without a date empties the field, which is stored as 99991231.
    Date(IdNotizVorlage)->SetTime();
    Date(IdNotizWvende)->SetTime(QDate(2026, 5, 1));
    users->setCurrentIndex(1);
    // click() toggles the box; the note was stored with PRIVAT 0, so it becomes 1.
    Page()->Item<QCheckBox>(IdNotizPrivat)->click();
    Page()->Item<CTesComboBox>(IdNotizStufe)->setCurrentIndex(2);
    Click(IdNotizAendern);
    Click(IdNotizSpeichern);
    const CNotiz stored = Stored(kTesNr, 1);
    EXPECT_EQ(stored.VORLAGE, QStringLiteral("99991231"));
    EXPECT_EQ(stored.WVENDE, QStringLiteral("20260501"));
    EXPECT_EQ(stored.TAGDATUM, QStringLiteral("20260101"));
    EXPECT_EQ(stored.WVUSERNR, 4); // Ayşe Özdemir comes first
    EXPECT_EQ(stored.PRIVAT, 1);
    EXPECT_EQ(stored.STUFE, 2);
    EXPECT_EQ(Text(stored), QStringLiteral("Notiz"));
}

TEST_P(NotizenTest, TheNotesOfANewAddressAreSavedWithIt) {
    LogOnUser(1);
    // The new address is expected to take the next number, so its rows are looked up under before
    // + 1.
    const int before = Value(QStringLiteral("select max(TESNR) from ADRESSEN")).toInt();
    Doc().OnAdresseNeu();
    RunPostedEvents();
    ASSERT_NE(Sheet(), nullptr);
    // The first pair fixes the element type for the bare braces after it. The casts to int keep
    // the unnamed enum out of that type.
    for (const auto& [id, text] : {std::pair{int(IdAnschriftName), "Quirinus"},
                                   {int(IdAnschriftVorname), "Xaver"},
                                   {int(IdAnschriftPlz), "12345"},
                                   {int(IdAnschriftOrt), "Neustadt"}}) {
        QWidget* w = Sheet()->Anschrift()->GetDlgItem(id);
        auto* edit = qobject_cast<QLineEdit*>(w);
        // The control may be a compound one; then the line edit inside it receives the keys.
        if (!edit)
            edit = w->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << id;
        TypeInto(edit, QString::fromLatin1(text));
    }
    ASSERT_TRUE(Sheet()->SetActivePage(CDlgAdresse::PageNotizen));
    EXPECT_EQ(List()->GetCount(), 0);
    TypeNote(QStringLiteral("Erstkontakt auf der Messe"));
    Click(IdNotizNeu);
    ASSERT_EQ(List()->GetCount(), 1);
    ASSERT_TRUE(Enabled(IdNotizSpeichern));
    Click(IdNotizSpeichern);

    ASSERT_EQ(Value(QStringLiteral("select max(TESNR) from ADRESSEN")).toInt(), before + 1);
    // The numbering runs per address, so the first note of a new one gets 1.
    EXPECT_EQ(StoredNumbers(before + 1), (QList<uint32_t>{1}));
    const CNotiz note = Stored(before + 1, 1);
    EXPECT_EQ(Text(note), QStringLiteral("Erstkontakt auf der Messe"));
    EXPECT_EQ(StripBlanked(note.CreateUser), FixtureBuilder::Users().first().fullName);
    // Back on the address page for the next one; its notes start empty.
    EXPECT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeNew);
    EXPECT_EQ(Sheet()->GetActiveIndex(), int(CDlgAdresse::PageAnschrift));
    ASSERT_TRUE(Sheet()->SetActivePage(CDlgAdresse::PageNotizen));
    EXPECT_EQ(List()->GetCount(), 0);
    EXPECT_TRUE(Pending().isEmpty());
}

TEST_P(NotizenTest, ThePastedLinesNoFieldTookBecomeANoteOfTheNewAddress) {
    LogOnUser(1);
    const int before = Value(QStringLiteral("select max(TESNR) from ADRESSEN")).toInt();
    // The last two lines are the ones left over: a second telephone number after the first has
    // been taken, and the opening hours. They become one note, joined by a line break.
    services.clipboard.SetText(QString::fromUtf8(
        "Frau Birgit Hahn\nHahn Design GmbH\nAm Hafen 3\n24103 Kiel\nTel. 0431 112233\n"
        "Tel. 0431 112234\nÖffnungszeiten: Mo bis Do 9 bis 17 Uhr"));
    Doc().OnZurodEzad();
    RunPostedEvents();
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeNew);
    // The notes page lists the note before anything is saved, and opening it keeps it.
    ASSERT_TRUE(Sheet()->SetActivePage(CDlgAdresse::PageNotizen));
    ASSERT_EQ(List()->GetCount(), 1);
    ASSERT_EQ(Pending().size(), 1);
    ASSERT_TRUE(Sheet()->SetActivePage(CDlgAdresse::PageAnschrift));
    ASSERT_TRUE(Sheet()->SetActivePage(CDlgAdresse::PageNotizen));
    // Leaving the page and coming back must neither lose the pending note nor add it a second
    // time.
    ASSERT_EQ(Pending().size(), 1);
    Click(IdNotizSpeichern);

    ASSERT_EQ(Value(QStringLiteral("select max(TESNR) from ADRESSEN")).toInt(), before + 1);
    EXPECT_EQ(Value(QStringLiteral("select NAME from ADRESSEN where TESNR = %1")
                        .arg(QString::number(before + 1)))
                  .trimmed(),
              QStringLiteral("Hahn"));
    EXPECT_EQ(StoredNumbers(before + 1), (QList<uint32_t>{1}));
    const CNotiz note = Stored(before + 1, 1);
    EXPECT_EQ(Text(note), QString::fromUtf8("Tel. 0431 112234\nÖffnungszeiten: Mo bis Do 9 "
                                            "bis 17 Uhr"));
    EXPECT_EQ(StripBlanked(note.CreateUser), FixtureBuilder::Users().first().fullName);
}

TEST_P(NotizenTest, TheSheetOpenedOnANoteNumberShowsThatNote) {
    // Listed by day date: notes 2, 3, 1.
    PutNotes(kTesNr, {{.nr = 1, .tag = "20260103", .text = "Dritte"},
                      {.nr = 2, .tag = "20260101", .text = "Erste"},
                      {.nr = 3, .tag = "20260102", .text = "Zweite"}});
    LogOnUser(1);
    const struct {
        int notizNr;
        int row;
        QString text;
        QString position;
    } cases[] = {
        {1, 2, QStringLiteral("Dritte"), Msg(538, {"3"})},
        {9, -1, QString(), Msg(455)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notizNr);
        // The note number travels inside the mode, as an offset to ModeNote. Note 1 has the latest
        // day date, so it is in row 2 and its position reads 3; note 9 does not exist, so nothing
        // is selected and message 455 appears.
        Open(kTesNr, CDlgAdresse::ModeNote + c.notizNr);
        EXPECT_EQ(List()->GetCount(), 3);
        EXPECT_EQ(List()->GetCurSel(), c.row);
        EXPECT_EQ(NoteText(), c.text);
        EXPECT_EQ(Page()->GetDlgItemText(IdNotizPosition), c.position);
        // The sheet edits the address from here on.
        EXPECT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeEdit);
        // The sheet is closed and its events are run, so that the next case opens a sheet of its
        // own in the mode it asks for.
        Doc().CloseAddressSheet();
        RunPostedEvents();
    }
}

TES_DB_TEST_SUITE(NotizenTest);
