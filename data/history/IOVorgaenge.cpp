/*
 * Binds the process name and details to their columns and adds a delete that first stamps the
 * audit user, then checks the table lock for that user, and only then sends both statements in one
 * run.
 */
#include "history/IOVorgaenge.h"

#include "IODBInfo.h"
#include "core/TableWrite.h"

CIOVorgang::CIOVorgang(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit)
    : CTesCommonObj(QStringLiteral("VORGANG"), pLogIn, pDB, lockMode, numberLimit) {
    AddColumn(QStringLiteral("VORGANGBEZ"), &VORGANGBEZ, 100);
    AddColumn(QStringLiteral("DETAILS"), &DETAILS, 250);
    BuildStatements();
}

CIOVorgang& CIOVorgang::operator=(const CIOVorgang& other) {
    VORGANGBEZ = other.VORGANGBEZ;
    DETAILS = other.DETAILS;
    return *this;
}

int CIOVorgang::Delete() {
    if (!m_pDB)
        return 0;
    SetAuditFields(false);
    CIODBInfo dbInfo(m_pDB, m_strTable);
    if (!CTableWrite::HoldsLock(m_pDB, dbInfo, GetModifyUser()))
        return 0;
    const QString number = QString::number(NR);
    // The value -1 marks an event without a process, so history rows outlive their process and a
    // later process that reuses the number does not inherit them.
    return CTableWrite::Run(
               m_pDB, dbInfo,
               {QStringLiteral("UPDATE INFODATA SET VORGANG = -1 WHERE VORGANG = ") + number,
                GetDeleteSQL(NR)})
               ? 1
               : 0;
}

bool CIOVorgang::HoldsTableLock(const QString& writer) {
    if (!m_pDB)
        return false;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    return CTableWrite::HoldsLock(m_pDB, dbInfo, writer);
}
