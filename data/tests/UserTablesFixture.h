#pragma once
// A fresh database with the whole schema, the fixture's four users in two groups, and one
// connection on it as the logon opens it for user 1 (text table and login record attached).
// Message boxes go to the test services.

#include "DbTest.h"
#include "ExDatabase.h"
#include "LogIn.h"
#include "ScopedTestServices.h"
#include "TestMessageBox.h"
#include "TextTable.h"

#include <QString>
#include <QStringList>
#include <memory>

class UserTablesTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void Exec(const QString& sql);
    // Column 1 of the first row as text ("<null>" for NULL, "<none>" without a row).
    QString Value(const QString& sql);
    // The German text of a message with its %s and %d filled in order.
    static QString Msg(int number, const QStringList& args = {});
    // The lock holder of a DBINFO row as another user's program leaves it.
    void SetLockHolder(const QString& table, const QString& holder);
    QStringList Shown() const { return services.messages.Texts(); }

    // The logged-on user: user 1 of the fixture, an administrator.
    QString Me() const { return login.GetVollerName(); }

    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    std::unique_ptr<CExDatabase> db;

private:
    bool m_oldEscape = false;
};
