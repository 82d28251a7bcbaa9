#pragma once
// Three-letter country codes, the abbreviated country names that the system compares with
// its country table.

#include <QString>

class CountryCodes {
public:
    // "DE" -> "DEU"; empty for an unknown code.
    static QString Alpha3(const QString& alpha2);
};
