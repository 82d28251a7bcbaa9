#pragma once
// A minimal ODBC connection for the test fixtures: connect, run a statement, read one value.
// The system's own code uses the database object of platform/odbc instead.

#include <QString>
#include <sql.h>
#include <sqlext.h>

class RawOdbc {
public:
    RawOdbc() = default;
    ~RawOdbc();
    RawOdbc(const RawOdbc&) = delete;
    RawOdbc& operator=(const RawOdbc&) = delete;

    bool Connect(const QString& connectString);
    void Disconnect();
    bool IsConnected() const { return m_hdbc != SQL_NULL_HDBC; }

    // Runs one statement; returns the ODBC return code. Row count of the last statement in
    // RowCount().
    SQLRETURN Exec(const QString& sql);
    // First column of the first row as text; nullopt-like: ok=false when no row.
    QString FetchString(const QString& sql, bool* ok = nullptr);
    SQLLEN RowCount() const { return m_rowCount; }
    QString LastError() const { return m_lastError; }
    SQLHDBC Handle() const { return m_hdbc; }

private:
    QString Diagnostics(SQLSMALLINT type, SQLHANDLE handle) const;

    SQLHENV m_henv = SQL_NULL_HENV;
    SQLHDBC m_hdbc = SQL_NULL_HDBC;
    SQLLEN m_rowCount = 0;
    QString m_lastError;
};
