#include "core/TableWrite.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "WriteTransaction.h"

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
    CWriteTransaction transaction(pDB);
    bool ok = transaction.Usable();
    // A failed statement already aborted the transaction on some servers: run no more.
    for (qsizetype i = 0; ok && i < statements.size(); ++i)
        ok = pDB->SQL_Execute(statements.at(i));
    return transaction.End(dbInfo, ok);
}
