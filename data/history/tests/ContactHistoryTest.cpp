// The contact history: events for many addresses, their lists and search, comments, and the
// processes with their files.

#include "history/IOAkten.h"
#include "history/IOInfoData.h"
#include "history/IOVorgaenge.h"
#include "testing/LookupTestFixture.h"

#include <QSet>

namespace {

class ContactHistoryTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        // AddEvent writes the user number and level of the login into each row, where the tests
        // look for 7 and 3.
        login.SetUserNr(7);
        login.SetStufe(3);
        login.SetUpperFunc(QStringLiteral("UPPER"));
        login.SetLikeWildcard(QStringLiteral("%"));
        login.SetWildcard(QStringLiteral("%"));
    }
    // The index is the type number; 0 selects a type and 1 leaves it out, so a list of zeros lets
    // all types through.
    static QList<int> AllTypes() { return QList<int>(CInfoData::TypeCount, 0); }
    int Count(const QString& where) {
        return Value(QStringLiteral("SELECT COUNT(*) FROM INFODATA WHERE ") + where).toInt();
    }
};

// An event for many addresses is stored as one row per address under a shared number, and the
// lists must still show it as a single event.
TEST_P(ContactHistoryTest, OneEventForManyAddressesIsOneNumberListedAndSearchedAsOne) {
    QList<int32_t> addresses;
    for (int32_t tesNr = 1; tesNr <= 2000; ++tesNr)
        addresses << tesNr;
    CInfoData events(&login, db.get(), CTesCommonObj::NoRowLocks, 40000000);
    ASSERT_TRUE(events.AddEvent(addresses, -1, 6, QStringLiteral("O'Brien Gateway")));
    const QString nr = QString::number(events.GetNr());
    EXPECT_EQ(Count("NR = " + nr), 2000);
    // 2000 rows with 2000 different addresses mean that no address was skipped or written twice.
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT TESNR) FROM INFODATA"), "2000");
    EXPECT_EQ(Count("NR = " + nr +
                    " AND TYPE = 6 AND USERNR = 7 AND STUFE = 3 AND VORGANG = -1"
                    " AND DETAILS = 'O''Brien Gateway' AND DATUM = " +
                    db->Literal(events.GetDatum())),
              2000);
    // The stamp is year, month, day, hour, minute and second without separators, the form the list
    // turns into a readable date.
    EXPECT_EQ(events.GetDatum().size(), 14);
    EXPECT_EQ(Value("SELECT MODIFYUSER FROM INFODATA WHERE TESNR = 1999"), "Anna Admin");

    QList<CInfoDataLine> lines;
    // In List, -1 for the user and -1 for the process switch these two filters off.
    EXPECT_EQ(events.List(&lines, 1234, -1, -1, AllTypes()), SQL_NO_DATA);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].nr, events.GetNr());
    EXPECT_EQ(lines[0].userNr, 7);
    EXPECT_EQ(lines[0].type, 6);
    // Message 983 has a placeholder that takes the details of the event.
    EXPECT_EQ(lines[0].text, Msg(983, {"O'Brien Gateway"}));
    EXPECT_EQ(lines[0].process, QString());

    // The rows of all 2000 addresses fold into one line of the search.
    for (const QString& text : {QStringLiteral("*"), QStringLiteral("brien"), QString()}) {
        // Search takes user 0 for all users, unlike List with its -1. "brien" must match inside
        // "O'Brien" whatever the case, and both "*" and an empty text match everything.
        EXPECT_EQ(events.Search(&lines, text, 0, -1, AllTypes()), SQL_NO_DATA);
        ASSERT_EQ(lines.size(), 1) << text.toStdString();
        EXPECT_EQ(lines[0].nr, events.GetNr());
    }
    // The event belongs to user 7. The list still holds the line of the previous search, so the
    // empty result also shows that Search clears it.
    EXPECT_EQ(events.Search(&lines, "brien", 8, -1, AllTypes()), SQL_NO_DATA);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(ContactHistoryTest, ListsFilterByUserTypeAndProcessAndShowTheTypeTexts) {
    // Rows as other users' programs leave them: two events of one second by two users.
    Exec("INSERT INTO INFODATA (NR, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE, TESNR, TYPE,"
         " STUFE, USERNR, VORGANG, DATUM, DETAILS, KOMMENT) VALUES "
         "(100, 'A', '20260301101112', 'A', '20260301101112', 5, 5, 1, 7, -1, '20260301101112',"
         " 'ignored', ' '), "
         "(100, 'B', '20260301101112', 'B', '2026-03-01', 5, 27, 1, 8, 3, '20260301101112',"
         " 'rot', ' '), "
         "(90, 'A', '20260301090000', 'A', '20260301090000', 5, 1, 1, 7, 3, '20260301090000',"
         " '0221 123', ' ')");
    Exec("INSERT INTO VORGANG (NR, VORGANGBEZ, DETAILS) VALUES (3, 'Messe', 'Frühjahr')");
    CInfoData events(&login, db.get(), CTesCommonObj::NoRowLocks, 40000000);
    QList<CInfoDataLine> lines;
    ASSERT_EQ(events.List(&lines, 5, -1, -1, AllTypes()), SQL_NO_DATA);
    // The two events numbered 100 stay separate lines because their users differ. The higher
    // number comes first, and within it user 7 before user 8.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].text, Msg(982)); // no "%s": the details are not shown
    EXPECT_EQ(lines[0].date, "01.03.2026 10:11:12");
    EXPECT_EQ(lines[1].date, "2026-03-01"); // not 14 characters: as stored
    EXPECT_EQ(lines[1].process, "Messe");
    EXPECT_EQ(lines[2].text, Msg(978, {"0221 123"}));

    // Only index 1 is set to 0, so of the types 5, 27 and 1 just the last one passes the filter.
    QList<int> onlyPhone(CInfoData::TypeCount, 1);
    onlyPhone[1] = 0;
    const struct {
        int user;
        int process;
        QList<int> types;
        QList<int32_t> types_found;
    } cases[] = {
        {7, -1, AllTypes(), {5, 1}},
        {-1, 3, AllTypes(), {27, 1}},
        {-1, -1, onlyPhone, {1}},
        {-1, -1, QList<int>(CInfoData::TypeCount, 1), {5, 27, 1}}, // none chosen: all
    };
    for (const auto& c : cases) {
        ASSERT_EQ(events.List(&lines, 5, c.user, c.process, c.types), SQL_NO_DATA);
        // The types are collected in list order, so the comparison checks the sorting along with
        // the filter.
        QList<int32_t> found;
        for (const CInfoDataLine& line : lines)
            found << line.type;
        EXPECT_EQ(found, c.types_found) << c.user << " " << c.process;
    }

    // Found by the type text, by the process name and by the user.
    const struct {
        QString text;
        int user;
        int lines;
    } searches[] = {{"entfernt", 0, 1}, {"messe", 0, 2}, {"*", 7, 2}, {"nichts", 0, 0}};
    // "entfernt" stands in no stored row and is found through the text of the type. "messe" finds
    // the two events of process 3 by its name, and "*" with user 7 leaves the events 100 and 90.
    for (const auto& s : searches) {
        ASSERT_EQ(events.Search(&lines, s.text, s.user, -1, AllTypes()), SQL_NO_DATA);
        EXPECT_EQ(lines.size(), s.lines) << s.text.toStdString();
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

// An event number alone does not identify the writer, as two users can record in the same second,
// so UpdateComment has to select by user as well.
TEST_P(ContactHistoryTest, AUserCommentsOnlyHisOwnRowsOfAnEvent) {
    CInfoData events(&login, db.get(), CTesCommonObj::NoRowLocks, 40000000);
    ASSERT_TRUE(events.AddEvent({1, 2}, -1, 13, QString()));
    const QString nr = QString::number(events.GetNr());
    // Another user's event of the same second.
    Exec("INSERT INTO INFODATA (NR, TESNR, TYPE, STUFE, USERNR, VORGANG, DATUM, DETAILS, KOMMENT)"
         " VALUES (" +
         nr + ", 3, 1, 1, 8, -1, '20260301101112', ' ', ' ')");
    // Reading first fills the members from the stored event; the setters then change only the
    // comment and the process before both are written.
    ASSERT_EQ(events.Read(events.GetNr()), 1);
    // The apostrophe and the backslash must come back unchanged, so the text covers both
    // characters that need care in a literal.
    events.SetKomment(QStringLiteral("Rückruf bei O'Neill \\ morgen"));
    events.SetVorgang(4);
    EXPECT_TRUE(events.UpdateComment(events.GetNr()));
    // One call changes the rows of both addresses, since they share the number and the user.
    EXPECT_EQ(Count("NR = " + nr + " AND VORGANG = 4 AND USERNR = 7"), 2);
    EXPECT_EQ(Value("SELECT KOMMENT FROM INFODATA WHERE TESNR = 2"),
              QStringLiteral("Rückruf bei O'Neill \\ morgen"));
    // The row of user 8 has the same number but keeps its process and its blank comment.
    EXPECT_EQ(Value("SELECT VORGANG FROM INFODATA WHERE TESNR = 3"), "-1");
    EXPECT_EQ(Count("TESNR = 3 AND KOMMENT = ' '"), 1);

    // Nothing to record: nothing written, nothing reported.
    const int before = Count("1 = 1");
    // An empty address list counts as success, so a caller need not check for it beforehand.
    EXPECT_TRUE(events.AddEvent({}, -1, 1, "x"));
    EXPECT_EQ(Count("1 = 1"), before);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();

    // A failed insert says so.
    Exec("DROP TABLE INFODATA");
    services.messages.Answer({IDNO, IDOK}); // the driver's error, then the rollback
    EXPECT_FALSE(events.AddEvent({1}, -1, 1, "x"));
    // No answer left over means that both messages were really shown.
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(ContactHistoryTest, AddressesOfAnEventStayWithinTheUsersVisibility) {
    Exec("INSERT INTO ADRESSEN (TESNR, ADRESSE, STUFE) VALUES (1, 'A1', 1), (2, 'A2', 5), "
         "(3, 'A3', 5)");
    CInfoData events(&login, db.get(), CTesCommonObj::NoRowLocks, 40000000);
    // Address 3 has the level that the second filter admits but is not part of the event, so it
    // must not turn up in any result.
    ASSERT_TRUE(events.AddEvent({1, 2}, 9, 10, "csv"));
    // The visibility condition may come with or without a leading "and", and an empty one
    // restricts nothing.
    const struct {
        QString visible;
        QString addresses;
    } cases[] = {{"", "1,2"}, {"and STUFE >= 5", "2"}, {"STUFE < 5", "1"}};
    for (const auto& c : cases) {
        login.SetDefaultWhere(c.visible);
        // Both functions return SQL text that carries the visibility of the login, so the text is
        // built anew after each SetDefaultWhere.
        for (const QString& sql :
             {events.ListAdressenOfEvent(events.GetNr()), events.ListAdressenOfVorgang(9)}) {
            QStringList found;
            for (int tesNr = 1; tesNr <= 3; ++tesNr)
                if (Value(sql + " AND adressen.tesnr = " + QString::number(tesNr)) != "<none>")
                    found << QString::number(tesNr);
            EXPECT_EQ(found.join(','), c.addresses) << sql.toStdString();
        }
    }
}

TEST_P(ContactHistoryTest, ProcessesAndTheirFiles) {
    CIOVorgang processes(&login, db.get(), CTesCommonObj::LockRows, 5000);
    processes.SetVorgangBez("Messe");
    // A single blank stands for no details and is read back as an empty text below.
    processes.SetDetails(" ");
    const int first = processes.Add(true);
    processes.SetVorgangBez("Umzug");
    // The same object is added twice. Each Add takes the smallest free number and returns it, so
    // the empty table gives 1 and then 2.
    const int second = processes.Add(true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    ASSERT_EQ(processes.Read(1), 1);
    EXPECT_EQ(processes.GetVorgangBez(), "Messe");
    EXPECT_EQ(processes.GetDetails(), QString());

    CIOAkten files(&login, db.get(), CTesCommonObj::LockRows, 5000);
    // All three members are set on each call, because reads through the same object overwrite them
    // in between.
    const auto save = [&](int process, int tesNr, const QString& text) {
        files.SetNr(process);
        files.SetTesNr(tesNr);
        files.SetAkteBez(text);
        return files.Save();
    };
    const auto stored = [&](int process, int tesNr) {
        // The marker keeps a missing row apart from a row whose text is empty.
        return files.ReadForAdresse(process, tesNr) == 1 ? files.GetAkteBez() : QString("<none>");
    };
    EXPECT_EQ(save(2, 10, "AZ 1/26"), 2);
    EXPECT_EQ(save(2, 11, "AZ 2/26"), 2);
    // Process 2 and address 10 already have a row, so this save replaces it: the count stays 1,
    // and the row of address 11 is untouched.
    EXPECT_EQ(save(2, 10, "AZ 1/26 neu"), 2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM AKTEN WHERE NR = 2 AND TESNR = 10"), "1");
    EXPECT_EQ(stored(2, 10), "AZ 1/26 neu");
    EXPECT_EQ(stored(2, 11), "AZ 2/26");
    EXPECT_EQ(stored(1, 10), "<none>");
    EXPECT_EQ(stored(0, 10), "<none>");

    // Refused before anything is deleted.
    EXPECT_EQ(save(0, 10, "x"), -2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM AKTEN"), "2");

    // The object was last used with the key of the refused save, so the key has to be set again
    // before DeleteRow.
    files.SetNr(2);
    files.SetTesNr(11);
    EXPECT_TRUE(files.DeleteRow());
    EXPECT_EQ(stored(2, 11), "<none>");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();

    // An insert that fails keeps the row it was to replace.
    Exec("ALTER TABLE AKTEN RENAME COLUMN AKTEBEZ TO AKTEALT");
    services.messages.Answer({IDNO, IDOK});
    // The renamed column breaks only the insert, as the delete goes by the key. The failure
    // therefore comes after the old row is gone, and only the rollback can bring it back.
    EXPECT_EQ(save(2, 10, "verloren?"), -1);
    EXPECT_EQ(services.messages.Pending(), 0);
    // The former text under the new column name proves that the delete was undone with the failed
    // insert.
    EXPECT_EQ(Value("SELECT AKTEALT FROM AKTEN WHERE NR = 2 AND TESNR = 10"), "AZ 1/26 neu");
}

// Tests written with TEST_P run only for a suite that is instantiated with parameters.
TES_DB_TEST_SUITE(ContactHistoryTest);

} // namespace
