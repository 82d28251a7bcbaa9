#pragma once
// The common part of the lookup table objects: the table lock, the statement of the operation
// in progress, one-row reads and key/text lists into records, writes under the table lock and
// the notes every editor shows (a cut name, who created and changed a row).
//
// A table object owns no data; it moves rows between the database and the caller's records.
// Result columns are bound into buffers of the object and copied into the record's texts after
// each fetch, so that a UTF-8 text of w characters always finds room.

#include "Cursor.h"
#include "core/TableSqlSize.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <sql.h>
#include <vector>

class CDBInfoSQL;
class CExDatabase;
class CIODBInfo;
class CLogIn;

class CIOLookupTable {
public:
    // `table` is the name under which DBINFO guards the table.
    CIOLookupTable(CExDatabase* pDB, const QString& table);
    virtual ~CIOLookupTable();
    CIOLookupTable(const CIOLookupTable&) = delete;
    CIOLookupTable& operator=(const CIOLookupTable&) = delete;

    // 1 the lock is the user's (or was released), 0 refused; CIODBInfo shows its own messages.
    int Lock(const QString& user);
    int Unlock(const QString& user);

    // The note the editors show as a row's tool tip.
    QString CreatedText(const QString& createUser, const QString& createDate,
                        const QString& modifyUser, const QString& modifyDate) const;

    // The present local time as the audit columns hold it.
    static QString Now();

    int16_t m_nRetCode = 0;
    SQLLEN m_cbLength = 0;
    QString m_strLastSQL;
    QString m_szSQL;
    CExDatabase* m_pDB;
    QString m_strTable;

protected:
    // One result column: a number or a text of `width` characters.
    struct Column {
        Column(int32_t* target) : number(target) {}
        Column(QString* target, int width) : text(target), width(width) {}
        int32_t* number = nullptr;
        QString* text = nullptr;
        int width = 0;
    };

    // Puts a statement into m_szSQL; one longer than the buffer is refused (nothing runs).
    bool SetSQL(const QString& sql);
    // Allocates the statement and runs m_szSQL. A failed allocation answers its code silently; a
    // failed execution is reported under `context` (nothing with an empty context) and the
    // statement dropped.
    int16_t Execute(const QString& context);
    void DropStatement();
    // The failure of the last call on the statement, reported under `context` with the
    // statement that ran; silent when that call did not fail (a fetch that found no row).
    void ReportFailure(const QString& context);
    // Binds the columns in order to their targets.
    void Bind(const QList<Column>& columns);
    // Fetches one row; on success copies it into the targets. A text longer than its width
    // arrives cut and the answer becomes SQL_SUCCESS_WITH_INFO.
    int16_t FetchInto();

    // Runs m_szSQL and reads at most one row into the columns; answers the fetch's code.
    int ReadRow(const QList<Column>& columns, const QString& context);
    // Runs m_szSQL and hands each row to `take` once it is fetched into the columns; a row with
    // a text longer than its column is passed over, as a one-row read refuses it. Answers the
    // last fetch's code (SQL_NO_DATA after the last row).
    int ReadRows(const QList<Column>& columns, const QString& context,
                 const std::function<void()>& take);
    // Runs `sql` and gives its rows in `rows` (emptied first), each bound into one record by
    // `columns`, as ReadRows takes them.
    template <class Record>
    int ReadRecords(const QString& sql, QList<Column> (*columns)(Record&), const QString& context,
                    QList<Record>* rows) {
        rows->clear();
        SetSQL(sql);
        Record r;
        return ReadRows(columns(r), context, [&] { rows->append(r); });
    }
    // Runs m_szSQL (column 1 a number, column 2 a text of `width`) and appends rows while a
    // fetch answers SQL_SUCCESS; answers the last code. The statement becomes m_strLastSQL.
    int ListRows(int width, QList<uint32_t>* keys, QStringList* texts, const QString& context);

    // Runs `sql` (two number columns) and appends the columns of each row to the two lists
    // (emptied first) while a fetch answers SQL_SUCCESS; answers the last code. A failed
    // execution is reported under `context` (nothing with an empty one).
    int ListNumberPairs(const QString& sql, const QString& context, QList<int32_t>* first,
                        QList<uint32_t>* second);

    // Whether the DBINFO row of the table says `modifyUser` holds the lock; otherwise shows
    // message 337. m_nRetCode holds the result of reading the row.
    bool HoldsLock(CIODBInfo& dbInfo, CDBInfoSQL& info, const QString& modifyUser);
    // Runs the statements in one transaction (CTableWrite::Run: the caller's when one is open);
    // a failed statement rolls all of them back. True when written.
    bool WriteInTransaction(CIODBInfo& dbInfo, const QStringList& statements);

    // Cuts `text` to `width` characters ending in "*" when it is longer; answers the note
    // naming the cut (empty when nothing was cut).
    QString CutName(QString& text, int width) const;
    // A message of the connection's text table with %s, %d and %c filled from `args` in order.
    QString Message(int number, const QStringList& args = {}) const;
    // Fills %s, %d and %c of `format` from `args` in one pass, so that a value holding a
    // per cent sign is never taken for a further place.
    static QString Format(const QString& format, const QStringList& args);

    // The write steps of Add: with a new number the lock must be the writer's and the key
    // becomes the smallest of 1 to `limit` that listIds does not name (0 and message 334 when
    // none is free); otherwise *key is used as it stands. `insert` builds the statement once
    // the key is in place. Answers the key, 0 refused, -1 not written.
    int AddRow(bool newNumber, const QString& modifyUser, int32_t* key, int limit,
               const std::function<int(QList<uint32_t>*)>& listIds,
               const std::function<QString()>& insert);
    // The write steps of Modify: 1 written, 0 refused (message 337) or not written.
    int ModifyRow(const QString& modifyUser, const std::function<QString()>& update);
    // The audit texts of a new row: now, by the logged-on user.
    static void StampNew(QString* createUser, QString* createDate, QString* modifyUser,
                         QString* modifyDate, const CLogIn* pLogIn);

private:
    OdbcCursor m_cursor;
};
