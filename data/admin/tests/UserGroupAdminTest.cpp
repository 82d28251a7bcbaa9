// The administration of users and groups: table locks, writes under them, group members,
// duplicate names, the record locks of addresses and the last administrator, on every backend.

#include "admin/AdminGruppen.h"
#include "admin/IOAdminInfos.h"
#include "admin/IOAdminUser.h"
#include "admin/IOUserLogs.h"
#include "testing/UserTablesFixture.h"

#include "FixtureBuilder.h"

#include <QDateTime>
#include <functional>
#include <sqlext.h>

namespace {

// The other user who holds a lock in these tests. He is user 2, a member of group 1 like the
// logged-on user.
const QString kJuergen = QString::fromUtf8("Jürgen Schäfer");

} // namespace

class UserGroupAdminTest : public UserTablesTest {
protected:
    QString UserColumn(const QString& column, int userNr) {
        return Value(QStringLiteral("SELECT %1 FROM ADMINUSER WHERE USERNR = %2")
                         .arg(column, QString::number(userNr)));
    }
    QString GroupColumn(const QString& column, int groupNr) {
        return Value(QStringLiteral("SELECT %1 FROM ADMINGRUPPE WHERE GRUPPENR = %2")
                         .arg(column, QString::number(groupNr)));
    }
    QString Holder(const QString& table) {
        return Value(
            QStringLiteral("SELECT SEMAPHORE FROM DBINFO WHERE TABLENAME = '%1'").arg(table));
    }
    // Returns a group that is not stored yet. MakeNew leaves the number at 0 and the functions
    // empty, so the rights are filled in here with values that can be recognised when read back.
    CAdminGruppe NewGroup(const QString& name) {
        CAdminGruppen groups(db.get(), &login);
        CAdminGruppe group;
        groups.MakeNew(&group, name, &login);
        group.Funktionen = FixtureBuilder::GroupFunctions(2);
        group.Felder = FixtureBuilder::GroupFields(2);
        group.MENUEANZEIGE = 2;
        group.Check1 = QStringLiteral("1");
        return group;
    }
    // A user as read, stamped by the logged-on user for a write.
    CAdminUser ReadForWrite(int userNr) {
        CAdminUser user;
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
        // After a failed read the test goes on with a user that was not filled.
        EXPECT_EQ(CIOAdminUser(db.get(), &login).ReadByNr(userNr, &user), SQL_SUCCESS);
        user.SetModifyUser(Me());
        return user;
    }
};

// Each table object takes and releases its own DBINFO row, and is refused while another
// logged-on user holds it.
TEST_P(UserGroupAdminTest, TableLocksOfGroupsAdministrationRowAndLog) {
    CAdminGruppen groups(db.get(), &login);
    CIOAdminInfos infos(db.get(), &login);
    CIOUserLogs logs(db.get(), &login);
    // The three classes are reached through std::function, so the same steps run on each. The
    // lambdas capture the objects by reference, and those must live as long as this table.
    const struct {
        const char* table;
        std::function<int(const QString&)> lock;
        std::function<int(const QString&)> unlock;
    } cases[] = {
        {"ADMINGRUPPE", [&](const QString& h) { return groups.Lock(h); },
         [&](const QString& h) { return groups.Unlock(h); }},
        {"ADMININFO", [&](const QString& h) { return infos.Lock(h); },
         [&](const QString& h) { return infos.Unlock(h); }},
        {"USERLOG", [&](const QString& h) { return logs.Lock(h); },
         [&](const QString& h) { return logs.Unlock(h); }},
    };
    // Marks users 1 and 2 as logged on. User 2 is the holder set below, and the refusal is
    // expected for a holder who is logged on.
    Exec("UPDATE ADMINUSER SET AKTIVIN = 'B_________' WHERE USERNR IN (1, 2)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        EXPECT_EQ(c.lock(Me()), 1);
        EXPECT_EQ(Holder(table), Me());
        EXPECT_EQ(c.unlock(Me()), 1);
        // Trimmed, because a released lock may be stored as a blank instead of an empty text.
        EXPECT_EQ(Holder(table).trimmed(), "");

        // Writes the holder straight into the row, as if he had locked the table from another
        // program.
        SetLockHolder(table, kJuergen);
        // The answer has to be queued before the call that shows the message.
        services.messages.Answer(IDOK);
        EXPECT_EQ(c.lock(Me()), 0);
        EXPECT_EQ(Shown().last(), Msg(336, {kJuergen, "01.02.2026 10:00:00"}));
        // The refused attempt must not take the lock over from its holder.
        EXPECT_EQ(Holder(table), kJuergen);
        SetLockHolder(table, " ");
    }
}

TEST_P(UserGroupAdminTest, WritesAreRefusedWhileAnotherUserHoldsTheLock) {
    SetLockHolder("ADMINGRUPPE", kJuergen);
    SetLockHolder("ADMINUSER", kJuergen);
    SetLockHolder("USERLOG", kJuergen);
    // One log row, so that a delete that went through in spite of the lock would show in the count
    // at the end.
    Exec("INSERT INTO USERLOG (LOGNR, LOGACTION, TESNR, CREATEUSER, CREATEDATE) VALUES (1, 'R', "
         "5, 'x', '20260301 10:00:00')");
    CAdminGruppen groups(db.get(), &login);
    CIOAdminUser users(db.get(), &login);
    CIOUserLogs logs(db.get(), &login);
    CAdminGruppe group;
    ASSERT_EQ(groups.Read(2, &group), SQL_SUCCESS);
    group.SetModifyUser(Me());
    group.SetGruppeBez("Umbenannt");
    CAdminGruppe fresh = NewGroup("Neu");
    // The delete below needs a group numbered above 3, as groups 1 to 3 are refused without a
    // message and would never reach the one expected here. The number is set by hand because the
    // inward form of Add keeps it.
    CAdminGruppe fourth = NewGroup("Vierte");
    fourth.GRUPPENR = 4;
    ASSERT_EQ(groups.Add(&fourth, false), 4); // the inward form looks at no lock
    CAdminUser user = ReadForWrite(3);
    CUserLog log;
    log.SetCreateUser(Me());

    const struct {
        const char* what;
        std::function<int()> write;
    } cases[] = {
        {"group add", [&] { return groups.Add(&fresh); }},
        {"group modify", [&] { return groups.Modify(&group); }},
        {"group delete", [&] { return groups.Delete(&fourth); }},
        {"user delete", [&] { return users.Delete(&user); }},
        {"log delete", [&] { return logs.DeleteAll(&log); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted before each write, so that exactly one message per refusal is proved and not
        // just the right text at the end.
        const qsizetype shown = Shown().size();
        services.messages.Answer(IDOK);
        EXPECT_EQ(c.write(), 0);
        EXPECT_EQ(Shown().size(), shown + 1);
        EXPECT_EQ(Shown().last(), Msg(337));
    }
    // Groups 1, 2 and 4 are left. The refused add would have made four of them, the refused delete
    // two.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADMINGRUPPE"), "3");
    EXPECT_EQ(GroupColumn("GRUPPEBEZ", 2), "Sachbearbeiter");
    EXPECT_EQ(UserColumn("VOLLERNAME", 3), QString::fromUtf8("Hans-Peter Weiß"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM USERLOG"), "1");
}

TEST_P(UserGroupAdminTest, GroupsAreAddedChangedListedAndDeletedUnderTheLock) {
    CAdminGruppen groups(db.get(), &login);
    // ASSERT, because without the lock each of the following writes would be refused and the later
    // failures would say nothing.
    ASSERT_EQ(groups.Lock(Me()), 1);
    // Groups 1 and 2 exist: the new ones get 3 and 4.
    CAdminGruppe first = NewGroup("Außendienst O'Brien \\");
    EXPECT_EQ(groups.Add(&first), 3);
    // Add also writes the assigned number back into the caller's record.
    EXPECT_EQ(first.GRUPPENR, 3);
    // The names carry a quote, a backslash, %1 and %s, so they come back unchanged only if neither
    // the SQL text nor any text formatting interprets them.
    CAdminGruppe second = NewGroup("%1 Buchhaltung %s");
    EXPECT_EQ(groups.Add(&second), 4);
    // The counter of the table's DBINFO row stands at the last number given out.
    EXPECT_EQ(Value("SELECT COUNTER FROM DBINFO WHERE TABLENAME = 'ADMINGRUPPE'"), "4");

    CAdminGruppe read;
    ASSERT_EQ(groups.Read(3, &read), SQL_SUCCESS);
    EXPECT_EQ(read.GruppeBez, "Außendienst O'Brien \\");
    EXPECT_EQ(read.Funktionen, FixtureBuilder::GroupFunctions(2));
    EXPECT_EQ(read.Felder, FixtureBuilder::GroupFields(2));
    EXPECT_EQ(read.MENUEANZEIGE, 2);
    EXPECT_EQ(read.CreateUser, Me());
    // The record is filled a second time. From here on read is group 4, which is changed and later
    // deleted through it.
    ASSERT_EQ(groups.Read(4, &read), SQL_SUCCESS);
    EXPECT_EQ(read.GruppeBez, "%1 Buchhaltung %s");

    // Modify rewrites all but the creation stamps.
    read.SetGruppeBez("Buchhaltung");
    read.Funktionen = FixtureBuilder::GroupFunctions(1);
    read.MENUEANZEIGE = 0;
    // These creation stamps are altered only in the record. Modify has to ignore them, so the
    // creator stays Me() and the date does not become the one from 2000.
    read.SetCreateUser("Überschrieben?");
    read.SetCreateDate("01.01.2000 00:00:00");
    // The modification date is stored as the record carries it, so the caller sets it and not the
    // database.
    read.SetModifyDate("05.03.2026 09:30:00");
    EXPECT_EQ(groups.Modify(&read), 1);
    EXPECT_EQ(GroupColumn("GRUPPEBEZ", 4), "Buchhaltung");
    EXPECT_EQ(GroupColumn("FUNKTIONEN", 4), FixtureBuilder::GroupFunctions(1));
    EXPECT_EQ(GroupColumn("MENUEANZEIGE", 4), "0");
    EXPECT_EQ(GroupColumn("MODIFYDATE", 4), "05.03.2026 09:30:00");
    EXPECT_EQ(GroupColumn("CREATEUSER", 4), Me());
    EXPECT_NE(GroupColumn("CREATEDATE", 4), "01.01.2000 00:00:00");

    QList<uint32_t> numbers;
    QStringList names;
    // SQL_NO_DATA is the good result here: the list was read to its end. The order is by name and
    // not by number, hence 1, 3, 4, 2, and both lists run in parallel.
    EXPECT_EQ(groups.List(&numbers, &names), SQL_NO_DATA);
    EXPECT_EQ(numbers, (QList<uint32_t>{1, 3, 4, 2}));
    EXPECT_EQ(names, (QStringList{"Administratoren", "Außendienst O'Brien \\", "Buchhaltung",
                                  "Sachbearbeiter"}));

    // The built-in groups stay, silently; group 4 goes, and 4 is free again.
    for (int builtIn : {1, 2, 3}) {
        // The number alone decides: group 3 was added by this very test and is still refused, and
        // the record carries nothing but its number and a stamp.
        CAdminGruppe group;
        group.GRUPPENR = builtIn;
        group.SetModifyUser(Me());
        EXPECT_EQ(groups.Delete(&group), 0) << builtIn;
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADMINGRUPPE WHERE GRUPPENR <= 3"), "3");
    EXPECT_EQ(groups.Delete(&read), 1);
    EXPECT_EQ(GroupColumn("GRUPPEBEZ", 4), "<none>");
    CAdminGruppe again = NewGroup("Wieder vier");
    // A number freed by a delete is given out again, so over time the same number can stand for
    // different groups.
    EXPECT_EQ(groups.Add(&again), 4);
    // Released before the import, so that the next Add really runs without a lock.
    EXPECT_EQ(groups.Unlock(Me()), 1);

    // The inward form keeps the source's number and needs no lock.
    CAdminGruppe imported = NewGroup("Importiert");
    imported.GRUPPENR = 17;
    imported.SetModifyUser("Jemand anders");
    EXPECT_EQ(groups.Add(&imported, false), 17);
    EXPECT_EQ(GroupColumn("GRUPPEBEZ", 17), "Importiert");
    // No step above showed a message, the refused deletes of groups 1 to 3 included.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(UserGroupAdminTest, NoGroupIsAddedWhenAllFiftyNumbersAreTaken) {
    // Fills numbers 3 to 50 beside the existing 1 and 2. arg replaces both places of %1, so number
    // 3 gets the name G3.
    for (int nr = 3; nr <= CAdminGruppen::MaxGroups; ++nr)
        Exec(QStringLiteral("INSERT INTO ADMINGRUPPE (GRUPPENR, GRUPPEBEZ) VALUES (%1, 'G%1')")
                 .arg(nr));
    CAdminGruppen groups(db.get(), &login);
    // With the lock held, the refusal below can only come from the lack of a free number.
    ASSERT_EQ(groups.Lock(Me()), 1);
    CAdminGruppe group = NewGroup("Einundfünfzig");
    services.messages.Answer(IDOK);
    EXPECT_EQ(groups.Add(&group), 0);
    EXPECT_EQ(Shown(), QStringList{Msg(334, {"50"})});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADMINGRUPPE"), "50");
    // The refused add must not leave a transaction open, or later writes on this connection would
    // become part of it.
    EXPECT_FALSE(db->IsInTransaction());
}

TEST_P(UserGroupAdminTest, UsersAreCreatedChangedMovedAndDeletedWithGroupLevelAndAttribute) {
    CIOAdminUser users(db.get(), &login);
    ASSERT_EQ(users.Lock(Me()), 1);
    CAdminUser user;
    // An empty answer means the name fitted and was not shortened.
    EXPECT_TRUE(users.MakeNew(&user, "Zoë O'Brien", &login).isEmpty());
    // Replaces the logon name that MakeNew had taken from the full name.
    user.SetName("zobrien");
    user.GRUPPENR = 2;
    user.STUFE = 4;
    user.BENUTZERATTRIBUT = 7;
    user.BATTRART = 2;
    user.SetAktivIn(CLogIn::kNowhere);
    user.SetGlobal("n");
    user.SetPos1("3");
    ASSERT_TRUE(user.SetPasswort("Geheim-5"));
    const int nr = users.Add(&user, true);
    ASSERT_EQ(nr, 5);
    // The password is kept only as its hash, and no statement kept holds it.
    EXPECT_TRUE(UserColumn("PASSWORT", 5).startsWith("$argon2"));
    EXPECT_FALSE(users.m_szSQL.contains("Geheim-5"));
    // Checking by logon name and plain password shows that the stored hash belongs to this
    // password.
    EXPECT_TRUE(users.VerifyPassword("zobrien", "Geheim-5"));

    CAdminUser read;
    ASSERT_EQ(users.ReadByNr(5, &read), SQL_SUCCESS);
    EXPECT_EQ(read.GetVollerName(), "Zoë O'Brien");
    EXPECT_EQ(read.GRUPPENR, 2);
    EXPECT_EQ(read.STUFE, 4);
    EXPECT_EQ(read.BENUTZERATTRIBUT, 7);
    EXPECT_EQ(read.BATTRART, 2);
    EXPECT_EQ(read.CreateUser, Me());

    // Changed: another group, level and attribute; moved to no group and back into group 1.
    read.SetModifyUser(Me());
    read.GRUPPENR = 1;
    read.STUFE = 0;
    read.BENUTZERATTRIBUT = 0;
    read.BATTRART = 0;
    EXPECT_EQ(users.Modify(&read), 1);
    EXPECT_EQ(UserColumn("GRUPPENR", 5), "1");
    EXPECT_EQ(UserColumn("STUFE", 5), "0");
    EXPECT_EQ(UserColumn("BENUTZERATTRIBUT", 5), "0");
    // The user was changed through a record read from the table, and the old password still holds.
    // Modify therefore neither loses the hash nor hashes it again.
    EXPECT_TRUE(users.VerifyPassword("zobrien", "Geheim-5"));

    QList<uint32_t> members;
    // Members come in the order of their names, which is why user 2 stands before user 1.
    EXPECT_EQ(users.ListGroupUsers(1, &members), SQL_NO_DATA);
    EXPECT_EQ(members, (QList<uint32_t>{2, 1, 5})); // Jürgen, Martina, Zoë
    EXPECT_EQ(users.ListGroupUsers(0, &members), SQL_NO_DATA);
    // The list still held three members from the call before, so an empty group has to clear it.
    EXPECT_TRUE(members.isEmpty());
    // Group 0 stands for no group. The user must then be listed under 0 and be missing from group
    // 2, where only user 4 is left.
    CAdminUser moved = ReadForWrite(3);
    moved.GRUPPENR = 0;
    EXPECT_EQ(users.Modify(&moved), 1);
    users.ListGroupUsers(0, &members);
    EXPECT_EQ(members, QList<uint32_t>{3});
    users.ListGroupUsers(2, &members);
    EXPECT_EQ(members, QList<uint32_t>{4});

    // This user is in group 1 by now, but users 1 and 2 are too, so the guard of the last
    // administrator lets the delete pass.
    EXPECT_EQ(users.Delete(&read), 1);
    EXPECT_EQ(UserColumn("VOLLERNAME", 5), "<none>");
    EXPECT_EQ(users.CountUsers(), 4);
    EXPECT_EQ(users.Unlock(Me()), 1);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// The last member of group 1 is neither deleted nor moved out of it, whichever dialog asks;
// with a second administrator either may go.
TEST_P(UserGroupAdminTest, TheLastAdministratorIsNeitherDeletedNorMovedOut) {
    CIOAdminUser users(db.get(), &login);
    ASSERT_EQ(users.Lock(Me()), 1);
    // This record is kept for the whole test and written again each time he changes his group.
    CAdminUser juergen = ReadForWrite(2);
    juergen.GRUPPENR = 0;
    EXPECT_EQ(users.Modify(&juergen), 1); // two administrators: one may leave

    // Both ways out of group 1 are tried, each with its own message: 606 for moving to any other
    // group, 607 for deleting.
    const struct {
        const char* what;
        int group; // -1: delete
        int message;
    } refused[] = {{"to no group", 0, 606}, {"to clerks", 2, 606}, {"deleted", -1, 607}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // Read anew in each round, because a refused Modify leaves the changed group number in the
        // record.
        CAdminUser me = ReadForWrite(1);
        services.messages.Answer(IDOK);
        if (c.group < 0) {
            EXPECT_EQ(users.Delete(&me), 0);
        } else {
            me.GRUPPENR = c.group;
            EXPECT_EQ(users.Modify(&me), 0);
        }
        EXPECT_EQ(Shown().last(), Msg(c.message));
        EXPECT_EQ(UserColumn("GRUPPENR", 1), "1");
    }
    const qsizetype shown = Shown().size();
    // Changing him otherwise is no business of this guard.
    CAdminUser me = ReadForWrite(1);
    // The group stays 1 here. The guard looks at leaving the group and not at every change to its
    // last member.
    me.STUFE = 5;
    EXPECT_EQ(users.Modify(&me), 1);
    EXPECT_EQ(UserColumn("STUFE", 1), "5");

    // With Jürgen back in group 1, either may go.
    juergen.GRUPPENR = 1;
    EXPECT_EQ(users.Modify(&juergen), 1);
    me.GRUPPENR = 2;
    // Once this change is stored, Jürgen is the only member of group 1, so the delete that follows
    // is refused.
    EXPECT_EQ(users.Modify(&me), 1);
    services.messages.Answer(IDOK);
    EXPECT_EQ(users.Delete(&juergen), 0); // now the last one
    EXPECT_EQ(Shown().last(), Msg(607));
    // The order matters: user 1 has to be back in group 1 before Jürgen can be deleted.
    me.GRUPPENR = 1;
    EXPECT_EQ(users.Modify(&me), 1);
    EXPECT_EQ(users.Delete(&juergen), 1);
    // Since the count was taken only the refused delete has shown a message, so the permitted
    // changes were silent.
    EXPECT_EQ(Shown().size(), shown + 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADMINUSER WHERE GRUPPENR = 1"), "1");
}

TEST_P(UserGroupAdminTest, CountNamesCountsOtherUsersOfTheSameNames) {
    // Quote returns the text without the enclosing quotes, so the statement brings its own.
    // Literal, used for the addresses further down, needs none around it.
    Exec(QStringLiteral("INSERT INTO ADMINUSER (USERNR, GRUPPENR, VOLLERNAME, NAME, AKTIVIN) "
                        "VALUES (9, 2, '%1', '%2', '__________')")
             .arg(db->Quote("O'Neil \\"), db->Quote("on\\'")));
    // A user counts when one of the given names is his but not both, since both together mean the
    // user himself: "Martina Müller" with "neu" gives 1, with "mmueller" 0. An empty name is not
    // compared, and a name must match as a whole, so "O'Neil" does not find "O'Neil \".
    const struct {
        const char* fullName;
        const char* name;
        int count;
    } cases[] = {
        {"", "mmueller", 1},
        {"Martina Müller", "", 1},
        {"Martina Müller", "mmueller", 0}, // the user keeping his own logon name
        {"Martina Müller", "neu", 1},
        {"Niemand", "", 0},
        {"", "", 0},
        {"O'Neil \\", "", 1},
        {"", "on\\'", 1},
        {"O'Neil \\", "on\\'", 0},
        {"O'Neil", "", 0},
    };
    CIOAdminUser users(db.get(), &login);
    for (const auto& c : cases)
        EXPECT_EQ(users.CountNames(QString::fromUtf8(c.fullName), QString::fromUtf8(c.name)),
                  c.count)
            << c.fullName << " / " << c.name;
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// Blanks are no lock, on a server that pads texts for comparison or not; the marks of mobile
// copies stay until the copy comes back, and INUSE is not touched.
TEST_P(UserGroupAdminTest, RecordLocksOfAddressesAreCountedAndReleasedExceptMobileOnes) {
    // Rows 5 to 8 count as locked, which makes 4. After the release the two starting with MOB
    // remain, which makes 2. The leading blank in row 6 does not turn its holder into an empty
    // lock.
    const struct {
        int tesNr;
        const char* semaphore; // nullptr: NULL
        bool locked;
        bool staysLocked;
    } rows[] = {
        {1, " ", false, false},
        {2, "", false, false},
        {3, nullptr, false, false},
        {4, "   ", false, false},
        {5, "Martina Müller", true, false},
        {6, " Hans-Peter Weiß", true, false},
        {7, "MOB3Hans-PeterWei", true, true},
        {8, "MOBIL Maxi", true, true}, // a holder named so is taken for a mobile copy
    };
    // NULL has to be written as a bare word, since a null pointer turned into a QString would give
    // an empty text and merely repeat row 2. INUSE is the same in all rows, so any change to it
    // would show.
    for (const auto& r : rows)
        Exec(QStringLiteral("INSERT INTO ADRESSEN (TESNR, SEMAPHORE, INUSE) VALUES (%1, %2, "
                            "'03.03.2026 12:00:00')")
                 .arg(QString::number(r.tesNr), r.semaphore
                                                    ? db->Literal(QString::fromUtf8(r.semaphore))
                                                    : QStringLiteral("NULL")));
    CIOAdminUser users(db.get(), &login);
    // The trim function of the login's database system; an unusable one is not taken.
    for (const char* trim : {"", "LTRIM", "TRIM", "x); delete from ADRESSEN; --"}) {
        SCOPED_TRACE(trim);
        login.SetTrimFunc(QString::fromLatin1(trim));
        login.SetLikeWildcard("%");
        // The count has to be the same with each of these names, so it must not depend on the trim
        // function being usable.
        EXPECT_EQ(users.CountLockedAdressen(&login), 4);
    }
    // Sets a usable function again, so that the release does not run with the last entry of the
    // list.
    login.SetTrimFunc("LTRIM");
    EXPECT_TRUE(users.ReleaseAdressLocks(&login));
    EXPECT_EQ(users.CountLockedAdressen(&login), 2);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tesNr);
        const QString where = QStringLiteral(" FROM ADRESSEN WHERE TESNR = %1").arg(r.tesNr);
        // Rows that were free from the start are not compared, so a release may leave their blank,
        // empty or NULL value or rewrite it. A released row must hold exactly one blank.
        if (r.staysLocked) {
            EXPECT_EQ(Value("SELECT SEMAPHORE" + where), QString::fromUtf8(r.semaphore));
        } else if (r.locked) {
            EXPECT_EQ(Value("SELECT SEMAPHORE" + where), " ");
        }
        EXPECT_EQ(Value("SELECT INUSE" + where), "03.03.2026 12:00:00");
    }
    // All eight rows are still there, so neither the odd trim names nor the release removed an
    // address.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "8");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();

    // A failing release is reported and answers false instead of ending the program.
    Exec("DROP TABLE ADRESSEN");
    // The table is gone, so both calls below fail. The answers to their messages are queued
    // beforehand.
    services.messages.Answer({IDNO, IDOK, IDNO});
    EXPECT_FALSE(users.ReleaseAdressLocks(&login));
    // A failed count also answers 0, so 0 by itself does not prove that no address is locked.
    EXPECT_EQ(users.CountLockedAdressen(&login), 0);
    EXPECT_FALSE(db->IsInTransaction());
}

TEST_P(UserGroupAdminTest, NewRecordsFromANameAndTheirCreatedText) {
    // A user's name has room for 40 characters, a group's for 50. A longer one keeps the width
    // less one and gets a star: 41 characters become 39 and "*". A name of exactly the width stays
    // whole.
    const struct {
        int length;
        bool group;
        int kept; // characters kept before "*", 0: whole
    } cases[] = {{45, false, 39}, {40, false, 0}, {41, false, 39},
                 {55, true, 49},  {50, true, 0},  {3, true, 0}};
    CIOAdminUser users(db.get(), &login);
    CAdminGruppen groups(db.get(), &login);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        SCOPED_TRACE(c.group);
        // Built from ä, å and æ in turn. Each is one character but two bytes in UTF-8, so a limit
        // counted in bytes would cut the name of 40 too.
        QString name;
        for (int i = 0; i < c.length; ++i)
            name += QChar(u'ä' + i % 3);
        const int width = c.group ? 50 : 40;
        const QString expected = c.kept ? name.left(c.kept) + "*" : name;
        // The note names the excess over the width and not the number of characters dropped: for
        // 45 characters it says 5, though 6 give way to make room for the star.
        const QString note =
            c.kept ? Msg(812, {name, QString::number(c.length - width)}) + "\n" : QString();
        QString stored;
        QString createUser;
        QString createDate;
        if (c.group) {
            CAdminGruppe group;
            // Filled beforehand, so that the test sees MakeNew empty a record that was used
            // before. The user below gets the same treatment.
            group.GRUPPENR = 9;
            group.SetFunktionen("1");
            EXPECT_EQ(groups.MakeNew(&group, name, &login), note);
            EXPECT_EQ(group.GRUPPENR, 0);
            EXPECT_TRUE(group.Funktionen.isEmpty());
            stored = group.GruppeBez;
            // Taken from the modification stamps and compared with the creation stamps: a new
            // record carries the same in both.
            createUser = group.ModifyUser;
            createDate = group.ModifyDate;
            EXPECT_EQ(group.CreateUser, createUser);
            EXPECT_EQ(group.CreateDate, createDate);
        } else {
            CAdminUser user;
            user.USERNR = 9;
            user.SetCheck1("alt");
            EXPECT_EQ(users.MakeNew(&user, name, &login), note);
            EXPECT_EQ(user.USERNR, 0);
            EXPECT_TRUE(user.Check1.isEmpty());
            // The proposed logon name is the first 20 characters of the full name, so the star of
            // a shortened name never gets into it.
            EXPECT_EQ(user.Name, expected.left(20));
            stored = user.VollerName;
            createUser = user.ModifyUser;
            createDate = user.ModifyDate;
            EXPECT_EQ(user.CreateUser, createUser);
        }
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(createUser, Me());
        // Only the form of the date is checked, as its value depends on when the test runs.
        EXPECT_TRUE(QDateTime::fromString(createDate, "dd.MM.yyyy HH:mm:ss").isValid())
            << createDate.toStdString();
    }

    CAdminUser user;
    ASSERT_EQ(users.ReadByNr(3, &user), SQL_SUCCESS);
    // The modification stamps are changed in the record alone and not written, so the text has to
    // come from the record passed in.
    user.SetModifyUser("Ayşe Özdemir");
    user.SetModifyDate("04.03.2026 11:12:13");
    EXPECT_EQ(users.CreatedText(user),
              Msg(358, {Me(), "02.01.2024 08:00:00", "\n", "Ayşe Özdemir", "04.03.2026 11:12:13"}));
    CAdminGruppe group;
    ASSERT_EQ(groups.Read(2, &group), SQL_SUCCESS);
    EXPECT_EQ(groups.CreatedText(group),
              Msg(358, {Me(), "02.01.2024 08:00:00", "\n", Me(), "02.01.2024 08:00:00"}));
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so without this line
// none of the tests above would run.
TES_DB_TEST_SUITE(UserGroupAdminTest);
