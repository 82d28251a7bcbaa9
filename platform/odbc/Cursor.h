#pragma once
// The result cursor every reader and writer runs its statements through: one statement of its
// own on a connection, run directly or prepared, its result columns bound in select order to
// typed targets, read row by row, and a failure handed to the connection's error report
// (CDatabase::ReportOdbcError) under the caller's context, with the statement that failed.
//
// Its answers are plain, so that a caller above the database layer needs no ODBC header; the
// table classes that answer the driver's codes take them from Code().

#include <QString>
#include <cstdint>
#include <memory>

class CDatabase;
class OdbcStatement;
class QByteArray;

class OdbcCursor {
public:
    // The connection's handle is read when the statement is allocated.
    explicit OdbcCursor(CDatabase* db);
    ~OdbcCursor();
    OdbcCursor(const OdbcCursor&) = delete;
    OdbcCursor& operator=(const OdbcCursor&) = delete;

    // Runs `sql` directly on a fresh statement (one that ran before is dropped). When it fails
    // it is reported under `context`, the statement is dropped and the answer is false. A
    // statement that cannot be allocated answers false unreported. A searched UPDATE or DELETE
    // that matches no row ran (Code() then tells SQL_NO_DATA on an ODBC 3 driver).
    bool Execute(const QString& sql, const QString& context);
    // The same without any report, and a statement that failed stays, for the caller to
    // report (Report) or drop (Close). A statement allocated and set up before (Statement())
    // is the one that runs.
    bool ExecuteQuiet(const QString& sql);
    // Prepares `sql` on a fresh statement, unreported; Run executes it, unreported, as often as
    // asked (an UPDATE or DELETE that matches no row ran). `traced` is the text noted for the
    // run (the prepared text was noted when it was prepared).
    bool Prepare(const QString& sql);
    bool Run(const QByteArray& traced);
    // The same, a failure reported under `context`; the statement stays prepared.
    bool Prepare(const QString& sql, const QString& context);
    bool Run(const QByteArray& traced, const QString& context);
    // Prepares a write with parameters so that the driver keeps it compiled across runs
    // (OdbcStatement::PrepareWrite: its runs answer no row count), a failure reported.
    bool PrepareWrite(const QString& sql, const QString& context);

    // How a NULL column reaches its target: as 0 and the empty text, or not at all.
    enum class Null { Clears, KeepsTarget };
    void SetNull(Null rule);
    // How the bytes of a text column become text (UTF-8 unless set).
    using Decoder = QString (*)(const QByteArray&);
    void SetDecoder(Decoder decoder);
    // The next result column goes into the target; a text of `width` characters.
    void BindInt(int32_t* target);
    void BindText(QString* target, int width);
    // Forgets the targets but keeps the columns bound: the same columns are then bound, in
    // the same order, to the targets of the next run.
    void Retarget();

    // What the next row brought: read into the targets, read with a text cut to its width, no
    // further row, or a failed fetch (not reported: the caller knows whether it counts).
    enum class Row { Read, Cut, End, Failed };
    Row Next();
    static bool IsRow(Row row) { return row == Row::Read || row == Row::Cut; }

    // The failure of the last call, reported under `context` with the statement that ran; with
    // no statement open, what the connection holds. Silent when the statement holds no
    // diagnostic record because the call did not fail.
    void Report(const QString& context);

    // The driver's code of the last call.
    int16_t Code() const { return m_code; }
    // The statement the cursor last ran or prepared.
    const QString& Sql() const { return m_sql; }
    // Rows changed by the statement that ran, -1 when the driver cannot tell.
    int64_t RowCount() const;
    // Ends the result and keeps the statement prepared and bound.
    void CloseCursor();
    bool IsOpen() const;
    // Drops the statement; the targets are forgotten.
    void Close();

    // The statement itself, for block reads, bulk writes and parameters (Statement.h).
    OdbcStatement& Statement() { return *m_statement; }
    const OdbcStatement& Statement() const { return *m_statement; }

private:
    bool Allocate();
    bool RunDirect(const QString& sql, const QString* context);
    bool Reported(bool ok, const QString& context);

    CDatabase* m_db;
    std::unique_ptr<OdbcStatement> m_statement;
    QString m_sql;
    int16_t m_code = 0;
    // Whether the statement ran or was prepared: the next one then gets a fresh statement.
    bool m_used = false;
};
