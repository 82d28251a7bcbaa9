/*
 * Checks a writer against the holder stored in DBINFO, and runs a list of statements as one unit
 * that stops at the first failure.
 */
#include "core/TableWrite.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "WriteTransaction.h"

bool CTableWrite::HoldsLock(CExDatabase* pDB, CIODBInfo& dbInfo, const QString& writer) {
    CDBInfoSQL row;
    const bool read = dbInfo.CreateNextFreeNumber(&row);
    // Taken before the read's result is tested; the condition below uses it only when the read
    // succeeded.
    const QString holder = row.GetSemaphore();
    if (read && !holder.isEmpty() && holder == StripBlanked(writer))
        return true;
    CIODBInfo::ShowMessage(CIODBInfo::MessageText(pDB, 337));
    return false;
}

bool CTableWrite::Run(CExDatabase* pDB, CIODBInfo& dbInfo, const QStringList& statements) {
    return CWriteTransaction::Run(pDB, dbInfo, [&] {
        // A failed statement already aborted the transaction on some servers: run no more.
        for (const QString& sql : statements)
            if (!pDB->SQL_Execute(sql))
                return false;
        return true;
    });
}
