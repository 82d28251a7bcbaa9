// The address table object: an address read back whole, the lists, the created text and the
// clipboard, the record lock and the rights on one address, the writes of the four rows and
// the deletes with their dependent rows, numbers, variants, duplicates and the quick search.

#include "address/IOAdressen.h"
#include "AddressTestFixture.h"
#include "Schema.h"
#include "address/IOAdressenColumns.h"

#include <barrier>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Fixture for the tests below. The database connection, the login, the services and helpers such
// as Exec, Value, Shown and Msg come from its bases; what it adds is a sample record, short
// readers for stored values and a way to put users into groups.
class IOAdressenTest : public AddressWriteTest {
protected:
    // An address with the texts that quoting gets wrong: umlauts, ß, apostrophes, backslashes.
    static CAdresse Sample(const QString& name, const QString& code) {
        // Reset comes first so that each field not named below has a defined content; the tests
        // compare nearly all fields with the stored row, and a leftover value would show up as a
        // difference. The code goes through StoredCode because a numeric code is stored
        // right-aligned with blanks, so "100" would not equal its stored form.
        CAdresse a;
        a.Reset();
        a.ADRESSE = CIOAdressen::StoredCode(code);
        a.NAME = name;
        a.VORNAME = QStringLiteral("Jürgen");
        a.FIRMA = QStringLiteral("O'Brien \\ Söhne");
        a.STRASSE = QStringLiteral("Hauptstraße 1");
        a.PLZ = QStringLiteral("50667");
        a.ORT = QStringLiteral("Köln");
        a.APLZ = QStringLiteral("12");
        a.VARIANTE = 2;
        a.LOKAL = 0;
        a.AMT = 7;
        a.CREATEUSER = QStringLiteral("Anna Admin");
        // The two dates differ in form on purpose of the CreatedText test: this one is digits only
        // and is shown as 02.01.2026 03:04:05, while MODIFYDATE is already in display form and
        // comes out unchanged.
        a.CREATEDATE = QStringLiteral("20260102030405");
        a.MODIFYUSER = QStringLiteral("Mia Müller");
        a.MODIFYDATE = QStringLiteral("01.02.2026 10:00:00");
        a.KOMM1 = QStringLiteral("+49 221 '0'");
        a.KOMM25 = QStringLiteral("C:\\Daten\\ä");
        a.BANK1 = QStringLiteral("Spaß\\Bank");
        a.RABATTF = 3;
        a.ZIELV = 30;
        a.SONSTIGES = QStringLiteral("x'y");
        // Two attributes far apart, so that a read which loses the later part of the attributes is
        // noticed. The tests also check 8, next to 7, to see that an attribute not set here reads
        // '0'.
        a.SetAttribute(7, QLatin1Char('1'));
        a.SetAttribute(300, QLatin1Char('1'));
        return a;
    }

    // The record is a local copy, so the number AddNew puts into it is lost to the caller; the
    // return value is the way to learn it. It is the highest number plus 1, beginning with 1 in an
    // empty table, or -1 if the write failed.
    int AddSample(CIOAdressen& table, const QString& name, const QString& code) {
        CAdresse a = Sample(name, code);
        return table.AddNew(&a, &login);
    }

    // Table and column are pasted in as they stand, so pass plain identifiers only. USERLOG can
    // hold several rows for one address; a test that has written more than one must select by the
    // action too instead of calling this.
    QString Column(const QString& table, const QString& column, int tesNr) {
        return Value(QStringLiteral("SELECT %1 FROM %2 WHERE TESNR = %3")
                         .arg(column, table, QString::number(tesNr)));
    }
    int Count(const QString& sql) { return Value(sql).toInt(); }

    // Quote yields only the inside of a literal, which is why the statement carries its own
    // apostrophes around %2. Literal, used elsewhere, brings them along. CheckRights finds the
    // group of an address's creator by this full name.
    void AddGroupUser(int nr, const QString& name, int group) {
        Exec(QStringLiteral("INSERT INTO ADMINUSER (USERNR, VOLLERNAME, GRUPPENR, AKTIVIN) VALUES "
                            "(%1, '%2', %3, 'A_________')")
                 .arg(QString::number(nr), db->Quote(name), QString::number(group)));
    }
};

// Every column field of the record, the computed and spare ones left out.
void ExpectSameAddress(const CAdresse& a, const CAdresse& b) {
    // Walks the record's own table of member pointers, so a field added there is compared without
    // a change here. EXPECT instead of ASSERT lets one run report each field that differs, by
    // name.
    for (const auto& number : CAdresse::Fields().numbers)
        EXPECT_EQ(a.*number.field, b.*number.field) << number.name;
    for (const auto& text : CAdresse::Fields().texts) {
        const QString name = QString::fromLatin1(text.name);
        if (name.startsWith('x') || name.startsWith("Reserve"))
            continue;
        // Both sides pass through StripBlanked, so a text stored as blanks and an empty one do not
        // count as a difference.
        EXPECT_EQ(StripBlanked(a.*text.field), StripBlanked(b.*text.field)) << text.name;
    }
}

TEST_P(IOAdressenTest, AddedAddressReadsBackWholeAndListsByNumberAndCode) {
    CIOAdressen table(db.get());
    CAdresse first = Sample(QStringLiteral("Weiß"), QStringLiteral("100"));
    // AddNew writes the assigned number back into the record. The whole comparison below depends
    // on that: TESNR would otherwise differ between the record written and the one read.
    ASSERT_EQ(table.AddNew(&first, &login), 1);
    EXPECT_EQ(first.TESNR, 1);
    CAdresse read;
    ASSERT_TRUE(table.Read(1, &read));
    ExpectSameAddress(read, first);
    EXPECT_EQ(read.GetAttribute(300), QLatin1Char('1'));
    EXPECT_EQ(read.GetAttribute(8), QLatin1Char('0'));
    EXPECT_EQ(Column("USERLOG", "LOGACTION", 1), "A");
    // The log keeps the address as one text, FIRMA/NAME/PLZ/ORT, with the apostrophe and the
    // backslash as they were entered.
    EXPECT_EQ(Column("USERLOG", "ANSCHRIFT", 1), "O'Brien \\ Söhne/Weiß/50667/Köln");

    EXPECT_EQ(AddSample(table, QStringLiteral("Zander"), QStringLiteral("Abc")), 2);
    // The 99 must vanish: the list functions replace what the caller's list held and do not append
    // to it.
    QList<uint32_t> numbers{99};
    QStringList codes;
    // SQL_NO_DATA is the good result here. It says that the fetch loop ran to the end of the rows,
    // whereas an error code would mean that it stopped early.
    EXPECT_EQ(table.List1(&numbers, &codes, 1), SQL_NO_DATA);
    // The numeric code stands right-aligned, so it sorts before a letter code.
    EXPECT_EQ(numbers, (QList<uint32_t>{1, 2}));
    EXPECT_EQ(codes, (QStringList{CIOAdressen::StoredCode("100"), "Abc"}));
    // Written past StoredCode, already in stored form. Address 2 now has the code 1 and address 1
    // the code 100; right-aligned, the 1 has a blank where the 100 has a digit and sorts first.
    // Order 1 therefore gives 2,1, while orders 0 and 2 do not sort by the code and still give
    // 1,2.
    Exec("UPDATE ADRESSEN SET ADRESSE = '                 1' WHERE TESNR = 2");
    for (int order : {0, 2}) {
        table.List1(&numbers, &codes, order);
        EXPECT_EQ(numbers, (QList<uint32_t>{1, 2})) << order;
    }
    table.List1(&numbers, &codes, 1);
    EXPECT_EQ(numbers, (QList<uint32_t>{2, 1}));
    EXPECT_EQ(table.ListTesNr(&numbers), SQL_NO_DATA);
    EXPECT_EQ(numbers, (QList<uint32_t>{1, 2}));

    // A missing companion row: the address cannot be read; a number below 1 is not looked up.
    Exec("DELETE FROM TESATTR WHERE TESNR = 2");
    // A failed read leaves the record emptied but with the number that was asked for, so the old
    // content from the read of address 1 must not shine through.
    EXPECT_FALSE(table.Read(2, &read));
    EXPECT_EQ(read.TESNR, 2);
    EXPECT_TRUE(StripBlanked(read.NAME).isEmpty());
    EXPECT_FALSE(table.Read(0, &read));
    EXPECT_EQ(read.TESNR, 0);
    // Read in a block, as Read reads each: the incomplete address and 0 are left out, a number
    // named twice comes once.
    QList<CAdresse> block;
    // True although two of the named numbers yield nothing: numbers left out are no failure, so a
    // caller has to look at the size of the block or at each TESNR and cannot pair results with
    // requests by position.
    ASSERT_TRUE(table.ReadBlock({2, 1, 0, 1}, &block));
    ASSERT_EQ(block.size(), 1);
    ExpectSameAddress(block[0], first);
    EXPECT_EQ(block[0].GetAttribute(300), QLatin1Char('1'));

    // An existing number: nothing written, the stored address unchanged.
    CAdresse again = Sample(QStringLiteral("Neu"), QStringLiteral("5"));
    // Two boxes come up for a refused write: the driver's report, answered No, and then the
    // message of the write itself, answered OK. Answers are used in order, so a missing or swapped
    // one would reach the wrong box.
    services.messages.Answer({IDNO, IDOK});
    EXPECT_EQ(table.Add(&again, &login, 1), -1);
    EXPECT_EQ(Shown().last(), Msg(285)) << Shown().join("|").toStdString();
    EXPECT_EQ(Column("ADRESSEN", "NAME", 1), "Weiß");
    EXPECT_EQ(Column("TESKOMM", "KOMM1", 1), "+49 221 '0'");
    // Still the rows of the two adds that succeeded. The log row belongs to the same unit as the
    // address, so a refused add leaves none behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM USERLOG"), 2);
    // The write after the refused one goes in whole, with its log row.
    ASSERT_EQ(table.Add(&again, &login, 3), 3);
    ASSERT_TRUE(table.Read(3, &read));
    ExpectSameAddress(read, again);
    EXPECT_EQ(Column("USERLOG", "LOGACTION", 3), "A");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM USERLOG"), 3);
}

// Two users each make an address, change and open the other's, and one deletes: every row of
// the log names the user who acted, never the one who made the address.
TEST_P(IOAdressenTest, EveryUserLogRowNamesTheUserWhoActed) {
    AddGroupUser(2, QStringLiteral("Bert Berater"), 2);
    // Copied from the test's login so that only the identity differs: the rights stay the same,
    // and a wrong name in the log cannot come from different rights.
    CLogIn bert = login;
    bert.SetUserNr(2);
    bert.SetVollerName(QStringLiteral("Bert Berater"));
    CIOAdressen table(db.get());
    CAdresse first = Sample(QStringLiteral("Erste"), QStringLiteral("1"));
    ASSERT_EQ(table.AddNew(&first, &login), 1);
    CAdresse second = Sample(QStringLiteral("Zweite"), QStringLiteral("2"));
    // Sample enters Anna Admin as the creator. Bert's address needs his own name there, so that in
    // the loop below the creator and the acting user differ for both addresses.
    second.CREATEUSER = QStringLiteral("Bert Berater");
    ASSERT_EQ(table.AddNew(&second, &bert), 2);

    // Each changes the other's address, then opens it.
    for (auto [user, tesNr] : {std::pair{&bert, 1}, std::pair{&login, 2}}) {
        CAdresse loaded;
        ASSERT_TRUE(table.Read(tesNr, &loaded));
        ASSERT_EQ(table.LockAdresseForUser(&loaded, user, true), 1);
        loaded.ORT = QStringLiteral("Bonn");
        ASSERT_EQ(table.Modify(loaded, user), 1);
        ASSERT_EQ(table.LockAdresseForUser(&loaded, user, false), 1);
        EXPECT_TRUE(table.WriteLog(user, loaded, QStringLiteral("R"), 99999));
    }
    ASSERT_EQ(table.DeleteList(&bert, {2}, true), 1);

    const struct {
        const char* action;
        int tesNr;
        const char* user;
    } expected[] = {
        {"A", 1, "Anna Admin"},   {"A", 2, "Bert Berater"}, {"M", 1, "Bert Berater"},
        {"R", 1, "Bert Berater"}, {"M", 2, "Anna Admin"},   {"R", 2, "Anna Admin"},
        {"D", 2, "Bert Berater"},
    };
    // Each pair of action and number occurs once in the log, so the query yields one row and Value
    // is unambiguous.
    for (const auto& row : expected)
        EXPECT_EQ(Value(QStringLiteral("SELECT CREATEUSER FROM USERLOG WHERE LOGACTION = '%1' "
                                       "AND TESNR = %2")
                            .arg(QLatin1String(row.action), QString::number(row.tesNr))),
                  QLatin1String(row.user))
            << row.action << row.tesNr;
    // Seven rows in all: two adds, two changes, two openings and one delete. A surplus row, say
    // one written by the locking, would show here and not in the loop above.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM USERLOG"), int(std::size(expected)));
}

TEST_P(IOAdressenTest, CreatedTextAndClipboard) {
    CIOAdressen table(db.get());
    CAdresse a = Sample(QStringLiteral("Weiß"), QStringLiteral("1"));
    const QString created =
        Msg(358, {"Anna Admin", "02.01.2026 03:04:05", "\n", "Mia Müller", "01.02.2026 10:00:00"});
    // The text does not depend on the database: nothing has been added yet, and all of it comes
    // from the record. The return code is 1 while nobody holds the address and turns 0 when the
    // line about the holder is appended.
    EXPECT_EQ(table.CreatedText(a), created);
    EXPECT_EQ(table.GetRetCode(), 1);
    a.SEMAPHORE = QStringLiteral("Bert O'Brien");
    a.INUSE = QStringLiteral("03.02.2026 11:12:13");
    EXPECT_EQ(table.CreatedText(a),
              created + "\n" + Msg(327, {"Bert O'Brien", "03.02.2026 11:12:13"}));
    EXPECT_EQ(table.GetRetCode(), 0);

    // The second argument decides between replacing and appending: true starts the text anew,
    // false adds to it without a separator, so the blank before "zwei" is part of the text passed.
    CIOAdressen::PutClipboardText(QStringLiteral("eins"), true);
    CIOAdressen::PutClipboardText(QStringLiteral(" zwei \\ 'ß'"), false);
    EXPECT_EQ(CIOAdressen::GetClipboardText(), "eins zwei \\ 'ß'");
    CIOAdressen::PutClipboardText(QStringLiteral("neu"), true);
    EXPECT_EQ(CIOAdressen::GetClipboardText(), "neu");

    // In diagnostic mode every read adds its statement.
    ASSERT_EQ(table.AddNew(&a, &login), 1);
    // Switched on only after the add, so that the clipboard still holds just "neu" when the reads
    // begin. The table was built before the flag was set, so the flag must be looked at with each
    // read and not once at construction.
    login.SetDebug(QStringLiteral("1"));
    CAdresse read;
    EXPECT_TRUE(table.Read(1, &read));
    EXPECT_TRUE(table.Read(1, &read));
    EXPECT_EQ(CIOAdressen::GetClipboardText().count("\n\nRead: SELECT"), 2);
    EXPECT_TRUE(CIOAdressen::GetClipboardText().startsWith("neu\n\nRead: SELECT"));
}

TEST_P(IOAdressenTest, RecordLockIsTakenRefusedHandedToTheMobileCopyAndReleased) {
    CIOAdressen table(db.get());
    ASSERT_EQ(AddSample(table, QStringLiteral("Weiß"), QStringLiteral("1")), 1);
    // Bert gets a connection of his own, since the lock has to hold between sessions and not
    // merely between two table objects. He is declared before the connection opened with his
    // address and is therefore destroyed after it.
    CLogIn bert;
    bert.SetVollerName(QStringLiteral("Bert O'Brien"));
    std::unique_ptr<CExDatabase> bertDb = OpenConnection(&bert);
    ASSERT_TRUE(bertDb);
    CIOAdressen bertsTable(bertDb.get());

    CAdresse mine;
    ASSERT_TRUE(table.Read(1, &mine));
    // Taking the lock fills SEMAPHORE and INUSE of the record as well as of the row. Modify and
    // CheckRights look at the record, so a caller must go on with this record and not with an
    // older copy.
    EXPECT_EQ(table.LockAdresseForUser(&mine, &login, true), 1);
    EXPECT_EQ(mine.SEMAPHORE, "Anna Admin");
    EXPECT_EQ(Column("ADRESSEN", "SEMAPHORE", 1), "Anna Admin");
    EXPECT_EQ(Column("ADRESSEN", "INUSE", 1), mine.INUSE);
    // Taking it twice fails.
    EXPECT_EQ(table.LockAdresseForUser(&mine, &login, true), 0);

    CAdresse his;
    ASSERT_TRUE(bertsTable.Read(1, &his));
    QString holder;
    // The refusal names the present holder through the last argument, which may be left out as in
    // the call after it. Releasing is refused in the same way to anyone but the holder, so Anna's
    // lock survives both calls.
    EXPECT_EQ(bertsTable.LockAdresse(&his, "Bert O'Brien", true, &holder), 0);
    EXPECT_EQ(holder, "Anna Admin");
    EXPECT_EQ(bertsTable.LockAdresse(&his, "Bert O'Brien", false), 0);
    EXPECT_EQ(Column("ADRESSEN", "SEMAPHORE", 1), "Anna Admin");

    // The user's own lock goes over to his mobile copy; his rights stay.
    login.SetMobilSemaphore(QStringLiteral("MOB1AnnaAdmin"));
    EXPECT_EQ(table.LockAdresseMobil(&mine, &login, true), 1);
    EXPECT_EQ(Column("ADRESSEN", "SEMAPHORE", 1), "MOB1AnnaAdmin");
    // The row no longer holds the user's full name, yet this is no foreign lock: CheckRights also
    // accepts the holder name that the login carries for its mobile copy.
    EXPECT_EQ(table.CheckRights(&login, mine), CIOAdressen::MayChange);
    QList<uint32_t> locked;
    table.ListLocked(&locked, QStringLiteral("MOB1AnnaAdmin"));
    EXPECT_EQ(locked, QList<uint32_t>{1});
    EXPECT_EQ(table.LockAdresseMobil(&mine, &login, false), 1);
    EXPECT_EQ(StripBlanked(Column("ADRESSEN", "SEMAPHORE", 1)), "");

    // A holder with an apostrophe is written and found as it is.
    EXPECT_EQ(bertsTable.LockAdresse(&his, "Bert O'Brien", true), 1);
    table.ListLocked(&locked, QStringLiteral("Bert O'Brien"));
    EXPECT_EQ(locked, QList<uint32_t>{1});
    // Anna's record is out of date by now, as Bert has taken the lock since. The release still
    // fails, because the holder in the row decides.
    EXPECT_EQ(table.LockAdresseForUser(&mine, &login, false), 0);
    EXPECT_EQ(bertsTable.LockAdresse(&his, "Bert O'Brien", false), 1);
    EXPECT_TRUE(StripBlanked(his.SEMAPHORE).isEmpty());

    EXPECT_EQ(table.Lock(login.GetVollerName()), 1);
    EXPECT_EQ(table.Unlock(login.GetVollerName()), 1);
    // Refused locks are told by the return value alone; a message is left to the caller. Any box
    // here would mean that a refusal was treated as a database error.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IOAdressenTest, TwoUsersRacingForOneAddressNeverBothWin) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "SQLite refuses a second writer at once instead of making it wait";
    constexpr int kAddresses = 15;
    CIOAdressen table(db.get());
    for (int i = 1; i <= kAddresses; ++i)
        ASSERT_EQ(AddSample(table, QStringLiteral("N%1").arg(i), QString::number(i)), i);
    // Each thread gets its own login and its own connection, so the two share no session and their
    // statements really meet in the database server.
    CLogIn anna = login;
    CLogIn bert;
    bert.SetVollerName(QStringLiteral("Bert Busy"));
    std::unique_ptr<CExDatabase> annaDb = OpenConnection(&anna);
    std::unique_ptr<CExDatabase> bertDb = OpenConnection(&bert);
    ASSERT_TRUE(annaDb && bertDb);
    // The barrier is used again in each round, which brings both threads to the same address at
    // the same time. Both must run the same number of rounds: a thread that left its loop early
    // would keep the other waiting for good.
    std::barrier start(2);
    // One row for each thread, indexed by address number, so element 0 stays unused. Neither
    // thread touches the other's row, and the results are read only after both joins, so no lock
    // is needed.
    int wins[2][kAddresses + 1] = {};
    auto race = [&](CExDatabase* pDB, const QString& holder, int* won) {
        CIOAdressen mine(pDB);
        for (int i = 1; i <= kAddresses; ++i) {
            CAdresse a;
            // Only the number is filled in. The lock is decided by the stored row at the moment of
            // the update, not by a holder read earlier; a check of the record first and a write
            // after it would let both threads through.
            a.TESNR = i;
            start.arrive_and_wait();
            won[i] = mine.LockAdresse(&a, holder, true);
        }
    };
    std::thread first(race, annaDb.get(), QStringLiteral("Anna Admin"), wins[0]);
    std::thread second(race, bertDb.get(), QStringLiteral("Bert Busy"), wins[1]);
    first.join();
    second.join();
    for (int i = 1; i <= kAddresses; ++i) {
        // A sum of 2 would mean that both believe they hold the address, 0 that each turned the
        // other away. The row must also name the one who was told that he won.
        EXPECT_EQ(wins[0][i] + wins[1][i], 1) << "address " << i;
        EXPECT_EQ(Column("ADRESSEN", "SEMAPHORE", i), wins[0][i] ? "Anna Admin" : "Bert Busy");
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IOAdressenTest, CheckRightsByLockFunctionsLocalFlagAndAttribute) {
    // CheckRights compares the group of the user with that of the address's creator. Anna and Gerd
    // share group 2 and Olga is in group 3, which gives the table below one creator inside the
    // group and one outside.
    AddGroupUser(1, QStringLiteral("Anna Admin"), 2);
    AddGroupUser(2, QStringLiteral("Gerd Gleich"), 2);
    AddGroupUser(3, QStringLiteral("Olga Other"), 3);
    // Codes in the last column: 0 may change, 1 held by another, 2 local, 3 attribute set that
    // must not be, 4 attribute missing that must be there, 5 no right 70. Example: in the last
    // case LOKAL is 1 and the creator is in another group, which alone would give 2, but the
    // attribute restriction is asked in its place and gives 4.
    const struct Case {
        const char* what;
        bool admin;
        int no70, no160, no169; // 1: that function right is denied
        const char* felder;
        const char* holder;
        int lokal;
        const char* creator;
        int attrKind; // the user's restriction on attribute 7
        bool hasAttr;
        int code;
    } cases[] = {
        {"free address", false, 0, 0, 0, "1", "", 0, "Olga Other", 0, false, 0},
        {"another holder", false, 0, 0, 0, "1", "Bert Busy", 0, "Olga Other", 0, false, 1},
        {"own mobile copy", false, 0, 0, 0, "1", "MOB1AnnaAdmin", 0, "Olga Other", 0, false, 0},
        {"no right 70", false, 1, 0, 0, "1", "", 0, "Olga Other", 0, false, 5},
        {"empty field rights check all", false, 0, 0, 0, "", "Bert Busy", 0, "Olga", 0, false, 1},
        {"admin: local and attribute ignored", true, 0, 1, 1, "1", "", 1, "Olga Other", 2, true, 0},
        {"admin without 70", true, 1, 0, 0, "1", "", 0, "Olga Other", 0, false, 5},
        {"local, creator only, same group", false, 0, 0, 1, "1", "", 1, "Gerd Gleich", 0, false, 2},
        {"local, group, same group", false, 0, 1, 1, "1", "", 1, "Gerd Gleich", 0, false, 0},
        {"local, group, other group", false, 0, 1, 1, "1", "", 1, "Olga Other", 0, false, 2},
        {"local, own address", false, 0, 0, 1, "1", "", 1, "Anna Admin", 0, false, 0},
        {"local may be overridden", false, 0, 1, 0, "1", "", 1, "Olga Other", 0, false, 0},
        {"kind 2, attribute set", false, 0, 0, 0, "1", "", 0, "Olga Other", 2, true, 3},
        {"kind 2, attribute not set", false, 0, 0, 0, "1", "", 0, "Olga Other", 2, false, 0},
        {"kind 3, attribute missing", false, 0, 0, 0, "1", "", 0, "Olga Other", 3, false, 4},
        {"kind 3, attribute set", false, 0, 0, 0, "1", "", 0, "Olga Other", 3, true, 0},
        {"attribute replaces local", false, 0, 1, 1, "1", "", 1, "Olga Other", 3, false, 4},
    };
    CIOAdressen table(db.get());
    for (const Case& c : cases) {
        // A fresh copy for each case, so that no right or restriction set for one case carries
        // over to the next.
        CLogIn user = login;
        user.SetAdmin(c.admin ? 1 : 0);
        user.SetMobilSemaphore(QStringLiteral("MOB1AnnaAdmin"));
        // One character for each function right, '1' for granted, and the number of the right is
        // directly the index. The rows deny 70, 160 and 169 singly or together, so the string has
        // to reach beyond 169.
        QString functions(250, QLatin1Char('1'));
        if (c.no70)
            functions[70] = QLatin1Char('0');
        if (c.no160)
            functions[160] = QLatin1Char('0');
        if (c.no169)
            functions[169] = QLatin1Char('0');
        user.SetFunktionen(functions);
        user.SetFelder(QString::fromLatin1(c.felder));
        user.SetBenutzerAttribut(c.attrKind ? 7 : 0);
        user.SetBAttrArt(c.attrKind);
        CAdresse a = Sample(QStringLiteral("X"), QStringLiteral("1"));
        a.SEMAPHORE = QString::fromLatin1(c.holder);
        a.LOKAL = c.lokal;
        a.CREATEUSER = QString::fromLatin1(c.creator);
        // Set in both directions, because Sample has already switched attribute 7 on; without the
        // '0' the cases about a missing attribute would test a set one.
        a.SetAttribute(7, c.hasAttr ? QLatin1Char('1') : QLatin1Char('0'));
        EXPECT_EQ(table.CheckRights(&user, a), c.code) << c.what;
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IOAdressenTest, EveryColumnOfTheFourRowsSurvivesAReadAndARewrite) {
    // Every column the schema gives the four rows, each with a value of its own as wide as the
    // column, stored by plain statements: a column the read leaves out would be written back
    // empty by every save that reads the address first.
    CAdresse stored;
    stored.Reset();
    stored.TESNR = 1;
    // Counts the columns across all four tables, so each column gets its own value and two columns
    // exchanged in a statement would be noticed.
    int k = 0;
    for (const char* table : {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR"}) {
        SCOPED_TRACE(table);
        const SchemaTable* schema = Schema::Builtin().Table(QString::fromLatin1(table));
        ASSERT_NE(schema, nullptr);
        QStringList columns, values;
        for (const SchemaColumn& column : schema->columns) {
            columns << column.name;
            // The key is the same in each of the four rows, as TESNR is what ties them to one
            // address.
            if (column.name == QLatin1String("TESNR")) {
                values << QStringLiteral("1");
                continue;
            }
            const AdressenColumns::Field field = AdressenColumns::FieldOf(column.name);
            // A column of the schema that has no field in the record stops the test here. This is
            // what reminds whoever extends the schema to extend the record and its column table
            // too.
            ASSERT_TRUE(field.number || field.text) << column.name.toStdString();
            ++k;
            if (field.number) {
                stored.*field.number = 100 + k;
                values << QString::number(100 + k);
                continue;
            }
            ASSERT_EQ(field.width, column.width) << column.name.toStdString();
            // The lock is the user's, so that the address may be written back.
            QString text = QString::number(k) + QStringLiteral("ä'\\") + column.name;
            // Pads with the last digit of k up to the column's width, and the cut below trims what
            // is too long. For k = 12 and a column NAME the text begins 12ä'\NAME and goes on with
            // 2s; a column only four wide would keep 12ä'.
            while (text.size() < column.width)
                text += QString::number(k % 10);
            stored.*field.text = column.name == QLatin1String("SEMAPHORE")
                                     ? login.GetVollerName()
                                     : text.left(column.width);
            values << db->Literal(stored.*field.text);
        }
        Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(QString::fromLatin1(table), columns.join(QStringLiteral(", ")),
                      values.join(QStringLiteral(", "))));
    }

    CIOAdressen table(db.get());
    CAdresse read;
    ASSERT_TRUE(table.Read(1, &read));
    ExpectSameAddress(read, stored);
    // Writes back exactly what was read. The second comparison then fails for a column that the
    // update leaves out or changes, where the first one covers the read alone.
    ASSERT_EQ(table.Modify(read, &login), 1);
    CAdresse again;
    ASSERT_TRUE(table.Read(1, &again));
    ExpectSameAddress(again, stored);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IOAdressenTest, FailingCompanionStatementLeavesTheStoredAddressUnchanged) {
    CIOAdressen table(db.get());
    ASSERT_EQ(AddSample(table, QStringLiteral("Weiß"), QStringLiteral("1")), 1);
    CAdresse a;
    ASSERT_TRUE(table.Read(1, &a));
    EXPECT_EQ(a.APLZ, "12");

    // Not locked by the user: refused before any statement.
    services.messages.Answer(IDOK);
    // The record just read has no holder, so one message and one answer are enough: no statement
    // runs and no driver report comes first.
    EXPECT_EQ(table.Modify(a, &login), 0);
    EXPECT_EQ(Shown().last(), Msg(326));

    ASSERT_EQ(table.LockAdresseForUser(&a, &login, true), 1);
    a.NAME = QStringLiteral("Geändert");
    a.KOMM1 = QStringLiteral("neu");
    EXPECT_EQ(table.Modify(a, &login), 1);
    EXPECT_EQ(Column("ADRESSEN", "NAME", 1), "Geändert");
    EXPECT_EQ(Column("ADRESSEN", "APLZ", 1), "12");
    // Saving does not release the lock. The user keeps the address until he lets it go, so the
    // second change below needs no new lock.
    EXPECT_EQ(Column("ADRESSEN", "SEMAPHORE", 1), "Anna Admin");
    EXPECT_EQ(Value("SELECT LOGACTION FROM USERLOG WHERE LOGNR = 0"), "M");

    // The last of the four statements fails: none of them stays.
    Exec("DROP TABLE TESATTR");
    // With TESATTR gone, the statements for the other tables can still succeed before the last one
    // fails. Name and KOMM1 lie in two different tables, so the checks below show that both were
    // taken back.
    a.NAME = QStringLiteral("Nochmal");
    a.KOMM1 = QStringLiteral("weg");
    services.messages.Answer({IDNO, IDOK});
    EXPECT_EQ(table.Modify(a, &login), 0);
    EXPECT_EQ(Shown().last(), Msg(285)) << Shown().join("|").toStdString();
    EXPECT_EQ(Column("ADRESSEN", "NAME", 1), "Geändert");
    EXPECT_EQ(Column("TESKOMM", "KOMM1", 1), "neu");

    services.messages.Answer({IDNO, IDOK});
    CAdresse added = Sample(QStringLiteral("Neu"), QStringLiteral("2"));
    // A failed add is told by -1, a failed change by 0, so the two results cannot be tested alike.
    EXPECT_EQ(table.AddNew(&added, &login), -1);
    // Under a given number too (PostgreSQL writes that in one text, without a transaction
    // of ours around it).
    services.messages.Answer({IDNO, IDOK});
    EXPECT_EQ(table.Add(&added, &login, 7), -1);
    EXPECT_EQ(Shown().last(), Msg(285)) << Shown().join("|").toStdString();
    // A transaction left open by the failure would swallow the next writes of this connection, so
    // each way out has to end it.
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ADRESSEN"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TESKOMM"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TESBANK"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM USERLOG WHERE LOGACTION = 'A'"), 1);
}

// PostgreSQL keeps an Add's statements prepared in the connection's session. A session that
// lost them (one or all), a connection opened anew and a lost one inside the caller's
// transaction: each Add after it is written whole, with its log row, or refused whole.
TEST_P(IOAdressenTest, AnAddIsWrittenWholeWhateverTheSessionStillHoldsPrepared) {
    CIOAdressen table(db.get());
    CAdresse a = Sample(QStringLiteral("Weiß"), QStringLiteral("1"));
    // This first add also leaves the statements prepared on PostgreSQL. The DEALLOCATE in the
    // first case needs that, since naming a statement the session does not hold is itself an error
    // there.
    ASSERT_EQ(table.Add(&a, &login, 1), 1);
    // On the other databases the two DEALLOCATE cases reset nothing and are plain adds; opening
    // the connection anew applies to each database.
    const bool server = Kind() == TestBackend::PostgreSQL;
    const struct {
        const char* what;
        std::function<void()> reset;
    } cases[] = {
        {"one statement deallocated",
         [&] {
             if (server)
                 Exec("DEALLOCATE tes_add_teskomm");
         }},
        {"every statement deallocated",
         [&] {
             if (server)
                 Exec("DEALLOCATE ALL");
         }},
        {"connection opened anew",
         [&] { ASSERT_TRUE(db->OpenEx(ConnectString(), CDatabase::noOdbcDialog)); }},
    };
    int nr = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.reset();
        // Address 1 exists, so the three cases use 2, 3 and 4. The number is raised here, before
        // the add below reads it.
        CAdresse added = Sample(QStringLiteral("Zander"), QString::number(++nr));
        ASSERT_EQ(table.Add(&added, &login, nr), nr) << Shown().join("|").toStdString();
        CAdresse read;
        ASSERT_TRUE(table.Read(nr, &read));
        ExpectSameAddress(read, added);
        EXPECT_EQ(Column("USERLOG", "LOGACTION", nr), "A");
    }
    // Outside a caller's transaction the loss is made good without a word: the adds succeed and no
    // box appears.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();

    // Inside the caller's transaction the lost statement fails the Add, reported; the caller
    // rolls back, and the next Add prepares them again.
    if (server) {
        // Inside a transaction the add cannot recover by itself, because PostgreSQL refuses
        // further statements after an error until the transaction is rolled back. That rollback
        // belongs to the caller who began it; the add only reports, in a single box, and returns
        // -1.
        ASSERT_TRUE(db->BeginTrans());
        Exec("DEALLOCATE tes_add_adressen");
        services.messages.Answer(IDNO);
        CAdresse refused = Sample(QStringLiteral("Neu"), QStringLiteral("9"));
        EXPECT_EQ(table.Add(&refused, &login, 9), -1);
        EXPECT_EQ(Shown().size(), 1) << Shown().join("|").toStdString();
        EXPECT_TRUE(db->Rollback());
        ASSERT_EQ(table.Add(&refused, &login, 9), 9) << Shown().join("|").toStdString();
    }
    // Four addresses from the first add and the three cases, on PostgreSQL one more for number 9,
    // which was written at the second attempt.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ADRESSEN"), server ? 5 : 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TESKOMM"), server ? 5 : 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM USERLOG WHERE LOGACTION = 'A'"), server ? 5 : 4);

    // An Add under a number already taken is refused whole: the driver's report and the
    // write's message, the stored address and its log row as they were; the next Add is
    // written whole.
    const qsizetype shown = Shown().size();
    services.messages.Answer({IDNO, IDOK});
    CAdresse taken = Sample(QStringLiteral("Doppelt"), QStringLiteral("x"));
    EXPECT_EQ(table.Add(&taken, &login, 2), -1);
    EXPECT_EQ(Shown().size(), shown + 2) << Shown().join("|").toStdString();
    EXPECT_EQ(Shown().last(), Msg(285));
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_EQ(Column("ADRESSEN", "NAME", 2), "Zander");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM USERLOG WHERE TESNR = 2"), 1);
    CAdresse after = Sample(QStringLiteral("Danach"), QStringLiteral("y"));
    // The number leaves a gap after the ones in use: Add takes any free number and need not
    // continue the sequence.
    ASSERT_EQ(table.Add(&after, &login, 30), 30) << Shown().join("|").toStdString();
    CAdresse read;
    ASSERT_TRUE(table.Read(30, &read));
    ExpectSameAddress(read, after);
    EXPECT_EQ(Column("USERLOG", "LOGACTION", 30), "A");
}

// What the recognizer carries in from the clipboard: a NUL ends the text as stored, and
// characters of two UTF-16 units count one each against the width, on the way in and out.
TEST_P(IOAdressenTest, TextsAreStoredCleanAndCountedInCharacters) {
    CIOAdressen table(db.get());
    // One character outside the basic plane, stored in a QString as two units. With the 'a' in
    // front, each pair in the name starts at an odd position, so a cut at an even number of units
    // would split one. The name has 21 characters but 41 units.
    const QString smile = QString::fromUtf8("😀");
    const QString wide = QLatin1Char('a') + smile.repeated(20);
    CAdresse a = Sample(wide, QStringLiteral("1"));
    // Exactly as many characters as the column is wide and twice as many units; a width check that
    // counted units would refuse it.
    a.VORNAME = smile.repeated(CAdresse::VORNAMEWidth);
    a.FIRMA = QStringLiteral("M") + QChar(0) + QStringLiteral("ller");
    // Too long only behind the NUL, which is never written.
    a.KOMM2 = QStringLiteral("x") + QChar(0) + QString(500, QLatin1Char('y'));
    ASSERT_EQ(table.AddNew(&a, &login), 1) << Shown().join("|").toStdString();
    EXPECT_EQ(Column("ADRESSEN", "FIRMA", 1), "M");
    EXPECT_EQ(Column("TESKOMM", "KOMM2", 1), "x");

    CAdresse read;
    ASSERT_TRUE(table.Read(1, &read));
    EXPECT_EQ(read.NAME, wide);
    EXPECT_EQ(read.VORNAME, smile.repeated(CAdresse::VORNAMEWidth));
    // A save of other fields writes the texts back as they were read.
    ASSERT_EQ(table.LockAdresseForUser(&read, &login, true), 1);
    read.ORT = QStringLiteral("Bonn");
    // The change has to cut at the NUL just as the add did, since it builds its texts from the
    // record again.
    read.NAME2 = QStringLiteral("N") + QChar(0) + QStringLiteral("2");
    ASSERT_EQ(table.Modify(read, &login), 1) << Shown().join("|").toStdString();
    EXPECT_EQ(Column("ADRESSEN", "NAME", 1), wide);
    EXPECT_EQ(Column("ADRESSEN", "VORNAME", 1), smile.repeated(CAdresse::VORNAMEWidth));
    EXPECT_EQ(Column("ADRESSEN", "NAME2", 1), "N");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

// Fields set directly, past their setters: SQLite would keep the whole text, the servers refuse
// the statement. Either write stops before its first statement, on every database alike.
TEST_P(IOAdressenTest, ATextLongerThanItsColumnIsRefusedBeforeAnythingIsWritten) {
    CIOAdressen table(db.get());
    ASSERT_EQ(AddSample(table, QStringLiteral("Weiß"), QStringLiteral("1")), 1);
    CAdresse stored;
    ASSERT_TRUE(table.Read(1, &stored));
    // The lock is taken so that the changes below pass the check of the holder; otherwise Modify
    // would refuse for that reason and the length would never be looked at.
    ASSERT_EQ(table.LockAdresseForUser(&stored, &login, true), 1);
    struct Case {
        const char* table;
        const char* column;
        QString CAdresse::*field;
        QString text;
        int length; // in characters
        int width;
    } cases[] = {
        {"ADRESSEN", "NAME", &CAdresse::NAME, QString(5000, QLatin1Char('x')), 5000,
         CAdresse::NAMEWidth},
        {"TESKOMM", "KOMM25", &CAdresse::KOMM25, QString::fromUtf8("😀").repeated(151), 151,
         CAdresse::KOMM25Width},
        {"TESBANK", "SONSTIGES", &CAdresse::SONSTIGES, QString(19, QLatin1Char('z')), 19,
         CAdresse::SONSTIGESWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // The message names the column, the width allowed and the length found. The length is in
        // characters: the KOMM25 case counts 151, although its text has 302 units.
        const QString refusal = Msg(1085, {QString::fromLatin1(c.column), QString::number(c.width),
                                           QString::number(c.length)});
        CAdresse added = Sample(QStringLiteral("Neu"), QStringLiteral("2"));
        added.*c.field = c.text;
        qsizetype shown = Shown().size();
        services.messages.Answer(IDOK);
        // One answer suffices and one box is expected. If the statement had been sent, the
        // driver's report would come in addition on a server that refuses the text.
        EXPECT_EQ(table.AddNew(&added, &login), -1);
        EXPECT_EQ(Shown().mid(shown), QStringList{refusal});

        CAdresse changed = stored;
        // A valid change in the first table beside the text that is too long. In the TESKOMM and
        // TESBANK cases it would be stored if the rows were checked one after the other while
        // writing; the check after the loop shows that it was not.
        changed.NAME2 = QStringLiteral("geändert");
        changed.*c.field = c.text;
        shown = Shown().size();
        services.messages.Answer(IDOK);
        EXPECT_EQ(table.Modify(changed, &login), 0);
        EXPECT_EQ(Shown().mid(shown), QStringList{refusal});
        EXPECT_EQ(Column(c.table, c.column, 1), stored.*c.field);
    }
    EXPECT_NE(Column("ADRESSEN", "NAME2", 1), "geändert");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ADRESSEN"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TESKOMM"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TESBANK"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM USERLOG"), 1);
}

TEST_P(IOAdressenTest, DeleteCancelledHalfwayRemovesOnlyTheDeletedWithTheirRows) {
    CIOAdressen table(db.get());
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(AddSample(table, QStringLiteral("N%1").arg(i), QString::number(i)), i);
    // Two obstacles of different kinds: address 2 is held by another user and address 3 carries an
    // external lock. Both must be passed over without stopping the run.
    Exec("UPDATE ADRESSEN SET SEMAPHORE = 'Bert Busy' WHERE TESNR = 2");
    Exec("UPDATE ADRESSEN SET EXTLOCKS = 'X' WHERE TESNR = 3");
    login.SetDatenschutz(1);
    // The tables that name the address by TESNR. The first three get their rows from the add, the
    // others in the loop below. Gifts and links are counted apart because they name an address in
    // either of two columns.
    const QStringList dependents = {"TESKOMM",  "TESBANK",    "TESATTR",    "TESNOTIZ",
                                    "TESDOKS",  "SAMMELPOOL", "TEMPPOOL",   "PELLFORM",
                                    "INFODATA", "AKTEN",      "DATENSCHUTZ"};
    for (int i = 1; i <= 5; ++i) {
        const QString n = QString::number(i);
        Exec(QStringLiteral("INSERT INTO TESNOTIZ (TESNR, NOTIZNR) VALUES (%1, 1)").arg(n));
        Exec(QStringLiteral("INSERT INTO TESDOKS (TESNR, DOKNR) VALUES (%1, 1)").arg(n));
        Exec(QStringLiteral("INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES (1, %1)").arg(n));
        Exec(QStringLiteral("INSERT INTO TEMPPOOL (TESNR, USERNR) VALUES (%1, 1)").arg(n));
        Exec(QStringLiteral("INSERT INTO PELLFORM (TESNR, USERNR) VALUES (%1, 1)").arg(n));
        Exec(QStringLiteral("INSERT INTO INFODATA (NR, TESNR, USERNR) VALUES (%1, %1, 1)").arg(n));
        Exec(QStringLiteral("INSERT INTO AKTEN (NR, TESNR) VALUES (1, %1)").arg(n));
        Exec(
            QStringLiteral("INSERT INTO DATENSCHUTZ (NR, TESNR, FELDNR) VALUES (1, %1, 1)").arg(n));
        // Two gifts for each address, one with it in STESNR and one with it in ETESNR, numbered 10
        // and 11 for address 1 up to 50 and 51 for address 5. The other side is 9, which is not in
        // the list to delete, so each row goes or stays with one address only.
        Exec(QStringLiteral("INSERT INTO GVTESARTIKEL (NR, STESNR, ETESNR) VALUES (%1, %2, 9)")
                 .arg(QString::number(i * 10), n));
        Exec(QStringLiteral("INSERT INTO GVTESARTIKEL (NR, STESNR, ETESNR) VALUES (%1, 9, %2)")
                 .arg(QString::number(i * 10 + 1), n));
        // A link from the address and one to it.
        Exec(QStringLiteral("INSERT INTO TESLINKS (NR, LTESNR) VALUES (%1, 9)").arg(n));
        Exec(QStringLiteral("INSERT INTO TESLINKS (NR, LTESNR) VALUES (9, %1)").arg(n));
    }
    const qsizetype logRows = Count("SELECT COUNT(*) FROM USERLOG");

    // Yes to both questions, the report; the user cancels before the fifth address.
    services.messages.Answer({IDYES, IDYES, IDOK});
    // The window is asked once before each address: 1 is deleted, 2 and 3 are passed over, 4 is
    // deleted, and the fifth request cancels before address 5. What was deleted up to then stays
    // deleted.
    services.progress.CancelAtPump(5);
    QList<uint32_t> deleted;
    // The 1 is no count, as two addresses go. It says that the delete was carried out, against 0
    // when the user declines; the numbers really deleted stand in the last argument.
    EXPECT_EQ(table.DeleteListAsk(&login, {1, 2, 3, 4, 5}, &deleted), 1);
    EXPECT_EQ(deleted, (QList<uint32_t>{1, 4}));
    ASSERT_EQ(Shown().size(), 3);
    EXPECT_EQ(Shown().at(0), Msg(696, {"5"}));
    EXPECT_EQ(Shown().at(1), Msg(1046) + Msg(696, {"5"}));
    EXPECT_EQ(Shown().at(2), Msg(367, {"2", "5", "1"}));
    ASSERT_EQ(services.progress.Windows().size(), 1);
    EXPECT_EQ(services.progress.Windows().at(0).title, Msg(393));

    for (int i = 1; i <= 5; ++i) {
        const bool gone = i == 1 || i == 4;
        const QString n = QString::number(i);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ADRESSEN WHERE TESNR = " + n), gone ? 0 : 1) << i;
        for (const QString& t : dependents)
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TESNR = %2").arg(t, n)),
                      gone ? 0 : 1)
                << t.toStdString() << " " << i;
        // A surviving address must keep both of its gifts, and a deleted one must lose the gift it
        // gave as well as the one it received.
        EXPECT_EQ(
            Count("SELECT COUNT(*) FROM GVTESARTIKEL WHERE STESNR = " + n + " OR ETESNR = " + n),
            gone ? 0 : 2)
            << i;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM TESLINKS WHERE NR = " + n + " OR LTESNR = " + n),
                  gone ? 0 : 2)
            << i;
    }
    // Two new rows, one for each address deleted; an address that was passed over leaves no trace
    // in the log.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM USERLOG"), logRows + 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM USERLOG WHERE LOGACTION = 'D' AND TESNR IN (1, 4) AND "
                    "CREATEUSER = 'Anna Admin'"),
              2);

    // No to the first question: nothing happens.
    services.messages.Answer(IDNO);
    EXPECT_EQ(table.DeleteListAsk(&login, {5}, &deleted), 0);
    EXPECT_EQ(Shown().last(), Msg(697));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ADRESSEN WHERE TESNR = 5"), 1);
    // Silent: no box, no window.
    EXPECT_EQ(table.DeleteList(&login, {5}, true, &deleted), 1);
    // The list is filled anew by each call: only 5, without the 1 and 4 from before. The window
    // counted below is still the one from the first run.
    EXPECT_EQ(deleted, QList<uint32_t>{5});
    EXPECT_EQ(services.progress.Windows().size(), 1);
}

TEST_P(IOAdressenTest, NumbersCodesAndVariants) {
    CIOAdressen table(db.get());
    EXPECT_EQ(table.MaxTesNr(), 0);
    EXPECT_EQ(table.FindNewAdresse(QString(), false), "1");
    EXPECT_EQ(table.FindNewAdresse(QStringLiteral(" 42 "), true), "42");
    EXPECT_EQ(table.FindOrgTesNr(QStringLiteral("42")), 0);

    ASSERT_EQ(AddSample(table, QStringLiteral("Weiß"), QStringLiteral("42")), 1);
    ASSERT_EQ(AddSample(table, QStringLiteral("Öhler"), QStringLiteral("42")), 2);
    ASSERT_EQ(AddSample(table, QString(), QStringLiteral("42")), 3);
    ASSERT_EQ(AddSample(table, QStringLiteral("Ander"), QStringLiteral("O'Neil\\")), 4);
    // Among the three addresses with code 42 this one alone has VARIANTE 1, the others keep the 2
    // from Sample. FindOrgTesNr therefore settles on 2 further down, though 1 is the lowest
    // number.
    Exec("UPDATE ADRESSEN SET VARIANTE = 1, PRIVAT = 1 WHERE TESNR = 2");
    // Address 3 now has neither name nor first name, so the list of variants has to show the text
    // of message 758 for it.
    Exec("UPDATE ADRESSEN SET VORNAME = '' WHERE TESNR = 3");
    EXPECT_EQ(table.MaxTesNr(), 4);

    // Taken proposals: upward from the code of the newest address (a letter code reads 0).
    EXPECT_EQ(table.FindNewAdresse(QStringLiteral(" 42"), true), "0");
    // The newest address is number 4 with this letter code, which reads as 0. The search upward
    // starts at that value itself, and as no address has the code 0 it is proposed at once.
    EXPECT_EQ(table.FindNewAdresse(QStringLiteral("O'Neil\\"), true), "0");
    EXPECT_EQ(table.FindNewAdresse(QStringLiteral("Frei"), true), "Frei");
    Exec("UPDATE ADRESSEN SET ADRESSE = '                 1' WHERE TESNR = 3");
    // Now the newest address has the code 43. The search starts at 43, finds it taken by that
    // address and goes on to 44; the lower free codes are not considered.
    Exec("UPDATE ADRESSEN SET ADRESSE = '                43' WHERE TESNR = 4");
    EXPECT_EQ(table.FindNewAdresse(QString(), false), "44");

    Exec("UPDATE ADRESSEN SET ADRESSE = '                42' WHERE TESNR = 3");
    EXPECT_EQ(table.FindOrgTesNr(QStringLiteral(" 42 ")), 2);
    CAdresse first;
    ASSERT_TRUE(table.Read(1, &first));
    QList<uint32_t> variants;
    QStringList names;
    // The first entry stands for the address itself, with 0 in place of its number and only its
    // name. The other addresses with the same code follow, ordered by name: the nameless 3 before
    // 2.
    table.ListVarianten(&login, first, &variants, &names);
    EXPECT_EQ(variants, (QList<uint32_t>{0, 3, 2}));
    EXPECT_EQ(names, (QStringList{"Weiß", Msg(758), "Öhler, Jürgen"}));
    // Within the visibility clause only.
    login.SetDefaultWhere(QStringLiteral("ADRESSEN.PRIVAT = 0"));
    table.ListVariantenDefault(&login, first, &variants);
    EXPECT_EQ(variants, (QList<uint32_t>{0, 3}));
    // The only address with its code. The list still holds the entry for itself, so a caller never
    // gets an empty one here.
    CAdresse lone;
    ASSERT_TRUE(table.Read(4, &lone));
    table.ListVarianten(&login, lone, &variants, &names);
    EXPECT_EQ(variants, QList<uint32_t>{0});
    EXPECT_EQ(names, QStringList{"Ander"});
}

TEST_P(IOAdressenTest, CodeListsAndInsertsUnderTheOwnOrANewNumber) {
    CIOAdressen table(db.get());
    const QString odd = QStringLiteral("L'Aquila\\´Ä");
    ASSERT_EQ(AddSample(table, QStringLiteral("Eins"), odd), 1);
    ASSERT_EQ(AddSample(table, QStringLiteral("Zwei"), odd), 2);
    ASSERT_EQ(AddSample(table, QStringLiteral("Drei"), QStringLiteral("Beta")), 3);
    ASSERT_EQ(AddSample(table, QStringLiteral("Vier"), QStringLiteral("7")), 4);
    // Addresses 2 and 4 keep VARIANTE 2. The unique list takes codes of addresses whose VARIANTE
    // is not 0, so it has 7 and the odd code but not Beta; the odd code comes in through address 2
    // although address 1 is out.
    Exec("UPDATE ADRESSEN SET VARIANTE = 0 WHERE TESNR IN (1, 3)");

    QStringList codes{QStringLiteral("stale")};
    table.ListVariantenUnique(&codes);
    EXPECT_EQ(codes, QStringList({CIOAdressen::StoredCode("7"), odd}));
    // True gives each code once, false one entry for each address, which is why the odd code
    // appears twice in the second list.
    table.ListAdressen(&codes, true);
    EXPECT_EQ(codes, QStringList({CIOAdressen::StoredCode("7"), "Beta", odd}));
    table.ListAdressen(&codes, false);
    EXPECT_EQ(codes, QStringList({CIOAdressen::StoredCode("7"), "Beta", odd, odd}));

    // Under its own number, or under the highest plus 1.
    CAdresse own = Sample(QStringLiteral("Eigen"), QStringLiteral("Eigen"));
    own.TESNR = 20;
    EXPECT_EQ(table.AddOrRenumber(&own, &login, false), 20);
    CAdresse renumbered = Sample(QStringLiteral("Neu"), QStringLiteral("Neu"));
    // The number is taken already, and the last argument makes the add ignore it: the highest
    // number is 20, so the address becomes 21 and address 3 stays as it was.
    renumbered.TESNR = 3;
    EXPECT_EQ(table.AddOrRenumber(&renumbered, &login, true), 21);
    EXPECT_EQ(Column("ADRESSEN", "NAME", 21), "Neu");
    EXPECT_EQ(Column("ADRESSEN", "NAME", 3), "Drei");

    // Companion rows left behind above the highest address give way to the new address's.
    Exec("INSERT INTO TESKOMM (TESNR, KOMM1) VALUES (22, 'alt')");
    Exec("INSERT INTO TESBANK (TESNR, BANK1) VALUES (22, 'alt')");
    Exec("INSERT INTO TESATTR (TESNR, ATTRNR1) VALUES (22, '1')");
    CAdresse next = Sample(QStringLiteral("Danach"), QStringLiteral("Danach"));
    // The next number follows from ADRESSEN alone, 21 plus 1, even though the companion tables
    // already have rows for 22. Those rows must go first, or the add would hit their keys or leave
    // two rows for one address.
    EXPECT_EQ(table.AddNew(&next, &login), 22);
    for (const char* companion : {"TESKOMM", "TESBANK", "TESATTR"})
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TESNR = 22")
                            .arg(QLatin1String(companion))),
                  1)
            << companion;
    EXPECT_EQ(Column("TESKOMM", "KOMM1", 22), "+49 221 '0'");
    EXPECT_EQ(Column("TESBANK", "BANK1", 22), "Spaß\\Bank");
    // Attributes count from 1, so attribute 7 is the seventh character and the eighth is still 0.
    // The first character shows that the leftover row, which had attribute 1 set, is gone.
    EXPECT_EQ(Column("TESATTR", "ATTRNR1", 22).left(8), "00000010");

    // A failing list is reported and leaves the list empty.
    Exec("DROP TABLE ADRESSEN");
    services.messages.Answer(IDNO);
    table.ListAdressen(&codes, true);
    // The list held four codes from the call before. A failure must not leave them there to pass
    // for a result.
    EXPECT_TRUE(codes.isEmpty());
    ASSERT_FALSE(Shown().isEmpty());
}

TEST_P(IOAdressenTest, DuplicatesQuickSearchAndCallerList) {
    CIOAdressen table(db.get());
    ASSERT_EQ(AddSample(table, QStringLiteral("Weiß"), QStringLiteral("1")), 1);
    ASSERT_EQ(AddSample(table, QStringLiteral("Weiß"), QStringLiteral("2")), 2);
    ASSERT_EQ(AddSample(table, QStringLiteral("Weiß"), QStringLiteral("3")), 3);
    ASSERT_EQ(AddSample(table, QStringLiteral("Anders"), QStringLiteral("4")), 4);
    // Address 2 now differs from 1 in the town and is outside the visibility clause used later;
    // address 3 differs in the company and the street. This is what makes the kinds of duplicate
    // search give different counts.
    Exec("UPDATE ADRESSEN SET ORT = 'Bonn', PRIVAT = 1 WHERE TESNR = 2");
    Exec("UPDATE ADRESSEN SET FIRMA = 'Andere', STRASSE = 'Weg 2' WHERE TESNR = 3");

    CAdresse a;
    ASSERT_TRUE(table.Read(1, &a));
    // Address 1 itself is never counted. Kind 0 finds 2 and 3, which have the same name, and the
    // other kinds find one each.
    const int expected[] = {2, 1, 1, 1};
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(table.CountDuplicates(a, kind), expected[kind]) << kind;
    CAdresse nameless;
    nameless.Reset();
    EXPECT_EQ(table.CountDuplicates(nameless, 0), 0);

    // Counted outside the visibility clause, listed within it.
    login.SetDefaultWhere(QStringLiteral("ADRESSEN.PRIVAT = 0"));
    QList<uint32_t> numbers;
    QStringList texts;
    // Kind 0 counted two duplicates above, but address 2 has PRIVAT 1 and is hidden from this
    // user, so only 3 is listed. Numbers and texts run in parallel.
    EXPECT_EQ(table.CheckUp(&login, a, 0, &numbers, &texts), SQL_NO_DATA);
    EXPECT_EQ(numbers, QList<uint32_t>{3});
    EXPECT_EQ(texts, QStringList{QString()});

    // The quick search: visible/total, the umlaut and the backslash found as written.
    login.SetOrder(QStringLiteral(" order by ADRESSEN.TESNR"));
    QString count;
    QString sql;
    // The result is the number of visible hits. Three addresses are named Weiß and address 2 is
    // hidden, which gives 2/3; the term is written in small letters and still matches.
    EXPECT_EQ(table.BuildLikeSearch(&login, QStringLiteral("weiß"), {"NAME", "ORT"}, QString(),
                                    &numbers, &count, &sql),
              2);
    EXPECT_EQ(count, "2/3");
    EXPECT_EQ(numbers, (QList<uint32_t>{1, 3}));
    EXPECT_EQ(table.BuildLikeSearch(&login, QStringLiteral("brien \\ sö"), {"FIRMA"},
                                    QStringLiteral("ADRESSEN.TESNR <> 4"), &numbers, &count, &sql),
              1);
    // The total counts neither the visibility clause nor the extra condition. The company matches
    // at 1, 2 and 4, so it is 3; 4 drops out by the condition and 2 by visibility, which leaves 1.
    EXPECT_EQ(count, "1/3");
    EXPECT_EQ(numbers, QList<uint32_t>{1});
    if (Kind() == TestBackend::PostgreSQL) {
        // The copy changes the function used for comparing case, and the visibility clause comes
        // along with it. Addresses 1, 3 and 4 are in Köln and all visible, hence 3/3.
        CLogIn lower = login;
        lower.SetDBMS(QStringLiteral("POSTGRESQL"));
        lower.SetUpperFunc(QStringLiteral("LOWER"));
        EXPECT_EQ(table.BuildLikeSearch(&lower, QStringLiteral("KÖLN"), {"ORT"}, QString(),
                                        &numbers, &count, &sql),
                  3);
        EXPECT_EQ(count, "3/3");
    }
    // Without a term there is nothing to search for. The -1 sets this apart from a search that
    // finds nothing.
    EXPECT_EQ(table.CountLikeSearch(&login, QString(), QString(), &numbers, &count, &sql), -1);

    // Telephone kinds 1 and 3; kind 2 is not one.
    for (const auto& [nr, status] : {std::pair{1, 1}, {2, 0}, {3, 1}})
        Exec(QStringLiteral("INSERT INTO KOMMUNIKATION (KOMMNR, KOMMPRIOR, KOMMSTATUS, KOMMBEZ) "
                            "VALUES (%1, %1, %2, 'K%1')")
                 .arg(QString::number(nr), QString::number(status)));
    Exec("UPDATE TESKOMM SET KOMM1 = ' ' WHERE TESNR = 3");
    Exec("UPDATE TESKOMM SET KOMM2 = '0228' WHERE TESNR = 4");
    Exec("UPDATE TESKOMM SET KOMM3 = " + db->Literal("0221 \\ 9") + " WHERE TESNR = 1");
    // Lifts the visibility clause again, so that address 2 appears in the telephone list.
    login.SetDefaultWhere(QString());
    QStringList entries;
    table.ListForTapi(&login, &numbers, &entries);
    // Ordered by telephone kind first and by address within it: KOMM1 of 1, 2 and 4, then KOMM3 of
    // 1. Address 3 is absent because its KOMM1 is blank, and the KOMM2 of address 4 because kind 2
    // has no telephone status. An address with two numbers comes twice.
    EXPECT_EQ(numbers, (QList<uint32_t>{1, 2, 4, 1}));
    EXPECT_EQ(entries, (QStringList{"+49 221 '0'", "+49 221 '0'", "+49 221 '0'", "0221 \\ 9"}));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

} // namespace

// TEST_P only describes the tests; googletest runs them for the parameters that the suite is
// given, and Kind() tells a test which database it is running on.
TES_DB_TEST_SUITE(IOAdressenTest);
