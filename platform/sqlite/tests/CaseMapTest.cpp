// The case mapping of the extension and the client, and soundex.

#include "CaseMap.h"
#include "CaseFold.h"
#include "GermanOrder.h"
#include "Soundex.h"

#include <gtest/gtest.h>

namespace {

struct CaseRow {
    const char* text;
    const char* upper;
    const char* lower;
};

// Simple mapping only: ß has no one-character capital and stays; the capital ẞ lowers to ß.
const CaseRow kCases[] = {
    {"müller straße", "MÜLLER STRAßE", "müller straße"},
    {"ÄÖÜ äöü", "ÄÖÜ ÄÖÜ", "äöü äöü"},
    {"ẞ", "ẞ", "ß"},
    {"Çà Ñé Øÿ", "ÇÀ ÑÉ ØŸ", "çà ñé øÿ"},
    {"Łódź Ελλάδα Москва", "ŁÓDŹ ΕΛΛΆΔΑ МОСКВА", "łódź ελλάδα москва"},
    {"𐐨𐐩 (Deseret)", "𐐀𐐁 (DESERET)", "𐐨𐐩 (deseret)"},
    {"12 + x_Y", "12 + X_Y", "12 + x_y"},
    {"", "", ""},
};

TEST(CaseMapTest, ClientAndExtensionFoldAlike) {
    for (const CaseRow& row : kCases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(casemap::UpperUtf8(row.text), row.upper);
        EXPECT_EQ(casemap::LowerUtf8(row.text), row.lower);
        EXPECT_EQ(FoldUpper(QString::fromUtf8(row.text)), QString::fromUtf8(row.upper));
        EXPECT_EQ(FoldLower(QString::fromUtf8(row.text)), QString::fromUtf8(row.lower));
    }
}

TEST(CaseMapTest, InvalidUtf8PassesUnchanged) {
    // A Windows-1252 "ä", a cut sequence, an overlong "/" and an encoded surrogate.
    const std::string bytes[] = {"a\xE4z", "ab\xC3", "\xC0\xAFx", "\xED\xA0\x80y"};
    const std::string upper[] = {"A\xE4Z", "AB\xC3", "\xC0\xAFX", "\xED\xA0\x80Y"};
    for (size_t i = 0; i < std::size(bytes); ++i)
        EXPECT_EQ(casemap::UpperUtf8(bytes[i]), upper[i]) << i;
}

TEST(CaseMapTest, Soundex) {
    const std::pair<const char*, const char*> cases[] = {
        {"Meier", "M600"},   {"Mayer", "M600"},   {"Robert", "R163"},
        {"Rupert", "R163"},  {"Rubin", "R150"},   {"Ashcraft", "A261"},
        {"Tymczak", "T522"}, {"Pfister", "P236"}, {"Honeyman", "H555"},
        {"Lee", "L000"},     {"müller", "M460"},  {"Ärger", "A626"},
        {"Strauß", "S362"},  {"van Dyk", "V532"}, {"", ""},
        {"123 -", ""},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(casemap::Soundex(text), code) << text;
}

// Each row sorts before the next: umlauts as their base letters, ß as ss, case last.
TEST(CaseMapTest, GermanOrder) {
    const char* const ordered[] = {
        "",        "1 Abel",  "Abel",   "ärmel",  "Ärmel",   "Arzt",   "Muller",
        "Müller",  "MÜLLER",  "Mumm",   "Ößwald", "Öztürk",  "Paul",   "Schafer",
        "Schäfer", "Schmidt", "schön",  "Schz",   "Strasse", "Straße", "Strassen",
        "Überall", "Ulm",     "Ulrich", "Zander", "zz",
    };
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        SCOPED_TRACE(std::string(ordered[i]) + " < " + ordered[i + 1]);
        EXPECT_LT(casemap::CompareGerman(ordered[i], ordered[i + 1]), 0);
        EXPECT_GT(casemap::CompareGerman(ordered[i + 1], ordered[i]), 0);
        EXPECT_LT(CompareGerman(QString::fromUtf8(ordered[i]), QString::fromUtf8(ordered[i + 1])),
                  0);
    }
    // Only the same bytes compare equal, so that keys and equality stay as they were.
    EXPECT_EQ(casemap::CompareGerman("Straße", "Straße"), 0);
    EXPECT_NE(casemap::CompareGerman("Strasse", "Straße"), 0);
    // Bytes that are no UTF-8 sort, and stay apart from the letters they would stand for.
    EXPECT_NE(casemap::CompareGerman("a\xE4z", "aäz"), 0);
    EXPECT_LT(casemap::CompareGerman("az", "a\xE4z"), 0);
}

} // namespace
