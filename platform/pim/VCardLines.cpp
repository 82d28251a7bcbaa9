/*
 * Turns the lines of a card into properties whose values can be decoded on demand. IsModern looks
 * for the version first, Unfold needs its answer to join the lines, and ReadLine then cuts each
 * logical line into key and raw value. The value stays encoded until Parts or List is called,
 * because splitting has to see the separators before any decoding. Callers pass the card's modern
 * flag on as `escaped`. The functions keep no state between calls.
 */
#include "VCardLines.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringDecoder>

namespace VCardLinesLocal {

// The first `separator` outside double quotes, from `from` on; -1 when none.
qsizetype IndexOutsideQuotes(const QString& text, QChar separator, qsizetype from = 0) {
    // The search assumes that `from` lies outside quotes. In TEL;X="a:b":1 the colon at index 8 is
    // passed over and the one at 11 is found. A quote that is not closed hides all separators
    // after it.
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
    // The result has at least one part, an empty one for empty text; ReadKey relies on this when
    // it takes the first.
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

void AddType(QStringList& types, const QString& type) {
    // Types are stored trimmed, in upper case and once, so that the exact comparisons in HasAny
    // and HasType work with upper-case names.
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

bool IsEncoding(const QString& value, const char* name) {
    return value.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The -1 for any other character lets DecodeQuotedPrintable test for a digit and take its value
// with the same function. Small letters count as well.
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

QString DecodeBytes(const QByteArray& bytes, const QString& charset) {
    // Windows-1252 goes to its own function, which has a table to fall back on when Qt has no
    // converter. A name that Qt does not know, or bytes that do not fit the named set, end in the
    // guess of DecodeText, so a wrong CHARSET does not lose the text.
    const QString name = charset.trimmed().toUpper();
    if (name == QLatin1String("WINDOWS-1252") || name == QLatin1String("CP1252"))
        return VCardLines::Windows1252(bytes);
    if (!name.isEmpty()) {
        QStringDecoder decoder(name.toLatin1().constData());
        if (decoder.isValid()) {
            const QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    return VCardLines::DecodeText(bytes);
}

// The value split at every `separator` that no backslash escapes (the escapes kept), or at
// every one.
QStringList SplitValue(const QString& value, QChar separator, bool escaped) {
    // The backslash and the character after it are copied as a pair, so a\;b;c gives a\;b and c,
    // while a\\;b splits because its backslash is itself escaped. The escapes must stay in until
    // after the split, or a bare separator could no longer be told from an escaped one. A
    // backslash at the very end is an ordinary character.
    QStringList parts;
    QString part;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (escaped && c == QLatin1Char('\\') && i + 1 < value.size()) {
            part += c;
            part += value.at(++i);
        } else if (c == separator) {
            parts.append(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.append(part);
    return parts;
}

QStringList Decoded(const CVCardProperty& property, QStringList parts, bool escaped) {
    // Quoted-printable is undone before the escapes, since an escape may itself be encoded: =5Cn
    // first becomes \n and then a line break.
    for (QString& part : parts) {
        if (property.quotedPrintable)
            part = VCardLines::DecodeQuotedPrintable(part, property.charset);
        if (escaped)
            part = VCardLines::Unescape(part);
    }
    return parts;
}

} // namespace VCardLinesLocal

QStringList CVCardProperty::Parts(bool escaped) const {
    using namespace VCardLinesLocal;
    // The split runs on the encoded value, so a semicolon written as =3B stays inside its part and
    // does not start a new one.
    return Decoded(*this, SplitValue(value, QLatin1Char(';'), escaped), escaped);
}

QStringList CVCardProperty::List(bool escaped) const {
    using namespace VCardLinesLocal;
    return Decoded(*this, SplitValue(value, QLatin1Char(','), escaped), escaped);
}

QString VCardLines::KeyOf(const QString& line) {
    // The key is returned untrimmed, because callers find the value at key.size() + 1, just behind
    // the colon.
    const qsizetype colon = VCardLinesLocal::IndexOutsideQuotes(line, QLatin1Char(':'));
    return colon >= 1 ? line.left(colon) : QString();
}

bool VCardLines::NamesProperty(const QString& key) {
    // Only the part in front of the first ";" is tested; the parameters are not checked.
    // "item1.ADR;TYPE=home" passes, while "Call me at 10:30" fails on the blanks in its key.
    static const QRegularExpression name(QStringLiteral("^([A-Za-z0-9-]+\\.)?[A-Za-z0-9-]+$"));
    return !key.isEmpty() && name.match(key.section(QLatin1Char(';'), 0, 0)).hasMatch();
}

CVCardProperty VCardLines::ReadKey(const QString& key) {
    using namespace VCardLinesLocal;
    CVCardProperty property;
    const QStringList parameters = SplitOutsideQuotes(key, QLatin1Char(';'));
    const QString name = parameters.first();
    // Without a dot the index is -1 and mid(0) takes the whole name. "item1.ADR" gives the group
    // ITEM1 and the name ADR; a dot in first place gives no group.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    property.name = name.mid(dot + 1).trimmed().toUpper();
    if (dot > 0)
        property.group = name.left(dot).trimmed().toUpper();
    for (qsizetype i = 1; i < parameters.size(); ++i) {
        const QString& parameter = parameters.at(i);
        const qsizetype equals = parameter.indexOf(QLatin1Char('='));
        // Version 2.1 writes bare parameters, as in "TEL;HOME;FAX", so one without "=" is either
        // an encoding or a type.
        if (equals < 0) {
            if (IsEncoding(parameter, "QUOTED-PRINTABLE"))
                property.quotedPrintable = true;
            else if (IsEncoding(parameter, "BASE64"))
                property.base64 = true;
            else
                AddType(property.types, parameter);
            continue;
        }
        const QString parameterName = parameter.left(equals).trimmed().toUpper();
        QString value = parameter.mid(equals + 1).trimmed();
        // The quotes go before the split at commas, so that TYPE="work,voice" gives the two types
        // WORK and VOICE.
        value.remove(QLatin1Char('"'));
        if (parameterName == QLatin1String("TYPE")) {
            for (const QString& type : value.split(QLatin1Char(',')))
                AddType(property.types, type);
        } else if (parameterName == QLatin1String("ENCODING")) {
            // "B" is the name version 3.0 uses for base64.
            if (IsEncoding(value, "QUOTED-PRINTABLE"))
                property.quotedPrintable = true;
            else if (IsEncoding(value, "BASE64") || IsEncoding(value, "B"))
                property.base64 = true;
        } else if (parameterName == QLatin1String("CHARSET")) {
            property.charset = value;
        } else if (parameterName == QLatin1String("PREF")) {
            // The preference of version 4.0 is the PREF type of the older versions.
            AddType(property.types, QStringLiteral("PREF"));
        }
    }
    // Missing types are filled in so that a search by type also finds sparsely marked entries:
    // TEL;CELL ends as CELL and WORK, TEL;HOME as HOME and VOICE.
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

// Expects a line that is already unfolded. The number of its first physical line is carried along,
// so a fault can still be placed in the file.
CVCardProperty VCardLines::ReadLine(const CVCardLine& line) {
    const QString key = KeyOf(line.text);
    if (key.isEmpty())
        return CVCardProperty();
    CVCardProperty property = ReadKey(key);
    property.value = line.text.mid(key.size() + 1);
    property.line = line.line;
    return property;
}

bool VCardLines::IsModern(const QList<CVCardLine>& lines) {
    // Without a VERSION line the card counts as 2.1; with several, the last one decides. Only the
    // first character of the version is looked at.
    bool modern = false;
    for (const CVCardLine& line : lines) {
        const QString key = KeyOf(line.text);
        if (NamesProperty(key) && ReadKey(key).name == QLatin1String("VERSION")) {
            const QString version = line.text.mid(key.size() + 1).trimmed();
            modern = version.startsWith(QLatin1Char('3')) || version.startsWith(QLatin1Char('4'));
        }
    }
    return modern;
}

QList<CVCardLine> VCardLines::Unfold(const QList<CVCardLine>& lines, bool modern, bool tolerant,
                                     int* badLine, QList<int>* skipped) {
    // The order of the tests matters: a soft line break of quoted-printable comes before the
    // folding blank, as a blank at the start of its next line belongs to the text. An empty line
    // is kept as a logical line of its own, and nothing is joined to it.
    QList<CVCardLine> logical;
    bool inBase64 = false; // a 2.1 base64 value, which runs to an empty line
    for (const CVCardLine& physical : lines) {
        const QString& line = physical.text;
        if (!logical.isEmpty() && !logical.last().text.isEmpty()) {
            QString& last = logical.last().text;
            // Base64 padding ends in "=" too, so the key has to confirm quoted-printable before
            // the sign is cut off as a soft break.
            if (last.endsWith(QLatin1Char('=')) && ReadKey(KeyOf(last)).quotedPrintable) {
                last.chop(1);
                last += line;
                continue;
            }
            if (line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char('\t'))) {
                // "NOTE:ab" followed by " cd" becomes "NOTE:abcd" in the later versions and
                // "NOTE:ab cd" in 2.1.
                last += modern ? line.mid(1) : line;
                continue;
            }
            if (!line.isEmpty() && !NamesProperty(KeyOf(line))) {
                // Lines of base64 data have no colon and look like no property, so this test must
                // come before those that join by guess or reject.
                if (inBase64) {
                    last += line;
                    continue;
                }
                if (tolerant) {
                    // In 2.1 the blank at a fold is part of the value, so it is put back here.
                    last += modern ? line : QLatin1Char(' ') + line;
                    continue;
                }
                if (skipped) {
                    skipped->append(physical.line);
                    continue;
                }
                if (badLine)
                    *badLine = physical.line;
                return logical;
            }
        }
        // Reached by a stray line with nothing before it to continue: the first line, or one after
        // an empty line. A tolerant caller keeps it as a line of its own.
        if (!tolerant && !line.isEmpty() && !NamesProperty(KeyOf(line))) {
            if (skipped) {
                skipped->append(physical.line);
                continue;
            }
            if (badLine)
                *badLine = physical.line;
            return logical;
        }
        logical.append(physical);
        // Set anew with each line appended, so an empty line or the next property ends the base64
        // value. The later versions fold base64 with a blank and need no such state.
        inBase64 = !modern && !line.isEmpty() && ReadKey(KeyOf(line)).base64;
    }
    return logical;
}

QList<CVCardLine> VCardLines::Numbered(const QString& text, int firstLine) {
    QString normal = text;
    // The pair has to be replaced first; otherwise "\r\n" would count as two line ends and all
    // later numbers would be off.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QList<CVCardLine> lines;
    int number = firstLine;
    for (const QString& line : normal.split(QLatin1Char('\n')))
        lines.append({line, number++});
    return lines;
}

QString VCardLines::Windows1252(const QByteArray& bytes) {
    // Whether Qt offers this converter depends on how it was built, so the decoder is tested
    // before use.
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
        // char may be signed; without the conversion byte 0x80 would be negative and miss the
        // table. As 0x80 it takes entry 0, U+20AC.
        const uchar code = uchar(byte);
        text.append(code >= 0x80 && code < 0xA0 ? QChar(high[code - 0x80]) : QChar(code));
    }
    return text;
}

QString VCardLines::DecodeText(const QByteArray& bytes) {
    // The choice holds for all the bytes passed in: a single stray 0xFC makes the whole text
    // Windows-1252. Plain ASCII reads the same either way.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? Windows1252(bytes) : text;
}

QString VCardLines::DecodeQuotedPrintable(const QString& text, const QString& charset) {
    using namespace VCardLinesLocal;
    QString decoded;
    QByteArray bytes;
    // Bytes are gathered and decoded together because one character may span several codes: =C3=BC
    // is a single letter in UTF-8. The flush must also come before a character is added directly,
    // to keep the order.
    const auto flush = [&] {
        if (!bytes.isEmpty())
            decoded += DecodeBytes(bytes, charset);
        bytes.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Both digits must exist and be valid; otherwise the "=" is kept as a plain character.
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
    // Encoded line breaks, usually =0D=0A, become a single "\n", the same form Unescape gives.
    decoded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    decoded.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return decoded;
}

QString VCardLines::Unescape(const QString& part) {
    QString text;
    text.reserve(part.size());
    // One pass from left to right: in \\n the first two characters give one backslash and the n
    // stays a letter. A backslash at the end, or before a character not listed here, is kept.
    for (qsizetype i = 0; i < part.size(); ++i) {
        const QChar c = part.at(i);
        const QChar next = i + 1 < part.size() ? part.at(i + 1) : QChar();
        if (c != QLatin1Char('\\') || next.isNull()) {
            text += c;
        } else if (next == QLatin1Char('n') || next == QLatin1Char('N')) {
            text += QLatin1Char('\n');
            ++i;
        } else if (next == QLatin1Char(',') || next == QLatin1Char(';') ||
                   next == QLatin1Char('\\') || next == QLatin1Char(':') ||
                   next == QLatin1Char('"')) {
            // "\"" is no escape of the format, but writers of 3.0 cards put it before quotes.
            text += next;
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}
