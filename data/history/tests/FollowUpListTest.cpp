// The follow-up list, the note search and the report notes over the whole schema: which notes,
// documents and yearly dates each user sees, in which order, and in the user's language.

#include "history/IONotizen.h"
#include "testing/LookupTestFixture.h"

#include <QDate>

namespace {

// Fills addresses, notes and documents by plain SQL, lets CIONotizen build its lists for the
// fixture's login and compares the rows with what that user may see. SetUp makes the login user 7
// with level 3 and no administrator rights, under the name Bernd Berater, and the tests rely on
// it: level, privacy, follow-up user and creator of a row are weighed against these values. The
// list of due entries depends on the current day, so its test derives its dates from today; the
// other tests use fixed ones.
QString ListDay(const QDate& date) {
    return date.toString(QStringLiteral("yyyyMMdd"));
}
// Turns the stored form into the displayed one by position: 20260105 gives 05, 01 and 2026, joined
// as 05.01.2026.
QString DateText(const QString& day) {
    return day.right(2) + QLatin1Char('.') + day.mid(4, 2) + QLatin1Char('.') + day.left(4);
}

class FollowUpListTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // inserts below would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        login.SetUserNr(7);
        login.SetStufe(3);
        login.SetAdmin(0);
        login.SetVollerName(QStringLiteral("Bernd Berater"));
        // The list shows these names in place of the follow-up user's number. User 0 has no row
        // here and appears as "Alle" or "All".
        Exec("INSERT INTO ADMINUSER (USERNR, VOLLERNAME) VALUES (7, 'Bernd Berater')");
        Exec("INSERT INTO ADMINUSER (USERNR, VOLLERNAME) VALUES (9, 'Clara Chef')");
        // Field 45 supplies the caption beside the DATUM1 dates, one row for each language.
        Exec("INSERT INTO FELDNAMEN (FELDNR, LANGUAGE, FELDBEZ) VALUES (45, 1, 'Geburtstag')");
        Exec("INSERT INTO FELDNAMEN (FELDNR, LANGUAGE, FELDBEZ) VALUES (45, 2, 'Birthday')");
    }
    // The default level 5 lies above the user's 3, so an address is visible unless a test lowers
    // it. All placeholders are filled by one arg call, so a percent sign in a name is not taken
    // for a placeholder.
    void AddAddress(int tesNr, const QString& name, const QString& datum1, int stufe = 5) {
        Exec(QStringLiteral("INSERT INTO ADRESSEN (TESNR, ADRESSE, STUFE, PRIVAT, NAME, VORNAME, "
                            "DATUM1) VALUES (%1, '%1', %2, 0, %3, 'Eva', %4)")
                 .arg(QString::number(tesNr), QString::number(stufe), db->Literal(name),
                      db->Literal(datum1)));
    }
    // The modifier is fixed as "Mod", which differs from every creator and shows which of the two
    // a list prints. The two dates go in without Literal(), so they must be plain digits or empty.
    void AddNote(int tesNr, int nr, const QString& vorlage, int wvUser, int privat,
                 const QString& creator, const QString& text, const QString& tag = "20260105") {
        Exec(QStringLiteral("INSERT INTO TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, WVUSERNR, "
                            "NOTIZ1, NOTIZ2, NOTIZ3, NOTIZ4, TAGDATUM, VORLAGE, CREATEUSER, "
                            "MODIFYUSER) VALUES (%1, %2, 5, %3, %4, %5, '', '', '', '%6', '%7', "
                            "%8, 'Mod')")
                 .arg(QString::number(tesNr), QString::number(nr), QString::number(privat),
                      QString::number(wvUser), db->Literal(text), tag, vorlage,
                      db->Literal(creator)));
    }
    // The number is also part of the file name: document 2 is listed as /srv/brief2.odt.
    void AddDocument(int tesNr, int nr, const QString& vorlage, int wvUser, int privat,
                     const QString& creator) {
        Exec(QStringLiteral("INSERT INTO TESDOKS (TESNR, DOKNR, STUFE, PRIVAT, WVUSERNR, NOTIZ, "
                            "PATH, FILENAME, VORLAGE, CREATEUSER) VALUES (%1, %2, 5, %3, %4, '', "
                            "'/srv/', 'brief%2.odt', '%5', %6)")
                 .arg(QString::number(tesNr), QString::number(nr), QString::number(privat),
                      QString::number(wvUser), vorlage, db->Literal(creator)));
    }
};

TEST_P(FollowUpListTest, DueNotesDatesAndDocumentsInTheUsersLanguage) {
    const QDate today = QDate::currentDate();
    // Three days overdue: an entry stays on the list after its day has passed.
    const QString due = ListDay(today.addDays(-3));
    // Only month and day count for a yearly date. On 31.12.2026 the next day is 20270101, whose
    // last four digits give 19800101.
    const QString tomorrow = QStringLiteral("1980") + ListDay(today.addDays(1)).mid(4);
    const QString thisDay = QStringLiteral("1975") + ListDay(today).mid(4);
    AddAddress(1, "Zander", tomorrow);
    AddAddress(2, "Adler", thisDay);
    // Five days ahead lies outside the lead time of two days set below, so this address must not
    // appear.
    AddAddress(3, "Berg", QStringLiteral("1980") + ListDay(today.addDays(5)).mid(4));
    AddAddress(4, "Low", thisDay, 1); // below the user's level
    AddNote(1, 1, due, 7, 0, "Clara Chef", "mine");
    AddNote(1, 2, due, 9, 0, "Clara Chef", "another's follow-up");
    AddNote(2, 1, due, 0, 0, "Clara Chef", "everybody's");
    AddNote(2, 2, ListDay(today.addDays(1)), 0, 0, "Clara Chef", "not yet due");
    AddNote(3, 1, "99991231", 7, 0, "Clara Chef", "ended");
    AddDocument(3, 1, due, 0, 1, "Clara Chef");    // private to another
    AddDocument(3, 2, due, 7, 1, "Bernd Berater"); // private to the user
    // Four numbers of three characters each, one for each yearly date: two days ahead for DATUM1,
    // and -1 switches the other three off.
    login.SetMAPI(QStringLiteral("  2 -1 -1 -1"));

    const struct {
        int language;
        QString all, caption, privateDocument;
    } cases[] = {{1, "Alle", "Geburtstag", "Privates Dokument!"},
                 {2, "All", "Birthday", "Private document!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        login.SetSprache(c.language);
        CIONotizen notes(db.get());
        QList<CNotizZeile> rows;
        notes.ListWVInLBox(login, &rows);
        const QString d = DateText(due) + QStringLiteral("   ");
        // Notes come first, then yearly dates, then documents. The sign of notizNr tells them
        // apart: a note has its own number, a date 0, a document its number negated, so document 2
        // is -2. Another's private document stays listed, with a notice in place of its path.
        const QList<CNotizZeile> expected = {
            {d + c.all + "\tClara Chef", 1, 2},
            {d + "Bernd Berater\tClara Chef", 1, 1},
            {DateText(thisDay) + "   " + c.caption + "\tAdler, Eva", 0, 2},
            {DateText(tomorrow) + "   " + c.caption + "\tZander, Eva", 0, 1},
            {d + c.all + "\t" + c.privateDocument, -1, 3},
            {d + "Bernd Berater\t/srv/brief2.odt", -2, 3},
        };
        // Has to stop the test on a difference, as the loop uses the index on both lists.
        ASSERT_EQ(rows.size(), expected.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].text.toStdString(), expected[i].text.toStdString()) << i;
            EXPECT_EQ(rows[i].notizNr, expected[i].notizNr) << i;
            EXPECT_EQ(rows[i].tesNr, expected[i].tesNr) << i;
        }
    }
}

TEST_P(FollowUpListTest, SearchFindsTheWordInReadableNotesOnly) {
    AddAddress(1, "Adler", QString());
    // The search goes by the day of the note, so note 2 of 01.01. is listed before note 1 of
    // 02.01. The ended follow-up in VORLAGE does not keep a note from being found.
    AddNote(1, 1, "99991231", 7, 0, "Clara Chef", "Angebot für München", "20260102");
    AddNote(1, 2, "99991231", 0, 0, "Clara Chef", "ANGEBOT nachfassen", "20260101");
    AddNote(1, 3, "99991231", 0, 1, "Clara Chef", "privates Angebot");
    AddNote(1, 4, "99991231", 9, 0, "Clara Chef", "Angebot für Clara");
    CIONotizen notes(db.get());
    QList<CNotizZeile> rows;
    // Upper and lower case are the same to the search: the word finds both "Angebot" and
    // "ANGEBOT".
    notes.QDListSuchInLBox(QStringLiteral("angebot"), login, &rows);
    // Clara's follow-up is not the user's; another's private note is searched as empty.
    EXPECT_EQ(rows, (QList<CNotizZeile>{{"01.01.2026   Alle\tClara Chef", 2, 1},
                                        {"02.01.2026   Bernd Berater\tClara Chef", 1, 1}}));
    notes.QDListSuchInLBox(QStringLiteral("münchen"), login, &rows);
    // One row and not three: each search replaces the rows of the one before.
    EXPECT_EQ(rows.size(), 1);
}

TEST_P(FollowUpListTest, ReportNotesLockPrivateTextOfOthers) {
    AddAddress(1, "Adler", QString());
    AddNote(1, 1, "99991231", 0, 1, "Clara Chef", "geheim", "20260101");
    AddNote(1, 2, "99991231", 0, 1, "Bernd Berater", "eigene", "20260301");
    AddNote(1, 3, "99991231", 0, 0, "Clara Chef", "offen", "20260201");
    // Belongs to address 2 and must not turn up in the report on address 1.
    AddNote(2, 1, "99991231", 0, 0, "Clara Chef", "other address", "20260201");
    CIONotizen notes(db.get());
    QStringList entries;
    for (int language : {1, 2}) {
        login.SetSprache(language);
        texts.SetLanguage(1); // the connection's language must not decide
        notes.QDListBericht(login, 1, &entries);
        const QString locked = language == 1 ? QStringLiteral("- G E S P E R R T -")
                                             : QStringLiteral("- L O C K E D -");
        // Newest day first. The user's own private note is readable because its creator matches
        // the login's full name; the one by Clara Chef keeps its heading, and its text gives way
        // to the locked line.
        EXPECT_EQ(entries, (QStringList{"01.03.2026 Mod:\neigene", "01.02.2026 Mod:\noffen",
                                        "01.01.2026 Mod:\n" + QString(21, ' ') + locked + "\n"}));
    }
}

TEST_P(FollowUpListTest, AppointmentsByChoice) {
    AddAddress(1, "Adler", QString());
    AddNote(1, 1, "20260110", 7, 0, "Clara Chef", "own");
    AddNote(1, 2, "20260111", 0, 1, "Clara Chef", "all");
    AddNote(1, 3, "99991231", 0, 0, "Clara Chef", "ended");
    AddNote(1, 4, "", 0, 0, "Clara Chef", "no date");
    AddDocument(1, 1, "20260112", 7, 0, "Clara Chef");
    CIONotizen notes(db.get());
    QList<CTermin> rows;
    // With all four choices off nothing is listed, although due entries exist.
    notes.ListTermine(login, {}, &rows);
    EXPECT_TRUE(rows.isEmpty());
    // The first and the last choice bring everybody's note 2 and the user's own document 1. Note
    // 1, meant for user 7, is not covered by them. Notes 3 and 4 are for everybody but have no
    // usable date, so they stay out as well.
    notes.ListTermine(login, {true, false, false, true}, &rows);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].datum, "20260111");
    // Another's private note still counts as an appointment, with its text locked.
    EXPECT_EQ(rows[0].text, QString(21, ' ') + "- G E S P E R R T -");
    EXPECT_EQ(rows[0].titel.toStdString(), "Wiedervorlage Tessaro: Mod/");
    // AddDocument leaves the note text empty, so only the line break and the path remain.
    EXPECT_EQ(rows[1].text, "\n/srv/brief1.odt");
    // The export tells the appointments apart by their origin.
    EXPECT_EQ(std::tuple(rows[0].nr, rows[0].document), std::tuple(2, false));
    // Note 1 and document 1 of this address share a number, so nr identifies an entry only
    // together with the document flag.
    EXPECT_EQ(std::tuple(rows[1].nr, rows[1].document), std::tuple(1, true));
}

TES_DB_TEST_SUITE(FollowUpListTest);

} // namespace
