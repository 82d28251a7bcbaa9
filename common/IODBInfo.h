#pragma once
// The table class of DBINFO for one guarded table: taking and releasing the table's lock,
// releasing every lock of a user, the number counter, and the one place where the programs
// commit or roll back.
//
// The lock is a courtesy lock between our programs: it lives in the DBINFO row and stays until
// its holder releases it or is found logged on in no program. Taking it is one conditional
// UPDATE, so that of two users who both saw the table free only one gets it.

#include "DBInfoSQL.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <sql.h>

class CExDatabase;

class CIODBInfo {
public:
    // An empty table name serves objects used only for CommitOrRollback or ReleaseUserLocks.
    CIODBInfo(CExDatabase* pDB, const QString& table);
    CIODBInfo(const CIODBInfo&) = delete;
    CIODBInfo& operator=(const CIODBInfo&) = delete;

    // Reads the guarded table's row into the record; true when a row was read.
    bool CreateNextFreeNumber(CDBInfoSQL* pInfo);
    // True when the holder now holds the lock (taking one's own lock again renews its time).
    bool LockTable(CDBInfoSQL* pInfo, const QString& holder);
    // True when the lock is released; a free table releases fine, another's lock is refused.
    bool UnlockTable(CDBInfoSQL* pInfo, const QString& holder);
    // The Lock and Unlock of a table object: the table's lock taken or released for the holder
    // on a row of its own; 1 done, 0 refused (with the messages of LockTable and UnlockTable).
    static int LockFor(CExDatabase* pDB, const QString& table, const QString& holder);
    static int UnlockFor(CExDatabase* pDB, const QString& table, const QString& holder);
    // Whether the holder of the read row still counts as logged on. One who is logged on in
    // no program loses his locks here.
    bool IsHolderActive(CDBInfoSQL* pInfo);
    // Frees the table locks of a holder found logged on nowhere, and clears his POS2, as long
    // as he is still logged on nowhere.
    bool ReleaseStaleLocks(const QString& holder);
    // Frees every table lock of the user and marks him logged off in every program.
    bool ReleaseUserLocks(const QString& user, const QString& pos2);
    // Frees every table lock of the user; `condition`, when given, must hold as well (a
    // condition on other tables, as the logon's "logged on nowhere").
    bool ReleaseTableLocks(const QString& user, const QString& condition = QString());
    bool WriteRow(CDBInfoSQL* pInfo);
    // The conditional write of LockTable: the row becomes the holder's only while it is free,
    // his own, or still held by `released`, the stale holder whose locks were just released.
    // On success the record holds the new holder and time.
    bool WriteLock(CDBInfoSQL* pInfo, const QString& holder, const QString& released);

    // The smallest number from 1 to limit that is not in `used`, stored as the table's
    // counter; 0 and message 334 when none is free.
    int FindFreeNumber(CDBInfoSQL* pInfo, const QList<uint32_t>& used, int limit);
    int FindFreeNumberUpTo(CDBInfoSQL* pInfo, const QList<uint32_t>& used, int limit);

    // Ends the connection's transaction: 1 committed, 0 not. A writer whose statements failed
    // passes false: its transaction is rolled back and reported like a failed commit, so that
    // a half-done write is never committed.
    int CommitOrRollback(bool written = true);

    // For a writer that chooses a new key: inside its open transaction, writes the guarded
    // table's DBINFO row unchanged, so that a second such writer waits there until this one has
    // ended and then sees its key. (Without a DBINFO row nobody waits; the primary key still
    // refuses a key twice.) False when the statement failed, reported under `context`.
    bool HoldKeyWriters(const QString& context);

    // Runs one statement on a statement of its own and tells how many rows it changed; an
    // UPDATE that matches no row succeeds with 0. Failures go to the connection's report.
    bool ExecuteCount(const QString& sql, SQLLEN* rows, const QString& context);

    // The condition "the lock marks are free, the user's own or the released holder's", for
    // the SEMAPHORE column of any table. `seen` is the holder text as read when it counted as
    // free (two blanks, say), so that exactly that text counts as free too.
    // The released holder's marks count only while he is logged on nowhere (LoggedOnNowhere).
    static QString FreeLockCondition(const CExDatabase& db, const QString& user,
                                     const QString& released, const QString& seen = QString());
    // The condition "the holder is logged on in no program", asked of ADMINUSER.
    static QString LoggedOnNowhere(const CExDatabase& db, const QString& holder);
    // The current local time as lock times are written.
    static QString LockTime();
    // Message `number` of the connection's text table with its %s and %d filled from `args`
    // in order; empty when the connection has no text table.
    static QString MessageText(CExDatabase* pDB, int number, const QStringList& args = {});
    // Shows a message box with OK; an empty text shows nothing.
    static void ShowMessage(const QString& text);

    int16_t m_nRetCode = 0;
    SQLLEN m_cbLength = 0;
    QString m_strLastSQL;
    QString m_szSQL;

private:
    void Show(int number, const QStringList& args = {}) const;
    // Whether the failure that ends the transaction is a conflict with another one, which the
    // connection has shown or the transaction rule will.
    bool ConflictShown();
    bool WriteCounter(int counter);

    CExDatabase* m_pDB;
    QString m_strTable;
};
