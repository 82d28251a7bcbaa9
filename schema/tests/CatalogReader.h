#pragma once
// Reads a table's columns back from the database's catalogue (ODBC SQLColumns).

#include "RawOdbc.h"

#include <QList>
#include <QString>

struct CatalogColumn {
    QString name;
    int position = 0;
    SQLSMALLINT dataType = 0;
    SQLLEN size = 0;
    bool nullable = true;
};

inline QList<CatalogColumn> ReadCatalogColumns(RawOdbc& db, const QString& table) {
    QList<CatalogColumn> columns;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, db.Handle(), &stmt)))
        return columns;
    // Every system here keeps unquoted names case-insensitively; the catalogues of PostgreSQL
    // and MariaDB hold them in lower case.
    QByteArray name = table.toLower().toUtf8();
    if (SQL_SUCCEEDED(SQLColumns(stmt, nullptr, 0, nullptr, 0,
                                 reinterpret_cast<SQLCHAR*>(name.data()), SQL_NTS, nullptr, 0))) {
        while (SQL_SUCCEEDED(SQLFetch(stmt))) {
            char text[256] = {};
            SQLLEN ind = 0;
            SQLSMALLINT type = 0;
            SQLINTEGER size = 0;
            SQLSMALLINT nullable = 0;
            SQLINTEGER position = 0;
            CatalogColumn column;
            SQLGetData(stmt, 4, SQL_C_CHAR, text, sizeof text, &ind);
            column.name = QString::fromUtf8(text);
            SQLGetData(stmt, 5, SQL_C_SSHORT, &type, 0, &ind);
            column.dataType = type;
            SQLGetData(stmt, 7, SQL_C_SLONG, &size, 0, &ind);
            column.size = ind == SQL_NULL_DATA ? 0 : size;
            SQLGetData(stmt, 11, SQL_C_SSHORT, &nullable, 0, &ind);
            column.nullable = nullable != SQL_NO_NULLS;
            SQLGetData(stmt, 17, SQL_C_SLONG, &position, 0, &ind);
            column.position = position;
            columns.append(column);
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    std::sort(columns.begin(), columns.end(), [](const CatalogColumn& a, const CatalogColumn& b) {
        return a.position < b.position;
    });
    return columns;
}
