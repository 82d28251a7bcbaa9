#pragma once
// The SQL conditions of single range, search and attribute filters on the address tables
// (ADRESSEN, TESBANK, TESKOMM; TESATTR for attributes). Plain functions of the filter, the
// logon's dialect facts, the kind list and the user's date picture: nothing here touches a
// database, so the table classes and the evaluation statement only call them.
//
// Every text of a filter reaches the SQL inside a literal (SQLQuote by the logon's backslash
// rule). A criterion on a number column goes in unquoted, so it must read as a number (digits,
// one sign in front, one decimal separator); anything else refuses the whole condition with a
// message instead of building it.

#include <QString>
#include <QStringList>

class CAttrFilter;
class CBerFilter;
class CLogIn;
class CSuchFilter;
class CTextTable;

// What a builder reads besides the filter.
struct CConditionContext {
    const CLogIn* login = nullptr; // DBMS, UpperFunc, LikeWildcard, SoundexFunc, EscapeBackslash
    QStringList kinds;             // the address-kind names in the order of their numbers
    QString datePicture;           // the user's short date picture ("dd.MM.yyyy")
};

// A built condition, or the reason it was refused (message number and its %s/%d in order).
struct CFilterCondition {
    QString sql; // empty when nothing is used or the condition was refused
    int message = 0;
    QStringList args;

    bool Refused() const { return message != 0; }
    // The refusal in the table's current language; empty when nothing was refused.
    QString RefusalText(CTextTable& texts) const;
};

namespace FilterConditions {

// Message: a criterion on a number field that is no number.
constexpr int kNotANumber = 1075;

// "(" + the conditions of the used fields joined by " AND " + ")"; empty when none is used.
CFilterCondition RangeWhere(const CConditionContext& context, const CBerFilter& filter);
CFilterCondition FieldRange(const CConditionContext& context, int field, const QString& lower,
                            const QString& upper);

CFilterCondition SearchWhere(const CConditionContext& context, const CSuchFilter& filter);
// The condition of one search criterion; with caseFunction off the criterion keeps its case.
CFilterCondition SearchCondition(const CConditionContext& context, int field,
                                 const QString& criterion, const QString& code,
                                 bool caseFunction = true);

// The condition on TESATTR.ATTRNR1/ATTRNR2 (columns named without the table); empty when no
// flag is set. It reads no text of the user, so it is never refused.
QString AttrWhere(const CLogIn& login, const CAttrFilter& filter);

// Whether the field is a column of a number type (the address number, kind, level, discounts,
// terms, STATUS, LOKAL, PRIVAT): its bounds and criteria stand unquoted, and it is compared and
// sorted without case function or collation.
bool IsNumberField(int field);

// The text of a date criterion as yyyyMMdd when it reads as a date in the user's picture or in
// d.M.yyyy; empty otherwise.
QString ReadUserDate(const QString& text, const QString& datePicture);

} // namespace FilterConditions
