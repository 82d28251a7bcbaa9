#pragma once
// The stock a run of the load harness works on: a fresh database on the backend with the
// fixture's schema, users, groups and addresses, each fixture user a login of the server with
// his fixture password, the user log switched on, the counters of the addresses at 0, and a
// data source of it in a private ini file (ODBCINI, inherited by the workers), so that a
// worker logs on with a start string as a shortcut would start the program.

#include "RawOdbc.h"
#include "SqlDialect.h"
#include "TestBackends.h"

#include <QString>
#include <memory>

class TestDataSource;

class LoadStock {
public:
    LoadStock(const TestBackend& backend, int addresses);
    ~LoadStock();
    LoadStock(const LoadStock&) = delete;
    LoadStock& operator=(const LoadStock&) = delete;

    bool IsValid() const { return m_error.isEmpty(); }
    QString Error() const { return m_error; }
    SqlDialect Dialect() const { return m_dialect; }
    QString DataSource() const;
    // "<data source> - <user>/<password>" of fixture user 1..Users().
    static QString StartString(const QString& dataSource, int userNr);
    static int Users();
    // A connection of its own for the check; made again, the server may have restarted.
    bool ConnectChecker(RawOdbc* raw) const;

private:
    bool Fill(int addresses);
    bool AddLogins();
    bool Exec(const QString& sql);

    TestBackend m_backend;
    SqlDialect m_dialect;
    FreshDatabase m_database;
    RawOdbc m_raw;
    std::unique_ptr<TestDataSource> m_source;
    QString m_error;
};
