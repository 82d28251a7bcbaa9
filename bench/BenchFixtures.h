#pragma once
// One fixture per test backend, built on first use and kept for every run of the benchmarks;
// DropFixtures ends them before the application object goes. RunBare is the floor a bench
// compares with: a statement over raw ODBC.

#include "RawOdbc.h"
#include "TestBackends.h"

#include <QByteArray>

#include <map>
#include <memory>
#include <sqlext.h>
#include <string>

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
