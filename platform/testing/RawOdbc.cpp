#include "RawOdbc.h"

#include <QByteArray>
#include <vector>

RawOdbc::~RawOdbc() {
    Disconnect();
}

bool RawOdbc::Connect(const QString& connectString) {
    Disconnect();
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_henv);
    SQLSetEnvAttr(m_henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, m_henv, &m_hdbc);
    QByteArray cs = connectString.toUtf8();
    SQLCHAR out[1024];
    SQLSMALLINT outLen = 0;
    SQLRETURN rc = SQLDriverConnect(m_hdbc, nullptr, reinterpret_cast<SQLCHAR*>(cs.data()), SQL_NTS,
                                    out, sizeof out, &outLen, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        m_lastError = Diagnostics(SQL_HANDLE_DBC, m_hdbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
        m_hdbc = SQL_NULL_HDBC;
        SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
        m_henv = SQL_NULL_HENV;
        return false;
    }
    return true;
}

void RawOdbc::Disconnect() {
    if (m_hdbc != SQL_NULL_HDBC) {
        SQLDisconnect(m_hdbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
        m_hdbc = SQL_NULL_HDBC;
    }
    if (m_henv != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
        m_henv = SQL_NULL_HENV;
    }
}

SQLRETURN RawOdbc::Exec(const QString& sql) {
    m_rowCount = 0;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &stmt);
    QByteArray text = sql.toUtf8();
    SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
    if (SQL_SUCCEEDED(rc))
        SQLRowCount(stmt, &m_rowCount);
    else if (rc != SQL_NO_DATA)
        m_lastError = Diagnostics(SQL_HANDLE_STMT, stmt);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return rc;
}

QString RawOdbc::FetchString(const QString& sql, bool* ok) {
    if (ok)
        *ok = false;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &stmt);
    QByteArray text = sql.toUtf8();
    QString result;
    SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
    if (SQL_SUCCEEDED(rc) && SQL_SUCCEEDED(SQLFetch(stmt))) {
        std::vector<char> buf(65536);
        SQLLEN ind = 0;
        if (SQL_SUCCEEDED(SQLGetData(stmt, 1, SQL_C_CHAR, buf.data(), buf.size(), &ind))) {
            if (ind != SQL_NULL_DATA)
                result = QString::fromUtf8(buf.data());
            if (ok)
                *ok = true;
        }
    } else if (!SQL_SUCCEEDED(rc)) {
        m_lastError = Diagnostics(SQL_HANDLE_STMT, stmt);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return result;
}

QString RawOdbc::Diagnostics(SQLSMALLINT type, SQLHANDLE handle) const {
    QString all;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR state[6] = {};
        SQLCHAR msg[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT len = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, i, state, &native, msg, sizeof msg, &len)))
            break;
        all += QStringLiteral("[%1] %2\n")
                   .arg(QString::fromLatin1(reinterpret_cast<char*>(state)),
                        QString::fromUtf8(reinterpret_cast<char*>(msg)));
    }
    return all;
}
