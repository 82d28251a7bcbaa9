#pragma once
// A table object for any table with a 32-bit number key and the audit columns CREATEUSER,
// CREATEDATE, MODIFYUSER and MODIFYDATE. A derived class registers the columns of its table
// with members of its own that hold their values; the object builds its SELECT, INSERT, UPDATE
// and DELETE texts from that registration, reads one row into those members, lists keys and
// texts, inserts and updates rows, and sets and clears the lock marks of lockable rows.
//
// Every statement runs on the logon's first connection; every write runs in a transaction of
// that connection and ends in CIODBInfo::CommitOrRollback.

#include "Cursor.h"
#include "core/TableSqlSize.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <sql.h>
#include <utility>
#include <vector>

class CDBInfoSQL;
class CExDatabase;
class CIODBInfo;
class CLogIn;

class CTesCommonObj {
public:
    // Lock mode 1: the rows carry SEMAPHORE and INUSE; 2: they do not. A write needs the
    // table's DBINFO row in mode 1, in mode 0 also that its lock holder is the writer.
    enum { TableLock = 0, LockRows = 1, NoRowLocks = 2 };
    enum { UserWidth = 40, DateWidth = 20 };

    // The derived constructor registers its columns behind the base columns and ends with
    // BuildStatements.
    CTesCommonObj(const QString& table, CLogIn* pLogIn, CExDatabase* pDB, int lockMode,
                  int numberLimit);
    // The same on the first connection of the login procedure (CIOLogIn). A template, so that
    // this folder, below the logon, needs nothing of it.
    template <class Logon, class = decltype(std::declval<Logon&>().GetDB1())>
    CTesCommonObj(const QString& table, CLogIn* pLogIn, Logon* pLogon, int lockMode,
                  int numberLimit)
        : CTesCommonObj(table, pLogIn, pLogon ? pLogon->GetDB1() : nullptr, lockMode, numberLimit) {
    }
    // Releases the row locks the logged-on user holds in the table.
    virtual ~CTesCommonObj();
    CTesCommonObj(const CTesCommonObj&) = delete;
    CTesCommonObj& operator=(const CTesCommonObj&) = delete;

    // Registration: a text column of `width` characters, or a 32-bit number column.
    void AddColumn(const QString& name, QString* value, int width);
    void AddColumn(const QString& name, int32_t* value);

    bool BuildStatements();
    bool SetKeyColumn(const QString& name);
    // A clause that the next read or the next Modify appends to its key condition; used once.
    void SetSelectSuffix(const QString& clause) { m_strSelectSuffix = clause; }
    void SetUpdateSuffix(const QString& clause) { m_strUpdateSuffix = clause; }
    QString GetSelectSQL(long key);
    QString GetInsertSQL(long key);
    QString GetUpdateSQL(long key);
    QString GetDeleteSQL(long key) const;

    // For derived queries over the registered columns on the object's statement: BindColumns
    // after the execution, then Fetch for each row (it moves the fetched values into the
    // members; a NULL column leaves its member as it was).
    bool BindColumns();
    SQLRETURN Fetch();
    void FreeStatement();

    bool SetNr(long value);
    bool SetSemaphore(const QString& text) { return CutText(text, UserWidth, SEMAPHORE); }
    bool SetInUse(const QString& text) { return CutText(text, DateWidth, INUSE); }
    bool SetCreateUser(const QString& text) { return CutText(text, UserWidth, CREATEUSER); }
    bool SetCreateDate(const QString& text) { return CutText(text, DateWidth, CREATEDATE); }
    bool SetModifyUser(const QString& text) { return CutText(text, UserWidth, MODIFYUSER); }
    bool SetModifyDate(const QString& text) { return CutText(text, DateWidth, MODIFYDATE); }
    // Stores the value, cut to maxLength characters when longer; false when it was cut.
    static bool CutText(const QString& value, int maxLength, QString& target);

    long GetNr() const { return NR; }
    QString GetSemaphore() const { return FieldText(SEMAPHORE); }
    QString GetInUse() const { return FieldText(INUSE); }
    QString GetCreateUser() const { return FieldText(CREATEUSER); }
    QString GetCreateDate() const { return FieldText(CREATEDATE); }
    QString GetModifyUser() const { return FieldText(MODIFYUSER); }
    QString GetModifyDate() const { return FieldText(MODIFYDATE); }

    // The value up to a terminating zero, one blank read as empty.
    static QString FieldText(const QString& value) { return CleanText(value); }
    // The same as the content of an SQL string literal.
    QString FieldSQLText(const QString& value) const;
    static QString CleanText(const QString& value);

    void ClearBuffers();
    // Stamps the modify columns, and for a new row the creation columns too; an update keeps
    // the creator.
    bool SetAuditFields(bool newRow);

    // 1 row read; 0 no row, key below 1 or failed fetch; negative: the statement failed.
    int ReadByKey(long key) { return Read(key); }
    int Read(long key);
    // Keys of the table's rows; answers the return code of the last fetch (SQL_NO_DATA after a
    // complete list). An empty order orders by the key column.
    int List1(QList<uint32_t>* keys, const QString& condition, const QString& order);
    int ListAll(QList<uint32_t>* keys);
    // Keys and one text column; an empty order orders by the text column.
    int List2(QList<uint32_t>* keys, QStringList* texts, const QString& column, int width,
              const QString& condition, const QString& order);
    int ListTexts(QList<uint32_t>* keys, QStringList* texts, const QString& column, int width);

    // Lists of one column, all rows or those of the condition: the texts of `width`
    // characters (a single blank stays one), the numbers, or the keys with the numbers. Each
    // empties its output first and answers as List1. The column must be a plain name (else
    // SQL_ERROR, nothing runs); condition and order are statement text of the program, never
    // a user's. ListField1 and ListField2 order by the column, List3 by the order or else by
    // the column.
    int ListField1(const QString& column, int width, bool distinct, const QString& condition,
                   QStringList* texts);
    int ListField1(const QString& column, int width, bool distinct, QStringList* texts);
    int ListField2(const QString& column, bool distinct, const QString& condition,
                   QList<int32_t>* values);
    int ListField2(const QString& column, bool distinct, QList<int32_t>* values);
    int List3(QList<uint32_t>* keys, QList<int32_t>* values, const QString& column,
              const QString& condition, const QString& order);
    int List3(QList<uint32_t>* keys, QList<int32_t>* values, const QString& column);

    // Inserts the row held in the members: the key, -2 when no key could be found, -1 when
    // nothing was written.
    int Add(bool newNumber);
    // Updates the row whose key is in NR: 1 written, 0 refused or not written.
    int Modify();
    // Deletes the row whose key is in NR under the lock check of Modify: 1 deleted, 0 refused
    // (message 337) or not written. The `dependents` run first in the same transaction (the
    // rows that refer to this one); a failed statement rolls them all back.
    int Delete(const QStringList& dependents = {});
    // Sets (set true) or clears the user's lock marks on the rows of `condition`. The message
    // for the caller to show and the code: 1 held by someone logged on, 2 a stale holder's
    // locks could not be released, 3 not written.
    bool Semaphore(const QString& user, QString* message, int* code, const QString& condition,
                   bool set);
    // Whether a take may renew rows the user already holds (the default). Off, only free rows
    // and those of a stale holder are taken: a second program of the same user does not get
    // what the first one holds.
    void SetRenewsOwnLocks(bool on) { m_bRenewsOwnLocks = on; }
    void ReleaseSemaphores();
    // Reads the row of the key and marks it as the logged-on user's (Semaphore); false when
    // another logged-on user holds it or the mark failed. Shows nothing.
    bool LockRow(long key);
    // Semaphore's set and clear: marks the rows of the condition for the holder, or clears
    // every mark the holder has in the table.
    bool LockWhere(const QString& holder, QString* message, int* code, const QString& condition);
    bool ReleaseHolder(const QString& holder, QString* message, int* code);

    // Message 358 for the current row: creator and creation time, a line break, last modifier
    // and modification time; a 14-character stamp is shown as day.month.year and time.
    QString CreatedText() const;
    // The DBINFO counter kept with the row.
    bool SetCounter(int32_t value) {
        COUNTER = value;
        return true;
    }

    bool OpenDBInfo();
    void CloseDBInfo();

    int16_t GetRetCode() const { return m_nRetCode; }

protected:
    struct Column {
        QString name;
        int width;   // 0: number column
        void* value; // QString* or int32_t*
    };

    // Copies a statement into the buffer; one that would not fit is refused with a report.
    bool SetSQL(const QString& sql, const QString& context);
    // Allocates the object's statement and runs the SQL buffer on it; a failure is reported
    // under the context, the statement dropped and false answered (the code in m_nRetCode).
    bool ExecuteOwnStatement(const QString& context);
    QString Message(int number, const QStringList& args = {}) const;
    // Runs the statement in the buffer in a transaction (the caller's when one is open).
    bool WriteInTransaction(CIODBInfo& dbInfo);
    // The lock check of Modify and Delete, after OpenDBInfo and SetAuditFields: false after
    // message 337 when the lock mode forbids the write.
    bool MayWrite(bool dbInfoRead);
    // The SELECT of ListField1 and ListField2 run on the object's statement; false (code in
    // m_nRetCode) when it did not run.
    bool RunColumnList(const QString& column, bool distinct, const QString& condition,
                       const QString& context);
    // Takes rows while the fetch answers plain success, `take` after each, then frees the
    // statement; the last return code.
    int FetchRows(const std::function<void()>& take);
    // " WHERE " and the condition, or nothing.
    static QString WherePart(const QString& condition);
    // A column name that may not stand in a statement: message and true.
    bool RefusedName(const QString& column, const QString& context);

    CLogIn* m_pLogIn;
    CExDatabase* m_pDB;
    QString m_strTable;
    int m_nLockMode;
    bool m_bRenewsOwnLocks = true;
    int m_nNumberLimit;
    std::unique_ptr<CDBInfoSQL> m_pDBInfo;
    std::unique_ptr<CIODBInfo> m_pIODBInfo;
    QString m_strSelect;
    QString m_strSelectSuffix;
    QString m_strInsert;
    QString m_strUpdateSuffix;
    QString m_strDelete;
    std::vector<Column> m_columns;
    OdbcCursor m_cursor;
    int16_t m_nRetCode = 0;
    QString m_szSQL;
    QString m_strKeyColumn;

public:
    int32_t NR = 0;
    int32_t COUNTER = 0;
    QString SEMAPHORE;
    QString INUSE;
    QString CREATEUSER;
    QString MODIFYUSER;
    QString CREATEDATE;
    QString MODIFYDATE;
};
