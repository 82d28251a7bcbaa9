#include "admin/IOUserLogs.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "TesCommonStruct.h"
#include "WriteTransaction.h"
#include "admin/IOAdminInfos.h"

#include <QDateTime>

QString CIOUserLogs::LogTime() {
    return TimeStamp::UserLog();
}

bool CIOUserLogs::Add(CUserLog* pLog) {
    CAdminInfo info;
    CIOAdminInfos(m_pDB, m_pLogIn).Read(&info);
    if (!info.IsLoggingOn())
        return false;

    pLog->CreateDate = LogTime();
    m_szSQL = QStringLiteral("insert into USERLOG (LOGNR, LOGACTION ,TESNR, ADRESSE, ANSCHRIFT, "
                             "CREATEUSER, CREATEDATE ) values (%1 , '%3', %2, '%4','%5', '%6', "
                             "'%7')")
                  .arg(QString::number(pLog->LOGNR), QString::number(pLog->TESNR),
                       m_pDB->Quote(pLog->LogAction), m_pDB->Quote(pLog->Adresse),
                       m_pDB->Quote(pLog->Anschrift), m_pDB->Quote(pLog->CreateUser),
                       m_pDB->Quote(pLog->CreateDate));

    CIODBInfo dbInfo(m_pDB, QStringLiteral("USERLOG"));
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        CWriteTransaction transaction(m_pDB);
        if (!transaction.Usable() || !m_pDB->SQL_Execute(m_szSQL)) {
            // Reported by the connection; the same statement would fail again. An own
            // transaction is rolled back as the object goes, a caller's is left to the caller.
            m_nRetCode = 0;
            return false;
        }
        if (transaction.End(dbInfo, true)) {
            m_nRetCode = 1;
            return true;
        }
    }
    CIODBInfo::ShowMessage(CIODBInfo::MessageText(m_pDB, 814));
    m_nRetCode = 0;
    return false;
}
