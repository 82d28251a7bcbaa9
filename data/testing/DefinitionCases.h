#pragma once
// Output-format definitions that the table object, the output and the editor must each read
// back as written: piece boundaries, empty and missing sections, bytes, head captions.

#include "output/FormatDefinition.h"

#include <QList>
#include <QString>

#include <ostream>

// Readable in test failures.
inline void PrintTo(const CFormatElement& e, std::ostream* os) {
    *os << '{' << e.kind.toStdString() << '|' << e.number.toStdString() << '|'
        << e.value.toStdString() << '}';
}

struct DefinitionCase {
    const char* name; // the format's name
    QList<CFormatElement> data;
    QList<CFormatElement> head;
    bool lineFeeds = true; // false: written as a data section alone, as the built-in formats are
    int pieces = 0;

    QString Definition() const {
        return lineFeeds ? FormatDefinition::Write(data, head)
                         : FormatDefinition::WriteSection(data);
    }
};

namespace DefinitionCases {

inline CFormatElement Text(const QString& value, int number = FormatDefinition::Text) {
    return {QStringLiteral("t"), QString::number(number), value};
}

// Text elements filling a data section of `length` characters. Past the first element of 200
// characters each element is 250 long, so every piece boundary falls at the same place inside
// a value, where a blank stands: a store that dropped trailing blanks would show.
inline QList<CFormatElement> Filling(int length) {
    QList<CFormatElement> elements;
    for (int left = length, size = 200; left > 0; left -= size, size = 250) {
        size = qMin(size, left);
        QString value(size - 7, QLatin1Char('x'));
        if (size == 250)
            value[43] = QLatin1Char(' ');
        elements << Text(value);
    }
    return elements;
}

inline QList<DefinitionCase> All() {
    using namespace FormatDefinition;
    const QString block = QStringLiteral("< DIN 5008 >");
    return {
        {"Genau 250", {Text(QString(241, QLatin1Char('a')))}, {}, true, 1},
        {"Einer mehr", {Text(QString(242, QLatin1Char('a')))}, {}, true, 2},
        {"Volle 2500", Filling(2498), {}, true, 10},
        {"Nur Kopf", {}, {Text(QStringLiteral("Firma")), Text(QStringLiteral(";"))}, true, 1},
        {"Ohne Zeilenende",
         {{"g", "2", block}, {"f", "995", "Neue Zeile"}, {"x", "12", "xBriefanrede"}, Text(",")},
         {},
         false,
         1},
        {"Byte 255", {{"b", "998", "255"}, {"1", "21", "p"}}, {}, true, 1},
        {"Zwei Worte",
         {{"1", "8", "p"}},
         {Text(HeadCaption(QStringLiteral("< Firma 3 >")), 8)},
         true,
         1},
        {"Feld 11", {{"x", QString::number(FieldNumber(11)), "xBriefanrede"}}, {}, true, 1},
        {"Einzelnes Blank",
         {{"1", "20", "p"}, Text(QStringLiteral(" ")), {"1", "21", "p"}},
         {},
         true,
         1},
    };
}

} // namespace DefinitionCases
