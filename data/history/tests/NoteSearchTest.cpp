// The note search of the administration programs, the quick-info texts of notes and documents,
// and the delete of every note of an address.

#include "history/IODokumente.h"
#include "history/IONotizen.h"
#include "testing/LookupTestFixture.h"

#include <sqlext.h>

namespace {

// Checks CIONotizen against a database by comparing what it lists, counts, formats and deletes
// with results worked out by hand. SetUp stores two addresses and six notes that differ in level,
// privacy and follow-up user; AddNote writes them by plain SQL, so the class under test does not
// produce its own input. The tests change the shared login before a call, because the search and
// the prefix methods take user, rights and visibility from it. The quote, backslash, accent and
// umlauts of kOdd have to survive both the SQL and the display texts.
const QString kOdd = QStringLiteral("L'Aquila \\ ´ Größe");

class NoteSearchTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // inserts would still run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // Follow-up numbers are turned into names through these rows. Number 9, used by note 5 of
        // address 1, has none, so its name comes out empty.
        Exec("INSERT INTO ADMINUSER (USERNR, VOLLERNAME) VALUES (1, 'Anna Admin'), "
             "(2, 'Otto Other'), (3, 'Ute Dritte')");
        Exec("INSERT INTO ADRESSEN (TESNR, ADRESSE, PRIVAT) VALUES (1, 'A1', 0), (2, 'A2', 1)");
        // address, number, level, private, follow-up user, part 1, part 2, day, creator
        AddNote(1, 1, 5, 0, 0, "Rechnung an " + kOdd, "", "20260301", "Anna Admin");
        AddNote(1, 2, 5, 0, 2, "Eine Rech", "nung", "20260201", "Otto Other"); // across parts
        AddNote(2, 1, 5, 0, 3, "Rechnung", "", "20260101", "Ute Dritte");      // private address
        AddNote(1, 3, 2, 0, 0, "Rechnung", "", "20250101", "Anna Admin");      // level too low
        AddNote(1, 4, 5, 1, 0, "Rechnung", "", "20260315", "Otto Other");      // private note
        AddNote(1, 5, 5, 0, 9, "Rechnung", "", "20260401", "Anna Admin");      // user gone
        // Level 3 lies between the 2 of note 3 and the 5 of the other notes, so note 3 is missing
        // from every expected list, even the administrator's.
        login.SetStufe(3);
    }
    // Texts and creator go through db->Literal, which supplies their quotes; the day is put
    // between quotes as it stands and must be plain digits in the form yyyymmdd.
    void AddNote(int tesNr, int nr, int stufe, int privat, int wvUser, const QString& n1,
                 const QString& n2, const QString& day, const QString& creator) {
        // The arg call with several strings replaces all markers in one pass, so a percent sign
        // inside a note text is not taken for a marker.
        Exec(
            QStringLiteral("INSERT INTO TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, WVUSERNR, NOTIZ1, "
                           "NOTIZ2, NOTIZ3, NOTIZ4, TAGDATUM, CREATEUSER) VALUES (%1, %2, %3, %4, "
                           "%5, %6, %7, '', '', '%8', %9)")
                .arg(QString::number(tesNr), QString::number(nr), QString::number(stufe),
                     QString::number(privat), QString::number(wvUser), db->Literal(n1),
                     db->Literal(n2), day, db->Literal(creator)));
    }
};

TEST_P(NoteSearchTest, LinesFollowLevelFollowUpVisibilityAndPrivacyRules) {
    const QString tab = QStringLiteral("\t");
    // A line is the day, three blanks, the follow-up name, a tab and the creator. Follow-up user 0
    // reads "Alle".
    const QString a = "01.03.2026   Alle" + tab + "Anna Admin";
    const QString b = "01.02.2026   Otto Other" + tab + "Otto Other";
    const QString c = "01.01.2026   Ute Dritte" + tab + "Ute Dritte";
    const QString e = "15.03.2026   Alle" + tab + "Otto Other";
    const QString f = "01.04.2026   " + tab + "Anna Admin";
    // Without administrator rights a note is found if its follow-up user is 0 or the caller: user
    // 2 gets b, a and e, but neither c (user 3) nor f (user 9). Private note e matches for its
    // creator Otto Other; for Anna Admin its text counts as empty, so "rechnung" misses it while
    // an empty search lists it. The lists run by day, but under the Informix name a (1 March)
    // precedes b (1 February), which is note number order.
    const struct {
        const char* what;
        int admin;
        int userNr;
        const char* fullName;
        const char* visible;
        const char* dbms;
        QString search;
        QStringList lines;
        QList<uint32_t> notizNrs;
        QList<uint32_t> tesNrs;
    } cases[] = {
        {"administrator",
         1,
         1,
         "Anna Admin",
         "",
         "SQLite",
         "rechnung",
         {c, b, a, e, f},
         {1, 2, 1, 4, 5},
         {2, 1, 1, 1, 1}},
        {"administrator, visible addresses, Informix order",
         1,
         1,
         "Anna Admin",
         "ADRESSEN.PRIVAT = 0",
         "INFORMIX 11",
         "RECHNUNG",
         {a, b, e, f},
         {1, 2, 4, 5},
         {1, 1, 1, 1}},
        {"user of the follow-up and creator of the private note",
         0,
         2,
         "Otto Other",
         "",
         "SQLite",
         "Rechnung",
         {b, a, e},
         {2, 1, 4},
         {1, 1, 1}},
        {"another user's private note reads empty",
         0,
         1,
         "Anna Admin",
         "",
         "SQLite",
         "rechnung",
         {a},
         {1},
         {1}},
        {"an empty search lists every visible note",
         0,
         1,
         "Anna Admin",
         "",
         "SQLite",
         "",
         {a, e},
         {1, 4},
         {1, 1}},
        {"quotes, backslash and umlauts, whatever the case",
         1,
         1,
         "Anna Admin",
         "",
         "SQLite",
         "aquila \\ ´ GRÖßE",
         {a},
         {1},
         {1}},
    };
    CIONotizen notes(db.get());
    for (const auto& t : cases) {
        login.SetAdmin(t.admin);
        login.SetUserNr(t.userNr);
        login.SetVollerName(QString::fromUtf8(t.fullName));
        login.SetDefaultWhere(QString::fromUtf8(t.visible));
        login.SetDBMS(QString::fromUtf8(t.dbms));
        // The lists start with old entries, so the comparison also fails if ListSuche appends
        // instead of replacing.
        QStringList lines{"stale"};
        QList<uint32_t> notizNrs{7}, tesNrs{7};
        // SQL_NO_DATA is the good result here: the rows were fetched up to the end.
        EXPECT_EQ(notes.ListSuche(t.search, &login, &lines, &notizNrs, &tesNrs), SQL_NO_DATA)
            << t.what;
        EXPECT_EQ(lines, t.lines) << t.what;
        EXPECT_EQ(notizNrs, t.notizNrs) << t.what;
        EXPECT_EQ(tesNrs, t.tesNrs) << t.what;
    }
    // A failed statement would have raised a message, so an empty list shows that the odd
    // characters broke no query.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(NoteSearchTest, QuickInfosNameCreatorAndModifierAndCutTheTextAt450) {
    CIONotizen notes(db.get());
    CNotiz note;
    note.CreateUser = QStringLiteral("Anna Admin");
    note.CreateDate = QStringLiteral("01.02.2026 10:00:00");
    // Blank-filled fields count as empty: the modifier line shrinks to a lone slash, and the blank
    // second part adds nothing between kOdd and the exclamation mark.
    note.ModifyUser = QStringLiteral(" ");
    note.ModifyDate = QStringLiteral(" ");
    note.NOTIZ1 = kOdd;
    note.NOTIZ2 = QStringLiteral(" ");
    note.NOTIZ3 = QStringLiteral("!");
    const QString head =
        QStringLiteral("Erstellt:     Anna Admin/01.02.2026 10:00:00\nGeändert: /");
    EXPECT_EQ(notes.CreatedText(note), head + "\n\n" + kOdd + "!");

    // The limit covers the head and the two line breaks too. The head has 56 characters, so 450 -
    // 56 - 2 leaves 392 for the text: 250 x and 142 y fill it exactly.
    const qsizetype room = 450 - head.size() - 2;
    note.NOTIZ1 = QString(250, 'x');
    note.NOTIZ2 = QString(room - 250, 'y');
    note.NOTIZ3.clear();
    EXPECT_EQ(notes.CreatedText(note), head + "\n\n" + note.NOTIZ1 + note.NOTIZ2);
    // One character more makes 451: the text is cut back to 450 and the dots come on top, so the
    // result is longer than the limit.
    note.NOTIZ3 = QStringLiteral("z");
    EXPECT_EQ(notes.CreatedText(note), head + "\n\n" + note.NOTIZ1 + note.NOTIZ2 + "...");

    // A document has one text field instead of several parts, yet its head follows the same
    // layout. Here the creator is the blank side.
    CDokument doc;
    doc.CreateUser = QStringLiteral(" ");
    doc.CreateDate = QStringLiteral(" ");
    doc.ModifyUser = QStringLiteral("Otto Other");
    doc.ModifyDate = QStringLiteral("02.02.2026 11:00:00");
    doc.NOTIZ = kOdd;
    EXPECT_EQ(CIODokumente(db.get()).CreatedText(doc),
              QStringLiteral("Erstellt:     /\nGeändert: Otto Other/02.02.2026 11:00:00\n\n") +
                  kOdd);
}

TEST_P(NoteSearchTest, DeletingTheNotesOfAnAddressLeavesTheOthers) {
    CIONotizen notes(db.get());
    // Address 1 owns five of the six notes, among them a private one and one below the user's
    // level; all of them have to go.
    EXPECT_TRUE(notes.DeleteAdresse(1));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESNOTIZ WHERE TESNR = 1"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESNOTIZ WHERE TESNR = 2"), "1");
    // The delete must close its own transaction, otherwise later statements on this connection
    // would join it.
    EXPECT_FALSE(db->IsInTransaction());
}

TEST_P(NoteSearchTest, NotesBeginningWithATextAreCountedAndDeletedWithinTheVisibility) {
    const QString de = QStringLiteral("QUALITÄTSKONTROLLE!\nDurchgeführt von: ");
    const QString en = QStringLiteral("QUALITY CONTROL!\nPerformed by: ");
    const QString odd = QStringLiteral("50%_\\ Rabatt");
    // Each case deletes rows, so the six notes are written afresh before the next one.
    const auto refill = [&] {
        Exec("DELETE FROM TESNOTIZ");
        AddNote(1, 1, 5, 0, 0, de + "Anna Admin\nBitte", "", "20260301", "Anna Admin");
        AddNote(1, 2, 5, 0, 0, en + "Anna Admin", "", "20260301", "Anna Admin");
        AddNote(2, 1, 5, 0, 0, de + "Otto Other", "", "20260301", "Otto Other");
        // Holds the German text, but not at the start, so it must outlast every case.
        AddNote(1, 3, 5, 0, 0, "Vorher " + de, "", "20260301", "Anna Admin");
        AddNote(1, 4, 5, 0, 0, odd + " bis Mai", "", "20260301", "Anna Admin");
        AddNote(1, 5, 5, 0, 0, "50xy\\ Rabatt", "", "20260301", "Anna Admin"); // wildcards
    };
    // An empty prefix is a prefix of every text; the last case requires that it counts nothing and
    // deletes nothing, while the delete still reports success. In the second case PRIVAT has to
    // mean the address column: all refilled notes have PRIVAT 0 themselves, so only address 2 can
    // bring the count from 2 down to 1.
    const struct {
        QString prefix;
        const char* visible;
        int count;
        const char* left; // TESNR/NOTIZNR of the notes left
    } cases[] = {
        {de, "", 2, "1/2 1/3 1/4 1/5"},
        {de, "PRIVAT = 0", 1, "1/2 1/3 1/4 1/5 2/1"}, // address 2 is out of sight
        {en, "", 1, "1/1 1/3 1/4 1/5 2/1"},
        {odd, "", 1, "1/1 1/2 1/3 1/5 2/1"},
        {"", "", 0, "1/1 1/2 1/3 1/4 1/5 2/1"},
    };
    CIONotizen notes(db.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix.toStdString() + " / " + c.visible);
        refill();
        login.SetDefaultWhere(QString::fromUtf8(c.visible));
        // Count comes before delete, since both must see the same rows and the delete removes
        // them.
        EXPECT_EQ(notes.CountWithPrefix(c.prefix, login), c.count);
        EXPECT_TRUE(notes.DeleteWithPrefix(c.prefix, login));
        EXPECT_FALSE(db->IsInTransaction());
        QStringList left;
        // The keys are probed in ascending order, which gives the joined string the same order as
        // the expected one.
        for (const char* key : {"1/1", "1/2", "1/3", "1/4", "1/5", "2/1"}) {
            const QStringList parts = QString::fromLatin1(key).split('/');
            if (Value(QStringLiteral("SELECT COUNT(*) FROM TESNOTIZ WHERE TESNR = %1 AND "
                                     "NOTIZNR = %2")
                          .arg(parts.at(0), parts.at(1))) == "1")
                left << key;
        }
        EXPECT_EQ(left.join(' '), c.left);
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TES_DB_TEST_SUITE(NoteSearchTest);

} // namespace
