#include "TestBackends.h"

#include "RawOdbc.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <cstdlib>
#include <unistd.h>

namespace {

QString EnvValue(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}

QString SqliteFolder() {
    QString dir = EnvValue("TES_TEST_SQLITE_DIR");
    if (!dir.isEmpty())
        return dir;
    static QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/tes-sqlite-XXXXXX"));
    return temp.path();
}

QString UniqueName() {
    static QAtomicInt counter;
    return QStringLiteral("t%1_%2").arg(QString::number(getpid()),
                                        QString::number(counter.fetchAndAddRelaxed(1)));
}

// Runs a statement of the server's administration (create and drop a test database). On
// PostgreSQL on a connection this process keeps from one fresh database to the next: every
// log-in costs the server's SCRAM exchange (about 20 ms), twice for every test. A connection
// the server has dropped meanwhile (a test that restarts it) is opened again, and the
// statement tried once more, so that its error is the statement's own. MariaDB's log-in is
// cheap, and with a connection kept there the deadlock test of the address lock now and then
// never saw the other session wait: it logs in for each statement as before.
bool AdminExec(const TestBackend& backend, const QString& sql, QString* error) {
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    // Never destroyed: the connection ends with the process, after the last test's drop.
    static RawOdbc* const kept = new RawOdbc;
    RawOdbc fresh;
    RawOdbc& admin = backend.kind == TestBackend::PostgreSQL ? *kept : fresh;
    const QString conn = backend.kind == TestBackend::PostgreSQL
                             ? backend.serverConn + QStringLiteral(";Database=postgres")
                             : backend.serverConn;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!admin.IsConnected() && !admin.Connect(conn))
            break;
        if (SQL_SUCCEEDED(admin.Exec(sql)))
            return true;
        admin.Disconnect();
    }
    if (error)
        *error = admin.LastError();
    return false;
}

} // namespace

QString QuoteConnectValue(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

std::vector<TestBackend> AvailableTestBackends() {
    std::vector<TestBackend> all;
    all.push_back({TestBackend::SQLite, "SQLite", QString()});
    if (QString pg = EnvValue("TES_TEST_PG"); !pg.isEmpty())
        all.push_back({TestBackend::PostgreSQL, "PostgreSQL", pg});
    if (QString maria = EnvValue("TES_TEST_MARIADB"); !maria.isEmpty())
        all.push_back({TestBackend::MariaDB, "MariaDB", maria});
    return all;
}

FreshDatabase::FreshDatabase(const TestBackend& backend) : m_backend(backend) {
    m_name = UniqueName();
    switch (backend.kind) {
    case TestBackend::SQLite:
        m_name = SqliteFolder() + QLatin1Char('/') + m_name + QStringLiteral(".db");
        QFile::remove(m_name);
        // The SQLite driver takes no braces around values; our file names hold no ';'.
        m_connect =
            QStringLiteral("DRIVER={SQLite3};Database=%1;Timeout=5000;JournalMode=WAL").arg(m_name);
        // Our extension (Unicode UPPER/LOWER, SOUNDEX) when it has been built beside the tests.
        if (const QString ext =
                QCoreApplication::applicationDirPath() + QStringLiteral("/tessqlite.so");
            QFile::exists(ext))
            m_connect += QStringLiteral(";LoadExt=") + ext;
        m_valid = true;
        return;
    case TestBackend::PostgreSQL: {
        // A copy of the template's files is made in half the time of the default, which writes
        // every page of it to the log (on servers that know the choice, from version 15 on).
        static bool fileCopy = true;
        const QString create =
            QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(m_name);
        if (!fileCopy ||
            !AdminExec(backend, create + QStringLiteral(" STRATEGY FILE_COPY"), &m_error)) {
            if (!AdminExec(backend, create, &m_error))
                return;
            fileCopy = false;
        }
        m_connect = backend.serverConn + QStringLiteral(";Database=") + m_name;
        m_valid = true;
        return;
    }
    case TestBackend::MariaDB: {
        if (!AdminExec(backend,
                       QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 "
                                      "COLLATE utf8mb4_unicode_ci")
                           .arg(m_name),
                       &m_error))
            return;
        m_connect = backend.serverConn + QStringLiteral(";Database=") + m_name;
        m_valid = true;
        return;
    }
    }
}

FreshDatabase::~FreshDatabase() {
    if (!m_valid)
        return;
    switch (m_backend.kind) {
    case TestBackend::SQLite:
        QFile::remove(m_name);
        QFile::remove(m_name + QStringLiteral("-wal"));
        QFile::remove(m_name + QStringLiteral("-shm"));
        break;
    case TestBackend::PostgreSQL:
        AdminExec(m_backend, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name),
                  nullptr);
        break;
    case TestBackend::MariaDB:
        AdminExec(m_backend, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name), nullptr);
        break;
    }
}
