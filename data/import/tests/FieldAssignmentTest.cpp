// The assignment proposal by names, and the encoding of an assignment in its 250 characters.

#include "import/FieldAssignment.h"
#include "import/ImportSettings.h"

#include <gtest/gtest.h>

namespace {

// Checks how source fields are matched to address fields by name, and how the resulting assignment
// and the options are turned into text. The first test feeds caption and source lists to
// AutoAssign. The second sends codes through EncodeAssignment and, by way of the filter's
// FELDZUORDNUNGEN, back through ParseAssignment, which fills m_arrZuordnung. The third covers the
// option digits and the start value.
TEST(FieldAssignmentTest, AddressFieldsFindTheirSourceFieldsByName) {
    // codes has one entry per source, in source order: the index of the caption it fills, or -1.
    // So ORT, name, Fremd against Name, Ort gives 1, 0, -1.
    const struct {
        const char* name;
        QStringList captions;
        QStringList sources;
        QList<int> codes;
    } cases[] = {
        {"exact, in capitals", {"Name", "Ort"}, {"ORT", "name", "Fremd"}, {1, 0, -1}},
        {"normalised", {"Name", "Postfach"}, {"Nachname", "Post-Fach"}, {0, 1}},
        {"LCode finds Landeskuerzel", {"Landeskuerzel"}, {"LCode"}, {0}},
        {"Grosskunden in a source name stays", {"GK-PLZ"}, {"Grosskunden-PLZ"}, {-1}},
        {"GKPLZ finds Großkunden PLZ", {"Großkunden PLZ"}, {"GKPLZ"}, {0}},
        {"umlauts spelt out", {"Straße", "Müller-Nr."}, {"STRASSE", "muellernr"}, {0, 1}},
        {"Telefax, Mobil, Firma1, BAnrede",
         {"Fax", "Handy", "Firma", "Briefanrede"},
         {"Telefax", "Mobil", "Firma 1", "BAnrede"},
         {0, 1, 2, 3}},
        {"the later address field takes the source", {"Name", "Nachname"}, {"Name"}, {1}},
        {"the first equal source wins", {"Ort"}, {"ort", "Ort"}, {0, -1}},
        {"no captions", {}, {"Name"}, {-1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FieldAssignment::AutoAssign(c.captions, c.sources), c.codes);
    }
}

TEST(FieldAssignmentTest, AnAssignmentIsEncodedInItsCharactersAndDecodedBack) {
    CImportSettings settings;
    // The last field's index, not a count: 5 makes the parse yield six codes.
    settings.m_nLetztesFeld = 5;
    const QList<int> codes = {
        0, CImportSettings::Notes, CImportSettings::Attributes, CImportSettings::None, 251, 7};
    const QString encoded = CImportSettings::EncodeAssignment(codes);
    ASSERT_EQ(encoded.size(), 250);
    // A field index is stored one higher, so 0 becomes 1 and 251 becomes 252, just below the 253
    // to 255 of Notes, Attributes and None.
    EXPECT_EQ(encoded.left(6),
              QString() + QChar(1) + QChar(253) + QChar(254) + QChar(255) + QChar(252) + QChar(8));
    EXPECT_EQ(encoded.mid(6), QString(244, QChar(255)));
    settings.m_pFilter->FELDZUORDNUNGEN = encoded;
    ASSERT_TRUE(settings.ParseAssignment());
    EXPECT_EQ(settings.m_arrZuordnung, codes);
    // Six codes less the one None; Notes and Attributes count as assigned.
    EXPECT_EQ(settings.AssignedCount(), 5);

    // One character short fails the parse, which also resets the six earlier codes to None.
    settings.m_pFilter->FELDZUORDNUNGEN = encoded.left(249);
    EXPECT_FALSE(settings.ParseAssignment());
    EXPECT_EQ(settings.m_arrZuordnung, QList<int>(6, CImportSettings::None));
    EXPECT_EQ(settings.AssignedCount(), 0);
    settings.m_pFilter->FELDZUORDNUNGEN = QString(250, QChar(255));
    EXPECT_EQ(settings.AssignedCount(), 0);
}

TEST(FieldAssignmentTest, OptionsBecomeTheSettersDigitsAndTheStartValueANumber) {
    CImportSettings settings;
    settings.m_arrOptionen = {1, 0, 1, 0, 2};
    // Five options give the first five digits; zeros fill up to twelve.
    EXPECT_EQ(settings.OptionDigits(), QStringLiteral("101020000000"));
    // Leading zeros and blanks go, and reading ends at the first non-digit; zero or no number
    // leaves an empty text.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"0100", "100"}, {"0", ""}, {"", ""}, {"12ab", "12"}, {"abc", ""}, {" 7", "7"}};
    for (const auto& c : cases)
        EXPECT_EQ(CImportSettings::NormalStartValue(c.typed), QString::fromLatin1(c.kept))
            << c.typed;
}

} // namespace
