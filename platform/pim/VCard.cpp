/*
 * Builds the vCard 4.0 text of one contact, property by property, in a fixed order. Each text
 * value is escaped on its own before the separators of a structured value are put between the
 * parts, so a semicolon inside a value cannot be taken for one of the structure. Folding comes
 * last, on the finished line, because it counts the octets that are really written and adds line
 * breaks that escaping would turn into text.
 */
#include "VCard.h"

#include <QStringList>

namespace VCardLocal {

// A URI value takes no text escapes; a line break in it would end the property early.
QString UriValue(const QString& value) {
    // Control characters are dropped, not replaced: "ab\r\ncd" becomes "abcd". A value of nothing
    // but blanks ends up empty, and ToText then leaves the property out.
    QString result;
    for (const QChar c : value)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            result += c;
    return result.trimmed();
}

QString DateValue(const QDate& date) {
    return date.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace VCardLocal

namespace VCardText {

// One pass over the input, so a backslash added here is not escaped again: a,b\c becomes a\,b\\c.
// Pass a single component, never a joined value, whose separators would be escaped too.
QString Escape(const QString& value) {
    QString result;
    result.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        switch (c.unicode()) {
        case '\\':
            result += QLatin1String("\\\\");
            break;
        case ',':
            result += QLatin1String("\\,");
            break;
        case ';':
            result += QLatin1String("\\;");
            break;
        case '\r':
            // CRLF is one line break.
            if (i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n'))
                ++i;
            result += QLatin1String("\\n");
            break;
        case '\n':
            result += QLatin1String("\\n");
            break;
        default:
            result += c;
        }
    }
    return result;
}

// Works on the UTF-8 bytes because the limit counts octets, not characters. A line of 200 octets
// is cut into 75, 74 and 51; with the leading blank the written lines have 75, 75 and 52.
QString Fold(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    QByteArray folded;
    int start = 0;
    int limit = 75;
    while (bytes.size() - start > limit) {
        // The loop condition keeps end inside the bytes. If a two-byte character lies at offsets
        // 74 and 75, end moves back from 75 to 74 and the whole character goes to the next piece.
        int end = start + limit;
        // Continuation bytes are 10xxxxxx: step back to the start of the sequence.
        while (end > start && (uchar(bytes.at(end)) & 0xc0) == 0x80)
            --end;
        folded += bytes.mid(start, end - start) + "\r\n ";
        start = end;
        limit = 74; // the blank counts
    }
    folded += bytes.mid(start) + "\r\n";
    return QString::fromUtf8(folded);
}

} // namespace VCardText

QString CVCard::ToText() const {
    using namespace VCardText;
    using VCardLocal::DateValue;
    using VCardLocal::UriValue;
    QString text = Fold(QStringLiteral("BEGIN:VCARD")) + Fold(QStringLiteral("VERSION:4.0"));
    // The value must come already escaped or cleaned; the name may carry parameters. An empty
    // value writes no line at all.
    const auto add = [&text](const QString& name, const QString& value) {
        if (!value.isEmpty())
            text += Fold(name + QLatin1Char(':') + value);
    };
    add(QStringLiteral("UID"), UriValue(uid));
    if (organisationCard)
        add(QStringLiteral("KIND"), QStringLiteral("org"));
    // FN is required; it may not be empty.
    text += Fold(QStringLiteral("FN:") + Escape(fullName));
    // N has five places: family, given, additional names, prefixes, suffixes. The third and fifth
    // stay empty but keep their semicolons, so F, G and P give "N:F;G;;P;".
    if (!organisationCard &&
        (!familyName.isEmpty() || !givenName.isEmpty() || !honorificPrefix.isEmpty()))
        add(QStringLiteral("N"), Escape(familyName) + QLatin1Char(';') + Escape(givenName) +
                                     QLatin1String(";;") + Escape(honorificPrefix) +
                                     QLatin1Char(';'));
    // A department without a company still needs the organisation's place before it.
    if (!organisation.isEmpty() || !department.isEmpty())
        add(QStringLiteral("ORG"),
            department.isEmpty() ? Escape(organisation)
                                 : Escape(organisation) + QLatin1Char(';') + Escape(department));
    add(QStringLiteral("TITLE"), Escape(jobTitle));
    add(QStringLiteral("X-TES-CUSTOMER-ID"), Escape(customerId));
    // The parts are tested here because the joined value holds six semicolons even when all are
    // empty, so the empty check in add would never drop it.
    const QStringList parts{poBox, street, city, region, postalCode, country};
    bool anyPart = false;
    for (const QString& part : parts)
        anyPart = anyPart || !part.isEmpty();
    if (anyPart) {
        // post-office box; extended address; street; locality; region; postal code; country
        add(home ? QStringLiteral("ADR;TYPE=home") : QStringLiteral("ADR;TYPE=work"),
            Escape(poBox) + QLatin1String(";;") + Escape(street) + QLatin1Char(';') + Escape(city) +
                QLatin1Char(';') + Escape(region) + QLatin1Char(';') + Escape(postalCode) +
                QLatin1Char(';') + Escape(country));
    }
    // The numbers are declared as free text, not as URIs, which is why they are escaped where the
    // URL values go through UriValue.
    add(QStringLiteral("TEL;VALUE=text;TYPE=work,voice"), Escape(workPhone));
    add(QStringLiteral("TEL;VALUE=text;TYPE=work,fax"), Escape(workFax));
    add(QStringLiteral("TEL;VALUE=text;TYPE=cell"), Escape(cellPhone));
    add(QStringLiteral("EMAIL;TYPE=work"), Escape(email));
    add(QStringLiteral("URL;TYPE=work"), UriValue(url));
    add(QStringLiteral("TEL;VALUE=text;TYPE=home,voice"), Escape(homePhone));
    add(QStringLiteral("TEL;VALUE=text;TYPE=home,fax"), Escape(homeFax));
    add(QStringLiteral("TEL;VALUE=text;TYPE=home,cell"), Escape(homeCell));
    add(QStringLiteral("EMAIL;TYPE=home"), Escape(homeEmail));
    add(QStringLiteral("URL;TYPE=home"), UriValue(homeUrl));
    if (birthday.isValid())
        add(QStringLiteral("BDAY"), DateValue(birthday));
    if (anniversary.isValid())
        add(QStringLiteral("ANNIVERSARY"), DateValue(anniversary));
    text += Fold(QStringLiteral("END:VCARD"));
    return text;
}
