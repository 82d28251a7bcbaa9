// Person lines of the address block and letter salutations: the salutation rules with their
// positions and titles, every address kind, and the formal forms of address of the protocol.

#include "FormatterFixture.h"

#include <array>
#include <string>

namespace {

using Formatter = CAdressFormatierer;

class PersonLinesTest : public FormatterTest {
protected:
    PersonLinesTest() {
        // Order values: Anrede, Vorname, Nachname, Position, Kurztitel1, Langtitel1,
        // Kurztitel2, Langtitel2.
        AddRule("Sehr geehrter", {1, 0, 2, 0, 0, 0, 0, 0});
        AddRule("Sehr geehrte", {1, 0, 2, 0, 0, 0, 0, 0});
        AddRule("Mit Kurztitel", {1, 0, 3, 0, 2, 0, 0, 0});
        AddRule("Mit Langtitel", {1, 0, 3, 0, 0, 2, 0, 0});
        AddRule("Mit Titel 2", {1, 0, 4, 0, 2, 0, 3, 0});
        AddRule("Mit Langtitel 2", {1, 0, 4, 0, 0, 2, 0, 3});
        AddRule("Umgekehrt", {2, 0, 1, 0, 0, 0, 0, 0});
        AddRule("Hallo", {0, 1, 1, 0, 0, 0, 0, 0});
        AddRule("Lieber", {0, 1, 0, 0, 0, 0, 0, 0});
        AddRule("Amt", {1, 0, 0, 2, 0, 0, 0, 0});
        AddRule("Amt und Name", {1, 0, 3, 2, 0, 0, 0, 0});
        AddRule("Amt und Titel", {1, 0, 0, 2, 3, 0, 0, 0});
        AddRule("Name vor Amt", {1, 0, 2, 3, 0, 0, 0, 0});
        AddRule("Ganz", {1, 3, 4, 0, 2, 0, 0, 0});

        // Permissions: MITVORNAME, MITNACHNAME, MITKURZTITEL1, MITLANGTITEL1, MITKURZTITEL2,
        // MITLANGTITEL2.
        AddPosition("Vorstand", "Vorstandes", "nnjnnn");
        AddPosition("Geschäftsführer", "", "jjnnnn");
        AddPosition("Vorsitzender", "Vorsitzenden", "njnnnn");
        AddPosition("Ohne Vorname", "", "njjjjj");

        AddTitle("Prof.", "Professor", 2);
        AddTitle("Dipl.-Ing.", "Diplomingenieur", 1);
        AddTitle("Dr. h.c.", "Doktor ehrenhalber", 2);
        AddTitle("Ing.", "Ingenieur", 0);

        AddSuffix("jun.", ", ");
        AddSuffix("sen.", "\r\n");
    }

    void AddRule(const QString& text, const std::array<int, Formatter::RuleParts>& orders) {
        formatter.m_RuleTexts.append(text);
        formatter.m_RuleKeys.append(int(formatter.m_RuleKeys.size()) + 1);
        for (int part = 0; part < Formatter::RuleParts; ++part)
            formatter.m_RuleOrders[part].append(orders[part]);
    }
    // Six letters 'j'/'n'; the lists keep their extra entry for unknown positions at the end.
    void AddPosition(const QString& text, const QString& inflected, const char* permissions) {
        formatter.m_PositionKeys.append(int(formatter.m_PositionKeys.size()) + 1);
        formatter.m_PositionTexts.append(text);
        formatter.m_PositionInflected.append(inflected);
        for (int p = 0; p < Formatter::PositionPermissions; ++p) {
            QStringList& list = formatter.m_PositionPermissions[p];
            list.insert(list.size() - 1, QString(QLatin1Char(permissions[p])));
        }
    }
    void AddTitle(const QString& shortForm, const QString& longForm, int status) {
        formatter.m_TitleKeys.append(int(formatter.m_TitleKeys.size()) + 1);
        formatter.m_ShortTitles.append(shortForm);
        formatter.m_LongTitles.append(longForm);
        formatter.m_TitleStatus.insert(formatter.m_TitleStatus.size() - 1, status);
    }
    void AddSuffix(const QString& text, const QString& separator) {
        formatter.m_SuffixKeys.append(int(formatter.m_SuffixKeys.size()) + 1);
        formatter.m_SuffixTexts.append(text);
        formatter.m_SuffixSeparators.append(separator);
    }

    static CAdresse Man(int kind) {
        CAdresse a = Address();
        a.ART = kind;
        a.ANREDE = QStringLiteral("Herr");
        a.VORNAME = QStringLiteral("Max");
        a.NAME = QStringLiteral("Muster");
        return a;
    }
    // Hans Muster and Erika with the given surname.
    static CAdresse Pair(int kind, const QString& name2) {
        CAdresse a = Address();
        a.ART = kind;
        a.ANREDE = QStringLiteral("Herr");
        a.VORNAME = QStringLiteral("Hans");
        a.NAME = QStringLiteral("Muster");
        a.ANREDE2 = QStringLiteral("Frau");
        a.VORNAME2 = QStringLiteral("Erika");
        a.NAME2 = name2;
        return a;
    }
};

struct SalutationCase {
    const char* what;
    int kind;
    const char* banrede;
    const char* position;
    const char* titel;
    const char* titel2;
    const char* expected;
};

TEST_F(PersonLinesTest, LetterSalutationFollowsTheRuleOfItsOpeningWords) {
    const SalutationCase cases[] = {
        {"salutation word and surname", 1, "Sehr geehrter", "", "", "",
         "Sehr geehrter Herr Muster"},
        {"order values, not the part order, place the parts", 1, "Umgekehrt", "", "", "",
         "Umgekehrt Muster Herr"},
        {"parts of one order value in the fixed part order", 1, "Hallo", "", "", "",
         "Hallo Max Muster"},
        {"short title", 1, "Mit Kurztitel", "", "Professor", "", "Mit Kurztitel Herr Prof. Muster"},
        {"long title", 1, "Mit Langtitel", "", "Prof.", "", "Mit Langtitel Herr Professor Muster"},
        {"a title not in the table is written as stored", 1, "Mit Langtitel", "", "Priv.-Doz.", "",
         "Mit Langtitel Herr Priv.-Doz. Muster"},
        {"a doctorate not in the table is shortened", 1, "Mit Kurztitel", "", "Dr. med.", "",
         "Mit Kurztitel Herr Dr. Muster"},
        {"a doctorate from the table is shortened", 1, "Mit Kurztitel", "", "Doktor ehrenhalber",
         "", "Mit Kurztitel Herr Dr. Muster"},
        {"the long form of a doctorate stays whole", 1, "Mit Langtitel", "", "Dr. h.c.", "",
         "Mit Langtitel Herr Doktor ehrenhalber Muster"},
        {"second title, short and shortened", 1, "Mit Titel 2", "", "Prof.", "Dr. rer. nat.",
         "Mit Titel 2 Herr Prof. Dr. Muster"},
        {"second title, long", 1, "Mit Langtitel 2", "", "Prof.", "Dr. h.c.",
         "Mit Langtitel 2 Herr Professor Doktor ehrenhalber Muster"},
        {"a title kept only in the first slot", 1, "Mit Titel 2", "", "Dipl.-Ing.", "Dipl.-Ing.",
         "Mit Titel 2 Herr Dipl.-Ing. Muster"},
        {"a title left out by its status", 1, "Mit Kurztitel", "", "Ing.", "",
         "Mit Kurztitel Herr Muster"},
        {"empty titles leave no blanks", 1, "Mit Titel 2", "", "", "", "Mit Titel 2 Herr Muster"},
        {"the position of a company contact", 0, "Amt", "Vorstand", "", "", "Amt Herr Vorstand"},
        {"the position of an extreme address", 5, "Amt", "Vorstand", "", "", "Amt Herr Vorstand"},
        {"no position for a private person", 1, "Amt", "Geschäftsführer", "", "", "Amt Herr"},
        {"a position as last part takes the names it allows", 0, "Amt", "Geschäftsführer", "", "",
         "Amt Herr Geschäftsführer Max Muster"},
        {"a position as last part, surname only", 0, "Amt", "Vorsitzender", "", "",
         "Amt Herr Vorsitzender Muster"},
        {"an unknown position allows every part", 0, "Amt", "Direktor", "", "",
         "Amt Herr Direktor Max Muster"},
        {"a following surname ends the position's place", 0, "Amt und Name", "Geschäftsführer", "",
         "", "Amt und Name Herr Geschäftsführer Muster"},
        {"a surname the position forbids is skipped", 0, "Amt und Name", "Vorstand", "", "",
         "Amt und Name Herr Vorstand"},
        {"an allowed title ends the position's place", 0, "Amt und Titel", "Vorstand", "Dr.", "",
         "Amt und Titel Herr Vorstand Dr."},
        {"a forbidden title keeps the position last", 0, "Amt und Titel", "Geschäftsführer", "Dr.",
         "", "Amt und Titel Herr Geschäftsführer Max Muster"},
        {"an empty position takes no place", 0, "Name vor Amt", "", "", "",
         "Name vor Amt Herr Muster"},
        {"the position forbids names of a private person too", 1, "Ganz", "Vorstand", "Dr.", "",
         "Ganz Herr Dr."},
        {"the position forbids the first name only", 1, "Ganz", "Ohne Vorname", "Dr.", "",
         "Ganz Herr Dr. Muster"},
        {"opening words without a rule stay as stored", 1, "Guten Tag", "", "Dr.", "", "Guten Tag"},
        {"no opening words, no salutation", 1, "", "", "Dr.", "", ""},
        {"one blank counts as no opening words", 1, " ", "", "", "", ""},
        {"a negative kind is greeted by its rule", -1, "Sehr geehrter", "", "", "",
         "Sehr geehrter Herr Muster"},
    };
    for (const SalutationCase& c : cases) {
        CAdresse a = Man(c.kind);
        a.BANREDE = QString::fromUtf8(c.banrede);
        a.POSITION = QString::fromUtf8(c.position);
        a.TITEL = QString::fromUtf8(c.titel);
        a.TITEL2 = QString::fromUtf8(c.titel2);
        EXPECT_EQ(formatter.GetLetterSalutation(a, 1), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST_F(PersonLinesTest, SecondPersonIsGreetedByItsOwnFields) {
    CAdresse a = Man(0);
    a.BANREDE = QStringLiteral("Lieber");
    a.ANREDE2 = QStringLiteral("Frau");
    a.BANREDE2 = QStringLiteral("Mit Titel 2");
    a.TITEL21 = QStringLiteral("Prof.");
    a.TITEL22 = QStringLiteral("Dr. phil.");
    a.NAME2 = QStringLiteral("Schmidt");
    a.POSITION2 = QStringLiteral("Vorstand");
    EXPECT_EQ(formatter.GetLetterSalutation(a, 1), "Lieber Max");
    // Vorstand forbids the surname and the second title.
    EXPECT_EQ(formatter.GetLetterSalutation(a, 2), "Mit Titel 2 Frau Prof.");
    a.POSITION2.clear();
    EXPECT_EQ(formatter.GetLetterSalutation(a, 2), "Mit Titel 2 Frau Prof. Dr. Schmidt");
}

struct HouseholdCase {
    const char* what;
    int kind;
    const char* banrede;
    const char* anrede2;
    const char* banrede2;
    const char* name2;
    const char* expected;
};

TEST_F(PersonLinesTest, CouplesAndHouseholdsAreGreetedTogether) {
    const HouseholdCase cases[] = {
        {"the lady first", 2, "Sehr geehrter", "Frau", "Sehr geehrte", "Muster",
         "Sehr geehrte Frau Muster, sehr geehrter Herr Muster"},
        {"two-person household", 4, "Sehr geehrter", "Frau", "Sehr geehrte", "Schmidt",
         "Sehr geehrte Frau Schmidt, sehr geehrter Herr Muster"},
        {"two men in their order", 4, "Sehr geehrter", "Herr", "Sehr geehrter", "Schmidt",
         "Sehr geehrter Herr Muster, sehr geehrter Herr Schmidt"},
        {"no second salutation", 2, "Sehr geehrter", "Frau", "", "Muster",
         "Sehr geehrter Herr Muster"},
        {"the second person alone", 4, "", "Frau", "Sehr geehrte", "Schmidt",
         "Sehr geehrte Frau Schmidt"},
        {"a second salutation that is not the feminine form", 4, "", "Herr", "Lieber", "Schmidt",
         "Lieber Erika"},
        // Both are greeted as private persons: the rule's position has no place.
        {"no position in a household", 4, "Amt", "Frau", "Amt", "Schmidt", "Amt Herr, amt Frau"},
        {"family", 3, "Sehr geehrter", "Frau", "Sehr geehrte", "Schmidt",
         "Sehr geehrte Familie Muster"},
    };
    for (const HouseholdCase& c : cases) {
        CAdresse a = Pair(c.kind, QString::fromUtf8(c.name2));
        a.BANREDE = QString::fromUtf8(c.banrede);
        a.ANREDE2 = QString::fromUtf8(c.anrede2);
        a.BANREDE2 = QString::fromUtf8(c.banrede2);
        a.POSITION = a.POSITION2 = QStringLiteral("Geschäftsführer");
        EXPECT_EQ(formatter.GetLetterSalutation(a, 1), QString::fromUtf8(c.expected)) << c.what;
        EXPECT_EQ(formatter.GetLetterSalutation(a, 2), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST_F(PersonLinesTest, ExpandedSalutationFallsBackToTheGeneralOne) {
    CAdresse a = Man(1);
    a.BANREDE = QStringLiteral("Sehr geehrter");
    a.BANREDE2 = QStringLiteral(" ");
    EXPECT_EQ(formatter.GetExpandedLetterSalutation(a, 1), "Sehr geehrter Herr Muster");
    EXPECT_EQ(formatter.GetExpandedLetterSalutation(a, 2), "Sehr geehrte Damen und Herren");
    a.BANREDE.clear();
    EXPECT_EQ(formatter.GetExpandedLetterSalutation(a, 1), "Sehr geehrte Damen und Herren");
    texts.SetLanguage(2);
    EXPECT_EQ(formatter.GetExpandedLetterSalutation(a, 1), "Dear Sirs");
    EXPECT_EQ(formatter.GetExpandedLetterSalutation(a, 2), "Dear Sirs");
    // A family always has its salutation.
    a.ART = 3;
    EXPECT_EQ(formatter.GetExpandedLetterSalutation(a, 1), "Sehr geehrte Familie Muster");
}

struct PersonCase {
    const char* what;
    int kind;
    bool withCompany;
    bool surnameFirst;
    const char* expected;
};

TEST_F(PersonLinesTest, PersonLinesOfOnePersonFollowTheKind) {
    const PersonCase cases[] = {
        {"company contact beside the company", 0, true, false, "Herrn Max Muster"},
        {"company contact without company", 0, false, false, "Herrn\nMax Muster"},
        {"company contact, surname first", 0, true, true, "Herrn Muster Max"},
        {"extreme address beside the company", 5, true, false, "Herrn Max Muster"},
        {"extreme address without company", 5, false, true, "Herrn\nMuster Max"},
        {"private person", 1, false, false, "Herrn\nMax Muster"},
        {"private person beside a company", 1, true, false, "Herrn\nMax Muster"},
        {"private person, surname first", 1, false, true, "Herrn\nMuster Max"},
        {"household of one", 4, true, false, "Herrn Max Muster"},
        {"household of one, surname first", 4, false, true, "Herrn Muster Max"},
        {"a couple has no salutation word", 2, false, false, "Max Muster"},
        {"a family has no salutation word", 3, true, true, "Muster Max"},
    };
    for (const PersonCase& c : cases) {
        CAdresse a = Man(c.kind);
        a.TITEL2 = QStringLiteral(" "); // one blank reads as empty
        EXPECT_EQ(formatter.GetPersonLines(a, c.withCompany, c.surnameFirst),
                  QString::fromUtf8(c.expected))
            << c.what;
    }
}

struct PersonFieldsCase {
    const char* what;
    int kind;
    bool withCompany;
    const char* anrede;
    const char* position;
    const char* beruf;
    const char* titel;
    const char* zusatz;
    const char* expected;
};

TEST_F(PersonLinesTest, PositionProfessionTitlesAndSuffixInThePersonLines) {
    const PersonFieldsCase cases[] = {
        {"position not in the table", 0, true, "Herr", "Geschäftsführer", "", "", "",
         "Herrn Geschäftsführer\nMax Muster"},
        {"inflected position", 0, false, "Herr", "Vorsitzender", "", "", "",
         "Herrn Vorsitzenden\nMax Muster"},
        {"position before profession", 5, true, "Herr", "Vorsitzender", "Ingenieur", "", "",
         "Herrn Vorsitzenden\nMax Muster"},
        {"profession of a company contact", 0, true, "Herr", "", "Ingenieur", "", "",
         "Herrn Ingenieur\nMax Muster"},
        {"profession of a private person", 1, false, "Herr", "Vorsitzender", "Ingenieur", "", "",
         "Herrn Ingenieur\nMax Muster"},
        {"profession in a household", 4, false, "Herr", "", "Ingenieur", "", "",
         "Herrn Ingenieur Max Muster"},
        {"titles as stored", 1, false, "Herr", "", "", "Prof.", "", "Herrn\nProf. Dr. Max Muster"},
        {"suffix with its separator", 0, true, "Herr", "", "", "", "jun.",
         "Herrn Max Muster, jun."},
        {"suffix on a line of its own", 5, true, "Herr", "", "", "", "sen.",
         "Herrn Max Muster\nsen."},
        {"no suffix for a private person", 1, false, "Herr", "", "", "", "jun.",
         "Herrn\nMax Muster"},
        {"no salutation word", 0, true, "", "", "", "", "", "Max Muster"},
        {"no salutation word, position", 0, true, "", "Geschäftsführer", "", "", "",
         "Geschäftsführer\nMax Muster"},
        {"every Herr is inflected", 1, false, "Herr und Frau", "", "", "", "",
         "Herrn und Frau\nMax Muster"},
        {"an inflected form stays", 1, false, "Herrn", "", "", "", "", "Herrn\nMax Muster"},
        {"Herren stay", 1, false, "Herren", "", "", "", "", "Herren\nMax Muster"},
        {"Frau", 0, true, "Frau", "", "", "", "", "Frau Max Muster"},
    };
    for (const PersonFieldsCase& c : cases) {
        CAdresse a = Man(c.kind);
        a.ANREDE = QString::fromUtf8(c.anrede);
        a.POSITION = QString::fromUtf8(c.position);
        a.BERUF = QString::fromUtf8(c.beruf);
        a.TITEL = QString::fromUtf8(c.titel);
        if (!a.TITEL.isEmpty())
            a.TITEL2 = QStringLiteral("Dr.");
        a.ZUSATZ = QString::fromUtf8(c.zusatz);
        EXPECT_EQ(formatter.GetPersonLines(a, c.withCompany, false), QString::fromUtf8(c.expected))
            << c.what;
    }
}

struct TwoPersonsCase {
    const char* what;
    int kind;
    bool surnameFirst;
    const char* anrede2;
    const char* vorname2;
    const char* name2;
    const char* expected;
};

TEST_F(PersonLinesTest, PersonLinesOfTwoPersons) {
    const TwoPersonsCase cases[] = {
        {"couple of one surname", 2, false, "Frau", "Erika", "Muster", "Hans und Erika Muster"},
        {"couple of one surname, always first name first", 2, true, "Frau", "Erika", "Muster",
         "Hans und Erika Muster"},
        {"couple of one surname, one first name", 2, false, "Frau", "", "Muster", "Muster"},
        {"couple of two surnames, the lady first", 2, false, "Frau", "Erika", "Schmidt",
         "Erika Schmidt\nHans Muster"},
        {"couple of two surnames, surname first", 2, true, "Mrs.", "Erika", "Schmidt",
         "Schmidt Erika\nMuster Hans"},
        {"couple of two surnames in their order", 2, false, "", "Erika", "Schmidt",
         "Hans Muster\nErika Schmidt"},
        {"family of one surname keeps its order", 3, false, "Frau", "Erika", "Muster",
         "Hans Muster\nErika Muster"},
        {"family of one surname, surname first", 3, true, "Frau", "Erika", "Muster",
         "Muster Hans\nMuster Erika"},
        {"family of two surnames, the lady first", 3, false, "Ms.", "Erika", "Schmidt",
         "Erika Schmidt\nHans Muster"},
        {"household, the lady first", 4, false, "Frau", "Erika", "Muster",
         "Frau Erika Muster\nHerrn Hans Muster"},
        {"household of two men", 4, false, "Herr", "Peter", "Schmidt",
         "Herrn Hans Muster\nHerrn Peter Schmidt"},
        {"household, only the first salutation word", 4, false, "", "Erika", "Schmidt",
         "Herrn Hans Muster\nErika Schmidt"},
        {"private person with a second person, no swap", 1, false, "Frau", "Erika", "Muster",
         "Herrn\nHans Muster\nFrau Erika Muster"},
        {"company contact with a second person", 0, false, "Frau", "Erika", "Muster",
         "Herrn\nHans Muster\nFrau Erika Muster"},
    };
    for (const TwoPersonsCase& c : cases) {
        CAdresse a = Pair(c.kind, QString::fromUtf8(c.name2));
        a.ANREDE2 = QString::fromUtf8(c.anrede2);
        a.VORNAME2 = QString::fromUtf8(c.vorname2);
        EXPECT_EQ(formatter.GetPersonLines(a, false, c.surnameFirst), QString::fromUtf8(c.expected))
            << c.what;
    }
}

TEST_F(PersonLinesTest, TitlesOfCouplesAndASecondPersonAlone) {
    CAdresse a = Pair(2, QStringLiteral("Muster"));
    a.TITEL = QStringLiteral("Dr.");
    a.TITEL21 = QStringLiteral("Prof.");
    a.TITEL22 = QStringLiteral("Dr.");
    EXPECT_EQ(formatter.GetPersonLines(a, false, false), "Dr. Hans und Prof. Dr. Erika Muster");
    // One first name missing: the couple is named by the surname alone.
    a.VORNAME.clear();
    EXPECT_EQ(formatter.GetPersonLines(a, false, false), "Muster");

    a.ART = 4;
    a.NAME2 = QStringLiteral("Schmidt");
    EXPECT_EQ(formatter.GetPersonLines(a, false, false),
              "Frau Prof. Dr. Erika Schmidt\nHerrn Dr. Muster");

    // Without a first person the second one's line opens the block.
    CAdresse second = Address();
    second.ART = 1;
    second.VORNAME2 = QStringLiteral("Erika");
    second.NAME2 = QStringLiteral("Schmidt");
    EXPECT_EQ(formatter.GetPersonLines(second, true, false), "Erika Schmidt");
}

struct ProtocolCase {
    const char* category;
    int id;
    const char* vorname;
    const char* position;
    const char* personLines;
    const char* letter;
};

TEST_F(PersonLinesTest, ProtocolAddressesTakeTheirFormsFromTheEntry) {
    const ProtocolCase cases[] = {
        {"Adel", 1, "Peter", "", "Herrn Dr.\nPeter Baron Meier", "Sehr geehrter Dr. Baron Meier"},
        {"Adel", 11, "Ruru", "", "Dr. Ruru Freifrau von Meier", "Sehr geehrte Frau Dr. von Meier"},
        {"Diplomatie", 44, "Peter", "", "Herrn Dr. Peter Meier", "Exzellenz"},
        {"Diplomatie", 44, "Peter", "Botschafter der Republik Chile",
         "Herrn Dr. Peter Meier\nBotschafter der Republik Chile", "Exzellenz"},
        {"Diplomatie", 56, "Peter", "", "Herrn Dr.\nPeter Meier\nBotschafter a. D.",
         "Sehr geehrter Herr Dr. Meier"},
        {"Internationale Organisationen", 103, "Peter", "", "Herrn Dr. Peter Meier",
         "Sehr geehrter Herr Generalsekretär"},
        {"Kirche", 187, "Peter", "", "Herrn Abt Dr. Peter Meier\nO.S.B.",
         "Hochwürdigster Herr Abt"},
        {"Kirche", 239, "Peter", "", "", "Eure Heiligkeit"},
        {"Kirche", 239, "Peter", "Vatikanstadt", "Vatikanstadt", "Eure Heiligkeit"},
        {"Kirche", 244, "Peter", "Titularbischof von Rom",
         "Herrn Dr. Peter Meier\nSubstitut im Staatssekretariat seiner Heiligkeit\n"
         "Titularbischof von Rom",
         "Exzellenz"},
        {"Kirche", 261, "Peter", "Bischof von Mainz",
         "Herrn Peter Kardinal Meier\nBischof von Mainz", "Eminenz"},
        {"Politik", 460, "Peter", "", "", "Sehr geehrter Herr Minister"},
        {"Politik", 605, "Ruru", "", "Frau Ministerpräsidentin Dr. Ruru Meier",
         "Sehr geehrte/verehrte Frau Präsidentin"},
        {"Politik", 620, "Peter", "", "Herrn Professor Dr. Peter Meier",
         "Sehr geehrter Herr Professor Meier"},
        {"Wirtschaft", 663, "Ruru", "", "Frau Dr.\nRuru Meier\nVorsitzende des Aufsichtsrates",
         "Sehr geehrte Frau Dr. Meier"},
        {"Wirtschaft", 688, "Peter", "Muster AG",
         "Herrn Dr.\nPeter Meier\nVorsitzender des Vorstandes\nMuster AG",
         "Sehr geehrter Herr Dr. Meier"},
    };
    for (const ProtocolCase& c : cases) {
        CAdresse a = Address();
        a.ART = 6 + c.id;
        // Nothing but title, names and position reaches a protocol address.
        a.ANREDE = QStringLiteral("Herr");
        a.BANREDE = QStringLiteral("Sehr geehrter");
        a.ZUSATZ = QStringLiteral("jun.");
        a.TITEL = QStringLiteral("Dr.");
        a.VORNAME = QString::fromUtf8(c.vorname);
        a.NAME = QStringLiteral("Meier");
        a.POSITION = QString::fromUtf8(c.position);
        const std::string what = std::string(c.category) + " " + std::to_string(c.id);
        EXPECT_EQ(formatter.GetPersonLines(a, true, true), QString::fromUtf8(c.personLines))
            << what;
        EXPECT_EQ(formatter.GetLetterSalutation(a, 1), QString::fromUtf8(c.letter)) << what;
        EXPECT_EQ(formatter.GetLetterSalutation(a, 2), QString::fromUtf8(c.letter)) << what;
    }
}

TEST_F(PersonLinesTest, ProtocolAddressesWithBothTitlesOrNone) {
    CAdresse a = Address();
    a.VORNAME = QStringLiteral("Peter");
    a.NAME = QStringLiteral("Meier");
    a.ART = 6 + 28;
    EXPECT_EQ(formatter.GetPersonLines(a, false, false), "Herrn \nPeter Graf von Meier");
    EXPECT_EQ(formatter.GetLetterSalutation(a, 1), "Sehr geehrter Graf von Meier");

    // The heading shows both long titles, the letter salutation the first one.
    a.ART = 6 + 688;
    a.TITEL = QStringLiteral("Prof.");
    a.TITEL2 = QStringLiteral("Dr.");
    EXPECT_EQ(formatter.GetPersonLines(a, false, false),
              "Herrn Professor Dr.\nPeter Meier\nVorsitzender des Vorstandes");
    EXPECT_EQ(formatter.GetLetterSalutation(a, 1), "Sehr geehrter Herr Professor Meier");
    a.TITEL.clear();
    EXPECT_EQ(formatter.GetPersonLines(a, false, false),
              "Herrn Dr.\nPeter Meier\nVorsitzender des Vorstandes");

    // The courts' presidents: the letter of entry 80.
    a.ART = 6 + 80;
    a.TITEL = QStringLiteral("Dr.");
    a.TITEL2.clear();
    EXPECT_EQ(formatter.GetLetterSalutation(a, 1), "Sehr verehrte Frau Präsidentin Dr. Meier");
    EXPECT_EQ(formatter.GetExpandedLetterSalutation(a, 1),
              "Sehr verehrte Frau Präsidentin Dr. Meier");
}

TEST_F(PersonLinesTest, ProtocolKindsOutsideTheTableUseTheFirstEntry) {
    CAdresse a = Address();
    a.TITEL = QStringLiteral("Dr.");
    a.VORNAME = QStringLiteral("Peter");
    a.NAME = QStringLiteral("Meier");
    for (int kind : {6, 7, 6 + 689, 100000}) {
        a.ART = kind;
        EXPECT_EQ(formatter.GetPersonLines(a, false, false), "Herrn Dr.\nPeter Baron Meier")
            << kind;
        EXPECT_EQ(formatter.GetLetterSalutation(a, 1), "Sehr geehrter Dr. Baron Meier") << kind;
    }
    a.ART = 6 + 688;
    EXPECT_EQ(formatter.GetLetterSalutation(a, 1), "Sehr geehrter Herr Dr. Meier");
}

} // namespace
