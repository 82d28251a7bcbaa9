#include "TestBackends.h"

#include "RawOdbc.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
        RawOdbc admin;
        if (!admin.Connect(backend.serverConn + QStringLiteral(";Database=postgres"))) {
            m_error = admin.LastError();
            return;
        }
        if (!SQL_SUCCEEDED(admin.Exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 "
                                                     "ENCODING 'UTF8'")
                                          .arg(m_name)))) {
            m_error = admin.LastError();
            return;
        }
        m_connect = backend.serverConn + QStringLiteral(";Database=") + m_name;
        m_valid = true;
        return;
    }
    case TestBackend::MariaDB: {
        RawOdbc admin;
        if (!admin.Connect(backend.serverConn)) {
            m_error = admin.LastError();
            return;
        }
        if (!SQL_SUCCEEDED(admin.Exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 "
                                                     "COLLATE utf8mb4_unicode_ci")
                                          .arg(m_name)))) {
            m_error = admin.LastError();
            return;
        }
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
    case TestBackend::PostgreSQL: {
        RawOdbc admin;
        if (admin.Connect(m_backend.serverConn + QStringLiteral(";Database=postgres")))
            admin.Exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        break;
    }
    case TestBackend::MariaDB: {
        RawOdbc admin;
        if (admin.Connect(m_backend.serverConn))
            admin.Exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
        break;
    }
    }
}
