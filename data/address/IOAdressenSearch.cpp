/*
 * Finds addresses in the ADRESSEN table: by code, as variants sharing a code, as likely
 * duplicates, by a LIKE search, and as a phone list for TAPI. It also proposes a free code for a
 * new address. Most methods build their SQL as text, and where a login is given, its DefaultWhere
 * is added as a bracketed condition that limits the rows to what that user may see. Rows are then
 * read either through a bound statement, with m_nRetCode keeping the last result, or through the
 * fetch helpers of the connection. StoredCode and the pattern handling in BuildLikeSearch matter
 * to the rest, because codes and search texts have to be brought into the stored form before they
 * are compared.
 */
#include "address/IOAdressen.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "core/BoundStatement.h"
#include "lookup/IOKommMedien.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <sqlext.h>

namespace {

// Case mapping one character at a time, as the servers' UPPER and LOWER do: "ß" stays one
// character instead of becoming "SS".
QString CharwiseCase(const QString& text, bool lower) {
    QString result = text;
    for (QChar& c : result)
        c = lower ? c.toLower() : c.toUpper();
    return result;
}

// The condition in lower case but the literals compared with the address code: codes are
// stored as typed, so lowering them would miss every code with a capital.
QString LowerCaseKeepingCodeLiterals(const QString& condition) {
    // For example, ADRESSE = 'Ab' and NAME = 'Ab' becomes adresse = 'Ab' and name = 'ab': only the
    // literal behind the code column keeps its capitals.
    QString result;
    result.reserve(condition.size());
    // Matched against the output built so far, so the pattern ends at the opening quote. The
    // leading class rejects a longer column name ending in ADRESSE and a qualifier other than
    // ADRESSEN. A code column wrapped in a function, as in LOWER(ADRESSE) = 'Ab', does not match
    // either, and its literal is lowered.
    static const QRegularExpression codeColumn(
        QStringLiteral("(^|[^A-Za-z0-9_.])(ADRESSEN\\.)?ADRESSE\\s*=\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    for (qsizetype i = 0; i < condition.size(); ++i) {
        const QChar c = condition.at(i);
        if (c != QLatin1Char('\'')) {
            result += c.toLower();
            continue;
        }
        // Decided before the quote is appended, because the pattern expects the equals sign and
        // blanks at the very end.
        const bool keep = codeColumn.match(result).hasMatch();
        result += c;
        // The literal up to its closing quote; a doubled quote stays inside it.
        for (++i; i < condition.size(); ++i) {
            const QChar d = condition.at(i);
            if (d == QLatin1Char('\'')) {
                // In 'O''Neil' the two inner quotes are copied as a pair and skipped together;
                // taken singly, the first would end the literal and the rest would be treated as
                // SQL text.
                if (i + 1 < condition.size() && condition.at(i + 1) == QLatin1Char('\'')) {
                    result += QStringLiteral("''");
                    ++i;
                    continue;
                }
                result += d;
                break;
            }
            result += keep ? d : d.toLower();
        }
    }
    return result;
}

// The round trip through the number admits only the plain spelling: "42" passes, while "007" comes
// back as "7" and "+5" as "5", so both count as text. Digits too many for 64 bits fail the
// conversion and are text as well.
bool IsNumericCode(const QString& code) {
    bool ok = false;
    const qlonglong value = code.toLongLong(&ok);
    return ok && QString::number(value) == code;
}

// The value of the leading digits after leading blanks; 0 when there are none.
qlonglong LeadingNumber(const QString& text) {
    // "  12a3" gives 12. The limit of 18 digits keeps the value inside a qlonglong, which cannot
    // hold every number of 19 digits.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && end < 18 && trimmed.at(end).isDigit())
        ++end;
    return end == 0 ? 0 : trimmed.left(end).toLongLong();
}

} // namespace

// Numeric codes are kept right-aligned, filled with blanks to CodeWidth, so a lookup with the bare
// digits has to pass through here first. Other codes come back exactly as given, outer blanks
// included.
QString CIOAdressen::StoredCode(const QString& code) {
    const QString trimmed = code.trimmed();
    return IsNumericCode(trimmed) ? trimmed.rightJustified(CodeWidth, QLatin1Char(' ')) : code;
}

// Tells a failed query (false) from an empty table (true with 0), which MaxTesNr folds into one 0.
bool CIOAdressen::FetchMaxTesNr(int32_t* pMax) {
    *pMax = 0;
    CBoundStatement statement(m_pDB);
    m_szSQL = QStringLiteral("select max(TESNR) from ADRESSEN");
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOAdressen::MaxTesNr"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return false;
    statement.BindInt(pMax);
    m_nRetCode = statement.Fetch();
    // No address: max gives NULL, read as 0.
    return SQL_SUCCEEDED(m_nRetCode) || m_nRetCode == SQL_NO_DATA;
}

int CIOAdressen::MaxTesNr() {
    int32_t max = 0;
    return FetchMaxTesNr(&max) && max > 0 ? max : 0;
}

// The key is compared just as it is passed, so a numeric code must already be padded, as
// FindNewAdresse does it.
bool CIOAdressen::CodeTaken(const QString& key, bool* pTaken) {
    int32_t tesNr = 0;
    *pTaken = m_pDB->SQL_FetchLong(
        QStringLiteral("select TESNR from ADRESSEN where ADRESSE = %1").arg(m_pDB->Literal(key)),
        &tesNr);
    return true;
}

int CIOAdressen::FindVisibleByCode(const CLogIn& login, const QString& code) {
    QString condition = QStringLiteral("Adresse = '%1'").arg(m_pDB->Quote(code));
    const QString visible = StripBlanked(login.DefaultWhere).trimmed();
    // The brackets keep an OR inside the user's restriction from reaching past it: A or B becomes
    // (A or B) AND Adresse = 'X'.
    if (!visible.isEmpty())
        condition = QLatin1Char('(') + visible + QStringLiteral(") AND ") + condition;
    m_szSQL = QStringLiteral("select TESNR, ADRESSE from ADRESSEN where ") + condition;
    // DefaultOrder is appended behind a single blank, so it has to bring its own ORDER BY words.
    const QString order = StripBlanked(login.DefaultOrder).trimmed();
    if (!order.isEmpty())
        m_szSQL += QLatin1Char(' ') + order;
    int32_t found = 0;
    return m_pDB->SQL_FetchLong(m_szSQL, &found) && found > 0 ? found : 0;
}

// Takes the proposal if it is wanted and free, otherwise counts upwards from the code of the
// address with the highest TESNR until a number is not taken. The code is returned without its
// padding, so it must go through StoredCode again before it is compared with stored ones.
QString CIOAdressen::FindNewAdresse(const QString& proposal, bool tryProposal) {
    const QString trimmed = proposal.trimmed();
    bool taken = true;
    if (!trimmed.isEmpty() && tryProposal) {
        CodeTaken(IsNumericCode(trimmed) ? StoredCode(trimmed) : proposal, &taken);
        if (!taken)
            return trimmed;
    }
    // Start value for an empty table: blanks and a 1, from which LeadingNumber makes 1.
    QString newest = QString(CodeWidth - 1, QLatin1Char(' ')) + QLatin1Char('1');
    int32_t count = 0;
    if (m_pDB->SQL_FetchLong(QStringLiteral("select count(TESNR) from ADRESSEN"), &count) &&
        count > 0) {
        QString code;
        if (m_pDB->SQL_FetchString(
                QStringLiteral("select ADRESSE from ADRESSEN order by TESNR DESC"), &code))
            newest = code;
    }
    // The newest address's own number is the first one tried; with 41 as the newest code, 41 is
    // found taken and 42 comes next.
    qlonglong n = LeadingNumber(newest);
    QElapsedTimer timer;
    timer.start();
    bool jumped = false;
    QString key;
    do {
        // A long run of taken codes: go on once from behind the highest numeric code.
        if (!jumped && timer.elapsed() > 2000) {
            jumped = true;
            QString highest;
            m_pDB->SQL_FetchString(
                QStringLiteral("select ADRESSE from ADRESSEN order by ADRESSE DESC"), &highest);
            const qlonglong value = LeadingNumber(highest);
            // A highest code of 1234 continues at 1235. In text order a code starting with a
            // letter may come out on top; it has no leading number, and the count then goes on
            // from 100. The jumped flag keeps this from being repeated, which would set the count
            // back to the same place each time.
            n = value == 0 ? 100 : value + 1;
        }
        key = QString::number(n).rightJustified(CodeWidth, QLatin1Char(' '));
        ++n;
        CodeTaken(key, &taken);
    } while (taken);
    return key.trimmed();
}

int CIOAdressen::FindOrgTesNr(const QString& code) {
    // Sorted by VARIANTE, so the single fetch below gets the address with the lowest variant
    // number among those sharing the code.
    m_szSQL = QStringLiteral("select TESNR, VARIANTE from ADRESSEN where ADRESSE = %1 order by "
                             "VARIANTE")
                  .arg(m_pDB->Literal(StoredCode(code)));
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOAdressen::FindOrgTesNr"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return 0;
    int32_t tesNr = 0;
    int32_t variant = 0;
    statement.BindInt(&tesNr);
    statement.BindInt(&variant);
    m_nRetCode = statement.Fetch();
    return SQL_SUCCEEDED(m_nRetCode) ? tesNr : 0;
}

void CIOAdressen::ListVarianten(CLogIn* pLogIn, const CAdresse& adresse, QList<uint32_t>* numbers,
                                QStringList* pNames) {
    if (pNames) {
        pNames->clear();
        pNames->append(StripBlanked(adresse.NAME));
    }
    numbers->clear();
    // The first entry stands for the address passed in, with 0 in place of its number, and pNames
    // starts with its name. Both lists grow together, so an index is valid in either; if the query
    // fails, only this entry remains.
    numbers->append(0);
    m_szSQL =
        QStringLiteral("SELECT TESNR, VARIANTE, NAME, VORNAME FROM ADRESSEN WHERE ADRESSE = "
                       "%1 and TESNR <> %2")
            .arg(m_pDB->Literal(StripBlanked(adresse.ADRESSE)), QString::number(adresse.TESNR));
    const QString visible = StripBlanked(pLogIn->DefaultWhere);
    if (!visible.isEmpty())
        m_szSQL += QStringLiteral(" and (") + visible + QLatin1Char(')');
    m_szSQL += QStringLiteral(" order by NAME");
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOAdressen::ListVarianten"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return;
    int32_t tesNr = 0;
    int32_t variant = 0;
    QString name;
    QString firstName;
    statement.BindInt(&tesNr);
    statement.BindInt(&variant);
    statement.BindText(&name, CAdresse::NAMEWidth);
    statement.BindText(&firstName, CAdresse::VORNAMEWidth);
    while ((m_nRetCode = statement.Fetch()) == SQL_SUCCESS) {
        if (pNames) {
            StripBlank(name);
            StripBlank(firstName);
            // The substitute text is used only when both parts are empty; a missing last name
            // alone gives ", Eva".
            pNames->append(name.isEmpty() && firstName.isEmpty()
                               ? Message(758)
                               : name + QStringLiteral(", ") + firstName);
        }
        numbers->append(uint32_t(tesNr));
    }
}

// Kind 1 also compares the town, 2 the company and 3 the street; another value compares the names
// alone. The parts are joined only by AND, so callers may append further AND conditions without
// brackets. The address's own number is excluded, or a stored address would be its own duplicate.
QString CIOAdressen::DuplicateCondition(const CAdresse& adresse, int kind) const {
    QString condition = QStringLiteral("VORNAME = %1 and NAME = %2")
                            .arg(m_pDB->Literal(StripBlanked(adresse.VORNAME)),
                                 m_pDB->Literal(StripBlanked(adresse.NAME)));
    if (kind == 1)
        condition += QStringLiteral(" and ORT = ") + m_pDB->Literal(StripBlanked(adresse.ORT));
    else if (kind == 2)
        condition += QStringLiteral(" and FIRMA = ") + m_pDB->Literal(StripBlanked(adresse.FIRMA));
    else if (kind == 3)
        condition +=
            QStringLiteral(" and STRASSE = ") + m_pDB->Literal(StripBlanked(adresse.STRASSE));
    return condition + QStringLiteral(" and TESNR <> ") + QString::number(adresse.TESNR);
}

int CIOAdressen::CountDuplicates(const CAdresse& adresse, int kind, const CLogIn* pVisibleTo) {
    // Without any name the condition would match all other nameless addresses, so nothing is
    // counted. One of the two names is enough to search.
    if (StripBlanked(adresse.VORNAME).isEmpty() && StripBlanked(adresse.NAME).isEmpty())
        return 0;
    // Without a user every address counts, also those outside anyone's visibility.
    m_szSQL = QStringLiteral("select count(TESNR) from ADRESSEN where ") +
              DuplicateCondition(adresse, kind);
    const QString visible = pVisibleTo ? StripBlanked(pVisibleTo->DefaultWhere) : QString();
    if (!visible.isEmpty())
        m_szSQL += QStringLiteral(" and (") + visible + QLatin1Char(')');
    int32_t count = 0;
    return m_pDB->SQL_FetchLong(m_szSQL, &count) ? count : 0;
}

int CIOAdressen::CheckUp(CLogIn* pLogIn, const CAdresse& adresse, int kind,
                         QList<uint32_t>* numbers, QStringList* texts) {
    numbers->clear();
    texts->clear();
    // SQL_NO_DATA is also what a list read to its end returns, so the result is told by the size
    // of numbers and not by this code.
    if (StripBlanked(adresse.VORNAME).isEmpty() && StripBlanked(adresse.NAME).isEmpty())
        return m_nRetCode = SQL_NO_DATA;
    m_szSQL = QStringLiteral("select TESNR, ADRESSE, FIRMA, VORNAME, NAME from ADRESSEN where ") +
              DuplicateCondition(adresse, kind);
    const QString visible = StripBlanked(pLogIn->DefaultWhere);
    if (!visible.isEmpty())
        m_szSQL += QStringLiteral(" and (") + visible + QLatin1Char(')');
    m_szSQL += QStringLiteral(" order by ADRESSE");
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOAdressen::CheckUp"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    // Only the first column is bound; the texts are filled with empty strings to keep both lists
    // the same length.
    int32_t tesNr = 0;
    statement.BindInt(&tesNr);
    while ((m_nRetCode = statement.Fetch()) == SQL_SUCCESS) {
        numbers->append(uint32_t(tesNr));
        texts->append(QString()); // the caller reads each address itself
    }
    return m_nRetCode;
}

int CIOAdressen::BuildLikeSearch(CLogIn* pLogIn, const QString& text, const QStringList& columns,
                                 const QString& extra, QList<uint32_t>* numbers, QString* pCount,
                                 QString* pSql) {
    // A backslash is searched for as itself: it escapes in LIKE patterns of some servers, so
    // every pattern names it as the escape character and the text doubles it.
    QString pattern = CharwiseCase(text, false);
    // Done before the wildcards are added, so that only the user's text is doubled: a\b is
    // searched as A\\B between the wildcards.
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    const QString wildcard = StripBlanked(pLogIn->LikeWildcard).isEmpty()
                                 ? QStringLiteral("%")
                                 : StripBlanked(pLogIn->LikeWildcard);
    const QString literal = m_pDB->Literal(wildcard + pattern + wildcard);
    const QString escape = m_pDB->Literal(QStringLiteral("\\"));
    QStringList parts;
    // All four values go into one arg call, which replaces them in a single pass. Chained calls
    // would read a search text starting with a digit, as in '%1ST%', as a placeholder. With UPPER
    // and the text ab, a column gives UPPER(NAME) like '%AB%' followed by its escape clause.
    for (const QString& column : columns)
        parts << QStringLiteral("%1(%2) like %3 escape %4")
                     .arg(StripBlanked(pLogIn->UpperFunc), column, literal, escape);
    return CountLikeSearch(pLogIn,
                           QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                           extra, numbers, pCount, pSql);
}

// Counts the hits twice, without and with the user's restriction and the extra condition, and then
// reads the restricted numbers. pCount shows both, so "12/40" means 12 of 40 hits are shown. The
// condition is appended behind an AND, so one containing OR must arrive in brackets, as
// BuildLikeSearch sends it. Failure gives -1, which differs from 0 for no hits.
int CIOAdressen::CountLikeSearch(CLogIn* pLogIn, const QString& condition, const QString& extra,
                                 QList<uint32_t>* numbers, QString* pCount, QString* pSql) {
    // Nothing to search for: no count and no list.
    if (condition.trimmed().isEmpty())
        return -1;
    const QString dbms = StripBlanked(pLogIn->DBMS).toUpper();
    const QString caseFunction = StripBlanked(pLogIn->UpperFunc);
    // Where the configured function lowers the column, the upper-case pattern from BuildLikeSearch
    // could not match, so the condition is lowered too. This happens before the restriction and
    // the extra condition are added, which keep their spelling.
    QString d = condition;
    if ((dbms == QLatin1String("SQLBASE") && caseFunction == QLatin1String("@LOWER")) ||
        (dbms == QLatin1String("POSTGRESQL") && caseFunction == QLatin1String("LOWER")))
        d = LowerCaseKeepingCodeLiterals(d);
    // Both companion tables are joined because the condition may name their columns; an address
    // lacking a row in either is neither counted nor listed.
    const QString from = QStringLiteral("from ADRESSEN, TESBANK, TESKOMM where (ADRESSEN.TESNR = "
                                        "TESBANK.TESNR and ADRESSEN.TESNR = TESKOMM.TESNR) and ");
    int32_t total = 0;
    if (!m_pDB->SQL_FetchLong(QStringLiteral("select count(ADRESSEN.TESNR) ") + from + d, &total))
        return -1;
    const QString visible = StripBlanked(pLogIn->DefaultWhere);
    int32_t shown = total;
    if (!visible.isEmpty() || !extra.isEmpty()) {
        if (!visible.isEmpty())
            d = QLatin1Char('(') + visible + QStringLiteral(") AND ") + d;
        if (!extra.isEmpty())
            d = QLatin1Char('(') + extra + QStringLiteral(") AND ") + d;
        if (!m_pDB->SQL_FetchLong(QStringLiteral("select count(ADRESSEN.TESNR) ") + from + d,
                                  &shown))
            return -1;
    }
    *pCount = QStringLiteral("%1/%2").arg(QString::number(shown), QString::number(total));
    *pSql = QStringLiteral("select ADRESSEN.TESNR, ADRESSE ") + from + d;
    // A sort order naming one of the companion tables is left out, and the list then comes in the
    // server's order.
    const QString order = StripBlanked(pLogIn->Order);
    const QString upperOrder = order.toUpper();
    if (!upperOrder.contains(QLatin1String("TESKOMM")) &&
        !upperOrder.contains(QLatin1String("TESBANK")) &&
        !upperOrder.contains(QLatin1String("TESATTR")))
        *pSql += order;
    // Cleared only here, so a failed count leaves the caller's list as it was.
    numbers->clear();
    numbers->reserve(shown);
    if (!m_pDB->SQL_InitLongSet(*pSql))
        return -1;
    int32_t tesNr = 0;
    while (m_pDB->SQL_FetchLongSet(&tesNr))
        numbers->append(uint32_t(tesNr));
    // Ends the set opened by SQL_InitLongSet, once the numbers are read.
    m_pDB->SQL_CloseLongSet();
    return int(numbers->size());
}

int CIOAdressen::ListForTapi(CLogIn* pLogIn, QList<uint32_t>* numbers, QStringList* entries) {
    numbers->clear();
    entries->clear();
    numbers->reserve(pLogIn->AnzahlAdressen);
    entries->reserve(pLogIn->AnzahlAdressen);
    const QString visible = StripBlanked(pLogIn->DefaultWhere);
    // DefaultWhere is written for ADRESSEN, while the entries are read from TESKOMM alone, so the
    // restriction is applied through a subselect on TESNR.
    const QString restriction =
        visible.isEmpty() ? QString()
                          : QStringLiteral(" where TESNR in (select TESNR from ADRESSEN where ") +
                                visible + QLatin1Char(')');
    CIOKommMedien kinds(m_pDB);
    QList<uint32_t> ids;
    kinds.ListIds(&ids);
    // Returned when no kind of entry qualifies; otherwise the code of the last kind queried is
    // returned, so an earlier failure does not show in it.
    m_nRetCode = SQL_NO_DATA;
    for (const uint32_t id : ids) {
        CKommMedium kind;
        // The id becomes part of the column name KOMM1, KOMM2 and so on, so one outside 1 to
        // KommCount would name no column the record has.
        if (!SQL_SUCCEEDED(kinds.Read(int(id), &kind)) || kind.KommStatus != 1 || id < 1 ||
            id > uint32_t(CAdresse::KommCount))
            continue;
        m_szSQL = QStringLiteral("select TESNR, KOMM%1 from TESKOMM%2 order by TESNR")
                      .arg(QString::number(id), restriction);
        // Created anew for each kind, so the bindings of the previous column do not carry over.
        CBoundStatement statement(m_pDB);
        m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOAdressen::ListForTapi"));
        if (!SQL_SUCCEEDED(m_nRetCode))
            continue;
        int32_t tesNr = 0;
        QString entry;
        statement.BindInt(&tesNr);
        statement.BindText(&entry, KommEntryWidth);
        while ((m_nRetCode = statement.Fetch()) == SQL_SUCCESS) {
            StripBlank(entry);
            // Empty entries are skipped in both lists. An address with entries of two kinds
            // appears twice, once under each, and the lists run kind by kind, sorted by TESNR
            // within a kind.
            if (!entry.isEmpty()) {
                numbers->append(uint32_t(tesNr));
                entries->append(entry);
            }
        }
    }
    return m_nRetCode;
}
