// Postcode and town, phone numbers, e-mail and web addresses taken out of raw field texts.

#include "RecognizerFixture.h"

namespace {

// Outputs side by side, readable in a failure message.
std::string Joined(const QStringList& values) {
    return values.join('|').toStdString();
}

// Country table rows for the countries the cases name; ISR and GBR have none, so their code
// stands in for the name.
class DetectorsTest : public RecognizerTest {
protected:
    DetectorsTest() {
        AddCountry("AUT", "Österreich", "A", "Postfach");
        AddCountry("CHE", "Schweiz", "CH", "Postfach");
        AddCountry("DEU", "Deutschland", "D", "Postfach", "1", "1");
        AddCountry("FRA", "Frankreich", "F", "B.P.");
    }
};

TEST_F(DetectorsTest, FindPostcodeTownSplitsCountryPostcodeTownAndState) {
    const struct {
        const char* text;
        const char *countryCode, *country, *postcode, *town, *state;
    } cases[] = {
        {"D-12345 Musterstadt", "DEU", "Deutschland", "12345", "Musterstadt", "kept"},
        {"A-1010 Wien", "AUT", "Österreich", "1010", "Wien", "kept"},
        {"CH-8001 Zürich", "CHE", "Schweiz", "8001", "Zürich", "kept"},
        {"F-75001 Paris", "FRA", "Frankreich", "75001", "Paris", "kept"},
        {"Austin, TX 78701 USA", "USA", "Vereinigte Staaten von Amerika", "78701", "Austin", "TX"},
        // Two blanks: the last word is taken for a state.
        {"12345 Frankfurt am Main", "", "", "12345", "Frankfurt am", "Main"},
        // One blank before a word of more than two letters: a town of two words.
        {"12345 New York", "", "", "12345", "New York", "kept"},
        {"Springfield OH", "", "", "", "Springfield", "OH"},
        {"Springfield, OH", "", "", "", "Springfield", "OH"},
        // IL names Israel, which has no row in the country table.
        {"Springfield IL", "ISR", "", "", "Springfield", "kept"},
        // The slash counts as a comma; the blanks around it stay.
        {"Frankfurt / Main", "", "", "", "Frankfurt ", " Main"},
        {"Musterstadt,", "", "", "", "Musterstadt", ""},
        {", OH", "", "", "", ", OH", "kept"},
        {"12345-6789 Musterstadt", "", "", "12345-6789", "Musterstadt", "kept"},
        {"- Musterstadt", "", "", "", "Musterstadt", "kept"},
        {"", "", "", "", "", "kept"},
    };
    for (const auto& c : cases) {
        QString countryCode = "old", country = "old", postcode = "old", town = "old";
        QString state = "kept";
        recognizer.FindPostcodeTown(QString::fromUtf8(c.text), countryCode, country, postcode, town,
                                    state);
        EXPECT_EQ(Joined({countryCode, country, postcode, town, state}),
                  Joined({QString::fromUtf8(c.countryCode), QString::fromUtf8(c.country),
                          c.postcode, QString::fromUtf8(c.town), c.state}))
            << c.text;
    }
}

TEST_F(RecognizerTest, FindPostcodeTownLeavesTheCountryEmptyWithoutATableRow) {
    QString countryCode, country, postcode, town, state;
    recognizer.FindPostcodeTown("D-12345 Musterstadt", countryCode, country, postcode, town, state);
    EXPECT_EQ(Joined({countryCode, country, postcode, town, state}), "DEU||12345|Musterstadt|");
}

TEST_F(DetectorsTest, FindPhoneNumbersKeepsTheNumberOrWritesItInternationally) {
    const struct {
        const char* text;
        bool international;
        const char* countryCode;
        const char* number;
    } cases[] = {
        // Without the international form only the number's characters stay, untrimmed.
        {"Tel. 089 / 12 34 56", false, "DEU", " 089 / 12 34 56"},
        {"+49 (0)89 12 34 56", false, "DEU", "+49 (0)89 12 34 56"},
        {"0049 89 123456", false, "", "0049 89 123456"},
        {"089/123456-0", false, "DEU", "089/123456-0"},
        {"(089) 12 34 56", false, "DEU", "(089) 12 34 56"},
        {"Tel. 089 / 12 34 56", true, "DEU", "+49(89)12-3456"},
        // Italian numbers keep the leading zero of the area code.
        {"Tel. 089 / 12 34 56", true, "ITA", "+39(089)12-3456"},
        {"+41 44 1234567", true, "", "+41(44)1234567"},
        // A code written apart from the number wins over the address's country.
        {"+41 44 1234567", true, "DEU", "+41(44)1234567"},
        {"+39 06 1234 5678", true, "DEU", "+39(06)1234-5678"},
        {"089 123456", true, "", "(89)123456"},
        {"089/123456-0", true, "DEU", "+49(89)123456-0"},
        {"(089) 12 34 56", true, "DEU", "+49(89)12-3456"},
        {"Fon 0123456", true, "DEU", "+49123456"},
        {"0612345678", true, "ITA", "+390612345678"},
        // The trunk prefix in parentheses belongs to the area code.
        {"+49 (0)89 12 34 56", true, "DEU", "+49(89)12-3456"},
        {"+49 (0)89 12 34 56", true, "", "+49(89)12-3456"},
        {"+39 (0)6 1234 5678", true, "", "+39(06)1234-5678"},
        // "00" in front is the international prefix, like "+".
        {"0049 89 123456", true, "DEU", "+49(89)123456"},
        {"0039 06 12345678", true, "", "+39(06)12345678"},
        // The code written together with the number is not lost.
        {"+4989123456", true, "DEU", "+4989123456"},
        {"+4989123456", true, "", "+4989123456"},
        {"+41441234567", true, "DEU", "+41441234567"},
        {"+49", true, "DEU", "+49"},
        {"+", true, "DEU", ""},
        {"00", true, "", ""},
        {"Telefon: siehe oben", true, "DEU", ""},
        {"", true, "DEU", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        QString number = "old";
        recognizer.FindPhoneNumbers(c.text, c.international, c.countryCode, number);
        EXPECT_EQ(number.toStdString(), c.number)
            << c.text << " international " << c.international << " " << c.countryCode;
    }
}

TEST_F(DetectorsTest, FindMailAndWebPicksTheAddressesAndTheCountryOfTheDomain) {
    const struct {
        const char *mailText, *webText;
        const char *country, *mail, *web;
    } cases[] = {
        {"E-Mail: Hans.Meier@Example.DE", "", "Deutschland", "hans.meier@example.de",
         "http://www.example.de"},
        // Only an ending that is a country's code names a country: generic, regional, city
        // and brand endings name none, nor does a country's code inside another ending.
        {"Mail: Info@Firma.com", "", "kept", "info@firma.com", "http://www.firma.com"},
        {"roth@roth-messtechnik.net", "", "kept", "roth@roth-messtechnik.net",
         "http://www.roth-messtechnik.net"},
        {"kontakt@verein.org", "", "kept", "kontakt@verein.org", "http://www.verein.org"},
        {"info@shop.info", "", "kept", "info@shop.info", "http://www.shop.info"},
        {"buero@agentur.eu", "", "kept", "buero@agentur.eu", "http://www.agentur.eu"},
        {"post@galerie.berlin", "", "kept", "post@galerie.berlin", "http://www.galerie.berlin"},
        {"", "www.handel.biz", "kept", "kept", "http://www.handel.biz"},
        {"mail@kanzlei.wien", "", "kept", "mail@kanzlei.wien", "http://www.kanzlei.wien"},
        {"team@studio.bayern", "", "kept", "team@studio.bayern", "http://www.studio.bayern"},
        {"a@b.de.com", "", "kept", "a@b.de.com", "http://www.b.de.com"},
        {"vorstand@maschinenbau.ag", "", "kept", "vorstand@maschinenbau.ag",
         "http://www.maschinenbau.ag"},
        {"", "www.start.io", "kept", "kept", "http://www.start.io"},
        {"info@firma.at", "", "Österreich", "info@firma.at", "http://www.firma.at"},
        {"info@firma.no", "", "NOR", "info@firma.no", "http://www.firma.no"},
        {"info@firma.nl", "", "NLD", "info@firma.nl", "http://www.firma.nl"},
        {"E-Mail: Jörg.Müller@Bäckerei-Groß.de", "", "Deutschland", "jörg.müller@bäckerei-groß.de",
         "http://www.bäckerei-groß.de"},
        {"hans.meier@firma.co.uk", "", "GBR", "hans.meier@firma.co.uk", "http://www.firma.co.uk"},
        // A public mail provider's domain is not the owner's web site.
        {"Email: Hans.Meier@GMX.de", "", "Deutschland", "hans.meier@gmx.de", "kept"},
        {"info@firma.ch", "Internet: http://www.firma.ch/kontakt", "Schweiz", "info@firma.ch",
         "http://www.firma.ch/kontakt"},
        {"", "Web: WWW.Firma.AT", "Österreich", "kept", "http://www.firma.at"},
        {"", "https://www.firma.de", "Deutschland", "kept", "https://www.firma.de"},
        {"", "Homepage: http://firma.de", "Deutschland", "kept", "http://firma.de"},
        // A sentence's full stop is not part of the address.
        {"Schreiben Sie an info@firma.de.", "", "Deutschland", "info@firma.de",
         "http://www.firma.de"},
        {"", "Besuchen Sie www.firma.de.", "Deutschland", "kept", "http://www.firma.de"},
        // A bare domain is no web address.
        {"", "firma.de", "kept", "kept", "kept"},
        {"Hans Meier", "", "kept", "kept", "kept"},
        {"Mail @", "", "kept", "@", "kept"},
        {"", "", "kept", "kept", "kept"},
    };
    for (const auto& c : cases) {
        QString country = "kept", mail = "kept", web = "kept";
        recognizer.FindMailAndWeb(QString::fromUtf8(c.mailText), c.webText, country, mail, web);
        EXPECT_EQ(Joined({country, mail, web}),
                  Joined({QString::fromUtf8(c.country), c.mail, c.web}))
            << c.mailText << " / " << c.webText;
    }
}

} // namespace
