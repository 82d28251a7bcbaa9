// Field texts by field code: every code of a private person, a company and a company with a
// contact person in both languages, the number, date and stamp forms, privacy, attribute flags,
// the country-dependent postal fields and the display form of telephone numbers.

#include "FormatterFixture.h"
#include "format/SalutationProtocol.h"
#include "testing/LookupTestFixture.h"

#include <limits>

namespace {
namespace fieldtexts {

// Checks the text the formatter returns for a field code, using three sample records and a table
// of expected texts for each. The constructor fills the lists for rules, positions, titles and
// suffixes, on which the salutation and expanded codes depend. Later tests change one influence at
// a time: language, country, block order, attribute list, privacy or the document itself. The
// formatter reads through the fixture's shared document, so changes to it take effect on the next
// call. A separate database test covers the file reference, which needs a connection.
class FieldTextsTest : public FormatterTest {
protected:
    // Each number in a rule gives the place of one name part, and 0 leaves the part out. The
    // second rule puts part 0 first, part 4 second and part 2 third, which yields "Herr", "Dr.",
    // "Muster"; the first rule has no place for the title, so the contact's "Prof." is missing
    // from her salutation.
    FieldTextsTest() {
        AddRule("Sehr geehrte", {1, 0, 2, 0, 0, 0, 0, 0});
        AddRule("Sehr geehrter", {1, 0, 3, 0, 2, 0, 0, 0});
        AddPosition("Leiterin Einkauf", "Leiterin des Einkaufs");
        AddPosition("Vorstand", "Vorstandes");
        AddTitle("Dr.", "Doktor", 2);
        AddTitle("Prof.", "Professor", 2);
        AddSuffix("jun.", ", ");
        AddSuffix("sen.", "_");
    }

    void AddRule(const QString& text, std::array<int, CAdressFormatierer::RuleParts> orders) {
        formatter.m_RuleTexts.append(text);
        // The key is worked out before the append, so the first rule gets 1 and the second 2.
        formatter.m_RuleKeys.append(int(formatter.m_RuleKeys.size()) + 1);
        // The orders are stored by part, not by rule: the second rule's value 3 for part 2 ends up
        // in list 2 at index 1.
        for (int part = 0; part < CAdressFormatierer::RuleParts; ++part)
            formatter.m_RuleOrders[size_t(part)].append(orders[size_t(part)]);
    }
    // A position that permits every name part; the extra "j" entry stays last.
    void AddPosition(const QString& text, const QString& inflected) {
        // Taken before the appends, so the same index serves the text lists and the permission
        // lists.
        const qsizetype at = formatter.m_PositionTexts.size();
        formatter.m_PositionKeys.append(int(at) + 1);
        formatter.m_PositionTexts.append(text);
        formatter.m_PositionInflected.append(inflected);
        for (QStringList& permissions : formatter.m_PositionPermissions)
            permissions.insert(at, QStringLiteral("j"));
    }
    void AddTitle(const QString& shortForm, const QString& longForm, int status) {
        const qsizetype at = formatter.m_ShortTitles.size();
        formatter.m_TitleKeys.append(int(at) + 1);
        // Inserting at the title's own index keeps status and title in step and leaves entries
        // behind it in place.
        formatter.m_TitleStatus.insert(at, status);
        formatter.m_ShortTitles.append(shortForm);
        formatter.m_LongTitles.append(longForm);
    }
    void AddSuffix(const QString& text, const QString& separator) {
        formatter.m_SuffixKeys.append(int(formatter.m_SuffixKeys.size()) + 1);
        formatter.m_SuffixTexts.append(text);
        formatter.m_SuffixSeparators.append(separator);
    }

    // A private person with a second person stored beside him.
    static CAdresse Person() {
        CAdresse a = Address();
        a.TESNR = 4711;
        // The leading blanks must vanish in the text of code 2 but stay in the record.
        a.ADRESSE = QStringLiteral("              4711");
        // The level is stored from zero and shown from one, so code 4 gives "1".
        a.STUFE = 0;
        a.ART = 1;
        a.BANREDE = QStringLiteral("Sehr geehrter");
        a.ANREDE = QStringLiteral("Herr");
        a.BERUF = QStringLiteral("Ingenieur");
        a.TITEL = QStringLiteral("Dr.");
        a.VORNAME = QStringLiteral("Max");
        a.NAME = QStringLiteral("Muster");
        a.ZUSATZ = QStringLiteral("jun.");
        a.LANDKENNUNG = QStringLiteral("D");
        a.LAND = QStringLiteral("Deutschland");
        a.STAAT = QStringLiteral("Bayern");
        a.STRASSE = QStringLiteral("Hauptstr. 1");
        a.PLZ = QStringLiteral("80331");
        a.ORT = QStringLiteral("München");
        a.STRZUSATZ = QStringLiteral("Hinterhaus");
        a.POSTFACH = QStringLiteral("1234");
        a.PPLZ = QStringLiteral("80001");
        a.PFORT = QStringLiteral("München");
        a.SONSTIGES = QStringLiteral("Stammkunde");
        a.FILIALEVON = QStringLiteral("4700");
        a.BANK1 = QStringLiteral("Stadtsparkasse");
        a.KONTO1 = QStringLiteral("123456");
        a.BLZ1 = QStringLiteral("70150000");
        // A lone blank counts as empty, so code 42 must return nothing.
        a.BANK2 = QStringLiteral(" ");
        // The four dates cover a valid one, the value 99991231 that shows as no date, one with a
        // digit too few and a null string.
        a.DATUM1 = QStringLiteral("20091231");
        a.DATUM2 = QStringLiteral("99991231");
        a.DATUM3 = QStringLiteral("2009123");
        a.DATUM4 = QString();
        // Amounts are stored in hundredths: 250 reads " 2,50" in code 49.
        a.SKONTOF = 250;
        a.SKONTOV = 0;
        a.RABATTF = 12345678;
        a.RABATTV = -5;
        a.IDNUMMERF = QStringLiteral("DE123456789");
        a.ZIELF = 1500;
        a.ZIELV = 99999999;
        a.BANREDE2 = QStringLiteral("Lieber");
        a.ANREDE2 = QStringLiteral("Herr");
        a.BERUF2 = QStringLiteral("Lehrer");
        a.POSITION2 = QStringLiteral("Vorstand");
        a.TITEL21 = QStringLiteral("Prof.");
        a.TITEL22 = QStringLiteral("Dr.");
        a.VORNAME2 = QStringLiteral("Hans");
        a.NAME2 = QStringLiteral("Muster");
        a.ZUSATZ2 = QStringLiteral("sen.");
        a.CREATEUSER = QStringLiteral("Anna Admin");
        a.MODIFYUSER = QStringLiteral("Bernd Berater");
        // The two stamps differ in form on purpose: 14 digits are rearranged, while one already in
        // display form passes unchanged.
        a.CREATEDATE = QStringLiteral("20100214093005");
        a.MODIFYDATE = QStringLiteral("14.02.2010 09:30:05");
        a.STATUS = 1;
        a.PRIVAT = 1;
        a.VARIANTE = 2;
        a.IDNUMMERV = QStringLiteral("V-77");
        a.KOMM1 = QStringLiteral("+4989123456");
        a.KOMM2 = QStringLiteral("max@muster.de");
        a.KOMM3 = QStringLiteral("+49 (0)89 123456");
        // The last of the communication fields, which code 225 shows; code 200 + n belongs to
        // KOMMn.
        a.KOMM25 = QStringLiteral("letzter Eintrag");
        return a;
    }

    // A company without a person, reached by its P.O. box.
    static CAdresse Company() {
        CAdresse a = Address();
        a.TESNR = 100;
        a.ADRESSE = QStringLiteral(" MUSTER-GMBH ");
        a.STUFE = 2;
        a.ART = 0;
        a.FIRMA = QStringLiteral("Muster GmbH");
        // The doubled blank is there to be collapsed: code 6 gives "Werk Süd".
        a.FIRMA2 = QStringLiteral("Werk  Süd");
        a.FIRMA3 = QStringLiteral("Logistik");
        a.ABTEILUNG = QStringLiteral("Einkauf");
        a.GEBAEUDE = QStringLiteral("Halle 3");
        a.LANDKENNUNG = QStringLiteral("D");
        // A blank street counts as missing, so code 26 moves on to the P.O. box and gives "5566".
        a.STRASSE = QStringLiteral(" ");
        a.POSTFACH = QStringLiteral("5566");
        a.PPLZ = QStringLiteral("80002");
        a.PFORT = QStringLiteral("München");
        a.KOMM1 = QStringLiteral("+12125551234");
        a.KOMM5 = QStringLiteral("089123456");
        // Ten digits are not a full stamp, so code 76 shows them as they are.
        a.CREATEDATE = QStringLiteral("2010021409");
        return a;
    }

    // A company with its contact person, reached by its large-customer postcode.
    static CAdresse Contact() {
        CAdresse a = Address();
        a.TESNR = 200;
        a.ADRESSE = QStringLiteral("BEISPIEL");
        a.STUFE = 5;
        a.ART = 0;
        a.FIRMA = QStringLiteral("Beispiel AG");
        a.BANREDE = QStringLiteral("Sehr geehrte");
        a.ANREDE = QStringLiteral("Frau");
        a.POSITION = QStringLiteral("Leiterin Einkauf");
        a.TITEL = QStringLiteral("Prof.");
        a.VORNAME = QStringLiteral("Erika");
        a.NAME = QStringLiteral("Beispiel");
        a.LANDKENNUNG = QStringLiteral("A");
        // Of the two leading blanks code 25 keeps one, while code 26 removes both.
        a.STRASSE = QStringLiteral("  Industriestr. 5");
        // Street and P.O. box have no postcode here, so codes 28 and 30 have to reach the
        // large-customer fields.
        a.GPLZ = QStringLiteral("80290");
        a.GKORT = QStringLiteral("München");
        a.RABATTV = -123456;
        a.ZIELV = -5;
        // This flag turns code 79 into "j"; the other two records show "n" there.
        a.LOKAL = 1;
        a.KOMM1 = QStringLiteral("+49 89 1");
        return a;
    }

    // Uses the call that respects privacy, so a protected field would read as the privacy mark;
    // the tests that use this helper protect none.
    QString Text(const CAdresse& a, int code) { return formatter.GetFieldText(a, code); }
};

// One expected text per sample record for a code. A cell of " " is not the same as "": joined
// names keep the blank between empty parts, so code 68 of the company is one blank.
struct CodeRow {
    int code;
    const char* person;
    const char* company;
    const char* contact;
};

// German texts; "Sehr geehrte Damen und Herren" is the general salutation.
const CodeRow kCodes[] = {
    {1, "4711", "100", "200"},
    {2, "4711", "MUSTER-GMBH", "BEISPIEL"},
    {3, "Privatperson", "Firma", "Firma"},
    {4, "1", "3", "6"},
    {5, "", "Muster GmbH", "Beispiel AG"},
    {6, "", "Werk Süd", ""},
    {7, "", "Logistik", ""},
    {8, "", "Einkauf", ""},
    {9, "", "Halle 3", ""},
    {10, "Sehr geehrter Herr Dr. Muster", "", "Sehr geehrte Frau Beispiel"},
    {11, "Sehr geehrter Herr Dr. Muster", "Sehr geehrte Damen und Herren",
     "Sehr geehrte Frau Beispiel"},
    {12, "Herr", "", "Frau"},
    {13, "Herrn", "", "Frau"},
    {14, "Ingenieur", "", ""},
    {15, "", "", "Leiterin Einkauf"},
    {16, "", "", "Leiterin des Einkaufs"},
    {17, "Dr.", "", "Prof."},
    {18, "", "", ""},
    {19, "Max", "", "Erika"},
    {20, "Muster", "", "Beispiel"},
    {21, ", jun.", "", ""},
    {22, "D", "D", "A"},
    {23, "Deutschland", "", ""},
    {24, "Bayern", "", ""},
    {25, "Hauptstr. 1", "", " Industriestr. 5"},
    {26, "Hauptstr. 1", "5566", "Industriestr. 5"},
    {27, "80331", "", ""},
    {28, "80331", "80002", "80290"},
    {29, "München", "", ""},
    {30, "München", "München", "München"},
    {31, "Hinterhaus", "", ""},
    {32, "1234", "5566", ""},
    {33, "80001", "80002", ""},
    {34, "München", "München", ""},
    {35, "", "", "80290"},
    {36, "", "", "München"},
    {37, "Stammkunde", "", ""},
    {38, "4700", "", ""},
    {39, "Stadtsparkasse", "", ""},
    {40, "123456", "", ""},
    {41, "70150000", "", ""},
    {42, "", "", ""},
    {43, "", "", ""},
    {44, "", "", ""},
    {45, "31.12.2009", "", ""},
    {46, "", "", ""},
    {47, "", "", ""},
    {48, "", "", ""},
    {49, " 2,50", " 0,00", " 0,00"},
    {50, " 0,00", " 0,00", " 0,00"},
    {51, "123456,78", " 0,00", " 0,00"},
    {52, " -0,05", " 0,00", "-1234,56"},
    {53, "DE123456789", "", ""},
    {54, " 15.00", " 0.00", " 0.00"},
    {55, "999999.99", " 0.00", " -0.05"},
    {56, "Lieber", "", ""},
    {57, "Lieber", "Sehr geehrte Damen und Herren", "Sehr geehrte Damen und Herren"},
    {58, "Herr", "", ""},
    {59, "Herrn", "", ""},
    {60, "Lehrer", "", ""},
    {61, "Vorstand", "", ""},
    {62, "Vorstandes", "", ""},
    {63, "Prof.", "", ""},
    {64, "Dr.", "", ""},
    {65, "Hans", "", ""},
    {66, "Muster", "", ""},
    {67, " sen.", "", ""},
    {68, "Max Muster", " ", "Erika Beispiel"},
    {69, "Muster Max", " ", "Beispiel Erika"},
    {70, "Herr Max Muster", " ", "Frau Erika Beispiel"},
    {71, "Herr Dr. Max Muster", " ", "Frau Prof. Erika Beispiel"},
    {72, "80331 München", "80002 München", "80290 München"},
    {73, "D 80331 München", "D 80002 München", "A 80290 München"},
    {74, "Anna Admin", "", ""},
    {75, "Bernd Berater", "", ""},
    {76, "14.02.2010 09:30:05", "2010021409", ""},
    {77, "14.02.2010 09:30:05", "", ""},
    {78, "j", "n", "n"},
    {79, "n", "n", "j"},
    {80, "j", "n", "n"},
    {81, "", "", ""},
    {82, "V-77", "", ""},
    {83, "j", "n", "n"},
    {84, " ", "Muster GmbH Werk Süd Logistik", "Beispiel AG "},
    {85, "", "", ""},
    {86, "", "", ""},
    {201, "+49 8912 3456", "+1 2125 551234", "+49 89 1"},
    {202, "max@muster.de", "", ""},
    {203, "+49 0 89123456", "", ""},
    {204, "", "", ""},
    {205, "", "089123456", ""},
    {225, "letzter Eintrag", "", ""},
};

TEST_F(FieldTextsTest, EveryCodeOfAPersonACompanyAndAContact) {
    const CAdresse person = Person(), company = Company(), contact = Contact();
    for (const CodeRow& row : kCodes) {
        EXPECT_EQ(Text(person, row.code), QString::fromUtf8(row.person)) << "code " << row.code;
        EXPECT_EQ(Text(company, row.code), QString::fromUtf8(row.company)) << "code " << row.code;
        EXPECT_EQ(Text(contact, row.code), QString::fromUtf8(row.contact)) << "code " << row.code;
    }
    // These codes belong to communication fields the person leaves unset.
    for (int code = 206; code <= 224; ++code)
        EXPECT_EQ(Text(person, code), QString()) << code;
    // The caller's records are only read.
    EXPECT_EQ(person.ART, 1);
    // Code 2 trimmed this value for display, so the blanks still being here shows that the record
    // itself was not changed.
    EXPECT_EQ(person.ADRESSE, "              4711");
    // Reading codes must not raise a message to the user, not even for empty fields.
    EXPECT_TRUE(services.messages.Texts().isEmpty());
}

// Records the German texts first and then expects the same ones again in English, apart from the
// three codes listed. A salutation built from a stored rule stays German; only the general one is
// translated.
TEST_F(FieldTextsTest, InEnglishOnlyKindNamesAndTheGeneralSalutationChange) {
    const QList<CAdresse> addresses{Person(), Company(), Contact()};
    QList<QStringList> german;
    for (const CAdresse& a : addresses) {
        QStringList texts;
        for (const CodeRow& row : kCodes)
            texts << Text(a, row.code);
        german << texts;
    }

    // This is the fixture's member again; the string list of the same name ended with the loop
    // above.
    texts.SetLanguage(2);
    // The position in this list is the kind number, so the company at 0 and the private person at
    // 1 must keep their places.
    doc.kindNames = {"Company", "Private person",       "Married couple",
                     "Family",  "Two-person household", "Extreme address"};
    const QMap<int, QStringList> english{
        {3, {"Private person", "Company", "Company"}},
        {11, {"Sehr geehrter Herr Dr. Muster", "Dear Sirs", "Sehr geehrte Frau Beispiel"}},
        {57, {"Lieber", "Dear Sirs", "Dear Sirs"}},
    };
    for (int which = 0; which < addresses.size(); ++which) {
        for (qsizetype r = 0; r < qsizetype(std::size(kCodes)); ++r) {
            const int code = kCodes[r].code;
            // The recorded lists were filled in the order of the code table, so index r means the
            // same code in both.
            const QString expected =
                english.contains(code) ? english.value(code).at(which) : german[which].at(r);
            EXPECT_EQ(Text(addresses[which], code), expected)
                << "address " << which << " code " << code;
        }
    }
}

// Kinds 0 to 5 take their names from the document, and a negative kind is treated as 0. From 6 on,
// the kind minus 6 is the id of a protocol entry, so 694 means id 688, while 695 means id 689,
// which has no entry.
TEST_F(FieldTextsTest, KindNamesByKind) {
    CAdresse a = Address();
    const QList<QPair<int, QString>> kinds{
        {-3, "Firma"},
        {0, "Firma"},
        {2, "Eheleute"},
        {3, "Familie"},
        {4, "Zweipersonenhaushalt"},
        {5, "Extrem-Anschrift"},
        {6, ""}, // no protocol entry has id 0
        {6 + 689, ""},
    };
    for (const auto& [kind, name] : kinds) {
        a.ART = kind;
        EXPECT_EQ(Text(a, 3), name) << kind;
    }
    // A protocol kind is labelled with its entry's title.
    const CSalutationProtocol& protocol = formatter.Protocol();
    for (quint32 id : {1u, 2u, 688u}) {
        a.ART = int(6 + id);
        // The id is not an index; it has to be turned into a position before the title list is
        // read.
        const QString title = protocol.m_Titles.at(protocol.FindId(id));
        EXPECT_EQ(Text(a, 3), title) << id;
    }
    formatter.m_pDoc = nullptr;
    a.ART = 1;
    // The names of the basic kinds come from the document, so without one there is no text.
    EXPECT_EQ(Text(a, 3), QString());
}

TEST_F(FieldTextsTest, CodesWithoutMeaningGiveNothing) {
    const CAdresse person = Person();
    // The smallest int is included because a code far below zero must be refused before it can
    // serve as an index.
    QList<int> codes{81, -1, -250, std::numeric_limits<int>::min()};
    for (int code = 87; code <= 200; ++code)
        codes << code;
    for (int code = 226; code <= 249; ++code)
        codes << code;
    for (int code : codes)
        EXPECT_EQ(Text(person, code), QString()) << code;
}

TEST_F(FieldTextsTest, NumbersDatesAndStampsInTheirDisplayForms) {
    struct Amount {
        int32_t value;
        const char* comma; // codes 49 to 52
        const char* point; // codes 54 and 55
    };
    // The sign has to survive when the whole part is zero: -5 gives " -0,05". The smallest 32-bit
    // value has no positive counterpart in 32 bits, so its sign cannot simply be flipped before
    // the digits are split into -21474836 and 48.
    const Amount amounts[] = {
        {250, " 2,50", " 2.50"},
        {1500, " 15,00", " 15.00"},
        {12345678, "123456,78", "123456.78"},
        {99999999, "999999,99", "999999.99"},
        {-5, " -0,05", " -0.05"},
        {-250, " -2,50", " -2.50"},
        {7, " 0,07", " 0.07"},
        {std::numeric_limits<int32_t>::min(), "-21474836,48", "-21474836.48"},
        {std::numeric_limits<int32_t>::max(), "21474836,47", "21474836.47"},
    };
    CAdresse a = Address();
    for (const Amount& amount : amounts) {
        a.SKONTOF = a.SKONTOV = a.RABATTF = a.RABATTV = a.ZIELF = a.ZIELV = amount.value;
        for (int code : {49, 50, 51, 52})
            EXPECT_EQ(Text(a, code), amount.comma) << amount.value << " code " << code;
        for (int code : {54, 55})
            EXPECT_EQ(Text(a, code), amount.point) << amount.value << " code " << code;
    }

    // A date needs exactly eight characters; seven or nine give nothing instead of a partly filled
    // date.
    const QList<QPair<QString, QString>> dates{
        {"20091231", "31.12.2009"}, {"99991231", ""}, {"", ""}, {"2009123", ""}, {" ", ""},
        {"200912310", ""},
    };
    for (const auto& [stored, shown] : dates) {
        a.DATUM1 = a.DATUM2 = a.DATUM3 = a.DATUM4 = stored;
        for (int code : {45, 46, 47, 48})
            EXPECT_EQ(Text(a, code), shown) << stored.toStdString() << " code " << code;
    }

    // Unlike a date, a stamp of unexpected length is not dropped: twelve digits come back
    // unchanged.
    const QList<QPair<QString, QString>> stamps{
        {"20100214093005", "14.02.2010 09:30:05"},
        {"14.02.2010 09:30:05", "14.02.2010 09:30:05"},
        {"201002140930", "201002140930"},
        {" ", ""},
    };
    for (const auto& [stored, shown] : stamps) {
        a.CREATEDATE = a.MODIFYDATE = stored;
        EXPECT_EQ(Text(a, 76), shown) << stored.toStdString();
        EXPECT_EQ(Text(a, 77), shown) << stored.toStdString();
    }

    // The shown level is one higher than the stored one, so the addition needs more than 32 bits
    // here.
    a.STUFE = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(Text(a, 4), "2147483648");
}

TEST_F(FieldTextsTest, SalutationWordsAndJoinedNames) {
    CAdresse a = Address();
    // Only the exact word "Herr" is inflected; "herr" and "Herr Dr." stay as stored.
    const QList<QPair<QString, QString>> words{
        {"Herr", "Herrn"}, {"Frau", "Frau"}, {"Herr Dr.", "Herr Dr."}, {"herr", "herr"}};
    for (const auto& [stored, shown] : words) {
        a.ANREDE = a.ANREDE2 = stored;
        EXPECT_EQ(Text(a, 12), stored);
        EXPECT_EQ(Text(a, 13), shown);
        EXPECT_EQ(Text(a, 58), stored);
        EXPECT_EQ(Text(a, 59), shown);
    }

    // Empty parts keep their separating blank; the collapse leaves one where two meet.
    a = Address();
    a.NAME = QStringLiteral("Muster");
    EXPECT_EQ(Text(a, 68), " Muster");
    EXPECT_EQ(Text(a, 69), "Muster ");
    // Salutation and first name are both empty, which puts two blanks before the name; one
    // remains.
    EXPECT_EQ(Text(a, 70), " Muster");
    EXPECT_EQ(Text(a, 71), " Muster");
    a.VORNAME = QStringLiteral(" ");
    // The first name's own blank and the separator also meet, so the result is the same as without
    // a first name.
    EXPECT_EQ(Text(a, 68), " Muster");
    // Five blanks in a row become two.
    a.NAME = QStringLiteral("A     B");
    EXPECT_EQ(Text(a, 20), "A  B");
}

TEST_F(FieldTextsTest, PostalFieldsWithAndWithoutCountry) {
    CLandDaten germany = Germany();
    CAdresse a = Address();
    a.LANDKENNUNG = QStringLiteral("D");
    a.STRASSE = QStringLiteral("   ");
    a.POSTFACH = QStringLiteral("1234");
    EXPECT_EQ(Text(a, 26), "1234");
    // With a country record the box gets its local name in front; the plain call above returns the
    // bare number.
    EXPECT_EQ(formatter.GetFieldTextWithCountry(&germany, a, 26, "SPG"), "Postfach 1234");
    // Only one switch of a variant does not make the field an expanded one.
    germany.PFPLZ = QStringLiteral("1");
    EXPECT_EQ(formatter.GetFieldTextWithCountry(&germany, a, 26, "SPG"), "Postfach 1234");
    a.POSTFACH.clear();
    // Without a box number the name must not be left standing alone.
    EXPECT_EQ(formatter.GetFieldTextWithCountry(&germany, a, 26, "SPG"), "");

    // Postcode and town fall back to the P.O. box and then to the large-customer variant.
    a = Address();
    a.PLZ = QStringLiteral("  ");
    a.GPLZ = QStringLiteral("80290");
    a.PFORT = QStringLiteral("München");
    a.GKORT = QStringLiteral("Groß");
    // The street's postcode is blank and the P.O. box has none, so the large customer's is used.
    // Town and postcode fall back separately, which is why code 72 can join 80290 with the box's
    // "München".
    EXPECT_EQ(Text(a, 28), "80290");
    EXPECT_EQ(Text(a, 30), "München");
    EXPECT_EQ(Text(a, 72), "80290 München");
    a.PPLZ = QStringLiteral("80001");
    a.ORT = QStringLiteral(" Dorf");
    // The P.O. box now has a postcode and comes before the large customer.
    EXPECT_EQ(Text(a, 28), "80001");
    EXPECT_EQ(Text(a, 30), "Dorf");
    // The country code is empty but its separating blank remains, while the blank stored before
    // the town is gone.
    EXPECT_EQ(Text(a, 73), " 80001 Dorf");
}

// The expanded variants come from the block order when the country has both switches.
TEST_F(FieldTextsTest, ExpandedPostalFieldsFollowTheBlockOrder) {
    CLandDaten land = Germany();
    land.ID = QStringLiteral("DE");
    land.PFPLZ = land.PFORT = land.GKPLZ = land.GKORT = QStringLiteral("1");
    // The calls below find the country by the address's country code, so the record has to be
    // registered under the same "DE".
    AddCountry(land);
    CAdresse a = Address();
    a.LANDKENNUNG = QStringLiteral("DE");
    a.STRASSE = QStringLiteral("Hauptstr. 1");
    a.STRZUSATZ = QStringLiteral("Hinterhaus");
    a.PLZ = QStringLiteral("80331");
    a.ORT = QStringLiteral("München");
    a.POSTFACH = QStringLiteral("1234");
    a.PPLZ = QStringLiteral("80001");
    a.PFORT = QStringLiteral("München-Post");
    a.GPLZ = QStringLiteral("80290");
    a.GKORT = QStringLiteral("München-Groß");

    struct Row {
        const char* order;
        const char* street;
        const char* postcode;
        const char* city;
    };
    // With "GSP" the large customer supplies postcode and town but has no street line, so code 26
    // is empty even though a street is stored.
    const Row rows[] = {
        {"SPG", "Hauptstr. 1\nHinterhaus", "80331", "München"},
        {"PSG", "Postfach 1234", "80001", "München-Post"},
        {"GSP", "", "80290", "München-Groß"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(formatter.GetFieldTextForCountry(a, 26, row.order), row.street) << row.order;
        EXPECT_EQ(formatter.GetFieldTextForCountry(a, 28, row.order), row.postcode) << row.order;
        EXPECT_EQ(formatter.GetFieldTextForCountry(a, 30, row.order), row.city) << row.order;
        // The joined field must use the same variant as its two parts, or postcode and town would
        // not belong together.
        EXPECT_EQ(formatter.GetFieldTextForCountry(a, 72, row.order),
                  QString::fromUtf8(row.postcode) + " " + QString::fromUtf8(row.city))
            << row.order;
    }
    EXPECT_EQ(formatter.GetFieldTextForCountry(a, 32, "SPG"), "Postfach 1234");
    EXPECT_EQ(formatter.CountryRecord().ID, "DE");

    // An unknown country empties the formatter's record: the plain fallbacks apply.
    a.LANDKENNUNG = QStringLiteral("XX");
    // The order "GSP" no longer counts: without country switches the street's postcode comes
    // first.
    EXPECT_EQ(formatter.GetFieldTextForCountry(a, 28, "GSP"), "80331");
    EXPECT_EQ(formatter.CountryRecord().ID, "");
}

TEST_F(FieldTextsTest, AttributeFlagsByTheDocumentsList) {
    doc.attributeNumbers = {7, 3};
    CAdresse a = Address();
    a.SetAttribute(7, '1');
    a.SetAttribute(2, '1');
    a.SetAttribute(500, '1');
    EXPECT_EQ(Text(a, 250), "X"); // entry 0 names attribute 7
    EXPECT_EQ(Text(a, 251), "");  // attribute 3
    // Entry 1 names attribute 3, which is not set.
    EXPECT_EQ(Text(a, 252), "X"); // past the list: attribute 2 itself
    EXPECT_EQ(Text(a, 253), "");
    EXPECT_EQ(Text(a, 750), "X"); // attribute 500, the last flag
    // Code 751 would be attribute 501, one past the last flag.
    EXPECT_EQ(Text(a, 751), "");

    // Attribute n is character n of both columns joined, however long the first is.
    a.ATTRNR1 = QStringLiteral("00000");
    a.ATTRNR2 = QStringLiteral("01");
    // Five characters and two make seven, and the seventh is "1". With one character fewer, below,
    // attribute 7 lies past the end and counts as not set.
    EXPECT_EQ(Text(a, 250), "X");
    a.ATTRNR2 = QStringLiteral("0");
    EXPECT_EQ(Text(a, 250), "");

    doc.attributeNumbers = {0, -4};
    a.ResetAttribute();
    a.SetAttribute(1, '1');
    EXPECT_EQ(Text(a, 250), "");
    // A listed number below 1 names no attribute. Attribute 1 is set, so a fallback to the number
    // in the code, 251 - 250, would wrongly show "X".
    EXPECT_EQ(Text(a, 251), "");
    formatter.m_pDoc = nullptr;
    EXPECT_EQ(Text(a, 251), "X"); // without a document the code names the attribute
}

TEST_F(FieldTextsTest, PrivacyHidesDatesCommunicationAndAttributes) {
    doc.attributeNumbers = {7};
    CAdresse a = Person();
    a.SetAttribute(7, '1');
    a.SetAttribute(8, '1');
    // An attribute is protected under 250 plus its own number, here 257, although code 250
    // displays it. Fields 20 and 4 are listed to show that protection has no effect on them.
    for (int field : {20, 45, 46, 201, 202, 203, 257, 4})
        doc.protectedFields.append({a.TESNR, field});
    doc.protectedFields.append({a.TESNR + 1, 225});

    struct Row {
        int code;
        const char* on;
        const char* off;
    };
    const Row rows[] = {
        {20, "Muster", "Muster"}, // not a guarded field
        {4, "1", "1"},            // not a guarded field
        {45, "** DATENSCHUTZ **", "31.12.2009"},
        {46, "", ""}, // no date: nothing to hide
        {201, "** DATENSCHUTZ **", "+49 8912 3456"},
        {202, "** DATENSCHUTZ **", "max@muster.de"},
        {204, "", ""},
        {225, "letzter Eintrag", "letzter Eintrag"}, // protected for another address
        {250, "** DATENSCHUTZ **", "X"},             // attribute 7 is field 257
        {258, "X", "X"},
        {51, "123456,78", "123456,78"},
    };
    for (const Row& row : rows) {
        // The plain call has to behave like the extended one with privacy switched on.
        EXPECT_EQ(formatter.GetFieldText(a, row.code), row.on) << row.code;
        EXPECT_EQ(formatter.GetFieldTextEx(a, row.code, true), row.on) << row.code;
        EXPECT_EQ(formatter.GetFieldTextEx(a, row.code, false), row.off) << row.code;
    }

    // An empty text and an unguarded field never ask; switched off nothing asks.
    doc.privacyQuestions = 0;
    // Code 251 lies past the one-entry list and so means attribute 1, which is not set; its text
    // is empty and needs no question.
    for (int code : {46, 47, 204, 224, 20, 4, 51, 251})
        formatter.GetFieldText(a, code);
    for (int code : {45, 201, 250})
        formatter.GetFieldTextEx(a, code, false);
    EXPECT_EQ(doc.privacyQuestions, 0);
    formatter.GetFieldText(a, 201);
    EXPECT_EQ(doc.privacyQuestions, 1);

    formatter.m_pDoc = nullptr;
    // Without a document there is nothing to ask, so the date is shown.
    EXPECT_EQ(formatter.GetFieldText(a, 45), "31.12.2009");
}

TEST_F(FieldTextsTest, CurrentProcessName) {
    doc.processName = QStringLiteral("Messe 2026");
    // A process is chosen, so the empty file reference below is due to the missing database alone.
    doc.process = 3;
    EXPECT_EQ(Text(Person(), 85), "Messe 2026");
    // No database: no file reference.
    EXPECT_EQ(Text(Person(), 86), "");
    formatter.m_pDoc = nullptr;
    EXPECT_EQ(Text(Person(), 85), "");
}

TEST_F(FieldTextsTest, TelephoneNumbersInTheirDisplayForm) {
    // An unbroken number of at least ten characters is split after the country code and again
    // after four digits: "+4989123456" becomes +49, 8912 and 3456. Brackets mark the area part and
    // drop out, but an unclosed one leaves the number as typed. Without a leading plus nothing
    // changes.
    const QList<QPair<QString, QString>> numbers{
        {"+4989123456", "+49 8912 3456"},
        {"+498912345678", "+49 8912 345678"},
        {"+12125551234", "+1 2125 551234"},
        {"+49 (0)89 123456", "+49 0 89123456"},
        {"+49 (89) 12345-678", "+49 89 12345-678"},
        {"+49 89 123456", "+49 89 123456"},
        {"+49(89", "+49(89"},
        {"089123456", "089123456"},
        {"+49123", "+49123"},
        {"+49123456", "+49123456"}, // nine characters
        {"+491234567", "+49 1234 567"},
        {"", ""},
        {"max@muster.de", "max@muster.de"},
    };
    for (const auto& [typed, shown] : numbers)
        EXPECT_EQ(formatter.FormatPhoneNumber(typed), shown) << typed.toStdString();

    // With the right to keep the old form, and only then, numbers stay as typed.
    doc.allowed = {167};
    for (const auto& [typed, shown] : numbers)
        EXPECT_EQ(formatter.FormatPhoneNumber(typed), typed) << typed.toStdString();
    formatter.m_pDoc = nullptr;
    // With no document the right cannot be looked up, and the number is reformatted.
    EXPECT_EQ(formatter.FormatPhoneNumber("+4989123456"), "+49 8912 3456");
}

// The file reference of the chosen process, read from the first connection.
class FieldTextsDbTest : public LookupTest {};

TEST_P(FieldTextsDbTest, FileReferenceOfTheChosenProcess) {
    // Process number and address number together select a row: address 10 has two processes, and
    // process 2 exists for two addresses.
    Exec("insert into AKTEN (NR, TESNR, AKTEBEZ) values (2, 10, 'AZ 1/26'), "
         "(3, 10, 'AZ 9/26'), (2, 11, ' ')");
    CAdressFormatierer formatter(db.get(), db.get());
    FakeDocument doc;
    formatter.m_pDoc = &doc;
    formatter.m_pLogIn = &login;
    CAdresse a;
    a.TESNR = 10;
    EXPECT_EQ(formatter.GetFieldText(a, 86), "");
    doc.process = 2;
    EXPECT_EQ(formatter.GetFieldText(a, 86), "AZ 1/26");
    doc.process = 3;
    EXPECT_EQ(formatter.GetFieldText(a, 86), "AZ 9/26");
    doc.process = 4;
    // Address 10 has no row for process 4, which gives an empty text and no message.
    EXPECT_EQ(formatter.GetFieldText(a, 86), "");
    a.TESNR = 11;
    doc.process = 2;
    // The stored reference is a blank and reads as empty; "AZ 1/26" here would mean that the
    // address number was ignored.
    EXPECT_EQ(formatter.GetFieldText(a, 86), "");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TES_DB_TEST_SUITE(FieldTextsDbTest);

} // namespace fieldtexts
} // namespace
