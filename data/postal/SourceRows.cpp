/*
 * Runs one query over ODBC and copies each fetched row into QStrings that the caller owns. The
 * caller goes through Execute, one BindText per result column in column order, then Fetch until it
 * stops succeeding; every successful Fetch overwrites the same targets. A failed Execute leaves
 * the handle null, and Fetch then answers SQL_ERROR.
 */
#include "postal/SourceRows.h"

#include "DatenTxt.h"
#include "ExDatabase.h"

#include <QByteArray>
#include <sqlext.h>

CSourceRows::~CSourceRows() {
    if (m_hstmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
}

SQLRETURN CSourceRows::Execute(const QString& sql, const QString& context) {
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, m_pDB->Hdbc(), &m_hstmt);
    if (!SQL_SUCCEEDED(rc)) {
        m_hstmt = SQL_NULL_HSTMT;
        return rc;
    }
    QByteArray text = sql.toUtf8();
    rc = SQLExecDirect(m_hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size()));
    if (!SQL_SUCCEEDED(rc)) {
        // The diagnostics belong to the statement handle, so they are reported before it is freed.
        m_pDB->ReportOdbcError(sql, m_hstmt, context);
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
        m_hstmt = SQL_NULL_HSTMT;
    }
    return rc;
}

void CSourceRows::BindText(QString* target, int width) {
    // UTF-8 needs up to four bytes per character, plus the terminator: width 50 gives 201 bytes.
    m_columns.push_back({target, width, std::vector<char>(std::size_t(width) * 4 + 1, '\0')});
}

SQLRETURN CSourceRows::Fetch() {
    if (m_hstmt == SQL_NULL_HSTMT)
        return SQL_ERROR;
    // Binding waits for the first fetch because ODBC keeps the addresses of buffer and indicator,
    // and a growing m_columns would move the indicators.
    if (!m_bound) {
        SQLUSMALLINT n = 0;
        for (Column& column : m_columns)
            SQLBindCol(m_hstmt, ++n, SQL_C_CHAR, column.buffer.data(), SQLLEN(column.buffer.size()),
                       &column.indicator);
        m_bound = true;
    }
    const SQLRETURN rc = SQLFetch(m_hstmt);
    if (!SQL_SUCCEEDED(rc))
        return rc;
    for (Column& column : m_columns) {
        if (column.indicator == SQL_NULL_DATA) {
            column.target->clear();
            continue;
        }
        const QByteArray bytes(column.buffer.data(),
                               qsizetype(qstrnlen(column.buffer.data(), column.buffer.size())));
        *column.target = DatenTxt::Decode(bytes).left(column.width);
    }
    return rc;
}
