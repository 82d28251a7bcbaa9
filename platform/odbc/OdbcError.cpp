#include "OdbcError.h"

#include <QStringList>
#include <odbcinst.h>
#include <sqlext.h>

QString OdbcError::ToString() const {
    if (state.isEmpty())
        return message;
    return QStringLiteral("%1 (SQLState: %2)").arg(message, state);
}

bool OdbcError::MeansConnectionLost() const {
    if (state.startsWith(QLatin1String("08")))
        return true;
    for (const char* shutdown : {"57P01", "57P02", "57P03"})
        if (state == QLatin1String(shutdown))
            return true;
    // The MariaDB driver reports these under a general state (HY000, HY001).
    return state.startsWith(QLatin1String("HY")) && (nativeCode == 2006 || nativeCode == 2013);
}

bool OdbcError::MeansConflict() const {
    return state == QLatin1String("40001") || state == QLatin1String("40P01") || nativeCode == 1213;
}

bool OdbcError::MeansLockWait() const {
    return state == QLatin1String("55P03") || nativeCode == 1205;
}

OdbcError OdbcError::FromHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
    OdbcError error;
    QStringList lines;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLCHAR text[SQL_MAX_MESSAGE_LENGTH + 1] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        const SQLRETURN rc =
            SQLGetDiagRec(handleType, handle, record, state, &native, text, sizeof text, &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        if (record == 1) {
            error.state = QString::fromLatin1(reinterpret_cast<const char*>(state));
            error.nativeCode = native;
        }
        lines << QString::fromUtf8(reinterpret_cast<const char*>(text)).trimmed();
    }
    error.message = lines.join(QLatin1Char('\n'));
    return error;
}

bool OdbcError::FirstRecord(SQLSMALLINT handleType, SQLHANDLE handle, OdbcError* error) {
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER native = 0;
    char text[1000] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(handleType, handle, 1, state, &native,
                                     reinterpret_cast<SQLCHAR*>(text), SQLSMALLINT(sizeof text),
                                     &length)))
        return false;
    error->state = QString::fromLatin1(reinterpret_cast<const char*>(state));
    error->nativeCode = native;
    error->message = QString::fromUtf8(text, qsizetype(qstrnlen(text, sizeof text - 1)));
    return true;
}

bool OdbcError::LastCallFailed(SQLSMALLINT handleType, SQLHANDLE handle) {
    SQLRETURN last = SQL_SUCCESS;
    return SQL_SUCCEEDED(
               SQLGetDiagField(handleType, handle, 0, SQL_DIAG_RETURNCODE, &last, 0, nullptr)) &&
           (last == SQL_ERROR || last == SQL_INVALID_HANDLE);
}

OdbcError OdbcError::FromInstaller() {
    OdbcError error;
    QStringList lines;
    for (WORD record = 1; record <= 8; ++record) {
        DWORD code = 0;
        char text[SQL_MAX_MESSAGE_LENGTH + 1] = {};
        WORD length = 0;
        const RETCODE rc = SQLInstallerError(record, &code, text, sizeof text, &length);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
            break;
        if (record == 1)
            error.nativeCode = static_cast<int>(code);
        lines << QString::fromUtf8(text).trimmed();
    }
    error.message = lines.join(QLatin1Char('\n'));
    return error;
}

OdbcError OdbcError::Make(const QString& message, const QString& state) {
    OdbcError error;
    error.message = message;
    error.state = state;
    return error;
}
