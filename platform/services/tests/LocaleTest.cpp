// Locale facts: the short date picture, its separator and the three-letter country code.

#include "CountryCodes.h"
#include "SystemLocale.h"

#include <gtest/gtest.h>

TEST(LocaleTest, FactsOfALocale) {
    struct Case {
        const char* locale;
        const char* format;
        const char* separator;
        const char* country;
    };
    const Case cases[] = {
        {"de_DE", "dd.MM.yyyy", ".", "DEU"}, {"de_AT", "dd.MM.yyyy", ".", "AUT"},
        {"de_CH", "dd.MM.yyyy", ".", "CHE"}, {"en_US", "M/d/yyyy", "/", "USA"},
        {"en_GB", "dd/MM/yyyy", "/", "GBR"}, {"nl_NL", "dd-MM-yyyy", "-", "NLD"},
    };
    for (const Case& c : cases) {
        const SystemLocale locale{QLocale(c.locale)};
        EXPECT_EQ(locale.DateFormat(), QString(c.format)) << c.locale;
        EXPECT_EQ(locale.DateSeparator(), QString(c.separator)) << c.locale;
        EXPECT_EQ(locale.CountryAbbreviation(), QString(c.country)) << c.locale;
    }
}

TEST(LocaleTest, ALocaleWithoutACountryIsAtHome) {
    // C and POSIX name no territory: the home country of the default data stands in.
    EXPECT_EQ(SystemLocale(QLocale::c()).CountryAbbreviation(), QString("DEU"));
    EXPECT_EQ(SystemLocale(QLocale("C")).CountryAbbreviation(), QString("DEU"));
    EXPECT_EQ(SystemLocale(QLocale("POSIX")).CountryAbbreviation(), QString("DEU"));
}

TEST(LocaleTest, CountryCodesLookUp) {
    EXPECT_EQ(CountryCodes::Alpha3("de"), QString("DEU"));
    EXPECT_EQ(CountryCodes::Alpha3("AD"), QString("AND")); // first of the table
    EXPECT_EQ(CountryCodes::Alpha3("ZW"), QString("ZWE")); // last of the table
    EXPECT_EQ(CountryCodes::Alpha3("XX"), QString());
    EXPECT_EQ(CountryCodes::Alpha3(""), QString());
}
