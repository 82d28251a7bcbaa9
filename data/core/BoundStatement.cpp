#include "core/BoundStatement.h"

#include "ExDatabase.h"

#include <QByteArray>
#include <sqlext.h>

SQLRETURN CBoundStatement::Execute(const QString& sql, const QString& context) {
    return Run(sql, &context);
}

SQLRETURN CBoundStatement::ExecuteQuiet(const QString& sql) {
    return Run(sql, nullptr);
}

SQLRETURN CBoundStatement::Run(const QString& sql, const QString* context) {
    Close();
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, m_pDB->Hdbc(), &m_hstmt);
    if (!SQL_SUCCEEDED(rc)) {
        m_hstmt = SQL_NULL_HSTMT;
        return rc;
    }
    QByteArray text = sql.toUtf8();
    rc = SQLExecDirect(m_hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size()));
    if (!SQL_SUCCEEDED(rc)) {
        if (context)
            m_pDB->ReportOdbcError(sql, m_hstmt, *context);
        Close();
    }
    return rc;
}

void CBoundStatement::BindInt(int32_t* target) {
    Column column;
    column.number = target;
    m_columns.push_back(std::move(column));
}

void CBoundStatement::BindText(QString* target, int width) {
    Column column;
    column.text = target;
    column.width = width;
    column.buffer.assign(std::size_t(width) * 4 + 1, '\0');
    m_columns.push_back(std::move(column));
}

SQLRETURN CBoundStatement::Fetch() {
    if (m_hstmt == SQL_NULL_HSTMT)
        return SQL_ERROR;
    // Bound only now: the buffers of m_columns no longer move.
    SQLUSMALLINT n = 0;
    for (Column& column : m_columns) {
        ++n;
        if (column.text)
            SQLBindCol(m_hstmt, n, SQL_C_CHAR, column.buffer.data(), SQLLEN(column.buffer.size()),
                       &column.indicator);
        else
            SQLBindCol(m_hstmt, n, SQL_C_LONG, &column.value, 0, &column.indicator);
    }
    const SQLRETURN rc = SQLFetch(m_hstmt);
    if (!SQL_SUCCEEDED(rc))
        return rc;
    for (Column& column : m_columns) {
        const bool null = column.indicator == SQL_NULL_DATA;
        if (column.number) {
            *column.number = null ? 0 : column.value;
        } else {
            // A text longer than its buffer arrives cut; never more than the field's width.
            *column.text =
                null ? QString() : QString::fromUtf8(column.buffer.data()).left(column.width);
        }
    }
    return rc;
}

void CBoundStatement::Close() {
    if (m_hstmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
    m_hstmt = SQL_NULL_HSTMT;
}
