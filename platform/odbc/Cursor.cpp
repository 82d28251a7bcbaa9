#include "Cursor.h"

#include "Database.h"
#include "Statement.h"

#include <QByteArray>

OdbcCursor::OdbcCursor(CDatabase* db)
    : m_db(db), m_statement(std::make_unique<OdbcStatement>(db)) {}

OdbcCursor::~OdbcCursor() = default;

bool OdbcCursor::Allocate() {
    if (m_used)
        m_statement->Close();
    m_used = true;
    m_code = m_statement->Allocate();
    return SQL_SUCCEEDED(m_code);
}

bool OdbcCursor::Execute(const QString& sql, const QString& context) {
    return RunDirect(sql, &context);
}

bool OdbcCursor::ExecuteQuiet(const QString& sql) {
    return RunDirect(sql, nullptr);
}

bool OdbcCursor::RunDirect(const QString& sql, const QString* context) {
    m_sql = sql;
    if (!Allocate())
        return false;
    m_code = m_statement->Execute(sql);
    // ODBC 3 drivers (PostgreSQL) answer SQL_NO_DATA for an UPDATE or DELETE that matched no
    // row: it ran.
    if (SQL_SUCCEEDED(m_code) || m_code == SQL_NO_DATA)
        return true;
    if (context) {
        Report(*context);
        m_statement->Close();
    }
    return false;
}

bool OdbcCursor::Prepare(const QString& sql) {
    m_sql = sql;
    if (!Allocate())
        return false;
    m_code = m_statement->Prepare(sql);
    return SQL_SUCCEEDED(m_code);
}

bool OdbcCursor::Run(const QByteArray& traced) {
    m_code = m_statement->ExecutePrepared(traced);
    return SQL_SUCCEEDED(m_code) || m_code == SQL_NO_DATA;
}

bool OdbcCursor::Prepare(const QString& sql, const QString& context) {
    return Reported(Prepare(sql), context);
}

bool OdbcCursor::PrepareWrite(const QString& sql, const QString& context) {
    m_sql = sql;
    if (!Allocate())
        return Reported(false, context);
    m_code = m_statement->PrepareWrite(sql);
    return Reported(SQL_SUCCEEDED(m_code), context);
}

bool OdbcCursor::Run(const QByteArray& traced, const QString& context) {
    return Reported(Run(traced), context);
}

bool OdbcCursor::Reported(bool ok, const QString& context) {
    if (!ok)
        Report(context);
    return ok;
}

void OdbcCursor::SetNull(Null rule) {
    m_statement->SetNull(rule == Null::Clears ? OdbcStatement::Null::Clears
                                              : OdbcStatement::Null::KeepsTarget);
}

void OdbcCursor::SetDecoder(Decoder decoder) {
    m_statement->SetDecoder(decoder);
}

void OdbcCursor::BindInt(int32_t* target) {
    m_statement->BindInt(target);
}

void OdbcCursor::BindText(QString* target, int width) {
    m_statement->BindText(target, width);
}

void OdbcCursor::Retarget() {
    m_statement->Retarget();
}

OdbcCursor::Row OdbcCursor::Next() {
    m_code = m_statement->Fetch();
    if (m_code == SQL_SUCCESS)
        return Row::Read;
    if (m_code == SQL_SUCCESS_WITH_INFO)
        return Row::Cut;
    return m_code == SQL_NO_DATA ? Row::End : Row::Failed;
}

void OdbcCursor::Report(const QString& context) {
    if (m_db)
        m_db->ReportOdbcError(m_sql, m_statement->Handle(), context);
}

int64_t OdbcCursor::RowCount() const {
    return int64_t(m_statement->RowCount());
}

void OdbcCursor::CloseCursor() {
    m_statement->CloseCursor();
}

bool OdbcCursor::IsOpen() const {
    return m_statement->IsOpen();
}

void OdbcCursor::Close() {
    m_statement->Close();
    m_used = false;
}
