// Whole recognitions on a database with the shipped defaults (salutations, letter
// salutations, titles, countries, communication media, field names): a pasted text against
// the fields of the new address.

#include "address/Adresse.h"
#include "defaults/VorgabenImport.h"
#include "recognition/AdressTextRecognizer.h"
#include "testing/LookupTestFixture.h"

#include <utility>
#include <vector>

namespace {

using Fields = std::vector<std::pair<const char*, const char*>>;

// One pasted text and the address it must give. The expected pairs may stand in any order, as
// Expected() writes them into an address before anything is compared.
struct Case {
    const char* name;
    // UTF-8, with "\n" between the lines as in a pasted block.
    const char* text;
    // The first part of a pair must be spelled exactly like a column in CAdresse::Fields().texts;
    // Expected() finds no place for a value under another name and leaves it out.
    Fields expected;
};

// The text columns of an address that are not empty, "COLUMN=value" in column order; with
// `only`, the columns of that list whatever their value.
std::string Filled(const CAdresse& a) {
    QStringList parts;
    // The table fixes the order of the parts, so two addresses with equal columns give equal
    // strings. An address with nothing but ORT set to Bonn gives "ORT=Bonn", an empty one the
    // empty string.
    for (const auto& text : CAdresse::Fields().texts) {
        // A null QString counts as empty too, so a column never set and one set to "" compare
        // alike.
        if (!(a.*text.field).isEmpty())
            parts << QString::fromLatin1(text.name) + QLatin1Char('=') + a.*text.field;
    }
    return parts.join(QStringLiteral(" | ")).toStdString();
}

// Takes the way through a real CAdresse and Filled(), so that both sides of the comparison share
// column order, separators and the treatment of empty values.
std::string Expected(const Fields& fields) {
    CAdresse a;
    for (const auto& [column, value] : fields) {
        for (const auto& text : CAdresse::Fields().texts) {
            // The comparison is case-sensitive. Column names are plain Latin-1, while the values
            // carry umlauts and have to be decoded as UTF-8.
            if (QString::fromLatin1(text.name) == QLatin1String(column))
                a.*text.field = QString::fromUtf8(value);
        }
    }
    return Filled(a);
}

// The database and the login come from LookupTest; this class adds the default stock, the user's
// country and the comparison of one case.
class RecognitionCasesTest : public LookupTest {
protected:
    void SetUp() override {
        // Has to come first: the import below already works on db.
        LookupTest::SetUp();
        CVorgabenImport import(db.get(), DatenTxt::Program::Main);
        // A failed import is fatal here: gtest then skips the test body, instead of reporting
        // every case as wrong for want of lookup tables.
        ASSERT_TRUE(import.RunAutomatic());
        // The country of an address that names none: the tagged text with Bonn gives no country,
        // yet expects DEU and Deutschland.
        login.Landkennung = QStringLiteral("DEU");
        login.Sprache = 1;
    }

    // The whole address: every column the case does not name stays empty. One recognizer
    // serves every case, as the address page keeps one for all its ZurodEzads.
    void Check(CAdressTextRecognizer& recognizer, CAdresse& address, const Case& c) {
        // Assigns into the existing object, because the recognizer got a pointer to it when it was
        // built. Without the reset a column filled by the previous case, such as FIRMA, would
        // still stand here and fail a private address.
        address = CAdresse();
        recognizer.RecognizeBlock(QString::fromUtf8(c.text));
        // Recognition leaves its result in m_fieldValues; only this step carries it into the
        // address, so it must follow RecognizeBlock() and precede the comparison.
        recognizer.ApplyFields(recognizer.m_fieldValues);
        // Not fatal, so the cases after a failed one still run; the name tells them apart.
        EXPECT_EQ(Filled(address), Expected(c.expected)) << c.name;
    }
};

TEST_P(RecognitionCasesTest, PastedAddresses) {
    const Case cases[] = {
        {"German business letter head",
         "Herrn Dr. Hans Meier\nMeier GmbH\nHauptstr. 5\n12345 Musterstadt\nTel. 089 123456\n"
         "Fax 089 123457\nhans.meier@meier-gmbh.de",
         {{"FIRMA", "Meier GmbH"},
          {"BANREDE", "Sehr geehrter"},
          {"ANREDE", "Herr"},
          {"TITEL", "Dr."},
          {"VORNAME", "Hans"},
          {"NAME", "Meier"},
          {"LANDKENNUNG", "DEU"},
          {"LAND", "Deutschland"},
          {"STRASSE", "Hauptstr. 5"},
          {"PLZ", "12345"},
          {"ORT", "Musterstadt"},
          {"KOMM1", "+49(89)123456"},
          {"KOMM2", "+49(89)123457"},
          {"KOMM4", "hans.meier@meier-gmbh.de"},
          {"KOMM5", "http://www.meier-gmbh.de"}}},
        // "de" in "Lindenweg" is no company form, and the first name gives the salutation.
        {"German private address",
         "Frau\nErika Mustermann\nLindenweg 12\n80331 München",
         {{"BANREDE", "Sehr geehrte"},
          {"ANREDE", "Frau"},
          {"VORNAME", "Erika"},
          {"NAME", "Mustermann"},
          {"LANDKENNUNG", "DEU"},
          {"LAND", "Deutschland"},
          {"STRASSE", "Lindenweg 12"},
          {"PLZ", "80331"},
          {"ORT", "München"}}},
        {"Swiss company",
         "Herrn\nPeter Huber\nHuber AG\nBahnhofstrasse 1\nCH-8001 Zürich\nSchweiz",
         {{"FIRMA", "Huber AG"},
          {"BANREDE", "Sehr geehrter"},
          {"ANREDE", "Herr"},
          {"VORNAME", "Peter"},
          {"NAME", "Huber"},
          {"LANDKENNUNG", "CHE"},
          {"LAND", "Schweiz"},
          {"STRASSE", "Bahnhofstrasse 1"},
          {"PLZ", "8001"},
          {"ORT", "Zürich"}}},
        // "Mag." is not among the degrees the recognizer knows: it stays with the first name.
        {"Austrian with postcode prefix",
         "Frau Mag. Anna Gruber\nRingstraße 3\nA-1010 Wien",
         {{"BANREDE", "Sehr geehrte"},
          {"ANREDE", "Frau"},
          {"VORNAME", "Mag. Anna"},
          {"NAME", "Gruber"},
          {"LANDKENNUNG", "AUT"},
          {"LAND", "Österreich"},
          {"STRASSE", "Ringstraße 3"},
          {"PLZ", "1010"},
          {"ORT", "Wien"}}},
        // "Monsieur" has no letter salutation in the table.
        {"French",
         "Monsieur Jean Dupont\nDupont SA\n12 Rue de Rivoli\nF-75001 Paris\nFrankreich",
         {{"FIRMA", "Dupont SA"},
          {"ANREDE", "Monsieur"},
          {"VORNAME", "Jean"},
          {"NAME", "Dupont"},
          {"LANDKENNUNG", "FRA"},
          {"LAND", "Frankreich"},
          {"STRASSE", "12 Rue de Rivoli"},
          {"PLZ", "75001"},
          {"ORT", "Paris"}}},
        // Labelled lines: a line without a label, the name here, names no field.
        {"signature with labels",
         "Hans Meier\nTel.: 089 123456\nFax: 089 123457\nEmail: hans@meier-bau.de",
         {{"LANDKENNUNG", "DEU"},
          {"LAND", "Deutschland"},
          {"KOMM1", "+49(89)123456"},
          {"KOMM2", "+49(89)123457"},
          {"KOMM4", "hans@meier-bau.de"},
          {"KOMM5", "http://www.meier-bau.de"}}},
        // Without street and P.O. box a German town is a large customer's as well.
        {"tagged text with column headers",
         "<Adresse><Company>Muster GmbH</Company><Ort>Bonn</Ort><Vorname>Eva</Vorname>"
         "<Nachname>Schmidt</Nachname></Adresse>",
         {{"FIRMA", "Muster GmbH"},
          {"VORNAME", "Eva"},
          {"NAME", "Schmidt"},
          {"LANDKENNUNG", "DEU"},
          {"LAND", "Deutschland"},
          {"ORT", "Bonn"},
          {"GKORT", "Bonn"}}},
        {"couple",
         "Herrn und Frau Hans und Erika Meier\nHauptstr. 5\n12345 Musterstadt",
         {{"BANREDE", "Sehr geehrte"},
          {"ANREDE", "Herr und Frau"},
          {"VORNAME", "Hans und Erika"},
          {"NAME", "Meier"},
          {"LANDKENNUNG", "DEU"},
          {"LAND", "Deutschland"},
          {"STRASSE", "Hauptstr. 5"},
          {"PLZ", "12345"},
          {"ORT", "Musterstadt"}}},
        {"nobility and degree",
         "Herrn Prof. Dr. med. Hans Freiherr von Müller\nKlinikum Nord GmbH\nAm Markt 3\n"
         "20095 Hamburg",
         {{"FIRMA", "Klinikum Nord GmbH"},
          {"BANREDE", "Sehr geehrter"},
          {"ANREDE", "Herr"},
          {"TITEL", "Professor"},
          {"TITEL2", "Dr. med."},
          {"VORNAME", "Hans"},
          {"NAME", "Freiherr von Müller"},
          {"LANDKENNUNG", "DEU"},
          {"LAND", "Deutschland"},
          {"STRASSE", "Am Markt 3"},
          {"PLZ", "20095"},
          {"ORT", "Hamburg"}}},
        {"P.O. box of a company",
         "Meier GmbH\nPostfach 12 34 56\n80290 München\nTelefon +49 89 1234-0",
         {{"FIRMA", "Meier GmbH"},
          {"LANDKENNUNG", "DEU"},
          {"LAND", "Deutschland"},
          {"POSTFACH", "123456"},
          {"PPLZ", "80290"},
          {"PFORT", "München"},
          {"KOMM1", "+49(89)1234-0"}}},
        {"vCard 3.0",
         "BEGIN:VCARD\nVERSION:3.0\nN:Müller;Jörg;;Herr Dr.;\nORG:Müller & Söhne KG\n"
         "ADR;TYPE=WORK:;;Königstraße 7;Stuttgart;;70173;Deutschland\n"
         "TEL;TYPE=WORK,VOICE:+49 711 123456\nTEL;TYPE=CELL:+49 171 1234567\n"
         "EMAIL;TYPE=INTERNET:joerg@mueller-soehne.de\nEND:VCARD",
         {{"FIRMA", "Müller & Söhne KG"},
          {"BANREDE", "Sehr geehrter"},
          {"ANREDE", "Herr"},
          {"TITEL", "Dr."},
          {"VORNAME", "Jörg"},
          {"NAME", "Müller"},
          {"LANDKENNUNG", "DEU"},
          {"LAND", "Deutschland"},
          {"STRASSE", "Königstraße 7"},
          {"PLZ", "70173"},
          {"ORT", "Stuttgart"},
          {"KOMM1", "+49(711)123456"},
          {"KOMM3", "+49(171)1234567"},
          {"KOMM4", "joerg@mueller-soehne.de"},
          {"KOMM5", "http://www.mueller-soehne.de"}}},
    };
    // Declared before the recognizer, which keeps its address, so that it is also destroyed after
    // it.
    CAdresse address;
    CAdressTextRecognizer recognizer(db.get(), &login, &address);
    // The order mixes countries and layouts, so anything the recognizer carried over would show:
    // the Swiss case expects CHE right after a German one, and the Austrian AUT after that.
    for (const Case& c : cases)
        Check(recognizer, address, c);
}

// TEST_P alone only describes a test; gtest runs it for the parameters a suite is instantiated
// with.
TES_DB_TEST_SUITE(RecognitionCasesTest);

} // namespace
