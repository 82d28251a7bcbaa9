/*
 * Both calls go through the cursor to its current statement, and the wrapper keeps no handle of
 * its own.
 */
#include "core/BoundStatement.h"

#include "ExDatabase.h"
#include "Statement.h"

CBoundStatement::CBoundStatement(CExDatabase* pDB) : m_cursor(pDB) {}

SQLRETURN CBoundStatement::ColumnSize(int column, SQLULEN* size) const {
    return m_cursor.Statement().ColumnSize(column, size);
}

SQLHSTMT CBoundStatement::Handle() const {
    return m_cursor.Statement().Handle();
}
