#pragma once
// The editors of the defaults program on every backend: a fresh database with the whole schema
// and the fixture's users, and a logon as user 1 (an administrator) whose first connection the
// editors work on.

#include "BackendDialect.h"
#include "DbTest.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "TesDialog.h"
#include "TesListCtrl.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"

#include <memory>

class EditorsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        texts.Fill();
        ASSERT_TRUE(check.Connect(ConnectString())) << check.LastError().toStdString();
        {
            FixtureBuilder builder(check, DialectOf(Kind()));
            ASSERT_TRUE(builder.CreateSchema() && builder.AddUsersAndGroups())
                << builder.LastError().toStdString();
        }
        logon = std::make_unique<CIOLogIn>(QStringLiteral("V"), &login, &texts);
        const FixtureUser& me = FixtureBuilder::Users().first();
        login.SetUserNr(me.userNr);
        login.SetGruppeNr(me.groupNr);
        login.SetVollerName(me.fullName);
        login.SetSprache(1);
        ASSERT_EQ(logon->DBOpen(ConnectString()), 0);
        ASSERT_EQ(logon->ReadDBMS(logon->GetDB1()), 0);
    }

    void TearDown() override {
        logon.reset();
        check.Disconnect();
        DbTest::TearDown();
    }

    // Column 1 of the first row as text, "<none>" without a row.
    QString Value(const QString& sql) {
        bool ok = false;
        const QString value = check.FetchString(sql, &ok);
        return ok ? value : QStringLiteral("<none>");
    }
    void Exec(const QString& sql) {
        ASSERT_TRUE(SQL_SUCCEEDED(check.Exec(sql)))
            << sql.toStdString() << ": " << check.LastError().toStdString();
    }
    QString LockHolder(const QString& table) {
        return Value(
                   QStringLiteral("select SEMAPHORE from DBINFO where TABLENAME = '%1'").arg(table))
            .trimmed();
    }
    // Sets the lock holder of a DBINFO row as another administrator's program leaves it.
    void SetLockHolder(const QString& table, const QString& holder) {
        Exec(QStringLiteral("update DBINFO set SEMAPHORE = '%1', INUSE = '01.02.2026 10:00:00' "
                            "where TABLENAME = '%2'")
                 .arg(QString(holder).replace('\'', "''"), table));
    }
    // The German or English text of a message.
    QString Msg(int number, int language = 1) {
        texts.SetLanguage(language);
        const QString text = texts.GetMsgText(number);
        texts.SetLanguage(1);
        return text;
    }
    QStringList Shown() const { return services.messages.Texts(); }
    QString Me() const { return login.GetVollerName(); }
    static QString Str(const char* utf8) { return QString::fromUtf8(utf8); }
    // The texts of a list column, top to bottom.
    static QStringList Column(CTesDialog& dialog, int listId, int column) {
        const CTesListCtrl& list = *dialog.Item<CTesListCtrl>(listId);
        QStringList texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts << list.GetItemText(row, column);
        return texts;
    }

    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    std::unique_ptr<CIOLogIn> logon;
    RawOdbc check;
};
