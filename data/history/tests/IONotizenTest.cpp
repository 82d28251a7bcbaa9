// The text notes that operations over many addresses leave on each address.

#include "history/IONotizen.h"
#include "testing/LookupTestFixture.h"

#include <QDate>

namespace {

// Writes notes through CIONotizen and checks the stored columns by plain SQL, so an error in
// reading notes cannot hide one in writing them. AddText and AddTextNote find the next number of
// the address themselves, while Add takes a filled CNotiz with its number set. The second argument
// of Add asks for a transaction of its own, and the last two tests show how that fits with a
// caller's transaction and with a failing insert. Column() and Text() turn an address and a note
// number into the stored values.
class IONotizenTest : public LookupTest {
protected:
    QString Column(const QString& column, int tesNr, int notizNr) {
        return Value(QStringLiteral("SELECT %1 FROM TESNOTIZ WHERE TESNR = %2 AND NOTIZNR = %3")
                         .arg(column, QString::number(tesNr), QString::number(notizNr)));
    }
    // Joins the four pieces in order. A null piece counts as empty, so the comparison does not
    // depend on how an unused piece is stored.
    QString Text(int tesNr, int notizNr) {
        QString text;
        for (const char* piece : {"NOTIZ1", "NOTIZ2", "NOTIZ3", "NOTIZ4"}) {
            const QString value = Column(piece, tesNr, notizNr);
            text += value == "<null>" ? QString() : value;
        }
        return text;
    }
    static QString Today() { return QDate::currentDate().toString("yyyyMMdd"); }
};

TEST_P(IONotizenTest, NotesAreNumberedAfterTheHighestOfTheirAddress) {
    // Address 2 starts at 7, so its next note is 8, while address 1 begins at 1: the highest
    // number is looked up for each address separately.
    Exec("INSERT INTO TESNOTIZ (TESNR, NOTIZNR, NOTIZ1) VALUES (2, 7, 'alt')");
    CIONotizen notes(db.get());
    EXPECT_TRUE(notes.AddText(1, &login, "erste"));
    EXPECT_TRUE(notes.AddText(1, &login, "zweite"));
    EXPECT_TRUE(notes.AddText(2, &login, "nach sieben"));
    EXPECT_EQ(notes.MaxNotizNr(1), 2);
    EXPECT_EQ(notes.MaxNotizNr(3), 0);
    EXPECT_EQ(Text(1, 1), "erste");
    EXPECT_EQ(Text(1, 2), "zweite");
    EXPECT_EQ(Text(2, 8), "nach sieben");

    // What every generated note carries.
    EXPECT_EQ(Column("STUFE", 1, 1), "5");
    EXPECT_EQ(Column("PRIVAT", 1, 1), "0");
    EXPECT_EQ(Column("WVUSERNR", 1, 1), "0");
    // A note without a follow-up has user 0 and this far date, which keeps it off the lists of due
    // entries.
    EXPECT_EQ(Column("VORLAGE", 1, 1), "99991231");
    EXPECT_EQ(Column("WVENDE", 1, 1), "99991231");
    EXPECT_EQ(Column("TAGDATUM", 1, 1), Today());
    EXPECT_EQ(Column("CREATEUSER", 1, 1), "Anna Admin");
    EXPECT_EQ(Column("MODIFYUSER", 1, 1), "Anna Admin");
    // The time differs from run to run, so only its length is checked.
    EXPECT_EQ(Column("CREATEDATE", 1, 1).size(), 19);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IONotizenTest, TextIsCutIntoFourPiecesOf250AndQuoted) {
    // Apostrophe and backslash test the quoting. The %1 and %2 would be replaced if the text
    // passed through a further arg call while the statement is built.
    const QString quoted = QStringLiteral("O'Neill \\ Söhne 100%1 sicher %2");
    // 250 characters fill just the first piece. The 1000 times U+00DF show that characters are
    // counted and not bytes, as each takes two in UTF-8. Of 1001 characters the last is dropped,
    // and AddText still reports success.
    const struct {
        QString text;
        QString stored;
        QStringList pieces; // lengths of NOTIZ1..4
    } cases[] = {
        {QString(250, 'a'), QString(250, 'a'), {"250", "0", "0", "0"}},
        {QString(1000, QChar(0x00DF)), QString(1000, QChar(0x00DF)), {"250", "250", "250", "250"}},
        {QString(1000, 'b') + "c", QString(1000, 'b'), {"250", "250", "250", "250"}},
        {quoted, quoted, {QString::number(quoted.size()), "0", "0", "0"}},
    };
    CIONotizen notes(db.get());
    int tesNr = 0;
    for (const auto& c : cases) {
        // A fresh address for each case, so the note to check is always number 1.
        ++tesNr;
        ASSERT_TRUE(notes.AddText(tesNr, &login, c.text));
        EXPECT_EQ(Text(tesNr, 1), c.stored) << tesNr;
        QStringList lengths;
        for (const char* piece : {"NOTIZ1", "NOTIZ2", "NOTIZ3", "NOTIZ4"}) {
            const QString value = Column(piece, tesNr, 1);
            lengths << QString::number(value == "<null>" ? 0 : value.size());
        }
        EXPECT_EQ(lengths, c.pieces) << tesNr;
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IONotizenTest, AFollowUpNeedsBothUserAndDate) {
    // Half a setting becomes due today and is not dropped: user 7 without a date, or a date with
    // user 0. The seven digits of "2027011" count as no date. Only when both are missing is there
    // no follow-up.
    const struct {
        int user;
        QString date;
        QString vorlage;
    } cases[] = {
        {0, "", "99991231"},      {7, "20270115", "20270115"}, {7, "", Today()},
        {0, "20270115", Today()}, {7, "2027011", Today()},
    };
    CIONotizen notes(db.get());
    int tesNr = 0;
    for (const auto& c : cases) {
        ++tesNr;
        ASSERT_TRUE(notes.AddTextNote(tesNr, &login, "x", c.user, c.date));
        EXPECT_EQ(Column("VORLAGE", tesNr, 1), c.vorlage) << tesNr;
        // The user is stored as given, even where the date was replaced.
        EXPECT_EQ(Column("WVUSERNR", tesNr, 1), QString::number(c.user)) << tesNr;
    }
}

TEST_P(IONotizenTest, AnOwnTransactionJoinsTheCallersAndLeavesItsEndToTheCaller) {
    CIONotizen notes(db.get());
    CNotiz note;
    note.TESNR = 1;
    note.NOTIZNR = 1;
    note.NOTIZ1 = QStringLiteral("im Auftrag");
    ASSERT_TRUE(db->BeginTrans());
    // Asks for its own transaction while the caller's is open. Add must neither commit nor end it;
    // the rollback below could not remove the note otherwise.
    EXPECT_TRUE(notes.Add(note, true));
    EXPECT_TRUE(db->IsInTransaction());
    ASSERT_TRUE(db->Rollback());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESNOTIZ"), "0");
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(IONotizenTest, AFailedInsertIsReportedAndNeverCommittedAsWritten) {
    Exec("INSERT INTO TESNOTIZ (TESNR, NOTIZNR, NOTIZ1) VALUES (1, 1, 'alt')");
    // Both ways return false. With its own transaction Add also rolls back, which raises a second
    // message that needs its own answer.
    const struct {
        bool own;
        bool result;
        QStringList answers; // the error report, then the rollback's message
    } cases[] = {
        // In the connection's state the failure reaches the caller as well.
        {false, false, {"report"}},
        {true, false, {"report", "rollback"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.own);
        CIONotizen notes(db.get());
        // The same key as the row inserted above, so the insert has to fail.
        CNotiz duplicate;
        duplicate.TESNR = 1;
        duplicate.NOTIZNR = 1;
        duplicate.NOTIZ1 = QStringLiteral("neu");
        // Messages pile up over both cases, so only the growth since this point is compared.
        const qsizetype before = Shown().size();
        for (const QString& answer : c.answers)
            services.messages.Answer(answer == "report" ? IDNO : IDOK);
        EXPECT_EQ(notes.Add(duplicate, c.own), c.result);
        EXPECT_EQ(notes.m_nRetCode, SQL_ERROR);
        EXPECT_EQ(Shown().size() - before, c.answers.size());
        if (c.own) {
            EXPECT_EQ(Shown().last(), Msg(285));
        }
        EXPECT_FALSE(db->IsInTransaction());
        // The row that was there first keeps its text.
        EXPECT_EQ(Text(1, 1), "alt");
    }
}

TES_DB_TEST_SUITE(IONotizenTest);

} // namespace
