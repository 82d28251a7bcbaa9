// Users: reading, lists, counts, writing under the table lock, the password hash and the end
// of a mobile check-out, on every backend.

#include "admin/IOAdminUser.h"
#include "testing/UserTablesFixture.h"

#include "FixtureBuilder.h"
#include "admin/PasswordHash.h"

#include <sodium.h>
#include <sqlext.h>

// Runs CIOAdminUser against a test database and checks what it returns, what it leaves in the
// CAdminUser record, which messages appear and what is stored. The stored side is read with plain
// SQL through Column() and Value(), so a mistake in the class's own reading cannot hide one in its
// writing. Expected messages get their answers queued beforehand. Changing a row follows the order
// Lock, Add or Modify, Unlock; an Add that keeps the record's own number does without the lock.
// The tests of mobile keys and of CPasswordHash need no database.
class IOAdminUserTest : public UserTablesTest {
protected:
    QString Column(const QString& column, int userNr) {
        return Value(QStringLiteral("SELECT %1 FROM ADMINUSER WHERE USERNR = %2")
                         .arg(column, QString::number(userNr)));
    }
    // A new user as the user-management program fills one.
    CAdminUser NewUser(const QString& fullName, const QString& name) {
        // Number and password stay unset: Add with a new number fills in USERNR, otherwise the
        // caller sets it, and a test that needs a password calls SetPasswort. The ten underscores
        // in AktivIn mean logged on nowhere.
        CAdminUser user;
        user.GRUPPENR = 2;
        user.STUFE = 1;
        user.SetLoginTime(" ");
        user.SetAktivIn("__________");
        user.SetGlobal("n");
        user.SetVollerName(fullName);
        user.SetName(name);
        user.SetPos1("0");
        user.SetCreateUser(Me());
        user.SetModifyUser(Me());
        user.SetCreateDate("01.03.2026 09:00:00");
        user.SetModifyDate("01.03.2026 09:00:00");
        return user;
    }
};

TEST_P(IOAdminUserTest, ReadFindsAUserByNumberLogonNameOrFullNameAndNeverHandsOutThePassword) {
    Exec(QStringLiteral("UPDATE ADMINUSER SET CHECK2 = 'zwei', CHECK3 = 'drei', POS2 = "
                        "'05.03.2026 08:00:00' WHERE USERNR = 3"));
    struct Case {
        int nr;
        QString name;
        bool byFullName;
        int code;
        int expectedNr;
    };
    // A search by number passes an empty name, a search by name passes number 0. The full name is
    // found only with the flag; without it the text is compared with the logon name and misses.
    // Number 0 with an empty name finds nobody.
    const Case cases[] = {
        {3, "", false, SQL_SUCCESS, 3},
        {0, "hweiss", false, SQL_SUCCESS, 3},
        {0, QString::fromUtf8("Hans-Peter Weiß"), true, SQL_SUCCESS, 3},
        {0, QString::fromUtf8("Hans-Peter Weiß"), false, SQL_NO_DATA, 0},
        {0, "", false, SQL_NO_DATA, 0},
        {77, "", false, SQL_NO_DATA, 0},
    };
    CIOAdminUser io(db.get(), &login);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nr);
        SCOPED_TRACE(c.name.toStdString());
        CAdminUser user;
        // A value from before the call, so that a read without a hit is seen to empty the record
        // rather than leave it as it was.
        user.SetCheck1("left over");
        EXPECT_EQ(io.Read(c.nr, c.name, &user, c.byFullName), c.code);
        EXPECT_EQ(user.USERNR, c.expectedNr);
        // Empty after a hit too. Modify fits in with this: it takes a record without a hash as one
        // that leaves the stored password alone.
        EXPECT_TRUE(user.Passwort.isEmpty());
        if (c.code == SQL_NO_DATA) {
            EXPECT_TRUE(user.Check1.isEmpty());
            EXPECT_TRUE(user.VollerName.isEmpty());
            continue;
        }
        EXPECT_EQ(user.GRUPPENR, 2);
        EXPECT_EQ(user.STUFE, 2);
        EXPECT_EQ(user.AktivIn, "__________");
        EXPECT_EQ(user.Global, "n");
        EXPECT_EQ(user.GetVollerName(), QString::fromUtf8("Hans-Peter Weiß"));
        EXPECT_EQ(user.Name, "hweiss");
        EXPECT_EQ(user.GetPos2(), "05.03.2026 08:00:00");
        EXPECT_EQ(user.Check2, "zwei");
        EXPECT_EQ(user.Check3, "drei");
        EXPECT_EQ(user.CreateUser, QString::fromUtf8("Martina Müller"));
        EXPECT_EQ(user.CreateDate, "02.01.2024 08:00:00");
    }
    // The stored column does hold a hash.
    EXPECT_TRUE(Column("PASSWORT", 3).startsWith("$argon2"));
}

TEST_P(IOAdminUserTest, ReadByNameQuotesTheName) {
    // The name has a quote inside and ends in a backslash and a quote. Where the backslash is an
    // escape character, doubling the quotes alone would leave the literal open, so the quoting has
    // to come from the connection's Quote().
    Exec(QStringLiteral("UPDATE ADMINUSER SET NAME = '%1' WHERE USERNR = 4")
             .arg(db->Quote("o'zd\\'")));
    CIOAdminUser io(db.get(), &login);
    CAdminUser user;
    EXPECT_EQ(io.ReadByName("o'zd\\'", &user), SQL_SUCCESS);
    EXPECT_EQ(user.USERNR, 4);
    EXPECT_EQ(user.Name, "o'zd\\'");
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(IOAdminUserTest, ListsCountsAndGroupMembership) {
    CIOAdminUser io(db.get(), &login);
    QList<uint32_t> numbers;
    // SQL_NO_DATA is the normal result of a list read to its end, not a sign of an empty one: four
    // users come back here, and the emptied table below gives the same code.
    QStringList names;
    // In the order of full names: Ayşe, Hans-Peter, Jürgen, Martina.
    EXPECT_EQ(io.List1(&numbers, &names), SQL_NO_DATA);
    EXPECT_EQ(numbers, (QList<uint32_t>{4, 3, 2, 1}));
    EXPECT_EQ(names.value(0), QString::fromUtf8("Ayşe Özdemir"));
    EXPECT_EQ(names.value(3), QString::fromUtf8("Martina Müller"));
    QList<uint32_t> comboNumbers;
    QStringList comboStrings;
    EXPECT_EQ(io.List2(&comboNumbers, &comboStrings), SQL_NO_DATA);
    EXPECT_EQ(comboNumbers, numbers);
    EXPECT_EQ(comboStrings, names);

    // Every user logged on nowhere.
    EXPECT_EQ(io.List3(0, &numbers), SQL_NO_DATA);
    EXPECT_TRUE(numbers.isEmpty());
    EXPECT_EQ(io.CountLoggedIn(), 0);
    Exec("UPDATE ADMINUSER SET AKTIVIN = 'A_________' WHERE USERNR IN (1, 3)");
    io.List3(0, &numbers);
    EXPECT_EQ(numbers, (QList<uint32_t>{3, 1}));
    io.List3(1, &numbers);
    EXPECT_EQ(numbers, (QList<uint32_t>{4, 2}));
    io.List3(5, &numbers);
    EXPECT_EQ(numbers, (QList<uint32_t>{4, 3, 2, 1}));
    io.ListNumbers(&numbers);
    EXPECT_EQ(numbers.size(), 4);
    EXPECT_EQ(io.CountUsers(), 4);
    EXPECT_EQ(io.CountLoggedIn(), 2);
    // In one statement, a user without any mark not counted as logged on.
    Exec("UPDATE ADMINUSER SET AKTIVIN = NULL WHERE USERNR = 4");
    // -1 is no possible count, so both results have to be written by the call. Row 4 with its NULL
    // still counts as a user, which gives 4 and 2.
    int users = -1;
    int loggedIn = -1;
    EXPECT_TRUE(io.CountUsersAndLoggedIn(&users, &loggedIn));
    EXPECT_EQ(users, 4);
    EXPECT_EQ(loggedIn, 2);
    EXPECT_EQ(io.CountLoggedIn(), loggedIn);
    Exec("UPDATE ADMINUSER SET AKTIVIN = '__________' WHERE USERNR = 4");

    // Group membership: the login's group is 1.
    EXPECT_TRUE(io.IsGroupMember(&login, QString::fromUtf8("Jürgen Schäfer")));
    EXPECT_FALSE(io.IsGroupMember(&login, QString::fromUtf8("Hans-Peter Weiß")));
    EXPECT_FALSE(io.IsGroupMember(&login, "Niemand"));
    // A second user of the same full name, also in group 1. The name now fits two rows and the
    // answer turns to false, although both are in the login's group.
    Exec(QStringLiteral("INSERT INTO ADMINUSER (USERNR, GRUPPENR, VOLLERNAME, AKTIVIN) VALUES (9, "
                        "1, '%1', '__________')")
             .arg(QString::fromUtf8("Jürgen Schäfer")));
    EXPECT_FALSE(io.IsGroupMember(&login, QString::fromUtf8("Jürgen Schäfer")));

    Exec("DELETE FROM ADMINUSER");
    EXPECT_EQ(io.CountUsers(), 0);
    EXPECT_EQ(io.List1(&numbers, &names), SQL_NO_DATA);
    EXPECT_TRUE(numbers.isEmpty() && names.isEmpty());
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(IOAdminUserTest, ListKeepsARowWhoseNameIsTooLongForItsColumn) {
    if (Kind() != TestBackend::SQLite)
        GTEST_SKIP() << "only SQLite stores a text longer than its column";
    Exec(QStringLiteral("UPDATE ADMINUSER SET VOLLERNAME = '%1' WHERE USERNR = 2")
             .arg(QString(300, QLatin1Char('B'))));
    CIOAdminUser io(db.get(), &login);
    QList<uint32_t> numbers;
    QStringList names;
    io.List1(&numbers, &names);
    // The 300 letters B sort between the names of users 4 and 3, so user 2 moves from third to
    // second place. The name is cut to 40 characters, while the row and those after it stay in the
    // list.
    EXPECT_EQ(numbers, (QList<uint32_t>{4, 2, 3, 1}));
    EXPECT_EQ(names.value(1), QString(40, QLatin1Char('B')));
}

TEST_P(IOAdminUserTest, AddTakesTheSmallestFreeNumberUnderTheLock) {
    // Leaves 1, 2 and 4, so the smallest free number is 3 and, once that is taken, 5.
    Exec("DELETE FROM ADMINUSER WHERE USERNR = 3");
    CIOAdminUser io(db.get(), &login);
    ASSERT_EQ(io.Lock(Me()), 1);
    CAdminUser user = NewUser("Zoë O'Brien", "zobrien");
    ASSERT_TRUE(user.SetPasswort("Geheim-5"));
    EXPECT_EQ(io.Add(&user, true), 3);
    EXPECT_EQ(user.USERNR, 3);
    // The record keeps its plain texts: a second write quotes them again, not twice.
    EXPECT_EQ(user.VollerName, "Zoë O'Brien");
    EXPECT_EQ(Column("VOLLERNAME", 3), "Zoë O'Brien");
    EXPECT_EQ(Column("NAME", 3), "zobrien");
    EXPECT_EQ(Column("GRUPPENR", 3), "2");
    EXPECT_EQ(Column("AKTIVIN", 3), "__________");
    EXPECT_EQ(Column("CREATEUSER", 3), Me());
    // The counter holds the number just given out, 3, not the number of rows, which is 4 again.
    EXPECT_EQ(Value("SELECT COUNTER FROM DBINFO WHERE TABLENAME = 'ADMINUSER'"), "3");
    EXPECT_TRUE(io.VerifyPassword("zobrien", "Geheim-5"));

    // The next one gets 5; with new number false the record's own number goes in.
    CAdminUser next = NewUser("Fünfter", "fuenf");
    EXPECT_EQ(io.Add(&next, true), 5);
    EXPECT_EQ(io.Unlock(Me()), 1);
    CAdminUser imported = NewUser("Importiert", "imp");
    imported.USERNR = 40;
    imported.SetModifyUser("Jemand anders");
    // Neither the released lock nor another name in ModifyUser holds up an Add that keeps its
    // number.
    EXPECT_EQ(io.Add(&imported, false), 40);
    EXPECT_EQ(Column("VOLLERNAME", 40), "Importiert");
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(IOAdminUserTest, AFailedInsertIsNotReportedAsWritten) {
    CIOAdminUser io(db.get(), &login);
    CAdminUser twin = NewUser("Doppelt", "doppelt");
    twin.USERNR = 2;                        // taken
    services.messages.Answer({IDNO, IDOK}); // the statement's report, then the rollback's
    // -1 stands for a failed statement, as distinct from 0 for a write refused without the lock.
    EXPECT_EQ(io.Add(&twin, false), -1);
    ASSERT_EQ(Shown().size(), 2);
    EXPECT_EQ(Shown().at(1), Msg(285));
    EXPECT_EQ(Column("VOLLERNAME", 2), QString::fromUtf8("Jürgen Schäfer"));
}

TEST_P(IOAdminUserTest, WritesWithoutTheTableLockAreRefused) {
    CIOAdminUser io(db.get(), &login);
    CAdminUser user;
    ASSERT_EQ(io.ReadByNr(3, &user), SQL_SUCCESS);
    user.SetModifyUser(Me());
    user.SetVollerName("Umbenannt");
    CAdminUser fresh = NewUser("Neu", "neu");

    // Held by another user who is logged on.
    Exec("UPDATE ADMINUSER SET AKTIVIN = 'B_________' WHERE USERNR = 2");
    SetLockHolder("ADMINUSER", QString::fromUtf8("Jürgen Schäfer"));
    services.messages.Answer({IDOK, IDOK, IDOK});
    EXPECT_EQ(io.Add(&fresh, true), 0);
    EXPECT_EQ(io.Modify(&user), 0);
    EXPECT_EQ(io.Lock(Me()), 0);
    EXPECT_EQ(
        Shown(),
        (QStringList{Msg(337), Msg(337),
                     Msg(336, {QString::fromUtf8("Jürgen Schäfer"), "01.02.2026 10:00:00"})}));

    // Taken and released again: the writer no longer holds it.
    SetLockHolder("ADMINUSER", " ");
    ASSERT_EQ(io.Lock(Me()), 1);
    ASSERT_EQ(io.Unlock(Me()), 1);
    services.messages.Answer(IDOK);
    // Having held the lock earlier through the same object is not enough: the state at the time of
    // the write counts.
    EXPECT_EQ(io.Modify(&user), 0);
    EXPECT_EQ(Shown().last(), Msg(337));

    EXPECT_EQ(io.CountUsers(), 4);
    EXPECT_EQ(Column("VOLLERNAME", 3), QString::fromUtf8("Hans-Peter Weiß"));
}

TEST_P(IOAdminUserTest, ModifyRewritesTheRowButKeepsCreatorAndPasswordHash) {
    CIOAdminUser io(db.get(), &login);
    ASSERT_EQ(io.Lock(Me()), 1);
    CAdminUser user;
    ASSERT_EQ(io.ReadByNr(3, &user), SQL_SUCCESS);
    user.GRUPPENR = 1;
    user.SetVollerName("Hans-Peter O'Weiß");
    // Ends in a backslash, which would swallow the closing quote of the literal on a backend that
    // treats it as an escape.
    user.SetCheck3("c:\\ablage\\");
    user.SetModifyUser(Me());
    user.SetModifyDate("04.03.2026 11:12:13");
    user.SetCreateUser("Überschrieben?");
    EXPECT_EQ(io.Modify(&user), 1);
    EXPECT_EQ(Column("GRUPPENR", 3), "1");
    EXPECT_EQ(Column("VOLLERNAME", 3), "Hans-Peter O'Weiß");
    EXPECT_EQ(Column("CHECK3", 3), "c:\\ablage\\");
    EXPECT_EQ(Column("MODIFYDATE", 3), "04.03.2026 11:12:13");
    EXPECT_EQ(Column("CREATEUSER", 3), QString::fromUtf8("Martina Müller"));
    // Read handed out no hash, and the write kept the stored one.
    EXPECT_TRUE(io.VerifyPassword("hweiss", "Anmeldung-3"));

    // A record with a new password writes its hash.
    ASSERT_TRUE(user.SetPasswort("Neu-3"));
    EXPECT_EQ(io.Modify(&user), 1);
    EXPECT_TRUE(io.VerifyPassword("hweiss", "Neu-3"));
    EXPECT_FALSE(io.VerifyPassword("hweiss", "Anmeldung-3"));
    // A row that does not exist counts as written.
    user.USERNR = 999;
    // The result 1 says that the statement ran, not that a row was changed, so a caller cannot
    // notice a deleted user by it.
    EXPECT_EQ(io.Modify(&user), 1);
    EXPECT_EQ(io.Unlock(Me()), 1);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(IOAdminUserTest, PasswordsAreStoredOnlyAsHashes) {
    CIOAdminUser io(db.get(), &login);
    // The fixture's hashes, and wrong passwords, names and users.
    EXPECT_TRUE(io.VerifyPassword("mmueller", "Anmeldung-1"));
    EXPECT_FALSE(io.VerifyPassword("mmueller", "Anmeldung-2"));
    EXPECT_FALSE(io.VerifyPassword("mmueller", ""));
    EXPECT_FALSE(io.VerifyPassword("niemand", "Anmeldung-1"));

    // The quote and the comment signs would break a statement that carried the clear text. Only
    // the hash goes into it, and the checks below look for the clear text both in the column and
    // in the statement kept in m_szSQL.
    ASSERT_TRUE(io.SetPassword(4, QString::fromUtf8("Grüße'; --")));
    EXPECT_TRUE(io.VerifyPassword("aoezdemir", QString::fromUtf8("Grüße'; --")));
    EXPECT_FALSE(io.VerifyPassword("aoezdemir", "Anmeldung-4"));
    const QString stored = Column("PASSWORT", 4);
    EXPECT_TRUE(stored.startsWith("$argon2id$"));
    EXPECT_FALSE(stored.contains(QString::fromUtf8("Grüße")));
    EXPECT_FALSE(io.m_szSQL.contains(QString::fromUtf8("Grüße")));
    // Longer than the logon accepts.
    EXPECT_FALSE(io.SetPassword(4, QString(21, QLatin1Char('x'))));

    // A clear text put straight into the record is never written.
    CAdminUser user;
    ASSERT_EQ(io.ReadByNr(4, &user), SQL_SUCCESS);
    user.SetModifyUser(Me());
    // Goes past SetPasswort, which would have hashed it. Modify finds no hash in the record and
    // keeps the stored one. Add has no stored hash to keep, and a logon to the new row 50 with the
    // clear text fails.
    user.Passwort = "klartext";
    ASSERT_EQ(io.Lock(Me()), 1);
    EXPECT_EQ(io.Modify(&user), 1);
    EXPECT_EQ(Column("PASSWORT", 4), stored);
    user.USERNR = 50;
    user.SetName("klar");
    EXPECT_EQ(io.Add(&user, false), 50);
    EXPECT_FALSE(Column("PASSWORT", 50).contains("klartext"));
    EXPECT_FALSE(io.VerifyPassword("klar", "klartext"));

    // The record's own operations.
    CAdminUser record;
    EXPECT_FALSE(record.VerifyPasswort(""));
    EXPECT_FALSE(record.SetPasswortHash("klartext"));
    EXPECT_TRUE(record.SetPasswortHash(stored));
    EXPECT_TRUE(record.VerifyPasswort(QString::fromUtf8("Grüße'; --")));
    EXPECT_FALSE(record.SetPasswort(QString(21, QLatin1Char('x'))));
    EXPECT_EQ(record.Passwort, stored);
    EXPECT_TRUE(Shown().isEmpty());
}

// An empty password is no password: no hash is made of it, none is written, and none logs on,
// not even against a hash of the empty password that an older version stored.
TEST_P(IOAdminUserTest, TheEmptyPasswordIsNeverHashedWrittenOrAccepted) {
    CIOAdminUser io(db.get(), &login);
    const QString before = Column("PASSWORT", 4);
    // An empty result is how Make reports that there is no hash, so callers have to test for it
    // before they write.
    EXPECT_TRUE(CPasswordHash::Make(QString()).isEmpty());
    EXPECT_FALSE(io.SetPassword(4, QString()));
    EXPECT_EQ(Column("PASSWORT", 4), before);
    CAdminUser record;
    EXPECT_FALSE(record.SetPasswort(QString()));
    EXPECT_TRUE(record.Passwort.isEmpty());
    // Exactly as long as the logon takes: kept whole.
    const QString longest(CAdminUser::PasswordWidth, QLatin1Char('y'));
    ASSERT_TRUE(io.SetPassword(4, longest));
    EXPECT_TRUE(io.VerifyPassword("aoezdemir", longest));
    // One character less has to fail; if the last character were dropped before hashing, both
    // forms would log on.
    EXPECT_FALSE(io.VerifyPassword("aoezdemir", longest.left(CAdminUser::PasswordWidth - 1)));

    // Make gives no hash for an empty password, so this one comes straight from libsodium. The
    // buffer size includes the closing zero, and the MIN limits keep the calculation short.
    char hash[crypto_pwhash_STRBYTES] = {};
    ASSERT_EQ(sodium_init() >= 0, true);
    ASSERT_EQ(
        crypto_pwhash_str(hash, "", 0, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    Exec(QStringLiteral("UPDATE ADMINUSER SET PASSWORT = '%1' WHERE USERNR = 4")
             .arg(QString::fromLatin1(hash)));
    // Makes sure that the row holds a well-formed hash. The refusal that follows is then due to
    // the empty password and not to an unreadable column.
    EXPECT_TRUE(CPasswordHash::IsHash(Column("PASSWORT", 4)));
    EXPECT_FALSE(io.VerifyPassword("aoezdemir", QString()));
    EXPECT_TRUE(Shown().isEmpty());
}

TEST(AdminUserMobileKey, IsMobNumberUnderscoreAndNameWithoutBlanksCutTo40) {
    // The key drops blanks, apostrophes, slashes and dots but keeps the hyphen, and spells ä as ae
    // and ß as ss. The former key drops such letters altogether, so the name made up of umlauts
    // and ẞ leaves only MOB5_. With number 5000 the prefix takes 8 characters, and 32 of the name
    // fit into the 40.
    const struct {
        int nr;
        const char* name;
        const char* key;
        const char* former; // as copies made before umlauts were spelled out have it
    } cases[] = {
        {7, "Ridi Zizir ora Rare", "MOB7_RidiZiziroraRare", "MOB7_RidiZiziroraRare"},
        {12, " Anna  Maria ", "MOB12_AnnaMaria", "MOB12_AnnaMaria"},
        {2, "Käthe Böhm-O'Neill", "MOB2_KaetheBoehm-ONeill", "MOB2_KtheBhm-ONeill"},
        {3, "Hans-Peter Weiß", "MOB3_Hans-PeterWeiss", "MOB3_Hans-PeterWei"},
        {5, "ÄÖÜ äöü ẞ", "MOB5_AeOeUeaeoeueSS", "MOB5_"},
        {4, "Ayşe Özdemir", "MOB4_AyseOezdemir", "MOB4_Ayezdemir"},
        {6, "René Ångström 李", "MOB6_ReneAngstroem", "MOB6_Renngstrm"},
        {4, "../etc/x=y]", "MOB4_etcxy", "MOB4_etcxy"},
        // Without the "_" these two users would share one key.
        {1, "1 Hans", "MOB1_1Hans", "MOB1_1Hans"},
        {11, "Hans", "MOB11_Hans", "MOB11_Hans"},
        {5000, "Aaaaaaaaaa Bbbbbbbbbb Cccccccccc Dddddddddd",
         "MOB5000_AaaaaaaaaaBbbbbbbbbbCccccccccc"
         "Dd",
         "MOB5000_AaaaaaaaaaBbbbbbbbbbCccccccccc"
         "Dd"},
        // Spelled out first, then cut.
        {1, "Gerd Müller-Lüdenscheidt-Großkötterbäumer", "MOB1_GerdMueller-Luedenscheidt-Grosskoet",
         "MOB1_GerdMller-Ldenscheidt-Groktterbumer"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(CAdminUser::MobileKey(c.nr, name), QString::fromUtf8(c.key)) << c.name;
        EXPECT_EQ(CAdminUser::FormerMobileKey(c.nr, name), QString::fromUtf8(c.former)) << c.name;
    }
}

// A copy out keeps the key it was checked out under; CHECK1 without a copy out, or holding
// another mark, leaves the key of number and name.
TEST(AdminUserMobileKey, WhileACopyIsOutIsTheOneStoredAtTheCheckOut) {
    // The first row shows why the stored key wins: that copy was made under the old spelling, and
    // a key computed anew, ending in Weiss, would no longer match it. A blank POS2 means that no
    // copy is out, and the 3 in CHECK1 is no mobile key, so both fall back to the computed one.
    const struct {
        const char* pos2;
        const char* check1;
        const char* key;
    } cases[] = {
        {"03.03.2026 12:00:00", "MOB3_Hans-PeterWei", "MOB3_Hans-PeterWei"},
        {"03.03.2026 12:00:00", "MOB3_Hans-PeterWeiss", "MOB3_Hans-PeterWeiss"},
        {" ", "MOB3_Hans-PeterWei", "MOB3_Hans-PeterWeiss"},
        {"03.03.2026 12:00:00", "3", "MOB3_Hans-PeterWeiss"},
        {"", "", "MOB3_Hans-PeterWeiss"},
    };
    for (const auto& c : cases) {
        CAdminUser user;
        user.SetUSERNR(3);
        user.SetVollerName(QString::fromUtf8("Hans-Peter Weiß"));
        user.Pos2 = QString::fromUtf8(c.pos2);
        user.Check1 = QString::fromUtf8(c.check1);
        EXPECT_EQ(user.GetMobileKey(), QString::fromUtf8(c.key)) << c.pos2 << c.check1;
    }
}

TEST_P(IOAdminUserTest, EndMobileCheckOutFreesTheUsersAddresses) {
    // Two addresses are checked out under the key of user 3 and one under another key, which has
    // to stay as it is throughout the test.
    const QString key = CAdminUser::MobileKey(3, QString::fromUtf8("Hans-Peter Weiß"));
    Exec(QStringLiteral("INSERT INTO ADRESSEN (TESNR, SEMAPHORE, INUSE) VALUES (1, '%1', "
                        "'03.03.2026 12:00:00')")
             .arg(key));
    Exec(QStringLiteral("INSERT INTO ADRESSEN (TESNR, SEMAPHORE, INUSE) VALUES (2, '%1', "
                        "'03.03.2026 12:00:00')")
             .arg(key));
    Exec("INSERT INTO ADRESSEN (TESNR, SEMAPHORE, INUSE) VALUES (3, 'MOB4AyeOzdemir', "
         "'04.03.2026 12:00:00')");
    Exec(QStringLiteral("UPDATE ADMINUSER SET AKTIVIN = 'A_________', POS2 = '03.03.2026 "
                        "12:00:00', CHECK1 = '%1' WHERE USERNR = 3")
             .arg(key));
    // A table lock held by the same user, to tell the two forms of the call apart: only the one
    // with release frees it.
    SetLockHolder("UEINST", QString::fromUtf8("Hans-Peter Weiß"));

    CIOAdminUser io(db.get(), &login);
    CAdminUser user;
    ASSERT_EQ(io.ReadByNr(3, &user), SQL_SUCCESS);
    // Frees the addresses in the database but empties CHECK1 only in the record, so the record and
    // its row differ until the caller writes the record.
    EXPECT_EQ(io.EndMobileCheckOut(&user, false), 1);
    EXPECT_EQ(user.Pos2, "03.03.2026 12:00:00");
    EXPECT_TRUE(user.Check1.isEmpty());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN WHERE SEMAPHORE = ' '"), "2");
    EXPECT_EQ(Value("SELECT SEMAPHORE FROM ADRESSEN WHERE TESNR = 3"), "MOB4AyeOzdemir");
    // Without release the user stays logged on and keeps his locks; the row is not written.
    EXPECT_EQ(Column("AKTIVIN", 3), "A_________");
    EXPECT_EQ(Column("CHECK1", 3), key);
    EXPECT_EQ(Value("SELECT SEMAPHORE FROM DBINFO WHERE TABLENAME = 'UEINST'"),
              QString::fromUtf8("Hans-Peter Weiß"));

    // With release: logged off everywhere, locks free, POS2 empty.
    ASSERT_EQ(io.ReadByNr(3, &user), SQL_SUCCESS);
    EXPECT_EQ(io.EndMobileCheckOut(&user, true), 1);
    EXPECT_TRUE(user.GetPos2().isEmpty());
    EXPECT_EQ(Column("AKTIVIN", 3), "__________");
    EXPECT_EQ(Value("SELECT SEMAPHORE FROM DBINFO WHERE TABLENAME = 'UEINST'").trimmed(), "");

    // A user without checked-out addresses.
    ASSERT_EQ(io.ReadByNr(2, &user), SQL_SUCCESS);
    EXPECT_EQ(io.EndMobileCheckOut(&user, false), 1);
    EXPECT_TRUE(user.Pos2.isEmpty());
    EXPECT_TRUE(user.Check1.isEmpty());
    EXPECT_EQ(Value("SELECT SEMAPHORE FROM ADRESSEN WHERE TESNR = 3"), "MOB4AyeOzdemir");
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(IOAdminUserTest, AFailedReleaseLeavesTheAddressesAndTheRecordCheckedOut) {
    const QString key = CAdminUser::MobileKey(3, QString::fromUtf8("Hans-Peter Weiß"));
    CIOAdminUser io(db.get(), &login);
    CAdminUser user;
    ASSERT_EQ(io.ReadByNr(3, &user), SQL_SUCCESS);
    user.SetPos2("03.03.2026 12:00:00");
    user.SetCheck1(key);
    // Without the table the statements on the addresses fail, and both failures put up a message
    // that needs an answer.
    Exec("DROP TABLE ADRESSEN");
    services.messages.Answer({IDNO, IDNO}); // the failed read and the failed release
    EXPECT_EQ(io.EndMobileCheckOut(&user, false), 0);
    // Both fields survive the failure, so the record still names the key under which addresses may
    // be held, and the call can be repeated with it.
    EXPECT_EQ(user.Pos2, "03.03.2026 12:00:00");
    EXPECT_EQ(user.Check1, key);
}

TEST(PasswordHash, HashesForInteractiveLogonsUnlessTestsAskOtherwise) {
    const QString hash = CPasswordHash::Make("Anmeldung");
    EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    // 65536 KiB, that is 64 MiB, the memory libsodium sets for interactive logons.
    EXPECT_TRUE(hash.contains("m=65536")) << hash.toStdString();
    EXPECT_NE(CPasswordHash::Make("Anmeldung"), hash); // salted
    EXPECT_TRUE(CPasswordHash::Verify(hash, "Anmeldung"));
    EXPECT_FALSE(CPasswordHash::Verify(hash, "anmeldung"));
    EXPECT_FALSE(CPasswordHash::Verify("", ""));
    // A stored clear text is not accepted, even when it equals what was typed.
    EXPECT_FALSE(CPasswordHash::Verify("Anmeldung", "Anmeldung"));
    // The right prefix alone is not enough for IsHash; what follows it has to have the form of a
    // hash too.
    EXPECT_FALSE(CPasswordHash::IsHash("$argon2id$kaputt" + QString(200, QLatin1Char('x'))));
}

// Without an instantiation the TEST_P cases would not run at all. The plain TEST cases do not
// depend on it and run once, whatever the backend.
TES_DB_TEST_SUITE(IOAdminUserTest);
