// The vCard reader of the clipboard: versions 2.1, 3.0 and 4.0 through the content-line layer
// of the contacts files, which reads the parameters of every version into the 2.1 form (a name
// and its types), so that one property map serves every version.
#include "recognition/AdressTextRecognizer.h"

#include "VCardLines.h"

#include <QDate>
#include <QRegularExpression>

namespace {
namespace vcard {

using Property = CVCardProperty;

// What to do with a property, ";", the property's name and the types it must have. The map's
// order decides: a later entry overwrites what an earlier one wrote to the same field.
constexpr const char* kPropertyMap[] = {
    "1;N",
    "2;TITLE",
    "3;ORG",
    "5;ADR;WORK",
    "5;ADR;HOME",
    "5;ADR;WORK;HOME",
    "5;ADR;HOME;WORK",
    "5;ADR;WORK;POSTAL",
    "5;ADR;HOME;POSTAL",
    "5;ADR;WORK;HOME;POSTAL",
    "5;ADR;HOME;WORK;POSTAL",
    "6;TEL;WORK;VOICE",
    "6;TEL;HOME;VOICE",
    "6;TEL;WORK;HOME;VOICE",
    "6;TEL;HOME;WORK;VOICE",
    "7;TEL;WORK;FAX",
    "7;TEL;HOME;FAX",
    "7;TEL;HOME;WORK;FAX",
    "7;TEL;WORK;HOME;FAX",
    "8;EMAIL;INTERNET",
    "8;EMAIL;PREF;INTERNET",
    "8;EMAIL;WORK;INTERNET",
    "8;EMAIL;HOME;INTERNET",
    "8;EMAIL;WORK;HOME;INTERNET",
    "8;EMAIL;HOME;WORK;INTERNET",
    "9;URL",
    "10;BDAY",
};

// Whether a property matches a key of the map ("TEL;WORK;VOICE"): the same name and every
// type of the key among its types, whatever their order and whatever other parameters follow.
// A mobile number goes to the mobile role instead of the telephone.
bool Matches(const Property& property, const QString& mapKey) {
    const QStringList wanted = mapKey.split(QLatin1Char(';'));
    if (property.name != wanted.first())
        return false;
    if (property.name == QLatin1String("TEL") && property.types.contains(QLatin1String("CELL")))
        return false;
    for (qsizetype i = 1; i < wanted.size(); ++i) {
        if (!property.types.contains(wanted.at(i)))
            return false;
    }
    return true;
}

// The parts of a property's value, decoded.
QStringList ValueParts(const Property& property, bool escaped) {
    return property.Parts(escaped);
}

// A 4.0 telephone number may come as a URI.
QString PhoneNumber(const QString& part) {
    return part.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive) ? part.mid(4) : part;
}

// An ISO date (1970-05-17, 19700517, with or without a time) in the form that the date
// setter reads in every locale; any other text as it stands.
QString BirthDate(const QString& part) {
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-?(\\d{2})-?(\\d{2})(T.*)?$"));
    const QRegularExpressionMatch match = iso.match(part.trimmed());
    if (!match.hasMatch())
        return part;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    return date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : part;
}

} // namespace vcard
} // namespace

int CAdressTextRecognizer::TryVCard(const QString& block, QStringList& values) {
    using namespace vcard;
    if (!block.contains(QLatin1String("begin:vcard")) &&
        !block.contains(QLatin1String("BEGIN:VCARD")))
        return 0;
    if (values.size() < FieldCount)
        values.resize(FieldCount);

    // A line end "\r\n" is one line break, so that a folded line still follows its line.
    // Versions 3.0 and 4.0 escape their separators with a backslash.
    const QList<CVCardLine> lines = VCardLines::Numbered(block);
    const bool modern = VCardLines::IsModern(lines);
    QList<Property> properties;
    for (const CVCardLine& line : VCardLines::Unfold(lines, modern, true)) {
        Property property = VCardLines::ReadLine(line);
        if (!property.name.isEmpty()) // no colon, or one at the start: matches nothing
            properties.append(property);
    }

    const auto set = [&values](int code, const QString& value) {
        if (code >= 0 && code < values.size())
            values[code] = value;
    };
    for (const char* entry : kPropertyMap) {
        const QString mapEntry = QLatin1String(entry);
        const qsizetype semicolon = mapEntry.indexOf(QLatin1Char(';'));
        const int number = mapEntry.left(semicolon).toInt();
        const QString mapKey = mapEntry.mid(semicolon + 1);
        for (const Property& property : properties) {
            if (!Matches(property, mapKey))
                continue;
            const QStringList parts = ValueParts(property, modern);
            const auto part = [&parts](int n) { return parts.value(n - 1); };
            switch (number) {
            case 1:
                set(20, part(1));
                set(19, part(3).isEmpty() ? part(2) : part(2) + QLatin1Char(' ') + part(3));
                set(12, part(4));
                set(21, part(5));
                break;
            case 2:
                set(21, part(1));
                break;
            case 3:
                for (int n = 1; n <= 5; ++n)
                    set(4 + n, part(n));
                break;
            case 5:
                set(32, part(1));
                set(9, part(2));
                set(25, part(3));
                set(29, part(4));
                set(24, part(5));
                set(27, part(6));
                set(23, part(7));
                break;
            case 6:
                set(RoleField(RolePhone), PhoneNumber(part(1)));
                break;
            case 7:
                set(RoleField(RoleFax), PhoneNumber(part(1)));
                break;
            case 8:
                set(RoleField(RoleMail), part(1));
                break;
            case 9:
                set(RoleField(RoleWeb), part(1));
                break;
            case 10:
                set(45, BirthDate(part(1)));
                break;
            default:
                break;
            }
        }
    }

    // Mobile numbers stand beside the map: the last one reaches the mobile role.
    for (const Property& property : properties) {
        if (property.name == QLatin1String("TEL") && property.types.contains(QLatin1String("CELL")))
            set(RoleField(RoleMobile), PhoneNumber(ValueParts(property, modern).value(0)));
    }
    return 1;
}
