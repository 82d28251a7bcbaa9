// Privacy releases per user, address and field, and the reader of a whole address.

#include "history/IOAdressenVoll.h"
#include "history/IODatenschutz.h"
#include "testing/LookupTestFixture.h"

namespace {

class PrivacyTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        login.SetDatenschutz(1);
        login.SetAdmin(0);
        login.SetUserNr(7);
        marks = QList<int>(751, 0);
        marks[203] = 1; // KOMM3 is of a private kind
    }
    QStringList Releases() {
        QStringList rows;
        for (int field : {45, 46, 47, 48, 201, 202, 203, 204})
            if (Value(QStringLiteral("SELECT SCHUTZ FROM DATENSCHUTZ WHERE NR = 7 AND TESNR = 100"
                                     " AND FELDNR = %1")
                          .arg(QString::number(field))) == "0")
                rows << QString::number(field);
        return rows;
    }
    QList<int> marks;
};

TEST_P(PrivacyTest, AFieldIsShownToAdministratorsAndToUsersWithARelease) {
    Exec("INSERT INTO DATENSCHUTZ (NR, TESNR, FELDNR, SCHUTZ) VALUES (7, 100, 45, 0), "
         "(7, 100, 203, 0)");
    CIODatenschutz privacy(&login, db.get(), CTesCommonObj::NoRowLocks, 400000000);
    const struct {
        int user;
        int admin;
        int table;
        int field;
        int tesNr;
        int schutz;
    } cases[] = {
        {7, 0, 1, 45, 100, 0},  // released
        {8, 0, 1, 45, 100, 1},  // another user
        {7, 0, 1, 45, 101, 1},  // another address
        {7, 0, 1, 46, 100, 1},  // another field
        {8, 1, 1, 46, 100, 0},  // administrator
        {8, 0, 0, 46, 100, 0},  // no privacy table
        {8, 0, 1, 202, 100, 0}, // a kind that is not private: no query
        {8, 0, 1, 203, 100, 1}, {7, 0, 1, 203, 100, 0},
    };
    for (const auto& c : cases) {
        login.SetUserNr(c.user);
        login.SetAdmin(c.admin);
        login.SetDatenschutz(c.table);
        EXPECT_EQ(privacy.GetSchutz(c.field, c.tesNr, 751, marks), c.schutz)
            << c.user << " " << c.admin << " " << c.table << " " << c.field << " " << c.tesNr;
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(PrivacyTest, SavingAnAddressReleasesTheMarkedFieldsThatHoldAValue) {
    CIODatenschutz privacy(&login, db.get(), CTesCommonObj::NoRowLocks, 400000000);
    const QStringList dates{"20260101", "99991231", "", "20261224"};
    const QList<int> dateMarks{1, 1, 1, 0};
    QStringList komm(25);
    komm[2] = "0221 999";
    komm[3] = " ";
    QList<int> kommMarks(25, 0);
    kommMarks[2] = kommMarks[3] = 1;

    login.SetAdmin(1);
    EXPECT_EQ(privacy.SaveForAdresse(100, dates, dateMarks, komm, kommMarks), 0);
    login.SetAdmin(0);
    login.SetDatenschutz(0);
    EXPECT_EQ(privacy.SaveForAdresse(100, dates, dateMarks, komm, kommMarks), 0);
    EXPECT_TRUE(Releases().isEmpty());

    login.SetDatenschutz(1);
    // Mark lists of another size count for nothing.
    EXPECT_EQ(privacy.SaveForAdresse(100, dates, {1, 1, 1}, komm, QList<int>(24, 1)), 1);
    EXPECT_TRUE(Releases().isEmpty());
    EXPECT_EQ(privacy.SaveForAdresse(100, dates, dateMarks, komm, kommMarks), 1);
    EXPECT_EQ(privacy.SaveForAdresse(100, dates, dateMarks, komm, kommMarks), 1);
    EXPECT_EQ(Releases(), QStringList({"45", "203"}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DATENSCHUTZ"), "2");
    EXPECT_EQ(privacy.GetSchutz(45, 100, 751, marks), 0);
    login.SetUserNr(8);
    EXPECT_EQ(privacy.GetSchutz(45, 100, 751, marks), 1);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();

    // A failed insert keeps the release it was to replace.
    login.SetUserNr(7);
    Exec("ALTER TABLE DATENSCHUTZ RENAME COLUMN SCHUTZ TO SCHUTZALT");
    services.messages.Answer({IDNO, IDOK, IDNO, IDOK}); // both releases fail
    EXPECT_EQ(privacy.SaveForAdresse(100, dates, dateMarks, komm, kommMarks), -1);
    EXPECT_EQ(services.messages.Pending(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DATENSCHUTZ"), "2");
}

TEST_P(PrivacyTest, TheFullAddressReaderReadsEveryColumnInOneStatement) {
    CIOAdressenVoll full(&login, db.get(), CTesCommonObj::NoRowLocks, 400000000);
    const auto columns = full.Columns();
    ASSERT_EQ(columns.size(), 4 + 94);
    EXPECT_EQ(columns[0].first, "CREATEUSER");
    EXPECT_EQ(columns[4].first, "TESNR");
    EXPECT_EQ(columns.back(), std::make_pair(QString("ATTRNR2"), 250));

    // Every column a value of its own, each in the table it belongs to.
    QMap<QString, QStringList> names;
    QMap<QString, QStringList> values;
    QMap<QString, QString> expected;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const auto& [name, width] = columns[i];
        if (name == "TESNR")
            continue;
        QString table = "ADRESSEN";
        if (name.startsWith("KOMM"))
            table = "TESKOMM";
        else if (name.startsWith("ATTRNR"))
            table = "TESATTR";
        else if (QStringList{"BANK1", "BLZ1", "KONTO1", "BANK2", "BLZ2", "KONTO2", "FILIALEVON",
                             "RABATTF", "RABATTV", "SKONTOF", "SKONTOV", "ZIELF", "ZIELV",
                             "IDNUMMERF", "IDNUMMERV", "SONSTIGES"}
                     .contains(name))
            table = "TESBANK";
        const QString value =
            width == 0 ? QString::number(1000 + i) : (QString::number(i) + name).left(width);
        names[table] << name;
        values[table] << (width == 0 ? value : db->Literal(value));
        expected[name] = value;
    }
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        Exec(QStringLiteral("INSERT INTO %1 (TESNR, %2) VALUES (100, %3)")
                 .arg(it.key(), it.value().join(", "), values[it.key()].join(", ")));

    ASSERT_EQ(full.ReadByKey(100), 1);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(full.Value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(full.Value("TESNR"), "100");
    EXPECT_EQ(full.GetOrt(), expected["ORT"]);
    EXPECT_EQ(full.ReadByKey(0), 0);
    EXPECT_EQ(full.ReadByKey(101), 0);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TES_DB_TEST_SUITE(PrivacyTest);

} // namespace
