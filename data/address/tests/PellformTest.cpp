// The senders of the office product: read with their address, listed by department and by the
// department groups of a PIN, and replaced only by the holder of the table lock.

#include "address/IOPellform.h"
#include "testing/LookupTestFixture.h"

namespace {

// A number list as "2,1,3": an empty list compares without handing memcmp a null pointer.
QString SenderNumbers(const QList<uint32_t>& numbers) {
    QStringList parts;
    for (uint32_t n : numbers)
        parts << QString::number(n);
    return parts.join(QLatin1Char(','));
}

// The helpers write their rows with plain SQL, so that the class under test does not build the
// data it is checked against.
class PellformTest : public LookupTest {
protected:
    // An address is spread over four tables that share its TESNR, so each of the other three gets
    // a row too.
    void AddAddress(int tesNr, const QString& name, const QString& abteilung) {
        Exec(QStringLiteral("INSERT INTO ADRESSEN (TESNR, NAME, ABTEILUNG) VALUES (%1, %2, %3)")
                 .arg(QString::number(tesNr), db->Literal(name), db->Literal(abteilung)));
        for (const char* table : {"TESKOMM", "TESBANK", "TESATTR"})
            Exec(QStringLiteral("INSERT INTO %1 (TESNR) VALUES (%2)")
                     .arg(QLatin1String(table), QString::number(tesNr)));
    }
    // Every sender gets the same UZ. The failed insert test relies on this: with a unique index on
    // UZ and NAME, two equal names are enough to collide.
    void AddSender(int tesNr, int userNr, const QString& name, const QString& pin = "") {
        Exec(QStringLiteral("INSERT INTO PELLFORM (TESNR, USERNR, DURCHWAHL, NAME, PIN, UZ) "
                            "VALUES (%1, %2, 0, %3, %4, 'uz')")
                 .arg(QString::number(tesNr), QString::number(userNr), db->Literal(name),
                      db->Literal(pin)));
    }
    void AddGroup(int gruppe, const QString& abteilung) {
        Exec(QStringLiteral("INSERT INTO ABTGRUPPE (GRUPPENR, ABTEILUNG) VALUES (%1, %2)")
                 .arg(QString::number(gruppe), db->Literal(abteilung)));
    }
    QString Senders() { return Value("SELECT COUNT(*) FROM PELLFORM"); }
    // Departments Vertrieb and Export share group 1; Technik is alone.
    void AddStaff() {
        AddAddress(1, "Zentrale", "Vertrieb");
        AddAddress(2, "Berta", "Vertrieb");
        AddAddress(3, "Carl", "Export");
        AddAddress(4, "Dora", "Technik");
        AddAddress(5, "Emil", "Vertrieb");
        // USERNR -1 marks the global sender. The sender names differ from the address names, Berta
        // B against Berta, so that a list shows which of the two it took.
        AddSender(1, -1, "Global");
        AddSender(2, 7, "Berta B", "AB12");
        AddSender(3, 8, "Carl C", "CC");
        AddSender(4, 9, "Dora D");
        AddSender(5, 10, "Emil E");
        AddGroup(1, "Vertrieb");
        AddGroup(1, "Export");
        AddGroup(2, "Technik");
    }
};

TEST_P(PellformTest, ReadGivesTheSenderWithItsAddress) {
    AddStaff();
    CIOPellform table(db.get());
    CPellform sender;
    ASSERT_TRUE(table.Read(2, &sender));
    EXPECT_EQ(sender.usernr, 7);
    EXPECT_EQ(sender.name, "Berta B");
    EXPECT_EQ(sender.address->NAME, "Berta");
    // A positive number is looked up as a TESNR, but -1 finds the global row by its USERNR and
    // returns that row's own TESNR, 1.
    ASSERT_TRUE(table.Read(-1, &sender));
    EXPECT_EQ(sender.tesnr, 1);
    EXPECT_EQ(sender.address->ABTEILUNG, "Vertrieb");

    // The record still holds the global sender here. A read that finds nothing must clear it,
    // address included, and reports this by its result without a message.
    EXPECT_FALSE(table.Read(99, &sender));
    EXPECT_EQ(sender.tesnr, 0);
    EXPECT_TRUE(sender.name.isEmpty());
    EXPECT_TRUE(sender.address->NAME.isEmpty());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(PellformTest, ListsByNameDepartmentAndPin) {
    AddStaff();
    CIOPellform table(db.get());
    QList<uint32_t> numbers;
    QStringList names;
    table.ListAll(&numbers, &names);
    EXPECT_EQ(names, QStringList({"Berta B", "Carl C", "Dora D", "Emil E"}));
    QList<uint32_t> kept{99};
    // With the flag set the numbers are added behind those already there, while the names are
    // filled afresh: four, not eight.
    table.ListAll(&kept, &names, true);
    EXPECT_EQ(kept, QList<uint32_t>{99} + numbers);
    EXPECT_EQ(names.size(), 4);
    // Sender 1, the global one that ListAll left out, is now in the list and comes last.
    table.List(nullptr, &numbers, &names, false, true);
    EXPECT_EQ(SenderNumbers(numbers), "2,3,4,5,1");

    login.SetUserNr(7);
    // User 7 owns sender 2 in Vertrieb, so sender 5 of that department joins it. Sender 3 in
    // Export stays out although both departments share a group.
    table.ListFor(login, &numbers, &names, true);
    EXPECT_EQ(SenderNumbers(numbers), "2,5");
    EXPECT_EQ(table.FindTesNrOfUser(login), 2);
    login.SetUserNr(42);
    EXPECT_EQ(table.FindTesNrOfUser(login), 0);
    table.ListFor(login, &numbers, &names, true); // no sender of his own: all
    EXPECT_EQ(numbers.size(), 4);

    // User 42 has no sender, so these results come from the PIN alone. AB12 belongs to sender 2:
    // its department adds 5 and 1, and its group adds 3 from Export. CC belongs to the only sender
    // in Export. An unknown PIN gives empty lists.
    const struct {
        QString pin;
        bool sameDepartment;
        QString numbers;
    } cases[] = {
        {"ab12", true, "2,5,1"},    // the PIN's sender first and once; typed in any case
        {"ab12", false, "2,3,5,1"}, // with Export, of the same group
        {"cc", true, "3"},
        {"none", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pin.toStdString());
        // The same two lists serve every case, so each call has to replace what the last one left.
        table.ListZF(login, &numbers, &names, c.pin, c.sameDepartment);
        EXPECT_EQ(SenderNumbers(numbers), c.numbers);
        EXPECT_EQ(names.size(), numbers.size());
    }
    table.ListZF(login, &numbers, &names, "AB12", true);
    // Here the name is that of the address, not the sender's Berta B that ListAll returns.
    EXPECT_EQ(names.first(), "Berta");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(PellformTest, ReplacingNeedsTheLockAndTouchesOnlyItsRows) {
    AddStaff();
    CIOPellform table(db.get());
    CPellform sender;
    ASSERT_TRUE(table.Read(2, &sender));
    sender.name = QStringLiteral("Bär's \\ neu");

    // Without the lock nothing is written.
    services.messages.Answer(IDOK);
    services.messages.Answer(IDOK);
    // Add gives 0 both here, where it is refused, and below, where it replaces the row. The stored
    // name is what tells the two apart.
    EXPECT_EQ(table.Add(login, sender), 0);
    EXPECT_EQ(Shown().last(), Msg(337));
    EXPECT_EQ(Value("SELECT NAME FROM PELLFORM WHERE TESNR = 2"), "Berta B");
    SetLockHolder("PELLFORM", "Jemand Anders");
    EXPECT_EQ(table.Delete(login, sender, false), 0);

    // A blank holder means that the lock is free, so Lock can take it.
    SetLockHolder("PELLFORM", " ");
    ASSERT_EQ(table.Lock(login.GetVollerName()), 1);
    EXPECT_EQ(table.Add(login, sender), 0);
    EXPECT_EQ(Value("SELECT NAME FROM PELLFORM WHERE TESNR = 2"), "Bär's \\ neu");
    EXPECT_EQ(Senders(), "5");

    // The global sender's replacement removes only the global row.
    CPellform global;
    ASSERT_TRUE(table.Read(-1, &global));
    // Moves the global sender from address 1 to address 5, which then has two rows: Emil's own and
    // the global one. The total stays at five because the old global row goes.
    global.tesnr = 5;
    global.name = QStringLiteral("Neu global");
    EXPECT_EQ(table.Insert(login, global), 0);
    EXPECT_EQ(Value("SELECT NAME FROM PELLFORM WHERE USERNR = -1"), "Neu global");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM PELLFORM WHERE TESNR = 5"), "2");
    EXPECT_EQ(Senders(), "5");

    // Deleting a sender keeps the global row of the same address.
    CPellform emil;
    emil.tesnr = 5;
    emil.usernr = 10;
    // The row is picked by address and user together, since address 5 alone would match two.
    EXPECT_EQ(table.Delete(login, emil, false), 1);
    EXPECT_EQ(Value("SELECT USERNR FROM PELLFORM WHERE TESNR = 5"), "-1");
    // With the flag set all remaining rows go. The result 1 therefore stands for success and not
    // for a number of rows.
    EXPECT_EQ(table.Delete(login, global, true), 1);
    EXPECT_EQ(Senders(), "0");
    EXPECT_EQ(table.Unlock(login.GetVollerName()), 1);
}

TEST_P(PellformTest, AFailedInsertKeepsTheRowItWasToReplace) {
    AddStaff();
    SetLockHolder("PELLFORM", login.GetVollerName());
    CIOPellform table(db.get());
    CPellform sender;
    ASSERT_TRUE(table.Read(3, &sender));
    // The index can be created because the names are still distinct. Renaming Carl's sender to
    // Berta B then makes the insert fail.
    Exec("CREATE UNIQUE INDEX PELLFORM_UZ ON PELLFORM (UZ, NAME)");
    sender.name = QStringLiteral("Berta B"); // uz and name of Berta's row
    services.messages.Answer(IDNO);
    services.messages.Answer(IDOK);
    EXPECT_EQ(table.Insert(login, sender), -1);
    // The failure must also end the transaction, or later statements on this connection would run
    // inside it.
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_EQ(Value("SELECT NAME FROM PELLFORM WHERE TESNR = 3"), "Carl C");
}

TEST_P(PellformTest, ANewSenderHasItsNameCutToTheColumn) {
    CIOPellform table(db.get());
    CPellform sender;
    sender.pin = QStringLiteral("alt");
    EXPECT_TRUE(table.MakeNew(&sender, QString(50, 'n')).isEmpty());
    EXPECT_TRUE(sender.pin.isEmpty());
    const QString name(55, 'x');
    // 55 characters are 5 too many for a width of 50, and the message names that excess. The
    // stored name is 49 characters and a star, 50 in all; a name of exactly 50 passes without a
    // message.
    EXPECT_EQ(table.MakeNew(&sender, name), Msg(812, {name, "5"}) + "\n");
    EXPECT_EQ(sender.name, QString(49, 'x') + "*");
}

TES_DB_TEST_SUITE(PellformTest);

} // namespace
