// Country, street, PO box and which postcode fields receive the recognised postcode and town.

#include "RecognizerFixture.h"

namespace {

// Germany has separate postcodes for PO boxes and large customers, Switzerland none; France's
// row has no word for a PO box.
class AddressPartsTest : public RecognizerTest {
protected:
    AddressPartsTest() {
        AddCountry("CHE", "Schweiz", "CH", "Postfach");
        AddCountry("DEU", "Deutschland", "D", "Postfach", "1", "1");
        AddCountry("FRA", "Frankreich", "F", "");
        login.Landkennung = "DEU";
    }

    // The parts in the order of the result: country id, country, street, PO box, street
    // supplement, postcode, town, PO-box postcode and town, large-customer postcode and town.
    static QStringList Fields(const CAdressTextRecognizer::AddressParts& p) {
        return {p.countryId,
                p.countryName,
                p.street,
                p.poBox,
                p.streetSupplement,
                p.postcode,
                p.town,
                p.poBoxPostcode,
                p.poBoxTown,
                p.largeCustomerPostcode,
                p.largeCustomerTown};
    }
    static CAdressTextRecognizer::AddressParts Parts(const QString& fields) {
        QStringList f = fields.split('|');
        f.resize(11);
        return {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]};
    }
};

TEST_F(AddressPartsTest, SplitAddressPartsResolvesCountryStreetAndPostcodes) {
    const struct {
        const char *streetAndPoBox, *country, *postcode, *town, *poBoxPostcode, *poBoxTown;
        const char* entry;
        const char* expected;
    } cases[] = {
        // Street, house number and supplement.
        {"Hauptstraße 12 Hinterhaus\t", "Deutschland", "12345", "Musterstadt", "", "", "",
         "DEU|Deutschland|Hauptstraße 12||Hinterhaus|12345|Musterstadt||||"},
        {"12 Main Street\t", "USA", "78701", "Austin, TX", "", "", "",
         "USA|Vereinigte Staaten von Amerika|12 Main Street|||78701|Austin, TX||||"},
        {"Am Markt\t", "CH", "8001", "Zürich", "", "", "",
         "CHE|Schweiz|Am Markt|||8001|Zürich||||"},
        {"Hauptstr.12\t", "CH", "", "", "", "", "", "CHE|Schweiz|Hauptstr. 12||||||||"},
        {"12\t", "CH", "", "", "", "", "", "CHE|Schweiz|12||||||||"},
        {"Hauptstraße 12a\t", "CH", "", "", "", "", "", "CHE|Schweiz|Hauptstraße 12a||||||||"},
        {"Hauptstraße 12-14 Aufgang B\t", "CH", "", "", "", "", "",
         "CHE|Schweiz|Hauptstraße 12-14||Aufgang B||||||"},
        // A range or a second number stays with its number, also written apart, and is
        // parted from a word in front as a whole.
        {"Lindenallee 14-16\t", "CH", "", "", "", "", "", "CHE|Schweiz|Lindenallee 14-16||||||||"},
        {"Hauptstraße 21/4\t", "CH", "", "", "", "", "", "CHE|Schweiz|Hauptstraße 21/4||||||||"},
        {"Seestrasse 60 - 62 Hof\t", "CH", "", "", "", "", "",
         "CHE|Schweiz|Seestrasse 60 - 62||Hof||||||"},
        {"Amtsweg 3 -5\t", "CH", "", "", "", "", "", "CHE|Schweiz|Amtsweg 3 -5||||||||"},
        {"Amtsweg 7 /1\t", "CH", "", "", "", "", "", "CHE|Schweiz|Amtsweg 7 /1||||||||"},
        {"Weberstraße 12a-c Aufgang B\t", "CH", "", "", "", "", "",
         "CHE|Schweiz|Weberstraße 12a-c||Aufgang B||||||"},
        {"Hauptstr.14-16\t", "CH", "", "", "", "", "", "CHE|Schweiz|Hauptstr. 14-16||||||||"},
        {"Hauptstraße 5 - Hinterhaus\t", "CH", "", "", "", "", "",
         "CHE|Schweiz|Hauptstraße 5||- Hinterhaus||||||"},
        {"Hauptstraße 5, Hof\t", "CH", "", "", "", "", "", "CHE|Schweiz|Hauptstraße 5,||Hof||||||"},
        // 007 and Nr.12 are no house numbers.
        {"Hauptstraße 007 Hof\t", "CH", "", "", "", "", "",
         "CHE|Schweiz|Hauptstraße 007 Hof||||||||"},
        {"Hauptstraße Nr.12a\t", "CH", "", "", "", "", "",
         "CHE|Schweiz|Hauptstraße Nr.12a||||||||"},
        // Digits stuck to the word in front are parted from it first.
        {"Hauptstraße Nr.12\t", "CH", "", "", "", "", "", "CHE|Schweiz|Hauptstraße Nr. 12||||||||"},
        {"Hauptstraße 123456789012345678901234567890 Hof\t", "CH", "", "", "", "", "",
         "CHE|Schweiz|Hauptstraße 123456789012345678901234567890||Hof||||||"},
        // The search goes on behind the number; the second one is put in front.
        {"Am Hof 5 Haus 3 links\t", "CH", "", "", "", "", "",
         "CHE|Schweiz|Am Hof 5||Haus 3 links||||||"},
        {"Block 5 Am Markt 3 links\t", "CH", "", "", "", "", "",
         "CHE|Schweiz|Am Markt 3 Block 5||links||||||"},

        // The country by name or old id in any case, else the user's country; an id that
        // came in stays, with neither postcode kind.
        {"Am Markt 1\t", " schweiz ", "8001", "Zürich", "", "", "",
         "CHE|Schweiz|Am Markt 1|||8001|Zürich||||"},
        {"Am Markt 1\t", "vereinigte staaten von amerika", "", "", "", "", "",
         "USA|Vereinigte Staaten von Amerika|Am Markt 1||||||||"},
        {"Am Markt 1\t", "usa", "", "", "", "", "",
         "USA|Vereinigte Staaten von Amerika|Am Markt 1||||||||"},
        {"Am Markt 1\t", "Nirgendwo", "12345", "Musterstadt", "", "", "",
         "DEU|Deutschland|Am Markt 1|||12345|Musterstadt||||"},
        {"\t", "Nirgendwo", "1010", "Wien", "", "", "AUT|Österreich",
         "AUT|Österreich||||1010|Wien||||"},
        {"\t", "Deutschland", "1010", "Wien", "", "", "AUT|Österreich",
         "DEU|Deutschland||||||||1010|Wien"},

        // PO boxes: every country's word is a candidate.
        {"\tPostfach 12 34 56", "Deutschland", "12345", "Musterstadt", "", "",
         "|||||11111|Altstadt||||", "DEU|Deutschland||123456||11111|Altstadt|12345|Musterstadt||"},
        {"\tPostfach 12", "Deutschland", "12345", "Musterstadt", "12002", "Postort", "",
         "DEU|Deutschland||12||||12002|Postort||"},
        {"Am Markt 1\tPostfach 12", "Deutschland", "12345", "Musterstadt", "", "", "",
         "DEU|Deutschland|Am Markt 1|12||12345|Musterstadt|12345|Musterstadt||"},
        {"Am Markt 1\tPostfach 12", "CH", "8001", "Zürich", "", "", "|||||||alt|alt||",
         "CHE|Schweiz|Am Markt 1|12||8001|Zürich|alt|alt||"},
        {"Am Markt 1\tPOB 77", "USA", "", "", "", "", "",
         "USA|Vereinigte Staaten von Amerika|Am Markt 1|77|||||||"},
        {"Am Markt 1\tBox 77", "USA", "", "", "", "", "",
         "USA|Vereinigte Staaten von Amerika|Am Markt 1||||||||"},
        // France's empty PO-box word does not match the empty word of a leading blank.
        {"Am Markt 1\t Postfach 12", "F", "", "", "", "", "",
         "FRA|Frankreich|Am Markt 1|12|||||||"},
        // Further lines are ignored; a line break ends a line like the tab.
        {"Am Markt 1\nPostfach 12\tPostfach 99", "CH", "", "", "", "", "",
         "CHE|Schweiz|Am Markt 1|12|||||||"},

        // A large customer: no street, no PO box.
        {"\t", "Deutschland", "12345", "Musterstadt", "", "", "|||||11111|Altstadt||||",
         "DEU|Deutschland||||11111|Altstadt|||12345|Musterstadt"},
        {"", "", "", "", "", "", "", "DEU|Deutschland|||||||||"},
    };
    for (const auto& c : cases) {
        CAdressTextRecognizer::AddressParts parts = Parts(QString::fromUtf8(c.entry));
        recognizer.SplitAddressParts(
            QString::fromUtf8(c.streetAndPoBox), QString::fromUtf8(c.country), c.postcode,
            QString::fromUtf8(c.town), c.poBoxPostcode, c.poBoxTown, parts);
        EXPECT_EQ(Fields(parts).join('|').toStdString(), c.expected)
            << c.streetAndPoBox << " / " << c.country;
    }
}

} // namespace
