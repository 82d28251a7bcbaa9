#pragma once
// A fresh database with the whole schema (tables and their DBINFO lock rows), one connection
// on it as the logon opens it (text table and login record attached), and the test services
// that record every message box.

#include "DbTest.h"
#include "ExDatabase.h"
#include "LogIn.h"
#include "ScopedTestServices.h"
#include "TestMessageBox.h"
#include "TextTable.h"

#include <QString>
#include <QStringList>
#include <memory>

class LookupTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a fixture statement; fails the test when it fails.
    void Exec(const QString& sql);
    // Column 1 of the first row as text ("<null>" for NULL, "<none>" without a row).
    QString Value(const QString& sql);
    // The German text of a message with its %s and %d filled in order.
    static QString Msg(int number, const QStringList& args = {});
    // Sets the lock holder of a DBINFO row directly, as another user's program leaves it.
    void SetLockHolder(const QString& table, const QString& holder);
    // The texts of every message box shown so far.
    QStringList Shown() const { return services.messages.Texts(); }

    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    std::unique_ptr<CExDatabase> db;

private:
    bool m_oldEscape = false;
};
