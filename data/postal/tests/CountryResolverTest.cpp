// Countries as other programs name them, found among the stock's countries.

#include "postal/CountryResolver.h"

#include <gtest/gtest.h>

namespace {

TEST(CountryResolverTest, NamesCodesAndEnglishNamesFindTheStocksCountry) {
    CCountryResolver countries;
    countries.Add({"DEU", "DE", "Deutschland", "D"});
    countries.Add({"CHE", "CH", "Schweiz", "CH"});
    countries.Add({"USA", "US", "Vereinigte Staaten von Amerika", "USA"});
    countries.Add({"GBR", "GB", "Großbritannien", "GB"});
    // A country under a former key, found through its two-letter code.
    countries.Add({"F", "FR", "Frankreich", ""});
    const struct {
        const char* text;
        const char* id;
    } cases[] = {
        {"Deutschland", "DEU"},
        {"  deutschland ", "DEU"},
        {"Germany", "DEU"},
        {"DE", "DEU"},
        {"deu", "DEU"},
        {"D", "DEU"},
        {"Schweiz", "CHE"},
        {"Switzerland", "CHE"},
        {"USA", "USA"},
        {"U.S.A.", "USA"},
        {"United States of America", "USA"},
        {"united  states", "USA"},
        {"UK", "GBR"},
        {"England", "GBR"},
        {"France", "F"},
        {"FRA", "F"},
        // Known countries the stock does not hold, and no country at all.
        {"Austria", ""},
        {"Atlantis", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(countries.Resolve(QString::fromUtf8(c.text)), QString::fromUtf8(c.id)) << c.text;
    EXPECT_EQ(countries.NameOf("CHE"), "Schweiz");
    EXPECT_EQ(countries.NameOf("XXX"), "");
}

} // namespace
