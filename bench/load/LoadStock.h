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

struct FixtureUser;
#include <memory>

class TestDataSource;

class LoadStock {
public:
    // `users` users work on the stock: the fixture's four, and beyond them users of their own
    // ("load5", "load6", ...) in the administrators' group, so that every worker can log on as
    // a user nobody else is.
    LoadStock(const TestBackend& backend, int addresses, int users);
    ~LoadStock();
    LoadStock(const LoadStock&) = delete;
    LoadStock& operator=(const LoadStock&) = delete;

    bool IsValid() const { return m_error.isEmpty(); }
    QString Error() const { return m_error; }
    SqlDialect Dialect() const { return m_dialect; }
    QString DataSource() const;
    // "<data source> - <user>/<password>" of user 1, 2, ...
    static QString StartString(const QString& dataSource, int userNr);
    static int FixtureUsers();
    // A connection of its own for the check; made again, the server may have restarted.
    bool ConnectChecker(RawOdbc* raw) const;

private:
    // User n as the stock knows him: a fixture user, or one of the stock's own.
    static FixtureUser User(int userNr);
    bool Fill(int addresses);
    bool AddUsers(int users);
    bool AddLogins(int users);
    bool Exec(const QString& sql);

    TestBackend m_backend;
    SqlDialect m_dialect;
    FreshDatabase m_database;
    RawOdbc m_raw;
    std::unique_ptr<TestDataSource> m_source;
    QString m_error;
};
