#pragma once
// The reading side of a table copy from another database: text columns fetched row by row
// as raw bytes, each value decoded on its own as UTF-8 when it is valid UTF-8 and as
// Windows-1252 otherwise, since copies that older deployments kept hold the Windows code page.

#include <QString>
#include <sql.h>
#include <vector>

class CExDatabase;

class CSourceRows {
public:
    explicit CSourceRows(CExDatabase* pDB) : m_pDB(pDB) {}
    ~CSourceRows();
    CSourceRows(const CSourceRows&) = delete;
    CSourceRows& operator=(const CSourceRows&) = delete;

    // Allocates and executes; a failed execution is reported with `context`.
    SQLRETURN Execute(const QString& sql, const QString& context);
    // The next result column goes into `target`, at most `width` characters.
    void BindText(QString* target, int width);
    SQLRETURN Fetch();

private:
    struct Column {
        QString* target;
        int width;
        std::vector<char> buffer;
        SQLLEN indicator = 0;
    };

    CExDatabase* m_pDB;
    SQLHSTMT m_hstmt = SQL_NULL_HSTMT;
    std::vector<Column> m_columns;
    bool m_bound = false;
};
