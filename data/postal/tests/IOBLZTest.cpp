// Bank codes: the bank of a code and the copy of the table from another database, on every
// backend.

#include "postal/IOBLZ.h"
#include "testing/CopyTablesFixture.h"

class IOBLZTest : public CopyTablesTest {};

// The second bank is stored with a blank behind its code and must be found by "10020000" without
// it. The code holding a quote and a backslash, and the one that reads like an SQL condition, must
// be compared as plain text: the first finds its bank, the second finds nothing.
TEST_P(IOBLZTest, ReadGivesTheBankOfACodeStoredWithOrWithoutTheOldTrailingBlank) {
    Exec("insert into BLZ (BLZ, BANK) values ('37050198', 'Sparkasse KölnBonn')");
    Exec("insert into BLZ (BLZ, BANK) values ('10020000 ', 'Berliner Bank')");
    Exec("insert into BLZ (BLZ, BANK) values ('" + db->Quote("5'\\") + "', 'Quote')");
    CIOBLZ io(db.get());
    struct Case {
        QString code;
        int rc;
        QString bank;
    };
    const Case cases[] = {
        {"37050198", SQL_SUCCESS, QString::fromUtf8("Sparkasse KölnBonn")},
        {"10020000", SQL_SUCCESS, "Berliner Bank"},
        {"5'\\", SQL_SUCCESS, "Quote"},
        {"99999999", SQL_NO_DATA, ""},
        {"x' OR '1'='1", SQL_NO_DATA, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        CBLZ blz;
        // The earlier value shows that a miss empties BANK instead of leaving the last bank in the
        // record.
        blz.SetBank("left over");
        EXPECT_EQ(io.Read(c.code, &blz), c.rc);
        EXPECT_EQ(blz.BANK, c.bank);
    }
    CBLZ blz;
    io.Read("37050198", &blz);
    EXPECT_EQ(blz.BLZ, "37050198");
    EXPECT_TRUE(Shown().isEmpty());
}

// The source rows cover an umlaut, a doubled quote, and a ten-character code with a bank name of
// 150 characters, which has to arrive uncut.
TEST_P(IOBLZTest, ImportReplacesEveryBankByTheSourcesRows) {
    OpenSource({QString::fromUtf8("insert into BLZ (BLZ, BANK) values ('37050198', 'Sparkasse "
                                  "KölnBonn')"),
                "insert into BLZ (BLZ, BANK) values ('20050550', 'Hamburger Sparkasse O''Neil')",
                "insert into BLZ (BLZ, BANK) values ('1234567890', '" + QString(150, 'b') + "')"});
    Exec("insert into BLZ (BLZ, BANK) values ('11111111', 'Alte Bank')");
    CIOBLZ from(source.get());
    CIOBLZ to(db.get());
    // SQL_NO_DATA is the good result here: the source was read past its last row.
    EXPECT_EQ(to.Import(&from, &to), SQL_NO_DATA);
    // Three source rows remain and the bank stored beforehand is gone, so the import replaces the
    // table and does not merge into it.
    EXPECT_EQ(Value("select count(*) from BLZ"), "3");
    EXPECT_EQ(Value("select count(*) from BLZ where BLZ = '11111111'"), "0");
    EXPECT_EQ(Value("select BANK from BLZ where BLZ = '37050198'"),
              QString::fromUtf8("Sparkasse KölnBonn"));
    EXPECT_EQ(Value("select BANK from BLZ where BLZ = '20050550'"), "Hamburger Sparkasse O'Neil");
    EXPECT_EQ(Value("select BANK from BLZ where BLZ = '1234567890'"), QString(150, 'b'));
}

TES_DB_TEST_SUITE(IOBLZTest);
