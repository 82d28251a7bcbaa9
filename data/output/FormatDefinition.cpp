/*
 * Translates a format's definition text to element lists and back, and assembles the two built-in
 * definitions from the same elements. Reading cuts the text at its first line feed into data and
 * head, then splits the chosen part at its tabs; writing joins the fields in the same order, so
 * the two must change together. Nothing here keeps state between calls.
 */
#include "output/FormatDefinition.h"

#include <limits>

// Skips leading blanks, takes at most one sign and stops at the first character that is no digit:
// " -12x" gives -12, "x12" gives 0.
int CFormatElement::Number() const {
    qsizetype i = 0;
    while (i < number.size() && number.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < number.size() &&
        (number.at(i) == QLatin1Char('-') || number.at(i) == QLatin1Char('+'))) {
        negative = number.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 result = 0;
    for (; i < number.size() && number.at(i).unicode() >= '0' && number.at(i).unicode() <= '9';
         ++i) {
        result = result * 10 + (number.at(i).unicode() - '0');
        // The test after each digit keeps the 64-bit sum far from overflow, however long the
        // digits run; too large a number ends at the int limit of its sign.
        if (result > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return int(negative ? -result : result);
}

namespace FormatDefinition {

const QString kInternalAf = QStringLiteral("INTERNES AF");
const QString kInternalOutlook = QStringLiteral("INTERNES OUTLOOK");

namespace {

CFormatElement Element(const char* kind, int number, const QString& value) {
    return {QString::fromLatin1(kind), QString::number(number), value};
}

CFormatElement Control(int number) {
    return Element("f", number,
                   number == Tab ? QStringLiteral("Tabulatorzeichen")
                                 : QStringLiteral("Neue Zeile"));
}

// The address block and the letter salutation that close both built-in formats.
QList<CFormatElement> BlockAndSalutation() {
    return {Element("g", 2, QStringLiteral("< DIN 5008 >")), Control(NewLine),
            Element("x", 12, QStringLiteral("xBriefanrede")),
            Element("t", Text, QStringLiteral(","))};
}

} // namespace

bool IsReservedName(const QString& name) {
    return name == kInternalAf || name == kInternalOutlook;
}

QString InternalAfDefinition() {
    QList<CFormatElement> data = BlockAndSalutation();
    // The second line feed goes straight after the address block at index 0, leaving an empty line
    // before the salutation.
    data.insert(1, Control(NewLine));
    data.append(Control(NewLine));
    return WriteSection(data);
}

QString InternalOutlookDefinition(int mailCode, int phoneCode, int faxCode) {
    QList<CFormatElement> data;
    for (int number : {3, 20, 21})
        data << Element("1", number, QStringLiteral("p")) << Control(Tab);
    const std::pair<int, const char*> entries[] = {
        {mailCode, " Email"}, {phoneCode, " Telefon"}, {faxCode, " Telefax"}};
    for (const auto& [code, name] : entries)
        data << Element("k", FieldNumber(code), QString::fromLatin1(name)) << Control(Tab);
    data << BlockAndSalutation() << Element("b", Byte, QStringLiteral("1"));
    return WriteSection(data);
}

QString SectionText(const QString& definition, int section) {
    const qsizetype lineFeed = definition.indexOf(QLatin1Char('\n'));
    // Any section but Data is taken as the head.
    if (section == Data)
        return lineFeed < 0 ? definition : definition.left(lineFeed);
    if (lineFeed < 0)
        return QString();
    // Its own closing line feed is an unfinished element to the reader.
    return definition.mid(lineFeed + 1);
}

QList<CFormatElement> ReadSection(const QString& text) {
    QList<CFormatElement> elements;
    const QChar tab(QLatin1Char('\t'));
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype kindEnd = text.indexOf(tab, pos);
        if (kindEnd < 0)
            break;
        const qsizetype numberStart = kindEnd + 1;
        // Starting one character in also lets a field that is itself a single tab be read whole.
        // In "t\t999\t,\t" the tabs are found at 1, 5 and 7, and the next element starts at 8.
        const qsizetype numberEnd = text.indexOf(tab, numberStart + 1);
        if (numberEnd < 0)
            break;
        const qsizetype valueStart = numberEnd + 1;
        const qsizetype valueEnd = text.indexOf(tab, valueStart + 1);
        if (valueEnd < 0)
            break;
        elements.append({text.mid(pos, kindEnd - pos),
                         text.mid(numberStart, numberEnd - numberStart),
                         text.mid(valueStart, valueEnd - valueStart)});
        pos = valueEnd + 1;
    }
    return elements;
}

QList<CFormatElement> Read(const QString& definition, int section) {
    return ReadSection(SectionText(definition, section));
}

QString WriteSection(const QList<CFormatElement>& elements) {
    QString text;
    for (const CFormatElement& e : elements)
        text +=
            e.kind + QLatin1Char('\t') + e.number + QLatin1Char('\t') + e.value + QLatin1Char('\t');
    return text;
}

QString Write(const QList<CFormatElement>& data, const QList<CFormatElement>& head) {
    // Both line feeds are written even for empty lists, so a reader finds the section boundary in
    // either case.
    return WriteSection(data) + QLatin1Char('\n') + WriteSection(head) + QLatin1Char('\n');
}

QString HeadCaption(const QString& caption) {
    QString text = caption;
    text.remove(QLatin1Char('<'));
    text.remove(QLatin1Char('>'));
    // Trimming follows the removal of the brackets, which may have enclosed blanks: "< DIN 5008 >"
    // becomes "DIN_5008".
    return text.trimmed().replace(QLatin1Char(' '), QLatin1Char('_'));
}

} // namespace FormatDefinition
