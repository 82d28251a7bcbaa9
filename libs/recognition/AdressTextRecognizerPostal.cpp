// Country, street and postcode resolution.
#include "recognition/AdressTextRecognizer.h"

#include "TextTrim.h"

#include "LogIn.h"
#include "TesCommonStruct.h"
#include "postal/HouseNumber.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {
namespace postal {

bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// What a country's postcode looks like, by its key or two-letter code; a country of no row
// has postcodes of three to seven digits.
struct PostcodeShape {
    const char* countries; // separated by "|"
    const char* pattern;
};
const PostcodeShape kPostcodeShapes[] = {
    {"DEU|DE|FRA|FR|ITA|IT|ESP|ES|FIN|FI|MCO|MC|SMR|SM|VAT|VA|EST|EE|HRV|HR|TUR|TR|UKR|UA|MEX|MX",
     "[0-9]{5}"},
    {"AUT|AT|CHE|CH|LIE|LI|BEL|BE|DNK|DK|NOR|NO|LUX|LU|HUN|HU|SVN|SI|AUS|AU|NZL|NZ|ZAF|ZA|BGR|BG|"
     "CYP|CY|ALB|AL|MKD|MK",
     "[0-9]{4}"},
    {"NLD|NL", "[0-9]{4} ?[A-Z]{2}"},
    {"GBR|GB", "[A-Z]{1,2}[0-9][A-Z0-9]? ?[0-9][A-Z]{2}"},
    {"USA|US", "[0-9]{5}(?:-[0-9]{4})?"},
    {"CAN|CA", "[A-Z][0-9][A-Z] ?[0-9][A-Z][0-9]"},
    {"POL|PL", "[0-9]{2}-[0-9]{3}"},
    {"PRT|PT", "[0-9]{4}-[0-9]{3}"},
    {"SWE|SE|CZE|CZ|SVK|SK|GRC|GR", "[0-9]{3} ?[0-9]{2}"},
    {"IRL|IE", "[A-Z][0-9][0-9W] ?[A-Z0-9]{4}"},
};

QString PostcodePattern(const QString& id, const QString& iso2) {
    for (const PostcodeShape& shape : kPostcodeShapes) {
        const QStringList keys = QString::fromLatin1(shape.countries).split(QLatin1Char('|'));
        if (keys.contains(id) || (!iso2.isEmpty() && keys.contains(iso2)))
            return QString::fromLatin1(shape.pattern);
    }
    return QStringLiteral("[0-9]{3,7}");
}

// The line in the order of a town form (ORTKONV, as the letters print it): 0 and 3 postcode
// and town, 1 and 2 town, state and postcode, 4 town-postcode, 5 town and postcode, 6 and 7
// town, comma, postcode. Captures: postcode, town, state.
QRegularExpression TownLinePattern(int form, const QString& postcode) {
    // A vehicle code in front of the postcode ("F-75001", "L-1234").
    const QString prefix = QStringLiteral("(?:[A-Z]{1,3}-)?");
    const QString code = QStringLiteral("(?<postcode>") + postcode + QLatin1Char(')');
    QString pattern;
    switch (form) {
    case 1:
    case 2:
        pattern =
            QStringLiteral("(?<town>\\p{L}[^@]*?)(?:,\\s*|\\s+)(?:(?<state>[A-Z]{2,3})\\s+)?") +
            code;
        break;
    case 4:
        pattern = QStringLiteral("(?<town>\\p{L}[^@]*?)\\s*-\\s*") + code;
        break;
    case 5:
        pattern = QStringLiteral("(?<town>\\p{L}[^@]*?),?\\s+") + code;
        break;
    case 6:
    case 7:
        pattern = QStringLiteral("(?<town>\\p{L}[^@]*?),\\s*") + prefix + code;
        break;
    default:
        pattern = prefix + code + QStringLiteral("\\s+(?<town>\\p{L}[^@]*)");
        break;
    }
    return QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'));
}

} // namespace postal
} // namespace

QString CAdressTextRecognizer::CountryIdOf(const QString& text, QString* builtIn) const {
    if (builtIn)
        builtIn->clear();
    QString wanted = text.trimmed();
    while (wanted.endsWith(QLatin1Char('.')) || wanted.endsWith(QLatin1Char(',')))
        wanted.chop(1);
    if (wanted.isEmpty())
        return QString();
    if (m_resolverIds.isEmpty() || m_resolverIds != m_lookup.countryIds ||
        m_resolverNames != m_lookup.countryNames) {
        m_countryResolver = CCountryResolver();
        for (qsizetype row = 0; row < m_lookup.countryIds.size(); ++row)
            m_countryResolver.Add({m_lookup.countryIds.at(row), m_lookup.countryIso2.value(row),
                                   m_lookup.countryNames.value(row),
                                   m_lookup.countryOldIds.value(row)});
        m_resolverIds = m_lookup.countryIds;
        m_resolverNames = m_lookup.countryNames;
        m_countryAnswers.clear();
    }
    if (const auto known = m_countryAnswers.constFind(wanted); known != m_countryAnswers.cend()) {
        if (builtIn)
            *builtIn = known->second;
        return known->first;
    }
    // A text that names many countries would fill the memory; the answers start anew.
    if (m_countryAnswers.size() > 4096)
        m_countryAnswers.clear();
    QString iso;
    const QString id = CountryIdOfRows(wanted, iso);
    m_countryAnswers.insert(wanted, {id, iso});
    if (builtIn)
        *builtIn = iso;
    return id;
}

QString CAdressTextRecognizer::CountryIdOfRows(const QString& wanted, QString& builtIn) const {
    const QString id = m_countryResolver.Resolve(wanted);
    if (!id.isEmpty())
        return id;
    // The built-in rows know the German names ("Vereinigtes Königreich") and older codes; the
    // first row that has the name holds it.
    if (m_builtInCountriesOf.isEmpty() || m_builtInCountriesOf != m_words.countries) {
        m_builtInCountries.clear();
        for (const QString& row : m_words.countries) {
            const QStringList parts = row.split(QLatin1Char(';'));
            for (const QString& part : parts) {
                if (!part.isEmpty() && !m_builtInCountries.contains(part.toCaseFolded()))
                    m_builtInCountries.insert(part.toCaseFolded(), parts.first());
            }
        }
        m_builtInCountriesOf = m_words.countries;
    }
    const QString iso = m_builtInCountries.value(wanted.toCaseFolded());
    if (iso.isEmpty())
        return QString();
    if (m_lookup.countryIds.contains(iso))
        return iso;
    builtIn = iso;
    return QString();
}

bool CAdressTextRecognizer::ReadTownLine(const QString& countryId, const QString& line,
                                         QString& postcode, QString& town, QString& state,
                                         QString* prefixCountry) const {
    if (prefixCountry)
        prefixCountry->clear();
    // Every postcode has a digit.
    bool digit = false;
    for (const QChar c : line)
        digit = digit || postal::IsAsciiDigit(c);
    if (!digit)
        return false;
    const QString text = line.simplified();
    QString id = countryId;
    // "CH-8001 Zürich": the vehicle code names the country whose postcodes follow.
    static const QRegularExpression vehicle(QStringLiteral("^([A-Z]{1,3})-[0-9]"));
    if (const QRegularExpressionMatch m = vehicle.match(text); m.hasMatch()) {
        const QString code = m.captured(1);
        QString named;
        for (qsizetype row = 0; row < m_lookup.countryIds.size() && named.isEmpty(); ++row) {
            if (m_lookup.countryOldIds.value(row) == code ||
                m_lookup.countryIso2.value(row) == code)
                named = m_lookup.countryIds.at(row);
        }
        if (named.isEmpty())
            named = CountryIdOf(code);
        if (!named.isEmpty()) {
            id = named;
            if (prefixCountry)
                *prefixCountry = named;
        }
    }
    const qsizetype row = m_lookup.countryIds.indexOf(id);
    if (id.isEmpty() || row < 0)
        return false;
    bool ok = false;
    const int form = m_lookup.countryTownForms.value(row).toInt(&ok);
    // Every line of a block is tried: the patterns are made once.
    static QHash<QString, QRegularExpression> patterns;
    const QString key = QString::number(ok ? form : 0) + QLatin1Char(' ') + id + QLatin1Char(' ') +
                        m_lookup.countryIso2.value(row);
    auto it = patterns.find(key);
    if (it == patterns.end())
        it = patterns.insert(
            key, postal::TownLinePattern(
                     ok ? form : 0, postal::PostcodePattern(id, m_lookup.countryIso2.value(row))));
    const QRegularExpressionMatch m = it->match(text);
    if (!m.hasMatch())
        return false;
    postcode = m.captured(QStringLiteral("postcode"));
    town = m.captured(QStringLiteral("town")).trimmed();
    state = m.captured(QStringLiteral("state"));
    return !town.isEmpty();
}

bool CAdressTextRecognizer::ReadUsTownLine(const QString& line, QString& postcode, QString& town,
                                           QString& state) const {
    QString p, t, st;
    if (!ReadTownLine(QStringLiteral("USA"), line, p, t, st) || !m_words.usStateCodes.contains(st))
        return false;
    postcode = p;
    town = t;
    state = st;
    return true;
}

void CAdressTextRecognizer::SplitAddressParts(const QString& streetAndPoBox, const QString& country,
                                              const QString& postcode, const QString& town,
                                              const QString& poBoxPostcode,
                                              const QString& poBoxTown, AddressParts& parts) const {
    // The country rows are parallel lists; read only as far as all of them reach.
    const qsizetype rows = std::min(
        {m_lookup.countryIds.size(), m_lookup.countryOldIds.size(), m_lookup.countryNames.size(),
         m_lookup.countryPfPlzFlags.size(), m_lookup.countryGkPlzFlags.size()});
    bool poBoxPostcodes = false;
    bool largeCustomerPostcodes = false;
    auto takeFlags = [&](qsizetype row) {
        poBoxPostcodes = m_lookup.countryPfPlzFlags.at(row) == QLatin1String("1");
        largeCustomerPostcodes = m_lookup.countryGkPlzFlags.at(row) == QLatin1String("1");
    };

    const QString wanted = country.toLower().trimmed();
    if (!wanted.isEmpty()) {
        for (qsizetype row = 0; row < rows; ++row) {
            if (m_lookup.countryNames.at(row).toLower() == wanted ||
                m_lookup.countryOldIds.at(row).toLower() == wanted) {
                parts.countryId = m_lookup.countryIds.at(row);
                parts.countryName = m_lookup.countryNames.at(row);
                takeFlags(row);
                break;
            }
        }
    }
    if (parts.countryId.isEmpty()) {
        parts.countryId = m_pLogIn ? StripBlanked(m_pLogIn->Landkennung) : QString();
        for (qsizetype row = 0; row < rows && !parts.countryId.isEmpty(); ++row) {
            if (m_lookup.countryIds.at(row) == parts.countryId) {
                parts.countryName = m_lookup.countryNames.at(row);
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
    for (const QString& name : m_lookup.countryPoBoxNames) {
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

    // "Hauptstr.12" becomes "Hauptstr. 12"; a range or a second number goes with its first
    // ("Lindenallee 14-16", "Hauptstraße 21/4" stay as they are).
    streetLine = TrimmedEnd(streetLine);
    const qsizetype number = HouseNumber::TrailingNumberStart(streetLine);
    if (number > 0 && streetLine.at(number - 1) != QLatin1Char(' '))
        streetLine.insert(number, QLatin1Char(' '));

    // Street and house number: everything up to a house number belongs to the street; a line
    // that begins with the number ("12 Main Street") is all street.
    SplitList(streetLine, QLatin1Char(' '), words);
    HouseNumber::JoinRanges(words);
    QString street;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!HouseNumber::IsHouseNumber(words.at(i)))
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
