#pragma once
// The dialogs of a program on every backend: a fresh database with the whole schema and the
// fixture's users, and a logon as user 1 (an administrator) whose first connection the dialogs
// work on. Each program names its letter and may add to the stock and the login.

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

#include <initializer_list>
#include <memory>

class ProgramDialogTest : public DbTest {
public:
    // The row of the dialog's list that shows the text in the column, -1 when none does.
    static int RowShowing(CTesDialog& dialog, int listId, int column, const QString& text) {
        const CTesListCtrl& list = *dialog.Item<CTesListCtrl>(listId);
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, column) == text)
                return row;
        return -1;
    }

protected:
    // program: the letter the program logs on with.
    explicit ProgramDialogTest(const char* program) : m_program(program) {}

    // The program's part of the stock, after schema, users and groups.
    virtual bool AddToStock(FixtureBuilder&) { return true; }
    // The program's part of the login, after the user's number, group and name.
    virtual void PrepareLogin() {}

    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        texts.Fill();
        ASSERT_TRUE(check.Connect(ConnectString())) << check.LastError().toStdString();
        {
            FixtureBuilder builder(check, DialectOf(Kind()));
            ASSERT_TRUE(builder.CreateSchema() && builder.AddUsersAndGroups() &&
                        AddToStock(builder))
                << builder.LastError().toStdString();
        }
        // The logon clears the login record first.
        logon = std::make_unique<CIOLogIn>(QString::fromLatin1(m_program), &login, &texts);
        const FixtureUser& me = FixtureBuilder::Users().first();
        login.SetUserNr(me.userNr);
        login.SetGruppeNr(me.groupNr);
        login.SetVollerName(me.fullName);
        PrepareLogin();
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
    // Sets the lock holder of a DBINFO row as another administrator's program leaves it; the
    // holder counts as at work while he is logged on somewhere.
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
    // The texts of every message box shown so far.
    QStringList Shown() const { return services.messages.Texts(); }
    QString Me() const { return login.GetVollerName(); }
    // The dialog's caption and the texts of the controls, joined by "|".
    static QString TextsOf(CTesDialog& dialog, std::initializer_list<int> ids) {
        QStringList texts{dialog.GetWindowText()};
        for (int id : ids)
            texts << dialog.GetDlgItemText(id);
        return texts.join('|');
    }
    // The texts of a list column, top to bottom.
    static QStringList Column(CTesDialog& dialog, int listId, int column) {
        const CTesListCtrl& list = *dialog.Item<CTesListCtrl>(listId);
        QStringList texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts << list.GetItemText(row, column);
        return texts;
    }
    // The topic that F1 opened last, in the help file of the language.
    void ExpectHelpTopic(int language, const char* topic) {
        ASSERT_FALSE(services.help.Topics().isEmpty());
        EXPECT_EQ(services.help.Topics().last().fileNumber, language - 1);
        EXPECT_EQ(services.help.Topics().last().topic, QLatin1String(topic));
    }
    static QString Str(const char* utf8) { return QString::fromUtf8(utf8); }

    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    std::unique_ptr<CIOLogIn> logon;
    RawOdbc check;

private:
    const char* m_program;
};
