#pragma once
// Reads one value through the handles of a database object, as the table classes do.

#include "Database.h"

#include <QString>
#include <sqlext.h>

inline QString FetchText(const CDatabase& db, const QString& sql, bool* ok = nullptr) {
    if (ok)
        *ok = false;
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, db.Hdbc(), &hstmt)))
        return QString();
    QByteArray text = sql.toUtf8();
    QString result;
    if (SQL_SUCCEEDED(SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)) &&
        SQL_SUCCEEDED(SQLFetch(hstmt))) {
        char buffer[1024] = {};
        SQLLEN indicator = 0;
        if (SQL_SUCCEEDED(SQLGetData(hstmt, 1, SQL_C_CHAR, buffer, sizeof buffer, &indicator))) {
            result = indicator == SQL_NULL_DATA ? QString() : QString::fromUtf8(buffer);
            if (ok)
                *ok = true;
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return result;
}
