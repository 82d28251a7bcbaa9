#pragma once
// Telephone and fax numbers of the communication page: the checks of the international form,
// its regrouping into pairs of digits, and the prefix a new number starts with. With the bracket
// form the area code stands in brackets ("+49 (89) 12345-678"), otherwise it is set off by a
// blank ("+49 89 12345-678").

#include <QList>
#include <QString>

namespace PhoneNumber {

// The messages that refuse a number, by their numbers in the text table.
enum Message {
    MsgPlusMissing = 259,
    MsgDashInAreaCode = 284,
    MsgOpeningBracketMissing = 308,
    MsgIllegalCharacters = 319,
    MsgAreaCodeWithZero = 320,
    MsgClosingBracketMissing = 322,
    MsgSeveralDashes = 497,
    MsgNoBrackets = 1064,
};

// The longest number an entry holds.
inline constexpr int kMaxLength = 150;

// The messages of every check the number fails, in the order they are shown; empty when it
// passes.
QList<int> Check(const QString& number, bool bracketForm);
// The digits behind the area code in pairs counted from the right, those of the extension apart,
// the separators closed up:
// "+49 (89) 12345-678" becomes "+49(89) 1 23 45-6 78". A number that does not begin with "+"
// only loses its blanks; one that would grow beyond kMaxLength stays as given.
QString Regroup(const QString& number);
// What a new number of a country starts with: "+49(" or "+49 "; Italy keeps the leading zero
// of its area codes ("+39(0").
QString CountryPrefix(int dialCode, bool bracketForm);

} // namespace PhoneNumber
