// The built-in lists and the two list operations.

#include "RecognizerFixture.h"

namespace {

// The fixture's recognizer has no database rows, so this pins what the constructor supplies by
// itself. The counts catch an entry lost from a long list.
TEST_F(RecognizerTest, BuiltInListsAreLoadedWhole) {
    EXPECT_EQ(recognizer.m_words.countries.size(), 238);
    EXPECT_EQ(recognizer.m_words.countryPhonePrefixes.size(), 238);
    EXPECT_TRUE(recognizer.m_words.countries.contains("AUT;A;Österreich;Austria"));
    EXPECT_EQ(recognizer.m_words.fieldSynonyms.size(), CAdressTextRecognizer::FieldCount);
    EXPECT_EQ(recognizer.m_words.fieldSynonyms.at(5), "Firma;Firma1;Firma 1;Company");
    // Without media the synonyms of the last role land at 200, which names no field.
    EXPECT_EQ(recognizer.m_words.fieldSynonyms.at(200), "URL;Internet;Web;Website");
    // The trailing blank belongs to the label, as the star belongs to the first salutation word;
    // trimming the entries would fail here.
    EXPECT_EQ(recognizer.m_words.phoneLabels.last(), "Tel ");
    EXPECT_EQ(recognizer.m_words.salutationWords.first(), "*Herr");
    EXPECT_EQ(recognizer.m_lookup.titles, QStringList{"Prof."});
    EXPECT_EQ(recognizer.m_lookup.countryIds, QStringList{"USA"});
    EXPECT_EQ(recognizer.m_lookup.countryNames, QStringList{"Vereinigte Staaten von Amerika"});
    EXPECT_EQ(recognizer.m_lookup.countryPoBoxNames, QStringList{"POB"});
    // Zero means that no medium plays the role.
    EXPECT_EQ(recognizer.m_lookup.mediumBySlot, QList<int>(8, 0));
}

// A text with n separators gives n + 1 parts: "a;;b;" has three and gives four. Empty parts have
// to stay because dropping one would shift the positions of those behind it.
TEST_F(RecognizerTest, SplitListKeepsEmptyParts) {
    const struct {
        const char* text;
        QStringList parts;
    } cases[] = {
        {"a;;b;", {"a", "", "b", ""}},
        {"", {""}},
        {"abc", {"abc"}},
        {";", {"", ""}},
    };
    for (const auto& c : cases) {
        QStringList parts{"stale"};
        CAdressTextRecognizer::SplitList(QString::fromUtf8(c.text), ';', parts);
        EXPECT_EQ(parts, c.parts) << c.text;
    }
}

// The order of `words` decides, not that of the candidates: "Herr" wins although "Dr." is the
// first candidate. The word found is blanked rather than removed, so the other positions stay
// valid.
TEST_F(RecognizerTest, FindTextInListTakesTheFirstWordThatIsACandidate) {
    QStringList words{"Herr", "Dr.", "Müller"};
    int position = 7;
    EXPECT_EQ(CAdressTextRecognizer::FindTextInList({"Dr.", "Herr"}, words, position), "Herr");
    EXPECT_EQ(position, 0);
    EXPECT_EQ(words, (QStringList{"", "Dr.", "Müller"}));
    // A miss returns an empty string and sets the position to -1, overwriting the 0 of the call
    // before.
    EXPECT_EQ(CAdressTextRecognizer::FindTextInList({"Prof."}, words, position), QString());
    EXPECT_EQ(position, -1);
}

} // namespace
