#include "ExDatabase.h"

#include "Clipboard.h"
#include "Cursor.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Profile.h"
#include "Services.h"
#include "Shell.h"
#include "ShellUrl.h"
#include "SqlPasswordMask.h"
#include "SqlTrace.h"
#include "Statement.h"
#include "TextTable.h"

#include <QByteArray>
#include <QRegularExpression>
#include <sqlext.h>

namespace {

constexpr int kFetchStringChars = 254;
// A mailto URL goes to the mail program as one argument; the statement in the body is kept
// short enough for any command line.
constexpr int kFeedbackSqlChars = 8000;

bool IsWrite(const QString& sql) {
    for (const char* verb : {"INSERT", "UPDATE", "DELETE"})
        if (sql.startsWith(QLatin1String(verb), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

CExDatabase::CExDatabase() {
    m_sqlBuffer.reserve(SqlBufferSize);
}

struct CExDatabase::Kept {
    explicit Kept(CExDatabase* pDB) : cursor(pDB) {}
    OdbcCursor cursor;
    int32_t key = 0;
    SQLLEN indicator = 0;
    // The text noted for each run of a kept write.
    QByteArray traced;
};

CExDatabase::~CExDatabase() {
    SQL_CloseLongSet();
    m_kept.clear();
}

void CExDatabase::Close() {
    SQL_CloseLongSet();
    m_kept.clear();
    // The session and what it held prepared end with the connection.
    m_named.clear();
    CDatabase::Close();
}

SQLRETURN CExDatabase::SQL_FetchKept(const QString& sql, int32_t key,
                                     const std::function<void(OdbcCursor&)>& bind,
                                     const QString& context) {
    // The text with its key, made only for a listener: a read of a page of labels or an export
    // runs here once per address.
    const QByteArray traced =
        SqlTrace::Observed() ? QString(sql).replace(QLatin1Char('?'), QString::number(key)).toUtf8()
                             : QByteArray();
    SQLRETURN rc = SQL_ERROR;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<Kept>& kept = m_kept[sql];
        const bool fresh = !kept;
        if (fresh) {
            kept = std::make_unique<Kept>(this);
            rc = kept->cursor.Prepare(sql)
                     ? kept->cursor.Statement().BindIntParameter(1, &kept->key, &kept->indicator)
                     : kept->cursor.Code();
        } else {
            kept->cursor.Retarget();
            rc = SQL_SUCCESS;
        }
        OdbcCursor& cursor = kept->cursor;
        if (SQL_SUCCEEDED(rc)) {
            bind(cursor);
            kept->key = key;
            cursor.Run(traced);
            rc = cursor.Code();
        }
        if (SQL_SUCCEEDED(rc)) {
            const OdbcCursor::Row row = cursor.Next();
            rc = cursor.Code();
            if (row != OdbcCursor::Row::Failed) {
                cursor.CloseCursor();
                return rc;
            }
        }
        // A kept statement that fails is prepared afresh once; a fresh one is reported.
        if (fresh || !cursor.IsOpen()) {
            if (cursor.IsOpen())
                cursor.Report(context);
            m_kept.erase(sql);
            return rc;
        }
        m_kept.erase(sql);
    }
    return rc;
}

bool CExDatabase::SQL_ExecuteKept(const QString& sql,
                                  const std::function<bool(OdbcStatement&)>& bind,
                                  const std::function<bool(OdbcStatement&)>& set,
                                  const QString& context) {
    std::unique_ptr<Kept>& kept = m_kept[sql];
    if (!kept) {
        kept = std::make_unique<Kept>(this);
        OdbcCursor& cursor = kept->cursor;
        bool ok = IsWrite(sql) ? cursor.PrepareWrite(sql, context) : cursor.Prepare(sql, context);
        m_nRetCode = cursor.Code();
        kept->traced = sql.toUtf8();
        if (ok && !bind(cursor.Statement())) {
            cursor.Report(context);
            ok = false;
        }
        if (!ok) {
            m_kept.erase(sql);
            return false;
        }
    }
    if (!set(kept->cursor.Statement())) {
        m_nRetCode = SQL_ERROR;
        return false;
    }
    const bool ran = kept->cursor.Run(kept->traced, context);
    m_nRetCode = ran ? SQL_SUCCESS : kept->cursor.Code();
    if (ran)
        return true;
    m_kept.erase(sql);
    return false;
}

bool CExDatabase::SQL_PrepareNamed(const NamedStatements& statements) {
    QStringList unknown;
    for (const auto& [name, statement] : statements)
        if (!m_named.count(name))
            unknown << Literal(name);
    if (unknown.isEmpty())
        return true;
    const QString context = QStringLiteral("CExDatabase::SQL_PrepareNamed");
    // PREPARE outlives a rolled-back transaction, and a second PREPARE of a name fails: the
    // session is asked which names it holds before any is prepared.
    {
        OdbcCursor held(this);
        if (!held.Execute(
                QStringLiteral("SELECT name FROM pg_prepared_statements WHERE name IN (") +
                    unknown.join(QLatin1Char(',')) + QLatin1Char(')'),
                context))
            return false;
        QString name;
        held.BindText(&name, 64);
        for (OdbcCursor::Row row; (row = held.Next()) != OdbcCursor::Row::End;) {
            if (row == OdbcCursor::Row::Failed) {
                held.Report(context);
                return false;
            }
            m_named.insert(name);
        }
    }
    QStringList prepare;
    for (const auto& [name, statement] : statements)
        if (!m_named.count(name))
            prepare << QStringLiteral("PREPARE ") + name + QStringLiteral(" AS ") + statement;
    if (!prepare.isEmpty() && !SQL_Execute(prepare.join(QStringLiteral(";\n"))))
        return false;
    for (const auto& [name, statement] : statements)
        m_named.insert(name);
    return true;
}

bool CExDatabase::SQL_ExecuteNamed(const QString& sql, const NamedStatements& statements) {
    for (int attempt = 0;; ++attempt) {
        if (!SQL_PrepareNamed(statements))
            return false;
        OdbcCursor cursor(this);
        if (cursor.ExecuteQuiet(sql)) {
            m_nRetCode = SQL_SUCCESS;
            return true;
        }
        m_nRetCode = cursor.Code();
        if (cursor.Statement().State() == QLatin1String("26000")) {
            for (const auto& [name, statement] : statements)
                m_named.erase(name);
            if (attempt == 0 && !IsInTransaction())
                continue;
        }
        cursor.Report(QStringLiteral("ExDatabase::SQL_Execute"));
        return false;
    }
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
    // Run directly: a statement prepared for one run costs the PostgreSQL driver two more
    // round trips (the named plan's DEALLOCATE in a savepoint of its own, and the next
    // statement's savepoint apart), a direct one goes out with its savepoint in one message.
    OdbcCursor cursor(this);
    const bool ran = cursor.Execute(sql, QStringLiteral("ExDatabase::SQL_Execute"));
    // An UPDATE or DELETE that matched no row is no failure here.
    m_nRetCode = cursor.Code() == SQL_NO_DATA ? int16_t(SQL_SUCCESS) : cursor.Code();
    return ran;
}

bool CExDatabase::FetchFirst(const QString& sql, const std::function<void(OdbcCursor&)>& bind,
                             const QString& context) {
    OdbcCursor cursor(this);
    if (!cursor.Execute(sql, context + QLatin1Char('2')))
        return false;
    bind(cursor);
    const OdbcCursor::Row row = cursor.Next();
    if (row == OdbcCursor::Row::Failed)
        cursor.Report(context + QLatin1Char('1'));
    return OdbcCursor::IsRow(row);
}

bool CExDatabase::FetchFirstInt(const QString& sql, int32_t* value, const QString& context) {
    // A NULL (MAX of no rows) leaves the caller's value as a bound variable would.
    int32_t fetched = *value;
    const bool read = FetchFirst(
        sql,
        [&fetched](OdbcCursor& cursor) {
            cursor.SetNull(OdbcCursor::Null::KeepsTarget);
            cursor.BindInt(&fetched);
        },
        context);
    if (read)
        *value = fetched;
    return read;
}

bool CExDatabase::SQL_FetchLong(const QString& sql, int32_t* value) {
    return FetchFirstInt(sql, value, QStringLiteral("ExDatabase::SQL_FetchLong"));
}

bool CExDatabase::SQL_FetchInt(const QString& sql, int32_t* value) {
    return FetchFirstInt(sql, value, QStringLiteral("ExDatabase::SQL_FetchInt"));
}

bool CExDatabase::SQL_FetchString(const QString& sql, QString* value) {
    // A longer value arrives cut by the driver, possibly inside a character; its first 254
    // characters are always whole. NULL reads as empty.
    QString fetched;
    const bool read = FetchFirst(
        sql, [&fetched](OdbcCursor& cursor) { cursor.BindText(&fetched, kFetchStringChars); },
        QStringLiteral("ExDatabase::SQL_FetchString"));
    if (read)
        *value = fetched;
    return read;
}

bool CExDatabase::SQL_ExecuteCount(const QString& sql, int32_t* count, const QString& context) {
    *count = -1;
    // Run directly, as SQL_Execute does: one round trip fewer than prepare and execute.
    OdbcCursor cursor(this);
    const bool ran = cursor.Execute(sql, context);
    m_nRetCode = cursor.Code();
    if (!ran)
        return false;
    // ODBC 3 drivers (PostgreSQL) answer SQL_NO_DATA for an UPDATE or DELETE that matched no
    // row: it ran and changed nothing.
    if (m_nRetCode == SQL_NO_DATA) {
        m_nRetCode = SQL_SUCCESS;
        *count = 0;
        return true;
    }
    *count = int32_t(qMax(cursor.RowCount(), int64_t(0)));
    return true;
}

bool CExDatabase::SQL_ExecuteAny(const QString& sql, int32_t* count, bool* hasRows,
                                 QList<QStringList>* rows, int keep, const QString& context) {
    *count = -1;
    *hasRows = false;
    OdbcCursor cursor(this);
    const bool ran = cursor.Execute(sql, context);
    m_nRetCode = cursor.Code();
    if (!ran)
        return false;
    SQLSMALLINT columns = 0;
    OdbcStatement& statement = cursor.Statement();
    if (m_nRetCode != SQL_NO_DATA && !SQL_SUCCEEDED(SQLNumResultCols(statement.Handle(), &columns)))
        columns = 0;
    if (columns <= 0) {
        // As SQL_ExecuteCount: SQL_NO_DATA of an ODBC 3 driver is an UPDATE or DELETE that
        // matched no row.
        *count = m_nRetCode == SQL_NO_DATA ? 0 : int32_t(qMax(cursor.RowCount(), int64_t(0)));
        m_nRetCode = SQL_SUCCESS;
        return true;
    }
    *hasRows = true;
    int32_t read = 0;
    for (;;) {
        SQLRETURN rc = statement.Fetch();
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc)) {
            m_nRetCode = rc;
            cursor.Report(context);
            return false;
        }
        if (rows && read < keep) {
            QStringList values;
            for (int column = 1; column <= columns; ++column) {
                QByteArray bytes;
                bool isNull = false;
                rc = statement.WholeBytes(column, &bytes, &isNull);
                if (!SQL_SUCCEEDED(rc)) {
                    m_nRetCode = rc;
                    cursor.Report(context);
                    return false;
                }
                values << QString::fromUtf8(bytes);
            }
            rows->append(values);
        }
        ++read;
    }
    m_nRetCode = SQL_SUCCESS;
    *count = read;
    return true;
}

int CExDatabase::ExistFirst(const QString& sql, const std::function<void(OdbcCursor&)>& bind,
                            const QString& context) {
    OdbcCursor cursor(this);
    if (!cursor.Execute(sql, context + QLatin1Char('2')))
        return -1;
    bind(cursor);
    switch (cursor.Next()) {
    case OdbcCursor::Row::Read:
        return 1;
    case OdbcCursor::Row::End:
        return 0;
    default:
        // A warning counts as failure too: a cut text is not the value that was asked for.
        cursor.Report(context + QLatin1Char('1'));
        return -1;
    }
}

int CExDatabase::ExistFirstInt(const QString& sql, int32_t* value, const QString& context) {
    int32_t fetched = *value;
    const int found = ExistFirst(
        sql,
        [&fetched](OdbcCursor& cursor) {
            cursor.SetNull(OdbcCursor::Null::KeepsTarget);
            cursor.BindInt(&fetched);
        },
        context);
    if (found == 1)
        *value = fetched;
    return found;
}

int CExDatabase::SQL_ExistInt(const QString& sql, int32_t* value) {
    return ExistFirstInt(sql, value, QStringLiteral("ExDatabase::SQL_ExistInt"));
}

int CExDatabase::SQL_ExistLong(const QString& sql, int32_t* value) {
    return ExistFirstInt(sql, value, QStringLiteral("ExDatabase::SQL_ExistLong"));
}

int CExDatabase::SQL_ExistString(const QString& sql, QString* value) {
    constexpr int kExistStringChars = 255;
    QString fetched;
    const int found = ExistFirst(
        sql, [&fetched](OdbcCursor& cursor) { cursor.BindText(&fetched, kExistStringChars); },
        QStringLiteral("ExDatabase::SQL_ExistString"));
    if (found == 1)
        *value = fetched;
    return found;
}

void CExDatabase::QuoteText(QString& text) const {
    text.replace(QChar(0x00B4), QLatin1Char('\''));
    text = Quote(text);
}

int32_t CExDatabase::ReadAttrNr(const QString& name) {
    // The name is looked up exactly as given: an acute accent stays one, so that a name stored
    // with it is found and one stored with an apostrophe is not taken for it.
    int32_t number = -1;
    const QString sql =
        QStringLiteral("SELECT AttrNr FROM Attribute where AttrBez = %1").arg(Literal(name));
    return SQL_ExistInt(sql, &number) == 1 ? number : -1;
}

bool CExDatabase::SQL_InitLongSet(const QString& sql) {
    SQL_CloseLongSet();
    m_pLongSet = std::make_unique<OdbcCursor>(this);
    m_nRetCode = m_pLongSet->Statement().Allocate();
    if (!m_pLongSet->IsOpen()) {
        m_pLongSet.reset();
        return false;
    }
    if (!m_pLongSet->Execute(sql, QStringLiteral("CExDatabase::SQL_InitLongSet")))
        return false;
    // A NULL leaves the value of the row before, as a bound variable keeps it.
    m_lLongSetValue = 999;
    m_pLongSet->SetNull(OdbcCursor::Null::KeepsTarget);
    m_pLongSet->BindInt(&m_lLongSetValue);
    return true;
}

bool CExDatabase::SQL_FetchLongSet(int32_t* value) {
    if (!m_pLongSet)
        return false;
    if (m_pLongSet->Next() != OdbcCursor::Row::Read)
        return false;
    *value = m_lLongSetValue;
    return true;
}

bool CExDatabase::SQL_CloseLongSet() {
    m_pLongSet.reset();
    return true;
}

void CExDatabase::ReportOdbcError(const QString& sql, SQLHSTMT hstmt, const QString& context) {
    // A conflict is noted for the transaction rule also on a connection without a login record.
    if (m_pLogIn == nullptr && !m_conflictsRetried)
        return;
    const SQLSMALLINT type = hstmt != SQL_NULL_HSTMT ? SQL_HANDLE_STMT : SQL_HANDLE_DBC;
    const SQLHANDLE handle = hstmt != SQL_NULL_HSTMT ? SQLHANDLE(hstmt) : SQLHANDLE(Hdbc());
    if (handle == SQL_NULL_HANDLE)
        return;

    OdbcError error;
    if (OdbcError::FirstRecord(type, handle, &error)) {
        // Drivers quote parts of the statement in their messages.
        error.message = SqlPasswordMask::MessageWithoutPasswords(error.message, sql);
    } else if (!OdbcError::LastCallFailed(type, handle)) {
        // No record: the table classes report a fetch that found no row through here, which
        // an ODBC 2.x driver answered with "00000". A call that really failed without saying
        // why still shows the box, with empty message and state.
        return;
    }
    m_lastReport = error;
    const QString& stateText = error.state;
    const QString& messageText = error.message;
    if (stateText == QLatin1String("00000"))
        return;
    // A connection that is gone fails every statement: its owner says so once, instead of a
    // report per statement.
    NoteFailure(error);
    if (IsConnectionLost() || m_failuresToCaller)
        return;
    const bool held = error.MeansLockWait();
    if (m_conflictsRetried && (m_conflictNoted || error.MeansConflict() || held)) {
        m_conflictNoted = true;
        m_heldNoted = m_heldNoted || held;
        return;
    }
    if (m_pLogIn == nullptr)
        return;
    if (error.MeansConflict() || held) {
        // Noted as well: the writer's end of the transaction then adds no box of its own for
        // the same failure (CIODBInfo::CommitOrRollback).
        m_conflictNoted = true;
        m_heldNoted = held;
        m_lastWriteHeld = m_lastWriteHeld || held;
        if (held && m_heldToProtocol)
            return;
        CServices::Messages().Show(
            m_pTexts ? m_pTexts->GetMsgText(held ? kHeldMessage : kConflictMessage) : error.message,
            MessageButtons::Ok);
        return;
    }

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

void CExDatabase::OnConnectionLost() {
    if (m_onConnectionLost)
        m_onConnectionLost();
}

QString CExDatabase::FeedbackMailUrl(const QString& reportText, const QString& sql) const {
    QStringList fields;
    fields << reportText;
    if (m_pLogIn != nullptr)
        fields << m_pLogIn->Programm << m_pLogIn->DBMS << m_pLogIn->GetVollerName();
    else
        fields << QString() << QString() << QString();
    fields << SqlPasswordMask::WithoutPasswords(sql).left(kFeedbackSqlChars);
    return ShellUrl::Mailto(SupportAddress(), QStringLiteral("Tessaro FEEDBACK"),
                            fields.join(QStringLiteral("->")));
}

QString CExDatabase::SupportAddress() {
    const QString address =
        CServices::Profile()
            .DeploymentSetting("TES_SUPPORT_ADDRESS", QStringLiteral("Feedback"),
                               QStringLiteral("SupportAddress"))
            .trimmed();
    return address.isEmpty() ? DefaultSupportAddress() : address;
}

bool CExDatabase::IsPlainName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

bool CExDatabase::IsTableName(const QString& name) {
    static const QRegularExpression table(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return table.match(name).hasMatch();
}

bool CExDatabase::TableExists(const QString& table) {
    return Probe(table, QString());
}

bool CExDatabase::ColumnExists(const QString& column, const QString& table) {
    return !column.isEmpty() && Probe(table, column);
}

bool CExDatabase::Probe(const QString& table, const QString& column) {
    m_nRetCode = 0;
    if (!IsTableName(table) || (!column.isEmpty() && !IsPlainName(column)))
        return false;
    OdbcCursor cursor(this);
    bool ok = true;
    bool answered = false;
    if (GetDBMSName().compare(QLatin1String("PostgreSQL")) == 0) {
        // A failed statement inside a transaction costs PostgreSQL the transaction (or, with
        // the driver's default, is undone through the driver's own savepoints, which a
        // savepoint of ours would break). The names are looked up first, so that a missing
        // table or column never fails a statement; they hold identifier characters only, and
        // unquoted names are stored in lower case.
        const QString lookup =
            column.isEmpty()
                // The right to read it is asked too, which is what counting its rows would
                // tell: the table's answer needs no statement on the table then.
                ? QStringLiteral("SELECT COUNT(*) FROM (SELECT to_regclass('%1') AS R) P WHERE R "
                                 "IS NOT NULL AND has_table_privilege(R, 'SELECT')")
                      .arg(table)
                : QStringLiteral("SELECT COUNT(*) FROM pg_attribute WHERE attrelid = "
                                 "to_regclass('%1') AND attname = lower('%2') AND attnum > 0 "
                                 "AND NOT attisdropped")
                      .arg(table, column);
        int32_t found = 0;
        ok = cursor.ExecuteQuiet(lookup);
        cursor.BindInt(&found);
        ok = ok && OdbcCursor::IsRow(cursor.Next()) && found == 1;
        answered = column.isEmpty();
    }
    if (!ok || answered) {
        m_nRetCode = ok ? 1 : 0;
        return ok;
    }
    const QString counted = column.isEmpty() ? QStringLiteral("*") : column;
    ok = cursor.Prepare(QStringLiteral("SELECT COUNT(%1) FROM %2").arg(counted, table)) &&
         cursor.Run(QByteArray());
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
