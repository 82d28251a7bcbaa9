#pragma once
// The locale facts the system reads from the desktop's settings.

#include <QString>

class ILocale {
public:
    virtual ~ILocale() = default;
    // The short date picture, such as "dd.MM.yyyy".
    virtual QString DateFormat() const = 0;
    // The date separator of that picture, such as ".".
    virtual QString DateSeparator() const = 0;
    // The three-letter country abbreviation, such as "DEU"; empty when unknown.
    virtual QString CountryAbbreviation() const = 0;
};
