#pragma once
// The databases a db test runs on. SQLite is always there; PostgreSQL and MariaDB when
// scripts/test started them and handed their connect strings through the environment:
//   TES_TEST_SQLITE_DIR   folder for the SQLite files (default: a temporary folder)
//   TES_TEST_PG           connect string of the PostgreSQL test server, without Database=
//   TES_TEST_MARIADB      connect string of the MariaDB test server, without Database=

#include <QString>
#include <memory>
#include <string>
#include <vector>

struct TestBackend {
    enum Kind { SQLite, PostgreSQL, MariaDB };
    Kind kind = SQLite;
    std::string name;   // "SQLite", "PostgreSQL", "MariaDB": also the gtest parameter name
    QString serverConn; // connect string of the server without a database (empty for SQLite)
};

std::vector<TestBackend> AvailableTestBackends();

// A new, empty database on one backend, dropped again when the object goes.
class FreshDatabase {
public:
    explicit FreshDatabase(const TestBackend& backend);
    ~FreshDatabase();
    FreshDatabase(const FreshDatabase&) = delete;
    FreshDatabase& operator=(const FreshDatabase&) = delete;

    bool IsValid() const { return m_valid; }
    QString Error() const { return m_error; }
    const TestBackend& Backend() const { return m_backend; }
    // Connect string that opens this database.
    QString ConnectString() const { return m_connect; }
    // Database name (SQLite: the file path).
    QString Name() const { return m_name; }

private:
    TestBackend m_backend;
    QString m_name;
    QString m_connect;
    QString m_error;
    bool m_valid = false;
};

// Brace-quotes a value for a connect string ("}" doubled).
QString QuoteConnectValue(const QString& value);
