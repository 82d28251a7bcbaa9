#pragma once
// One statement of a table object on its connection, for the table classes that answer the
// driver's codes: the connection's result cursor (OdbcCursor), its answers as codes. The
// statement is dropped when the object goes.

#include "Cursor.h"

#include <QString>
#include <cstdint>
#include <sql.h>

class CExDatabase;

class CBoundStatement {
public:
    explicit CBoundStatement(CExDatabase* pDB);
    CBoundStatement(const CBoundStatement&) = delete;
    CBoundStatement& operator=(const CBoundStatement&) = delete;

    // Allocates and executes. A failed allocation answers its code without a report; a failed
    // execution is reported with `context` and the statement dropped.
    SQLRETURN Execute(const QString& sql, const QString& context) {
        m_cursor.Execute(sql, context);
        return m_cursor.Code();
    }
    // The same without any report.
    SQLRETURN ExecuteQuiet(const QString& sql) {
        if (!m_cursor.ExecuteQuiet(sql))
            m_cursor.Close();
        return m_cursor.Code();
    }

    // The next result column goes into the target; a NULL value gives 0 or the empty text
    // unless the rule says otherwise.
    void BindInt(int32_t* target) { m_cursor.BindInt(target); }
    void BindText(QString* target, int width) { m_cursor.BindText(target, width); }
    void SetNull(OdbcCursor::Null rule) { m_cursor.SetNull(rule); }
    void SetDecoder(OdbcCursor::Decoder decoder) { m_cursor.SetDecoder(decoder); }

    // Fetches one row and, when it was read (also with a warning), fills the targets.
    SQLRETURN Fetch() {
        m_cursor.Next();
        return m_cursor.Code();
    }
    // The driver's size of result column `column` (from 1): characters of a text column.
    SQLRETURN ColumnSize(int column, SQLULEN* size) const;
    void Close() { m_cursor.Close(); }
    // The failure of the last call, reported under `context` with the statement that ran;
    // silent when that call did not fail (a fetch that found no row).
    void Report(const QString& context) { m_cursor.Report(context); }

    SQLHSTMT Handle() const;

private:
    OdbcCursor m_cursor;
};
