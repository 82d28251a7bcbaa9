// Country, street and postcode resolution.
#include "recognition/AdressTextRecognizer.h"

#include "TextTrim.h"

#include "LogIn.h"
#include "TesCommonStruct.h"

#include <algorithm>

namespace {
namespace postal {

bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A word is a house number when its leading integer (as atoi reads it), written in decimal, is
// the word itself or, when positive, begins it: 12, 12a, 12-14 and "5," are, 007 and Nr.12 are
// not. Compared as text, so that long digit runs cannot overflow.
bool IsHouseNumber(const QString& word) {
    qsizetype at = 0;
    const bool hasSign =
        !word.isEmpty() && (word.at(0) == QLatin1Char('+') || word.at(0) == QLatin1Char('-'));
    const bool negative = hasSign && word.at(0) == QLatin1Char('-');
    if (hasSign)
        ++at;
    while (at < word.size() && word.at(at) == QLatin1Char('0'))
        ++at;
    const qsizetype from = at;
    while (at < word.size() && IsAsciiDigit(word.at(at)))
        ++at;
    const QString digits = word.mid(from, at - from);
    if (digits.isEmpty())
        return word == QLatin1String("0");
    const QString written = negative ? QLatin1Char('-') + digits : digits;
    return word == written || (!negative && word.startsWith(written));
}

} // namespace postal
} // namespace

void CAdressTextRecognizer::SplitAddressParts(const QString& streetAndPoBox, const QString& country,
                                              const QString& postcode, const QString& town,
                                              const QString& poBoxPostcode,
                                              const QString& poBoxTown, AddressParts& parts) const {
    // The country rows are parallel lists; read only as far as all of them reach.
    const qsizetype rows =
        std::min({m_countryIds.size(), m_countryOldIds.size(), m_countryNames.size(),
                  m_countryPfPlzFlags.size(), m_countryGkPlzFlags.size()});
    bool poBoxPostcodes = false;
    bool largeCustomerPostcodes = false;
    auto takeFlags = [&](qsizetype row) {
        poBoxPostcodes = m_countryPfPlzFlags.at(row) == QLatin1String("1");
        largeCustomerPostcodes = m_countryGkPlzFlags.at(row) == QLatin1String("1");
    };

    const QString wanted = country.toLower().trimmed();
    if (!wanted.isEmpty()) {
        for (qsizetype row = 0; row < rows; ++row) {
            if (m_countryNames.at(row).toLower() == wanted ||
                m_countryOldIds.at(row).toLower() == wanted) {
                parts.countryId = m_countryIds.at(row);
                parts.countryName = m_countryNames.at(row);
                takeFlags(row);
                break;
            }
        }
    }
    if (parts.countryId.isEmpty()) {
        parts.countryId = m_pLogIn ? StripBlanked(m_pLogIn->Landkennung) : QString();
        for (qsizetype row = 0; row < rows && !parts.countryId.isEmpty(); ++row) {
            if (m_countryIds.at(row) == parts.countryId) {
                parts.countryName = m_countryNames.at(row);
                takeFlags(row);
                break;
            }
        }
    }

    // The street line and the PO-box line; every line break or tab ends a line.
    QStringList lines{QString()};
    for (QChar c : streetAndPoBox) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) {
            lines.last() += QLatin1Char(' ');
            lines.append(QString());
        } else {
            lines.last() += c;
        }
    }
    QString streetLine = lines.value(0);
    const QString poBoxLine = lines.value(1);

    // The PO-box number: the words behind the first word that is some country's PO-box name.
    QStringList poBoxNames;
    for (const QString& name : m_countryPoBoxNames) {
        if (!name.isEmpty())
            poBoxNames.append(name);
    }
    QStringList words;
    SplitList(poBoxLine, QLatin1Char(' '), words);
    int position = -1;
    FindTextInList(poBoxNames, words, position);
    parts.poBox.clear();
    if (position >= 0)
        parts.poBox = words.mid(position + 1).join(QString());

    // "Hauptstr.12" becomes "Hauptstr. 12".
    streetLine = TrimmedEnd(streetLine);
    qsizetype scan = streetLine.size() - 1;
    while (scan >= 0 && postal::IsAsciiDigit(streetLine.at(scan)))
        --scan;
    if (scan >= 0 && streetLine.at(scan) != QLatin1Char(' '))
        streetLine.insert(scan + 1, QLatin1Char(' '));

    // Street and house number: everything up to a house number belongs to the street; a line
    // that begins with the number ("12 Main Street") is all street.
    SplitList(streetLine, QLatin1Char(' '), words);
    QString street;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!postal::IsHouseNumber(words.at(i)))
            continue;
        if (i == 0) {
            if (words.size() > 1) {
                for (const QString& word : words)
                    street += word + QLatin1Char(' ');
                words.clear();
                break;
            }
            continue;
        }
        QString front;
        for (qsizetype j = 0; j <= i; ++j)
            front += QLatin1Char(' ') + words.at(j);
        street.prepend(front);
        words.remove(0, i + 1);
    }
    parts.street = street.trimmed();
    parts.streetSupplement = words.join(QLatin1Char(' ')).trimmed();
    if (parts.street.isEmpty() && !parts.streetSupplement.isEmpty())
        std::swap(parts.street, parts.streetSupplement);

    if (largeCustomerPostcodes && parts.street.isEmpty() && parts.poBox.isEmpty()) {
        parts.largeCustomerPostcode = postcode;
        parts.largeCustomerTown = town;
    } else if (poBoxPostcodes && !parts.poBox.isEmpty()) {
        parts.poBoxPostcode = poBoxPostcode.isEmpty() ? postcode : poBoxPostcode;
        parts.poBoxTown = poBoxTown.isEmpty() ? town : poBoxTown;
    }
    if ((!poBoxPostcodes && !largeCustomerPostcodes) || !parts.street.isEmpty()) {
        parts.postcode = postcode;
        parts.town = town;
    }
}
