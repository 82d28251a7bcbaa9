#pragma once
// A fresh database with the few tables the table objects need, one connection on it as the
// logon would open it (text table and login record attached) and the test services.

#include "DbTest.h"
#include "ExDatabase.h"
#include "LogIn.h"
#include "ScopedTestServices.h"
#include "TextTable.h"

#include <QString>
#include <memory>

class DataTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A further connection on the same database, as a second user's program would hold.
    std::unique_ptr<CExDatabase> OpenConnection(CLogIn* pLogIn);
    // Runs a fixture statement; fails the test when it fails.
    void Exec(const QString& sql);
    // Column 1 of the first row as text ("<null>" for NULL, "<none>" without a row).
    QString Value(const QString& sql);
    // The German text of a message with its %s filled.
    static QString Msg(int number, const QStringList& args = {});

    // ADMINUSER row of a user with his logged-on marks.
    void AddUser(const QString& fullName, const QString& aktivIn, const QString& pos2 = "x");
    void AddDbInfo(const QString& table, const QString& semaphoreLiteral,
                   const QString& inUse = "01.02.2026 10:00:00");

    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    std::unique_ptr<CExDatabase> db;

private:
    bool m_oldEscape = false;
};
