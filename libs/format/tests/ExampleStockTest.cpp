// The example stock as the formatter reads it: private persons and companies with a contact
// person, each greeted in letters by the salutation and title the person has.

#include "FormatterFixture.h"
#include "address/IOAdressen.h"
#include "fixture/FixtureBuilder.h"
#include "testing/DataTestFixture.h"

#include <QHash>

// Builds a stock of generated addresses, reads it back row by row and checks each greeting the
// formatter makes. A record's salutation and title are tested against fixed lists first, because
// the expected greeting is then put together from them. The counts and the name map filled in the
// loop are judged after it.
class ExampleStockTest : public DataTest {
protected:
    void CreateTables() override {
        BuildFixture(
            {.addresses = kAddresses, .seed = 1, .fieldNames = true, .addressDefaults = true});
    }

    // Sizes the stock and bounds the read loop, so the numbers must run from 1 to 300 without a
    // gap.
    static constexpr int kAddresses = 300;
};

TEST_P(ExampleStockTest, PersonsAndContactPersonsAreGreetedBySalutationAndTitle) {
    CAdressFormatierer formatter(db.get(), db.get());
    FakeDocument doc;
    formatter.m_pDoc = &doc;
    formatter.m_pLogIn = &login;

    // The first names say who is a man and who a woman.
    const QHash<QString, QString> known{
        {QString::fromUtf8("Jürgen"), "Herr"}, {"Klaus", "Herr"},  {"Thomas", "Herr"},
        {QString::fromUtf8("Käthe"), "Frau"},  {"Sabine", "Frau"}, {"Ursula", "Frau"},
    };
    // The stored title and how a letter names it.
    const QHash<QString, QString> titles{{"", ""}, {"Dr.", "Dr. "}, {"Prof. Dr.", "Professor "}};

    CIOAdressen table(db.get());
    QHash<QString, QString> salutationOf;
    int persons = 0, companies = 0, titled = 0;
    for (int tesnr = 1; tesnr <= kAddresses; ++tesnr) {
        CAdresse a;
        ASSERT_TRUE(table.Read(tesnr, &a)) << tesnr;
        SCOPED_TRACE(QStringLiteral("%1: %2 %3 %4, %5")
                         .arg(tesnr)
                         .arg(a.ANREDE, a.VORNAME, a.NAME, a.FIRMA)
                         .toStdString());
        const bool company = !StripBlanked(a.FIRMA).isEmpty();
        (company ? companies : persons)++;
        EXPECT_EQ(a.ART, company ? 0 : 1);
        // A company's contact person.
        EXPECT_FALSE(StripBlanked(a.NAME).isEmpty());
        EXPECT_FALSE(StripBlanked(a.VORNAME).isEmpty());

        const QString salutation = StripBlanked(a.ANREDE);
        // Stops here because the greeting below would treat any word but "Frau" as "Herr".
        ASSERT_TRUE(salutation == "Herr" || salutation == "Frau");
        if (known.contains(a.VORNAME)) {
            EXPECT_EQ(salutation, known.value(a.VORNAME));
        }
        // A first name seen for the first time is compared with itself and passes; later records
        // must repeat its salutation.
        EXPECT_EQ(salutationOf.value(a.VORNAME, salutation), salutation);
        salutationOf.insert(a.VORNAME, salutation);

        const QString title = StripBlanked(a.TITEL);
        ASSERT_TRUE(titles.contains(title));
        titled += title.isEmpty() ? 0 : 1;
        const QString greeting =
            salutation == "Frau" ? QString::fromUtf8("Sehr geehrte Frau ") : "Sehr geehrter Herr ";
        // "Frau" with "Prof. Dr." and the name Muster must give "Sehr geehrte Frau Professor
        // Muster".
        EXPECT_EQ(formatter.GetLetterSalutation(a, 1), greeting + titles.value(title) + a.NAME);
    }
    EXPECT_GT(persons, kAddresses / 3);
    EXPECT_GT(companies, kAddresses / 5);
    EXPECT_GT(titled, 10);
    // Without this, the comparison with the known names could pass by never having run.
    for (auto it = known.begin(); it != known.end(); ++it)
        EXPECT_TRUE(salutationOf.contains(it.key())) << it.key().toStdString();
}

TES_DB_TEST_SUITE(ExampleStockTest);
