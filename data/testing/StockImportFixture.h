#pragma once
// The stock being imported into (UserTablesTest's, on every backend) and a second stock to
// import from, with the whole schema, on a backend of its own: the source of a PostgreSQL
// target is on SQLite, of a MariaDB target on PostgreSQL, of an SQLite target on MariaDB,
// so that every pair of drivers meets; SQLite where the server is not running.

#include "testing/UserTablesFixture.h"

#include "BackendDialect.h"
#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "TestBackends.h"

#include <functional>
#include <memory>
#include <sqlext.h>

class StockImportTest : public UserTablesTest {
private:
    // Declared first, so that it is dropped only after the connection on it is closed.
    std::unique_ptr<FreshDatabase> m_sourceDb;

protected:
    static TestBackend SourceBackendFor(TestBackend::Kind target) {
        const TestBackend::Kind wanted = target == TestBackend::PostgreSQL ? TestBackend::SQLite
                                         : target == TestBackend::MariaDB  ? TestBackend::PostgreSQL
                                                                           : TestBackend::MariaDB;
        TestBackend sqlite;
        sqlite.name = "SQLite";
        for (const TestBackend& b : AvailableTestBackends())
            if (b.kind == wanted)
                return b;
        return sqlite;
    }

    // The source stock: schema, the fixture's users and groups, then `fill` with the builder
    // and the raw connection; `source` is connected to it. `onSqlite`: the source is an SQLite
    // stock whatever the target, as an office's single-user stock moving to a server is.
    void OpenSource(const std::function<void(FixtureBuilder&, RawOdbc&)>& fill,
                    bool onSqlite = false) {
        TestBackend sqlite;
        sqlite.name = "SQLite";
        const TestBackend backend = onSqlite ? sqlite : SourceBackendFor(Kind());
        m_sourceDb = std::make_unique<FreshDatabase>(backend);
        ASSERT_TRUE(m_sourceDb->IsValid()) << m_sourceDb->Error().toStdString();
        {
            RawOdbc raw;
            ASSERT_TRUE(raw.Connect(m_sourceDb->ConnectString())) << raw.LastError().toStdString();
            FixtureBuilder builder(raw, DialectOf(backend.kind));
            ASSERT_TRUE(builder.CreateSchema() && builder.AddUsersAndGroups())
                << builder.LastError().toStdString();
            fill(builder, raw);
        }
        source = std::make_unique<CExDatabase>();
        source->m_pTexts = &texts;
        ASSERT_TRUE(source->OpenEx(m_sourceDb->ConnectString(), CDatabase::noOdbcDialog));
    }
    // Runs statements on a raw connection; fails the test when one fails.
    static void Run(RawOdbc& raw, const QStringList& statements) {
        for (const QString& sql : statements)
            ASSERT_TRUE(SQL_SUCCEEDED(raw.Exec(sql)))
                << sql.toStdString() << " " << raw.LastError().toStdString();
    }
    // Column 1 of the first row in the source stock.
    QString SourceValue(const QString& sql) {
        QString text;
        source->SQL_FetchString(sql, &text);
        return text;
    }
    QString SourceConnect() const { return m_sourceDb->ConnectString(); }

    std::unique_ptr<CExDatabase> source;
};
