// The notes of an address as the address sheet edits them: added under a number of their own,
// read, changed, listed, their follow-up ended and deleted.

#include "history/IONotizen.h"
#include "testing/LookupTestFixture.h"

#include <atomic>
#include <sqlext.h>
#include <thread>

namespace {

// Takes notes through their whole life in CIONotizen: added, read back, changed, listed, ended and
// deleted. The Note helper builds a filled record without a number; AddNew picks the next number
// of that address and writes it back into the record, and Read, Modify and Delete then work by
// address and number. Tests that provoke a failing write must queue the answers to the message
// boxes before the call. The last test uses two connections in two threads to check that the
// numbering holds when users write at the same time.
class NotesEditTest : public LookupTest {
protected:
    // NOTIZNR is left alone so that AddNew assigns it. The creator is fixed to Anna Admin whoever
    // is logged in, which the test with two users relies on.
    static CNotiz Note(int tesNr, const QString& text, const QString& tagDatum) {
        CNotiz note;
        note.TESNR = tesNr;
        note.NOTIZ1 = text;
        note.TAGDATUM = tagDatum;
        note.VORLAGE = QStringLiteral("20260315");
        note.WVUSERNR = 4;
        note.WVENDE = QStringLiteral("20260401");
        note.STUFE = 3;
        note.CreateUser = note.ModifyUser = QStringLiteral("Anna Admin");
        note.CreateDate = note.ModifyDate = QStringLiteral("01.03.2026 10:00:00");
        return note;
    }
};

TEST_P(NotesEditTest, AddedNotesReadBackAndChange) {
    CIONotizen notes(db.get());
    // Quote, backslash and percent sign would damage the stored text if it went into the SQL
    // unescaped.
    CNotiz first = Note(1, QStringLiteral("O'Neill \\ 100% sicher"), "20260302");
    ASSERT_TRUE(notes.AddNew(&first));
    EXPECT_EQ(first.NOTIZNR, 1);
    CNotiz second = Note(1, "zweite", "20260115");
    ASSERT_TRUE(notes.AddNew(&second));
    EXPECT_EQ(second.NOTIZNR, 2);

    CNotiz read;
    ASSERT_TRUE(notes.Read(1, 1, &read));
    EXPECT_EQ(read.NOTIZ1, first.NOTIZ1);
    EXPECT_EQ(read.VORLAGE, "20260315");
    EXPECT_EQ(read.WVUSERNR, 4);
    EXPECT_EQ(read.STUFE, 3);
    // A failed read also empties the record, so a caller cannot go on with the values of the note
    // read before.
    EXPECT_FALSE(notes.Read(1, 9, &read));
    EXPECT_EQ(read.NOTIZ1, QString());
    // Address 0 holds no note, so this read fails as well.
    EXPECT_FALSE(notes.Read(0, 1, &read));

    ASSERT_TRUE(notes.Read(1, 2, &read));
    // Modify gets a record that was read first, so the fields left untouched here are written back
    // with their stored values.
    read.NOTIZ2 = QStringLiteral("Fortsetzung");
    read.PRIVAT = 1;
    EXPECT_TRUE(notes.Modify(read));
    CNotiz changed;
    ASSERT_TRUE(notes.Read(1, 2, &changed));
    EXPECT_EQ(changed.NOTIZ1 + changed.NOTIZ2, "zweiteFortsetzung");
    EXPECT_EQ(changed.PRIVAT, 1);

    // A note copied with its number keeps it; the same number twice is refused and said so.
    CNotiz copy = Note(2, "kopiert", "20260101");
    copy.NOTIZNR = 7;
    EXPECT_TRUE(notes.AddNew(&copy));
    services.messages.Answer({IDNO, IDOK}); // the report, then the rollback
    EXPECT_FALSE(notes.AddNew(&copy));
    EXPECT_EQ(Shown().last(), Msg(285));
    // The refused insert must not leave its transaction open, and the row stored first stays as it
    // was.
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_EQ(Value("SELECT NOTIZ1 FROM TESNOTIZ WHERE TESNR = 2 AND NOTIZNR = 7"), "kopiert");

    EXPECT_TRUE(notes.Delete(first));
    EXPECT_FALSE(notes.Read(1, 1, &read));
}

TEST_P(NotesEditTest, ListsOfAnAddressGoByDayThenNumber) {
    CIONotizen notes(db.get());
    // The notes get the numbers 1 to 4 in this order. By day that makes 4, 2, then 1 and 3, which
    // share 2 March and are separated by number.
    for (const char* day : {"20260302", "20260115", "20260302", "20251231"}) {
        CNotiz note = Note(5, "n", day);
        ASSERT_TRUE(notes.AddNew(&note));
    }
    // The oldest day of all lies at another address; it would head the list if the address were
    // not filtered.
    CNotiz other = Note(6, "n", "20200101");
    ASSERT_TRUE(notes.AddNew(&other));
    // Note 2 is private, note 4 below the user's level.
    Exec("UPDATE TESNOTIZ SET PRIVAT = 1 WHERE TESNR = 5 AND NOTIZNR = 2");
    // The notes were stored with level 3, so with the login at level 2 only note 4 falls below it.
    Exec("UPDATE TESNOTIZ SET STUFE = 1 WHERE TESNR = 5 AND NOTIZNR = 4");
    login.Stufe = 2;

    QList<uint32_t> numbers;
    EXPECT_EQ(notes.ListForAdresse(5, &numbers), SQL_NO_DATA);
    EXPECT_EQ(numbers, (QList<uint32_t>{4, 2, 1, 3}));

    QStringList lines;
    QList<bool> marked;
    // Private notes and those above the user's reach are not left out but marked, so all three
    // lists stay parallel: entry i of each belongs to the same note. The numbers of the previous
    // call are replaced, not extended.
    notes.ListLines(5, login, &numbers, &lines, &marked);
    EXPECT_EQ(numbers, (QList<uint32_t>{4, 2, 1, 3}));
    EXPECT_EQ(lines, (QStringList{"31.12.2025 Anna Admin", "15.01.2026 Anna Admin",
                                  "02.03.2026 Anna Admin", "02.03.2026 Anna Admin"}));
    EXPECT_EQ(marked, (QList<bool>{true, true, false, false}));
}

TEST_P(NotesEditTest, EndFollowUpKeepsTheNoteAndReportsTheWrite) {
    CIONotizen notes(db.get());
    CNotiz note = Note(3, "Rückruf", "20260301");
    ASSERT_TRUE(notes.AddNew(&note));
    CNotiz read;
    ASSERT_TRUE(notes.Read(3, 1, &read));
    EXPECT_TRUE(notes.EndFollowUp(&read));
    CNotiz ended;
    // Reading into a fresh record shows what reached the table, not just what EndFollowUp changed
    // in memory.
    ASSERT_TRUE(notes.Read(3, 1, &ended));
    // 99991231 stands for no date. Both follow-up dates get it, while text, level and follow-up
    // user keep their values.
    EXPECT_EQ(ended.VORLAGE, "99991231");
    EXPECT_EQ(ended.WVENDE, "99991231");
    EXPECT_EQ(ended.NOTIZ1, "Rückruf");
    EXPECT_EQ(ended.STUFE, 3);
    EXPECT_EQ(ended.WVUSERNR, 4);

    // Without the table the update has to fail, so this step must come last in the test.
    Exec("DROP TABLE TESNOTIZ");
    services.messages.Answer({IDNO, IDOK}); // the report, then the rollback
    EXPECT_FALSE(notes.EndFollowUp(&read));
    EXPECT_EQ(Shown().last(), Msg(285));
    EXPECT_FALSE(db->IsInTransaction());
}

TEST_P(NotesEditTest, TwoUsersAddingNotesToOneAddressKeepBoth) {
    constexpr int kEach = 10;
    CLogIn other = login;
    other.SetVollerName(QStringLiteral("Bernd Benutzer"));
    // Each thread gets a connection of its own; the transactions of the two writers would mix on a
    // shared one.
    std::unique_ptr<CExDatabase> connections[2] = {OpenConnection(&login), OpenConnection(&other)};
    // The threads only count failures, and the main thread checks the sum after both joins.
    std::atomic<int> failed{0};
    const auto write = [&](CExDatabase* connection, const CLogIn* pLogIn) {
        CIONotizen notes(connection);
        for (int i = 0; i < kEach; ++i) {
            if (!notes.AddText(9, pLogIn, QString::number(i)))
                ++failed;
            CNotiz note = Note(9, "von Hand", "20260301");
            if (!notes.AddNew(&note))
                ++failed;
        }
    };
    std::thread first(write, connections[0].get(), &login);
    std::thread second(write, connections[1].get(), &other);
    first.join();
    second.join();
    EXPECT_EQ(failed.load(), 0);
    // Two threads times ten passes times two notes make 40. A highest number of 40 with 40 rows
    // means that no number was skipped.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESNOTIZ WHERE TESNR = 9"), QString::number(4 * kEach));
    EXPECT_EQ(Value("SELECT MAX(NOTIZNR) FROM TESNOTIZ WHERE TESNR = 9"),
              QString::number(4 * kEach));
    // Only AddText takes the creator from the login; the notes by hand carry Anna Admin in both
    // threads. So Bernd has 10 rows, not 20.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESNOTIZ WHERE CREATEUSER = 'Bernd Benutzer'"),
              QString::number(kEach));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TES_DB_TEST_SUITE(NotesEditTest);

} // namespace
