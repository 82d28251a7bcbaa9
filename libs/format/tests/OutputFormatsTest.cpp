// Output formats: the built-in formats, the tokens of body and caption, the handling of empty
// fields and lines, the definition per country, damaged formats and stored formats.

#include "FormatterFixture.h"
#include "output/AFormat.h"
#include "output/IOAFormate.h"
#include "testing/DefinitionCases.h"
#include "testing/LookupTestFixture.h"

namespace {

// The format settings that rendering reads.
CAFormat Settings(const char* emptyFields, const char* emptyLines, const char* perCountry = "n") {
    // The members are set directly, so a case can also use values such as "x" or an empty string.
    // The default "n" keeps the choice by country off.
    CAFormat format;
    format.LEERFELDER = QString::fromLatin1(emptyFields);
    format.LEERZEILEN = QString::fromLatin1(emptyLines);
    format.FORMATLSPEZIFISCH = QString::fromLatin1(perCountry);
    format.PLZPRIORITY = QStringLiteral("SPG");
    return format;
}

// Renders without a database: definitions are written in place and given to the formatter through
// Body and Caption. The constructor sets up the salutation rules, the field names and the
// communication codes that the expected texts of all tests rest on.
class OutputFormatTest : public FormatterTest {
protected:
    OutputFormatTest() {
        AddCountry(Germany());
        // "Sehr geehrter", the salutation word and the surname.
        formatter.m_RuleTexts = {QStringLiteral("Sehr geehrter")};
        formatter.m_RuleKeys = {1};
        // Every part of the rule first gets order 0, then the two parts in use get their places.
        // With the salutation word at 1 and the surname at 2 the result is "Sehr geehrter Herr
        // Muster", without the first name.
        for (QList<int>& orders : formatter.m_RuleOrders)
            orders = {0};
        formatter.m_RuleOrders[CAdressFormatierer::RuleAnrede] = {1};
        formatter.m_RuleOrders[CAdressFormatierer::RuleNachname] = {2};
        // Thirty names cover the codes 0 to 29, which tokens write as 1 to 30. Names not set below
        // stay empty.
        doc.fieldNames.resize(30);
        doc.fieldNames[1] = QStringLiteral("AdrNr");
        doc.fieldNames[5] = QStringLiteral("Firma");
        doc.fieldNames[19] = QStringLiteral("Vorname");
        doc.fieldNames[20] = QStringLiteral("Name");
        // These are codes counted from 0, so the tokens that name the same entries carry 202, 203
        // and 204.
        doc.mailField = 201;
        doc.phoneField = 202;
        doc.faxField = 203;
    }

    // A German business letter address of the user's own country.
    static CAdresse Business() {
        CAdresse a = Address();
        a.TESNR = 17;
        a.ADRESSE = QStringLiteral("MUSTER");
        a.FIRMA = QStringLiteral("Muster GmbH");
        a.BANREDE = QStringLiteral("Sehr geehrter");
        a.ANREDE = QStringLiteral("Herr");
        a.VORNAME = QStringLiteral("Max");
        a.NAME = QStringLiteral("Muster");
        a.STRASSE = QStringLiteral("Hauptstr. 1");
        a.PLZ = QStringLiteral("80331");
        a.ORT = QStringLiteral("München");
        a.LANDKENNUNG = QStringLiteral("D");
        a.KOMM1 = QStringLiteral("max@muster.de");
        a.KOMM2 = QStringLiteral("+49 89 123456");
        return a;
    }
    // The business block of this address. The salutation "Herr" becomes "Herrn" here, while the
    // letter salutation keeps "Herr".
    static constexpr const char* kBlock =
        "Muster GmbH\nHerrn Max Muster\nHauptstr. 1\n80331 München";

    // The country lists are empty, so the single definition is the one used whatever the address's
    // country.
    QString Body(const QString& definition, const CAFormat& format, const CAdresse& a) {
        return formatter.RenderOutputBody(&login, a, {definition}, {0}, {}, {}, format);
    }
    // The address is fixed because a caption shows field names, not the contents of the fields.
    QString Caption(const QString& definition, const CAFormat& format) {
        return formatter.RenderOutputFormat(&login, Business(), {definition}, {0}, format);
    }
    QString Msg(int number) { return texts.GetMsgText(number); }
    QStringList Shown() const { return services.messages.Texts(); }
};

TEST_F(OutputFormatTest, BuiltInFormatsAreLoadedWithTheirSettings) {
    const struct {
        const char* name;
        const char* emptyLines;
        QString definition;
    } cases[] = {
        {"INTERNES AF", "n",
         "g\t2\t< DIN 5008 >\tf\t995\tNeue Zeile\tf\t995\tNeue Zeile\tx\t12\txBriefanrede\t"
         "t\t999\t,\tf\t995\tNeue Zeile\t"},
        {"INTERNES OUTLOOK", "d",
         "1\t3\tp\tf\t994\tTabulatorzeichen\t1\t20\tp\tf\t994\tTabulatorzeichen\t1\t21\tp\t"
         "f\t994\tTabulatorzeichen\tk\t202\t Email\tf\t994\tTabulatorzeichen\tk\t203\t Telefon\t"
         "f\t994\tTabulatorzeichen\tk\t204\t Telefax\tf\t994\tTabulatorzeichen\t"
         "g\t2\t< DIN 5008 >\tf\t995\tNeue Zeile\tx\t12\txBriefanrede\tt\t999\t,\t"
         "b\t998\t1\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All outputs start with old values, so the checks below show that definitions, numbers
        // and file name are replaced, not added to.
        QStringList definitions{"alt"};
        QList<int> numbers{5, 6};
        QStringList countryCodes{"CH"};
        QList<int> countryIndexes{1};
        CAFormat format;
        format.FORMATDATEINAME = QStringLiteral("alt.txt");
        EXPECT_TRUE(formatter.LoadOutputFormat(definitions, numbers, countryCodes, countryIndexes,
                                               format, QString::fromLatin1(c.name)));
        EXPECT_EQ(definitions, QStringList{c.definition});
        EXPECT_EQ(numbers, QList<int>{0});
        EXPECT_EQ(format.FORMATBEZ, QString::fromLatin1(c.name));
        // Only "j" switches on the choice by country, so this value leaves a built-in format with
        // its one definition for all countries.
        EXPECT_EQ(format.FORMATLSPEZIFISCH, "1");
        EXPECT_EQ(format.LEERFELDER, "j");
        EXPECT_EQ(format.LEERZEILEN, QString::fromLatin1(c.emptyLines));
        EXPECT_EQ(format.PLZPRIORITY, "SPG");
        EXPECT_EQ(format.FORMATDATEINAME, QString());
        // The country lists belong to the caller.
        EXPECT_EQ(countryCodes, QStringList{"CH"});
        EXPECT_EQ(countryIndexes, QList<int>{1});
    }

    // Without a document no communication entry is designated: field code 0.
    formatter.m_pDoc = nullptr;
    QStringList definitions;
    QList<int> numbers, indexes;
    QStringList codes;
    CAFormat format;
    formatter.LoadOutputFormat(definitions, numbers, codes, indexes, format, "INTERNES OUTLOOK");
    // Tokens hold the field code plus 1, so code 0 appears as 1 in all three communication tokens.
    EXPECT_TRUE(definitions.value(0).contains("k\t1\t Email\tf\t994\tTabulatorzeichen\tk\t1\t "
                                              "Telefon\tf\t994\tTabulatorzeichen\tk\t1\t Telefax"));
    // The names are exact.
    formatter.LoadOutputFormat(definitions, numbers, codes, indexes, format, "Internes AF");
    // The different case makes the name unknown. The definitions of the load before are cleared,
    // and loading itself shows no message.
    EXPECT_TRUE(definitions.isEmpty());
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(OutputFormatTest, BuiltInFormatsRenderAnAddressInBothLanguages) {
    CAdresse noSalutation = Business();
    // Without a stored salutation the line falls back to a general one, whose wording depends on
    // the language.
    noSalutation.BANREDE.clear();
    CAdresse noFirstName = Business();
    // With first name, telephone and fax empty, the tabs between them must stay, or the columns
    // would shift: three tabs in a row follow the mail address.
    noFirstName.VORNAME.clear();
    noFirstName.KOMM2.clear();
    // The expected texts follow the definitions: the first format puts two line feeds after the
    // address block, then the salutation, the comma text and a last line feed. The second puts
    // tabs between its fields, one line feed after the block, and ends with character code 1.
    const struct {
        int language;
        const char* name;
        CAdresse address;
        QString expected;
    } cases[] = {
        {1, "INTERNES AF", Business(), QString(kBlock) + "\n\nSehr geehrter Herr Muster,\n"},
        {1, "INTERNES AF", noSalutation, QString(kBlock) + "\n\nSehr geehrte Damen und Herren,\n"},
        {2, "INTERNES AF", noSalutation, QString(kBlock) + "\n\nDear Sirs,\n"},
        {1, "INTERNES OUTLOOK", Business(),
         "MUSTER\tMax\tMuster\tmax@muster.de\t+49 89 123456\t\t" + QString(kBlock) +
             "\nSehr geehrter Herr Muster," + QChar(1)},
        {2, "INTERNES OUTLOOK", noFirstName,
         "MUSTER\t\tMuster\tmax@muster.de\t\t\tMuster GmbH\nHerrn Muster\nHauptstr. 1\n"
         "80331 München\nSehr geehrter Herr Muster," +
             QString(QChar(1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.language));
        // The language changes the made-up salutation only. The one stored in the address stays
        // German in the last case, although language 2 is set.
        texts.SetLanguage(c.language);
        EXPECT_EQ(formatter.FormatAddress(&login, c.address, QString::fromLatin1(c.name)),
                  c.expected);
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

// A token is three parts, each ended by a tab: kind, number and text. Field kinds take the value
// from the address by number and ignore the text, which in these cases is mostly a bare "x".
TEST_F(OutputFormatTest, BodyTokens) {
    CAdresse noFirstName = Business();
    noFirstName.VORNAME.clear();
    const struct {
        const char* what;
        // For kind f the numbers 994 to 997 give tab, line feed, carriage return and form feed;
        // with another number, such as 993, the token's own text is written.
        QString body;
        // With "j" pairs of blanks are collapsed and blanks after a line feed removed. A single
        // blank stays, even at the very beginning when the first name is empty.
        const char* emptyFields;
        CAdresse address;
        // Two results need working out. Character codes count modulo 256, so 321 - 256 and -191 +
        // 256 both give 65, an "A". Collapsing halves the blanks in each of four passes: 17 become
        // 9, then 5, 3 and 2, so two blanks remain between "A" and "B".
        QString expected;
    } cases[] = {
        {"text", "t\t0\tHallo Welt\tt\t7\t!\t", "n", Business(), "Hallo Welt!"},
        {"field and its code + 1", "1\t2\tx\tt\t0\t/\t1\t21\tx\t", "n", Business(), "17/Muster"},
        {"first name, blank, surname", "1\t20\tx\tt\t0\t \t1\t21\tx\t", "n", noFirstName,
         " Muster"},
        {"only pairs are collapsed", "1\t20\tx\tt\t0\t \t1\t21\tx\t", "j", noFirstName, " Muster"},
        {"communication entry", "k\t202\tx\tt\t0\t;\tk\t203\tx\t", "n", Business(),
         "max@muster.de;+49 89 123456"},
        {"with country conventions", "x\t29\tx\tt\t0\t \tx\t31\tx\t", "n", Business(),
         "80331 München"},
        {"special characters", "f\t994\tx\tf\t995\tx\tf\t996\tx\tf\t997\tx\tf\t993\tfrei\t", "n",
         Business(), "\t\n\r\ffrei"},
        {"character codes modulo 256", "b\t65\tx\tb\t321\tx\tb\t-191\tx\tb\t252\tx\t", "n",
         Business(), "AAA\u00fc"},
        {"DIN group of any number", "g\t0\tx\tt\t0\t|\t", "n", Business(), QString(kBlock) + "|"},
        {"the body ends at the first line feed", "t\t0\tKörper\t\nt\t0\tKopf\t", "n", Business(),
         "Körper"},
        {"an unfinished token is left out", "t\t0\tA\tt\t0\tB", "n", Business(), "A"},
        {"four passes over blank pairs", "t\t0\tA" + QString(17, QLatin1Char(' ')) + "B\t", "j",
         Business(), "A  B"},
        {"blanks after line feeds", "t\t0\tA\tf\t995\tx\tt\t0\t   B\t", "j", Business(), "A\nB"},
        {"blanks after line feeds kept", "t\t0\tA\tf\t995\tx\tt\t0\t   B\t", "n", Business(),
         "A\n   B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empty lines are always kept here, so any difference comes from the setting for empty
        // fields alone.
        EXPECT_EQ(Body(c.body, Settings(c.emptyFields, "n"), c.address), c.expected);
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

// A caption uses the same tokens as a body, but the field kinds write the display name of the
// field. Number 6 therefore gives name 5, "Firma", for kind x as well as for kind g.
TEST_F(OutputFormatTest, CaptionTokens) {
    const struct {
        const char* what;
        // Numbers without a name, here 500 and 0, write nothing. Number 997 gives a line feed in a
        // caption, where a body gets a form feed.
        QString caption;
        const char* emptyFields;
        // The codes 32 and 288 are both a blank, since 288 - 256 = 32. With "d", "b" or "e" such
        // characters are dropped, and "b" and "e" put one line feed for each of them at the
        // beginning or the end, hence two.
        const char* emptyLines;
        QString expected;
    } cases[] = {
        {"display names", "1\t20\tx\tf\t994\tx\t1\t21\tx\t", "n", "n", "Vorname\tName"},
        {"every field kind", "k\t2\tx\tt\t0\t,\tx\t6\tx\tt\t0\t,\tg\t6\tx\t", "n", "n",
         "AdrNr,Firma,Firma"},
        {"unknown field code", "1\t500\tx\tt\t0\t.\t1\t0\tx\t", "n", "n", "."},
        {"special characters", "f\t994\tx\tf\t995\tx\tf\t996\tx\tf\t997\tx\tf\t1\tfrei\t", "n", "n",
         "\t\n\r\nfrei"},
        {"blank characters kept", "t\t0\tA\tb\t32\tx\tb\t288\tx\t", "n", "n", "A  "},
        {"blank pairs collapsed", "t\t0\tA\tb\t32\tx\tb\t288\tx\tt\t0\tB\t", "j", "n", "A B"},
        {"empty characters dropped", "t\t0\tA\tb\t32\tx\tb\t288\tx\t", "n", "d", "A"},
        {"... with line feeds at the beginning", "t\t0\tA\tb\t32\tx\tb\t288\tx\t", "n", "b",
         "\n\nA"},
        {"... with line feeds at the end", "t\t0\tA\tb\t32\tx\tb\t288\tx\t", "n", "e", "A\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The caption starts after the first line feed, so a body part goes in front. Its text
        // "Rumpf" must not show up in any result.
        const QString definition = "t\t0\tRumpf\t\n" + c.caption;
        EXPECT_EQ(Caption(definition, Settings(c.emptyFields, c.emptyLines)), c.expected);
    }
    // Body only: no caption.
    EXPECT_EQ(Caption("1\t20\tx\t", Settings("n", "n")), QString());
    // Without a document the fields have no names.
    formatter.m_pDoc = nullptr;
    // The nameless field writes nothing and the text token after it still appears, so a missing
    // document does not stop the rendering.
    EXPECT_EQ(Caption("t\t0\t\n1\t20\tx\tt\t0\t|\t", Settings("n", "n")), "|");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_F(OutputFormatTest, EmptyFieldsAndEmptyLines) {
    // Company, second company line (empty) and town on three lines.
    const QString threeLines = "1\t6\tx\tf\t995\tx\t1\t7\tx\tf\t995\tx\t1\t30\tx\t";
    // The empty line first.
    const QString emptyFirst = "1\t7\tx\tf\t995\tx\t1\t6\tx\tf\t995\tx\t1\t30\tx\t";
    // A line holding one blank, then an empty field directly before the company. With "d" the
    // blank line is removed together with its line feed, with "n" both stay.
    const QString blankFirst = "t\t0\t \tf\t995\tx\t1\t7\tx\t1\t6\tx\t";
    const struct {
        QString body;
        // "d" drops the line of an empty field. "b" and "e" drop it too, but put its line feed at
        // the beginning or the end, so the number of line feeds stays the same. Other values, such
        // as "x" or an empty one, keep the line as "n" does.
        const char* emptyLines;
        QString expected;
    } cases[] = {
        {threeLines, "n", "Muster GmbH\n\nMünchen"},
        {threeLines, "x", "Muster GmbH\n\nMünchen"},
        {threeLines, "", "Muster GmbH\n\nMünchen"},
        {threeLines, "d", "Muster GmbH\nMünchen"},
        {threeLines, "b", "\nMuster GmbH\nMünchen"},
        {threeLines, "e", "Muster GmbH\nMünchen\n"},
        {emptyFirst, "n", "\nMuster GmbH\nMünchen"},
        {emptyFirst, "d", "Muster GmbH\nMünchen"},
        {emptyFirst, "e", "Muster GmbH\nMünchen\n"},
        {blankFirst, "n", " \nMuster GmbH"},
        {blankFirst, "d", "Muster GmbH"},
        // A field of blanks counts as empty.
        {"1\t6\tx\tf\t995\tx\t1\t8\tx\tf\t995\tx\t1\t30\tx\t", "d", "Muster GmbH\nMünchen"},
    };
    CAdresse a = Business();
    a.FIRMA2 = QStringLiteral(" "); // reads as empty
    // This is field number 8 in the last case of the table, where the three blanks must not hold
    // the line open.
    a.FIRMA3 = QStringLiteral("   ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.toStdString() + " " + c.emptyLines);
        EXPECT_EQ(Body(c.body, Settings("n", c.emptyLines), a), c.expected);
    }
    // A line of one blank goes as well once a field was empty.
    EXPECT_EQ(
        Body("1\t7\tx\tt\t0\tA\tf\t995\tx\tt\t0\t \tf\t995\tx\tt\t0\tB\t", Settings("n", "d"), a),
        "A\nB");
}

TEST_F(OutputFormatTest, DinGroupIsPaddedToTwelveLines) {
    // The bar after the group marks where the padding ends.
    const QString body = "g\t2\tx\tt\t0\t|\t";
    const struct {
        const char* emptyLines;
        // The block has four lines, so eight line feeds bring it to twelve. With "e" they follow
        // the block. With "b" they stand in front, and the removal of the first one leaves seven.
        // With "n" and "d" nothing is padded.
        QString expected;
    } cases[] = {
        {"n", QString(kBlock) + "|"},
        {"d", QString(kBlock) + "|"},
        {"e", QString(kBlock) + QString(8, QLatin1Char('\n')) + "|"},
        // The line feed at the very beginning goes afterwards.
        {"b", QString(7, QLatin1Char('\n')) + kBlock + "|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.emptyLines);
        EXPECT_EQ(Body(body, Settings("n", c.emptyLines), Business()), c.expected);
    }
    // A personal block: the mode comes from the login record.
    login.DinModus = 1;
    EXPECT_EQ(Body(body, Settings("n", "e"), Business()),
              "Herrn\nMax Muster\nMuster GmbH\nHauptstr. 1\n80331 München" +
                  QString(7, QLatin1Char('\n')) + "|");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_F(OutputFormatTest, ALongDinGroupIsReportedOncePerLoadedFormat) {
    // A country other than the address's usual one, registered first so that the formatter can
    // find its data by the code "A" set below.
    CLandDaten austria;
    austria.ID = QStringLiteral("A");
    austria.LAND = QStringLiteral("Österreich");
    austria.POSTFACHNAME = QStringLiteral("Postfach");
    austria.ORTKONV = QStringLiteral("5");
    AddCountry(austria);
    CAdresse a = Business();
    a.LANDKENNUNG = QStringLiteral("A");
    a.FIRMA2 = QStringLiteral("Werk Süd");
    a.FIRMA3 = QStringLiteral("Niederlassung Wien");
    a.ABTEILUNG = QStringLiteral("Abteilung für Forschung und Entwicklung");
    a.GEBAEUDE = QStringLiteral("Gebäude 7");
    a.POSITION = QStringLiteral("Geschäftsführer");
    a.ANREDE2 = QStringLiteral("Frau");
    a.VORNAME2 = QStringLiteral("Erika");
    a.NAME2 = QStringLiteral("Muster");
    a.POSTFACH = QStringLiteral("12");
    a.STRZUSATZ = QStringLiteral("Hinterhaus");
    a.PLZ = QStringLiteral("1010");
    a.ORT = QStringLiteral("Wien");
    // The expected text comes from the block function itself, with the mode and priority that
    // rendering uses. Empty lines are then closed up, as the rendered group has none.
    QString block = formatter.GetDIN5008Block(&login, a, CAdressFormatierer::DinBusiness, "SPG");
    block.replace("\n\n", "\n");
    // More than eleven line feeds mean more than twelve lines. With a shorter block the padding
    // would apply and no message would be due.
    ASSERT_GT(block.count(QLatin1Char('\n')), 11) << block.toStdString();

    QStringList definitions;
    QList<int> numbers, indexes;
    QStringList codes;
    CAFormat format;
    // The load is needed for its effect on the formatter, which starts its count of reported
    // messages afresh. The loaded definition is not used: the group token below takes its place.
    formatter.LoadOutputFormat(definitions, numbers, codes, indexes, format, "INTERNES AF");
    const QList<QString> body{"g\t2\tx\t"};
    format.LEERZEILEN = QStringLiteral("e");
    format.LEERFELDER = QStringLiteral("n");
    // One answer is meant for the first three renderings together and the other for the one after
    // the second load.
    services.messages.Answer({IDOK, IDOK});
    for (int i = 0; i < 3; ++i) // the block stays as it is, not padded
        EXPECT_EQ(formatter.RenderOutputBody(&login, a, body, numbers, codes, indexes, format),
                  block);
    EXPECT_EQ(Shown(), QStringList{Msg(338)});
    // Loading a format starts over.
    CAFormat again;
    // The settings go into another object while the rendering below still uses the first one. The
    // message comes again all the same, so the memory of it lies in the formatter and not in the
    // format.
    formatter.LoadOutputFormat(definitions, numbers, codes, indexes, again, "INTERNES AF");
    formatter.RenderOutputBody(&login, a, body, numbers, codes, indexes, format);
    EXPECT_EQ(Shown(), (QStringList{Msg(338), Msg(338)}));
}

TEST_F(OutputFormatTest, DamagedTokensAreReportedOncePerLoadedFormat) {
    // Tokens with an empty kind and with unknown kinds, in the body and after the line feed in the
    // caption. Their texts are still written, so a damaged format loses no text.
    const QString definition = "\t0\tLeer\tq\t0\tUnbekannt\t\t0\tLeer\tq\t0\tUnbekannt\t\n"
                               "\t0\tKopf\tzz\t0\tSpalte\t";
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        texts.SetLanguage(language);
        QStringList definitions;
        QList<int> numbers, indexes;
        QStringList codes;
        CAFormat format;
        // Loading inside the loop makes the messages due again for the second language.
        formatter.LoadOutputFormat(definitions, numbers, codes, indexes, format, "INTERNES AF");
        services.messages.Answer({IDOK, IDOK});
        EXPECT_EQ(formatter.RenderOutputFormat(&login, Business(), {definition}, numbers, format),
                  "KopfSpalte");
        // Caption and three bodies hold 2 + 3 * 4 = 14 damaged tokens, yet only two messages
        // appear for each load. The caption is rendered first, so caption and body share what was
        // already reported.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(formatter.RenderOutputBody(&login, Business(), {definition}, numbers, codes,
                                                 indexes, format),
                      "LeerUnbekanntLeerUnbekannt");
        // The list of messages grows over both languages, so only the last two belong to this
        // round.
        EXPECT_EQ(Shown().mid(Shown().size() - 2), (QStringList{Msg(265), Msg(660)}));
    }
    EXPECT_EQ(Shown().size(), 4);
    // The fourth message is the second of the second round, which checks that the text really is
    // in the other language.
    EXPECT_EQ(Shown().value(3), "Illegal output format field!\n\nCause: Data corruption.");
}

TEST_F(OutputFormatTest, EmptyDefinitionListsAndNoLogin) {
    const CAFormat format = Settings("n", "n");
    // The caption reports an empty list every time, the body never.
    services.messages.Answer({IDOK, IDOK});
    EXPECT_EQ(formatter.RenderOutputFormat(&login, Business(), {}, {}, format), QString());
    EXPECT_EQ(formatter.RenderOutputFormat(&login, Business(), {}, {}, format), QString());
    EXPECT_EQ(formatter.RenderOutputBody(&login, Business(), {}, {}, {}, {}, format), QString());
    EXPECT_EQ(Shown(), (QStringList{Msg(434), Msg(434)}));

    // Without a connection only the built-in formats exist.
    QStringList definitions{"alt"};
    QList<int> numbers{0};
    QStringList codes;
    QList<int> indexes;
    CAFormat loaded;
    loaded.FORMATBEZ = QStringLiteral("alt");
    // The load succeeds even for a name it cannot find. What tells the caller is the empty list,
    // and the old format name is cleared as well.
    EXPECT_TRUE(formatter.LoadOutputFormat(definitions, numbers, codes, indexes, loaded, "Liste"));
    EXPECT_TRUE(definitions.isEmpty());
    EXPECT_TRUE(numbers.isEmpty());
    EXPECT_EQ(loaded.FORMATBEZ, QString());
    services.messages.Answer(IDOK);
    // This call loads the format by name and then renders it, so the missing definition is
    // reported here and not by the load.
    EXPECT_EQ(formatter.FormatAddress(&login, Business(), "Liste"), QString());
    EXPECT_EQ(Shown().size(), 3);
    EXPECT_EQ(Shown().value(2), Msg(434));

    // No login record: nothing, and no message.
    const QString text = "t\t0\tRumpf\t\nt\t0\tKopf\t";
    EXPECT_EQ(formatter.RenderOutputFormat(nullptr, Business(), {text}, {0}, format), QString());
    // An empty list would bring a message with a login record. Here it does not, so the missing
    // record is decided first.
    EXPECT_EQ(formatter.RenderOutputFormat(nullptr, Business(), {}, {}, format), QString());
    EXPECT_EQ(formatter.RenderOutputBody(nullptr, Business(), {text}, {0}, {}, {}, format),
              QString());
    EXPECT_EQ(formatter.FormatAddress(nullptr, Business(), "INTERNES AF"), QString());
    EXPECT_EQ(formatter.FormatAddress(nullptr, Business(), "Liste"), QString());
    // The count is still that of the calls with a login record.
    EXPECT_EQ(Shown().size(), 3);
}

TEST_F(OutputFormatTest, DefinitionPerCountry) {
    const QStringList definitions{"t\t0\tStandard\t\nt\t0\tKopf\t", "t\t0\tSchweiz\t",
                                  "t\t0\tFrankreich\t"};
    // The first entry of a code counts; "I" names no definition, "NL" a negative one and "X"
    // has no index at all.
    const QStringList codes{"CH", "F", "I", "NL", "F", "X"};
    // Each index belongs to the code at the same place and counts from 0 in the definitions. "F"
    // stands at places 1 and 4 and takes the 2 of the first. The 7 lies beyond the three
    // definitions, and "X" at place 5 has no partner among five indexes. Wherever the index leads
    // nowhere, the first definition is used.
    const QList<int> indexes{1, 2, 7, -1, 0};
    const struct {
        // Only "j" turns the choice on. "CH" and "F" are listed with usable indexes, yet "n" and
        // "1" still give the first definition.
        const char* perCountry;
        // A country that is not listed, or an empty one, gets the first definition as well.
        const char* country;
        const char* expected;
    } cases[] = {
        {"j", "CH", "Schweiz"},  {"j", "F", "Frankreich"}, {"j", "I", "Standard"},
        {"j", "NL", "Standard"}, {"j", "X", "Standard"},   {"j", "D", "Standard"},
        {"j", "", "Standard"},   {"n", "CH", "Standard"},  {"1", "F", "Standard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.perCountry) + " " + c.country);
        CAdresse a = Business();
        a.LANDKENNUNG = QString::fromLatin1(c.country);
        const CAFormat format = Settings("n", "n", c.perCountry);
        // The first definition also holds a caption after its line feed, which must not run into
        // the body.
        EXPECT_EQ(
            formatter.RenderOutputBody(&login, a, definitions, {0, 0, 0}, codes, indexes, format),
            c.expected);
        // The caption is always that of the first definition.
        EXPECT_EQ(formatter.RenderOutputFormat(&login, a, definitions, {0, 0, 0}, format), "Kopf");
    }
}

// Stored formats: read by name from the first connection, the definition whole however many
// pieces it was stored in.
class StoredOutputFormatTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        // The members below are built on the connection of the base class, so a failure there has
        // to end this function too.
        if (HasFatalFailure())
            return;
        SetLockHolder("AUSFORMATE", login.GetVollerName());
        io = std::make_unique<CIOAFormate>(db.get(), &login);
        formatter = std::make_unique<CAdressFormatierer>(db.get(), db.get());
        formatter->m_pLogIn = &login;
        formatter->m_pDoc = &doc;
        doc.fieldNames.resize(30);
        doc.fieldNames[20] = QStringLiteral("Name");
        doc.fieldNames[29] = QStringLiteral("Ort");
    }

    // The settings are the same for every stored format: empty fields are closed up, and the line
    // feeds of empty lines move to the end. The expected texts below depend on both.
    void Store(const QString& name, const QString& definition) {
        CAFormat format;
        ASSERT_EQ(io->MakeNew(&format, name, &login), QString());
        format.SetLeerFelder(QStringLiteral("j"));
        format.SetLeerZeilen(QStringLiteral("e"));
        format.SetPLZPriority(QStringLiteral("SPG"));
        format.SetFormatLSpezifisch(QStringLiteral("n"));
        format.SetFormatLabelNr(-1);
        format.SetDefinition(definition);
        ASSERT_EQ(io->Add(&format, true), CIOAFormate::Written);
    }

    static CAdresse Muster() {
        CAdresse a;
        // Clears all attributes first, so that every field other than name and town counts as
        // empty, such as the second company line.
        a.ResetAttribute();
        a.NAME = QStringLiteral("Muster");
        a.ORT = QStringLiteral("München");
        return a;
    }

    FakeDocument doc;
    std::unique_ptr<CIOAFormate> io;
    std::unique_ptr<CAdressFormatierer> formatter;
};

TEST_P(StoredOutputFormatTest, AFormatOfSeveralPiecesIsLoadedAndRendered) {
    // A long text token, so that the piece boundaries fall inside tokens.
    const QString note = QString(240, QLatin1Char('x'));
    // Body and caption are stored as one string with a line feed between them. The body holds an
    // empty field and a run of blanks, so the settings loaded with the format have something to
    // act on.
    const QString definition = "t\t0\t" + note + "\tf\t995\tx\t1\t21\tName\t" +
                               "f\t995\tx\t1\t7\tFirma 2\tt\t0\t   \t1\t30\tOrt\t\n" +
                               "1\t21\tName\tf\t994\tx\tt\t0\t  \t1\t30\tOrt\t";
    // Makes sure the definition does not fit into one piece; otherwise joining the pieces would
    // not be tested.
    ASSERT_GT(definition.size(), CIOAFormate::PieceWidth);
    Store("Lange Liste", definition);
    Store("Ohne Stücke", QString());

    QStringList definitions;
    QList<int> numbers;
    // The country lists hold an entry before the load, to show that loading a stored format leaves
    // them as they are.
    QStringList codes{"A"};
    QList<int> indexes{0};
    CAFormat format;
    EXPECT_TRUE(
        formatter->LoadOutputFormat(definitions, numbers, codes, indexes, format, "Lange Liste"));
    EXPECT_EQ(definitions, QStringList{definition});
    EXPECT_EQ(numbers, QList<int>{0});
    EXPECT_EQ(format.GetFormatBez(), "Lange Liste");
    EXPECT_EQ(format.LEERZEILEN, "e");
    EXPECT_EQ(codes, QStringList{"A"});

    // The two blanks in the caption become one because the format was stored with "j", and that
    // blank stays after the tab.
    EXPECT_EQ(formatter->RenderOutputFormat(&login, Muster(), definitions, numbers, format),
              "Name\t Ort");
    // The empty second company line goes, its line feed is made up at the end, and the blanks
    // after a line feed go.
    EXPECT_EQ(
        formatter->RenderOutputBody(&login, Muster(), definitions, numbers, codes, indexes, format),
        note + "\nMuster\nMünchen\n");
    // The same text as above, this time with the format loaded by its name inside the call.
    EXPECT_EQ(formatter->FormatAddress(&login, Muster(), "Lange Liste"),
              note + "\nMuster\nMünchen\n");

    // A format without pieces has one empty definition: nothing to report.
    EXPECT_TRUE(
        formatter->LoadOutputFormat(definitions, numbers, codes, indexes, format, "Ohne Stücke"));
    // One empty definition is not the same as none: it renders to nothing without a message, while
    // an empty list is reported as shown below.
    EXPECT_EQ(definitions, QStringList{QString()});
    EXPECT_EQ(formatter->FormatAddress(&login, Muster(), "Ohne Stücke"), QString());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();

    // An unknown name: no definition, and the caption reports it.
    EXPECT_TRUE(formatter->LoadOutputFormat(definitions, numbers, codes, indexes, format, "Fehlt"));
    // The list still held the entry of the format before, so the load has to empty it. Otherwise
    // the old definition would be rendered under the wrong name.
    EXPECT_TRUE(definitions.isEmpty());
    services.messages.Answer(IDOK);
    EXPECT_EQ(formatter->FormatAddress(&login, Muster(), "Fehlt"), QString());
    EXPECT_EQ(Shown(), QStringList{Msg(434)});
}

// The shared definition cases, stored and loaded, render as they do written in place: the
// pieces change nothing.
TEST_P(StoredOutputFormatTest, DefinitionCasesRenderAsWritten) {
    // The expected text is put together from the values of the same elements, so it needs no
    // length worked out by hand.
    const QString filling = [] {
        QString text;
        for (const CFormatElement& e : DefinitionCases::Filling(2498))
            text += e.value;
        return text;
    }();
    // Fixed results for some of the shared cases. They guard against a fault that changes the
    // stored and the in-place rendering alike, which the comparison of the two cannot show.
    const struct {
        const char* name;
        QString body;
        QString caption;
    } expected[] = {
        {"Genau 250", QString(241, QLatin1Char('a')), ""},
        {"Einer mehr", QString(242, QLatin1Char('a')), ""},
        {"Volle 2500", filling, ""},
        {"Nur Kopf", "", "Firma;"},
        {"Byte 255", QString(QChar(255)) + "Muster", ""},
        {"Zwei Worte", "\n", "Firma_3"},
        {"Einzelnes Blank", " Muster\n", ""},
    };
    CAdresse a = Muster();
    for (const DefinitionCase& c : DefinitionCases::All()) {
        SCOPED_TRACE(c.name);
        Store(QString::fromUtf8(c.name), c.Definition());
        QStringList definitions;
        QList<int> numbers;
        QStringList codes;
        QList<int> indexes;
        CAFormat format;
        formatter->LoadOutputFormat(definitions, numbers, codes, indexes, format, c.name);
        // The definition must come back character for character, blanks and line feeds included.
        // After a difference here the renderings below would say nothing.
        ASSERT_EQ(definitions, QStringList{c.Definition()});
        const QString body = formatter->FormatAddress(&login, a, c.name);
        // Both sides use the same login and address. The left loads the stored format by name, the
        // right gets the definition straight from the case.
        EXPECT_EQ(body,
                  formatter->RenderOutputBody(&login, a, {c.Definition()}, {0}, {}, {}, format));
        const QString caption =
            formatter->RenderOutputFormat(&login, a, definitions, numbers, format);
        for (const auto& e : expected) {
            // Both names are plain character pointers, so they are wrapped to compare the text and
            // not the addresses. Cases without an entry have only the comparison above.
            if (QLatin1String(e.name) != QLatin1String(c.name))
                continue;
            EXPECT_EQ(body, e.body);
            EXPECT_EQ(caption, e.caption);
        }
    }
    // The cases share one formatter, and none of their definitions may count as damaged or
    // missing.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TES_DB_TEST_SUITE(StoredOutputFormatTest);

} // namespace
