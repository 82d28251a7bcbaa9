// The refinement of the values a reader leaves: salutation, titles, degrees and names out of the
// name line, postcode and town, the company block, phone numbers, e-mail and web; and the word,
// degree and wrapping operations it is built of.

#include "RecognizerFixture.h"

#include <map>
#include <string>

namespace {

TEST_F(RecognizerTest, MatchSalutationWordFindsAndReplacesOneOccurrence) {
    const struct {
        const char* text;
        const char* word;
        const char* replacement;
        bool spaced, last, whole;
        int position;
        const char* result;
    } cases[] = {
        {"Herr Dr. Meier", "dr.", "Dr.", true, false, false, 5, "Herr Dr. Meier"},
        // Not spaced: the neighbours lose their blanks towards the replacement.
        {"Dr. Meier Dr. Huber", "dr.", "Prof.", false, true, false, 10, "Dr. MeierProf.Huber"},
        {"Dr. Meier Dr. Huber", "dr.", "Prof.", false, false, false, 0, "Prof.Meier Dr. Huber"},
        {"a  X  b", "x", "Y", true, false, false, 3, "a Y b"},
        {"Herr", "herr", "Frau", true, false, true, 0, "Frau"},
        {"Müller & Co", "&", "und", true, false, true, 7, "Müller und Co"},
        {"Meier Hr., Köln", "Hr.", "Herr", true, false, true, 6, "Meier Herr , Köln"},
        {"Hans.Dr. Meier", "Dr.", "", true, false, true, 5, "Hans. Meier"},
        // Whole words: a letter next to the word refuses it, and no later occurrence is tried.
        {"Dr.Hans", "Dr.", "X", true, false, true, -1, "Dr.Hans"},
        {"Herrn Meier Herr", "Herr", "X", true, false, true, -1, "Herrn Meier Herr"},
        {"Meier Herr", "Herr", "X", true, false, true, 6, "Meier X"},
        // A leading "*" goes with the character after it.
        {"Meier GmbH", "*xGmbH", "AG", true, false, false, 6, "Meier AG"},
        {"Meier", "*", "X", true, false, false, -1, "Meier"},
        {"Meier", "", "X", true, false, false, -1, "Meier"},
        {"", "Meier", "X", true, false, false, -1, ""},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(CAdressTextRecognizer::MatchSalutationWord(text, QString::fromUtf8(c.word),
                                                             QString::fromUtf8(c.replacement),
                                                             c.spaced, c.last, c.whole),
                  c.position)
            << c.text << " / " << c.word;
        EXPECT_EQ(text, QString::fromUtf8(c.result)) << c.text << " / " << c.word;
    }
}

TEST_F(RecognizerTest, SplitDegreeTakesTheFirstWholeDegreeOutOfAName) {
    const struct {
        const char* text;
        const char* degree;
        const char* rest;
    } cases[] = {
        {"Dr. Hans Meier", "Dr.", "Hans Meier"},
        {"Prof. Dr. med. Hans Meier", "Professor", "Dr. med. Hans Meier"},
        {"Dr. med. Hans Meier", "Dr. med.", "Hans Meier"},
        {"Dr.med. Hans Meier", "Dr. med.", "Hans Meier"},
        {"Dr. rer. nat. Anna Meier", "Dr. rer. nat.", "Anna Meier"},
        {"Dr. rer.nat. Anna Meier", "Dr. rer. nat.", "Anna Meier"},
        {"Dipl.-Ing. (FH) Hans Meier", "Dipl.-Ing. (FH)", "Hans Meier"},
        {"Dipl.-Ing. (tu) Hans Meier", "Dipl.-Ing. (TU)", "Hans Meier"},
        {"Dipl. Ing. Hans Meier", "Dipl.-Ing.", "Hans Meier"},
        {"Dipl.-Ing. Hans Meier", "Dipl.-Ing.", "Hans Meier"},
        {"Diplom-Ingenieur Hans Meier", "Dipl.-Ing.", "Hans Meier"},
        {"Dipl.-Kfm Hans Meier", "Dipl.-Kfm.", "Hans Meier"},
        {"Dipl.-Wirtschaftsingenieur Hans Meier", "Dipl.-Wirts.-Ing.", "Hans Meier"},
        {"Dr.-Ing. Hans Meier", "Dr.-Ing.", "Hans Meier"},
        {"Doktor Hans Meier", "Dr.", "Hans Meier"},
        {"Professor Hans Meier", "Professor", "Hans Meier"},
        {"Hans Meier", "", "Hans Meier"},
        {"  Hans  Meier ", "", "  Hans  Meier "},
        // A variant is made standard even when no whole degree follows.
        {"Hans Meier Kaufmann", "", "Hans Meier Kfm."},
        // Abbreviations without their dot do not match inside a name.
        {"Henning Meier", "", "Henning Meier"},
        {"Mohammed Ali", "", "Mohammed Ali"},
        {"Ing Hans Meier", "Ing.", "Hans Meier"},
        {"", "", ""},
        {"(", "", "("},
    };
    for (const auto& c : cases) {
        QString degree = "stale", rest = "stale";
        recognizer.SplitDegree(QString::fromUtf8(c.text), degree, rest);
        EXPECT_EQ(degree, QString::fromUtf8(c.degree)) << c.text;
        EXPECT_EQ(rest, QString::fromUtf8(c.rest)) << c.text;
    }
}

TEST_F(RecognizerTest, SplitWordsWrapsAtBlanksPlusAndHyphen) {
    const struct {
        const char* text;
        int width;
        QStringList pieces;
    } cases[] = {
        {"short", 40, {"short"}},
        {"", 40, {""}},
        {"Alpha Beta Gamma", 11, {"Alpha Beta", "Gamma"}},
        // Runs of blanks are made one before the text is measured again.
        {"  Alpha   Beta  Gamma Delta ", 11, {"Alpha Beta", "Gamma Delta"}},
        {"Alpha     Beta Gamma", 10, {"Alpha", "Beta Gamma"}},
        // A hyphen or plus begins the next piece; without a break the piece is cut hard.
        {"ab-cdefghijklmnop", 10, {"ab", "-cdefghijk", "lmnop"}},
        {"Tel+Fax+Mail", 5, {"Tel", "+Fax", "+Mail"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        // Only blanks made the text too long.
        {"abc def  ", 7, {"abc def"}},
        // No width: nothing to wrap at.
        {"abc def", 0, {"abc def"}},
        {"abc def", -3, {"abc def"}},
    };
    for (const auto& c : cases) {
        QStringList pieces{"stale"};
        CAdressTextRecognizer::SplitWords(QString::fromUtf8(c.text), c.width, pieces);
        EXPECT_EQ(pieces, c.pieces) << c.text << " / " << c.width;
    }
}

// A stock with media for the four roles the refinement touches, the salutation and title
// tables, and a country row for Germany.
class RefineTest : public RecognizerTest {
protected:
    enum { Phone = 201, Fax = 202, Mail = 203, Web = 204, Mobile = 205 };

    RefineTest() {
        SetRole(CAdressTextRecognizer::RolePhone, Phone - 200, 1);
        SetRole(CAdressTextRecognizer::RoleFax, Fax - 200, 0);
        SetRole(CAdressTextRecognizer::RoleMail, Mail - 200);
        SetRole(CAdressTextRecognizer::RoleWeb, Web - 200);
        SetRole(CAdressTextRecognizer::RoleMobile, Mobile - 200);
        recognizer.m_lookup.salutations = {"Frau", "Herr", "Herr und Frau", "Mr"};
        recognizer.m_lookup.salutationLetterNos = {2, 1, 5, 9};
        recognizer.m_lookup.letterSalutations = {"", "Sehr geehrter",        "Sehr geehrte", "",
                                                 "", "Sehr geehrte Eheleute"};
        recognizer.m_lookup.titles = {"Dr.", "Prof."};
        AddCountry("DEU", "Deutschland", "D", "Postfach", "1", "1");
    }

    // Field code to value, in UTF-8 so that failures print readably.
    using Fields = std::map<int, std::string>;
    static QStringList Record(const Fields& fields) {
        QStringList values(CAdressTextRecognizer::FieldCount);
        for (const auto& [code, text] : fields)
            values[code] = QString::fromStdString(text);
        return values;
    }
    // The non-empty values of a record by field code, for readable failures.
    static Fields NonEmpty(const QStringList& values) {
        Fields fields;
        for (qsizetype code = 0; code < values.size(); ++code) {
            if (!values.at(code).isEmpty())
                fields[int(code)] = values.at(code).toStdString();
        }
        return fields;
    }
};

std::string Describe(const std::map<int, std::string>& fields) {
    std::string text;
    for (const auto& [code, value] : fields)
        text += std::to_string(code) + "=\"" + value + "\" ";
    return text;
}

TEST_F(RefineTest, NameLinesAsTheReadersLeaveThem) {
    // Every record also gets the user's country id, as no country came with it.
    const struct {
        Fields in;
        Fields out;
    } cases[] = {
        {{{12, "Herrn Prof. Dr. med. Hans Meier"}},
         {{10, "Sehr geehrter"},
          {12, "Herr"},
          {17, "Professor"},
          {18, "Dr. med."},
          {19, "Hans"},
          {20, "Meier"},
          {22, "D"}}},
        // The free-text reader leaves the name line in the salutation field.
        {{{12, "Dipl.-Ing. (FH) Hans Meier"}},
         {{10, "Sehr geehrter"},
          {12, "Herr"},
          {17, "Dipl.-Ing. (FH)"},
          {19, "Hans"},
          {20, "Meier"},
          {22, "D"}}},
        {{{12, "Frau Dr. rer. nat. Anna Schmidt"}},
         {{10, "Sehr geehrte"},
          {12, "Frau"},
          {17, "Dr. rer. nat."},
          {19, "Anna"},
          {20, "Schmidt"},
          {22, "D"}}},
        // A reader that splits salutation and titles into their fields.
        {{{12, "Herr"}, {17, "Prof."}, {18, "Dr."}, {20, "Meier"}},
         {{10, "Sehr geehrter"},
          {12, "Herr"},
          {17, "Professor"},
          {18, "Dr."},
          {20, "Meier"},
          {22, "D"}}},
        // Couples.
        {{{12, "Herr und Frau Hans Müller"}},
         {{10, "Sehr geehrte Eheleute"},
          {12, "Herr und Frau"},
          {19, "Hans"},
          {20, "Müller"},
          {22, "D"}}},
        {{{12, "Herrn u. Frau Dr. Anna Müller"}},
         {{10, "Sehr geehrte Eheleute"},
          {12, "Herr und Frau"},
          {17, "Dr."},
          {19, "Anna"},
          {20, "Müller"},
          {22, "D"}}},
        // Titles of nobility and name particles stay with the surname.
        {{{12, "Herr Hans von Müller"}},
         {{10, "Sehr geehrter"}, {12, "Herr"}, {19, "Hans"}, {20, "von Müller"}, {22, "D"}}},
        {{{12, "Frau Dr. Anna Freifrau von Stein"}},
         {{10, "Sehr geehrte"},
          {12, "Frau"},
          {17, "Dr."},
          {19, "Anna"},
          {20, "Freifrau von Stein"},
          {22, "D"}}},
        // Without a salutation word the first name decides, letter salutation included.
        {{{12, "Prof. Anna Meier"}},
         {{10, "Sehr geehrte"},
          {12, "Frau"},
          {17, "Professor"},
          {19, "Anna"},
          {20, "Meier"},
          {22, "D"}}},
        // A salutation written in the text beats the guess from the first name, also when
        // the salutation has no letter salutation.
        {{{12, "Mr Andrea Rossi"}}, {{12, "Mr"}, {19, "Andrea"}, {20, "Rossi"}, {22, "D"}}},
        {{{12, "Herr Gerd Meier"}},
         {{10, "Sehr geehrter"}, {12, "Herr"}, {19, "Gerd"}, {20, "Meier"}, {22, "D"}}},
        // A letter salutation the reader found stays.
        {{{10, "Lieber Hans"}, {12, "Herr Hans Meier"}},
         {{10, "Lieber Hans"}, {12, "Herr"}, {19, "Hans"}, {20, "Meier"}, {22, "D"}}},
        // Names a reader found are kept; the rest of the name line is not used.
        {{{12, "Frau Dr. Anna Meier"}, {19, "Anna"}, {20, "Meier-Schulz"}},
         {{10, "Sehr geehrte"},
          {12, "Frau"},
          {17, "Dr."},
          {19, "Anna"},
          {20, "Meier-Schulz"},
          {22, "D"}}},
        {{}, {{22, "D"}}},
    };
    for (const auto& c : cases) {
        QStringList values = Record(c.in);
        recognizer.AnalyseLines(values);
        EXPECT_EQ(NonEmpty(values), c.out) << Describe(c.in);
    }
}

TEST_F(RefineTest, PostalPartsPhoneMailAndWeb) {
    const struct {
        Fields in;
        Fields out;
    } cases[] = {
        // A postcode-and-town line; the phone number takes the international form of its
        // medium, fax and mobile keep their number characters.
        {{{25, "Hauptstr.12"},
          {29, "D-12345 Musterstadt"},
          {Phone, "Tel. 089 / 12 34 56"},
          {Fax, "Fax 089 / 12 34 57"},
          {Mobile, "Mobil 0171 123"}},
         {{22, "DEU"},
          {23, "Deutschland"},
          {25, "Hauptstr. 12"},
          {27, "12345"},
          {29, "Musterstadt"},
          {Phone, "+49(89)12-3456"},
          {Fax, " 089 / 12 34 57"},
          {Mobile, " 0171 123"}}},
        // The e-mail address gives the web address and, through its domain, the country.
        {{{Mail, "Email: Hans.Meier@Example.de"}},
         {{22, "DEU"},
          {23, "Deutschland"},
          {Mail, "hans.meier@example.de"},
          {Web, "http://www.example.de"}}},
        {{{Mail, "keine Adresse"}, {Web, "siehe oben"}}, {{22, "D"}}},
        // A postcode that came with the address leaves town and state alone.
        {{{24, "CA"}, {25, "1600 Amphitheatre Pkwy"}, {27, "94043"}, {29, "Mountain View, CA"}},
         {{22, "D"},
          {24, "CA"},
          {25, "1600 Amphitheatre Pkwy"},
          {27, "94043"},
          {29, "Mountain View"}}},
    };
    for (const auto& c : cases) {
        QStringList values = Record(c.in);
        recognizer.AnalyseLines(values);
        EXPECT_EQ(NonEmpty(values), c.out) << Describe(c.in);
    }
}

TEST_F(RefineTest, ALongCompanyLineWrapsTheWholeCompanyBlock) {
    const std::string company = "Gesellschaft für angewandte Forschung und Entwicklung mbH";
    ASSERT_GT(QString::fromStdString(company).size(), 40);
    const struct {
        Fields in;
        Fields out;
    } cases[] = {
        {{{5, company}, {8, "Abteilung Einkauf"}},
         {{5, "Gesellschaft für angewandte Forschung"},
          {6, "und Entwicklung mbH Abteilung Einkauf"},
          {22, "D"}}},
        {{{5, "Forschungs-Entwicklungs-Beteiligungs-Verwaltungsgesellschaft"}, {6, "Nord"}},
         {{5, "Forschungs-Entwicklungs-Beteiligungs"},
          {6, "-Verwaltungsgesellschaft Nord"},
          {22, "D"}}},
        // Short lines stay where they are, even with gaps between them.
        {{{5, "Meier GmbH"}, {7, "Werk 2"}}, {{5, "Meier GmbH"}, {7, "Werk 2"}, {22, "D"}}},
    };
    for (const auto& c : cases) {
        QStringList values = Record(c.in);
        recognizer.AnalyseLines(values);
        EXPECT_EQ(NonEmpty(values), c.out) << Describe(c.in);
    }
}

TEST_F(RefineTest, ShortRecordsAndStrayMediaNumbersAreSafe) {
    SetRole(CAdressTextRecognizer::RoleMail, 99);
    SetRole(CAdressTextRecognizer::RolePhone, -250, 1);
    QStringList values;
    recognizer.AnalyseLines(values);
    EXPECT_EQ(values.size(), CAdressTextRecognizer::FieldCount);
    EXPECT_EQ(NonEmpty(values), (Fields{{22, "D"}}));
}

} // namespace
