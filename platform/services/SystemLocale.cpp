#include "SystemLocale.h"

#include "CountryCodes.h"

SystemLocale::SystemLocale(const QLocale& locale) : m_fixed(true), m_locale(locale) {}

QLocale SystemLocale::Current() const {
    return m_fixed ? m_locale : QLocale::system();
}

QString SystemLocale::DateFormat() const {
    // The short form with a four-digit year, as the desktop's short date shows it.
    QString format = Current().dateFormat(QLocale::ShortFormat);
    if (!format.contains("yyyy"))
        format.replace("yy", "yyyy");
    return format;
}

QString SystemLocale::DateSeparator() const {
    const QString format = DateFormat();
    QString separator;
    for (const QChar c : format) {
        if (c.isLetter()) {
            if (!separator.isEmpty())
                break;
            continue;
        }
        separator += c;
    }
    return separator.isEmpty() ? QStringLiteral("/") : separator.left(3);
}

QString SystemLocale::CountryAbbreviation() const {
    return CountryCodes::Alpha3(QLocale::territoryToCode(Current().territory()));
}
