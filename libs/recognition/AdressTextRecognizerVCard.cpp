// The vCard reader: versions 2.1, 3.0 and 4.0. Folded lines are joined and quoted-printable
// and escaped values decoded first; the parameters of a property are then read into the 2.1
// form (a name and its types) so that one property map serves every version.
#include "recognition/AdressTextRecognizer.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {
namespace vcard {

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

// One content line: the property's name (upper case, without a group) and its types (upper
// case), how its value is encoded, and the value as it stands.
struct Property {
    QString name;
    QStringList types;
    bool quotedPrintable = false;
    QString charset;
    QString value;
};

// The first `separator` outside double quotes, from `from` on; -1 when none.
qsizetype IndexOutsideQuotes(const QString& text, QChar separator, qsizetype from = 0) {
    bool quoted = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == separator && !quoted)
            return i;
    }
    return -1;
}

QStringList SplitOutsideQuotes(const QString& text, QChar separator) {
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype found = IndexOutsideQuotes(text, separator); found >= 0;
         found = IndexOutsideQuotes(text, separator, start)) {
        parts.append(text.mid(start, found - start));
        start = found + 1;
    }
    parts.append(text.mid(start));
    return parts;
}

// The key of a line: the text in front of its first colon (outside quoted parameter values);
// empty when the line has no colon or begins with one.
QString KeyOf(const QString& line) {
    const qsizetype colon = IndexOutsideQuotes(line, QLatin1Char(':'));
    return colon >= 1 ? line.left(colon) : QString();
}

// Whether a key names a property: a name with an optional group in front of the parameters.
bool NamesProperty(const QString& key) {
    static const QRegularExpression name(QStringLiteral("^([A-Za-z0-9-]+\\.)?[A-Za-z0-9-]+$"));
    return !key.isEmpty() && name.match(key.section(QLatin1Char(';'), 0, 0)).hasMatch();
}

void AddType(QStringList& types, const QString& type) {
    const QString upper = type.trimmed().toUpper();
    if (!upper.isEmpty() && !types.contains(upper))
        types.append(upper);
}

bool HasAny(const QStringList& types, std::initializer_list<const char*> wanted) {
    for (const char* type : wanted) {
        if (types.contains(QLatin1String(type)))
            return true;
    }
    return false;
}

// Reads a key of any version into the 2.1 form: the types of TYPE=a,b, of TYPE="a,b", of
// repeated TYPE= parameters and of bare 2.1 parameters, and the defaults that a card may leave
// out (a telephone is a work voice number, an e-mail address an internet address, an address a
// work address).
Property ReadKey(const QString& key) {
    Property property;
    const QStringList parameters = SplitOutsideQuotes(key, QLatin1Char(';'));
    const QString name = parameters.first();
    property.name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).trimmed().toUpper();
    for (qsizetype i = 1; i < parameters.size(); ++i) {
        const QString& parameter = parameters.at(i);
        const qsizetype equals = parameter.indexOf(QLatin1Char('='));
        if (equals < 0) {
            if (parameter.trimmed().compare(QLatin1String("QUOTED-PRINTABLE"),
                                            Qt::CaseInsensitive) == 0)
                property.quotedPrintable = true;
            else
                AddType(property.types, parameter);
            continue;
        }
        const QString parameterName = parameter.left(equals).trimmed().toUpper();
        QString value = parameter.mid(equals + 1).trimmed();
        value.remove(QLatin1Char('"'));
        if (parameterName == QLatin1String("TYPE")) {
            for (const QString& type : value.split(QLatin1Char(',')))
                AddType(property.types, type);
        } else if (parameterName == QLatin1String("ENCODING")) {
            if (value.compare(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive) == 0)
                property.quotedPrintable = true;
        } else if (parameterName == QLatin1String("CHARSET")) {
            property.charset = value;
        } else if (parameterName == QLatin1String("PREF")) {
            // The preference of version 4.0 is the PREF type of the older versions.
            AddType(property.types, QStringLiteral("PREF"));
        }
    }
    QStringList& types = property.types;
    if (property.name == QLatin1String("TEL")) {
        if (!HasAny(types, {"WORK", "HOME"}))
            types.append(QStringLiteral("WORK"));
        if (!HasAny(types, {"VOICE", "FAX", "CELL", "PAGER"}))
            types.append(QStringLiteral("VOICE"));
    } else if (property.name == QLatin1String("EMAIL")) {
        AddType(types, QStringLiteral("INTERNET"));
    } else if (property.name == QLatin1String("ADR")) {
        if (!HasAny(types, {"WORK", "HOME"}))
            types.append(QStringLiteral("WORK"));
    }
    return property;
}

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

QString Windows1252(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1252");
    if (decoder.isValid())
        return decoder.decode(bytes);
    // Without the converter: the printable characters of 0x80 to 0x9F, Latin-1 elsewhere.
    static const char16_t high[32] = {
        0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const uchar code = uchar(byte);
        text.append(code >= 0x80 && code < 0xA0 ? QChar(high[code - 0x80]) : QChar(code));
    }
    return text;
}

// Bytes of a quoted-printable value in the card's character set; without one (or with one
// this system does not know) UTF-8 when they are valid UTF-8, else Windows-1252.
QString DecodeBytes(const QByteArray& bytes, const QString& charset) {
    const QString name = charset.trimmed().toUpper();
    if (name == QLatin1String("WINDOWS-1252") || name == QLatin1String("CP1252"))
        return Windows1252(bytes);
    if (!name.isEmpty()) {
        QStringDecoder decoder(name.toLatin1().constData());
        if (decoder.isValid()) {
            const QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? Windows1252(bytes) : text;
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

QString DecodeQuotedPrintable(const QString& text, const QString& charset) {
    QString decoded;
    QByteArray bytes;
    const auto flush = [&] {
        if (!bytes.isEmpty())
            decoded += DecodeBytes(bytes, charset);
        bytes.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('=') && i + 2 < text.size() && HexDigit(text.at(i + 1)) >= 0 &&
            HexDigit(text.at(i + 2)) >= 0) {
            bytes.append(char(HexDigit(text.at(i + 1)) * 16 + HexDigit(text.at(i + 2))));
            i += 2;
        } else if (c.unicode() < 0x80) {
            bytes.append(char(c.unicode()));
        } else {
            // A character that came through unencoded stays as it is.
            flush();
            decoded += c;
        }
    }
    flush();
    decoded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    decoded.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return decoded;
}

// The parts of a 3.0 or 4.0 value: split at every ";" that no backslash escapes.
QStringList SplitEscaped(const QString& value) {
    QStringList parts;
    QString part;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            part += c;
            part += value.at(++i);
        } else if (c == QLatin1Char(';')) {
            parts.append(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.append(part);
    return parts;
}

QString Unescape(const QString& part) {
    QString text;
    text.reserve(part.size());
    for (qsizetype i = 0; i < part.size(); ++i) {
        const QChar c = part.at(i);
        const QChar next = i + 1 < part.size() ? part.at(i + 1) : QChar();
        if (c != QLatin1Char('\\') || next.isNull()) {
            text += c;
        } else if (next == QLatin1Char('n') || next == QLatin1Char('N')) {
            text += QLatin1Char('\n');
            ++i;
        } else if (next == QLatin1Char(',') || next == QLatin1Char(';') ||
                   next == QLatin1Char('\\') || next == QLatin1Char(':')) {
            text += next;
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

// The parts of a property's value, decoded.
QStringList ValueParts(const Property& property, bool escaped) {
    QStringList parts;
    if (escaped)
        parts = SplitEscaped(property.value);
    else
        CAdressTextRecognizer::SplitList(property.value, QLatin1Char(';'), parts);
    for (QString& part : parts) {
        if (property.quotedPrintable)
            part = DecodeQuotedPrintable(part, property.charset);
        if (escaped)
            part = Unescape(part);
    }
    return parts;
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

// The logical lines of a card: a line that begins with a blank or a tab continues the one
// before, and so does a quoted-printable line that ends in "=". The clipboard's normalisation
// takes the blank of a folded line away, so a line that names no property continues the line
// before as well. Version 2.1 folds at a blank, which belongs to the value; the later versions
// fold anywhere and the one blank or tab is no part of the value.
QStringList Unfold(const QStringList& lines, bool modern) {
    QStringList logical;
    for (const QString& line : lines) {
        if (!logical.isEmpty() && !logical.last().isEmpty()) {
            QString& last = logical.last();
            if (last.endsWith(QLatin1Char('=')) && ReadKey(KeyOf(last)).quotedPrintable) {
                last.chop(1);
                last += line;
                continue;
            }
            if (line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char('\t'))) {
                last += modern ? line.mid(1) : line;
                continue;
            }
            if (!line.isEmpty() && !NamesProperty(KeyOf(line))) {
                last += modern ? line : QLatin1Char(' ') + line;
                continue;
            }
        }
        logical.append(line);
    }
    return logical;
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
    QString text = block;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    SplitList(text, QLatin1Char('\n'), lines);

    // Versions 3.0 and 4.0 escape their separators with a backslash.
    bool modern = false;
    for (const QString& line : lines) {
        const QString key = KeyOf(line);
        if (NamesProperty(key) && ReadKey(key).name == QLatin1String("VERSION")) {
            const QString version = line.mid(key.size() + 1).trimmed();
            modern = version.startsWith(QLatin1Char('3')) || version.startsWith(QLatin1Char('4'));
        }
    }

    QList<Property> properties;
    for (const QString& line : Unfold(lines, modern)) {
        const QString key = KeyOf(line);
        if (key.isEmpty())
            continue; // no colon, or one at the start: matches nothing
        Property property = ReadKey(key);
        property.value = line.mid(key.size() + 1);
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
