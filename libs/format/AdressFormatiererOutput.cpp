// Output formats: loading a format and rendering its caption and the text of an address.
//
// A definition is a body, a line feed and a caption; each part is a run of tokens, each token
// three tab-terminated fields: kind, number and text.
#include "format/AdressFormatierer.h"

#include "LogIn.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "address/Adresse.h"
#include "format/FormatText.h"
#include "format/FormatterDocument.h"
#include "output/AFormat.h"
#include "output/IOAFormate.h"

#include <QUrl>

#include <limits>

namespace {
namespace output {

const QString kInternalAf = QStringLiteral("INTERNES AF");
const QString kInternalOutlook = QStringLiteral("INTERNES OUTLOOK");

const QString kInternalAfDefinition =
    QStringLiteral("g\t2\t< DIN 5008 >\tf\t995\tNeue Zeile\tf\t995\tNeue Zeile\t"
                   "x\t12\txBriefanrede\tt\t999\t,\tf\t995\tNeue Zeile\t");
// The three %d are the e-mail, telephone and telefax entries of the document.
const QString kInternalOutlookDefinition = QStringLiteral(
    "1\t3\tp\tf\t994\tTabulatorzeichen\t1\t20\tp\tf\t994\tTabulatorzeichen\t1\t21\tp\t"
    "f\t994\tTabulatorzeichen\tk\t%d\t Email\tf\t994\tTabulatorzeichen\tk\t%d\t Telefon\t"
    "f\t994\tTabulatorzeichen\tk\t%d\t Telefax\tf\t994\tTabulatorzeichen\t"
    "g\t2\t< DIN 5008 >\tf\t995\tNeue Zeile\tx\t12\txBriefanrede\tt\t999\t,\tb\t998\t1\t");

// A label holds twelve lines; the DIN group is padded to them.
constexpr int kBlockLines = 12;

enum {
    kMsgCorruption = 265,
    kMsgBadKind = 660,
    kMsgBlockTooLong = 338,
    kMsgEmptyFormat = 434,
};

struct Token {
    QString kind;
    int number = 0;
    QString text;
};

// The leading decimal number of a field, as the C library reads it: blanks, a sign, digits.
int LeadingNumber(const QString& field) {
    qsizetype i = 0;
    while (i < field.size() && field.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < field.size() && (field.at(i) == QLatin1Char('-') || field.at(i) == QLatin1Char('+'))) {
        negative = field.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < field.size() && field.at(i).isDigit() && field.at(i).unicode() < 128; ++i) {
        value = value * 10 + (field.at(i).unicode() - '0');
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return int(negative ? -value : value);
}

// The tokens of one part. The number and the text end at the first tab after their first
// character, so neither can be empty; an incomplete token at the end is dropped.
QList<Token> Tokens(const QString& part) {
    QList<Token> tokens;
    qsizetype pos = 0;
    while (pos < part.size()) {
        const qsizetype kindEnd = part.indexOf(QLatin1Char('\t'), pos);
        if (kindEnd < 0)
            break;
        const qsizetype numberStart = kindEnd + 1;
        const qsizetype numberEnd = part.indexOf(QLatin1Char('\t'), numberStart + 1);
        if (numberEnd < 0)
            break;
        const qsizetype textStart = numberEnd + 1;
        const qsizetype textEnd = part.indexOf(QLatin1Char('\t'), textStart + 1);
        if (textEnd < 0)
            break;
        Token token;
        token.kind = part.mid(pos, kindEnd - pos);
        token.number = LeadingNumber(part.mid(numberStart, numberEnd - numberStart));
        token.text = part.mid(textStart, textEnd - textStart);
        tokens.append(token);
        pos = textEnd + 1;
    }
    return tokens;
}

QString BodyPart(const QString& definition) {
    const qsizetype lineFeed = definition.indexOf(QLatin1Char('\n'));
    return lineFeed < 0 ? definition : definition.left(lineFeed);
}

QString CaptionPart(const QString& definition) {
    const qsizetype lineFeed = definition.indexOf(QLatin1Char('\n'));
    return lineFeed < 0 ? QString() : definition.mid(lineFeed + 1);
}

bool IsBlankText(const QString& text) {
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// The character of a "b" token: its number modulo 256.
QString CharacterOf(int number) {
    return QString(QChar(char16_t(((number % 256) + 256) % 256)));
}

// The character of an "f" token: tab, line feed, carriage return and form feed, where a
// caption, being one line of a list, takes a line feed for the form feed; other numbers give
// the token's text.
QString FormatCharacter(const Token& token, bool caption) {
    switch (token.number) {
    case 994:
        return QStringLiteral("\t");
    case 995:
        return QStringLiteral("\n");
    case 996:
        return QStringLiteral("\r");
    case 997:
        return caption ? QStringLiteral("\n") : QStringLiteral("\f");
    default:
        return token.text;
    }
}

// Empty lines are removed ("d") and, for "b" and "e", made up at the beginning or the end.
bool DropsEmptyLines(const QString& mode) {
    return mode == QLatin1String("d") || mode == QLatin1String("b") || mode == QLatin1String("e");
}

} // namespace output
} // namespace

bool CAdressFormatierer::LoadOutputFormat(QStringList& definitions, QList<int>& numbers,
                                          QStringList&, QList<int>&, CAFormat& format,
                                          const QString& name) {
    definitions.clear();
    numbers.clear();
    m_shownFormatMessages.clear();
    format.Clear();
    format.Definition.clear();

    const bool af = name == output::kInternalAf;
    if (af || name == output::kInternalOutlook) {
        format.FORMATBEZ = name;
        format.FORMATLSPEZIFISCH = QStringLiteral("1");
        format.LEERFELDER = QStringLiteral("j");
        format.LEERZEILEN = af ? QStringLiteral("n") : QStringLiteral("d");
        format.PLZPRIORITY = QStringLiteral("SPG");
        QString definition = output::kInternalAfDefinition;
        if (!af) {
            // A token's number is the field code + 1.
            const int mail = m_pDoc ? m_pDoc->mailField : 0;
            const int phone = m_pDoc ? m_pDoc->phoneField : 0;
            const int fax = m_pDoc ? m_pDoc->faxField : 0;
            definition = CTextTable::Format(
                output::kInternalOutlookDefinition,
                {QString::number(mail + 1), QString::number(phone + 1), QString::number(fax + 1)});
        }
        format.SetDefinition(definition);
    } else if (m_pDB1) {
        CIOAFormate table(m_pDB1, m_pLogIn);
        table.Read2(name, &format);
    }
    definitions = format.Definition;
    for (qsizetype i = 0; i < definitions.size(); ++i)
        numbers.append(0);
    return true;
}

QString CAdressFormatierer::RenderOutputFormat(const CLogIn* pLogIn, const CAdresse&,
                                               const QStringList& definitions, const QList<int>&,
                                               const CAFormat& format) {
    if (!pLogIn)
        return QString();
    if (definitions.isEmpty()) {
        ShowMessage(output::kMsgEmptyFormat);
        return QString();
    }
    const QString emptyLines = StripBlanked(format.LEERZEILEN);
    const bool dropEmpty = output::DropsEmptyLines(emptyLines);
    auto fieldName = [this](int code) {
        return m_pDoc ? m_pDoc->fieldNames.value(code) : QString();
    };

    QString result;
    int emptyFields = 0;
    for (const output::Token& token : output::Tokens(output::CaptionPart(definitions.first()))) {
        QString kind = token.kind;
        if (kind.isEmpty()) {
            ShowFormatMessageOnce(output::kMsgCorruption);
            kind = QStringLiteral("t");
        }
        if (kind == QLatin1String("t")) {
            result += token.text;
        } else if (kind == QLatin1String("1") || kind == QLatin1String("k") ||
                   kind == QLatin1String("x") || kind == QLatin1String("g")) {
            result += fieldName(token.number - 1);
        } else if (kind == QLatin1String("f")) {
            result += output::FormatCharacter(token, true);
        } else if (kind == QLatin1String("b")) {
            const QString character = output::CharacterOf(token.number);
            if (dropEmpty && output::IsBlankText(character))
                ++emptyFields;
            else
                result += character;
        } else {
            ShowFormatMessageOnce(output::kMsgBadKind);
            result += token.text;
        }
    }

    if (emptyLines == QLatin1String("b"))
        result.prepend(QString(emptyFields, QLatin1Char('\n')));
    else if (emptyLines == QLatin1String("e"))
        result.append(QString(emptyFields, QLatin1Char('\n')));
    if (StripBlanked(format.LEERFELDER) == QLatin1String("j"))
        formattext::ReplacePasses(result, QStringLiteral("  "), QStringLiteral(" "), 4);
    return result;
}

QString CAdressFormatierer::RenderOutputBody(const CLogIn* pLogIn, const CAdresse& address,
                                             const QStringList& definitions, const QList<int>&,
                                             const QStringList& countryCodes,
                                             const QList<int>& countryIndexes,
                                             const CAFormat& format, FieldValues values) {
    // An empty list has been reported by the caption already.
    if (!pLogIn || definitions.isEmpty())
        return QString();

    qsizetype chosen = 0;
    if (StripBlanked(format.FORMATLSPEZIFISCH) == QLatin1String("j")) {
        const qsizetype entry = countryCodes.indexOf(StripBlanked(address.LANDKENNUNG));
        if (entry >= 0 && entry < countryIndexes.size()) {
            const int index = countryIndexes.at(entry);
            if (index >= 0 && index < definitions.size())
                chosen = index;
        }
    }

    const QString blockOrder = StripBlanked(format.PLZPRIORITY);
    const QString emptyLines = StripBlanked(format.LEERZEILEN);
    const bool dropEmpty = output::DropsEmptyLines(emptyLines);

    QString result;
    int emptyFields = 0;
    const auto value = [values](const QString& text) {
        return values == FieldValues::UrlEncoded
                   ? QString::fromLatin1(QUrl::toPercentEncoding(text))
                   : text;
    };
    auto appendField = [&](const QString& text) {
        if (dropEmpty && output::IsBlankText(text))
            ++emptyFields;
        else
            result += value(text);
    };
    for (const output::Token& token : output::Tokens(output::BodyPart(definitions.at(chosen)))) {
        QString kind = token.kind;
        if (kind.isEmpty()) {
            ShowFormatMessageOnce(output::kMsgCorruption);
            kind = QStringLiteral("t");
        }
        if (kind == QLatin1String("t")) {
            result += token.text;
        } else if (kind == QLatin1String("1") || kind == QLatin1String("k")) {
            appendField(GetFieldText(address, token.number - 1));
        } else if (kind == QLatin1String("x")) {
            appendField(GetFieldTextForCountry(address, token.number - 1, blockOrder));
        } else if (kind == QLatin1String("b")) {
            appendField(output::CharacterOf(token.number));
        } else if (kind == QLatin1String("g")) {
            QString block =
                GetDIN5008Block(pLogIn, address, DinModeFor(*pLogIn, address), blockOrder);
            block.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
            const int lines = int(block.count(QLatin1Char('\n'))) + 1;
            if (lines > output::kBlockLines) {
                ShowFormatMessageOnce(output::kMsgBlockTooLong);
            } else if (emptyLines == QLatin1String("e")) {
                block.append(QString(output::kBlockLines - lines, QLatin1Char('\n')));
            } else if (emptyLines == QLatin1String("b")) {
                block.prepend(QString(output::kBlockLines - lines, QLatin1Char('\n')));
            }
            result += value(block);
        } else if (kind == QLatin1String("f")) {
            result += output::FormatCharacter(token, false);
        } else {
            ShowFormatMessageOnce(output::kMsgBadKind);
            result += token.text;
        }
    }

    if (StripBlanked(format.LEERFELDER) == QLatin1String("j")) {
        formattext::ReplacePasses(result, QStringLiteral("  "), QStringLiteral(" "), 4);
        formattext::ReplacePasses(result, QStringLiteral("\n "), QStringLiteral("\n"), 3);
    }
    if (dropEmpty) {
        for (int i = 0; i < emptyFields; ++i) {
            result.replace(QStringLiteral("\n \n"), QStringLiteral("\n"));
            result.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
        }
        if (result.startsWith(QLatin1Char('\n')))
            result.remove(0, 1);
        if (result.startsWith(QLatin1String(" \n")))
            result.remove(0, 2);
        if (emptyLines == QLatin1String("b"))
            result.prepend(QString(emptyFields, QLatin1Char('\n')));
        else if (emptyLines == QLatin1String("e"))
            result.append(QString(emptyFields, QLatin1Char('\n')));
    }
    return result;
}

QString CAdressFormatierer::FormatAddress(const CLogIn* pLogIn, const CAdresse& address,
                                          const QString& name) {
    if (!pLogIn)
        return QString();
    QStringList definitions;
    QList<int> numbers;
    QStringList countryCodes;
    QList<int> countryIndexes;
    CAFormat format;
    LoadOutputFormat(definitions, numbers, countryCodes, countryIndexes, format, name);
    RenderOutputFormat(pLogIn, address, definitions, numbers, format);
    return RenderOutputBody(pLogIn, address, definitions, numbers, countryCodes, countryIndexes,
                            format);
}

void CAdressFormatierer::ShowFormatMessageOnce(int number) const {
    if (m_shownFormatMessages.contains(number))
        return;
    m_shownFormatMessages.append(number);
    ShowMessage(number);
}
