// Countries: the in-memory copy and its look-ups, reading, the lists with their layout switches,
// inserting and changing countries under the table lock, with a changed key carried to the
// rows that use it, on every backend.

#include "postal/IOLandDaten.h"
#include "testing/UserTablesFixture.h"

#include <sqlext.h>

// Gives each test three countries that differ where the code branches: DEU has a label and all
// switches filled, AUT has neither, and L'X has an apostrophe in its key and a mix of set, empty
// and blank switches.
class IOLandDatenTest : public UserTablesTest {
protected:
    void SetUp() override {
        UserTablesTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before the connection is used.
        if (HasFatalFailure())
            return;
        AddCountry("DEU", "Deutschland", "Postfach", {"0", "0", "1", "1", "1", "1"}, "D");
        AddCountry("AUT", QString::fromUtf8("Österreich"), "", {"", "", "", "", "", ""}, "A");
        AddCountry("L'X", "Apostrophia", "Box", {"0", "3", "1", "", "1", " "}, "LX");
    }

    // `flags` must hold six entries in the order STRASSENKONV, ORTKONV, PFPLZ, PFORT, GKPLZ,
    // GKORT. Only `id` and `land` are quoted, so the other texts must not contain an apostrophe.
    void AddCountry(const QString& id, const QString& land, const QString& postfach,
                    const QStringList& flags, const QString& oldId) {
        // One call of arg takes all nine values, so a percent sign inside a value is not taken for
        // a placeholder. The old key starts a second string with its own %1.
        Exec(QStringLiteral("insert into LKZL (ID, KENNZ, VAZ, LAND, WINDOWSPOINTER, "
                            "POSTFACHNAME, STRASSENKONV, ORTKONV, PFPLZ, PFORT, GKPLZ, GKORT, "
                            "PLZDATEI, OLDID, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) "
                            "values ('%1', 'K', '+1', '%2', 1, '%3', '%4', '%5', '%6', '%7', "
                            "'%8', '%9', ")
                 .arg(db->Quote(id), db->Quote(land), postfach, flags[0], flags[1], flags[2],
                      flags[3], flags[4], flags[5]) +
             QStringLiteral("'plz.txt', '%1', 'default', '01.12.2026 00:00:00', 'Pflege', "
                            "'02.12.2026 08:00:00')")
                 .arg(oldId));
    }

    // MakeNew comes first because it empties the key and the switches; an ID or PFPLZ set before
    // it would be lost.
    CLandDaten NewCountry(const QString& id, const QString& land) {
        CLandDaten l;
        CIOLandDaten io(db.get(), &login);
        io.MakeNew(&l, land, &login);
        l.SetID(id);
        l.SetPFPLZ("1");
        return l;
    }
};

// LookUp answers true for a miss too, so callers tell a hit from a miss by the record, which comes
// back empty when the key is unknown.
TEST_P(IOLandDatenTest, LookUpAnswersFromTheCopyReadOnceByBulkLoad) {
    CIOLandDaten io(db.get(), &login);
    CLandDaten l;
    l.SetLand("left over");
    EXPECT_TRUE(io.LookUp("DEU", &l));
    EXPECT_TRUE(l.LAND.isEmpty()) << "nothing is known before the copy is read";

    ASSERT_TRUE(io.BulkLoad());
    // Later changes reach the copy only when it is read again.
    Exec("update LKZL set LAND = 'Neu' where ID = 'AUT'");

    // The name is still the one loaded before the update, which shows that LookUp does not go to
    // the table.
    ASSERT_TRUE(io.LookUp("AUT", &l));
    EXPECT_EQ(l.ID, "AUT");
    EXPECT_EQ(l.LAND, QString::fromUtf8("Österreich"));
    EXPECT_EQ(l.KENNZ, "K");
    EXPECT_EQ(l.VAZ, "+1");
    EXPECT_EQ(l.WINDOWSPOINTER, 1);
    EXPECT_EQ(l.PLZDATEI, "plz.txt");
    EXPECT_EQ(l.OLDID, "A");
    EXPECT_EQ(l.CREATEUSER, "default");
    EXPECT_EQ(l.MODIFYUSER, "Pflege");
    EXPECT_EQ(l.CREATEDATE, "01.12.2026 00:00:00");
    EXPECT_EQ(l.MODIFYDATE, "02.12.2026 08:00:00");

    ASSERT_TRUE(io.LookUp("L'X", &l));
    EXPECT_EQ(l.ORTKONV, "3");
    EXPECT_EQ(l.POSTFACHNAME, "Box");

    // "deu" misses although DEU is loaded: the copy compares keys with case, even on a backend
    // whose table does not.
    for (const char* miss : {"deu", "XYZ", ""}) {
        SCOPED_TRACE(miss);
        l.SetLand("left over");
        // The number has to be reset along with the texts, or a miss would keep the pointer of the
        // country looked up before.
        l.WINDOWSPOINTER = 7;
        EXPECT_TRUE(io.LookUp(miss, &l));
        EXPECT_TRUE(l.ID.isEmpty());
        EXPECT_TRUE(l.LAND.isEmpty());
        EXPECT_EQ(l.WINDOWSPOINTER, 0);
    }
}

// No BulkLoad comes before Read1, so it reads the table itself. Unlike LookUp it reports a miss,
// with SQL_NO_DATA, and it also empties the record.
TEST_P(IOLandDatenTest, Read1FindsOneCountryByItsExactKey) {
    CIOLandDaten io(db.get(), &login);
    CLandDaten l;
    ASSERT_EQ(io.Read1("L'X", &l), SQL_SUCCESS);
    EXPECT_EQ(l.GetID(), "L'X");
    EXPECT_EQ(l.LAND, "Apostrophia");
    EXPECT_EQ(l.WINDOWSPOINTER, 1);
    EXPECT_EQ(l.GKPLZ, "1");
    EXPECT_EQ(l.MODIFYUSER, "Pflege");

    l.SetLand("left over");
    EXPECT_EQ(io.Read1("NIX", &l), SQL_NO_DATA);
    EXPECT_TRUE(l.LAND.isEmpty());
    EXPECT_TRUE(l.ID.isEmpty());
}

TEST_P(IOLandDatenTest, ListsGiveKeysNamesAndLayoutSwitchesInParallel) {
    CIOLandDaten io(db.get(), &login);
    QStringList keys, names;
    // SQL_NO_DATA is the normal end of a list that was read to its last row.
    EXPECT_EQ(io.List1(&keys, &names, true), SQL_NO_DATA);
    // The keys follow the order of the names, so L'X comes first through "Apostrophia"; ListById
    // below sorts by the key and puts it last.
    EXPECT_EQ(keys, QStringList({"L'X", "DEU", "AUT"}));
    EXPECT_EQ(names, QStringList({"Apostrophia", "Deutschland", QString::fromUtf8("Österreich")}));
    // By name in the German order of the database system.
    EXPECT_TRUE(io.m_strLastSQL.startsWith("select ID, LAND from LKZL order by LAND"))
        << io.m_strLastSQL.toStdString();

    EXPECT_EQ(io.ListById(&keys, &names), SQL_NO_DATA);
    EXPECT_EQ(keys, QStringList({"AUT", "DEU", "L'X"}));
    EXPECT_EQ(names.first(), QString::fromUtf8("Österreich"));
    keys.clear();
    EXPECT_EQ(io.ListIds(&keys), SQL_NO_DATA);
    EXPECT_EQ(keys, QStringList({"AUT", "DEU", "L'X"}));

    QStringList labels, switches;
    ASSERT_TRUE(io.List2(&keys, &labels, &names, &switches));
    EXPECT_EQ(keys, QStringList({"AUT", "DEU", "L'X"}));
    // AUT has no label of its own and gets "POB" in its place.
    EXPECT_EQ(labels, QStringList({"POB", "Postfach", "Box"}));
    EXPECT_EQ(names.at(1), "Deutschland");
    // Each string has one character per switch, in the column order of AddCountry, and an empty
    // switch becomes a blank so that positions stay fixed. L'X with "0", "3", "1", "", "1", " "
    // gives "031 1 ".
    EXPECT_EQ(switches, QStringList({"      ", "001111", "031 1 "}));
}

TEST_P(IOLandDatenTest, ListsOfAnEmptyTableAreEmpty) {
    Exec("delete from LKZL");
    CIOLandDaten io(db.get(), &login);
    // The lists start filled to show that old entries are dropped even when no row arrives.
    QStringList keys{"x"}, names{"y"}, labels{"z"}, switches{"w"};
    EXPECT_EQ(io.List1(&keys, &names, false), SQL_NO_DATA);
    EXPECT_TRUE(keys.isEmpty() && names.isEmpty());
    EXPECT_TRUE(io.List2(&keys, &labels, &names, &switches));
    EXPECT_TRUE(labels.isEmpty() && switches.isEmpty());
    // An empty table counts as a successful load, not as a failure.
    EXPECT_TRUE(io.BulkLoad());
}

// Insert answers 1 for a stored row and 0 for a refused one. Add answers 0 in every case tried
// here, whether the row goes in or not, so the table itself is checked after each step.
TEST_P(IOLandDatenTest, AddInsertsANewKeyOnlyAndChecksTheLockWhenAsked) {
    CIOLandDaten io(db.get(), &login);
    ASSERT_EQ(io.Lock(Me()), 1);
    CLandDaten l = NewCountry("P'L", "Polen");
    l.SetPostfachName("Skr. poczt.");
    EXPECT_EQ(io.Insert(&l), 1);
    EXPECT_EQ(Value("select LAND from LKZL where ID = 'P''L'"), "Polen");
    EXPECT_EQ(Value("select PFPLZ from LKZL where ID = 'P''L'"), "1");
    EXPECT_EQ(Value("select CREATEUSER from LKZL where ID = 'P''L'"), Me());

    // An existing key is left alone, without a message.
    CLandDaten twin = NewCountry("DEU", "Zweites Deutschland");
    EXPECT_EQ(io.Insert(&twin), 0);
    EXPECT_EQ(io.Add(&twin, true), 0);
    EXPECT_EQ(Value("select count(*) from LKZL where ID = 'DEU'"), "1");
    EXPECT_EQ(Value("select LAND from LKZL where ID = 'DEU'"), "Deutschland");
    EXPECT_TRUE(Shown().isEmpty());
    // The writer gives up its own lock first, so that the next part starts without one.
    ASSERT_EQ(io.Unlock(Me()), 1);

    // Held by another user who is logged on.
    Exec("UPDATE ADMINUSER SET AKTIVIN = 'B_________' WHERE USERNR = 2");
    SetLockHolder("LKZL", QString::fromUtf8("Jürgen Schäfer"));
    // Two answers are queued in all, one for each of the two refused calls below, and each of
    // those shows message 337.
    services.messages.Answer(IDOK);
    CLandDaten cz = NewCountry("CZE", "Tschechien");
    services.messages.Answer(IDOK);
    EXPECT_EQ(io.Insert(&cz), 0);
    EXPECT_EQ(io.Add(&cz, true), 0);
    EXPECT_EQ(Value("select count(*) from LKZL where ID = 'CZE'"), "0");
    EXPECT_EQ(Shown(), QStringList({Msg(337), Msg(337)}));
    // Without the check the row goes in whoever holds the lock.
    EXPECT_EQ(io.Add(&cz, false), 0);
    EXPECT_EQ(Value("select LAND from LKZL where ID = 'CZE'"), "Tschechien");
}

// ModifyId takes the old key separately because the record already carries the new one. The DEU
// rows stand beside the AUT rows to show that only rows with the old key are moved.
TEST_P(IOLandDatenTest, ModifyIdCarriesAChangedKeyToTheRowsThatUseIt) {
    Exec("insert into ADRESSEN (TESNR, LANDKENNUNG) values (1, 'AUT')");
    Exec("insert into ADRESSEN (TESNR, LANDKENNUNG) values (2, 'DEU')");
    Exec(QString::fromUtf8("insert into PLZINT (ID, PLZ, ORT) values ('AUT', '1010', 'Wien')"));
    Exec("insert into PLZINT (ID, PLZ, ORT) values ('DEU', '10115', 'Berlin')");
    Exec("insert into LKZLEINSTELLUNGEN (ID) values ('AUT')");

    CIOLandDaten io(db.get(), &login);
    ASSERT_EQ(io.Lock(Me()), 1);
    CLandDaten l;
    // Reading the whole country first keeps the fields that are not changed: CREATEUSER is still
    // "default" after the update.
    ASSERT_EQ(io.Read1("AUT", &l), SQL_SUCCESS);
    l.SetID("OST");
    // The "%1" in the name must reach the table as text and not be replaced as a placeholder while
    // the statement is built.
    l.SetLand("Ostmark 50%1");
    l.SetModifyUser(Me());
    l.SetModifyDate("03.12.2026 09:00:00");
    EXPECT_EQ(io.ModifyId("AUT", &l), 1);

    EXPECT_EQ(Value("select LAND from LKZL where ID = 'OST'"), "Ostmark 50%1");
    EXPECT_EQ(Value("select CREATEUSER from LKZL where ID = 'OST'"), "default");
    EXPECT_EQ(Value("select MODIFYDATE from LKZL where ID = 'OST'"), "03.12.2026 09:00:00");
    EXPECT_EQ(Value("select count(*) from LKZL where ID = 'AUT'"), "0");
    EXPECT_EQ(Value("select LANDKENNUNG from ADRESSEN where TESNR = 1"), "OST");
    EXPECT_EQ(Value("select LANDKENNUNG from ADRESSEN where TESNR = 2"), "DEU");
    EXPECT_EQ(Value("select ID from PLZINT where PLZ = '1010'"), "OST");
    EXPECT_EQ(Value("select ID from PLZINT where PLZ = '10115'"), "DEU");
    EXPECT_EQ(Value("select ID from LKZLEINSTELLUNGEN"), "OST");

    // Modify keeps the key: only the row itself changes.
    l.SetPostfachName("Postfach");
    EXPECT_EQ(io.Modify(&l), 1);
    EXPECT_EQ(Value("select POSTFACHNAME from LKZL where ID = 'OST'"), "Postfach");

    // A key that another country has is refused, and nothing moves.
    l.SetID("DEU");
    // The refusal shows only in the result 0; no message appears, as the last check confirms.
    EXPECT_EQ(io.ModifyId("OST", &l), 0);
    EXPECT_EQ(Value("select LAND from LKZL where ID = 'DEU'"), "Deutschland");
    EXPECT_EQ(Value("select LANDKENNUNG from ADRESSEN where TESNR = 1"), "OST");
    EXPECT_TRUE(Shown().isEmpty());
}

// Changing the key touches several tables in one transaction. When one of them fails, the updates
// already made to the others have to be undone, or addresses would point to a country key that
// does not exist.
TEST_P(IOLandDatenTest, AKeyThatCannotBeCarriedEverywhereChangesNothing) {
    Exec("insert into ADRESSEN (TESNR, LANDKENNUNG) values (1, 'AUT')");
    Exec("insert into PLZINT (ID, PLZ, ORT) values ('AUT', '1010', 'Wien')");
    // The country settings cannot take the new key, after the addresses and postcodes have.
    Exec("DROP TABLE LKZLEINSTELLUNGEN");
    CIOLandDaten io(db.get(), &login);
    ASSERT_EQ(io.Lock(Me()), 1);
    CLandDaten l;
    ASSERT_EQ(io.Read1("AUT", &l), SQL_SUCCESS);
    l.SetID("OST");
    l.SetModifyUser(Me());
    services.messages.Answer({IDNO, IDOK}); // the failed statement, then the rollback
    EXPECT_EQ(io.ModifyId("AUT", &l), 0);
    // A transaction left open would take in whatever the connection writes next.
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_EQ(Value("select count(*) from LKZL where ID = 'AUT'"), "1");
    EXPECT_EQ(Value("select count(*) from LKZL where ID = 'OST'"), "0");
    EXPECT_EQ(Value("select LANDKENNUNG from ADRESSEN where TESNR = 1"), "AUT");
    EXPECT_EQ(Value("select ID from PLZINT where PLZ = '1010'"), "AUT");
}

// A search for the new key "Aut" finds the country's own row "AUT" where case is ignored. That hit
// must not count as a key already taken, or a change of case could never be stored.
TEST_P(IOLandDatenTest, AKeyMayChangeItsCaseOnly) {
    Exec("insert into ADRESSEN (TESNR, LANDKENNUNG) values (1, 'AUT')");
    CIOLandDaten io(db.get(), &login);
    ASSERT_EQ(io.Lock(Me()), 1);
    CLandDaten l;
    ASSERT_EQ(io.Read1("AUT", &l), SQL_SUCCESS);
    l.SetID("Aut");
    l.SetModifyUser(Me());
    // Where the database compares keys without case, the country finds only itself.
    EXPECT_EQ(io.ModifyId("AUT", &l), 1);
    EXPECT_EQ(Value("select ID from LKZL where LAND = 'Österreich'"), "Aut");
    EXPECT_EQ(Value("select LANDKENNUNG from ADRESSEN where TESNR = 1"), "Aut");
    // Where keys compare without case, another country's key in other letters is refused.
    l.SetID("deu");
    // On MariaDB "deu" equals the existing "DEU", so the change is refused with 0; on the other
    // backends it is a free key and the change answers 1.
    const int expected = Kind() == TestBackend::MariaDB ? 0 : 1;
    EXPECT_EQ(io.ModifyId("Aut", &l), expected);
    // Three countries remain either way, since a changed key renames a row and adds none.
    EXPECT_EQ(Value("select count(*) from LKZL"), "3");
    EXPECT_TRUE(Shown().isEmpty());
}

// ModifyId checks the lock at the moment of writing, in two situations: another user holds it, or
// the writer had it and gave it back.
TEST_P(IOLandDatenTest, ModifyWithoutTheTableLockIsRefused) {
    Exec("insert into ADRESSEN (TESNR, LANDKENNUNG) values (1, 'AUT')");
    CIOLandDaten io(db.get(), &login);
    CLandDaten l;
    ASSERT_EQ(io.Read1("AUT", &l), SQL_SUCCESS);
    l.SetID("OST");
    l.SetModifyUser(Me());

    // Held by another user who is logged on.
    Exec("UPDATE ADMINUSER SET AKTIVIN = 'B_________' WHERE USERNR = 2");
    SetLockHolder("LKZL", QString::fromUtf8("Jürgen Schäfer"));
    // One answer is for the refused Lock and one for the refused ModifyId.
    services.messages.Answer({IDOK, IDOK});
    EXPECT_EQ(io.Lock(Me()), 0);
    // Remembering the count separates the message of ModifyId from what Lock has shown before it.
    const qsizetype before = Shown().size();
    EXPECT_EQ(io.ModifyId("AUT", &l), 0);
    EXPECT_EQ(Shown().mid(before), QStringList({Msg(337)}));

    // Taken and released again: the writer no longer holds it.
    SetLockHolder("LKZL", " ");
    ASSERT_EQ(io.Lock(Me()), 1);
    ASSERT_EQ(io.Unlock(Me()), 1);
    services.messages.Answer(IDOK);
    EXPECT_EQ(io.ModifyId("AUT", &l), 0);
    EXPECT_EQ(Shown().last(), Msg(337));
    // After both refusals the country and the address that uses it still carry the old key.
    EXPECT_EQ(Value("select count(*) from LKZL where ID = 'AUT'"), "1");
    EXPECT_EQ(Value("select LANDKENNUNG from ADRESSEN where TESNR = 1"), "AUT");
}

// A name of exactly 50 characters fits and gives an empty answer. With 51 characters the first 49
// are kept and "*" marks the cut, which makes 50 again, and message 812 with the full name is
// returned to the caller.
TEST_P(IOLandDatenTest, MakeNewCutsANameLongerThanTheColumn) {
    CIOLandDaten io(db.get(), &login);
    const QString fifty(50, QLatin1Char('x'));
    CLandDaten l;
    l.SetKennz("KZ");
    l.SetID("OLD");
    // The key and this switch are set beforehand to show that MakeNew empties them, while the
    // short code survives.
    l.SetGKOrt("1");
    EXPECT_EQ(io.MakeNew(&l, fifty, &login), "");
    EXPECT_EQ(l.LAND, fifty);
    EXPECT_EQ(l.KENNZ, "KZ") << "the short codes stay";
    EXPECT_TRUE(l.ID.isEmpty() && l.GKORT.isEmpty());
    EXPECT_EQ(l.CREATEUSER, Me());
    EXPECT_EQ(l.MODIFYUSER, Me());
    // Nineteen characters is the length of a date with time such as "01.12.2026 00:00:00".
    EXPECT_EQ(l.CREATEDATE.size(), 19);

    const QString longer = fifty + QLatin1Char('y');
    EXPECT_EQ(io.MakeNew(&l, longer, &login), Msg(812, {longer, "1"}) + "\n");
    EXPECT_EQ(l.LAND, QString(49, QLatin1Char('x')) + "*");
}

TES_DB_TEST_SUITE(IOLandDatenTest);
