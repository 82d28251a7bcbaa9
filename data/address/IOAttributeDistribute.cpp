// The distribution of one attribute over the user's collection pool.

#include "address/IOAttribute.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "WriteTransaction.h"

// Counts the other TESNRs that share the ADRESSE of tesNr and already carry the attribute. A is
// joined to B over ADRESSE; tesNr goes in twice, once to find the address and once to leave its
// own row out.
int32_t CIOAttribute::OtherVariantHolders(int32_t tesNr, int attribute, const QString& wildcard) {
    // The code is joined, not read and quoted back: a numeric code is stored right-aligned.
    const QString sql =
        Format(QStringLiteral("select count(TESATTR.TESNR) from TESATTR, ADRESSEN A, ADRESSEN B "
                              "where B.TESNR = %d and A.ADRESSE = B.ADRESSE and TESATTR.TESNR = "
                              "A.TESNR and TESATTR.TESNR <> %d and TESATTR.%s like '%s'"),
               {QString::number(tesNr), QString::number(tesNr), FlagColumn(attribute),
                FlagPattern(FlagPlace(attribute), QLatin1Char('1'), wildcard)});
    int32_t count = 0;
    m_pDB->SQL_FetchLong(sql, &count);
    return count;
}

bool CIOAttribute::Distribute(const CAttribut& attribute, CLogIn* pLogIn, bool give,
                              Distribution* done) {
    *done = Distribution();
    // The result is already emptied here, so a refused call leaves no counts of an earlier run. An
    // ATTRLEVEL equal to the login's Stufe passes, a smaller one is refused: 2 against 3 ends
    // here.
    const int n = attribute.ATTRNR;
    if (!pLogIn || n < 1 || n > MaxAttributes || attribute.ATTRLEVEL < pLogIn->Stufe)
        return false;
    const QChar flag = QLatin1Char(give ? '1' : '0');
    // Taking a flag away cannot create a second holder, so the check is tied to giving.
    const bool onceOnly = give && StripBlanked(attribute.AttrEinmalig) == QLatin1String("j");
    QString wildcard = StripBlanked(pLogIn->LikeWildcard);
    if (wildcard.isEmpty())
        wildcard = QStringLiteral("%");

    CIODBInfo dbInfo(m_pDB, m_strTable);
    CWriteTransaction transaction(m_pDB);
    QList<FlagRow> rows;
    bool written =
        transaction.Usable() &&
        ReadFlagRows(Format(QStringLiteral("select TESNR, ATTRNR1, ATTRNR2 from TESATTR where "
                                           "TESNR in (select tesnr from sammelpool where usernr "
                                           "= %d) order by TESNR"),
                            {QString::number(pLogIn->UserNr)}),
                     false, &rows);
    for (FlagRow& row : rows) {
        if (!written)
            break;
        const QString& column = n > FlagsPerColumn ? row.attr2 : row.attr1;
        const int place = FlagPlace(n);
        // A column too short to hold the place counts as '0': place 5 in a column of 5 characters.
        // Taking the flag then skips the row, giving it goes on to SetFlag.
        const QChar now = column.size() > place ? column.at(place) : QLatin1Char('0');
        if (now == flag)
            continue;
        // Asked anew for each row, after the updates of the rows before it, so of two variants in
        // one pool the second finds the first.
        if (onceOnly && OtherVariantHolders(row.key, n, wildcard) > 0) {
            ++done->onceOnly;
            continue;
        }
        // SetFlag changes the row in place; the update needs the old texts for its comparison.
        const QString before1 = row.attr1;
        const QString before2 = row.attr2;
        SetFlag(&row, n, flag, true);
        // Only a row nobody holds open is written, decided by the statement itself, and only
        // as it was read: a sheet that opened it meanwhile keeps what it shows.
        int32_t count = -1;
        written = m_pDB->SQL_ExecuteCount(
            Format(QStringLiteral(
                       "update TESATTR set ATTRNR1 = '%s', ATTRNR2 = '%s' where TESNR = %d and "
                       "ATTRNR1 = '%s' and ATTRNR2 = '%s' and TESNR in (select TESNR from "
                       "ADRESSEN where TESNR = %d and (SEMAPHORE is null or SEMAPHORE = ' ' or "
                       "SEMAPHORE = ''))"),
                   {m_pDB->Quote(row.attr1), m_pDB->Quote(row.attr2), QString::number(row.key),
                    m_pDB->Quote(before1), m_pDB->Quote(before2), QString::number(row.key)}),
            &count, QStringLiteral("CIOAttribute::Distribute"));
        if (!written)
            break;
        // No row matched means it was held open or changed since it was read. That is counted, not
        // treated as an error, and the loop goes on.
        if (count > 0)
            done->changed.append(row.key);
        else
            ++done->held;
    }
    // Without a successful End no change may be reported, so the list is emptied. A true answer
    // can still come with an empty list, when no row needed the flag or could take it.
    if (!transaction.End(dbInfo, written)) {
        done->changed.clear();
        return false;
    }
    return true;
}
