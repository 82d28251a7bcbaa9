#include "UserTablesFixture.h"

#include "FixtureBuilder.h"
#include "PasswordHash.h"
#include "RawOdbc.h"

#include <QRegularExpression>
#include <sqlext.h>

namespace {

SqlDialect DialectOf(TestBackend::Kind kind) {
    switch (kind) {
    case TestBackend::PostgreSQL:
        return SqlDialect::PostgreSQL;
    case TestBackend::MariaDB:
        return SqlDialect::MariaDB;
    default:
        return SqlDialect::SQLite;
    }
}

} // namespace

void UserTablesTest::SetUp() {
    DbTest::SetUp();
    if (HasFatalFailure())
        return;
    {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, DialectOf(Kind()));
        ASSERT_TRUE(builder.CreateSchema() && builder.AddUsersAndGroups())
            << builder.LastError().toStdString();
    }
    texts.Fill();
    CPasswordHash::UseCheapestParameters(true);
    const FixtureUser& me = FixtureBuilder::Users().first();
    login.SetUserNr(me.userNr);
    login.SetGruppeNr(me.groupNr);
    login.SetVollerName(me.fullName);
    m_oldEscape = g_bEscapeBackslash;
    // As the logon decides it: only MariaDB treats backslashes in literals as escapes here.
    g_bEscapeBackslash = Kind() == TestBackend::MariaDB;
    db = std::make_unique<CExDatabase>();
    db->m_pTexts = &texts;
    db->m_pLogIn = &login;
    ASSERT_TRUE(db->OpenEx(ConnectString(), CDatabase::noOdbcDialog))
        << db->LastError().ToString().toStdString();
}

void UserTablesTest::TearDown() {
    db.reset();
    CPasswordHash::UseCheapestParameters(false);
    g_bEscapeBackslash = m_oldEscape;
    DbTest::TearDown();
}

void UserTablesTest::Exec(const QString& sql) {
    ASSERT_TRUE(db->ExecuteSQL(sql))
        << sql.toStdString() << ": " << db->LastError().ToString().toStdString();
}

QString UserTablesTest::Value(const QString& sql) {
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, db->Hdbc(), &hstmt)))
        return QStringLiteral("<error>");
    QByteArray text = sql.toUtf8();
    QString result = QStringLiteral("<error>");
    if (SQL_SUCCEEDED(SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS))) {
        const SQLRETURN rc = SQLFetch(hstmt);
        if (rc == SQL_NO_DATA) {
            result = QStringLiteral("<none>");
        } else if (SQL_SUCCEEDED(rc)) {
            char buffer[2048] = {};
            SQLLEN indicator = 0;
            if (SQL_SUCCEEDED(SQLGetData(hstmt, 1, SQL_C_CHAR, buffer, sizeof buffer, &indicator)))
                result = indicator == SQL_NULL_DATA ? QStringLiteral("<null>")
                                                    : QString::fromUtf8(buffer);
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return result;
}

QString UserTablesTest::Msg(int number, const QStringList& args) {
    CTextTable table;
    table.Fill();
    QString text = table.GetMsgText(number);
    qsizetype from = 0;
    for (const QString& arg : args) {
        const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("%[sd]")), from);
        if (at < 0)
            break;
        text.replace(at, 2, arg);
        from = at + arg.size();
    }
    return text;
}

void UserTablesTest::SetLockHolder(const QString& table, const QString& holder) {
    Exec(QStringLiteral("UPDATE DBINFO SET SEMAPHORE = '%1', INUSE = '01.02.2026 10:00:00' WHERE "
                        "TABLENAME = '%2'")
             .arg(SQLQuote(holder), table));
}
