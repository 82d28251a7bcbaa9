#pragma once
// One statement of a table object on its connection: executed directly, its result columns
// bound in select order to the record's fields (OdbcStatement), a failed execution reported
// through the connection's error report. The statement is dropped when the object goes.

#include "Statement.h"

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
    SQLRETURN Execute(const QString& sql, const QString& context);
    // The same without any report.
    SQLRETURN ExecuteQuiet(const QString& sql);

    // The next result column goes into the target; a NULL value gives 0 or the empty text
    // unless the rule says otherwise.
    void BindInt(int32_t* target) { m_statement.BindInt(target); }
    void BindText(QString* target, int width) { m_statement.BindText(target, width); }
    void SetNull(OdbcStatement::Null rule) { m_statement.SetNull(rule); }
    void SetDecoder(OdbcStatement::Decoder decoder) { m_statement.SetDecoder(decoder); }

    // Fetches one row and, when it was read (also with a warning), fills the targets.
    SQLRETURN Fetch() { return m_statement.Fetch(); }
    // The driver's size of result column `column` (from 1): characters of a text column.
    SQLRETURN ColumnSize(int column, SQLULEN* size) const {
        return m_statement.ColumnSize(column, size);
    }
    void Close() { m_statement.Close(); }

    SQLHSTMT Handle() const { return m_statement.Handle(); }

private:
    SQLRETURN Run(const QString& sql, const QString* context);

    CExDatabase* m_pDB;
    OdbcStatement m_statement;
};
