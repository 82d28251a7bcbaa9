#pragma once
// A write of a lookup table under its lock: the writer (the record's ModifyUser) must hold the
// table's lock, otherwise message 337 and nothing is written; the statements of the write (a
// row and what depends on it) run in one transaction, which a failing statement rolls back
// whole.

#include <QString>
#include <QStringList>

class CIOLookupTable;

namespace LockedWrite {

// 1 written, 0 refused or not committed; also left in the table object's m_nRetCode.
int Run(CIOLookupTable& table, const QString& writer, const QStringList& statements);

} // namespace LockedWrite
