/*
 * Finds addresses by field criteria and replaces values in their fields. CountMatching asks the
 * database about one address at a time with the statement from CountSql. Rule brings typed texts
 * into stored form, and Replace carries such rules out: it checks the fields, narrows the numbers
 * with PoolMembers, then reads, matches, locks, reads again and writes each address. Apply matches
 * and replaces on records in memory through StoredText and SetStoredText, so nothing reaches the
 * database before Replace calls Modify.
 */
#include "filters/IOSuchenErsetzen.h"

#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "admin/RightsStrings.h"

#include "Clipboard.h"
#include "ExDatabase.h"
#include "Locale.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"

#include <QDateTime>
#include <QSet>

QString CIOSuchenErsetzen::CountSql(const CConditionContext& context, uint32_t tesNr,
                                    const QList<uint32_t>& fields, const QStringList& criteria,
                                    const QStringList& codes, CFilterCondition* refusal) {
    QString conditions;
    // The three lists belong together by position; entries beyond the shortest are ignored.
    const qsizetype count = std::min({fields.size(), criteria.size(), codes.size()});
    for (qsizetype i = 0; i < count; ++i) {
        // The criteria keep the case they were typed in: no case function.
        const CFilterCondition condition = FilterConditions::SearchCondition(
            context, int(fields.at(i)), criteria.at(i), codes.at(i), false);
        if (condition.Refused()) {
            if (refusal)
                *refusal = condition;
            return QString();
        }
        // Every condition brings its own trailing AND, so the fixed part of the where clause can
        // follow directly.
        conditions += condition.sql + QStringLiteral(" AND ");
    }
    // Without a criterion the statement would count any address of the pool; the empty text makes
    // CountMatching skip the address instead.
    if (conditions.isEmpty())
        return QString();
    // All three values go in with one arg call, so a "%2" typed in a criterion stays text. Chained
    // calls would take it for a place marker.
    QString sql =
        QStringLiteral("select count(ADRESSEN.tesnr) from ADRESSEN where %1"
                       "ADRESSEN.tesnr = %2 and ADRESSEN.tesnr in (select tesnr from "
                       "sammelpool where usernr = %3)")
            .arg(conditions, QString::number(tesNr), QString::number(context.login->UserNr));
    // The side tables join on the address number only when a criterion names them.
    for (const QString& table : {QStringLiteral("TESBANK"), QStringLiteral("TESKOMM")}) {
        if (!conditions.contains(table + QLatin1Char('.')))
            continue;
        sql.replace(QStringLiteral("from ADRESSEN"), QStringLiteral("from ADRESSEN, ") + table);
        // The replacement ends with the text it looked for, so the next table finds its place too.
        // With both tables the clause becomes "from ADRESSEN, TESKOMM, TESBANK", with one join
        // condition for each.
        sql.replace(QStringLiteral("ADRESSEN.tesnr in"),
                    QStringLiteral("ADRESSEN.tesnr = %1.tesnr and ADRESSEN.tesnr in").arg(table));
    }
    return sql;
}

void CIOSuchenErsetzen::CountMatching(const CLogIn& login, const QList<uint32_t>& tesNrs,
                                      const QList<uint32_t>& fields, const QStringList& criteria,
                                      const QStringList& codes, const QStringList& kinds,
                                      QList<uint32_t>& matching) {
    matching.clear();
    CConditionContext context;
    context.login = &login;
    context.kinds = kinds;
    context.datePicture = CServices::Locale().DateFormat();
    for (uint32_t tesNr : tesNrs) {
        CFilterCondition refusal;
        const QString sql = CountSql(context, tesNr, fields, criteria, codes, &refusal);
        if (refusal.Refused()) {
            // The same criteria refuse every address: say it once.
            if (m_pDB && m_pDB->m_pTexts)
                CServices::Messages().Show(refusal.RefusalText(*m_pDB->m_pTexts),
                                           MessageButtons::Ok, MessageIcon::Exclamation);
            return;
        }
        if (sql.isEmpty() || !m_pDB)
            continue;
        int32_t found = 0;
        // A failing statement is reported by the connection and counts as no match.
        const bool read = m_pDB->SQL_FetchLong(sql, &found);
        // Follows the fetch whatever its result, so a failing statement can be looked at as well.
        if (login.Debug == QLatin1String("1"))
            CServices::Clipboard().SetText(sql, true);
        if (read && found == 1)
            matching.append(tesNr);
    }
}

namespace IOSuchenErsetzenLocal {

// Two fields whose typed form differs from the stored number: a kind is typed by name and stored
// as its position, a level is stored one lower than typed.
constexpr int kKindField = 3, kLevelField = 4;
// Numbers per IN list of the pool test: short enough for every server's statement.
constexpr int kNumbersPerStatement = 500;

bool IsDateField(int field) {
    return field >= 45 && field <= 48;
}
// Amounts are typed with decimals and stored as whole hundredths.
bool IsAmountField(int field) {
    return field >= 49 && field <= 52;
}
bool IsYesNoField(int field) {
    return field >= 78 && field <= 80;
}

// The plain number of a text, apostrophes (thousands marks) aside; false when it is none.
bool ReadNumber(const QString& text, int32_t* value) {
    QString plain = text.trimmed();
    // "1'234" gives 1234; "12,5", an empty text and a number beyond 32 bits are refused.
    plain.remove(QLatin1Char('\''));
    bool ok = false;
    *value = plain.toInt(&ok);
    return ok;
}

// Whether a rule's field holds another value in the two records.
bool Differs(const CAdresse& a, const CAdresse& b, const QList<CErsetzenRegel>& rules) {
    // Compares the texts StoredText yields, so address codes that differ only in outer blanks
    // count as equal.
    for (const CErsetzenRegel& rule : rules) {
        QString before;
        QString after;
        CIOSuchenErsetzen::StoredText(a, rule.field, &before);
        CIOSuchenErsetzen::StoredText(b, rule.field, &after);
        if (before != after)
            return true;
    }
    return false;
}

} // namespace IOSuchenErsetzenLocal

bool CIOSuchenErsetzen::MayReplace(int field, const QString& usage, const QString& fieldRights) {
    using namespace AdressFieldCode;
    // Shuts out the address number, the audit columns, Variante and everything from the attributes
    // on, whatever the user's rights are.
    if (field <= TesNr || field >= FirstAttribute || field == Variante ||
        (field >= CreateUser && field <= ModifyDate))
        return false;
    if (!AdresseTextFieldOf(field) && !AdresseNumberFieldOf(field))
        return false;
    const QString code = usage.trimmed();
    // Replace passes "1" here, so for its rules only the field itself and the user's right decide.
    if (code != QLatin1String("1") && code != QLatin1String("k"))
        return false;
    return CRightsStrings::GetFieldRight(fieldRights, field) != CRightsStrings::FieldRight::Locked;
}

// Brings a typed text into the form StoredText yields, so that Apply can compare the two as plain
// strings. Both functions must therefore change together. False means the text cannot be read for
// this field, and *stored must not be used then.
bool CIOSuchenErsetzen::StoredForm(int field, const QString& text, const QStringList& kinds,
                                   const QString& datePicture, QString* stored) {
    namespace L = IOSuchenErsetzenLocal;
    const QString trimmed = text.trimmed();
    int32_t number = 0;
    if (field == L::kKindField) {
        // The position in the list is the stored number: with the kinds "A" and "B", a typed "b"
        // gives "1". Of two equal names the first wins.
        for (int i = 0; i < kinds.size(); ++i)
            if (kinds.at(i).compare(trimmed, Qt::CaseInsensitive) == 0) {
                *stored = QString::number(i);
                return true;
            }
        return false;
    }
    if (field == L::kLevelField) {
        // Typed levels run from 1 to 6, stored ones from 0 to 5: "3" gives "2".
        if (!L::ReadNumber(trimmed, &number) || number < 1 || number > 6)
            return false;
        *stored = QString::number(number - 1);
        return true;
    }
    if (L::IsDateField(field)) {
        // No date clears the field.
        *stored =
            trimmed.isEmpty() ? QString() : FilterConditions::ReadUserDate(trimmed, datePicture);
        // An empty text passes; a text for which ReadUserDate returns nothing is refused.
        return trimmed.isEmpty() || !stored->isEmpty();
    }
    if (L::IsAmountField(field)) {
        QString decimal = trimmed;
        decimal.remove(QLatin1Char('\''));
        // "1'234,56" becomes 1234.56 and is stored as "123456", while "1.234,56" ends up with two
        // points and is refused. The product is rounded because binary fractions can fall just
        // short: 0.29 times 100 is slightly below 29.
        decimal.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double amount = decimal.toDouble(&ok);
        if (!ok)
            return false;
        *stored = QString::number(qRound64(amount * 100.0));
        return true;
    }
    if (L::IsYesNoField(field)) {
        const QString answer = trimmed.toLower();
        if (answer == QLatin1String("j") || answer == QLatin1String("1"))
            *stored = QStringLiteral("1");
        else if (answer == QLatin1String("n") || answer == QLatin1String("0"))
            *stored = QStringLiteral("0");
        else
            return false;
        return true;
    }
    // Writing the number anew removes differences of spelling: "007" becomes "7", as StoredText
    // would give it.
    if (AdresseNumberFieldOf(field)) {
        if (!L::ReadNumber(trimmed, &number))
            return false;
        *stored = QString::number(number);
        return true;
    }
    // The address code is compared without the blanks that right-align a numeric one.
    *stored = field == AdressFieldCode::Adresse ? trimmed : text;
    return true;
}

CErsetzenRegel CIOSuchenErsetzen::Rule(int field, bool inside, const QString& search,
                                       const QString& replacement, const QStringList& kinds,
                                       const QString& datePicture) {
    CErsetzenRegel rule;
    rule.field = field;
    rule.inside = inside;
    // An unreadable text does not stop the rule from being built. Apply later treats an unreadable
    // search as no match and an unreadable replacement as a value that does not fit.
    rule.searchReads = StoredForm(field, search, kinds, datePicture, &rule.search);
    rule.replacementReads = StoredForm(field, replacement, kinds, datePicture, &rule.replacement);
    return rule;
}

bool CIOSuchenErsetzen::StoredText(const CAdresse& address, int field, QString* text) {
    if (const RecordNumberField<CAdresse>* number = AdresseNumberFieldOf(field)) {
        *text = QString::number(address.*(number->field));
        return true;
    }
    const RecordTextField<CAdresse>* column = AdresseTextFieldOf(field);
    if (!column)
        return false;
    *text = StripBlanked(address.*(column->field));
    // The same trimming as in StoredForm; SetStoredText passes the code through
    // CIOAdressen::StoredCode on its way back.
    if (field == AdressFieldCode::Adresse)
        *text = text->trimmed();
    return true;
}

bool CIOSuchenErsetzen::SetStoredText(CAdresse& address, int field, const QString& text) {
    if (const RecordNumberField<CAdresse>* number = AdresseNumberFieldOf(field)) {
        int32_t value = 0;
        // Also refuses what StoredForm let through but 32 bits cannot hold, such as an amount of
        // 30000000, stored as 3000000000.
        if (!IOSuchenErsetzenLocal::ReadNumber(text, &value))
            return false;
        address.*(number->field) = value;
        return true;
    }
    const RecordTextField<CAdresse>* column = AdresseTextFieldOf(field);
    if (!column)
        return false;
    const QString stored =
        field == AdressFieldCode::Adresse ? CIOAdressen::StoredCode(text.trimmed()) : text;
    // A text that is too long is refused, never cut, and the record keeps its former value.
    if (stored.size() > column->width)
        return false;
    address.*(column->field) = stored;
    return true;
}

bool CIOSuchenErsetzen::Apply(const CAdresse& address, const QList<CErsetzenRegel>& rules,
                              const std::function<bool(int, const CAdresse&)>& isProtected,
                              CAdresse* result, bool* fits) {
    *fits = true;
    // With no rules nothing below could fail, and every address would count as a match.
    if (rules.isEmpty())
        return false;
    // All rules must match the untouched address before any of them replaces; *result stays
    // unwritten when one does not.
    for (const CErsetzenRegel& rule : rules) {
        QString value;
        if (!StoredText(address, rule.field, &value))
            return false;
        // A field the user may not see cannot be compared for him: the privacy text must
        // never reach the column.
        if (isProtected && isProtected(rule.field, address))
            return false;
        if (!rule.searchReads)
            return false;
        // Number fields are compared whole even for an "inside" rule: a search for 1 does not hit
        // 12.
        const bool inside = rule.inside && AdresseTextFieldOf(rule.field);
        // Every text contains the empty one, so an empty search is refused inside a text. Compared
        // whole, it finds the empty fields.
        if (inside ? rule.search.isEmpty() || !value.contains(rule.search) : value != rule.search)
            return false;
    }
    *result = address;
    // Replacements build on each other: with "ab" and two inside rules on one field, a to x and b
    // to y, the first gives "xb" and the second "xy".
    for (const CErsetzenRegel& rule : rules) {
        QString value;
        StoredText(*result, rule.field, &value);
        if (rule.inside && AdresseTextFieldOf(rule.field))
            value.replace(rule.search, rule.replacement);
        else
            value = rule.replacement;
        // The answer stays true, since the address did match; the caller must look at fits before
        // it writes the result.
        if (!rule.replacementReads || !SetStoredText(*result, rule.field, value))
            *fits = false;
    }
    return true;
}

bool CIOSuchenErsetzen::PoolMembers(const CLogIn& login, const QList<uint32_t>& tesNrs,
                                    QList<uint32_t>* members) {
    members->clear();
    QSet<uint32_t> found;
    const QString visible = StripBlanked(login.DefaultWhere).trimmed();
    // 1200 numbers take three statements, of 500, 500 and 200.
    for (qsizetype start = 0; start < tesNrs.size();
         start += IOSuchenErsetzenLocal::kNumbersPerStatement) {
        QStringList numbers;
        for (uint32_t tesNr : tesNrs.mid(start, IOSuchenErsetzenLocal::kNumbersPerStatement))
            numbers << QString::number(tesNr);
        QString sql = QStringLiteral("select TESNR from ADRESSEN where TESNR in (%1) and TESNR in "
                                     "(select tesnr from sammelpool where usernr = %2)")
                          .arg(numbers.join(QLatin1Char(',')), QString::number(login.UserNr));
        // The parentheses keep an OR in the login's condition from bypassing the pool test.
        if (!visible.isEmpty())
            sql += QStringLiteral(" and (") + visible + QLatin1Char(')');
        if (!m_pDB->SQL_InitLongSet(sql))
            return false;
        int32_t tesNr = 0;
        while (m_pDB->SQL_FetchLongSet(&tesNr))
            found.insert(uint32_t(tesNr));
        m_pDB->SQL_CloseLongSet();
    }
    // Walks the given list, not the set, to keep the caller's order. The members are filled only
    // here, so a failed statement leaves them empty.
    for (uint32_t tesNr : tesNrs)
        if (found.contains(tesNr))
            members->append(tesNr);
    return true;
}

// False comes only from the checks before the loop, when no address has been changed yet. After
// that the answer is true, and the outcomes of the single addresses stand in the result.
bool CIOSuchenErsetzen::Replace(CLogIn* pLogIn, const QList<uint32_t>& tesNrs,
                                const QList<CErsetzenRegel>& rules,
                                const std::function<bool(int, const CAdresse&)>& isProtected,
                                CErsetzenErgebnis* result) {
    *result = CErsetzenErgebnis();
    if (!m_pDB || !pLogIn)
        return false;
    // The dialog offers no other field; a rule on the number, an audit column or a field
    // locked for the user refuses the whole run.
    for (const CErsetzenRegel& rule : rules)
        if (!MayReplace(rule.field, QStringLiteral("1"), pLogIn->Felder))
            return false;
    QList<uint32_t> members;
    if (!PoolMembers(*pLogIn, tesNrs, &members))
        return false;
    CIOAdressen addresses(m_pDB);
    CAdresse read;
    CAdresse changed;
    for (uint32_t tesNr : members) {
        bool fits = true;
        // An address that cannot be read or does not match is passed over without being counted.
        if (!addresses.Read(long(tesNr), &read) ||
            !Apply(read, rules, isProtected, &changed, &fits))
            continue;
        // Replacing a value by itself changes nothing and is not counted.
        if (fits && !IOSuchenErsetzenLocal::Differs(read, changed, rules))
            continue;
        // Also counts a replacement text that could not be read. Settled before the lock, as there
        // is nothing to write.
        if (!fits) {
            ++result->tooLong;
            continue;
        }
        // Asked before locking, so an address the user may not change is never held.
        if (!addresses.RightsAllowChange(pLogIn, read)) {
            ++result->refused;
            continue;
        }
        if (addresses.LockAdresseForUser(&read, pLogIn, true) != 1) {
            ++result->held;
            continue;
        }
        // Under the lock the address is read again: what was matched may have changed since.
        bool write = addresses.Read(long(tesNr), &read) &&
                     Apply(read, rules, isProtected, &changed, &fits) &&
                     IOSuchenErsetzenLocal::Differs(read, changed, rules);
        // The value may have outgrown its column only through a change made since the first
        // reading. An address that no longer matches is released uncounted.
        if (write && !fits) {
            ++result->tooLong;
            write = false;
        }
        if (write) {
            // The changed record was built from the second reading, so fields outside the rules
            // carry the values found under the lock.
            changed.SetModifyUser(pLogIn->GetVollerName());
            changed.SetModifyDate(
                QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
            if (addresses.Modify(changed, pLogIn) == 1)
                result->changed.append(int32_t(tesNr));
            else
                ++result->failed;
        }
        // Every path after a successful lock must reach this line; a continue in between would
        // leave the address locked.
        addresses.LockAdresseForUser(&read, pLogIn, false);
    }
    return true;
}
