#include "Database.h"

#include "ConnectString.h"
#include "HeldDatabaseFiles.h"
#include "OdbcEnvironment.h"
#include "OdbcInstaller.h"
#include "SqlTrace.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <sqlext.h>
#include <sys/stat.h>
#include <vector>

namespace {

// The files of the open SQLite connections, by connection. Never destroyed: a connection may
// close while the program ends.
struct HeldFiles {
    QMutex mutex;
    QHash<const CDatabase*, QString> files;
};
HeldFiles& Held() {
    static auto* held = new HeldFiles;
    return *held;
}

bool SameInode(const struct stat& a, const QString& path) {
    struct stat b;
    return ::stat(QFile::encodeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// A data source this process has just registered may still be missing from the driver
// manager's cache: naming its driver first lets the driver manager load it without looking
// the source up, and the driver reads the source's entries itself. One it has just removed may
// still be found there: refuse it as the driver manager would.
bool AdjustForChangedSource(QString& connect, OdbcError* error) {
    const QString dsn = ConnectString::Value(connect, QStringLiteral("DSN"));
    QString driver;
    if (dsn.isEmpty() || !ConnectString::Value(connect, QStringLiteral("DRIVER")).isEmpty() ||
        !COdbcInstaller::ChangedInThisProcess(dsn, &driver))
        return true;
    if (driver.isEmpty()) {
        *error = OdbcError::Make(QStringLiteral("Data source name not found: %1").arg(dsn),
                                 QStringLiteral("IM002"));
        return false;
    }
    QString written;
    if (ConnectString::QuoteValue(driver, ConnectString::Syntax::Braces, &written))
        connect.prepend(QStringLiteral("DRIVER=") + written + QLatin1Char(';'));
    return true;
}

// The PostgreSQL driver hands the value of its pqopt keyword to the client library as further
// connection parameters; their "options" travel in the session's start-up packet, so that a
// setting given there costs no round trip of its own. Only where the connect string and its
// data source name no pqopt of their own: one given here would replace theirs.
QString StartupOptions(const QString& connect, int lockWaitSeconds) {
    const QString pqopt = QStringLiteral("pqopt");
    QString driver = ConnectString::Value(connect, QStringLiteral("DRIVER"));
    const QString dsn = ConnectString::Value(connect, QStringLiteral("DSN"));
    if (driver.isEmpty() && !dsn.isEmpty())
        driver = COdbcInstaller::DataSourceDriver(dsn);
    const bool postgres = driver.contains(QLatin1String("psqlodbc"), Qt::CaseInsensitive) ||
                          driver.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive);
    if (!postgres || !ConnectString::Value(connect, pqopt).isEmpty() ||
        (!dsn.isEmpty() && !COdbcInstaller::DataSourceAttribute(dsn, pqopt).isEmpty()))
        return QString();
    return QStringLiteral("pqopt={options=-clock_timeout=%1s}").arg(lockWaitSeconds);
}

} // namespace

CDatabase::CDatabase() = default;

CDatabase::~CDatabase() {
    Close();
}

SQLHENV CDatabase::Henv() const {
    return OdbcEnvironment();
}

bool CDatabase::Fail(SQLSMALLINT handleType, SQLHANDLE handle) {
    m_lastError = OdbcError::FromHandle(handleType, handle);
    if (m_lastError.IsEmpty())
        m_lastError = OdbcError::Make(QStringLiteral("The driver reported a failure without a "
                                                     "diagnostic record."));
    // Asking the driver about the connection would replace the diagnostics of its handle,
    // which a report may still read.
    if (m_hdbc != SQL_NULL_HDBC)
        NoteFailure(m_lastError, handleType != SQL_HANDLE_DBC);
    return false;
}

void CDatabase::ReportOdbcError(const QString&, SQLHSTMT, const QString&) {}

void CDatabase::NoteFailure(const OdbcError& error, bool askDriver) {
    if (m_connectionLost || (!error.MeansConnectionLost() && !(askDriver && IsConnectionDead())))
        return;
    m_connectionLost = true;
    m_lostError = error;
    OnConnectionLost();
}

bool CDatabase::OpenEx(const QString& connect, unsigned options) {
    Q_UNUSED(options);
    Close();
    m_lastError.Clear();
    const SQLHENV henv = OdbcEnvironment();
    if (henv == SQL_NULL_HENV) {
        m_lastError = OdbcError::Make(QStringLiteral("No ODBC environment."));
        return false;
    }
    SQLHDBC hdbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, henv, &hdbc)))
        return Fail(SQL_HANDLE_ENV, henv);
    SQLSetConnectAttr(hdbc, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_loginTimeout)), 0);

    QString text = connect;
    if (text.startsWith(QLatin1String("ODBC;"), Qt::CaseInsensitive))
        text.remove(0, 5);
    QString sent = text;
    if (!AdjustForChangedSource(sent, &m_lastError)) {
        SQLFreeHandle(SQL_HANDLE_DBC, hdbc);
        return false;
    }
    const QString startup = StartupOptions(sent, kLockWaitSeconds);
    std::vector<SQLCHAR> out(4096);
    SQLSMALLINT outLength = 0;
    const auto connectWith = [&](const QString& attributes) {
        QByteArray in = attributes.toUtf8();
        return SQLDriverConnect(hdbc, nullptr, reinterpret_cast<SQLCHAR*>(in.data()),
                                static_cast<SQLSMALLINT>(in.size()), out.data(),
                                static_cast<SQLSMALLINT>(out.size()), &outLength,
                                SQL_DRIVER_NOPROMPT);
    };
    bool waitSet = !startup.isEmpty();
    SQLRETURN rc =
        connectWith(waitSet ? sent + (sent.endsWith(QLatin1Char(';')) ? "" : ";") + startup : sent);
    // A server that does not know the setting refuses the session: it is opened without.
    if (waitSet && !SQL_SUCCEEDED(rc) &&
        OdbcError::FromHandle(SQL_HANDLE_DBC, hdbc)
            .ToString()
            .contains(QLatin1String("lock_timeout"))) {
        waitSet = false;
        rc = connectWith(sent);
    }
    if (!SQL_SUCCEEDED(rc)) {
        Fail(SQL_HANDLE_DBC, hdbc);
        SQLFreeHandle(SQL_HANDLE_DBC, hdbc);
        return false;
    }
    m_hdbc = hdbc;
    m_connectionLost = false;
    // A completed string that did not fit is of no use; keep what we were given.
    m_connect = outLength > 0 && outLength < static_cast<SQLSMALLINT>(out.size())
                    ? QString::fromUtf8(reinterpret_cast<const char*>(out.data()), outLength)
                    : text;

    m_dbmsName = GetInfoString(SQL_DBMS_NAME);
    m_dbmsVersion = GetInfoString(SQL_DBMS_VER);
    m_databaseName = GetInfoString(SQL_DATABASE_NAME);
    if (m_dbmsName.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive) &&
        !m_databaseName.isEmpty()) {
        const QMutexLocker lock(&Held().mutex);
        Held().files.insert(this, QFileInfo(m_databaseName).absoluteFilePath());
    }
    SQLUSMALLINT txn = SQL_TC_NONE;
    if (!SQL_SUCCEEDED(SQLGetInfo(m_hdbc, SQL_TXN_CAPABLE, &txn, sizeof txn, nullptr)))
        txn = SQL_TC_NONE;
    m_canTransact = txn != SQL_TC_NONE;
    // The servers' own lock wait is minutes (MariaDB's innodb_lock_wait_timeout 50 s a
    // statement, PostgreSQL none at all), far beyond the short transactions of this system; a
    // server without the setting waits as before. PostgreSQL took it at the start-up already
    // where the connect string could carry it.
    const QString wait =
        m_dbmsName.compare(QLatin1String("PostgreSQL")) == 0
            ? (waitSet ? QString()
                       : QStringLiteral("SET lock_timeout = '%1s'").arg(kLockWaitSeconds))
        : m_dbmsName.compare(QLatin1String("MariaDB")) == 0
            ? QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(kLockWaitSeconds)
            : QString();
    if (!wait.isEmpty() && !ExecuteSQL(wait))
        m_lastError.Clear();
    return true;
}

void CDatabase::Close() {
    if (m_hdbc == SQL_NULL_HDBC)
        return;
    if (m_inTransaction) {
        // Disconnecting with work pending fails on some drivers; nothing uncommitted survives.
        SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
        m_inTransaction = false;
    }
    SQLDisconnect(m_hdbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
    m_hdbc = SQL_NULL_HDBC;
    m_connect.clear();
    m_dbmsName.clear();
    m_dbmsVersion.clear();
    m_databaseName.clear();
    m_canTransact = false;
    m_collationAsked.clear();
    const QMutexLocker lock(&Held().mutex);
    Held().files.remove(this);
}

bool HeldDatabaseFiles::Contains(const QString& path) {
    // Compared by inode: a link or another spelling of the path names the same file.
    struct stat file;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &file) != 0)
        return false;
    const QMutexLocker lock(&Held().mutex);
    for (const QString& held : std::as_const(Held().files))
        for (const char* suffix : {"", "-wal", "-shm"})
            if (SameInode(file, held + QLatin1String(suffix)))
                return true;
    return false;
}

bool CDatabase::IsConnectionDead() const {
    // The drivers tell a dead connection apart when asked (the PostgreSQL driver reports the
    // first statement after the server ended the session only as a general error).
    SQLUINTEGER dead = SQL_CD_FALSE;
    return m_hdbc != SQL_NULL_HDBC &&
           SQL_SUCCEEDED(SQLGetConnectAttr(m_hdbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
           dead == SQL_CD_TRUE;
}

QString CDatabase::GetInfoString(SQLUSMALLINT infoType) const {
    if (m_hdbc == SQL_NULL_HDBC)
        return QString();
    std::vector<char> buffer(1024);
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(m_hdbc, infoType, buffer.data(),
                                  static_cast<SQLSMALLINT>(buffer.size()), &length)))
        return QString();
    return QString::fromUtf8(buffer.data());
}

bool CDatabase::SetAutoCommit(bool on) {
    const SQLRETURN rc = SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT,
                                           reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(
                                               on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                                           SQL_IS_UINTEGER);
    return SQL_SUCCEEDED(rc) || Fail(SQL_HANDLE_DBC, m_hdbc);
}

bool CDatabase::BeginTrans() {
    m_lastError.Clear();
    if (!IsOpen()) {
        m_lastError = OdbcError::Make(QStringLiteral("The connection is not open."));
        return false;
    }
    if (!m_canTransact) {
        m_lastError = OdbcError::Make(QStringLiteral("The driver does not support transactions."));
        return false;
    }
    if (m_inTransaction) {
        m_lastError = OdbcError::Make(QStringLiteral("A transaction is already open."));
        return false;
    }
    if (!SetAutoCommit(false))
        return false;
    m_inTransaction = true;
    m_commitInDoubt = false;
    return true;
}

bool CDatabase::EndTransaction(SQLSMALLINT completion) {
    m_lastError.Clear();
    if (!IsOpen() || !m_inTransaction) {
        m_lastError = OdbcError::Make(QStringLiteral("No transaction is open."));
        return false;
    }
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_hdbc, completion)))
        return Fail(SQL_HANDLE_DBC, m_hdbc);
    m_inTransaction = false;
    return SetAutoCommit(true);
}

bool CDatabase::CommitTrans() {
    const bool wasLost = m_connectionLost;
    m_commitInDoubt = false;
    const bool committed = EndTransaction(SQL_COMMIT);
    // The commit went out and the connection went with it before the answer came: the server
    // may have committed or not.
    m_commitInDoubt = !committed && !wasLost && m_connectionLost;
    return committed;
}

// A rollback that fails leaves the transaction open: turning autocommit back on would commit
// the very work the caller wanted to discard. Close() rolls back once more and disconnects.
bool CDatabase::Rollback() {
    return EndTransaction(SQL_ROLLBACK);
}

bool CDatabase::HasSqliteCollation(const QString& name) const {
    if (!IsOpen() || !m_dbmsName.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive))
        return true;
    if (m_collationAsked == name)
        return m_collationKnown;
    // SQLite refuses to prepare a statement that names a collation it does not have.
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &hstmt)))
        return true;
    QByteArray text = QStringLiteral("select 1 where 'a' = 'a' collate %1").arg(name).toUtf8();
    m_collationKnown = SQL_SUCCEEDED(
        SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size())));
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    m_collationAsked = name;
    return m_collationKnown;
}

bool CDatabase::ExecuteSQL(const QString& sql) {
    m_lastError.Clear();
    if (!IsOpen()) {
        m_lastError = OdbcError::Make(QStringLiteral("The connection is not open."));
        return false;
    }
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &hstmt)))
        return Fail(SQL_HANDLE_DBC, m_hdbc);
    // A driver that cannot limit a statement says so with a warning; the statement runs anyway.
    if (m_queryTimeout > 0)
        SQLSetStmtAttr(hstmt, SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_queryTimeout)), 0);
    QByteArray text = sql.toUtf8();
    SqlTrace::Note(text);
    const SQLRETURN rc =
        SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size()));
    // ODBC 3 drivers answer SQL_NO_DATA for an UPDATE or DELETE that matched no row.
    const bool ok = SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
    if (!ok)
        Fail(SQL_HANDLE_STMT, hstmt);
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return ok;
}
