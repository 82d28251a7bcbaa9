#pragma once
// The two steps every writing table object shares: checking that the writer still holds the
// table lock, and running its statements in one transaction that ends in
// CIODBInfo::CommitOrRollback. A failed statement rolls the whole transaction back, so that a
// half-done write (a delete without its insert) is never committed.

#include <QString>
#include <QStringList>

class CExDatabase;
class CIODBInfo;

class CTableWrite {
public:
    // Reads the guarded table's DBINFO row; true when its holder (one blank read as empty) is
    // the writer. Otherwise message 337 and false; a free table belongs to nobody.
    static bool HoldsLock(CExDatabase* pDB, CIODBInfo& dbInfo, const QString& writer);
    // Runs the statements in order in a transaction of the connection (or in the caller's,
    // when one is open); true when all ran and the transaction was committed.
    static bool Run(CExDatabase* pDB, CIODBInfo& dbInfo, const QStringList& statements);
};
