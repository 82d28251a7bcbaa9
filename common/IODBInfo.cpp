#include "IODBInfo.h"

#include "Cursor.h"
#include "ExDatabase.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"

#include <QByteArray>
#include <QDateTime>
#include <algorithm>
#include <sqlext.h>

namespace {

// A text as read for a lock check: one blank is empty, leading blanks do not count.
QString HolderOf(const QString& semaphore) {
    QString holder = StripBlanked(semaphore);
    qsizetype start = 0;
    while (start < holder.size() && holder.at(start) == QLatin1Char(' '))
        ++start;
    return holder.mid(start);
}

// A text for a literal where one blank is the free mark and must stay one blank.
QString MarkLiteral(const CExDatabase& db, const QString& text) {
    return text == QLatin1String(" ") ? text : db.Quote(text);
}

} // namespace

CIODBInfo::CIODBInfo(CExDatabase* pDB, const QString& table) : m_pDB(pDB), m_strTable(table) {}

QString CIODBInfo::LockTime() {
    return TimeStamp::Now();
}

QString CIODBInfo::MessageText(CExDatabase* pDB, int number, const QStringList& args) {
    if (!pDB || !pDB->m_pTexts)
        return QString();
    return CTextTable::Format(pDB->m_pTexts->GetMsgText(number), args);
}

void CIODBInfo::ShowMessage(const QString& text) {
    if (!text.isEmpty())
        CServices::Messages().Show(text, MessageButtons::Ok);
}

void CIODBInfo::Show(int number, const QStringList& args) const {
    ShowMessage(MessageText(m_pDB, number, args));
}

QString CIODBInfo::FreeLockCondition(const CExDatabase& db, const QString& user,
                                     const QString& released, const QString& seen) {
    QString condition = QStringLiteral("SEMAPHORE = ' ' OR SEMAPHORE = '' OR SEMAPHORE IS NULL");
    if (!seen.isEmpty() && seen != QLatin1String(" "))
        condition += QStringLiteral(" OR SEMAPHORE = '%1'").arg(db.Quote(seen));
    condition += QStringLiteral(" OR SEMAPHORE = '%1'").arg(db.Quote(user));
    // The released holder's marks count as free only while he is still logged on nowhere when
    // the statement runs: one who logged on again since he was asked may have taken the row
    // anew, and that lock is his.
    if (!released.isEmpty())
        condition += QStringLiteral(" OR (SEMAPHORE = '%1' AND %2)")
                         .arg(db.Quote(released), LoggedOnNowhere(db, released));
    return QLatin1Char('(') + condition + QLatin1Char(')');
}

QString CIODBInfo::LoggedOnNowhere(const CExDatabase& db, const QString& holder) {
    return QStringLiteral("EXISTS (select 1 from ADMINUSER where VOLLERNAME = '%1' and AKTIVIN = "
                          "'%2')")
        .arg(db.Quote(holder), CLogIn::kNowhere);
}

bool CIODBInfo::CreateNextFreeNumber(CDBInfoSQL* pInfo) {
    pInfo->Clear();
    m_szSQL = QStringLiteral("select TABLENAME, COUNTER, SEMAPHORE, INUSE from DBINFO where "
                             "TABLENAME = '%1'")
                  .arg(m_pDB->Quote(m_strTable));
    OdbcCursor cursor(m_pDB);
    const bool ran = cursor.Execute(m_szSQL, QStringLiteral("CIODBInfo::CreateNextFreeNumber"));
    m_nRetCode = cursor.Code();
    if (!ran)
        return false;
    // NULL reads as 0 and as the empty text.
    QString name;
    int32_t counter = 0;
    QString semaphore;
    QString inUse;
    cursor.BindText(&name, CDBInfoSQL::TableNameWidth);
    cursor.BindInt(&counter);
    cursor.BindText(&semaphore, CDBInfoSQL::SemaphoreWidth);
    cursor.BindText(&inUse, CDBInfoSQL::InUseWidth);
    const bool read = OdbcCursor::IsRow(cursor.Next());
    m_nRetCode = cursor.Code();
    if (read) {
        pInfo->TABLENAME = name;
        pInfo->COUNTER = counter;
        pInfo->SEMAPHORE = semaphore;
        pInfo->INUSE = inUse;
    }
    return read;
}

int CIODBInfo::LockFor(CExDatabase* pDB, const QString& table, const QString& holder) {
    CDBInfoSQL row;
    CIODBInfo dbInfo(pDB, table);
    return dbInfo.LockTable(&row, holder) ? 1 : 0;
}

int CIODBInfo::UnlockFor(CExDatabase* pDB, const QString& table, const QString& holder) {
    CDBInfoSQL row;
    CIODBInfo dbInfo(pDB, table);
    return dbInfo.UnlockTable(&row, holder) ? 1 : 0;
}

bool CIODBInfo::LockTable(CDBInfoSQL* pInfo, const QString& holder) {
    if (!CreateNextFreeNumber(pInfo)) {
        Show(323, {m_strTable});
        return false;
    }
    const QString current = HolderOf(pInfo->SEMAPHORE);
    QString released;
    if (!current.isEmpty() && current != holder) {
        if (IsHolderActive(pInfo)) {
            Show(336, {current, pInfo->INUSE});
            return false;
        }
        released = current;
    }
    if (!WriteLock(pInfo, holder, released)) {
        Show(335);
        return false;
    }
    return true;
}

bool CIODBInfo::WriteLock(CDBInfoSQL* pInfo, const QString& holder, const QString& released) {
    const QString seen = HolderOf(pInfo->SEMAPHORE).isEmpty() ? pInfo->SEMAPHORE : QString();
    const QString now = LockTime();
    const QString sql =
        QStringLiteral("update DBINFO set SEMAPHORE = '%1', INUSE = '%2' where TABLENAME = '%3' "
                       "and %4")
            .arg(m_pDB->Quote(holder), now, m_pDB->Quote(m_strTable),
                 FreeLockCondition(*m_pDB, holder, released, seen));
    SQLLEN rows = 0;
    if (!ExecuteCount(sql, &rows, QStringLiteral("CIODBInfo::LockTable")))
        return false;
    if (rows < 1) {
        // Some servers count only rows whose values changed: renewing one's own lock within
        // the same second changes nothing and still holds the lock.
        CDBInfoSQL check;
        if (!CreateNextFreeNumber(&check) || HolderOf(check.SEMAPHORE) != holder ||
            check.INUSE != now)
            return false;
    }
    pInfo->SEMAPHORE = holder;
    pInfo->INUSE = now;
    return true;
}

bool CIODBInfo::UnlockTable(CDBInfoSQL* pInfo, const QString& holder) {
    if (!CreateNextFreeNumber(pInfo)) {
        Show(323, {m_strTable});
        return false;
    }
    const QString current = HolderOf(pInfo->SEMAPHORE);
    if (!current.isEmpty() && current != holder) {
        Show(336, {current, pInfo->INUSE});
        return false;
    }
    pInfo->SEMAPHORE = QStringLiteral(" ");
    pInfo->INUSE = QStringLiteral(" ");
    if (!WriteRow(pInfo)) {
        Show(250, {current});
        return false;
    }
    return true;
}

bool CIODBInfo::IsHolderActive(CDBInfoSQL* pInfo) {
    const QString holder = HolderOf(pInfo->SEMAPHORE);
    QString aktivIn = QStringLiteral("          ");
    m_pDB->SQL_FetchString(QStringLiteral("select aktivin from adminuser where vollername = '%1'")
                               .arg(m_pDB->Quote(holder)),
                           &aktivIn);
    if (aktivIn == CLogIn::kNowhere) {
        ReleaseStaleLocks(holder);
        return false;
    }
    return true;
}

bool CIODBInfo::ReleaseStaleLocks(const QString& holder) {
    // Asked a moment ago, "logged on nowhere" is asked again by each statement: a holder who
    // logged on meanwhile keeps his table locks and his new logon's marks.
    const QString nowhere = LoggedOnNowhere(*m_pDB, holder);
    if (!ReleaseTableLocks(holder, nowhere))
        return false;
    m_szSQL = QStringLiteral("update ADMINUSER set POS2 = ' ' where VOLLERNAME = '%1' and AKTIVIN "
                             "= '%2'")
                  .arg(m_pDB->Quote(holder), CLogIn::kNowhere);
    return m_pDB->SQL_Execute(m_szSQL);
}

bool CIODBInfo::ReleaseTableLocks(const QString& user, const QString& condition) {
    m_szSQL = QStringLiteral("update DBINFO set SEMAPHORE = ' ', INUSE = ' ' where SEMAPHORE = "
                             "'%1'")
                  .arg(m_pDB->Quote(user));
    if (!condition.isEmpty())
        m_szSQL += QStringLiteral(" and ") + condition;
    return m_pDB->SQL_Execute(m_szSQL);
}

bool CIODBInfo::ReleaseUserLocks(const QString& user, const QString& pos2) {
    if (!ReleaseTableLocks(user))
        return false;
    m_szSQL = QStringLiteral("update ADMINUSER set AKTIVIN = '%1', POS2 = '%2' where VOLLERNAME "
                             "= '%3'")
                  .arg(CLogIn::kNowhere, MarkLiteral(*m_pDB, pos2), m_pDB->Quote(user));
    return m_pDB->SQL_Execute(m_szSQL);
}

bool CIODBInfo::WriteRow(CDBInfoSQL* pInfo) {
    m_szSQL = QStringLiteral("update DBINFO set COUNTER = %1, SEMAPHORE = '%2', INUSE = '%3' "
                             "where TABLENAME = '%4'")
                  .arg(QString::number(pInfo->COUNTER), m_pDB->Quote(pInfo->SEMAPHORE),
                       m_pDB->Quote(pInfo->INUSE), m_pDB->Quote(m_strTable));
    return m_pDB->SQL_Execute(m_szSQL);
}

// Only the counter: writing the lock marks back as they were read could undo a lock that
// another user took meanwhile.
bool CIODBInfo::WriteCounter(int counter) {
    m_szSQL = QStringLiteral("update DBINFO set COUNTER = %1 where TABLENAME = '%2'")
                  .arg(QString::number(counter), m_pDB->Quote(m_strTable));
    return m_pDB->SQL_Execute(m_szSQL);
}

int CIODBInfo::FindFreeNumber(CDBInfoSQL* pInfo, const QList<uint32_t>& used, int limit) {
    // The first gap in the sorted keys: no table of every possible key (a limit of 40,000,000
    // would take megabytes).
    QList<uint32_t> keys = used;
    std::sort(keys.begin(), keys.end());
    uint32_t candidate = 1;
    for (uint32_t n : keys) {
        if (n > candidate)
            break;
        if (n == candidate)
            ++candidate;
    }
    const int number = limit >= 1 && candidate <= uint32_t(limit) ? int(candidate) : 0;
    if (number == 0)
        Show(334, {QString::number(limit)});
    pInfo->COUNTER = number;
    WriteCounter(number);
    return number;
}

int CIODBInfo::FindFreeNumberUpTo(CDBInfoSQL* pInfo, const QList<uint32_t>& used, int limit) {
    return FindFreeNumber(pInfo, used, limit);
}

int CIODBInfo::CommitOrRollback(bool written) {
    m_nRetCode = 1;
    if (!m_pDB->CanTransact() || !m_pDB->IsInTransaction()) {
        // Without a transaction each statement committed itself; a failed one wrote nothing.
        if (!written) {
            m_nRetCode = 0;
            if (!m_pDB->IsConnectionLost() && !ConflictShown())
                Show(285);
        }
        return m_nRetCode;
    }
    if (written && m_pDB->CommitTrans())
        return m_nRetCode;
    m_nRetCode = 0;
    // The database refused the commit itself (a full disk, a constraint checked at COMMIT): its
    // cause goes to the error report while the connection still holds it, before the rollback
    // clears it. A writer whose statement failed has had that failure reported already.
    if (written)
        m_pDB->ReportOdbcError(QStringLiteral("COMMIT"), SQL_NULL_HSTMT,
                               QStringLiteral("CIODBInfo::CommitOrRollback"));
    const bool rolledBack = m_pDB->Rollback();
    // Refused for a conflict with another transaction: the transaction rule runs it again
    // and tells the user if that does not help; outside it the user has been told already.
    if (ConflictShown())
        return m_nRetCode;
    // A lost connection wrote nothing; its owner tells the user once when it reconnects.
    if (!m_pDB->IsConnectionLost())
        Show(rolledBack ? 285 : 286);
    return m_nRetCode;
}

bool CIODBInfo::ConflictShown() {
    if (!m_pDB->ConflictNoted())
        return false;
    // Outside the transaction rule the note served this end alone.
    if (!m_pDB->ConflictsRetried())
        m_pDB->TakeConflict();
    return true;
}

bool CIODBInfo::HoldKeyWriters(const QString& context) {
    SQLLEN rows = 0; // MariaDB counts only changed rows: the count says nothing here
    return ExecuteCount(QStringLiteral("UPDATE DBINFO SET COUNTER = COUNTER WHERE TABLENAME = %1")
                            .arg(m_pDB->Literal(m_strTable)),
                        &rows, context);
}

bool CIODBInfo::ExecuteCount(const QString& sql, SQLLEN* rows, const QString& context) {
    m_szSQL = sql;
    int32_t count = 0;
    const bool ran = m_pDB->SQL_ExecuteCount(sql, &count, context);
    m_nRetCode = m_pDB->m_nRetCode;
    *rows = qMax(count, 0);
    return ran;
}
