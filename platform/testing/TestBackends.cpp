#include "TestBackends.h"

#include "RawOdbc.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <functional>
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

// Runs `work` on a connection for the server's administration (create and drop a test
// database); `work` answers whether it succeeded. On a connection this process keeps from one
// fresh database to the next, one per server: a log-in costs some milliseconds (on PostgreSQL
// the SCRAM exchange), twice for every test. A connection the server has dropped meanwhile (a
// test that restarts it) is opened again, and the work tried once more, so that its error is
// the work's own.
bool AdminRun(const TestBackend& backend, const std::function<bool(RawOdbc&)>& work,
              QString* error) {
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    // Never destroyed: the connections end with the process, after the last test's drop.
    static RawOdbc* const pg = new RawOdbc;
    static RawOdbc* const maria = new RawOdbc;
    RawOdbc& admin = backend.kind == TestBackend::PostgreSQL ? *pg : *maria;
    const QString conn = backend.kind == TestBackend::PostgreSQL
                             ? backend.serverConn + QStringLiteral(";Database=postgres")
                             : backend.serverConn;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!admin.IsConnected() && !admin.Connect(conn))
            break;
        if (work(admin))
            return true;
        admin.Disconnect();
    }
    if (error)
        *error = admin.LastError();
    return false;
}

bool AdminExec(const TestBackend& backend, const QString& sql, QString* error) {
    return AdminRun(
        backend, [&sql](RawOdbc& admin) { return SQL_SUCCEEDED(admin.Exec(sql)); }, error);
}

// PostgreSQL's DROP DATABASE ... WITH (FORCE) ends the sessions still on the database, and
// while any is left it looks again only every 100 ms. The test's own sessions, closed by the
// client just before, are mostly still ending on the server at that moment: every other drop
// slept the 100 ms. Looking here in short steps first, up to the same 100 ms, lets the drop
// find them gone; a session that stays past that is ended by the drop as before.
bool DropPgDatabase(const TestBackend& backend, const QString& name) {
    return AdminRun(
        backend,
        [&name](RawOdbc& admin) {
            const QString sessions =
                QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = '%1'")
                    .arg(name);
            const QDeadlineTimer deadline(100);
            bool ok = true;
            while (admin.FetchString(sessions, &ok) != QLatin1String("0") && ok &&
                   !deadline.hasExpired())
                QThread::usleep(500);
            return SQL_SUCCEEDED(
                admin.Exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name)));
        },
        nullptr);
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
        DropPgDatabase(m_backend, m_name);
        break;
    case TestBackend::MariaDB:
        AdminExec(m_backend, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name), nullptr);
        break;
    }
}
