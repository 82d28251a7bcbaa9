// The search-and-replace test: one count per address over its criteria and the user's pool.

#include "filters/IOSuchenErsetzen.h"
#include "testing/UserTablesFixture.h"

#include "FixtureBuilder.h"
#include "GermanAddresses.h"
#include "RawOdbc.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Checks the matching of addresses against search criteria in two ways: the SQL text built for one
// address, and the lists that CountMatching returns on a filled database. The text cases use this
// hand-made login with user 3, so their pool clause ends in usernr = 3. The database case takes
// the fixture's login instead, puts the odd addresses into that user's pool and works out the
// expected matches with the same generator settings that filled the tables.
CLogIn SqliteLogin() {
    CLogIn login;
    login.DBMS = QStringLiteral("SQLITE");
    login.LikeWildcard = QStringLiteral("%");
    login.UpperFunc = QStringLiteral("UPPER");
    login.UserNr = 3;
    return login;
}

} // namespace

TEST(MatchTestSqlTest, CountJoinsTheSideTablesTheCriteriaName) {
    const CLogIn login = SqliteLogin();
    const CConditionContext context{&login, {}, QStringLiteral("dd.MM.yyyy")};
    // The %1 takes the join terms, which stand before the pool sub-select: a bank criterion gives
    // "ADRESSEN.tesnr = TESBANK.tesnr and ", a criterion on ADRESSEN alone gives nothing. The 7 is
    // the address number passed to CountSql below.
    const QString pool = QStringLiteral(
        "ADRESSEN.tesnr = 7 and %1ADRESSEN.tesnr in (select tesnr from sammelpool where usernr = "
        "3)");
    // Fields, criteria and codes run in parallel, one entry per criterion. With code L the amount
    // 2,5 becomes the number 2.5. Field 204 spreads over KOMM4 to KOMM25, joined by OR inside
    // brackets so that the AND after them applies to the whole group.
    const struct {
        const char* what;
        QList<uint32_t> fields;
        QStringList criteria;
        QStringList codes;
        QString expected;
    } cases[] = {
        {"no criterion", {}, {}, {}, ""},
        {"typed case kept",
         {20},
         {"Meier"},
         {"I"},
         "select count(ADRESSEN.tesnr) from ADRESSEN where ADRESSEN.NAME like '%Meier%' AND " +
             pool.arg("")},
        {"bank",
         {39},
         {"Spar"},
         {"I"},
         "select count(ADRESSEN.tesnr) from ADRESSEN, TESBANK where TESBANK.BANK1 like '%Spar%' "
         "AND " +
             pool.arg("ADRESSEN.tesnr = TESBANK.tesnr and ")},
        {"bank and communication",
         {204, 49},
         {"@", "2,5"},
         {"A", "L"},
         "select count(ADRESSEN.tesnr) from ADRESSEN, TESKOMM, TESBANK where (TESKOMM.KOMM4 like "
         "'%@%' OR " +
             QStringList{"5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
                         "15", "16", "17", "18", "19", "20", "21", "22", "23", "24"}
                 .replaceInStrings(QRegularExpression("^(.*)$"), "TESKOMM.KOMM\\1 like '%@%'")
                 .join(" OR ") +
             " OR TESKOMM.KOMM25 like '%@%') AND TESBANK.SKONTOF = 2.5 AND " +
             pool.arg("ADRESSEN.tesnr = TESBANK.tesnr and ADRESSEN.tesnr = TESKOMM.tesnr and ")},
        {"refused", {20, 78}, {"Meier", "1 OR 1=1"}, {"I", "L"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFilterCondition refusal;
        EXPECT_EQ(CIOSuchenErsetzen::CountSql(context, 7, c.fields, c.criteria, c.codes, &refusal),
                  c.expected);
        // An empty statement also comes back when there is no criterion, so only the refusal tells
        // the two apart. One bad criterion discards the good one beside it.
        EXPECT_EQ(refusal.Refused(), QLatin1String(c.what) == QLatin1String("refused"));
    }
}

class MatchTestDbTest : public UserTablesTest {
protected:
    void CreateTables() override {
        UserTablesTest::CreateTables();
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        // The 5 and the 0 must stay equal to those given to the generator in the test, or its
        // expected lists no longer describe the stored rows.
        ASSERT_TRUE(builder.AddAddresses(kAddresses, 5, 0)) << builder.LastError().toStdString();
    }
    static constexpr int kAddresses = 60;
};

TEST_P(MatchTestDbTest, AnAddressMatchesInThePoolWithAllCriteria) {
    login.DBMS = QStringLiteral("SQLITE");
    login.LikeWildcard = QStringLiteral("%");
    login.UpperFunc = QStringLiteral("UPPER");
    login.EscapeBackslash = db->EscapeBackslash() ? 1 : 0;
    // The odd addresses lie in the pool of user 1, the even ones in user 2's.
    QList<uint32_t> all;
    // The loop below steps over the odd numbers only, which needs a UserNr other than 2.
    for (int tesnr = 1; tesnr <= kAddresses; ++tesnr) {
        all << uint32_t(tesnr);
        Exec(QStringLiteral("INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES (%1, %2)")
                 .arg(QString::number(tesnr % 2 ? login.UserNr : 2), QString::number(tesnr)));
    }
    const GermanAddresses generator(5);
    const QString creator = FixtureBuilder::Users().first().fullName;
    QList<uint32_t> private_;
    QList<uint32_t> privateWithBank;
    for (int tesnr = 1; tesnr <= kAddresses; tesnr += 2) {
        const FixtureAddress a = generator.Make(tesnr, 0, creator);
        if (!a.komm.value("KOMM4").toString().contains("beispiel-post"))
            continue;
        private_ << uint32_t(tesnr);
        if (!a.bank.value("BANK1").toString().isEmpty())
            privateWithBank << uint32_t(tesnr);
    }
    // Without such an address the bank comparison would set one empty list against another and
    // prove nothing.
    ASSERT_FALSE(privateWithBank.isEmpty());

    CIOSuchenErsetzen io(db.get());
    // The 99 shows that the call empties the list it is given, and that no criteria means no match
    // rather than every address.
    QList<uint32_t> matching = {99};
    io.CountMatching(login, all, {}, {}, {}, {}, matching);
    EXPECT_TRUE(matching.isEmpty());

    io.CountMatching(login, all, {204}, {"beispiel-post"}, {"I"}, {}, matching);
    EXPECT_EQ(matching, private_);
    // The underscore works as the LIKE wildcard here: '%_%' needs at least one character, so it
    // finds the addresses whose bank name is not empty.
    io.CountMatching(login, all, {204, 39}, {"beispiel-post", "_"}, {"I", "I"}, {}, matching);
    EXPECT_EQ(matching, privateWithBank);

    // A criterion that is no number is shown once, and nothing matches.
    services.messages.Answer(IDOK);
    // All 60 addresses are passed, yet one message is expected, naming the text and the field
    // number.
    io.CountMatching(login, all, {78}, {"0 OR 1=1"}, {"L"}, {}, matching);
    EXPECT_TRUE(matching.isEmpty());
    EXPECT_EQ(Shown(), QStringList{Msg(FilterConditions::kNotANumber, {"0 OR 1=1", "78"})});
}

TES_DB_TEST_SUITE(MatchTestDbTest);
