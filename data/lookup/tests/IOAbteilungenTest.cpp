// The department table object: numbers from the first gap up to 250, reads and lists by name,
// the name cut by MakeNew, and the placeholder without a connection.

#include "lookup/IOAbteilungen.h"
#include "testing/LookupTestFixture.h"

// AddRow prepares states by SQL, such as gaps in the numbers or a full table, and the table object
// is then tested against them. Tests that write through it take the lock first or pass false to
// Add.
class IOAbteilungenTest : public LookupTest {
protected:
    QString Me() const { return login.GetVollerName(); }

    // Needs no lock and sets creator and modifier to 'Carl', a name other than the login's, so a
    // test can tell whether a later write changed them.
    void AddRow(int number, const QString& name) {
        Exec(QStringLiteral("insert into VGABTEILUNGEN (ABTNR, ABTBEZ, CREATEUSER, CREATEDATE, "
                            "MODIFYUSER, MODIFYDATE) values (%1, '%2', 'Carl', '01.01.2026 "
                            "08:00:00', 'Carl', '01.01.2026 08:00:00')")
                 .arg(QString::number(number), db->Quote(name)));
    }
};

// The table goes through four states: empty gives 1, a gap at 3 gives 3, the numbers 1 to 4 give
// 5, and 250 rows give a refusal.
TEST_P(IOAbteilungenTest, AddTakesTheFirstGapUpTo250) {
    CIOAbteilungen io(db.get());
    ASSERT_EQ(io.Lock(Me()), 1);
    CAbteilung department;
    io.MakeNew(&department, QStringLiteral("Einkauf"), &login);
    EXPECT_EQ(io.Add(&department), 1);

    // With 1 already stored, 2 and 4 leave 3 free. Taking the highest number plus one would give 5
    // instead.
    for (int number : {2, 4})
        AddRow(number, QStringLiteral("Abteilung %1").arg(number));
    io.MakeNew(&department, QStringLiteral("Verkauf"), &login);
    EXPECT_EQ(io.Add(&department), 3);
    EXPECT_EQ(department.AbtNr, 3);
    EXPECT_EQ(Value("select ABTBEZ from VGABTEILUNGEN where ABTNR = 3"), "Verkauf");

    // Without the lock check a second user's program stores too; the number rule stays.
    SetLockHolder("VGABTEILUNGEN", QStringLiteral("Bernd Other"));
    io.MakeNew(&department, QStringLiteral("Lager"), &login);
    EXPECT_EQ(io.Add(&department, false), 5);

    Exec("delete from VGABTEILUNGEN");
    for (int number = 1; number <= 250; ++number)
        AddRow(number, QStringLiteral("A%1").arg(number));
    // The lock was given to another user above. Without taking it back, the Add below could fail
    // for the lock and not for the limit.
    SetLockHolder("VGABTEILUNGEN", Me());
    services.messages.Answer({IDOK});
    io.MakeNew(&department, QStringLiteral("Zu viel"), &login);
    // A refusal is 0, which is no valid number; the message names the limit, and the count
    // afterwards shows that nothing was stored.
    EXPECT_EQ(io.Add(&department), 0);
    EXPECT_EQ(Shown(), QStringList{Msg(334, {"250"})});
    EXPECT_EQ(Value("select count(*) from VGABTEILUNGEN"), "250");
}

TEST_P(IOAbteilungenTest, ReadListAndModifyKeepTheTextsAndTheCreator) {
    CIOAbteilungen io(db.get());
    ASSERT_EQ(io.Lock(Me()), 1);
    AddRow(2, QStringLiteral("Vertrieb"));
    AddRow(1, QStringLiteral("O'Neill \\ Ärger"));

    CAbteilung department;
    // Old contents must not survive a Read that finds nothing. As key 0 also answers 0, a caller
    // has to rule it out before taking 0 as "found".
    department.AbtBez = QStringLiteral("stale");
    EXPECT_EQ(io.Read(0, &department), 0); // no read, and no "found" either
    EXPECT_TRUE(department.AbtBez.isEmpty());
    EXPECT_EQ(io.Read(9, &department), SQL_NO_DATA);

    ASSERT_EQ(io.Read(1, &department), 0);
    EXPECT_EQ(department.AbtBez, "O'Neill \\ Ärger");
    EXPECT_EQ(department.CREATEUSER, "Carl");
    department.AbtBez = QStringLiteral("Zölle & Söhne");
    // Changed in the record on purpose: Modify must leave the creator column alone, so the next
    // Read still gives Carl.
    department.CREATEUSER = QStringLiteral("Someone Else");
    department.MODIFYUSER = Me();
    // Modify stores the modifier and the stamp as the record carries them and does not set the
    // time itself; the caller has to fill both.
    department.MODIFYDATE = QStringLiteral("24.12.2026 18:00:00");
    EXPECT_EQ(io.Modify(&department), 1);
    ASSERT_EQ(io.Read(1, &department), 0);
    EXPECT_EQ(department.AbtBez, "Zölle & Söhne");
    EXPECT_EQ(department.CREATEUSER, "Carl");
    EXPECT_EQ(department.MODIFYUSER, Me());
    EXPECT_EQ(department.MODIFYDATE, "24.12.2026 18:00:00");

    QList<uint32_t> keys{99};
    QStringList names{"stale"};
    // SQL_NO_DATA is the normal end of a list read to its last row, here with two rows found. The
    // stale entries have to be gone.
    EXPECT_EQ(io.List1(&keys, &names), SQL_NO_DATA);
    // Order by name: Vertrieb (2) before Zölle (1). Order by key would give 1, 2.
    EXPECT_EQ(keys, (QList<uint32_t>{2, 1}));
    EXPECT_EQ(names, (QStringList{"Vertrieb", "Zölle & Söhne"}));
    QList<int32_t> bulkKeys;
    QStringList bulkNames;
    io.BulkList(&bulkKeys, &bulkNames);
    EXPECT_EQ(bulkKeys.size(), 2);
    EXPECT_TRUE(bulkNames.contains("Zölle & Söhne"));

    // A name of one blank is stored empty.
    io.MakeNew(&department, QStringLiteral(" "), &login);
    const int blank = io.Add(&department);
    EXPECT_EQ(Value(QStringLiteral("select ABTBEZ from VGABTEILUNGEN where ABTNR = %1").arg(blank)),
              "");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IOAbteilungenTest, MakeNewCutsTheNameAndCreatedTextNamesTheAuthors) {
    CIOAbteilungen io(db.get());
    CAbteilung department;
    // A leftover number that MakeNew must reset to 0, so that a reused record does not carry its
    // old key.
    department.AbtNr = 7;
    // 45 characters for a column of 40: 39 are kept, the star is the 40th, and the note reports 45
    // - 40 = 5. Ü takes two bytes in UTF-8, so counting bytes would give other figures. Exactly 40
    // characters, tested below, pass uncut and without a note.
    const QString typed = QString(45, QChar(0x00DC));
    EXPECT_EQ(io.MakeNew(&department, typed, &login), Msg(812, {typed, "5"}) + "\n");
    EXPECT_EQ(department.AbtBez, QString(39, QChar(0x00DC)) + "*");
    EXPECT_EQ(department.AbtNr, 0);
    EXPECT_EQ(department.CREATEUSER, Me());
    EXPECT_EQ(department.MODIFYUSER, Me());
    // "dd.MM.yyyy HH:mm:ss" has 10 + 1 + 8 = 19 characters.
    EXPECT_EQ(department.CREATEDATE.size(), 19);
    EXPECT_EQ(io.MakeNew(&department, QString(40, QLatin1Char('x')), &login), QString());

    department.CREATEUSER = QStringLiteral("Carl");
    department.CREATEDATE = QStringLiteral("01.01.2026 08:00:00");
    department.MODIFYUSER = QStringLiteral(" ");
    department.MODIFYDATE = QStringLiteral("02.01.2026 09:00:00");
    EXPECT_EQ(io.CreatedText(department),
              Msg(358, {"Carl", "01.01.2026 08:00:00", "\n", "", "02.01.2026 09:00:00"}));
}

// Without a connection the writers answer 0, the same value as for a refusal, and the readers a
// code that SQL_SUCCEEDED rejects. No message appears, so the return value is the sole sign of
// failure.
TEST_P(IOAbteilungenTest, APlaceholderWithoutAConnectionAnswersFailure) {
    CIOAbteilungen io;
    CAbteilung department;
    department.MODIFYUSER = Me();
    EXPECT_EQ(io.Lock(Me()), 0);
    EXPECT_EQ(io.Add(&department), 0);
    EXPECT_EQ(io.Modify(&department), 0);
    EXPECT_EQ(io.Delete(department), 0);
    // Key 1 and not 0, since Read answers key 0 with success before it needs a row.
    EXPECT_FALSE(SQL_SUCCEEDED(io.Read(1, &department)));
    // Filled beforehand to show that List1 empties the keys even when it cannot read.
    QList<uint32_t> keys{1};
    QStringList names{"x"};
    EXPECT_FALSE(SQL_SUCCEEDED(io.List1(&keys, &names)));
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_TRUE(Shown().isEmpty());
}

TES_DB_TEST_SUITE(IOAbteilungenTest);
