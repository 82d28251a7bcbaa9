// Output formats: loading a format and rendering its caption and the text of an address.
//
// A definition is a body and a caption, the data and head sections of output/FormatDefinition.h;
// its elements are the tokens rendered here.
#include "format/AdressFormatierer.h"

#include "LogIn.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "address/Adresse.h"
#include "format/FormatText.h"
#include "format/FormatterDocument.h"
#include "output/AFormat.h"
#include "output/FormatDefinition.h"
#include "output/IOAFormate.h"

#include <QUrl>

namespace {
namespace output {

// A label holds twelve lines; the DIN group is padded to them.
constexpr int kBlockLines = 12;

// RenderOutputFormat shows kMsgEmptyFormat directly; the other three go through
// ShowFormatMessageOnce, since one format can raise them many times over.
enum {
    kMsgCorruption = 265,
    kMsgBadKind = 660,
    kMsgBlockTooLong = 338,
    kMsgEmptyFormat = 434,
};

// What number means depends on kind: for "1", "k" and "x" it is the field code plus one, for "b" a
// character code, for "f" one of 994 to 997. A "t" token uses its text alone.
struct Token {
    QString kind;
    int number = 0;
    QString text;
};

QList<Token> Tokens(const QString& definition, int section) {
    QList<Token> tokens;
    for (const CFormatElement& e : FormatDefinition::Read(definition, section)) {
        Token token{e.kind, e.Number(), e.value};
        // The defaults program writes a byte as its code in the value under the number 998;
        // a value that is no number leaves the code to the number.
        bool digits = false;
        // A "b" element with number 998 and value "10" becomes number 10, a line feed. An empty
        // value fails the conversion, so the element's own number stays.
        const int code = e.value.toInt(&digits);
        if (e.kind == QLatin1String("b") && digits)
            token.number = code;
        tokens.append(token);
    }
    return tokens;
}

// Empty text counts as blank, and so does a line feed, because isSpace accepts it.
bool IsBlankText(const QString& text) {
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// The character of a "b" token: its number modulo 256.
QString CharacterOf(int number) {
    // The remainder of a negative number is negative in C++, hence the added 256: -1 gives 255,
    // and 266 gives 10.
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
    // The comparison is exact, so callers strip the stored value first. Any other mode, such as
    // the "n" of the internal Af format, keeps empty fields where they stand.
    return mode == QLatin1String("d") || mode == QLatin1String("b") || mode == QLatin1String("e");
}

} // namespace output
} // namespace

// Fills definitions and format for the two internal names from code and for other names from the
// database. The result is true in every case. With neither an internal name nor a database the
// list stays empty, which RenderOutputFormat then reports. The two country lists are left as the
// caller passed them.
bool CAdressFormatierer::LoadOutputFormat(QStringList& definitions, QList<int>& numbers,
                                          QStringList&, QList<int>&, CAFormat& format,
                                          const QString& name) {
    definitions.clear();
    numbers.clear();
    // Loading starts a new round of messages: each may be shown once more for the format read now.
    m_shownFormatMessages.clear();
    format.Clear();
    format.Definition.clear();

    const bool af = name == FormatDefinition::kInternalAf;
    if (af || name == FormatDefinition::kInternalOutlook) {
        format.FORMATBEZ = name;
        // Anything but "j" makes RenderOutputBody take the first definition whatever the country
        // of the address.
        format.FORMATLSPEZIFISCH = QStringLiteral("1");
        format.LEERFELDER = QStringLiteral("j");
        format.LEERZEILEN = af ? QStringLiteral("n") : QStringLiteral("d");
        format.PLZPRIORITY = QStringLiteral("SPG");
        format.SetDefinition(
            af ? FormatDefinition::InternalAfDefinition()
               : FormatDefinition::InternalOutlookDefinition(m_pDoc ? m_pDoc->mailField : 0,
                                                             m_pDoc ? m_pDoc->phoneField : 0,
                                                             m_pDoc ? m_pDoc->faxField : 0));
    } else if (m_pDB1) {
        CIOAFormate table(m_pDB1, m_pLogIn);
        table.Read2(name, &format);
    }
    // The numbers list runs parallel to the definitions, one zero for each; neither renderer reads
    // it.
    definitions = format.Definition;
    for (qsizetype i = 0; i < definitions.size(); ++i)
        numbers.append(0);
    return true;
}

// Builds the caption from the head section of the first definition. Field tokens yield the names
// of the fields, not the values of an address, so the address goes unread. A null login gives
// empty text without a message.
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
    // Without a document every field has an empty name, and its token adds nothing to the caption.
    auto fieldName = [this](int code) {
        return m_pDoc ? m_pDoc->fieldNames.value(code) : QString();
    };

    QString result;
    int emptyFields = 0;
    for (const output::Token& token : output::Tokens(definitions.first(), FormatDefinition::Head)) {
        QString kind = token.kind;
        // A token without a kind is reported and then rendered as plain text, so its content is
        // not lost.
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
            // In the caption only "b" characters can be dropped and counted; empty field names are
            // not. With mode "e", a "b" of 10 is taken out here and comes back as a line feed at
            // the end.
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

// Renders one body in three stages: choose the definition, append its tokens, then tidy blanks and
// empty lines. Under UrlEncoded only field values, "b" characters and the DIN block are encoded;
// the definition's own texts and "f" characters stay literal, so the tidying acts on these and not
// on line feeds inside values.
QString CAdressFormatierer::RenderOutputBody(const CLogIn* pLogIn, const CAdresse& address,
                                             const QStringList& definitions, const QList<int>&,
                                             const QStringList& countryCodes,
                                             const QList<int>& countryIndexes,
                                             const CAFormat& format, FieldValues values) {
    // An empty list has been reported by the caption already.
    if (!pLogIn || definitions.isEmpty())
        return QString();

    // The first body is the fallback for an unknown country, a missing index or an index outside
    // the list. With codes "A", "CH" and indexes 0, 1, an address with "CH" finds entry 1 and
    // takes definition 1, provided there are two.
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
    // Blankness is tested on the raw text: once encoded, a blank would read "%20" and no longer
    // count as empty.
    auto appendField = [&](const QString& text) {
        if (dropEmpty && output::IsBlankText(text))
            ++emptyFields;
        else
            result += value(text);
    };
    for (const output::Token& token :
         output::Tokens(definitions.at(chosen), FormatDefinition::Data)) {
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
            // Empty lines inside the block go before the lines are counted, so they do not use up
            // the label.
            block.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
            // Lines are line feeds plus one: "A\nB\nC" has two feeds and three lines, so nine
            // feeds pad it to twelve. A block that is too long is reported but still written in
            // full.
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
        // Double blanks are reduced first, so that the second call meets shorter runs of blanks
        // after a line feed.
        formattext::ReplacePasses(result, QStringLiteral("  "), QStringLiteral(" "), 4);
        formattext::ReplacePasses(result, QStringLiteral("\n "), QStringLiteral("\n"), 3);
    }
    if (dropEmpty) {
        // A dropped field leaves the line feeds around it side by side. One dropped field turns
        // "A\n\nB" into "A\nB"; two in a row leave "A\n\n\nB", which needs both passes. When
        // nothing was dropped the loop does not run, and empty lines written by the definition
        // itself remain.
        for (int i = 0; i < emptyFields; ++i) {
            result.replace(QStringLiteral("\n \n"), QStringLiteral("\n"));
            result.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
        }
        // A dropped first field leaves a single line feed at the start, which the pair replacement
        // above cannot catch.
        if (result.startsWith(QLatin1Char('\n')))
            result.remove(0, 1);
        if (result.startsWith(QLatin1String(" \n")))
            result.remove(0, 2);
        // The made-up lines must come after the clean-up, which would otherwise collapse them
        // again. With mode "e" and one dropped field, "A\nB" ends as "A\nB\n" and keeps its three
        // lines.
        if (emptyLines == QLatin1String("b"))
            result.prepend(QString(emptyFields, QLatin1Char('\n')));
        else if (emptyLines == QLatin1String("e"))
            result.append(QString(emptyFields, QLatin1Char('\n')));
    }
    return result;
}

// Lists the address columns the bodies read, or gives nullopt as soon as one token cannot be
// answered with a plain column list. All definitions are scanned, because which body applies is
// decided only per address in RenderOutputBody.
std::optional<QStringList> CAdressFormatierer::OutputBodyFields(const QStringList& definitions,
                                                                const CAFormat& format) {
    using namespace AdressFieldCode;
    QStringList fields{QStringLiteral("TESNR")};
    // RenderOutputBody compares this column with the country codes to choose the body, so it is
    // needed even if no token names it.
    if (StripBlanked(format.FORMATLSPEZIFISCH) == QLatin1String("j"))
        fields << QStringLiteral("LANDKENNUNG");
    for (const QString& definition : definitions) {
        for (const output::Token& token : output::Tokens(definition, FormatDefinition::Data)) {
            if (token.kind == QLatin1String("g") || token.kind == QLatin1String("x"))
                return std::nullopt;
            if (token.kind != QLatin1String("1") && token.kind != QLatin1String("k"))
                continue;
            const int code = token.number - 1;
            // These codes are tested before the column lookup, so a single one ends the scan
            // whatever has been gathered so far.
            switch (code) {
            case BAnrede:
            case XBriefanrede:
            case XPosition:
            case Zusatz:
            case BAnrede2:
            case XBriefanrede2:
            case XPosition2:
            case Zusatz2:
                return std::nullopt;
            default:
                break;
            }
            if (code >= FirstAttribute) {
                // Every number from here on is an attribute flag, held in the two columns.
                fields << QStringLiteral("ATTRNR1") << QStringLiteral("ATTRNR2");
            } else if (const CAdresseFieldCode* entry = AdresseFieldCodeOf(code)) {
                fields << entry->columns;
            }
        }
    }
    // Two attribute tokens add the same pair of columns twice. The first occurrence is the one
    // kept, so TESNR stays at the front.
    fields.removeDuplicates();
    return fields;
}

// Loads the named format and returns its body for one address. The country lists stay empty here,
// so the first definition is the one rendered.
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
    // The caption text is discarded, but the call is needed: it reports an empty format, about
    // which RenderOutputBody stays silent.
    RenderOutputFormat(pLogIn, address, definitions, numbers, format);
    return RenderOutputBody(pLogIn, address, definitions, numbers, countryCodes, countryIndexes,
                            format);
}

// Shows a message at most once between two calls of LoadOutputFormat: three tokens of unknown kind
// bring up 660 a single time.
void CAdressFormatierer::ShowFormatMessageOnce(int number) const {
    if (m_shownFormatMessages.contains(number))
        return;
    m_shownFormatMessages.append(number);
    ShowMessage(number);
}
