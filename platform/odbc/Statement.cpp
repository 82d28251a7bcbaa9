/*
 * Runs SQL through an ODBC statement handle and moves values between the driver and Qt types.
 * OdbcRows lays out a block of rows in one buffer, each value followed by its length indicator,
 * and binds it row by row; OdbcStatement uses a one-row block for Fetch and copies each column
 * into its registered target. The handle is created on the first Execute, Prepare, Columns or
 * SetAttribute, while parameter binding and fetching report an error without one. The driver keeps
 * raw pointers into these buffers, so they must stay in place while the handle uses them.
 */
#include "Statement.h"

#include "Database.h"
#include "SqlTrace.h"
#include "TextWidth.h"

#include <QStringEncoder>
#include <cstring>
#include <sqlext.h>

namespace {

// Rounds up to the next multiple of 8, so that indicators and values start on an 8-byte boundary:
// 41 becomes 48, while 48 stays 48.
constexpr size_t Align(size_t offset) {
    return (offset + 7) & ~size_t(7);
}

} // namespace

OdbcRows::OdbcRows(bool bookmark) : m_bookmark(bookmark) {
    // Room for the bookmark and its indicator comes first in the row, before the first column's
    // offset is computed.
    if (bookmark)
        m_rowSize = Align(kBookmarkBytes) + sizeof(SQLLEN);
}

int OdbcRows::AddInt() {
    return Add(SQL_C_LONG, 0, sizeof(SQLINTEGER));
}

int OdbcRows::AddText(int chars) {
    // UTF-8 takes up to four bytes per character.
    chars = qMax(chars, 0);
    return Add(SQL_C_CHAR, chars, SQLLEN(chars) * 4 + 1);
}

// Appends value and indicator to the row layout. Starting from an empty row, a text of 10
// characters takes 41 bytes at offset 0 with its indicator at 48, making the row 56 bytes; an
// integer added next sits at 56 with its indicator at 64. Returns the zero-based column index that
// the accessors take.
int OdbcRows::Add(SQLSMALLINT type, int chars, SQLLEN bytes) {
    Column c{type, chars, bytes, Align(m_rowSize), 0};
    c.indicator = Align(c.offset + size_t(bytes));
    m_rowSize = c.indicator + sizeof(SQLLEN);
    m_columns.push_back(c);
    return int(m_columns.size() - 1);
}

// Add all columns first: the row size fixes both the block's length and the distance between rows,
// so a later column would shift every address. A new block also replaces the one an earlier Bind
// gave the driver, which then needs binding again.
void OdbcRows::Allocate(int rows) {
    m_rows = qMax(rows, 1);
    m_data.reset(new char[size_t(m_rows) * size_t(RowSize())]);
    m_fetched = 0;
}

int OdbcRows::RowSize() const {
    return int(Align(m_rowSize));
}

SQLRETURN OdbcRows::Bind(SQLHSTMT hstmt, bool bookmark) {
    if (!m_data)
        Allocate(1);
    // Row-wise binding: the driver finds row n at n times this size from the addresses bound for
    // row 0, which is why only row 0 is bound below.
    SQLRETURN rc = SQLSetStmtAttr(hstmt, SQL_ATTR_ROW_BIND_TYPE,
                                  reinterpret_cast<SQLPOINTER>(SQLULEN(RowSize())), SQL_IS_INTEGER);
    if (SQL_SUCCEEDED(rc))
        rc = SQLSetStmtAttr(hstmt, SQL_ATTR_ROW_ARRAY_SIZE,
                            reinterpret_cast<SQLPOINTER>(SQLULEN(m_rows)), SQL_IS_INTEGER);
    // The block may hold fewer rows than asked for; only the delivered ones count.
    if (SQL_SUCCEEDED(rc))
        rc = SQLSetStmtAttr(hstmt, SQL_ATTR_ROWS_FETCHED_PTR, &m_fetched, 0);
    // The bookmark column only where the cursor has bookmarks; its room stays in the row.
    if (SQL_SUCCEEDED(rc) && m_bookmark && bookmark)
        rc = SQLBindCol(hstmt, 0, SQL_C_VARBOOKMARK, At(0, 0), kBookmarkBytes,
                        reinterpret_cast<SQLLEN*>(At(0, Align(kBookmarkBytes))));
    for (size_t i = 0; i < m_columns.size() && SQL_SUCCEEDED(rc); ++i) {
        const Column& c = m_columns[i];
        // ODBC counts result columns from 1 and keeps 0 for the bookmark, hence the shift from our
        // zero-based index.
        rc = SQLBindCol(hstmt, SQLUSMALLINT(i + 1), c.type, At(0, c.offset), c.bytes,
                        Indicator(0, int(i)));
    }
    return rc;
}

bool OdbcRows::IsNull(int row, int column) const {
    return *Indicator(row, column) == SQL_NULL_DATA;
}

// A NULL reads as 0; callers that must tell the two apart ask IsNull.
int32_t OdbcRows::Int(int row, int column) const {
    if (IsNull(row, column))
        return 0;
    SQLINTEGER value = 0;
    std::memcpy(&value, At(row, m_columns[size_t(column)].offset), sizeof value);
    return value;
}

// The bytes as the driver delivered them, up to the first NUL or the end of the field, neither
// decoded nor cut to the column's characters.
QByteArray OdbcRows::Raw(int row, int column) const {
    if (IsNull(row, column))
        return QByteArray();
    const Column& c = m_columns[size_t(column)];
    const char* text = At(row, c.offset);
    return QByteArray(text, qsizetype(qstrnlen(text, size_t(c.bytes))));
}

QString OdbcRows::Text(int row, int column, bool* cut) const {
    if (IsNull(row, column)) {
        if (cut)
            *cut = false;
        return QString();
    }
    const Column& c = m_columns[size_t(column)];
    const char* text = At(row, c.offset);
    const qsizetype bytes = qsizetype(qstrnlen(text, size_t(c.bytes)));
    // Straight from the buffer; no more bytes than characters allowed cannot be too long.
    const QString value = QString::fromUtf8(text, bytes);
    const int chars = c.chars;
    // The field has four bytes per character, so up to four times the allowed ASCII characters can
    // arrive. With a width of 3, "abcd" is cut, but three umlauts (6 bytes) are not, because the
    // code points decide.
    const bool longer = bytes > chars && CodePointCount(value) > chars;
    if (cut)
        *cut = longer;
    return longer ? LeftCodePoints(value, chars) : value;
}

void OdbcRows::SetInt(int row, int column, int32_t value) {
    std::memcpy(At(row, m_columns[size_t(column)].offset), &value, sizeof value);
    *Indicator(row, column) = sizeof(SQLINTEGER);
}

void OdbcRows::SetText(int row, int column, const QString& text) {
    const Column& c = m_columns[size_t(column)];
    // Cut by code points first, then by bytes, so that the last byte of the field stays zero as
    // terminator.
    const QByteArray bytes = LeftCodePoints(text, c.chars).toUtf8().left(int(c.bytes - 1));
    char* target = At(row, c.offset);
    std::memset(target, 0, size_t(c.bytes));
    std::memcpy(target, bytes.constData(), size_t(bytes.size()));
    *Indicator(row, column) = bytes.size();
}

char* OdbcRows::At(int row, size_t offset) {
    return m_data.get() + size_t(row) * size_t(RowSize()) + offset;
}

const char* OdbcRows::At(int row, size_t offset) const {
    return m_data.get() + size_t(row) * size_t(RowSize()) + offset;
}

SQLLEN* OdbcRows::Indicator(int row, int column) {
    return reinterpret_cast<SQLLEN*>(At(row, m_columns[size_t(column)].indicator));
}

const SQLLEN* OdbcRows::Indicator(int row, int column) const {
    return reinterpret_cast<const SQLLEN*>(At(row, m_columns[size_t(column)].indicator));
}

// Creates the handle once and reuses it afterwards, so callers may ask each time before they use
// it.
SQLRETURN OdbcStatement::Allocate() {
    if (m_hstmt != SQL_NULL_HSTMT)
        return SQL_SUCCESS;
    if (!m_db || m_db->Hdbc() == SQL_NULL_HDBC)
        return SQL_INVALID_HANDLE;
    const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, m_db->Hdbc(), &m_hstmt);
    if (!SQL_SUCCEEDED(rc))
        m_hstmt = SQL_NULL_HSTMT;
    return rc;
}

SQLRETURN OdbcStatement::Execute(const QString& sql) {
    SQLRETURN rc = Allocate();
    if (!SQL_SUCCEEDED(rc))
        return rc;
    QByteArray text = sql.toUtf8();
    // Noted before it runs, so an observer also sees statements that then fail.
    SqlTrace::Note(text);
    rc = SQLExecDirect(m_hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size()));
    return rc;
}

SQLRETURN OdbcStatement::MoreResults() {
    // Without a handle there are no results, so a loop over them simply ends.
    return m_hstmt == SQL_NULL_HSTMT ? SQLRETURN(SQL_NO_DATA) : SQLMoreResults(m_hstmt);
}

SQLRETURN OdbcStatement::Prepare(const QString& sql) {
    SQLRETURN rc = Allocate();
    if (!SQL_SUCCEEDED(rc))
        return rc;
    QByteArray text = sql.toUtf8();
    SqlTrace::Note(text);
    return SQLPrepare(m_hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size()));
}

// On SQLite a statement with a question mark gets an unused common table expression in front:
// "DELETE FROM T WHERE ID=?" is prepared as "WITH KEPT AS (SELECT 1) DELETE FROM T WHERE ID=?".
// The text must therefore be one that may follow a WITH clause and has none of its own.
SQLRETURN OdbcStatement::PrepareWrite(const QString& sql) {
    if (m_db && m_db->GetDBMSName().startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive) &&
        sql.contains(QLatin1Char('?')))
        return Prepare(QStringLiteral("WITH KEPT AS (SELECT 1) ") + sql);
    return Prepare(sql);
}

SQLRETURN OdbcStatement::Columns(const QString& table) {
    SQLRETURN rc = Allocate();
    if (!SQL_SUCCEEDED(rc))
        return rc;
    QByteArray name = table.toUtf8();
    return SQLColumns(m_hstmt, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(name.data()),
                      SQLSMALLINT(name.size()), nullptr, 0);
}

// Prepare has already noted the statement's text; a non-empty traced text is noted again for this
// single run.
SQLRETURN OdbcStatement::ExecutePrepared(const QByteArray& traced) {
    if (m_hstmt == SQL_NULL_HSTMT)
        return SQL_ERROR;
    if (!traced.isEmpty())
        SqlTrace::Note(traced);
    return SQLExecute(m_hstmt);
}

// Creates the handle if needed, so attributes can be set before the statement is prepared or
// executed.
SQLRETURN OdbcStatement::SetAttribute(SQLINTEGER attribute, SQLULEN value) {
    const SQLRETURN rc = Allocate();
    if (!SQL_SUCCEEDED(rc))
        return rc;
    return SQLSetStmtAttr(m_hstmt, attribute, reinterpret_cast<SQLPOINTER>(value), SQL_IS_INTEGER);
}

// MariaDB's driver says its cursors have no bookmarks; bound anyway, it writes a value of
// 8 bytes per row at row * buffer length * 8 from the start of the block, whatever the row
// size, and so overwrites other rows once the block is larger than some 60 rows. So the
// bookmark column is bound only where the driver's cursor has them.
bool OdbcStatement::CursorHasBookmarks() const {
    if (m_hstmt == SQL_NULL_HSTMT)
        return false;
    // Ask the handle for its cursor type, as a driver may substitute another for the one
    // requested. A failed query here or below counts as no bookmarks.
    SQLULEN type = SQL_CURSOR_FORWARD_ONLY;
    if (!SQL_SUCCEEDED(SQLGetStmtAttr(m_hstmt, SQL_ATTR_CURSOR_TYPE, &type, 0, nullptr)))
        return false;
    SQLUSMALLINT info = SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1;
    if (type == SQL_CURSOR_STATIC)
        info = SQL_STATIC_CURSOR_ATTRIBUTES1;
    else if (type == SQL_CURSOR_KEYSET_DRIVEN)
        info = SQL_KEYSET_CURSOR_ATTRIBUTES1;
    else if (type == SQL_CURSOR_DYNAMIC)
        info = SQL_DYNAMIC_CURSOR_ATTRIBUTES1;
    SQLUINTEGER attributes = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(m_db->Hdbc(), info, &attributes, sizeof attributes, nullptr)))
        return false;
    return (attributes & SQL_CA1_BOOKMARK) != 0;
}

// The driver reads value and indicator only at execution, so the caller keeps both alive until
// then and may change them between runs.
SQLRETURN OdbcStatement::BindIntParameter(int number, int32_t* value, SQLLEN* indicator) {
    if (m_hstmt == SQL_NULL_HSTMT)
        return SQL_ERROR;
    return SQLBindParameter(m_hstmt, SQLUSMALLINT(number), SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER,
                            0, 0, value, 0, indicator);
}

// The bytes are not copied: the array must stay alive and unmodified until the statement has run.
SQLRETURN OdbcStatement::BindBytesParameter(int number, const QByteArray& bytes) {
    if (m_hstmt == SQL_NULL_HSTMT || number < 1)
        return SQL_ERROR;
    if (m_byteLengths.size() < size_t(number))
        m_byteLengths.resize(size_t(number));
    SQLLEN& length = m_byteLengths[size_t(number - 1)];
    length = SQLLEN(bytes.size());
    // An empty value still declares a column size of 1, since a driver may refuse 0 as an invalid
    // precision.
    return SQLBindParameter(m_hstmt, SQLUSMALLINT(number), SQL_PARAM_INPUT, SQL_C_CHAR,
                            SQL_LONGVARCHAR, SQLULEN(qMax<qsizetype>(bytes.size(), 1)), 0,
                            const_cast<char*>(bytes.constData()), length, &length);
}

SQLRETURN OdbcStatement::BindIntParameter(int number) {
    return BindOwned(number, 0);
}

SQLRETURN OdbcStatement::BindTextParameter(int number, int chars) {
    // At least 1, because a width of 0 marks an integer parameter in BindOwned and the setters.
    return BindOwned(number, qMax(chars, 1));
}

SQLRETURN OdbcStatement::BindOwned(int number, int chars) {
    if (m_hstmt == SQL_NULL_HSTMT || number < 1)
        return SQL_ERROR;
    if (m_parameters.size() < size_t(number))
        m_parameters.resize(size_t(number));
    // Each parameter lives in its own heap object, so the addresses given to the driver stay valid
    // when the list grows or the pointer is moved into it.
    auto parameter = std::make_unique<Parameter>();
    parameter->chars = chars;
    SQLRETURN rc;
    if (chars == 0) {
        rc = SQLBindParameter(m_hstmt, SQLUSMALLINT(number), SQL_PARAM_INPUT, SQL_C_LONG,
                              SQL_INTEGER, 0, 0, &parameter->number, 0, &parameter->indicator);
    } else {
        // Four bytes per character in UTF-8, and the terminating NUL.
        const SQLLEN bytes = SQLLEN(chars) * 4 + 1;
        parameter->text.reset(new char[size_t(bytes)]);
        parameter->text[0] = '\0';
        rc = SQLBindParameter(m_hstmt, SQLUSMALLINT(number), SQL_PARAM_INPUT, SQL_C_CHAR,
                              SQL_VARCHAR, SQLULEN(chars), 0, parameter->text.get(), bytes,
                              &parameter->indicator);
    }
    // Stored only once the driver has accepted it; after a failure the slot keeps its earlier
    // parameter. Binding a number again releases the old buffer after the driver has switched to
    // the new one.
    if (SQL_SUCCEEDED(rc))
        m_parameters[size_t(number - 1)] = std::move(parameter);
    return rc;
}

// Null for a number out of range and for a gap: binding only parameter 3 leaves slots 1 and 2
// empty.
OdbcStatement::Parameter* OdbcStatement::OwnedParameter(int number) {
    if (number < 1 || size_t(number) > m_parameters.size())
        return nullptr;
    return m_parameters[size_t(number - 1)].get();
}

void OdbcStatement::SetIntParameter(int number, int32_t value) {
    Parameter* parameter = OwnedParameter(number);
    if (!parameter || parameter->chars != 0)
        return;
    parameter->number = value;
    // Clears an earlier NULL mark; for a fixed-size integer the driver needs no length here.
    parameter->indicator = 0;
}

// Returns false when the text was cut to the width, or when the number is not a bound text
// parameter.
bool OdbcStatement::SetTextParameter(int number, const QString& text) {
    Parameter* parameter = OwnedParameter(number);
    if (!parameter || parameter->chars == 0)
        return false;
    // No more UTF-16 units than the width: it fits, and goes into the buffer without copies
    // (three bytes at most per unit).
    if (text.size() <= parameter->chars) {
        char* const start = parameter->text.get();
        // Most texts are ASCII, which is its own UTF-8: copied without an encoder (an import
        // sets millions of parameters).
        char* end = start;
        for (const QChar c : text) {
            if (c.unicode() >= 0x80) {
                end = nullptr;
                break;
            }
            *end++ = char(c.unicode());
        }
        // A character beyond ASCII ends the quick copy, and the encoder writes the whole text
        // again from the start of the buffer.
        if (!end)
            end = QStringEncoder(QStringEncoder::Utf8).appendToBuffer(start, text);
        *end = '\0';
        parameter->indicator = SQLLEN(end - start);
        return true;
    }
    // More UTF-16 units than the width need not mean too many characters: two emoji are four
    // units, yet fit a width of 3 uncut. Four bytes per character always fit the buffer.
    const QString kept = LeftCodePoints(text, parameter->chars);
    const QByteArray bytes = kept.toUtf8();
    std::memcpy(parameter->text.get(), bytes.constData(), size_t(bytes.size()));
    parameter->text[size_t(bytes.size())] = '\0';
    parameter->indicator = SQLLEN(bytes.size());
    return kept.size() == text.size();
}

void OdbcStatement::SetNullParameter(int number) {
    if (Parameter* parameter = OwnedParameter(number))
        parameter->indicator = SQL_NULL_DATA;
}

// Targets follow the order of the result columns, the first one receiving column 1. Register them
// before the first Fetch, which fixes the layout. Where the row already has a column at this
// position, the target takes it over instead of adding one.
void OdbcStatement::BindInt(int32_t* target) {
    if (int(m_targets.size()) >= m_row.ColumnCount())
        m_row.AddInt();
    m_targets.push_back({target, nullptr});
}

void OdbcStatement::BindText(QString* target, int width) {
    if (int(m_targets.size()) >= m_row.ColumnCount())
        m_row.AddText(width);
    m_targets.push_back({nullptr, target});
}

SQLRETURN OdbcStatement::Fetch() {
    if (m_hstmt == SQL_NULL_HSTMT)
        return SQL_ERROR;
    // Binding happens once, at the first fetch, when all columns are known; later fetches reuse
    // the same one-row buffer.
    if (!m_bound) {
        m_row.Allocate(1);
        const SQLRETURN rc = m_row.Bind(m_hstmt, false);
        if (!SQL_SUCCEEDED(rc))
            return rc;
        m_bound = true;
    }
    SQLRETURN rc = SQLFetch(m_hstmt);
    // At the end of the rows or on an error the targets keep their previous values.
    if (!SQL_SUCCEEDED(rc))
        return rc;
    for (size_t i = 0; i < m_targets.size(); ++i) {
        const int column = int(i);
        const Target& target = m_targets[i];
        // Otherwise a NULL falls through and sets the target to 0 or to an empty text, or hands
        // the decoder an empty array.
        if (m_row.IsNull(0, column) && m_null == Null::KeepsTarget)
            continue;
        if (target.number) {
            *target.number = m_row.Int(0, column);
            continue;
        }
        if (m_decoder) {
            *target.text = LeftCodePoints(m_decoder(m_row.Raw(0, column)), m_row.Chars(column));
            continue;
        }
        bool cut = false;
        *target.text = m_row.Text(0, column, &cut);
        // The driver saw no truncation, as its buffer was large enough, so the cut to the column's
        // width is reported here as a warning.
        if (cut)
            rc = SQL_SUCCESS_WITH_INFO;
    }
    return rc;
}

// Fills whatever row block the caller has bound to this handle; the offset is ignored for
// SQL_FETCH_NEXT.
SQLRETURN OdbcStatement::FetchBlock() {
    if (m_hstmt == SQL_NULL_HSTMT)
        return SQL_ERROR;
    return SQLFetchScroll(m_hstmt, SQL_FETCH_NEXT, 0);
}

SQLRETURN OdbcStatement::WholeBytes(int column, QByteArray* bytes, bool* isNull) {
    bytes->clear();
    *isNull = false;
    if (m_hstmt == SQL_NULL_HSTMT)
        return SQL_ERROR;
    // Each piece ends in a terminating zero that the next piece overwrites; the driver tells
    // the length still to come, so a long value takes a second call at most.
    qsizetype have = 0;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        SQLLEN remaining = 0;
        const SQLRETURN rc =
            SQLGetData(m_hstmt, SQLUSMALLINT(column), SQL_C_CHAR, buffer.data() + have,
                       SQLLEN(buffer.size() - have), &remaining);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return rc;
        if (remaining == SQL_NULL_DATA) {
            *isNull = true;
            return SQL_SUCCESS;
        }
        const qsizetype room = buffer.size() - have - 1;
        // The value is complete on plain success, or when a warning had another cause and the
        // remaining length fits the room.
        if (rc == SQL_SUCCESS || (remaining != SQL_NO_TOTAL && remaining <= room)) {
            have += qsizetype(remaining);
            break;
        }
        // For 100000 bytes the first call delivers 65535 of them; 34465 remain, the buffer grows
        // to 100001, and the second call completes the value. If the driver cannot tell the total,
        // the buffer doubles instead, from 65536 to 131072.
        have += room;
        const qsizetype more =
            remaining == SQL_NO_TOTAL ? buffer.size() : qsizetype(remaining) - room;
        buffer.resize(have + more + 1);
    }
    buffer.truncate(have);
    *bytes = std::move(buffer);
    return SQL_SUCCESS;
}

SQLRETURN OdbcStatement::BulkOperation(SQLUSMALLINT operation) {
    if (m_hstmt == SQL_NULL_HSTMT)
        return SQL_ERROR;
    return SQLBulkOperations(m_hstmt, operation);
}

SQLRETURN OdbcStatement::CloseCursor() {
    if (m_hstmt == SQL_NULL_HSTMT)
        return SQL_ERROR;
    // SQL_CLOSE drops only the cursor and its pending rows; the prepared statement and the
    // bindings remain, so it can be executed again.
    return SQLFreeStmt(m_hstmt, SQL_CLOSE);
}

// Gives -1 when there is no handle or the driver cannot answer.
SQLLEN OdbcStatement::RowCount() const {
    SQLLEN rows = -1;
    if (m_hstmt == SQL_NULL_HSTMT || !SQL_SUCCEEDED(SQLRowCount(m_hstmt, &rows)))
        return -1;
    return rows;
}

SQLRETURN OdbcStatement::ColumnSize(int column, SQLULEN* size) const {
    if (m_hstmt == SQL_NULL_HSTMT)
        return SQL_ERROR;
    // Only the size is asked for: given a buffer for the column's name, the PostgreSQL driver
    // reads the table's columns from the catalogue, one more round trip on every call.
    return SQLDescribeCol(m_hstmt, SQLUSMALLINT(column), nullptr, 0, nullptr, nullptr, size,
                          nullptr, nullptr);
}

// Read this before the next call on the handle, which replaces the diagnostic records.
OdbcError OdbcStatement::Diagnostics() const {
    if (m_hstmt == SQL_NULL_HSTMT)
        return OdbcError();
    return OdbcError::FromHandle(SQL_HANDLE_STMT, m_hstmt);
}

QString OdbcStatement::State() const {
    return Diagnostics().state;
}

void OdbcStatement::Close() {
    // The handle goes first, because until then the driver holds pointers into the buffers
    // released below.
    if (m_hstmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
    m_hstmt = SQL_NULL_HSTMT;
    m_targets.clear();
    m_parameters.clear();
    m_byteLengths.clear();
    m_row = OdbcRows();
    // The next handle starts without bindings, so the next Fetch has to bind its row anew.
    m_bound = false;
}
