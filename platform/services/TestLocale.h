#pragma once
// Test double of the locale facts: German facts unless a test sets others.

#include "Locale.h"

class TestLocale : public ILocale {
public:
    QString DateFormat() const override { return m_dateFormat; }
    QString DateSeparator() const override { return m_separator; }
    QString CountryAbbreviation() const override { return m_country; }

    void Set(const QString& dateFormat, const QString& separator, const QString& country) {
        m_dateFormat = dateFormat;
        m_separator = separator;
        m_country = country;
    }

private:
    QString m_dateFormat = QStringLiteral("dd.MM.yyyy");
    QString m_separator = QStringLiteral(".");
    QString m_country = QStringLiteral("DEU");
};
