#pragma once
// Locale facts from a QLocale, by default the system's.

#include "Locale.h"

#include <QLocale>

class SystemLocale : public ILocale {
public:
    SystemLocale() = default;
    explicit SystemLocale(const QLocale& locale);

    QString DateFormat() const override;
    QString DateSeparator() const override;
    QString CountryAbbreviation() const override;
    QString LocaleCountry(uint32_t locale) const override;
    int LocaleDialCode(uint32_t locale) const override;

private:
    QLocale Current() const;
    bool m_fixed = false;
    QLocale m_locale;
};
