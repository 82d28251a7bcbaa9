#pragma once
// One fixture per test backend, built on first use and kept for every run of the benchmarks;
// DropFixtures ends them before the application object goes. RunBare is the floor a bench
// compares with: a statement over raw ODBC; RunClient the same typed into the database's own
// client (sqlite3, psql), as an administrator would. BenchBackends and RunBenchmarks are the
// start and the end of every benchmark's main.

#include "RawOdbc.h"
#include "TestBackends.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sqlext.h>
#include <string>
#include <vector>

template <class Fixture> std::map<std::string, std::unique_ptr<Fixture>>& Fixtures() {
    static std::map<std::string, std::unique_ptr<Fixture>> fixtures;
    return fixtures;
}

template <class Fixture> Fixture& FixtureFor(const TestBackend& backend) {
    auto& f = Fixtures<Fixture>()[backend.name];
    if (!f)
        f = std::make_unique<Fixture>(backend);
    return *f;
}

template <class Fixture> void DropFixtures() {
    Fixtures<Fixture>().clear();
}

// The backends the benchmarks are registered for: SQLite and each server that is given.
inline std::vector<TestBackend> BenchBackends() {
    return AvailableTestBackends();
}

// Runs the registered benchmarks, then ends the fixtures of each type given; main's result.
template <class... Fixture> int RunBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    (DropFixtures<Fixture>(), ...);
    return 0;
}

// At the start of a run, the clock paused: whether the fixture's reset (`ready`) worked; when
// it did not, the benchmark is ended with the database's message.
inline bool Ready(benchmark::State& state, const RawOdbc& raw, bool ready) {
    if (!ready)
        state.SkipWithError(raw.LastError().toStdString().c_str());
    return ready;
}

// Runs a statement over raw ODBC and reads every column of every row as text.
inline int RunBare(const RawOdbc& raw, const QByteArray& sql) {
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, raw.Handle(), &hstmt);
    int rows = 0;
    if (SQL_SUCCEEDED(SQLExecDirect(hstmt, (SQLCHAR*)sql.data(), SQLINTEGER(sql.size())))) {
        SQLSMALLINT columns = 0;
        SQLNumResultCols(hstmt, &columns);
        char buffer[1024];
        while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
            for (SQLUSMALLINT c = 1; c <= columns; ++c)
                SQLGetData(hstmt, c, SQL_C_CHAR, buffer, sizeof buffer, nullptr);
            ++rows;
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return rows;
}

// One value of a connect string ("Port=5432;PWD={x;y}"): a braced value may hold ";", and
// "}}" in it stands for "}".
inline QString ConnectValue(const QString& connect, const QStringList& keys) {
    qsizetype i = 0;
    while (i < connect.size()) {
        const qsizetype equals = connect.indexOf(QLatin1Char('='), i);
        if (equals < 0)
            break;
        const QString key = connect.mid(i, equals - i).trimmed();
        QString value;
        i = equals + 1;
        if (i < connect.size() && connect.at(i) == QLatin1Char('{')) {
            for (++i; i < connect.size(); ++i) {
                if (connect.at(i) == QLatin1Char('}')) {
                    if (i + 1 < connect.size() && connect.at(i + 1) == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += connect.at(i);
            }
        } else {
            const qsizetype end = connect.indexOf(QLatin1Char(';'), i);
            value = connect.mid(i, end < 0 ? -1 : end - i);
            i = end < 0 ? connect.size() : end;
        }
        if (keys.contains(key, Qt::CaseInsensitive))
            return value;
        while (i < connect.size() && connect.at(i) != QLatin1Char(';'))
            ++i;
        ++i;
    }
    return QString();
}

// The command-line client of the backend (sqlite3, psql, mariadb) on the test database `name`:
// `options` first, then what reaches the database; the password goes through the
// environment, never the arguments.
struct ClientCall {
    QString program;
    QStringList arguments;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

inline ClientCall ClientFor(const TestBackend& backend, const QString& name,
                            const QStringList& options) {
    ClientCall call;
    call.arguments = options;
    if (backend.kind == TestBackend::SQLite) {
        call.program = QStringLiteral("sqlite3");
        call.arguments << name;
        return call;
    }
    const QString& connect = backend.serverConn;
    if (backend.kind == TestBackend::MariaDB) {
        call.environment.insert(
            QStringLiteral("MYSQL_PWD"),
            ConnectValue(connect, {QStringLiteral("PWD"), QStringLiteral("Password")}));
        call.program = QStringLiteral("mariadb");
        // The client reads local files for LOAD DATA only when asked to.
        call.arguments << QStringLiteral("--local-infile=1") << QStringLiteral("-h")
                       << ConnectValue(connect,
                                       {QStringLiteral("Server"), QStringLiteral("Servername")})
                       << QStringLiteral("-P") << ConnectValue(connect, {QStringLiteral("Port")})
                       << QStringLiteral("-u")
                       << ConnectValue(connect, {QStringLiteral("UID"), QStringLiteral("User")})
                       << name;
        return call;
    }
    call.environment.insert(
        QStringLiteral("PGPASSWORD"),
        ConnectValue(connect, {QStringLiteral("PWD"), QStringLiteral("Password")}));
    call.program = QStringLiteral("psql");
    call.arguments << QStringLiteral("-X") << QStringLiteral("-q") << QStringLiteral("-h")
                   << ConnectValue(connect,
                                   {QStringLiteral("Servername"), QStringLiteral("Server")})
                   << QStringLiteral("-p") << ConnectValue(connect, {QStringLiteral("Port")})
                   << QStringLiteral("-U")
                   << ConnectValue(connect, {QStringLiteral("UID"), QStringLiteral("Username")})
                   << QStringLiteral("-d") << name;
    return call;
}

// The client's arguments that run `sql` (the mariadb client stops at the first error).
inline QStringList ClientStatement(const TestBackend& backend, const QString& sql) {
    switch (backend.kind) {
    case TestBackend::SQLite:
        return {sql};
    case TestBackend::PostgreSQL:
        return {QStringLiteral("-c"), sql};
    case TestBackend::MariaDB:
        break;
    }
    // Several -e are joined as one text: each ends with its semicolon.
    return {QStringLiteral("-e"), sql + QLatin1Char(';')};
}

// Runs the statement through sqlite3, psql or mariadb on the test database `name`; false with
// the client's message in `error`.
inline bool RunClient(const TestBackend& backend, const QString& name, const QString& sql,
                      QString* error) {
    ClientCall call =
        ClientFor(backend, name,
                  backend.kind == TestBackend::PostgreSQL
                      ? QStringList{QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1")}
                      : QStringList());
    call.arguments << ClientStatement(backend, sql);
    QProcess client;
    client.setProcessEnvironment(call.environment);
    client.setProgram(call.program);
    client.setArguments(call.arguments);
    client.start();
    if (!client.waitForFinished(600000) || client.exitStatus() != QProcess::NormalExit ||
        client.exitCode() != 0) {
        *error = client.program() + QStringLiteral(": ") +
                 QString::fromLocal8Bit(client.readAllStandardError());
        return false;
    }
    return true;
}
