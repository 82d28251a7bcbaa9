#include "core/TableWrite.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IODBInfo.h"

bool CTableWrite::HoldsLock(CExDatabase* pDB, CIODBInfo& dbInfo, const QString& writer) {
    CDBInfoSQL row;
    const bool read = dbInfo.CreateNextFreeNumber(&row);
    const QString holder = row.GetSemaphore();
    if (read && !holder.isEmpty() && holder == StripBlanked(writer))
        return true;
    CIODBInfo::ShowMessage(CIODBInfo::MessageText(pDB, 337));
    return false;
}

bool CTableWrite::Run(CExDatabase* pDB, CIODBInfo& dbInfo, const QStringList& statements) {
    const bool opened = !pDB->IsInTransaction() && pDB->BeginTrans();
    bool ok = true;
    for (const QString& sql : statements) {
        if (!pDB->SQL_Execute(sql)) {
            ok = false;
            break;
        }
    }
    if (!opened && pDB->IsInTransaction())
        return ok; // the caller's transaction: the caller ends it
    return dbInfo.CommitOrRollback(ok) == 1;
}
