#include "ExDatabase.h"

#include "Clipboard.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Profile.h"
#include "Services.h"
#include "Shell.h"
#include "ShellUrl.h"
#include "TextTable.h"

#include <QByteArray>
#include <QRegularExpression>
#include <sqlext.h>

namespace {

constexpr int kFetchStringChars = 254;
// Room for 254 characters of UTF-8 text and the terminator.
constexpr SQLLEN kFetchStringBytes = kFetchStringChars * 4 + 1;
// A mailto URL goes to the mail program as one argument; the statement in the body is kept
// short enough for any command line.
constexpr int kFeedbackSqlChars = 8000;

SQLHSTMT AllocStatement(SQLHDBC hdbc, int16_t* rc) {
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    *rc =
        hdbc == SQL_NULL_HDBC ? SQL_INVALID_HANDLE : SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &hstmt);
    return SQL_SUCCEEDED(*rc) ? hstmt : SQL_NULL_HSTMT;
}

SQLRETURN ExecDirect(SQLHSTMT hstmt, const QString& sql) {
    QByteArray text = sql.toUtf8();
    return SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size()));
}

bool IsTableName(const QString& table) {
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return name.match(table).hasMatch();
}

// Passwords in user-management statements stay out of the feedback mail.
QString WithoutPasswords(QString sql) {
    static const QRegularExpression secret(
        QStringLiteral(
            "((?:IDENTIFIED\\s+BY|PASSWORD)\\s*(?:=\\s*)?(?:PASSWORD\\s*\\(\\s*)?)'(?:[^']|'')*'"),
        QRegularExpression::CaseInsensitiveOption);
    sql.replace(secret, QStringLiteral("\\1'***'"));
    return sql;
}

} // namespace

CExDatabase::CExDatabase() {
    m_sqlBuffer.reserve(SqlBufferSize);
}

CExDatabase::~CExDatabase() {
    SQL_CloseLongSet();
}

void CExDatabase::Close() {
    SQL_CloseLongSet();
    CDatabase::Close();
}

bool CExDatabase::SQL_SetText(const QString& text) {
    m_sqlBuffer.clear();
    return SQL_AppendText(text);
}

bool CExDatabase::SQL_AppendText(const QString& text) {
    if (m_sqlBuffer.size() + text.size() > SqlBufferSize - 1) {
        m_sqlBuffer.clear();
        return false;
    }
    m_sqlBuffer += text;
    return true;
}

bool CExDatabase::SQL_Execute(const QString& sql) {
    const SQLHSTMT hstmt = AllocStatement(Hdbc(), &m_nRetCode);
    if (hstmt == SQL_NULL_HSTMT)
        return false;
    QByteArray text = sql.toUtf8();
    m_nRetCode =
        SQLPrepare(hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size()));
    if (SQL_SUCCEEDED(m_nRetCode)) {
        m_nRetCode = SQLExecute(hstmt);
        // ODBC 3 drivers (PostgreSQL) answer SQL_NO_DATA for an UPDATE or DELETE that matched
        // no row; that is no failure here.
        if (m_nRetCode == SQL_NO_DATA)
            m_nRetCode = SQL_SUCCESS;
    }
    if (!SQL_SUCCEEDED(m_nRetCode))
        ReportOdbcError(sql, hstmt, QStringLiteral("ExDatabase::SQL_Execute"));
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return SQL_SUCCEEDED(m_nRetCode);
}

bool CExDatabase::SQL_FetchLong(const QString& sql, int32_t* value) {
    int16_t rc = 0;
    const SQLHSTMT hstmt = AllocStatement(Hdbc(), &rc);
    if (hstmt == SQL_NULL_HSTMT)
        return false;
    rc = ExecDirect(hstmt, sql);
    if (!SQL_SUCCEEDED(rc)) {
        ReportOdbcError(sql, hstmt, QStringLiteral("ExDatabase::SQL_FetchLong2"));
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        return false;
    }
    SQLINTEGER bound = 0;
    SQLLEN indicator = 0;
    SQLBindCol(hstmt, 1, SQL_C_LONG, &bound, sizeof bound, &indicator);
    rc = SQLFetch(hstmt);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        ReportOdbcError(sql, hstmt, QStringLiteral("ExDatabase::SQL_FetchLong1"));
    // A NULL (MAX of no rows) leaves the caller's value as a bound variable would.
    if (SQL_SUCCEEDED(rc) && indicator != SQL_NULL_DATA)
        *value = bound;
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return SQL_SUCCEEDED(rc);
}

bool CExDatabase::SQL_FetchString(const QString& sql, QString* value) {
    int16_t rc = 0;
    const SQLHSTMT hstmt = AllocStatement(Hdbc(), &rc);
    if (hstmt == SQL_NULL_HSTMT)
        return false;
    rc = ExecDirect(hstmt, sql);
    if (!SQL_SUCCEEDED(rc)) {
        ReportOdbcError(sql, hstmt, QStringLiteral("ExDatabase::SQL_FetchString2"));
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        return false;
    }
    QByteArray buffer(kFetchStringBytes, '\0');
    SQLLEN indicator = 0;
    SQLBindCol(hstmt, 1, SQL_C_CHAR, buffer.data(), kFetchStringBytes, &indicator);
    rc = SQLFetch(hstmt);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        ReportOdbcError(sql, hstmt, QStringLiteral("ExDatabase::SQL_FetchString1"));
    if (SQL_SUCCEEDED(rc)) {
        if (indicator < 1)
            value->clear();
        else
            // A longer value arrives cut by the driver, possibly inside a character; its first
            // 254 characters are always whole.
            *value = QString::fromUtf8(buffer.constData(),
                                       qstrnlen(buffer.constData(), kFetchStringBytes))
                         .left(kFetchStringChars);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return SQL_SUCCEEDED(rc);
}

bool CExDatabase::SQL_InitLongSet(const QString& sql) {
    SQL_CloseLongSet();
    m_hstmtLongSet = AllocStatement(Hdbc(), &m_nRetCode);
    if (m_hstmtLongSet == SQL_NULL_HSTMT)
        return false;
    if (!SQL_SUCCEEDED(ExecDirect(m_hstmtLongSet, sql))) {
        ReportOdbcError(sql, m_hstmtLongSet, QStringLiteral("CExDatabase::SQL_InitLongSet"));
        return false;
    }
    SQLBindCol(m_hstmtLongSet, 1, SQL_C_LONG, &m_lLongSetValue, sizeof m_lLongSetValue,
               &m_cbLongSetValue);
    m_lLongSetValue = 999;
    return true;
}

bool CExDatabase::SQL_FetchLongSet(int32_t* value) {
    if (m_hstmtLongSet == SQL_NULL_HSTMT)
        return false;
    if (SQLFetch(m_hstmtLongSet) != SQL_SUCCESS)
        return false;
    *value = m_lLongSetValue;
    return true;
}

bool CExDatabase::SQL_CloseLongSet() {
    if (m_hstmtLongSet != SQL_NULL_HSTMT) {
        // After Close() the driver manager has freed the statement with the connection.
        if (IsOpen())
            SQLFreeHandle(SQL_HANDLE_STMT, m_hstmtLongSet);
        m_hstmtLongSet = SQL_NULL_HSTMT;
    }
    return true;
}

void CExDatabase::ReportOdbcError(const QString& sql, SQLHSTMT hstmt, const QString& context) {
    if (m_pLogIn == nullptr)
        return;
    const SQLSMALLINT type = hstmt != SQL_NULL_HSTMT ? SQL_HANDLE_STMT : SQL_HANDLE_DBC;
    const SQLHANDLE handle = hstmt != SQL_NULL_HSTMT ? SQLHANDLE(hstmt) : SQLHANDLE(Hdbc());
    if (handle == SQL_NULL_HANDLE)
        return;

    SQLCHAR state[6] = {0};
    SQLINTEGER native = 0;
    QByteArray message(1000, '\0');
    SQLSMALLINT length = 0;
    const SQLRETURN rc =
        SQLGetDiagRec(type, handle, 1, state, &native, reinterpret_cast<SQLCHAR*>(message.data()),
                      SQLSMALLINT(message.size()), &length);
    QString stateText;
    QString messageText;
    if (SQL_SUCCEEDED(rc)) {
        stateText = QString::fromLatin1(reinterpret_cast<const char*>(state));
        // Drivers quote parts of the statement in their messages.
        messageText = WithoutPasswords(
            QString::fromUtf8(message.constData(), qstrnlen(message.constData(), 999)));
    } else {
        // No record: the table classes report a fetch that found no row through here, which
        // an ODBC 2.x driver answered with "00000". A call that really failed without saying
        // why still shows the box, with empty message and state.
        SQLRETURN last = SQL_SUCCESS;
        if (!SQL_SUCCEEDED(SQLGetDiagField(type, handle, 0, SQL_DIAG_RETURNCODE, &last, 0, nullptr)) ||
            (last != SQL_ERROR && last != SQL_INVALID_HANDLE))
            return;
    }
    if (stateText == QLatin1String("00000"))
        return;

    const QString errorText = messageText + QStringLiteral("\nSQLState:  ") + stateText;
    const QString report = context + QStringLiteral(":\n") + errorText;
    if (m_pTexts == nullptr) {
        CServices::Messages().Show(report, MessageButtons::Ok);
        return;
    }
    const QString text = m_pTexts->GetMsgText(1037) + QLatin1Char('\n') + report;
    if (CServices::Messages().Show(text, MessageButtons::YesNo, MessageIcon::Exclamation, 0,
                                   true) == IDYES)
        CServices::Shell().OpenUrl(FeedbackMailUrl(report, sql));
}

QString CExDatabase::FeedbackMailUrl(const QString& reportText, const QString& sql) const {
    QStringList fields;
    fields << reportText;
    if (m_pLogIn != nullptr)
        fields << m_pLogIn->Programm << m_pLogIn->DBMS << m_pLogIn->GetVollerName();
    else
        fields << QString() << QString() << QString();
    fields << WithoutPasswords(sql).left(kFeedbackSqlChars);
    return ShellUrl::Mailto(SupportAddress(), QStringLiteral("Tessaro FEEDBACK"),
                            fields.join(QStringLiteral("->")));
}

QString CExDatabase::SupportAddress() {
    const QString fromEnvironment = qEnvironmentVariable("TES_SUPPORT_ADDRESS").trimmed();
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromProfile =
        CServices::Profile()
            .GetProfileString(QStringLiteral("Feedback"), QStringLiteral("SupportAddress"))
            .trimmed();
    return fromProfile.isEmpty() ? DefaultSupportAddress() : fromProfile;
}

bool CExDatabase::TableExists(const QString& table) {
    m_nRetCode = 0;
    if (!IsTableName(table))
        return false;
    int16_t rc = 0;
    const SQLHSTMT hstmt = AllocStatement(Hdbc(), &rc);
    if (hstmt == SQL_NULL_HSTMT)
        return false;
    bool ok = true;
    if (GetDBMSName().compare(QLatin1String("PostgreSQL")) == 0) {
        // A failed statement inside a transaction costs PostgreSQL the transaction (or, with
        // the driver's default, is undone through the driver's own savepoints, which a
        // savepoint of ours would break). The name is looked up first, so that a missing
        // table never fails a statement; it holds identifier characters only.
        SQLINTEGER found = 0;
        SQLLEN indicator = 0;
        ok = SQL_SUCCEEDED(ExecDirect(hstmt, QStringLiteral("SELECT COUNT(*) FROM (SELECT "
                                                        "to_regclass('%1') AS R) P WHERE R IS "
                                                        "NOT NULL")
                                             .arg(table))) &&
             SQL_SUCCEEDED(SQLBindCol(hstmt, 1, SQL_C_LONG, &found, sizeof found, &indicator)) &&
             SQL_SUCCEEDED(SQLFetch(hstmt)) && found == 1;
        SQLFreeStmt(hstmt, SQL_CLOSE);
        SQLFreeStmt(hstmt, SQL_UNBIND);
    }
    QByteArray text = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table).toUtf8();
    SQLLEN rows = 0;
    ok = ok &&
         SQL_SUCCEEDED(
             SQLPrepare(hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size()))) &&
         SQL_SUCCEEDED(SQLExecute(hstmt)) && SQL_SUCCEEDED(SQLRowCount(hstmt, &rows));
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    m_nRetCode = ok ? 1 : 0;
    return ok;
}

void CExDatabase::CopyToClipboard(const QString& text, bool emptyFirst) {
    CServices::Clipboard().SetText(text, emptyFirst);
}

QString CExDatabase::JoinClipboardLines(const QStringList& lines) {
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Lines that bring their own line end are glued on; bare lines get one.
        if (i == 0 || (!line.isEmpty() && line.endsWith(QLatin1Char('\n'))))
            text += line;
        else
            text += QLatin1Char('\n') + line;
    }
    return text;
}

void CExDatabase::CopyListToClipboard(const QStringList& lines, bool emptyFirst) {
    CopyToClipboard(JoinClipboardLines(lines), emptyFirst);
}
