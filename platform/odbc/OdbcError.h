#pragma once
// What a failed ODBC call left behind: the driver's message, the five-character SQL state and
// the native error code. Every operation of the database layer reports its failures so.

#include <QString>
#include <sql.h>

struct OdbcError {
    QString message; // all diagnostic records, one line each
    QString state;   // SQL state of the first record; empty when there was none
    int nativeCode = 0;

    bool IsEmpty() const { return message.isEmpty() && state.isEmpty(); }
    void Clear() { *this = OdbcError(); }
    // "message (SQLState: state)", for logs and message boxes.
    QString ToString() const;
    // Whether the failure says that the connection to the server is gone: a state of class 08,
    // the server's shutdown states (57P01 to 57P03, PostgreSQL), or the client's "server has
    // gone away" and "lost connection" codes 2006 and 2013 under a general state (MariaDB).
    bool MeansConnectionLost() const;
    // Whether the server gave the transaction up for a conflict with another one, so that the
    // same work run again at once can succeed: a serialization failure (40001), PostgreSQL's
    // deadlock (40P01), MariaDB's deadlock (1213, under 40001).
    bool MeansConflict() const;
    // Whether a statement waited for a row that another session holds until the server gave
    // the wait up: PostgreSQL's lock timeout (55P03), MariaDB's lock wait timeout (1205, under
    // HY000, which undoes only the statement). No conflict: the row is held by a transaction
    // that outlasted the whole wait (a report tool, a backup, a forgotten console), and the same
    // work run again at once waits the same way.
    bool MeansLockWait() const;

    // The diagnostic records of an ODBC handle.
    static OdbcError FromHandle(SQLSMALLINT handleType, SQLHANDLE handle);
    // The first record only, its message as the driver wrote it (at most 999 bytes); false
    // when the handle holds none.
    static bool FirstRecord(SQLSMALLINT handleType, SQLHANDLE handle, OdbcError* error);
    // Whether the handle's last call failed (SQL_ERROR or SQL_INVALID_HANDLE), as its
    // diagnostic header tells, also when it left no record.
    static bool LastCallFailed(SQLSMALLINT handleType, SQLHANDLE handle);
    // The errors of the last installer call (odbcinst), when it failed.
    static OdbcError FromInstaller();
    // An error of our own, not from a driver.
    static OdbcError Make(const QString& message, const QString& state = QString());
};
