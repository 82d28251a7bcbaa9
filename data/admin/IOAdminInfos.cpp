/*
 * Reads and writes the single row of ADMININFO and takes and frees its table lock through
 * CIODBInfo. Methods leave their last code in m_nRetCode, and those with SQL of their own leave it
 * in m_szSQL. Modify does not look at the lock, so holding it is up to the caller.
 */
#include "admin/IOAdminInfos.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "core/BoundStatement.h"
#include "core/TableWrite.h"

#include <sqlext.h>

int CIOAdminInfos::Lock(const QString& holder) {
    m_nRetCode = CIODBInfo::LockFor(m_pDB, QStringLiteral("ADMININFO"), holder);
    return m_nRetCode;
}

int CIOAdminInfos::Unlock(const QString& holder) {
    m_nRetCode = CIODBInfo::UnlockFor(m_pDB, QStringLiteral("ADMININFO"), holder);
    return m_nRetCode;
}

int CIOAdminInfos::Read(CAdminInfo* pInfo) {
    pInfo->Clear();
    m_szSQL = QStringLiteral("select PWONOFF, SECINTEXT, LOGONOFF, VERSION from ADMININFO");
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOAdminInfos::Add"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    // Columns are bound in the order of the select list; a new one goes to the same place in both.
    statement.BindText(&pInfo->PWOnOff, CAdminInfo::PWOnOffWidth);
    statement.BindText(&pInfo->SecIntExt, CAdminInfo::SecIntExtWidth);
    statement.BindText(&pInfo->LogOnOff, CAdminInfo::LogOnOffWidth);
    statement.BindInt(&pInfo->VERSION);
    m_nRetCode = statement.Fetch();
    return m_nRetCode;
}

int CIOAdminInfos::Modify(const CAdminInfo& info) {
    // No where clause: this relies on the table having one row.
    m_szSQL = QStringLiteral("update ADMININFO set PWONOFF = %1, SECINTEXT = %2, LOGONOFF = %3")
                  .arg(m_pDB->Literal(info.PWOnOff), m_pDB->Literal(info.SecIntExt),
                       m_pDB->Literal(info.LogOnOff));
    CIODBInfo dbInfo(m_pDB, QString());
    m_nRetCode = CTableWrite::Run(m_pDB, dbInfo, {m_szSQL}) ? 1 : 0;
    return m_nRetCode;
}

QString CIOAdminInfos::ReadVersion() {
    m_szSQL = QStringLiteral("select VERSION from ADMININFO");
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.ExecuteQuiet(m_szSQL);
    if (!SQL_SUCCEEDED(m_nRetCode))
        return QStringLiteral("error");
    int32_t version = 0;
    statement.BindInt(&version);
    m_nRetCode = statement.Fetch();
    // Without a row the fetch leaves version at its 0.
    return QString::number(version);
}
