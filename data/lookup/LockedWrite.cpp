/*
 * Runs a write only after the lock check has passed.
 */
#include "lookup/LockedWrite.h"

#include "IODBInfo.h"
#include "core/IOLookupTable.h"
#include "core/TableWrite.h"

namespace LockedWrite {

int Run(CIOLookupTable& table, const QString& writer, const QStringList& statements) {
    CIODBInfo dbInfo(table.m_pDB, table.m_strTable);
    // The && keeps the order: without the lock, CTableWrite::Run is not called and no statement
    // reaches the database.
    const bool written = CTableWrite::HoldsLock(table.m_pDB, dbInfo, writer) &&
                         CTableWrite::Run(table.m_pDB, dbInfo, statements);
    table.m_nRetCode = written ? 1 : 0;
    return table.m_nRetCode;
}

} // namespace LockedWrite
