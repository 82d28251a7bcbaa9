#pragma once
// What the database benchmarks' fixtures start from: a fresh database of one test backend,
// reached over raw ODBC for the bare side and through a CExDatabase with texts and a user
// for the system's own side. A fixture fills it and sets ok once it is ready.

#include "ExDatabase.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "TestBackends.h"
#include "TextTable.h"

#include <memory>

struct BenchDatabase {
    std::unique_ptr<FreshDatabase> fresh;
    RawOdbc raw;
    CExDatabase db;
    CTextTable texts;
    CLogIn login;
    bool ok = false;

protected:
    explicit BenchDatabase(const TestBackend& backend)
        : fresh(std::make_unique<FreshDatabase>(backend)) {}
    // The database is there and raw is connected to it.
    bool Connected() { return fresh->IsValid() && raw.Connect(fresh->ConnectString()); }
    // Opens `connection` (db or one of the fixture's own) on the database with the texts and
    // the user, backslashes escaped where the server reads them as escapes.
    bool Open(CExDatabase& connection, const TestBackend& backend) {
        connection.m_pTexts = &texts;
        connection.m_pLogIn = &login;
        connection.SetEscapeBackslash(backend.kind == TestBackend::MariaDB);
        return connection.OpenEx(fresh->ConnectString(), CDatabase::noOdbcDialog);
    }
};
