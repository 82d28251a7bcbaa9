#pragma once
// One statement of a table object: executed directly on the connection, its result columns
// bound in select order into buffers of their own, and each fetched row copied into the
// record's fields. Text columns are UTF-8 through the narrow API, so a column of w characters
// gets 4 * w + 1 bytes. The statement is dropped when the object goes.

#include <QString>
#include <cstdint>
#include <sql.h>
#include <vector>

class CExDatabase;

class CBoundStatement {
public:
    explicit CBoundStatement(CExDatabase* pDB) : m_pDB(pDB) {}
    ~CBoundStatement() { Close(); }
    CBoundStatement(const CBoundStatement&) = delete;
    CBoundStatement& operator=(const CBoundStatement&) = delete;

    // Allocates and executes. A failed allocation answers its code without a report; a failed
    // execution is reported with `context` and the statement dropped.
    SQLRETURN Execute(const QString& sql, const QString& context);
    // The same without any report.
    SQLRETURN ExecuteQuiet(const QString& sql);

    // The next result column goes into the target; a NULL value gives 0 or the empty text.
    void BindInt(int32_t* target);
    void BindText(QString* target, int width);

    // Fetches one row and, when it was read (also with a warning), fills the targets.
    SQLRETURN Fetch();
    void Close();

    SQLHSTMT Handle() const { return m_hstmt; }

private:
    struct Column {
        int32_t* number = nullptr;
        QString* text = nullptr;
        int width = 0;
        std::vector<char> buffer;
        int32_t value = 0;
        SQLLEN indicator = 0;
    };

    SQLRETURN Run(const QString& sql, const QString* context);

    CExDatabase* m_pDB;
    SQLHSTMT m_hstmt = SQL_NULL_HSTMT;
    std::vector<Column> m_columns;
};
