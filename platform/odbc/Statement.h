#pragma once
// One statement handle on a connection, and the row-wise bound result buffers every reader of
// the project fetches into.
//
// Text columns travel as UTF-8 through the narrow API, so a column of w characters gets
// 4 * w + 1 bytes; a longer value arrives cut by the driver and is cut to w characters here.

#include "OdbcError.h"

class CDatabase;

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <sql.h>
#include <vector>

// A block of rows bound row-wise: per row an optional variable bookmark, then per column its
// value and its length/indicator. Columns are added first, then the block is allocated for a
// number of rows and bound; the buffers do not move afterwards.
class OdbcRows {
public:
    explicit OdbcRows(bool bookmark = false);

    // The column index of a new number or text column (text: `chars` characters).
    int AddInt();
    int AddText(int chars);
    int ColumnCount() const { return int(m_columns.size()); }

    // The driver fills every cell of the rows it delivers, and only those are read, so the
    // block is not cleared; writers set every cell they bind.
    void Allocate(int rows);
    int Rows() const { return m_rows; }
    int RowSize() const;

    // Sets the row-wise binding and the block size on the statement and binds every column;
    // the bookmark column only where `bookmark` (the cursor has them). The number of rows
    // delivered by a fetch is kept in Fetched().
    SQLRETURN Bind(SQLHSTMT hstmt, bool bookmark);
    SQLULEN Fetched() const { return m_fetched; }

    bool IsNull(int row, int column) const;
    // 0 for NULL.
    int32_t Int(int row, int column) const;
    // The bytes as the driver delivered them (a cut value may end inside a character); empty
    // for NULL.
    QByteArray Raw(int row, int column) const;
    // UTF-8, at most the column's characters; `cut` tells whether the value was longer.
    QString Text(int row, int column, bool* cut = nullptr) const;
    int Chars(int column) const { return m_columns[size_t(column)].chars; }

    void SetInt(int row, int column, int32_t value);
    void SetText(int row, int column, const QString& text);

private:
    static constexpr SQLLEN kBookmarkBytes = 10;
    struct Column {
        SQLSMALLINT type;
        int chars;
        SQLLEN bytes;
        size_t offset;
        size_t indicator;
    };

    int Add(SQLSMALLINT type, int chars, SQLLEN bytes);
    char* At(int row, size_t offset);
    const char* At(int row, size_t offset) const;
    SQLLEN* Indicator(int row, int column);
    const SQLLEN* Indicator(int row, int column) const;

    bool m_bookmark;
    size_t m_rowSize = 0;
    int m_rows = 0;
    std::vector<Column> m_columns;
    std::unique_ptr<char[]> m_data;
    SQLULEN m_fetched = 0;
};

// A statement of its own on a connection: allocated on first use, freed with the object.
// Result columns can be bound to targets (BindInt, BindText); Fetch then reads one row into
// them. Other readers bind an OdbcRows block themselves and fetch whole blocks.
class OdbcStatement {
public:
    // The connection's handle is read when the statement is allocated.
    explicit OdbcStatement(const CDatabase* db) : m_db(db) {}
    ~OdbcStatement() { Close(); }
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    // How a NULL column reaches its target: as 0 and the empty text, or not at all.
    enum class Null { Clears, KeepsTarget };
    void SetNull(Null rule) { m_null = rule; }
    // How the bytes of a text column become text (UTF-8 unless set).
    using Decoder = QString (*)(const QByteArray&);
    void SetDecoder(Decoder decoder) { m_decoder = decoder; }

    // A handle, allocated when there is none yet. No connection: SQL_INVALID_HANDLE.
    SQLRETURN Allocate();
    // Allocates when needed and runs the statement directly.
    SQLRETURN Execute(const QString& sql);
    // The next result of a text of several statements (SQL_NO_DATA after the last).
    SQLRETURN MoreResults();
    // Allocates when needed and prepares the statement; ExecutePrepared runs it. A prepared
    // text is one statement on every driver (PostgreSQL refuses several there).
    SQLRETURN Prepare(const QString& sql);
    // Prepare for an INSERT, UPDATE or DELETE with parameter markers that runs many times. The
    // SQLite driver compiles such a statement anew at every execute and keeps the compiled
    // statement only for a text that begins with SELECT, PRAGMA, WITH or EXPLAIN; on SQLite the
    // text therefore gets an unused WITH clause before it and is compiled once. The driver then
    // treats it as a query: RowCount answers 0 and SQL_NO_DATA never comes, a refused row still
    // fails the run. A text without a parameter marker is prepared as it is: such a "query"
    // the driver would run only at its first fetch.
    SQLRETURN PrepareWrite(const QString& sql);
    // Runs the prepared statement; `traced` is the text noted for this run (the prepared text
    // was noted when it was prepared).
    SQLRETURN ExecutePrepared(const QByteArray& traced = QByteArray());
    // The catalogue's columns of the tables whose name matches `table` (a pattern to the
    // driver): TABLE_CAT, TABLE_SCHEM, TABLE_NAME, COLUMN_NAME, ... as result columns.
    SQLRETURN Columns(const QString& table);
    SQLRETURN SetAttribute(SQLINTEGER attribute, SQLULEN value);
    // Whether the cursor the driver gave the open statement (its type as the driver set it,
    // after any downgrade) hands out bookmarks; false without a handle.
    bool CursorHasBookmarks() const;
    // Binds input parameter `number` (from 1) of the prepared statement to an integer; the
    // value and its indicator are read at each ExecutePrepared.
    SQLRETURN BindIntParameter(int number, int32_t* value, SQLLEN* indicator);

    // Parameters whose buffers the statement keeps: bound once after Prepare, set before every
    // ExecutePrepared, so that one prepared text serves any number of rows. A text parameter
    // of `chars` characters holds that many of any size in UTF-8; a longer value is cut to
    // them (SetTextParameter answers false). A parameter starts as NULL. Binding fails without a
    // handle.
    SQLRETURN BindIntParameter(int number);
    SQLRETURN BindTextParameter(int number, int chars);
    void SetIntParameter(int number, int32_t value);
    bool SetTextParameter(int number, const QString& text);
    void SetNullParameter(int number);
    // A text parameter read from the caller's UTF-8 bytes, of any length (a whole column of rows
    // as one array, say): bound anew before each run, the bytes kept by the caller until it.
    SQLRETURN BindBytesParameter(int number, const QByteArray& bytes);

    // The next result column goes into the target.
    void BindInt(int32_t* target);
    void BindText(QString* target, int width);
    // Forgets the targets but keeps the columns bound: the same columns are then bound, in
    // the same order, to the targets of the next run.
    void Retarget() { m_targets.clear(); }
    // One row into the targets (bound on the first call). A text longer than its width is
    // cut and the answer is SQL_SUCCESS_WITH_INFO.
    SQLRETURN Fetch();
    // One block into `rows`, bound by the caller: SQL_NO_DATA when none came.
    SQLRETURN FetchBlock();
    // The whole value of result column `column` (from 1) of the row the last Fetch read, as
    // the driver's bytes of a text, however long; `isNull` tells a NULL (bytes empty). For a
    // column left unbound: the driver hands out an unbound column's value piece by piece.
    SQLRETURN WholeBytes(int column, QByteArray* bytes, bool* isNull);
    // A bulk operation (SQL_ADD, SQL_UPDATE_BY_BOOKMARK ...) on the block bound to the
    // statement.
    SQLRETURN BulkOperation(SQLUSMALLINT operation);

    // Ends the result of the last run and keeps the statement prepared and bound.
    SQLRETURN CloseCursor();

    // Rows changed by the last statement, -1 when the driver cannot tell.
    SQLLEN RowCount() const;
    // The size the driver describes for result column `column` (from 1) of the executed
    // statement: characters of a text column.
    SQLRETURN ColumnSize(int column, SQLULEN* size) const;
    OdbcError Diagnostics() const;
    // The SQL state of the first diagnostic record, empty when there is none.
    QString State() const;

    SQLHSTMT Handle() const { return m_hstmt; }
    bool IsOpen() const { return m_hstmt != SQL_NULL_HSTMT; }
    // Frees the handle; the bound targets are forgotten.
    void Close();

private:
    struct Target {
        int32_t* number = nullptr;
        QString* text = nullptr;
    };
    // The buffers of one owned parameter; they do not move once bound.
    struct Parameter {
        int chars = 0; // 0 for a number
        int32_t number = 0;
        std::unique_ptr<char[]> text;
        SQLLEN indicator = SQL_NULL_DATA;
    };
    Parameter* OwnedParameter(int number);
    SQLRETURN BindOwned(int number, int chars);

    const CDatabase* m_db;
    SQLHSTMT m_hstmt = SQL_NULL_HSTMT;
    Null m_null = Null::Clears;
    Decoder m_decoder = nullptr;
    std::vector<Target> m_targets;
    std::vector<std::unique_ptr<Parameter>> m_parameters;
    // Lengths of the parameters bound to the caller's bytes; a deque, so that those bound stay
    // where they are while more are added.
    std::deque<SQLLEN> m_byteLengths;
    OdbcRows m_row;
    bool m_bound = false;
};
