#include "format/SalutationProtocol.h"

#include <gtest/gtest.h>

namespace {

class SalutationProtocolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(protocol.Fill()); }
    CSalutationProtocol protocol;
};

struct CatalogueRow {
    quint32 id;
    const char* salutation;
    const char* category;
    const char* subCategory;
    const char* title;
};

// First, a middle and the last entry of every category.
constexpr CatalogueRow kCatalogue[] = {
    {1, "Herr", "Adel", "Allgemein", "Baron"},
    {22, "Herr", "Adel", "Allgemein", "Freiherr"},
    {43, "Herr", "Adel", "Allgemein", "Ritter"},
    {44, "Herr", "Diplomatie", "Allgemein", "Botschafter"},
    {60, "Herr", "Diplomatie", "Allgemein", "Ehemaliger Geschäftsträger"},
    {75, "Herr", "Diplomatie", "Allgemein", "Nuntius"},
    {76, "Herr", "Gerichte", "Allgemein", "Direktor beim Bundesverfassungsgericht"},
    {86, "Herr", "Gerichte", "Allgemein", "Ehemaliger Präsident des Bundesverfassungsgerichts"},
    {96, "Frau", "Gerichte", "Allgemein", "Vizepräsidentin des Bundesverfassungsgerichts"},
    {97, "Frau", "Internationale Organisationen", "Allgemein",
     "Abgeordnete des Europäischen Parlaments"},
    {107, "Frau", "Internationale Organisationen", "Allgemein",
     "Generalsekretärin der Organisation für wirtschaftliche Zusammenarbeit und Entwicklung "
     "(OECD)"},
    {116, "Frau", "Internationale Organisationen", "Allgemein",
     "Präsidentin des Europäischen Parlaments"},
    {117, "Herr", "Kirche", "EKU", "Präsident des Deutschen Evangelischen Kirchentages"},
    {175, "Frau", "Kirche", "Gliedkirchen d.EKD", "Präses Rheinland"},
    {176, "Herr", "Kirche", "Gliedkirchen d.EKD", "Präses Rheinland"},
    {239, "Herr", "Kirche", "Kath. - Vatikan", "Papst"},
    {332, "Herr", "Kirche", "Zus.schlüsse d.EKD", "Leitender Bischof"},
    {333, "Frau", "Politik", "Allgemein", "Ausschuss-Vorsitzende des Deutschen Bundestages"},
    {396, "Frau", "Politik", "Allgemein", "Ehemalige  Bürgermeisterin Bremen"},
    {410, "Frau", "Politik", "Allgemein", "Ehemalige Ministerpräsidentin "},
    {468, "Herr", "Politik", "Allgemein", "LandesMinister"},
    {619, "Herr", "Politik", "Univ./Hochschule", "Dekan"},
    {662, "Frau", "Politik", "Univ./Hochschule", "Rektorin"},
    {663, "Frau", "Wirtschaft", "Allgemein", "Aufsichtsratsvorsitzende"},
    {675, "Herr", "Wirtschaft", "Allgemein", "Handelskammer-Präsident"},
    {688, "Herr", "Wirtschaft", "Allgemein", "Vorstandsvorsitzender"},
};

TEST_F(SalutationProtocolTest, CatalogueHoldsEveryEntryInIdOrder) {
    ASSERT_EQ(protocol.m_Ids.size(), 688);
    for (const QStringList* list :
         {&protocol.m_Salutations, &protocol.m_Categories, &protocol.m_SubCategories,
          &protocol.m_Titles, &protocol.m_AddressTemplates, &protocol.m_LetterTemplates})
        EXPECT_EQ(list->size(), 688);
    for (int p = 0; p < protocol.m_Ids.size(); ++p)
        ASSERT_EQ(protocol.m_Ids.at(p), quint32(p + 1));
    for (const CatalogueRow& row : kCatalogue) {
        SCOPED_TRACE(row.id);
        const int p = int(row.id) - 1;
        EXPECT_EQ(protocol.m_Salutations.at(p), QString::fromUtf8(row.salutation));
        EXPECT_EQ(protocol.m_Categories.at(p), QString::fromUtf8(row.category));
        EXPECT_EQ(protocol.m_SubCategories.at(p), QString::fromUtf8(row.subCategory));
        EXPECT_EQ(protocol.m_Titles.at(p), QString::fromUtf8(row.title));
    }
}

// The reference dialog builds its tree in one pass over the lists.
TEST_F(SalutationProtocolTest, CategoriesFormSevenContiguousGroups) {
    QStringList categories;
    int subGroups = 0;
    for (int p = 0; p < protocol.m_Ids.size(); ++p) {
        const bool newCategory =
            p == 0 || protocol.m_Categories.at(p) != protocol.m_Categories.at(p - 1);
        if (newCategory)
            categories.append(protocol.m_Categories.at(p));
        if (newCategory || protocol.m_SubCategories.at(p) != protocol.m_SubCategories.at(p - 1))
            ++subGroups;
    }
    EXPECT_EQ(categories,
              (QStringList{"Adel", "Diplomatie", "Gerichte", "Internationale Organisationen",
                           "Kirche", "Politik", "Wirtschaft"}));
    EXPECT_EQ(subGroups, 24);
}

TEST_F(SalutationProtocolTest, TemplatesQuotedInFull) {
    struct Row {
        quint32 id;
        const char* address;
        const char* letter;
    };
    const Row rows[] = {
        {1, "Herrn[AT][VN]Baron[NN]", "Sehr geehrter [AT] Baron [NN]"},
        {11, "[AT][VN]Freifrau von[NN]", "Sehr geehrte Frau [AT] von [NN]"},
        {44, "[FFSeiner Exzellenz dem Botschafter von/des/der...]Herrn[AT][VN][NN]", "Exzellenz"},
        {244,
         "[FFSeiner Exzellenz dem Hochwürdigsten]Herrn[AT][VN][NN][POSTitularbischof von "
         "...]Substitut im "
         "Staatssekretariat seiner Heiligkeit",
         "Exzellenz"},
        {605, "[FFVizepräsidentin des Bundesrates]Frau Ministerpräsidentin[AT][VN][NN]",
         "Sehr geehrte/verehrte Frau Präsidentin"},
        {688, "Herrn[AT][VN][NN]Vorsitzender des Vorstandes", "Sehr geehrter Herr [AT] [NN]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(protocol.m_AddressTemplates.at(int(row.id) - 1), QString::fromUtf8(row.address));
        EXPECT_EQ(protocol.m_LetterTemplates.at(int(row.id) - 1), QString::fromUtf8(row.letter));
    }
    for (const QString& letter : protocol.m_LetterTemplates)
        EXPECT_FALSE(letter.contains("[VN]") || letter.contains("[FF") || letter.contains("[POS"))
            << letter.toStdString();
}

// The shapes of the templates over the whole table, and the salutation word of every entry
// against the form its address template uses outside the lead part.
TEST_F(SalutationProtocolTest, TemplatesAgreeWithTheirEntries) {
    int title = 0, firstName = 0, lead = 0, leadFirst = 0, position = 0;
    for (int p = 0; p < protocol.m_Ids.size(); ++p) {
        const QString& address = protocol.m_AddressTemplates.at(p);
        SCOPED_TRACE(address.toStdString());
        title += address.contains("[AT]");
        firstName += address.contains("[VN]");
        lead += address.contains("[FF");
        leadFirst += address.startsWith("[FF");
        if (address.contains("[POS")) {
            ++position;
            EXPECT_GT(address.indexOf("[POS"), address.indexOf("[NN]"));
        }
        QString outside = address;
        const qsizetype open = outside.indexOf("[FF");
        if (open >= 0)
            outside.remove(open, outside.indexOf(']', open) + 1 - open);
        const bool woman = protocol.m_Salutations.at(p) == "Frau";
        EXPECT_FALSE(woman && outside.contains("Herrn"));
        EXPECT_FALSE(!woman && outside.contains("Frau"));
    }
    EXPECT_EQ(title, 624);
    EXPECT_EQ(firstName, 629);
    EXPECT_EQ(lead, 463);
    EXPECT_EQ(leadFirst, 461);
    EXPECT_EQ(position, 25);
    EXPECT_EQ(protocol.m_Salutations.at(174), "Frau");
    EXPECT_EQ(protocol.m_Salutations.at(175), "Herr");
}

TEST_F(SalutationProtocolTest, FindIdAnswersThePosition) {
    EXPECT_EQ(protocol.FindId(1), 0);
    EXPECT_EQ(protocol.FindId(344), 343);
    EXPECT_EQ(protocol.FindId(688), 687);
    EXPECT_EQ(protocol.FindId(0), -1);
    EXPECT_EQ(protocol.FindId(689), -1);
    EXPECT_EQ(CSalutationProtocol().FindId(1), -1);
}

TEST_F(SalutationProtocolTest, SecondFillDoublesAndLookupsFindTheFirstCopy) {
    ASSERT_TRUE(protocol.Fill());
    EXPECT_EQ(protocol.m_Ids.size(), 2 * 688);
    EXPECT_EQ(protocol.m_LetterTemplates.size(), 2 * 688);
    EXPECT_EQ(protocol.FindId(5), 4);
}

struct TextCase {
    quint32 id;
    const char* title;
    const char* address;
    const char* letter;
};

// Sample person "Dr." Peter (for women Ruru) Meier; one or more entries of every category.
const TextCase kTexts[] = {
    {1, "Dr.", "Herrn Dr.\nPeter Baron Meier", "Sehr geehrter Dr. Baron Meier"},
    {11, "Dr.", "Dr. Ruru Freifrau von Meier", "Sehr geehrte Frau Dr. von Meier"},
    {28, "", "Herrn \nPeter Graf von Meier", "Sehr geehrter Graf von Meier"},
    {44, "Dr.", "Herrn Dr. Peter Meier", "Exzellenz"},
    {56, "Dr.", "Herrn Dr.\nPeter Meier\nBotschafter a. D.", "Sehr geehrter Herr Dr. Meier"},
    {60, "Dr.", "Herrn Dr.\nMeier", "Sehr geehrter Herr Dr. Meier"},
    {80, "Dr.", nullptr, "Sehr verehrte Frau Präsidentin Dr. Meier"},
    {103, "Dr.", "Herrn Dr. Peter Meier", "Sehr geehrter Herr Generalsekretär"},
    {187, "Dr.", "Herrn Abt Dr. Peter Meier\nO.S.B.", "Hochwürdigster Herr Abt"},
    {237, "Dr.", "Herrn Meier\nStaatssekretär Seiner Heiligkeit Vatikanstadt",
     "Sehr verehrter Herr Kardinal"},
    {239, "Dr.", "", "Eure Heiligkeit"},
    {244, "Dr.", "Herrn Dr. Peter Meier\nSubstitut im Staatssekretariat seiner Heiligkeit",
     "Exzellenz"},
    {246, "", "Herrn Peter Meier", "Exzellenz"},
    {248, "Dr.", "Herrn Dechanten Dr.\nPeter Meier",
     "Sehr geehrter Herr Dechant/Sehr geehrter Herr Dr. Meier"},
    {261, "Dr.", "Herrn Peter Kardinal Meier", "Eminenz"},
    {460, "Dr.", "", "Sehr geehrter Herr Minister"},
    {620, "Dr.", "Herrn Professor Dr. Peter Meier", "Sehr geehrter Herr Professor Meier"},
    {663, "Dr.", "Frau Dr.\nRuru Meier\nVorsitzende des Aufsichtsrates",
     "Sehr geehrte Frau Dr. Meier"},
    {678, "", "Herrn \nPeter Meier", "Sehr geehrter Herr Meier"},
    {688, "Dr.", "Herrn Dr.\nPeter Meier\nVorsitzender des Vorstandes",
     "Sehr geehrter Herr Dr. Meier"},
};

TEST_F(SalutationProtocolTest, AddressLineAndLetterSalutation) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.id);
        const int p = protocol.FindId(c.id);
        ASSERT_GE(p, 0);
        const QString first = protocol.m_Salutations.at(p) == "Frau" ? "Ruru" : "Peter";
        if (c.address) {
            EXPECT_EQ(protocol.GetAddressLine(c.id, c.title, first, "Meier"),
                      QString::fromUtf8(c.address));
        }
        EXPECT_EQ(protocol.GetLetterSalutation(c.id, c.title, first, "Meier"),
                  QString::fromUtf8(c.letter));
    }
}

TEST_F(SalutationProtocolTest, BracketInANameBecomesABlankAndUnknownIdsGiveNothing) {
    EXPECT_EQ(protocol.GetAddressLine(678, "Dr.", "Peter", "Mei]er"), "Herrn Dr.\nPeter Mei er");
    EXPECT_EQ(protocol.GetLetterSalutation(678, "Dr.", "Peter", "Mei]er"),
              "Sehr geehrter Herr Dr. Mei er");
    EXPECT_EQ(protocol.GetAddressLine(689, "Dr.", "Peter", "Meier"), QString());
    EXPECT_EQ(protocol.GetLetterSalutation(0, "Dr.", "Peter", "Meier"), QString());
    EXPECT_EQ(protocol.GetPositionText(689), QString());
    QString a = "a", b = "b", c = "c";
    EXPECT_FALSE(protocol.GetLeadLines(689, a, b, c));
    EXPECT_EQ(a + b + c, "abc");
}

TEST_F(SalutationProtocolTest, LeadLinesAndPosition) {
    struct Row {
        quint32 id;
        const char* lines[3];
        const char* position;
    };
    // "-" is the value passed in, which the entry leaves alone.
    const Row rows[] = {
        {1, {"-", "-", "-"}, ""},
        {44, {"Seiner Exzellenz dem Botschafter", "von/des/der...", "-"}, ""},
        {103,
         {"Generalsekretär der Organisation für", "wirtschaftliche Zusammenarbeit und",
          "Entwicklung"},
         ""},
        {187, {"Dem Hochwürdigsten", "-", "-"}, ""},
        {239, {"Seiner Heiligkeit Papst ... Vatikanstadt", "-", "-"}, ""},
        {244, {"Seiner Exzellenz dem Hochwürdigsten", "-", "-"}, "Titularbischof von ..."},
        {261, {"Seiner Eminenz dem Hochwürdigsten", "-", "-"}, "Bischof von ..."},
        {460, {"Minister des/der/für ... des Landes", "Baden-Württemberg", "-"}, ""},
        {663, {"...", "-", "-"}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        QString lines[3] = {"-", "-", "-"};
        EXPECT_TRUE(protocol.GetLeadLines(row.id, lines[0], lines[1], lines[2]));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lines[i], QString::fromUtf8(row.lines[i])) << "line " << i + 1;
        EXPECT_EQ(protocol.GetPositionText(row.id), QString::fromUtf8(row.position));
    }
}

// Lead texts longer than the line width must break at a blank within it and fit three lines.
TEST_F(SalutationProtocolTest, EveryBuiltInLeadFitsThreeLines) {
    for (int p = 0; p < protocol.m_Ids.size(); ++p) {
        QString a, b, c;
        ASSERT_TRUE(protocol.GetLeadLines(protocol.m_Ids.at(p), a, b, c));
        EXPECT_LE(a.size(), 40) << p + 1;
        EXPECT_LE(b.size(), 40) << p + 1;
        EXPECT_LE(c.size(), 40) << p + 1;
    }
}

} // namespace
