/*
 * Checks, regroups and begins phone numbers as plain functions on strings, with no shared state.
 * Check collects the failures as message numbers and leaves the text alone. Regroup strips the
 * blanks, pairs the digits and then tidies the separators, without checking the number first.
 * CountryPrefix yields an opening that is still incomplete: "+49(" fails Check until digits and a
 * closing bracket follow.
 */
#include "PhoneNumber.h"

namespace PhoneNumber {

QList<int> Check(const QString& number, bool bracketForm) {
    QList<int> messages;
    // The plus must be there once and in front, so "0049 89" and "+49+89" both get this message.
    if (number.count(QLatin1Char('+')) != 1 || !number.startsWith(QLatin1Char('+')))
        messages << MsgPlusMissing;
    if (bracketForm) {
        if (number.count(QLatin1Char('(')) != 1)
            messages << MsgOpeningBracketMissing;
        if (number.count(QLatin1Char(')')) != 1)
            messages << MsgClosingBracketMissing;
    } else {
        // A number with both brackets gets the same message twice here, so the list may hold
        // duplicates.
        if (number.contains(QLatin1Char('(')))
            messages << MsgNoBrackets;
        if (number.contains(QLatin1Char(')')))
            messages << MsgNoBrackets;
    }
    const qsizetype dashes = number.count(QLatin1Char('-'));
    if (dashes > 1) {
        messages << MsgSeveralDashes;
    } else if (dashes == 1) {
        // The extension follows the subscriber number, never the area code.
        const qsizetype close = number.indexOf(QLatin1Char(')'));
        // "+49 (8-9) 123" is refused here. Without a closing bracket the end of the area code is
        // unknown and the dash passes.
        if (close >= 0 && number.indexOf(QLatin1Char('-')) < close)
            messages << MsgDashInAreaCode;
    }
    for (const QChar c : number) {
        const bool separator = c == QLatin1Char('+') || c == QLatin1Char('(') ||
                               c == QLatin1Char(')') || c == QLatin1Char('-') ||
                               c == QLatin1Char(' ');
        if (!separator && (c < QLatin1Char('0') || c > QLatin1Char('9'))) {
            messages << MsgIllegalCharacters;
            // One message is enough, however many characters are wrong.
            break;
        }
    }
    // Blanks go first so that "( 0" is found as well: "+49 (089) 1" is refused, "+39 (06) 1"
    // passes.
    QString compact = number;
    compact.remove(QLatin1Char(' '));
    // Italian area codes keep their zero after the country code.
    if (compact.contains(QLatin1String("(0")) && !compact.contains(QLatin1String("+39(")))
        messages << MsgAreaCodeWithZero;
    return messages;
}

QString Regroup(const QString& number) {
    QString result = number;
    result.remove(QLatin1Char(' '));
    if (result.isEmpty() || result.at(0) != QLatin1Char('+'))
        return result;
    const qsizetype close = result.indexOf(QLatin1Char(')'));
    const qsizetype areaEnd = close < 0 ? 0 : close + 1;
    // The number and its extension fall into pairs each of its own: a pair never holds the dash
    // ("555-99" is "5 55-99"). The extension goes first, so the dash keeps its place.
    const auto pairUp = [&result](qsizetype from, qsizetype to) {
        // Working from the right keeps the positions still to come valid. Stopping above from puts
        // no blank before the first digit: "1234" becomes "12 34".
        for (qsizetype i = to - 2; i > from; i -= 2)
            result.insert(i, QLatin1Char(' '));
    };
    const qsizetype dash = result.indexOf(QLatin1Char('-'), areaEnd);
    if (dash >= 0)
        pairUp(dash + 1, result.size());
    pairUp(areaEnd, dash >= 0 ? dash : result.size());
    result.replace(QLatin1String(" - "), QLatin1String("-"));
    result.replace(QLatin1String(" -"), QLatin1String("-"));
    result.replace(QLatin1String("- "), QLatin1String("-"));
    result.replace(QLatin1String(" )"), QLatin1String(")"));
    result.replace(QLatin1String(")"), QLatin1String(") "));
    result.replace(QLatin1String("( "), QLatin1String("("));
    result.replace(QLatin1String("  "), QLatin1String(" "));
    return result.size() > kMaxLength ? number : result;
}

QString CountryPrefix(int dialCode, bool bracketForm) {
    // Italy gives "+39(0", which the zero check in Check lets through.
    QString prefix = QLatin1Char('+') + QString::number(dialCode) +
                     (dialCode == 39 ? QLatin1String("(0") : QLatin1String("("));
    if (!bracketForm)
        prefix.replace(QLatin1Char('('), QLatin1Char(' '));
    return prefix;
}

} // namespace PhoneNumber
