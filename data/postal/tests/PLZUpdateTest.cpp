// The rebuild of PLZINT from the addresses: which pairs it adds and counts, its refusal on a
// stock without postcodes, the reading on a second connection, and the postcode and bank-code
// lists.

#include "postal/IOBLZ.h"
#include "postal/IOPLZ.h"
#include "testing/LookupTestFixture.h"

class PLZUpdateTest : public LookupTest {
protected:
    void AddAddress(int tesNr, const QString& values) {
        Exec(
            QStringLiteral("insert into ADRESSEN (TESNR, LANDKENNUNG, PLZ, ORT, PPLZ, PFORT, GPLZ, "
                           "GKORT) values (%1, %2)")
                .arg(QString::number(tesNr), values));
    }
};

TEST_P(PLZUpdateTest, AddsAndCountsOnlyTheCompletePairsPLZINTLacks) {
    Exec("insert into PLZINT (ID, PLZ, ORT) values ('D', '53111', 'Bonn')");
    AddAddress(1, "'D', '50667', 'Köln', '50668', '', '50670', 'Köln'");
    AddAddress(2, "'D', ' 50667 ', ' Köln ', '', '', '', ''"); // the same pair once trimmed
    AddAddress(3, "'D', '1234567890123456', 'Langestadt', '', '', '', ''"); // 16 characters
    AddAddress(4, "'I', '67100', 'L''Aquila', '', '', '', ''");
    AddAddress(5, "'D', '53111', 'Bonn', '', 'Bonn', '', ''"); // known; a town without postcode
    AddAddress(6, "'', '12345', 'Nirgendwo', '', '', '', ''");
    // Quotes, a backslash, braces and a comma pass as they stand (PostgreSQL sends the pairs
    // in array literals).
    const QString odd = QStringLiteral("Am \"Eck\" {1,2} \\ Süd");
    AddAddress(7, "'D', '99998', " + db->Literal(odd) + ", '', '', '', ''");

    // The addresses are read on a second connection, as the defaults program passes it.
    std::unique_ptr<CExDatabase> reader = OpenConnection(&login);
    CIOPLZ io(db.get());
    EXPECT_EQ(io.Update(0, reader.get()), 4);
    EXPECT_EQ(Value("select count(*) from PLZINT"), "5");
    EXPECT_EQ(
        Value("select count(*) from PLZINT where ID = 'D' and PLZ = '50667' and ORT = 'Köln'"),
        "1");
    EXPECT_EQ(
        Value("select count(*) from PLZINT where ID = 'D' and PLZ = '50670' and ORT = 'Köln'"),
        "1");
    EXPECT_EQ(Value("select ORT from PLZINT where ID = 'I'"), "L'Aquila");
    EXPECT_EQ(Value("select ORT from PLZINT where PLZ = '99998'"), odd);
    // Neither cut nor paired with another town.
    EXPECT_EQ(Value("select count(*) from PLZINT where ORT = 'Langestadt' or PLZ like '1234%'"),
              "0");

    // A second run finds every pair known.
    EXPECT_EQ(io.Update(0, nullptr), 0);
    EXPECT_EQ(Value("select count(*) from PLZINT"), "5");

    // More pairs than one statement carries.
    Exec("delete from ADRESSEN");
    for (int i = 1; i <= 600; ++i)
        AddAddress(i, QStringLiteral("'A', '%1', 'Ort %2', '', '', '', ''")
                          .arg(QString::number(1000 + i), QString::number(i % 7)));
    EXPECT_EQ(io.Update(0, reader.get()), 600);
    EXPECT_EQ(Value("select count(*) from PLZINT where ID = 'A'"), "600");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(PLZUpdateTest, AStockWithoutPostcodesIsRefusedWithMessage901) {
    AddAddress(1, "'D', '50667', 'Köln', '', '', '', ''");
    CIOPLZ io(db.get());
    services.messages.Answer({IDOK});
    EXPECT_EQ(io.Update(0, nullptr), 0);
    EXPECT_EQ(Shown(), QStringList{Msg(901)});
    EXPECT_EQ(Value("select count(*) from PLZINT"), "0");

    // Without the table the failed count is reported first.
    Exec("DROP TABLE PLZINT");
    services.messages.Answer({IDNO, IDOK});
    EXPECT_EQ(io.Update(0, nullptr), 0);
    EXPECT_EQ(Shown().last(), Msg(901));
}

TEST_P(PLZUpdateTest, PostcodeAndBankCodeListsAndReads) {
    Exec("insert into PLZINT (ID, PLZ, ORT) values ('D', '53111', 'Bonn')");
    Exec("insert into PLZINT (ID, PLZ, ORT) values ('D', '10115', 'Berlin')");
    Exec("insert into BLZ (BLZ, BANK) values ('37050198', 'Sparkasse KölnBonn')");
    Exec("insert into BLZ (BLZ, BANK) values ('10010010', 'Postbank')");

    CIOPLZ postcodes(db.get());
    QStringList plzs{"stale"};
    QStringList copy;
    EXPECT_EQ(postcodes.List(&plzs, &copy), SQL_NO_DATA);
    EXPECT_EQ(plzs, (QStringList{"10115", "53111"}));
    EXPECT_EQ(copy, plzs);
    CPLZINT town;
    town.PLZ = QStringLiteral("stale");
    EXPECT_EQ(postcodes.Read(QStringLiteral("53111"), &town), 0);
    EXPECT_EQ(town.ORT, "Bonn");
    EXPECT_EQ(postcodes.Read(QStringLiteral("99999"), &town), SQL_NO_DATA);
    EXPECT_TRUE(town.ORT.isEmpty());
    EXPECT_TRUE(town.PLZ.isEmpty());

    CIOBLZ banks(db.get());
    QStringList codes;
    EXPECT_EQ(banks.List(&codes, &copy), SQL_NO_DATA);
    EXPECT_EQ(codes, (QStringList{"10010010", "37050198"}));
    EXPECT_EQ(copy, codes);
    CBLZ bank;
    bank.BLZ = QStringLiteral("37050198");
    bank.BANK = QStringLiteral("Sparkasse KölnBonn");
    EXPECT_EQ(banks.Replace(bank), SQL_SUCCESS);
    EXPECT_EQ(Value("select count(*) from BLZ"), "2");
}

TES_DB_TEST_SUITE(PLZUpdateTest);
