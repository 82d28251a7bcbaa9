#include "filters/FilterConditions.h"

#include "CaseFold.h"
#include "LogIn.h"
#include "TextTable.h"
#include "admin/IOFeldnamen.h"
#include "core/DbmsDialect.h"
#include "filters/AttrFilter.h"
#include "filters/BerFilter.h"
#include "filters/SuchFilter.h"

#include <QDate>
#include <QRegularExpression>
#include <array>

namespace {

constexpr int kFilterFields = 10;
constexpr int kAddressCodeWidth = 18; // ADRESSEN.ADRESSE holds its code right-aligned
constexpr int kAttrWidth = 250;       // flag characters per TESATTR column
constexpr int kFirstCommField = 201;
constexpr int kLastCommField = 225;
constexpr int kKindField = 3;
constexpr int kLevelField = 4;

bool IsDateField(int field) {
    return field >= 45 && field <= 48;
}

// A stored single blank is the records' empty text.
QString Unblank(const QString& text) {
    return text == QLatin1String(" ") ? QString() : text;
}

bool EscapeBackslash(const CConditionContext& context) {
    return context.login->EscapeBackslash != 0;
}

QString Quoted(const CConditionContext& context, const QString& text) {
    return QLatin1Char('\'') + SQLQuote(text, EscapeBackslash(context)) + QLatin1Char('\'');
}

CFilterCondition Built(const QString& sql) {
    CFilterCondition result;
    result.sql = sql;
    return result;
}

CFilterCondition NotANumber(int field, const QString& text) {
    CFilterCondition result;
    result.message = FilterConditions::kNotANumber;
    result.args = {text, QString::number(field)};
    return result;
}

// The text as a number for the SQL: apostrophes (thousands marks) and the LIKE wildcard go,
// "," reads as the decimal point. Empty when what is left is no plain number.
QString AsNumber(const CConditionContext& context, const QString& text) {
    QString number = text.trimmed();
    number.remove(QLatin1Char('\''));
    const QString wildcard = context.login->LikeWildcard;
    if (!wildcard.isEmpty())
        number.remove(wildcard);
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return plain.match(number).hasMatch() ? number : QString();
}

// The position of a kind name in the kind list, compared in the database's case; -1 if none.
int KindPosition(const CConditionContext& context, const QString& name) {
    const QString wanted = context.login->ToDBCase(name);
    for (int i = 0; i < context.kinds.size(); ++i) {
        if (context.login->ToDBCase(context.kinds.at(i)) == wanted)
            return i;
    }
    return -1;
}

QString AddressCode(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    return text.mid(start).rightJustified(kAddressCodeWidth, QLatin1Char(' '));
}

// The level as stored: one below the first character the user typed.
QString StoredLevel(const QString& text) {
    if (text.isEmpty())
        return QString();
    return QString(QChar(char16_t(text.at(0).unicode() - 1)));
}

QString CasePrefix(const CConditionContext& context) {
    return context.login->UpperFunc + QLatin1Char('(');
}

// The columns an "all fields" search on the field compares; only the field itself when it
// heads no group. Communication fields take the next 24 as far as there are any.
QList<int> GroupOf(int field) {
    switch (field) {
    case 5:
        return {5, 6, 7};
    case 19:
        return {19, 65};
    case 20:
        return {20, 66};
    case 27:
        return {27, 33, 35};
    case 29:
        return {29, 34, 36};
    default:
        break;
    }
    QList<int> group;
    if (field >= kFirstCommField && field <= kLastCommField) {
        for (int f = field; f <= std::min(field + 24, kLastCommField); ++f)
            group.append(f);
    }
    return group;
}

// The yyyyMMdd form of a partial date d.m.y typed with zeros for the parts that do not matter:
// a LIKE pattern with "_" for them.
QString PartialDatePattern(const QString& text) {
    QString date = text.size() == 10 ? text : QStringLiteral("00.00.0000");
    date.replace(QLatin1String("00."), QLatin1String("__."));
    date.replace(QLatin1String("0000"), QLatin1String("____"));
    return date.mid(6, 4) + date.mid(3, 2) + date.mid(0, 2);
}

} // namespace

QString CFilterCondition::RefusalText(CTextTable& texts) const {
    if (!Refused())
        return QString();
    return CTextTable::Format(texts.GetMsgText(message), args);
}

namespace FilterConditions {

// A text comparison (or the case function or a collation) on a number column fails on
// PostgreSQL.
bool IsNumberField(int field) {
    switch (field) {
    case 1:
    case kKindField:
    case kLevelField:
    case 49:
    case 50:
    case 51:
    case 52:
    case 54:
    case 55:
    case 78:
    case 79:
    case 80:
        return true;
    default:
        return false;
    }
}

QString ReadUserDate(const QString& text, const QString& datePicture) {
    const QString trimmed = text.trimmed();
    QStringList pictures;
    if (!datePicture.isEmpty())
        pictures << datePicture;
    pictures << QStringLiteral("d.M.yyyy");
    for (const QString& picture : pictures) {
        const QDate date = QDate::fromString(trimmed, picture);
        if (date.isValid())
            return date.toString(QStringLiteral("yyyyMMdd"));
    }
    return QString();
}

CFilterCondition FieldRange(const CConditionContext& context, int field, const QString& lower,
                            const QString& upper) {
    if (field <= 0)
        return {};
    const CLogIn& login = *context.login;
    const QString column = CIOFeldnamen::FieldColumnName(field);
    QString from = login.ToDBCase(Unblank(lower));
    QString to = login.ToDBCase(Unblank(upper));

    if (field == 2) {
        from = AddressCode(from);
        to = AddressCode(to);
    } else if (field == kKindField) {
        const int fromPosition = KindPosition(context, from);
        const int toPosition = KindPosition(context, to);
        // A kind not in the list: from behind the last kind, up to the highest kind number.
        from = QString::number(fromPosition >= 0 ? fromPosition : int(context.kinds.size()));
        to = QString::number(toPosition >= 0 ? toPosition : 255);
    } else if (field == kLevelField) {
        from = StoredLevel(from);
        to = StoredLevel(to);
    } else if (IsDateField(field)) {
        const QString fromDate = ReadUserDate(from, context.datePicture);
        const QString toDate = ReadUserDate(to, context.datePicture);
        if (!fromDate.isEmpty())
            from = fromDate;
        if (!toDate.isEmpty())
            to = toDate;
    }

    // An upper bound "MAI*" is a prefix: below "MAJ" (and "MÜ*" below "MV", in German order).
    QString upperOperator = QStringLiteral("<=");
    if (to.size() > 1 && to.endsWith(QLatin1Char('*'))) {
        to = GermanPrefixEnd(to.chopped(1));
        upperOperator = QStringLiteral("<");
    }

    const bool number = IsNumberField(field);
    const CDbmsDialect* dialect = CDbmsDialect::Find(login.DBMS.toUpper());
    const QString compared =
        number
            ? column
            : CDbmsDialect::GermanOrder(dialect, CasePrefix(context) + column + QLatin1Char(')'));
    if (from.isEmpty() && to.isEmpty() && upperOperator == QLatin1String("<=")) {
        // Oracle stores the empty text as NULL.
        if (dialect && QLatin1String(dialect->name) == QLatin1String("ORACLE"))
            return Built(compared + QStringLiteral(" IS NULL"));
    }

    QString fromSql;
    QString toSql;
    if (number) {
        fromSql = AsNumber(context, from);
        if (fromSql.isEmpty())
            return NotANumber(field, Unblank(lower));
        toSql = AsNumber(context, to);
        if (toSql.isEmpty())
            return NotANumber(field, Unblank(upper));
    } else {
        fromSql = Quoted(context, from);
        toSql = Quoted(context, to);
    }
    return Built(
        QStringLiteral("%1 >= %2 AND %1 %3 %4").arg(compared, fromSql, upperOperator, toSql));
}

// The field numbers of a range or search filter.
template <class Filter> std::array<int32_t, kFilterFields> FieldNumbers(const Filter& f) {
    return {f.FELDNR1, f.FELDNR2, f.FELDNR3, f.FELDNR4, f.FELDNR5,
            f.FELDNR6, f.FELDNR7, f.FELDNR8, f.FELDNR9, f.FELDNR10};
}

// The conditions of the used fields joined by AND in one pair of parentheses; the first
// refusal refuses the whole filter.
template <class Make>
CFilterCondition AllFields(const std::array<int32_t, kFilterFields>& fields, Make make) {
    QStringList parts;
    for (int i = 0; i < kFilterFields; ++i) {
        if (fields[i] <= 0)
            continue;
        CFilterCondition part = make(i, fields[i]);
        if (part.Refused())
            return part;
        parts << part.sql;
    }
    if (parts.isEmpty())
        return {};
    return Built(QLatin1Char('(') + parts.join(QStringLiteral(" AND ")) + QLatin1Char(')'));
}

CFilterCondition RangeWhere(const CConditionContext& context, const CBerFilter& filter) {
    const std::array<const QString*, kFilterFields> lowers = {
        &filter.VON1, &filter.VON2, &filter.VON3, &filter.VON4, &filter.VON5,
        &filter.VON6, &filter.VON7, &filter.VON8, &filter.VON9, &filter.VON10};
    const std::array<const QString*, kFilterFields> uppers = {
        &filter.BIS1, &filter.BIS2, &filter.BIS3, &filter.BIS4, &filter.BIS5,
        &filter.BIS6, &filter.BIS7, &filter.BIS8, &filter.BIS9, &filter.BIS10};
    return AllFields(FieldNumbers(filter), [&](int i, int field) {
        return FieldRange(context, field, *lowers[i], *uppers[i]);
    });
}

CFilterCondition SearchCondition(const CConditionContext& context, int field,
                                 const QString& criterion, const QString& code, bool caseFunction) {
    if (field <= 0)
        return {};
    const CLogIn& login = *context.login;
    const QString column = CIOFeldnamen::FieldColumnName(field);
    const bool equality = code == QLatin1String("S") || code == QLatin1String("L");
    QString text = Unblank(criterion);
    QString prefix;
    QString suffix;
    if (caseFunction) {
        text = login.ToDBCase(text);
        prefix = CasePrefix(context);
        suffix = QStringLiteral(") ");
    }
    const QString wildcard = login.LikeWildcard;

    if (field == kKindField) {
        const int position = KindPosition(context, text);
        // An unknown kind compares behind the last kind number, so that nothing matches.
        if (position < 0)
            return Built(
                QStringLiteral("%1 >= %2").arg(column, QString::number(context.kinds.size())));
        return Built(QStringLiteral("%1 = %2").arg(column, QString::number(position)));
    }
    if (IsNumberField(field)) {
        // The stored level is one below the typed one; no level typed reads as the lowest, 6.
        const QString typed =
            field == kLevelField ? StoredLevel(text.isEmpty() ? QStringLiteral("6") : text) : text;
        const QString number = AsNumber(context, typed);
        if (number.isEmpty())
            return NotANumber(field, Unblank(criterion));
        // Always an equality: without its wildcards a LIKE on a number is one, and PostgreSQL
        // has no LIKE on numbers.
        return Built(QStringLiteral("%1 = %2").arg(column, number));
    }

    QString value;
    if (field == 2) {
        value = AddressCode(text);
    } else if (IsDateField(field)) {
        value = ReadUserDate(text, context.datePicture);
        if (value.isEmpty())
            value = PartialDatePattern(text);
    } else {
        value = wildcard + text + wildcard;
    }
    const QString op = equality ? QStringLiteral("=") : QStringLiteral("like");
    if (equality && !wildcard.isEmpty())
        value.remove(wildcard);

    const QList<int> group = GroupOf(field);
    if (code == QLatin1String("A") && !group.isEmpty()) {
        const QString between = caseFunction ? suffix : QStringLiteral(" ");
        QStringList comparisons;
        for (int member : group)
            comparisons << prefix + CIOFeldnamen::FieldColumnName(member) + between + op +
                               QLatin1Char(' ') + Quoted(context, value);
        return Built(QLatin1Char('(') + comparisons.join(QStringLiteral(" OR ")) +
                     QLatin1Char(')'));
    }
    if (code == QLatin1String("S") && !login.SoundexFunc.isEmpty())
        return Built(QStringLiteral("%1(%2) = %1(%3)")
                         .arg(login.SoundexFunc, column, Quoted(context, value)));
    // The case suffix stands at the first blank: two blanks before the operator.
    return Built(prefix + column + suffix + QLatin1Char(' ') + op + QLatin1Char(' ') +
                 Quoted(context, value));
}

CFilterCondition SearchWhere(const CConditionContext& context, const CSuchFilter& filter) {
    const std::array<const QString*, kFilterFields> criteria = {
        &filter.KRIT1, &filter.KRIT2, &filter.KRIT3, &filter.KRIT4, &filter.KRIT5,
        &filter.KRIT6, &filter.KRIT7, &filter.KRIT8, &filter.KRIT9, &filter.KRIT10};
    const std::array<const QString*, kFilterFields> codes = {
        &filter.WIE1, &filter.WIE2, &filter.WIE3, &filter.WIE4, &filter.WIE5,
        &filter.WIE6, &filter.WIE7, &filter.WIE8, &filter.WIE9, &filter.WIE10};
    return AllFields(FieldNumbers(filter), [&](int i, int field) {
        return SearchCondition(context, field, *criteria[i], *codes[i]);
    });
}

QString AttrWhere(const CLogIn& login, const CAttrFilter& filter) {
    const QString wildcard = login.LikeWildcard;
    const std::array<QString, 2> flags = {filter.ATTRNR1.left(kAttrWidth),
                                          filter.ATTRNR2.left(kAttrWidth)};

    // All flagged attributes in one pattern per column, cut behind the last flag. An address
    // lacks the whole group when it lacks the group's part of either column.
    auto allOf = [&](QChar flag, const QString& like, const QString& joint) {
        QStringList columns;
        for (int c = 0; c < 2; ++c) {
            const qsizetype last = flags[c].lastIndexOf(flag);
            if (last < 0)
                continue;
            QString mask(kAttrWidth, QLatin1Char('_'));
            for (qsizetype i = 0; i <= last; ++i) {
                if (flags[c].at(i) == flag)
                    mask[i] = QLatin1Char('1');
            }
            mask = last + 1 < kAttrWidth ? mask.left(last + 1) + wildcard : mask;
            columns << QStringLiteral("ATTRNR%1 %2 '%3'").arg(QString::number(c + 1), like, mask);
        }
        return columns.isEmpty() ? QString()
                                 : QLatin1Char('(') + columns.join(joint) + QLatin1Char(')');
    };
    // One pattern per flagged attribute.
    auto eachOf = [&](QChar flag, const QString& like, const QString& joint) {
        QStringList tests;
        for (int c = 0; c < 2; ++c) {
            for (qsizetype i = 0; i < flags[c].size(); ++i) {
                if (flags[c].at(i) == flag)
                    tests << QStringLiteral("ATTRNR%1 %2 '%3'")
                                 .arg(QString::number(c + 1), like,
                                      QString(i, QLatin1Char('_')) + QLatin1Char('1') + wildcard);
            }
        }
        return tests.isEmpty() ? QString()
                               : QLatin1Char('(') + tests.join(joint) + QLatin1Char(')');
    };

    const QChar with = QLatin1Char('1');
    const QChar without = QLatin1Char('2');
    const QString like = QStringLiteral("LIKE");
    const QString notLike = QStringLiteral("NOT LIKE");
    const QStringList candidates = {
        filter.ANDMIT == 1 ? allOf(with, like, QStringLiteral(" AND ")) : QString(),
        filter.ANDOHNE == 1 ? allOf(without, notLike, QStringLiteral(" OR ")) : QString(),
        filter.ANDMIT != 1 ? eachOf(with, like, QStringLiteral(" OR ")) : QString(),
        filter.ANDOHNE != 1 ? eachOf(without, notLike, QStringLiteral(" AND ")) : QString(),
    };
    QStringList parts;
    for (const QString& part : candidates) {
        if (!part.isEmpty())
            parts << part;
    }
    if (parts.isEmpty())
        return QString();
    return QLatin1Char('(') + parts.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

} // namespace FilterConditions
