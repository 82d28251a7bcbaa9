#pragma once
// The database object: one ODBC connection. Opens with a connect string and never shows a
// driver dialog, runs transactions, tells what the driver reports about the database and hands
// out its ODBC handles, on which the connection's users allocate their own statements.
// Failures come back as results; the driver's message and SQL state are in LastError().

#include "OdbcError.h"

#include <QString>
#include <sql.h>

class CDatabase {
public:
    // Options of OpenEx. No driver dialog is ever shown; the flag is accepted for callers that
    // ask for it explicitly.
    enum OpenOptions : unsigned {
        noOdbcDialog = 0x0008,
    };

    CDatabase();
    virtual ~CDatabase();
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    // Connects with the connect string (a leading "ODBC;" is dropped). False when the driver
    // refused; the connection then stays closed.
    bool OpenEx(const QString& connect, unsigned options = noOdbcDialog);
    // Seconds the driver may take to connect, for the next OpenEx (15 unless set), and seconds
    // each statement of ExecuteSQL may run (0, the default: as long as it takes).
    void SetLoginTimeout(int seconds) { m_loginTimeout = seconds; }
    void SetQueryTimeout(int seconds) { m_queryTimeout = seconds; }
    // Disconnects; an open transaction is rolled back first.
    virtual void Close();
    bool IsOpen() const { return m_hdbc != SQL_NULL_HDBC; }

    // Transactions: autocommit is off from BeginTrans to the end of the transaction. When a
    // commit fails the transaction stays open, so that the caller can roll it back.
    bool CanTransact() const { return m_canTransact; }
    bool IsInTransaction() const { return m_inTransaction; }
    bool BeginTrans();
    bool CommitTrans();
    bool Rollback();
    // Whether the last commit failed because the connection was lost while it ran: the server
    // may have committed the transaction or not, which only a look at the stored data tells
    // once the connection is back. Cleared by the next transaction.
    bool CommitInDoubt() const { return m_commitInDoubt; }

    // Runs one statement that returns no rows. A searched UPDATE or DELETE that matches no row
    // succeeds, whatever the driver answers.
    bool ExecuteSQL(const QString& sql);

    // The connect string as the driver completed it (it may hold the password: never show it,
    // see ConnectString::WithoutPassword).
    QString GetConnect() const { return m_connect; }
    // As the driver reports them at opening: "SQLite", "PostgreSQL", "MariaDB", ...
    QString GetDBMSName() const { return m_dbmsName; }
    QString GetDBMSVersion() const { return m_dbmsVersion; }
    QString GetDatabaseName() const { return m_databaseName; }
    // Seconds a statement waits for a row another transaction holds before the server gives
    // it up (MariaDB error 1205, PostgreSQL state 55P03), set on every server connection.
    static constexpr int kLockWaitSeconds = 3;
    // A text item of SQLGetInfo; empty when the driver has none or the connection is closed.
    QString GetInfoString(SQLUSMALLINT infoType) const;
    // Whether an SQLite connection knows the collation our extension registers (a data source
    // without LoadExt= has only the built-in ones); asked once per connection, without a trace
    // line or a failure of its own. Always true for the servers.
    bool HasSqliteCollation(const QString& name) const;

    SQLHENV Henv() const;
    SQLHDBC Hdbc() const { return m_hdbc; }

    // The failure of the last operation that failed; cleared by every operation that starts.
    const OdbcError& LastError() const { return m_lastError; }

    // Whether a call on this connection failed because the connection to the server is gone
    // (the server restarted, the network dropped). It stays so until the connection is opened
    // again; the first such failure calls OnConnectionLost.
    bool IsConnectionLost() const { return m_connectionLost; }
    // The failure that found it lost.
    const OdbcError& LostError() const { return m_lostError; }
    // A failure that a user of the handles read from the driver itself. With askDriver the
    // driver is asked whether the connection is dead, which clears the connection handle's
    // diagnostics: only once they have been read.
    void NoteFailure(const OdbcError& error, bool askDriver = true);
    // Marks the connection lost without a failure of its own (another connection of the same
    // logon found the server gone); OnConnectionLost is not called.
    void MarkConnectionLost() { m_connectionLost = true; }

    // The error report of a statement that failed on this connection (OdbcCursor hands its
    // failures here): `sql` is the statement, `context` where it ran. This connection keeps no
    // report; CExDatabase shows one.
    virtual void ReportOdbcError(const QString& sql, SQLHSTMT hstmt, const QString& context);

protected:
    virtual void OnConnectionLost() {}

private:
    bool SetAutoCommit(bool on);
    // What the driver says of the connection after a failure.
    bool IsConnectionDead() const;
    bool EndTransaction(SQLSMALLINT completion);
    bool Fail(SQLSMALLINT handleType, SQLHANDLE handle);

    SQLHDBC m_hdbc = SQL_NULL_HDBC;
    int m_loginTimeout = 15;
    int m_queryTimeout = 0;
    QString m_connect;
    QString m_dbmsName;
    QString m_dbmsVersion;
    QString m_databaseName;
    bool m_canTransact = false;
    bool m_inTransaction = false;
    bool m_commitInDoubt = false;
    bool m_connectionLost = false;
    mutable QString m_collationAsked;
    mutable bool m_collationKnown = false;
    OdbcError m_lastError;
    OdbcError m_lostError;
};
