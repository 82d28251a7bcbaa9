#pragma once
// Test double of the locale facts: German facts unless a test sets others.

#include "CountryCodes.h"
#include "Locale.h"

#include <QHash>
#include <QLocale>

class TestLocale : public ILocale {
public:
    QString DateFormat() const override { return m_dateFormat; }
    QString DateSeparator() const override { return m_separator; }
    QString CountryAbbreviation() const override { return m_country; }
    QString LocaleCountry(uint32_t locale) const override {
        return CountryCodes::Alpha3(QLocale::territoryToCode(QLocale::Territory(locale & 0xffff)));
    }
    int LocaleDialCode(uint32_t locale) const override {
        return m_dialCodes.value(LocaleCountry(locale));
    }

    void Set(const QString& dateFormat, const QString& separator, const QString& country) {
        m_dateFormat = dateFormat;
        m_separator = separator;
        m_country = country;
    }
    // The dialling code of a country's locales (three-letter abbreviation).
    void SetDialCode(const QString& country, int code) { m_dialCodes.insert(country, code); }

private:
    QString m_dateFormat = QStringLiteral("dd.MM.yyyy");
    QString m_separator = QStringLiteral(".");
    QString m_country = QStringLiteral("DEU");
    QHash<QString, int> m_dialCodes{{QStringLiteral("DEU"), 49}, {QStringLiteral("AUT"), 43},
                                    {QStringLiteral("CHE"), 41}, {QStringLiteral("ITA"), 39},
                                    {QStringLiteral("CAN"), 1},  {QStringLiteral("USA"), 1}};
};
