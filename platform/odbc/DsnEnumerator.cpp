#include "DsnEnumerator.h"

#include <sqlext.h>

namespace {
constexpr SQLSMALLINT kBufferSize = 128;
}

CDsnEnumerator::CDsnEnumerator() {
    m_nLastReturnCode = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_hEnv);
    if (m_nLastReturnCode != SQL_SUCCESS) {
        m_strLastMessage = QStringLiteral("SQLAllocHandle failed");
        return;
    }
    m_nLastReturnCode =
        SQLSetEnvAttr(m_hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (m_nLastReturnCode != SQL_SUCCESS)
        m_strLastMessage = QStringLiteral("SQLSetEnvAttr failed to set ODBC version");
}

CDsnEnumerator::~CDsnEnumerator() {
    if (m_hEnv != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, m_hEnv);
}

QString CDsnEnumerator::First(int kind) {
    SQLUSMALLINT direction = 0;
    switch (kind) {
    case System:
        direction = SQL_FETCH_FIRST_SYSTEM;
        break;
    case User:
        direction = SQL_FETCH_FIRST_USER;
        break;
    case All:
        direction = SQL_FETCH_FIRST;
        break;
    default:
        m_strLastMessage = QStringLiteral("Unknown DSN type");
        m_nLastReturnCode = -1;
        return QString();
    }
    QString name;
    Fetch(direction, &name);
    return name;
}

QString CDsnEnumerator::Next() {
    QString name;
    Fetch(SQL_FETCH_NEXT, &name);
    return name;
}

SQLSMALLINT CDsnEnumerator::Fetch(SQLUSMALLINT direction, QString* name) {
    name->clear();
    SQLCHAR dsn[kBufferSize] = {};
    SQLCHAR description[kBufferSize] = {};
    SQLSMALLINT dsnLength = 0;
    SQLSMALLINT descriptionLength = 0;
    const SQLRETURN rc = SQLDataSources(m_hEnv, direction, dsn, kBufferSize, &dsnLength,
                                        description, kBufferSize, &descriptionLength);
    switch (rc) {
    case SQL_SUCCESS:
    case SQL_SUCCESS_WITH_INFO:
        *name = QString::fromUtf8(reinterpret_cast<const char*>(dsn));
        break;
    case SQL_NO_DATA:
        m_strLastMessage = QStringLiteral("No more DSNs to enumerate");
        break;
    case SQL_ERROR: {
        SQLCHAR state[6] = {};
        SQLCHAR text[kBufferSize] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT textLength = 0;
        SQLGetDiagRec(SQL_HANDLE_ENV, m_hEnv, 1, state, &native, text, kBufferSize, &textLength);
        m_strLastMessage = QStringLiteral("SQL_ERROR: %1:%2")
                               .arg(QString::fromUtf8(reinterpret_cast<const char*>(state)),
                                    QString::fromUtf8(reinterpret_cast<const char*>(text)));
        break;
    }
    case SQL_INVALID_HANDLE:
        m_strLastMessage = QStringLiteral("Invalid Handle");
        break;
    default:
        m_strLastMessage = QStringLiteral("Unknown ERROR");
        break;
    }
    m_nLastReturnCode = rc;
    return rc;
}
