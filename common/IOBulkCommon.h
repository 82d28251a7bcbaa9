#pragma once
// The block-cursor list reader: the caller sets table and columns (or a whole statement) and
// the row count, and one call reads the whole list with a single block fetch, or inserts or
// rewrites many rows with one bulk operation.
//
// Table, column names, conditions, orders and m_strStatement go into the SQL as they stand:
// callers build them from constants and values quoted by the connection only.

#include "Cursor.h"
#include "Statement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <sql.h>

class CExDatabase;

class CIOBulkCommon {
public:
    explicit CIOBulkCommon(CExDatabase* database);
    virtual ~CIOBulkCommon();
    CIOBulkCommon(const CIOBulkCommon&) = delete;
    CIOBulkCommon& operator=(const CIOBulkCommon&) = delete;

    int16_t m_nRetCode = 0;
    QString m_strWork;
    CExDatabase* m_pDatabase;
    QString m_strTable;
    QString m_strStatement;
    QString m_strKeyColumn;
    QString m_strNumberColumn;
    QString m_strFlagColumn;
    QString m_strTextColumn;
    QString m_strTextColumn2;
    // The rows a reader takes: set by a count, or by the caller. The read-only lists
    // (BulkList2, BulkListColumns) read in blocks to the end of the result and take it as a
    // bound only, so a caller that does not count sets kAllRows and runs its statement once.
    int32_t m_nRowCount = 0;
    static constexpr int32_t kAllRows = INT32_MAX;
    QString m_strLastStatement;

    // The statement of the last read or write while it is open; SQL_NULL_HSTMT once done.
    SQLHSTMT Handle() const { return m_cursor.Statement().Handle(); }

    // Both set m_nRowCount (-1 when counting failed) and answer it.
    int32_t CountRows();
    int32_t ExecCount(const QString& countStatement);

    int16_t Select(const QString& orderColumn, const QString& condition, const QString& order);
    int16_t ExecSelect(const QString& selectList, const QString& orderColumn,
                       const QString& condition, const QString& order);
    // The statement ExecSelect runs for these arguments.
    QString BuildSelect(const QString& selectList, const QString& orderColumn,
                        const QString& condition, const QString& order) const;

    // key, text
    int16_t BulkList1(QList<int32_t>* keys, QStringList* texts, const QString& orderColumn,
                      const QString& condition, const QString& order);
    // key
    int16_t BulkList2(QList<int32_t>* keys, const QString& orderColumn, const QString& condition,
                      const QString& order);
    // key, number, text
    int16_t BulkList3(QList<int32_t>* keys, QList<int32_t>* numbers, QStringList* texts,
                      const QString& orderColumn, const QString& condition, const QString& order);
    // key, number
    int16_t BulkList4(QList<int32_t>* keys, QList<int32_t>* numbers, const QString& orderColumn,
                      const QString& condition, const QString& order);
    // key, text, second text
    int16_t BulkList5(QList<int32_t>* keys, QStringList* texts, QStringList* texts2,
                      const QString& orderColumn, const QString& condition, const QString& order);
    // key, number, text, flag ("j" reads as 1, other texts as their number)
    int16_t BulkList6(QList<int32_t>* keys, QList<int32_t>* numbers, QList<int32_t>* flags,
                      QStringList* texts, const QString& orderColumn, const QString& condition,
                      const QString& order);

    // Any number of columns: rooms[i] 0 binds column i as a number, otherwise as text of
    // that room (characters including the terminator). Each row is appended to `rows` as
    // texts, numbers in decimal. Reads through a read-only block cursor without bookmarks.
    int16_t BulkListColumns(const QList<int>& rooms, QList<QStringList>* rows,
                            const QString& orderColumn, const QString& condition,
                            const QString& order);

    // Inserts min(m_nRowCount, pairs) rows (key, number) into m_strTable; m_strStatement
    // selects the two columns of the table.
    int16_t BulkInsertPairs(const QList<int32_t>* keys, const QList<int32_t>* numbers,
                            const QString& orderColumn, const QString& condition,
                            const QString& order);
    // Sets the flag of attribute 1..500 (position counted from 0 in ATTRNR1 or ATTRNR2) in
    // every row of m_strStatement (TESNR, ATTRNR1, ATTRNR2). The caller rewrites row by row
    // when the answer is no success, as always on a driver without bookmarks (MariaDB).
    int16_t BulkInsertAttr(int attribute, int position, char flag, QList<int32_t>* affected);

    // The whole country table, appended to the arrays (which are not emptied first).
    bool BulkReadLandList(QStringList* ids, QStringList* kennz, QStringList* vaz, QStringList* land,
                          QList<int32_t>* windowsPointer, QStringList* postfachName,
                          QStringList* strassenKonv, QStringList* ortKonv, QStringList* pfPlz,
                          QStringList* pfOrt, QStringList* gkPlz, QStringList* gkOrt,
                          QStringList* plzDatei, QStringList* oldId, QStringList* createUser,
                          QStringList* modifyUser, QStringList* createDate,
                          QStringList* modifyDate);

private:
    int16_t SetCursor(int rowSize, SQLULEN rows, bool bookmarks, bool readOnly = false);
    // Allocates the statement, sets the cursor, runs the select, binds and fetches: the
    // common steps of every reader. Answers the number of rows delivered, -1 on failure.
    int FetchRowSet(OdbcRows& rows, bool bookmarks, const QString& orderColumn,
                    const QString& condition, const QString& order, bool readOnly = false);
    // The next block after `read` rows (the first after 0), at most up to the counted rows: its
    // rows, 0 at the end, -1 on failure.
    int FetchNextBlock(OdbcRows& rows, int read);
    enum { ReadBlockRows = 500 };
    int16_t InsertRowByRow(const OdbcRows& rows, int count);
    void EndRead(const QString& context, bool failed);
    void DropStatement();

    OdbcCursor m_cursor;

    // Whether the last SetCursor asked for bookmarks and the driver's cursor has them.
    bool m_bBookmarks = false;
};
