// Free text read line by line: which line becomes which field.

#include "RecognizerFixture.h"

#include <QMap>

namespace {

using Fields = QMap<int, QString>;

// Writes the map as key="value" pairs, so a failed comparison prints readable field numbers and
// texts. QMap iterates in ascending key order, so equal maps give equal strings whatever order
// they were filled in: {25, "Hauptstr. 5"} and {5, "Meier GmbH"} become 5="Meier GmbH"
// 25="Hauptstr. 5" with a trailing blank that both sides of a comparison share.
std::string Describe(const Fields& fields) {
    std::string out;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        out += std::to_string(it.key()) + "=\"" + it.value().toStdString() + "\" ";
    return out;
}

// One text with its complete expected result. A field number missing from `fields` must come out
// empty, so a value too many fails the case just as a value too few does.
struct Case {
    const char* title;
    const char* text;
    Fields fields;
};

// Read runs the reader on a fresh, empty record and reduces the result to its non-empty fields;
// Check compares those with a Case. Media are not set up by the class itself: a test that expects
// communication values at their own field numbers has to call SetGermanMedia before it reads.
class FreeTextTest : public RecognizerTest {
protected:
    // The non-empty values after reading `text`; `accepted` tells the reader's answer.
    Fields Read(const QString& text, bool* accepted = nullptr) {
        // The record starts at full size with empty strings, so a non-empty entry afterwards can
        // only come from the reader.
        QStringList values(CAdressTextRecognizer::FieldCount, QString());
        const bool result = recognizer.TryFreeText(text, values);
        if (accepted)
            *accepted = result;
        // The list index is the field number, so the reader has to write in place; appending or
        // removing an entry would shift the fields behind it.
        EXPECT_EQ(values.size(), CAdressTextRecognizer::FieldCount) << text.toStdString();
        return NonEmpty(values);
    }
    // A Case is expected to be accepted even when its `fields` is empty: finding nothing in a text
    // is not the same as declining it.
    void Check(const Case& c) {
        bool accepted = false;
        const Fields fields = Read(QString::fromUtf8(c.text), &accepted);
        EXPECT_TRUE(accepted) << c.title;
        EXPECT_EQ(Describe(fields), Describe(c.fields)) << c.title;
    }
    // Turns list positions into map keys. An empty value and a field never written look the same
    // afterwards.
    static Fields NonEmpty(const QStringList& values) {
        Fields fields;
        for (qsizetype code = 0; code < values.size(); ++code) {
            if (!values.at(code).isEmpty())
                fields.insert(int(code), values.at(code));
        }
        return fields;
    }
    // German media: phone 1, e-mail 3, fax 4, web 6.
    void SetGermanMedia() {
        // The value of medium n is expected at 200 + n, so these numbers lead to 201 for the
        // phone, 203 for e-mail, 204 for fax and 206 for the web address. A role without a medium
        // has number 0 and its text lands at 200, where several roles can meet.
        SetRole(CAdressTextRecognizer::RolePhone, 1);
        SetRole(CAdressTextRecognizer::RoleMail, 3);
        SetRole(CAdressTextRecognizer::RoleFax, 4);
        SetRole(CAdressTextRecognizer::RoleWeb, 6);
    }
};

// The set is a plain collection of characters, compared with case and in no particular order.
// Neighbouring characters on the same side of the set form one run: blank and comma are both
// outside it in the first case, so ", " stays together, while "--ab--" with the set "a" gives
// "--", "a" and "b--".
TEST_F(FreeTextTest, MatchCharSetSplitsIntoRunsInsideAndOutside) {
    const struct {
        const char* text;
        const char* set;
        bool insideOnly;
        QStringList runs;
    } cases[] = {
        {"Hauptstr. 5, Köln",
         "abcdefghijklmnopqrstuvwxyzöH.5K",
         false,
         {"Hauptstr.", " ", "5", ", ", "Köln"}},
        {"Hauptstr. 5, Köln", "abcdefghijklmnopqrstuvwxyzöH.5K", true, {"Hauptstr.", "5", "Köln"}},
        // A text that begins outside the set, and upper and lower case differ.
        {"--ab--", "a", false, {"--", "a", "b--"}},
        {"ABab", "ab", false, {"AB", "ab"}},
        {"ABab", "ab", true, {"ab"}},
        {"", "a", false, {}},
        {"abc", "", false, {"abc"}},
        {"abc", "", true, {}},
        {"abc", "cba", false, {"abc"}},
    };
    for (const auto& c : cases) {
        // The old entry must be gone afterwards: the runs replace the list's content and are not
        // appended to it.
        QStringList runs{"stale"};
        CAdressTextRecognizer::MatchCharSet(QString::fromUtf8(c.text), QString::fromUtf8(c.set),
                                            c.insideOnly, runs);
        EXPECT_EQ(runs, c.runs) << c.text << " / " << c.set << " / " << c.insideOnly;
        // With the outside runs kept, no character may be lost or moved, so joining the runs gives
        // the text back. With insideOnly the separators are dropped and this cannot hold.
        if (!c.insideOnly) {
            EXPECT_EQ(runs.join(QString()), QString::fromUtf8(c.text)) << c.text;
        }
    }
}

// Commas, tabs and semicolons are weighed against line breaks, and only a surplus of separators
// declines the text. The case ending in "Bayern" has three commas and two line breaks; if "\r\n"
// counted twice there would be four breaks and the text would wrongly pass.
TEST_F(FreeTextTest, TextsWithMoreSeparatorsThanLineBreaksAreDeclined) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"Meier GmbH, Hauptstr. 5, 12345 Musterstadt", false},
        {"Meier GmbH\tHauptstr. 5\t12345 Musterstadt", false},
        {"Firma;Strasse\nMeier GmbH;Hauptstr. 5", false},
        // Equal numbers pass.
        {"Meier GmbH, Abt. 3\nHauptstr. 5", true},
        // A carriage return and a line feed are one line break.
        {"Meier, Hans\r\nHauptstr. 5, Hinterhaus\r\n12345 Musterstadt, Bayern", false},
        {"Meier, Hans\r\nHauptstr. 5, Hinterhaus\r\n12345 Musterstadt", true},
    };
    for (const auto& c : cases) {
        QStringList values(CAdressTextRecognizer::FieldCount, QString());
        // A marker in a field shows whether a declined text leaves the record untouched, so that
        // the caller can go on with the same list.
        values[20] = QStringLiteral("kept");
        const QStringList before = values;
        EXPECT_EQ(recognizer.TryFreeText(QString::fromUtf8(c.text), values), c.accepted) << c.text;
        // Only declined texts are compared with the old record, since an accepted one may write
        // its own values.
        if (!c.accepted) {
            EXPECT_EQ(values, before) << c.text;
        }
    }
}

// No media are set here, so communication lines land at 200. A salutation or street line also
// marks the line after it: "Herrn" draws "Dr. Hans Meier" into the name, and "Hauptstr. 5" makes
// the next line the town. That mark goes to the very next line even if it holds only blanks, which
// is why the last case loses "12345 Musterstadt".
TEST_F(FreeTextTest, LinesBecomeTheTextsOfTheirKinds) {
    const Case cases[] = {
        {"salutation and degree open the name, the street tells the town line",
         "Herrn\nDr. Hans Meier\nMeier GmbH\nHauptstr. 5\n12345 Musterstadt",
         {{12, "Herrn Dr. Hans Meier"},
          {5, "Meier GmbH"},
          {25, "Hauptstr. 5"},
          {29, "12345 Musterstadt"}}},
        {"a plain name at the head of a block without a name line is the name",
         "Hans Meier\nHauptstr. 5\n12345 Musterstadt",
         {{12, "Hans Meier"}, {25, "Hauptstr. 5"}, {29, "12345 Musterstadt"}}},
        {"a plain name below the company is the name",
         "Meier GmbH\nHans Meier\nHauptstr. 5",
         {{5, "Meier GmbH"}, {12, "Hans Meier"}, {25, "Hauptstr. 5"}}},
        {"a line without any marker below the town is dropped",
         "Meier GmbH\nHauptstr. 5\n12345 Musterstadt\nHans Meier",
         {{5, "Meier GmbH"}, {25, "Hauptstr. 5"}, {29, "12345 Musterstadt"}}},
        {"lines taken for the company leave the two street lines consecutive",
         "Hauptstr. 5\nMeier GmbH\nNebenweg 7",
         {{5, "Meier GmbH"}, {25, "Hauptstr. 5 Nebenweg 7"}}},
        {"only the first block of a kind is taken",
         "Hauptstr. 5\n12345 Musterstadt\nNebenweg 7",
         {{25, "Hauptstr. 5"}, {29, "12345 Musterstadt"}}},
        {"carriage returns and a blank line between",
         "Herrn Hans Meier\r\n\r\nHauptstr. 5\r\n12345 Musterstadt\r\n",
         {{12, "Herrn Hans Meier"}, {25, "Hauptstr. 5"}, {29, "12345 Musterstadt"}}},
        // Without media both land at 200, where the web address, the later kind, wins.
        {"the line with the @ is the only e-mail line; a web address stays the web line",
         "Meier GmbH\ninfo@meier.de\nwww.meier.de",
         {{5, "Meier GmbH"}, {200, "www.meier.de"}}},
        {"without a medium for the role the phone text lands at 200",
         "Meier GmbH\nTel. 089 123456",
         {{5, "Meier GmbH"}, {200, "Tel. 089 123456"}}},
        {"a text without any marker gives empty values", "Hans meier\nMusterstadt", {}},
        {"an empty text gives empty values", "", {}},
        {"a salutation on the last line has no next line to mark",
         "Hans Meier\nHerrn",
         {{12, "Herrn"}}},
        {"a street on the last line has no next line to mark",
         "Meier GmbH\nHauptstr. 5",
         {{5, "Meier GmbH"}, {25, "Hauptstr. 5"}}},
        {"what a line gave the empty line after it is lost",
         "Hauptstr. 5\n   \n12345 Musterstadt",
         {{25, "Hauptstr. 5"}}},
    };
    // One recognizer serves the whole table, so a read must not leave anything behind that changes
    // the next case.
    for (const Case& c : cases)
        Check(c);
}

// The expected fields are complete, so in the PO box case "50667 Köln" may appear neither as town
// at 29 nor at 34. The recognizer has no row for Deutschland here; the next test adds one and then
// does expect that line.
TEST_F(FreeTextTest, GermanAddresses) {
    SetGermanMedia();
    const Case cases[] = {
        {"private address",
         "Frau\nDr. med. Anna Schmidt\nHauptstraße 12\n80331 München\nTel. 089 123456\n"
         "anna.schmidt@example.com",
         {{12, "Frau Dr. med. Anna Schmidt"},
          {25, "Hauptstraße 12"},
          {29, "80331 München"},
          {201, "Tel. 089 123456"},
          {203, "anna.schmidt@example.com"}}},
        {"private address on one line of name",
         "Herrn Prof. Dr. Klaus Weber\nBirkenweg 3\n04109 Leipzig\nTelefon 0341 987654\n"
         "Fax 0341 987655",
         {{12, "Herrn Prof. Dr. Klaus Weber"},
          {25, "Birkenweg 3"},
          {29, "04109 Leipzig"},
          {201, "Telefon 0341 987654"},
          {204, "Fax 0341 987655"}}},
        {"business address with street, e-mail and web",
         "Müller & Söhne GmbH\nHerrn Dipl.-Kfm. Peter Müller\nIndustriestraße 7\n"
         "50667 Köln\nTelefon 0221 123456\nTelefax 0221 123457\np.mueller@mueller-soehne.de",
         {{5, "Müller & Söhne GmbH"},
          {12, "Herrn Dipl.-Kfm. Peter Müller"},
          {25, "Industriestraße 7"},
          {29, "50667 Köln"},
          {201, "Telefon 0221 123456"},
          {203, "p.mueller@mueller-soehne.de"},
          {204, "Telefax 0221 123457"}}},
        {"business address with PO box, country and web",
         "Müller & Söhne GmbH\nPostfach 10 20 30\n50667 Köln\nDeutschland\nTelefax 0221 123457\n"
         "www.mueller-soehne.eu",
         {{5, "Müller & Söhne GmbH"},
          {23, "Deutschland"},
          {32, "Postfach 10 20 30"},
          {204, "Telefax 0221 123457"},
          {206, "www.mueller-soehne.eu"}}},
        // Short company forms count only as words: the "de" in "Deutschland" makes no company.
        {"country line of a private address",
         "Herrn Hans Meier\nHauptstr. 5\n12345 Musterstadt\nDeutschland",
         {{12, "Herrn Hans Meier"},
          {23, "Deutschland"},
          {25, "Hauptstr. 5"},
          {29, "12345 Musterstadt"}}},
        // ".de" marks e-mail as well as web; without an "@" in the text no line is e-mail.
        {"web line without an e-mail line",
         "Meier GmbH\nwww.meier.de",
         {{5, "Meier GmbH"}, {206, "www.meier.de"}}},
        {"short company forms only as words",
         "Frau Erika Beispiel\nLindenweg 5\n14467 Potsdam\nTel. 0331 12345",
         {{12, "Frau Erika Beispiel"},
          {25, "Lindenweg 5"},
          {29, "14467 Potsdam"},
          {201, "Tel. 0331 12345"}}},
    };
    for (const Case& c : cases)
        Check(c);
}

// The same text is read with different country rows. The postcode line below the PO box goes to 34
// if the row of Deutschland has the PO box postcode flag, and to 29 if it has not.
TEST_F(FreeTextTest, PoBoxTownLineFollowsOnlyWhereTheCountryHasPoBoxPostcodes) {
    const QString text = QStringLiteral("Müller & Söhne GmbH\nPostfach 10 20 30\n50667 Köln\n"
                                        "Deutschland");
    const Fields withTown{{5, "Müller & Söhne GmbH"},
                          {23, "Deutschland"},
                          {32, "Postfach 10 20 30"},
                          {34, "50667 Köln"}};
    // Without PO box postcodes the postcode line is the address's town, not dropped.
    const Fields withoutTown{{5, "Müller & Söhne GmbH"},
                             {23, "Deutschland"},
                             {29, "50667 Köln"},
                             {32, "Postfach 10 20 30"}};
    // The user's country varies to show that it has no influence: AUT and CH have no row, and a
    // blank matches none, yet the result follows `pfPlz` alone.
    const struct {
        const char* title;
        const char* id;
        const char* pfPlz;
        const char* userCountry;
        bool town;
    } cases[] = {
        // The row of the named country decides, whatever the user's country.
        {"the named country has PO box postcodes", "DEU", "1", "AUT", true},
        {"the named country has none", "DEU", "", "DEU", false},
        // The named country's row is found by its name also where its key is no ISO code.
        {"the user's country has PO box postcodes", "D", "1", "D", true},
        {"the user's country has a blank code", "D", "1", " ", true},
        {"the user's country has no row", "D", "1", "CH", true},
    };
    // Built without a database, this second recognizer holds just the built-in country rows. It is
    // never changed, so the loop can copy a clean state from it.
    const CAdressTextRecognizer builtIn(nullptr, &login, &address);
    for (const auto& c : cases) {
        // The country lists run in parallel, one index per country, so they have to be reset
        // together. Otherwise the Deutschland row with flag "1" from the first case would still be
        // there when the second case expects no PO box postcodes.
        recognizer.m_lookup.countryIds = builtIn.m_lookup.countryIds;
        recognizer.m_lookup.countryNames = builtIn.m_lookup.countryNames;
        recognizer.m_lookup.countryOldIds = builtIn.m_lookup.countryOldIds;
        recognizer.m_lookup.countryPoBoxNames = builtIn.m_lookup.countryPoBoxNames;
        recognizer.m_lookup.countryPfPlzFlags = builtIn.m_lookup.countryPfPlzFlags;
        recognizer.m_lookup.countryGkPlzFlags = builtIn.m_lookup.countryGkPlzFlags;
        recognizer.m_lookup.countryIso2 = builtIn.m_lookup.countryIso2;
        recognizer.m_lookup.countryTownForms = builtIn.m_lookup.countryTownForms;
        // Only after the reset may the case's own row be added. An empty `pfPlz` stands for a
        // country without PO box postcodes.
        AddCountry(QString::fromUtf8(c.id), "Deutschland", "D", "Postfach", c.pfPlz);
        login.Landkennung = QString::fromUtf8(c.userCountry);
        bool accepted = false;
        const Fields fields = Read(text, &accepted);
        EXPECT_TRUE(accepted) << c.title;
        EXPECT_EQ(Describe(fields), Describe(c.town ? withTown : withoutTown)) << c.title;
    }
}

} // namespace
