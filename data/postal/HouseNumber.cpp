/*
 * Recognizes house numbers in the street lines of addresses, in two ways. IsHouseNumber and
 * JoinRanges work on a line already split into words, while TrailingNumberStart and
 * HoldsHouseNumber search the whole line with a pattern. All but IsHouseNumber know the hyphen,
 * the slash and the en dash as range marks; the list in IsRangeMark and both patterns must stay in
 * step.
 */
#include "postal/HouseNumber.h"

#include <QRegularExpression>

namespace {
namespace housenumber {

bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The characters between the two numbers of a range or of a number and its second number.
bool IsRangeMark(QChar c) {
    return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QChar(0x2013);
}

bool StartsWithDigit(const QString& word) {
    return !word.isEmpty() && IsAsciiDigit(word.at(0));
}

} // namespace housenumber
} // namespace

bool HouseNumber::IsHouseNumber(const QString& word) {
    using namespace housenumber;
    qsizetype at = 0;
    const bool hasSign =
        !word.isEmpty() && (word.at(0) == QLatin1Char('+') || word.at(0) == QLatin1Char('-'));
    const bool negative = hasSign && word.at(0) == QLatin1Char('-');
    if (hasSign)
        ++at;
    while (at < word.size() && word.at(at) == QLatin1Char('0'))
        ++at;
    const qsizetype from = at;
    while (at < word.size() && IsAsciiDigit(word.at(at)))
        ++at;
    const QString digits = word.mid(from, at - from);
    // No digits are left after the sign and the zeros: "0" alone is a number, but "00", "0a", "-"
    // and "Nr.12" are not.
    if (digits.isEmpty())
        return word == QLatin1String("0");
    const QString written = negative ? QLatin1Char('-') + digits : digits;
    // "12a" begins with "12" and passes; "007" gives "7", which it does not begin with. "-5"
    // passes only as a whole, and "+5" fails because the sign is not in the rebuilt text.
    return word == written || (!negative && word.startsWith(written));
}

void HouseNumber::JoinRanges(QStringList& words) {
    using namespace housenumber;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // IsHouseNumber also accepts "-5", which must not start a range of its own, hence the
        // second test.
        if (!IsHouseNumber(words.at(i)) || !StartsWithDigit(words.at(i)))
            continue;
        // Repeats because a joined word can go on: "12" "-" "14" "/" "2" becomes "12 - 14" and
        // then "12 - 14 / 2". Each join removes a word, and value() gives an empty text past the
        // end, so the loop ends.
        for (;;) {
            const QString& word = words.at(i);
            const QString next = words.value(i + 1);
            if (IsRangeMark(word.back()) && StartsWithDigit(next)) {
                // "14-" "16"
                words[i] += QLatin1Char(' ') + next;
                words.removeAt(i + 1);
            } else if (next.size() > 1 && IsRangeMark(next.at(0)) && IsAsciiDigit(next.at(1))) {
                // "14" "-16"
                words[i] += QLatin1Char(' ') + next;
                words.removeAt(i + 1);
            } else if (next.size() == 1 && IsRangeMark(next.at(0)) &&
                       StartsWithDigit(words.value(i + 2))) {
                // "60" "-" "62"
                words[i] += QLatin1Char(' ') + next + QLatin1Char(' ') + words.at(i + 2);
                words.remove(i + 1, 2);
            } else {
                break;
            }
        }
    }
}

qsizetype HouseNumber::TrailingNumberStart(const QString& line) {
    // A letter may stand before the mark, so "Weg 12a-14" gives 4.
    static const QRegularExpression trailing(
        QStringLiteral("(?<![0-9])[0-9]+(?:[A-Za-z]?\\s*[-/\u2013]\\s*[0-9]+)?$"));
    const QRegularExpressionMatch m = trailing.match(line);
    return m.hasMatch() ? m.capturedStart() : -1;
}

bool HouseNumber::HoldsHouseNumber(const QString& line) {
    // Blanks or the ends of the line must enclose the number: "12a-c" counts, "Nr.12" and "12abc"
    // do not. A postcode standing alone counts too.
    static const QRegularExpression number(
        QStringLiteral("(?:^|\\s)[0-9]+[A-Za-z]?(?:\\s*[-/\u2013]\\s*(?:[0-9]+[A-Za-z]?|[A-Za-z]))?"
                       "(?:\\s|$)"));
    return line.contains(number);
}
