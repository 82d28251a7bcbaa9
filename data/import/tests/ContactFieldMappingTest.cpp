// A contact's title text and postal address split into the fields of an address, by the
// look-up lists of the stock.

#include "import/ContactFieldMapping.h"

#include "LogIn.h"

#include <gtest/gtest.h>

namespace {

class ContactFieldMappingTest : public ::testing::Test {
protected:
    void SetUp() override {
        login.Landkennung = QStringLiteral("D");
        // The shipped list has "Dr." among the salutations too.
        m.m_arrAnreden = {"Herr", "Frau", "Firma", "Mr.", "Dr."};
        m.m_arrAnredeNr = {1, 2, 3, 12, 0};
        m.m_arrBriefanreden = {{1, "Sehr geehrter"},
                               {2, "Sehr geehrte"},
                               {3, "Sehr geehrte Damen und Herren"},
                               {12, "Dear"}};
        m.m_arrTitel = {"Dr.", "Dipl.-Ing.", "Dr. med.", "Prof."};
        // Germany: post-office boxes have their own postcode; "GK": large customers have one.
        m.m_arrLandIds = {"D", "GK", "USA"};
        m.m_arrLaender = {"Deutschland", "Großkundenland", "Vereinigte Staaten von Amerika"};
        m.m_arrPostfachNamen = {"Postfach", "Box", "POB"};
        m.m_arrPFPLZ = {"1", "0", ""};
        m.m_arrGKPLZ = {"0", "1", ""};
        m.m_countries.Add({"D", "DE", "Deutschland", ""});
        m.m_countries.Add({"USA", "US", "Vereinigte Staaten von Amerika", ""});
    }

    CLogIn login;
    CContactFieldMapping m{nullptr, &login, nullptr};
};

TEST_F(ContactFieldMappingTest, TitleGivesSalutationLetterSalutationAndTwoTitles) {
    const struct {
        const char* title;
        int gender;
        const char* salutation;
        const char* letter;
        const char* title1;
        const char* title2;
    } cases[] = {
        {"Herr Dr. Prof.", 0, "Herr", "Sehr geehrter", "Dr.", "Professor"},
        {"Prof. Dr. Frau", 2, "Frau", "Sehr geehrte", "Professor", "Dr."},
        {"", 1, "Frau", "Sehr geehrte", "", ""},
        {"", 2, "Herr", "Sehr geehrter", "", ""},
        {"", 0, "", "", "", ""},
        // Two blanks give an empty word; a word is taken once only.
        {"Dr.  Dr.\tHerr", 1, "Herr", "Sehr geehrter", "Dr.", "Dr."},
        {"Mag. Dr.", 1, "Frau", "Sehr geehrte", "Dr.", ""},
        // The longest entry of several words; English salutations as people write them.
        {"Dr. med. Frau", 0, "Frau", "Sehr geehrte", "Dr. med.", ""},
        {"Mr Dr", 0, "Mr.", "Dear", "Dr.", ""},
        {"mr. prof. dr.", 0, "Mr.", "Dear", "Professor", "Dr."},
    };
    for (const auto& c : cases) {
        const CContactFieldMapping::Title t = m.SplitTitle(QString::fromUtf8(c.title), c.gender);
        EXPECT_EQ(t.salutation, c.salutation) << c.title;
        EXPECT_EQ(t.letterSalutation, c.letter) << c.title;
        EXPECT_EQ(t.title1, c.title1) << c.title;
        EXPECT_EQ(t.title2, c.title2) << c.title;
    }
    EXPECT_EQ(m.SplitTitle(QStringLiteral("Mag. Dr. Frau Dipl.-Ing. Sir"), 0).rest,
              QStringLiteral("Mag. Sir"));
}

TEST_F(ContactFieldMappingTest, PostalAddressFollowsTheCountrysPostcodeRules) {
    const struct {
        const char* street;
        const char* country;
        // Expected: LANDKENNUNG, STRASSE, STRZUSATZ, POSTFACH, PLZ, ORT, PPLZ, PFORT, GPLZ, GKORT
        const char* expected[10];
    } cases[] = {
        {"Hauptstraße 12",
         "deutschland ",
         {"D", "Hauptstraße 12", "", "", "50667", "Köln", "-", "-", "-", "-"}},
        {"Postfach 1234",
         "Deutschland",
         {"D", "", "", "1234", "-", "-", "50667", "Köln", "-", "-"}},
        {"Hauptstraße 12 Postfach 1234",
         "Deutschland",
         {"D", "Hauptstraße 12", "", "1234", "50667", "Köln", "50667", "Köln", "-", "-"}},
        {"Werksgelände",
         "Großkundenland",
         {"GK", "Werksgelände", "", "", "50667", "Köln", "-", "-", "-", "-"}},
        {"", "Großkundenland", {"GK", "", "", "", "-", "-", "-", "-", "50667", "Köln"}},
        {"12 Main Street\nSuite A",
         "Vereinigte Staaten von Amerika",
         {"USA", "12 Main Street", "Suite A", "", "50667", "Köln", "-", "-", "-", "-"}},
        // A street of several lines: the first is the street, the others its addition.
        {"12 Main Street\nApt. 4",
         "Vereinigte Staaten von Amerika",
         {"USA", "12 Main Street", "Apt. 4", "", "50667", "Köln", "-", "-", "-", "-"}},
        {"Hauptstraße 5\r\nGebäude B\n3. Stock",
         "Deutschland",
         {"D", "Hauptstraße 5", "Gebäude B, 3. Stock", "", "50667", "Köln", "-", "-", "-", "-"}},
        {"Am Markt 3\nPostfach 12",
         "Deutschland",
         {"D", "Am Markt 3", "", "12", "50667", "Köln", "50667", "Köln", "-", "-"}},
        // A country that names none of the stock keeps its text and has no code, never the
        // user's own; in English or by its code it is found.
        {"Am Markt 3a\r\nHinterhaus",
         "Atlantis",
         {"", "Am Markt 3a", "Hinterhaus", "", "50667", "Köln", "-", "-", "-", "-"}},
        {"1 Main Street",
         "United States",
         {"USA", "1 Main Street", "", "", "50667", "Köln", "-", "-", "-", "-"}},
        // A range or a second number stays with its number, also written apart.
        {"Lindenallee 60 - 62 Hinterhaus",
         "Deutschland",
         {"D", "Lindenallee 60 - 62", "Hinterhaus", "", "50667", "Köln", "-", "-", "-", "-"}},
        {"Hauptstraße 7 / 1",
         "",
         {"D", "Hauptstraße 7 / 1", "", "", "50667", "Köln", "-", "-", "-", "-"}},
        {"Lindenallee 14- 16",
         "",
         {"D", "Lindenallee 14- 16", "", "", "50667", "Köln", "-", "-", "-", "-"}},
        {"Hauptplatz 88/3",
         "",
         {"D", "Hauptplatz 88/3", "", "", "50667", "Köln", "-", "-", "-", "-"}},
        {"A12 Nord", "", {"D", "A12 Nord", "", "", "50667", "Köln", "-", "-", "-", "-"}},
    };
    for (const auto& c : cases) {
        CContactFieldMapping::Postal p;
        for (QString* out : {&p.PLZ, &p.ORT, &p.PPLZ, &p.PFORT, &p.GPLZ, &p.GKORT})
            *out = QStringLiteral("-");
        m.SplitPostalAddress(QString::fromUtf8(c.street), QString::fromUtf8(c.country),
                             QStringLiteral("50667"), QStringLiteral("Köln"), &p);
        const QString got[10] = {p.LANDKENNUNG, p.STRASSE, p.STRZUSATZ, p.POSTFACH, p.PLZ,
                                 p.ORT,         p.PPLZ,    p.PFORT,     p.GPLZ,     p.GKORT};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(got[i], QString::fromUtf8(c.expected[i])) << c.street << " field " << i;
        EXPECT_FALSE(p.STRASSE.contains(CContactFieldMapping::LineMark));
    }
}

// A box of its own is the box, with or without the word for it.
TEST_F(ContactFieldMappingTest, PostOfficeBoxOfItsOwnIsTheBox) {
    for (const char* box : {"1234", "Postfach 1234", "po box 1234"}) {
        CContactFieldMapping::Postal p;
        m.SplitPostalAddress(QStringLiteral("Hauptstraße 12"), QStringLiteral("Deutschland"),
                             QStringLiteral("50667"), QStringLiteral("Köln"), &p,
                             QString::fromUtf8(box));
        EXPECT_EQ(p.POSTFACH, QStringLiteral("1234")) << box;
        EXPECT_EQ(p.STRASSE, QStringLiteral("Hauptstraße 12")) << box;
        EXPECT_EQ(p.PPLZ, QStringLiteral("50667")) << box;
    }
    CContactFieldMapping::Postal p;
    m.SplitPostalAddress(QString(), QStringLiteral("Atlantis"), QString(), QString(), &p);
    EXPECT_TRUE(p.unknownCountry);
    EXPECT_EQ(p.LAND, QStringLiteral("Atlantis"));
}

} // namespace
