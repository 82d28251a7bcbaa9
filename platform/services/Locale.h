#pragma once
// The locale facts the system reads from the desktop's settings.

#include <QString>

#include <cstdint>

class ILocale {
public:
    virtual ~ILocale() = default;
    // The short date picture, such as "dd.MM.yyyy".
    virtual QString DateFormat() const = 0;
    // The date separator of that picture, such as ".".
    virtual QString DateSeparator() const = 0;
    // The three-letter country abbreviation, such as "DEU"; empty when unknown.
    virtual QString CountryAbbreviation() const = 0;
    // The three-letter country abbreviation and the international dialling code of one of the
    // system's locales, numbered (language << 16) | territory as the logon lists them; empty and
    // 0 when the locale names no known country.
    virtual QString LocaleCountry(uint32_t locale) const = 0;
    virtual int LocaleDialCode(uint32_t locale) const = 0;
};
