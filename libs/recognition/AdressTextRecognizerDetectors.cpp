// Detectors of postcode and town, phone and fax numbers, e-mail and web addresses.
#include "recognition/AdressTextRecognizer.h"

namespace {
namespace detectors {

const QString kWordChars =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜabcdefghijklmnopqrstuvwxyzäöüß0123456789");
const QString kPostcodeChars = QStringLiteral("0123456789-");
const QString kPhoneChars = QStringLiteral("0123456789-/()+ ");
const QString kPhoneGroupChars = QStringLiteral("0123456789+");
const QString kDigits = QStringLiteral("0123456789");
// Umlauts and ß belong to addresses of German domains; without them "müller@x.de" lost "mü".
const QString kMailChars = QStringLiteral("abcdefghijklmnopqrstuvwxyzäöüß0123456789@-._");
const QString kWebChars = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789-._//:");

// Addresses at large public mail providers say nothing about the owner's web site, so no web
// address is made up from their domain.
const char* const kMailProviders[] = {"@GMX.",   "@WEB.DE", "T-ONLINE", "@FREENET.",
                                      "HOTMAIL", "@YAHOO.", "@GMAIL.",  "@OUTLOOK."};

QStringList Parts(const QString& row) {
    QStringList parts;
    CAdressTextRecognizer::SplitList(row, QLatin1Char(';'), parts);
    return parts;
}

// The length of the beginning of `text` made only of characters of `set`.
qsizetype LeadingSpan(const QString& text, const QString& set) {
    qsizetype length = 0;
    while (length < text.size() && set.contains(text.at(length)))
        ++length;
    return length;
}

// An address or domain at the end of a sentence carries the full stop along; no address ends
// with a dot.
QString WithoutTrailingDots(QString text) {
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace detectors
} // namespace

void CAdressTextRecognizer::FindPostcodeTown(QString text, QString& countryCode, QString& country,
                                             QString& postcode, QString& town,
                                             QString& state) const {
    countryCode.clear();
    country.clear();
    postcode.clear();
    town.clear();

    QStringList runs;
    MatchCharSet(text, detectors::kWordChars, false, runs);
    for (const QString& run : runs) {
        const qsizetype digits = detectors::LeadingSpan(run, detectors::kPostcodeChars);
        if (digits > 0) {
            postcode += run.left(digits);
            continue;
        }
        const QString upper = run.toUpper();
        bool named = false;
        for (const QString& row : m_words.countries) {
            const QStringList parts = detectors::Parts(row);
            bool equal = false;
            for (const QString& part : parts) {
                if (part.toUpper() == upper) {
                    equal = true;
                    break;
                }
            }
            if (!equal)
                continue;
            countryCode = parts.first();
            const qsizetype at = m_lookup.countryIds.indexOf(countryCode);
            if (at >= 0 && at < m_lookup.countryNames.size())
                country = m_lookup.countryNames.at(at);
            named = true;
            break;
        }
        if (!named)
            town += run;
    }
    town = town.trimmed();

    // A state follows the town after a comma or a slash, or as the last word.
    QString s = town;
    s.replace(QStringLiteral(", "), QStringLiteral(","));
    s.replace(QLatin1Char('/'), QLatin1Char(','));
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma > 0) {
        town = s.left(comma);
        state = s.mid(comma + 1);
    } else if (comma < 0) {
        const qsizetype blank = s.lastIndexOf(QLatin1Char(' '));
        // One blank before a longer word is a town of two words ("New York").
        const bool twoWordTown = s.count(QLatin1Char(' ')) == 1 && s.size() - blank - 1 > 2;
        if (!twoWordTown && blank > 0) {
            town = s.left(blank);
            state = s.mid(blank + 1);
        }
    }

    if (postcode.startsWith(QLatin1Char('-')))
        postcode.remove(0, 1);
}

void CAdressTextRecognizer::FindPhoneNumbers(QString text, bool international, QString countryCode,
                                             QString& number) const {
    number.clear();
    if (text.isEmpty())
        return;
    QStringList runs;
    MatchCharSet(text, detectors::kPhoneChars, true, runs);
    number = runs.join(QString());
    if (!international)
        return;

    QStringList groups;
    MatchCharSet(number, detectors::kPhoneGroupChars, true, groups);

    // The dialling code written in the text, behind "+" or the international prefix "00".
    QString writtenCode;
    if (!groups.isEmpty() && (groups.first().startsWith(QLatin1Char('+')) ||
                              groups.first().startsWith(QStringLiteral("00")))) {
        QString first = groups.first();
        if (!first.startsWith(QLatin1Char('+')))
            first.remove(0, 2);
        QStringList digitRuns;
        MatchCharSet(first, detectors::kDigits, true, digitRuns);
        if (!digitRuns.isEmpty())
            writtenCode = digitRuns.takeFirst();
        const QString remaining = digitRuns.join(QString());
        if (remaining.isEmpty())
            groups.removeFirst();
        else
            groups.first() = remaining;
    }

    // Without a digit there is no number to write, not even the country's code.
    if (groups.isEmpty() && writtenCode.isEmpty()) {
        number.clear();
        return;
    }

    QString countryPrefix;
    if (!countryCode.isEmpty()) {
        for (qsizetype i = 0; i < m_words.countries.size(); ++i) {
            if (m_words.countries.at(i).startsWith(countryCode)) {
                countryPrefix = m_words.countryPhonePrefixes.value(i);
                break;
            }
        }
    }

    // "+4989123456": the written code and the number in one group. The country's code tells
    // where the number begins; without it the whole run is kept as the code rather than lost.
    bool codeHoldsNumber = false;
    if (groups.isEmpty() && !countryPrefix.isEmpty() && writtenCode != countryPrefix) {
        if (writtenCode.startsWith(countryPrefix)) {
            groups.append(writtenCode.mid(countryPrefix.size()));
            codeHoldsNumber = true;
        } else {
            countryPrefix.clear();
        }
    }

    // A code written apart from the number names the country the number belongs to, also when
    // the address lies in another country: a Swiss number of a German address stays Swiss.
    const bool useWritten = !writtenCode.isEmpty() && !codeHoldsNumber;
    QString code = useWritten || countryPrefix.isEmpty() ? writtenCode : countryPrefix;
    if (useWritten && writtenCode != countryPrefix)
        countryCode.clear();
    if (countryCode.isEmpty() && !writtenCode.isEmpty()) {
        const qsizetype at = m_words.countryPhonePrefixes.indexOf(writtenCode);
        if (at >= 0 && at < m_words.countries.size())
            countryCode = detectors::Parts(m_words.countries.at(at)).first();
    }
    const bool italy = countryCode == QLatin1String("ITA");

    // A trunk prefix in parentheses, "(0)89", belongs to the area code.
    if (groups.size() >= 2 && groups.first() == QLatin1String("0")) {
        groups[1].prepend(QLatin1Char('0'));
        groups.removeFirst();
    }

    QString result = code.isEmpty() ? QString() : QLatin1Char('+') + code;
    if (groups.size() >= 2) {
        result += QLatin1Char('(') + groups.at(0) + QLatin1Char(')') + groups.at(1);
        if (!italy)
            result.replace(QStringLiteral("(0"), QStringLiteral("("));
    } else if (groups.size() == 1) {
        QString only = groups.first();
        if (!italy && only.startsWith(QLatin1Char('0')))
            only.remove(0, 1);
        result += only;
    }
    if (groups.size() >= 3) {
        result += QLatin1Char('-') + groups.at(2);
        for (qsizetype i = 3; i < groups.size(); ++i)
            result += groups.at(i);
    }
    number = result;
}

void CAdressTextRecognizer::FindMailAndWeb(QString mailText, QString webText, QString& country,
                                           QString& mail, QString& web) const {
    QStringList runs;
    QString foundMail;
    MatchCharSet(mailText.toLower(), detectors::kMailChars, false, runs);
    for (const QString& run : runs) {
        if (run.contains(QLatin1Char('@'))) {
            foundMail = detectors::WithoutTrailingDots(run);
            mail = foundMail;
            break;
        }
    }

    QString foundWeb;
    if (webText.isEmpty() && !foundMail.isEmpty()) {
        const QString upper = foundMail.toUpper();
        bool provider = false;
        for (const char* fragment : detectors::kMailProviders)
            provider = provider || upper.contains(QLatin1String(fragment));
        const qsizetype at = foundMail.indexOf(QLatin1Char('@'));
        if (!provider && at >= 0 && at + 1 < foundMail.size())
            foundWeb = QStringLiteral("http://www.") + foundMail.mid(at + 1).toLower();
    } else {
        MatchCharSet(webText.toLower(), detectors::kWebChars, false, runs);
        for (const QString& run : runs) {
            // A secure address keeps its own scheme.
            const bool scheme =
                run.contains(QLatin1String("http://")) || run.contains(QLatin1String("https://"));
            if (scheme || run.contains(QLatin1String("www."))) {
                foundWeb = detectors::WithoutTrailingDots(run);
                if (!scheme)
                    foundWeb.prepend(QStringLiteral("http://"));
                break;
            }
        }
    }
    if (!foundWeb.isEmpty())
        web = foundWeb;

    // The country of the domain: only an ending that is a country's code names one (".de",
    // ".co.uk"); ".com", ".eu", ".info" or a town's ending name none.
    const QString address = foundMail.isEmpty() ? foundWeb : foundMail;
    if (address.isEmpty())
        return;
    QString host = address.mid(address.indexOf(QLatin1Char('@')) + 1);
    if (const qsizetype scheme = host.indexOf(QLatin1String("//")); scheme >= 0)
        host = host.mid(scheme + 2);
    host = host.section(QLatin1Char('/'), 0, 0).section(QLatin1Char(':'), 0, 0);
    const qsizetype dot = host.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return;
    const QString code = m_words.countryDomains.value(host.mid(dot + 1).toLower());
    if (code.isEmpty())
        return;
    const qsizetype at = m_lookup.countryIds.indexOf(code);
    country = at >= 0 && at < m_lookup.countryNames.size() ? m_lookup.countryNames.at(at) : code;
}
