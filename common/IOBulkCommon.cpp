/*
 * Moves whole lists between the database and Qt lists through ODBC row arrays. A reader adds its
 * columns to an OdbcRows buffer in select-list order, FetchRowSet opens the shared m_cursor and
 * fetches the first block, the reader copies the cells out, and EndRead reports a failure and
 * closes. The bulk writers set up the same cursor and send the bound buffer back in one operation.
 * m_nRowCount bounds what is read or written and must be set beforehand; m_nRetCode carries the
 * ODBC code of the last step. A non-empty m_strStatement replaces the select built from the table
 * and column names.
 */
#include "IOBulkCommon.h"

#include "Cursor.h"
#include "ExDatabase.h"
#include "MessageBox.h"
#include "Services.h"
#include "Statement.h"

#include <QByteArray>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sqlext.h>
#include <vector>

namespace {

// The driver refused the bulk operation as such; nothing has been written.
bool DriverCannot(const OdbcStatement& statement) {
    // IM001 is ODBC's state for a function the driver does not support, HYC00 for an optional
    // feature it does not implement. The state comes from the statement itself, so it has to be
    // asked before the statement is dropped.
    const QString state = statement.State();
    return state == QLatin1String("IM001") || state == QLatin1String("HYC00");
}

} // namespace

CIOBulkCommon::CIOBulkCommon(CExDatabase* database) : m_pDatabase(database), m_cursor(database) {}

// Closes a cursor that is still open. The database is only borrowed and is not deleted here;
// counts and row-by-row inserts go through the same pointer.
CIOBulkCommon::~CIOBulkCommon() {
    DropStatement();
}

void CIOBulkCommon::DropStatement() {
    m_cursor.Close();
}

// Counts the rows of the whole table whose key is not NULL; a condition given to a reader later
// plays no part, so such a reader may deliver fewer rows than were counted. For the count of a
// narrower set, pass its own statement to ExecCount.
int32_t CIOBulkCommon::CountRows() {
    return ExecCount(QStringLiteral("SELECT COUNT(%1) FROM %2").arg(m_strKeyColumn, m_strTable));
}

int32_t CIOBulkCommon::ExecCount(const QString& countStatement) {
    int32_t count = 0;
    // A failed count leaves -1, which the readers treat like an empty table: they return before
    // they touch the database.
    m_nRowCount = m_pDatabase->SQL_FetchLong(countStatement, &count) ? count : -1;
    return m_nRowCount;
}

// m_strStatement wins over all four arguments, so condition and order have no effect once it is
// set. Otherwise the sort is taken from order, then orderColumn, then m_strTextColumn, and is left
// out if all three are empty. Table T with key K, text N and condition K > 5 gives SELECT K, N
// FROM T WHERE K > 5 ORDER BY N.
QString CIOBulkCommon::BuildSelect(const QString& selectList, const QString& orderColumn,
                                   const QString& condition, const QString& order) const {
    if (!m_strStatement.isEmpty())
        return m_strStatement;
    QString orderClause;
    if (!order.isEmpty())
        orderClause = QStringLiteral(" ORDER BY ") + order;
    else if (!orderColumn.isEmpty())
        orderClause = QStringLiteral(" ORDER BY ") + orderColumn;
    else if (!m_strTextColumn.isEmpty())
        orderClause = QStringLiteral(" ORDER BY ") + m_strTextColumn;
    const QString whereClause =
        condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
    // The three parts go in with a single arg call, which replaces all markers in one pass.
    // Chained calls would also replace a %1 or %2 that happens to stand inside the condition, as
    // in a LIKE pattern.
    const QString from = QStringLiteral("FROM %1%2%3").arg(m_strTable, whereClause, orderClause);

    QString select = selectList;
    if (select.isEmpty()) {
        // Buffers are bound by position, so this column order must match the order in which the
        // readers add theirs: key, number, text, flag for BulkList6, and key, text, second text
        // for BulkList5. The flag column is tested first and the second text column next, so a
        // name left over from an earlier read changes the select list.
        QStringList columns{m_strKeyColumn};
        if (!m_strFlagColumn.isEmpty())
            columns << m_strNumberColumn << m_strTextColumn << m_strFlagColumn;
        else if (!m_strTextColumn2.isEmpty())
            columns << m_strTextColumn << m_strTextColumn2;
        else if (!m_strNumberColumn.isEmpty() && !m_strTextColumn.isEmpty())
            columns << m_strNumberColumn << m_strTextColumn;
        else if (!m_strNumberColumn.isEmpty())
            columns << m_strNumberColumn;
        else if (!m_strTextColumn.isEmpty())
            columns << m_strTextColumn;
        select = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
    }
    return select + QLatin1Char(' ') + from;
}

int16_t CIOBulkCommon::Select(const QString& orderColumn, const QString& condition,
                              const QString& order) {
    return ExecSelect(QString(), orderColumn, condition, order);
}

int16_t CIOBulkCommon::ExecSelect(const QString& selectList, const QString& orderColumn,
                                  const QString& condition, const QString& order) {
    // Kept before the statement runs, so m_strLastStatement also shows one that failed or could
    // not be started.
    m_strLastStatement = BuildSelect(selectList, orderColumn, condition, order);
    // Runs on the statement the reader allocated and set up; without one there is nothing to
    // run it on.
    if (!m_cursor.IsOpen())
        return m_nRetCode = SQL_INVALID_HANDLE;
    // A failure stays on the statement: the reader reports it when it ends (EndRead).
    m_cursor.ExecuteQuiet(m_strLastStatement);
    return m_nRetCode = m_cursor.Code();
}

// The drivers downgrade what is asked with SQL_SUCCESS_WITH_INFO (01S02): SQLite3 gives a
// static cursor and keeps the lock concurrency, PostgreSQL changes both (static, row
// versions), MariaDB gives a static read-only cursor without bookmarks. Bookmarks are asked
// for only where the cursor the driver gave has them.
// A read-only block keeps the driver's default forward-only, read-only cursor: PostgreSQL then
// fetches no row versions for a write-back.
int16_t CIOBulkCommon::SetCursor(int rowSize, SQLULEN rows, bool bookmarks, bool readOnly) {
    const auto set = [this](SQLINTEGER attribute, SQLULEN value) {
        return m_cursor.Statement().SetAttribute(attribute, value);
    };
    // Every step must succeed (a downgrade answers SQL_SUCCESS_WITH_INFO); the first failure
    // ends the set-up and is the answer.
    SQLRETURN rc = SQL_SUCCESS;
    if (!readOnly) {
        // ODBC does not let cursor type, concurrency or bookmark use change while a cursor is
        // open, so this set-up has to come after Allocate and before the select is executed.
        rc = set(SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_DYNAMIC);
        if (SQL_SUCCEEDED(rc))
            rc = set(SQL_ATTR_CONCURRENCY, SQL_CONCUR_LOCK);
    }
    if (SQL_SUCCEEDED(rc))
        rc = set(SQL_ATTR_ROW_ARRAY_SIZE, rows);
    // A bind type other than zero selects row-wise binding: the driver steps this many bytes from
    // a cell to the same cell of the next row. It must therefore be the full length of one row in
    // the buffer.
    if (SQL_SUCCEEDED(rc))
        rc = set(SQL_ATTR_ROW_BIND_TYPE, SQLULEN(rowSize));
    // Asked only now because the answer depends on the cursor type and concurrency the driver
    // settled on. A cursor without bookmarks is no failure: the code stays a success and only
    // m_bBookmarks tells the caller.
    m_bBookmarks = SQL_SUCCEEDED(rc) && bookmarks && m_cursor.Statement().CursorHasBookmarks();
    if (m_bBookmarks)
        rc = set(SQL_ATTR_USE_BOOKMARKS, SQL_UB_VARIABLE);
    m_nRetCode = rc;
    return m_nRetCode;
}

// All columns must be added to rows before this call, because the buffer is allocated and its row
// size taken here. Without readOnly the buffer holds m_nRowCount rows at once, so kAllRows works
// only with readOnly. On -1 the statement is left open, so that EndRead can still report its
// diagnostics.
int CIOBulkCommon::FetchRowSet(OdbcRows& rows, bool bookmarks, const QString& orderColumn,
                               const QString& condition, const QString& order, bool readOnly) {
    // A list that is only read comes in blocks of ReadBlockRows into one buffer, which stays in
    // the processor's cache; one block of all rows cost more in memory traffic than the fetch
    // saves. A block that may be written back holds all rows, as its bookmarks must.
    const int blockRows = readOnly ? qMin(m_nRowCount, int(ReadBlockRows)) : m_nRowCount;
    rows.Allocate(blockRows);
    DropStatement();
    m_nRetCode = m_cursor.Statement().Allocate();
    if (!SQL_SUCCEEDED(m_nRetCode))
        return -1;
    if (!SQL_SUCCEEDED(SetCursor(rows.RowSize(), SQLULEN(blockRows), bookmarks, readOnly)))
        return -1;
    if (!SQL_SUCCEEDED(Select(orderColumn, condition, order)))
        return -1;
    // Follows m_bBookmarks and not the argument, since the driver may have given a cursor without
    // bookmarks. Binding has to be done before the first fetch, which fills these buffers.
    m_nRetCode = rows.Bind(m_cursor.Statement().Handle(), m_bBookmarks);
    if (!SQL_SUCCEEDED(m_nRetCode))
        return -1;
    return FetchNextBlock(rows, 0);
}

// With 1200 rows counted and blocks of 500, the calls answer 500, 500 and 200, and the next one
// returns 0 without a fetch because read has reached the count. If the table has grown to 1300
// rows meanwhile, the third fetch brings 300, of which only 200 are answered. With kAllRows the
// end comes from the driver instead.
int CIOBulkCommon::FetchNextBlock(OdbcRows& rows, int read) {
    if (read >= m_nRowCount)
        return 0;
    m_nRetCode = m_cursor.Statement().FetchBlock();
    // The end of the result is a normal outcome. The code is turned into a success so that a
    // reader of an empty or fully read result does not return SQL_NO_DATA to its caller.
    if (m_nRetCode == SQL_NO_DATA) {
        m_nRetCode = SQL_SUCCESS;
        return 0;
    }
    if (!SQL_SUCCEEDED(m_nRetCode))
        return -1;
    return int(qMin<SQLULEN>(rows.Fetched(), SQLULEN(m_nRowCount - read)));
}

// The report comes first because the diagnostics belong to the statement and are gone once it is
// dropped. Readers call this before their OdbcRows leaves scope, so no open statement stays bound
// to freed buffers. m_nRetCode is not touched, so the reader can still return the code of the
// failure.
void CIOBulkCommon::EndRead(const QString& context, bool failed) {
    if (failed)
        m_cursor.Report(context);
    DropStatement();
}

int16_t CIOBulkCommon::BulkList1(QList<int32_t>* keys, QStringList* texts,
                                 const QString& orderColumn, const QString& condition,
                                 const QString& order) {
    keys->clear();
    texts->clear();
    // With nothing to read the lists stay empty and m_nRetCode keeps the value of the step before;
    // the other readers and both writers do the same.
    if (m_nRowCount <= 0)
        return m_nRetCode;
    OdbcRows rows(true);
    const int key = rows.AddInt();
    const int text = rows.AddText(249);
    // Without readOnly the first block holds up to m_nRowCount rows, so one fetch is enough and no
    // loop follows. On failure n is -1, the copy loop does not run and the lists stay empty.
    const int n = FetchRowSet(rows, true, orderColumn, condition, order);
    for (int i = 0; i < n; ++i) {
        keys->append(rows.Int(i, key));
        texts->append(rows.Text(i, text));
    }
    EndRead(QStringLiteral("CIOBulkCommon::BulkList1"), n < 0);
    return m_nRetCode;
}

int16_t CIOBulkCommon::BulkList2(QList<int32_t>* keys, const QString& orderColumn,
                                 const QString& condition, const QString& order) {
    keys->clear();
    if (m_nRowCount <= 0)
        return m_nRetCode;
    // Keys only, never written back: a read-only block without bookmarks, which the drivers
    // deliver from a forward-only cursor.
    OdbcRows rows(false);
    const int key = rows.AddInt();
    int n = FetchRowSet(rows, false, orderColumn, condition, order, true);
    // The body adds n to read before the loop step fetches again, so FetchNextBlock sees the total
    // so far. The loop ends with n at 0 for the end or -1 for a failure, which EndRead is told;
    // keys from earlier blocks stay in the list even then.
    for (int read = 0; n > 0; n = FetchNextBlock(rows, read)) {
        for (int i = 0; i < n; ++i)
            keys->append(rows.Int(i, key));
        read += n;
    }
    EndRead(QStringLiteral("CIOBulkCommon::BulkList2"), n < 0);
    return m_nRetCode;
}

// The three lists run in step: entry i of each comes from the same row.
int16_t CIOBulkCommon::BulkList3(QList<int32_t>* keys, QList<int32_t>* numbers, QStringList* texts,
                                 const QString& orderColumn, const QString& condition,
                                 const QString& order) {
    keys->clear();
    numbers->clear();
    texts->clear();
    if (m_nRowCount <= 0)
        return m_nRetCode;
    OdbcRows rows(true);
    const int key = rows.AddInt();
    const int number = rows.AddInt();
    const int text = rows.AddText(249);
    const int n = FetchRowSet(rows, true, orderColumn, condition, order);
    for (int i = 0; i < n; ++i) {
        keys->append(rows.Int(i, key));
        numbers->append(rows.Int(i, number));
        texts->append(rows.Text(i, text));
    }
    EndRead(QStringLiteral("CIOBulkCommon::BulkList3"), n < 0);
    return m_nRetCode;
}

// The number must be the second column selected. A text column behind it does no harm, as it
// simply stays unbound.
int16_t CIOBulkCommon::BulkList4(QList<int32_t>* keys, QList<int32_t>* numbers,
                                 const QString& orderColumn, const QString& condition,
                                 const QString& order) {
    keys->clear();
    numbers->clear();
    if (m_nRowCount <= 0)
        return m_nRetCode;
    OdbcRows rows(true);
    const int key = rows.AddInt();
    const int number = rows.AddInt();
    const int n = FetchRowSet(rows, true, orderColumn, condition, order);
    for (int i = 0; i < n; ++i) {
        keys->append(rows.Int(i, key));
        numbers->append(rows.Int(i, number));
    }
    EndRead(QStringLiteral("CIOBulkCommon::BulkList4"), n < 0);
    return m_nRetCode;
}

int16_t CIOBulkCommon::BulkList5(QList<int32_t>* keys, QStringList* texts, QStringList* texts2,
                                 const QString& orderColumn, const QString& condition,
                                 const QString& order) {
    keys->clear();
    texts->clear();
    texts2->clear();
    if (m_nRowCount <= 0)
        return m_nRetCode;
    // The report context carries the sort and condition, so a failed read can be told apart from
    // others. It is built in m_strWork and overwrites what was there.
    m_strWork =
        QStringLiteral("CIOBulkCommon::BulkList5\n%1 %2 %3\n").arg(orderColumn, condition, order);
    OdbcRows rows(true);
    const int key = rows.AddInt();
    const int text = rows.AddText(249);
    const int text2 = rows.AddText(249);
    const int n = FetchRowSet(rows, true, orderColumn, condition, order);
    for (int i = 0; i < n; ++i) {
        keys->append(rows.Int(i, key));
        texts->append(rows.Text(i, text));
        texts2->append(rows.Text(i, text2));
    }
    EndRead(m_strWork, n < 0);
    return m_nRetCode;
}

int16_t CIOBulkCommon::BulkList6(QList<int32_t>* keys, QList<int32_t>* numbers,
                                 QList<int32_t>* flags, QStringList* texts,
                                 const QString& orderColumn, const QString& condition,
                                 const QString& order) {
    keys->clear();
    numbers->clear();
    flags->clear();
    texts->clear();
    if (m_nRowCount <= 0)
        return m_nRetCode;
    OdbcRows rows(true);
    const int key = rows.AddInt();
    const int number = rows.AddInt();
    const int text = rows.AddText(249);
    // The flag is bound as text and comes after the text column, although the flags list stands
    // before the texts in the parameters. The order of the Add calls has to follow the select
    // list, not the parameters.
    const int flag = rows.AddText(249);
    const int n = FetchRowSet(rows, true, orderColumn, condition, order);
    for (int i = 0; i < n; ++i) {
        keys->append(rows.Int(i, key));
        numbers->append(rows.Int(i, number));
        texts->append(rows.Text(i, text));
        // The raw bytes are compared and converted directly: j gives 1, 12x gives 12, while n and
        // a capital J give 0. m_strWork is left with the flag text of the last row.
        const QByteArray raw = rows.Raw(i, flag);
        m_strWork = QString::fromUtf8(raw);
        // "j" is yes; anything else reads as its leading number, a text without one as 0.
        flags->append(raw == "j" ? 1 : std::atoi(raw.constData()));
    }
    EndRead(QStringLiteral("CIOBulkCommon::BulkList6"), n < 0);
    return m_nRetCode;
}

int16_t CIOBulkCommon::BulkListColumns(const QList<int>& rooms, QList<QStringList>* rows,
                                       const QString& orderColumn, const QString& condition,
                                       const QString& order) {
    rows->clear();
    if (m_nRowCount <= 0 || rooms.isEmpty())
        return m_nRetCode;
    OdbcRows set(false);
    // A room counts the terminator and AddText is given the length without it, so a room of 51
    // binds a text of 50 characters. The rooms must stand in the order of the selected columns.
    for (int room : rooms)
        room == 0 ? set.AddInt() : set.AddText(room - 1);
    int n = FetchRowSet(set, false, orderColumn, condition, order, true);
    for (int read = 0; n > 0; n = FetchNextBlock(set, read)) {
        for (int i = 0; i < n; ++i) {
            QStringList row;
            row.reserve(rooms.size());
            // The position in rooms serves directly as the column index, because one column was
            // added for each room in the same order.
            for (int c = 0; c < int(rooms.size()); ++c)
                row << (rooms[c] == 0 ? QString::number(set.Int(i, c)) : set.Text(i, c));
            rows->append(row);
        }
        read += n;
    }
    EndRead(QStringLiteral("CIOBulkCommon::BulkListColumns"), n < 0);
    return m_nRetCode;
}

// The select is run only to open a cursor on the target columns; no row is fetched. SQL_ADD then
// inserts the bound buffer through that cursor. Failures are not reported here but only returned.
int16_t CIOBulkCommon::BulkInsertPairs(const QList<int32_t>* keys, const QList<int32_t>* numbers,
                                       const QString& orderColumn, const QString& condition,
                                       const QString& order) {
    if (m_nRowCount <= 0)
        return m_nRetCode;
    // The shortest of the three decides: a count of 10 with 8 keys and 7 numbers inserts 7 pairs,
    // and surplus entries are ignored. The rowset must have this size, as SQL_ADD sends the whole
    // array.
    const int count = int(qMin(qsizetype(m_nRowCount), qMin(keys->size(), numbers->size())));
    if (count == 0) {
        m_nRetCode = SQL_SUCCESS;
        return m_nRetCode;
    }
    OdbcRows rows(false);
    const int key = rows.AddInt();
    const int number = rows.AddInt();
    rows.Allocate(count);
    for (int i = 0; i < count; ++i) {
        rows.SetInt(i, key, (*keys)[i]);
        rows.SetInt(i, number, (*numbers)[i]);
    }

    DropStatement();
    m_nRetCode = m_cursor.Statement().Allocate();
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    // The rowset holds exactly the pairs there are.
    if (SQL_SUCCEEDED(SetCursor(rows.RowSize(), SQLULEN(count), false)) &&
        SQL_SUCCEEDED(Select(orderColumn, condition, order)) &&
        SQL_SUCCEEDED(m_nRetCode = rows.Bind(m_cursor.Statement().Handle(), false))) {
        // SQLite3, MariaDB and PostgreSQL (with updatable cursors, the driver's default) add
        // the rowset. PostgreSQL with UpdatableCursors=0 refuses the function as such; then
        // the rows go in through one prepared INSERT.
        m_nRetCode = m_cursor.Statement().BulkOperation(SQL_ADD);
        // Only a refusal of the function itself leads to the row-by-row way. After another error
        // some rows might already be in, and a second attempt could insert them twice, so that
        // error is returned as it is.
        if (!SQL_SUCCEEDED(m_nRetCode) && DriverCannot(m_cursor.Statement())) {
            DropStatement();
            m_nRetCode = InsertRowByRow(rows, count);
        }
    }
    DropStatement();
    return m_nRetCode;
}

// Uses a statement of its own, apart from m_cursor. It needs m_strTable, m_strKeyColumn and
// m_strNumberColumn even when the caller selects through m_strStatement, because the INSERT is
// built from these names.
int16_t CIOBulkCommon::InsertRowByRow(const OdbcRows& rows, int count) {
    OdbcStatement insert(m_pDatabase);
    SQLRETURN rc = insert.Allocate();
    if (!SQL_SUCCEEDED(rc))
        return rc;
    m_strLastStatement = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                             .arg(m_strTable, m_strKeyColumn, m_strNumberColumn);
    // The parameters are bound to these addresses once, and each execution reads what stands there
    // at that moment. The arrays must therefore stay in place until the last row is done. An
    // indicator of 0 marks the integer as not NULL.
    int32_t values[2] = {0, 0};
    SQLLEN indicators[2] = {0, 0};
    rc = insert.Prepare(m_strLastStatement);
    for (int p = 0; p < 2 && SQL_SUCCEEDED(rc); ++p)
        rc = insert.BindIntParameter(p + 1, &values[p], &indicators[p]);
    // Stops at the first failure and answers its code; rows inserted before it are not taken back
    // here.
    for (int i = 0; i < count && SQL_SUCCEEDED(rc); ++i) {
        values[0] = rows.Int(i, 0);
        values[1] = rows.Int(i, 1);
        rc = insert.ExecutePrepared();
    }
    return rc;
}

int16_t CIOBulkCommon::BulkInsertAttr(int attribute, int position, char flag,
                                      QList<int32_t>* affected) {
    affected->clear();
    // Attributes 1 to 250 lie in the first column and 251 to 500 in the second, each at places 0
    // to 249. Attribute 250 is place 249 of the first, 251 is place 0 of the second. A position
    // that disagrees is refused before anything is read.
    const int columnPosition = attribute <= 250 ? attribute - 1 : attribute - 251;
    if (attribute < 1 || attribute > 500 || position != columnPosition) {
        m_nRetCode = SQL_ERROR;
        return m_nRetCode;
    }
    if (m_nRowCount <= 0)
        return m_nRetCode;
    OdbcRows rows(true);
    const int tesnr = rows.AddInt();
    const int attr1 = rows.AddText(250);
    const int attr2 = rows.AddText(250);
    const int target = attribute <= 250 ? attr1 : attr2;
    const int n = FetchRowSet(rows, true, QString(), QString(), QString());
    if (n < 0) {
        DropStatement();
        return m_nRetCode;
    }
    for (int i = 0; i < n; ++i) {
        // The key is noted before the checks and before the write, so affected also names skipped
        // rows. When the write is refused or fails, the caller still has the keys of all rows
        // read.
        affected->append(rows.Int(i, tesnr));
        QString column = rows.Text(i, target);
        m_strWork = rows.Text(i, attr1) + rows.Text(i, attr2);
        // A flag string too short for the attribute stays as it is; the column that holds
        // the attribute must reach its place, too.
        if (m_strWork.size() < attribute || column.size() <= position) {
            CServices::Messages().Show(QStringLiteral("Problem: Attribut Expand"));
            continue;
        }
        column[position] = QLatin1Char(flag);
        rows.SetText(i, target, column);
    }
    if (n == 0) {
        DropStatement();
        m_nRetCode = SQL_SUCCESS;
        return m_nRetCode;
    }
    if (!m_bBookmarks) {
        // No bookmarks to write the rowset back by (MariaDB): nothing is written, the caller
        // rewrites row by row.
        DropStatement();
        m_nRetCode = SQL_ERROR;
        return m_nRetCode;
    }
    // The update works on as many rows as the array size says. When fewer rows came than were
    // counted, the size is cut to n so that unfilled buffer rows are not used. Skipped rows are
    // still among the n and go back with the text they were read with.
    if (n < m_nRowCount)
        m_cursor.Statement().SetAttribute(SQL_ATTR_ROW_ARRAY_SIZE, SQLULEN(n));
    // SQLite3 and PostgreSQL write the rowset back by bookmark.
    m_nRetCode = m_cursor.Statement().BulkOperation(SQL_UPDATE_BY_BOOKMARK);
    DropStatement();
    return m_nRetCode;
}

bool CIOBulkCommon::BulkReadLandList(QStringList* ids, QStringList* kennz, QStringList* vaz,
                                     QStringList* land, QList<int32_t>* windowsPointer,
                                     QStringList* postfachName, QStringList* strassenKonv,
                                     QStringList* ortKonv, QStringList* pfPlz, QStringList* pfOrt,
                                     QStringList* gkPlz, QStringList* gkOrt, QStringList* plzDatei,
                                     QStringList* oldId, QStringList* createUser,
                                     QStringList* modifyUser, QStringList* createDate,
                                     QStringList* modifyDate) {
    // These settings remain after the call. As m_strStatement takes precedence in BuildSelect, a
    // later read on the same object runs this select again until the caller clears or replaces it.
    m_strTable = QStringLiteral("LKZL");
    m_strKeyColumn = QStringLiteral("ID");
    // Read forward in blocks to the end of the result: no count first.
    m_nRowCount = kAllRows;
    m_strStatement = QStringLiteral(
        "SELECT ID, KENNZ, VAZ, LAND, WINDOWSPOINTER, POSTFACHNAME, STRASSENKONV, ORTKONV, "
        "PFPLZ, PFORT, GKPLZ, GKORT, PLZDATEI, OLDID, CreateUser, ModifyUser, CreateDate, "
        "ModifyDate FROM LKZL ORDER BY ID");

    OdbcRows rows(false);
    // Room of each column including the terminator; 0 marks the one number column.
    static constexpr int kRooms[18] = {4, 5, 5, 51,  0, 21, 2,  2,  2,
                                       2, 2, 2, 251, 4, 41, 41, 21, 21};
    for (int room : kRooms)
        room == 0 ? rows.AddInt() : rows.AddText(room - 1);
    // The select list, kRooms and this table describe the same 18 columns and must be changed
    // together. Index 4, WINDOWSPOINTER, has room 0 there and nullptr here, which sends its value
    // to windowsPointer as a number.
    QStringList* texts[18] = {
        ids,   kennz, vaz,   land,     nullptr, postfachName, strassenKonv, ortKonv,    pfPlz,
        pfOrt, gkPlz, gkOrt, plzDatei, oldId,   createUser,   modifyUser,   createDate, modifyDate};
    int n = FetchRowSet(rows, false, QString(), QString(), QString(), true);
    for (int read = 0; n > 0; n = FetchNextBlock(rows, read)) {
        for (int i = 0; i < n; ++i) {
            // Every row appends one entry to each of the 18 lists, so lists that start with equal
            // lengths stay aligned.
            for (int c = 0; c < 18; ++c) {
                if (texts[c] != nullptr)
                    texts[c]->append(rows.Text(i, c));
                else
                    windowsPointer->append(rows.Int(i, c));
            }
        }
        read += n;
    }
    EndRead(QStringLiteral("CIOBulkCommon::BulkReadLandList"), n < 0);
    // An empty table counts as success. After a failure in a later block the rows already appended
    // remain in the lists, so the caller must not take them for the whole table.
    return n >= 0;
}
