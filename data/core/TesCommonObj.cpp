/*
 * Moves one table row between the database and the members of a record object. A list of columns,
 * each with the address of its member, drives the SELECT, INSERT and UPDATE texts and the binding
 * of fetched values. BuildStatements has to run after the last AddColumn or SetKeyColumn and
 * before Read, Add or Delete, which fill in its prepared texts. Reads go through m_szSQL and the
 * one cursor of the object, while writes run in transactions. The lock mode decides whether a
 * write needs the table lock and whether rows carry marks, which Semaphore takes and clears.
 */
#include "core/TesCommonObj.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "TextTrim.h"
#include "TextWidth.h"
#include "WriteTransaction.h"
#include "core/TableWrite.h"

#include <QByteArray>
#include <QDateTime>
#include <sqlext.h>

namespace {

// How often a take is tried again when the row was freed between its UPDATE and the look.
constexpr int kTakeAttempts = 4;

} // namespace

// The column list keeps addresses of the object's own members, and its order is the order of the
// select list, the inserted values and the bound targets. SEMAPHORE and INUSE are listed only in
// LockRows mode; in the other modes they are neither read nor written here.
CTesCommonObj::CTesCommonObj(const QString& table, CLogIn* pLogIn, CExDatabase* pDB, int lockMode,
                             int numberLimit)
    : m_pLogIn(pLogIn), m_pDB(pDB), m_strTable(table.toUpper()), m_nLockMode(lockMode),
      m_nNumberLimit(numberLimit), m_cursor(pDB), m_strKeyColumn(QStringLiteral("NR")) {
    AddColumn(QStringLiteral("NR"), &NR);
    AddColumn(QStringLiteral("CREATEUSER"), &CREATEUSER, UserWidth);
    AddColumn(QStringLiteral("CREATEDATE"), &CREATEDATE, DateWidth);
    AddColumn(QStringLiteral("MODIFYUSER"), &MODIFYUSER, UserWidth);
    AddColumn(QStringLiteral("MODIFYDATE"), &MODIFYDATE, DateWidth);
    if (m_nLockMode == LockRows) {
        AddColumn(QStringLiteral("SEMAPHORE"), &SEMAPHORE, UserWidth);
        AddColumn(QStringLiteral("INUSE"), &INUSE, DateWidth);
    }
}

// Releasing the marks still runs statements through m_pDB and asks m_pLogIn for the user, so the
// connection and the login object must outlive this one.
CTesCommonObj::~CTesCommonObj() {
    ReleaseSemaphores();
    FreeStatement();
}

// The width also tells the type of the target: 0 stands for a number. A text column therefore
// needs a width above 0, otherwise its QString would be handled as an int32_t.
void CTesCommonObj::AddColumn(const QString& name, QString* value, int width) {
    m_columns.push_back({name, width, value});
}

void CTesCommonObj::AddColumn(const QString& name, int32_t* value) {
    m_columns.push_back({name, 0, value});
}

// The lists and GetUpdateSQL use the new name at once, but the prepared SELECT and DELETE keep the
// old one until BuildStatements runs again.
bool CTesCommonObj::SetKeyColumn(const QString& name) {
    m_strKeyColumn = name;
    return true;
}

// Leaves %ld and %s in the texts for the key and the values, since arg replaces only numbered
// places. With table T and columns NR and NAME the select becomes "SELECT NR, NAME FROM T WHERE NR
// = %ld".
bool CTesCommonObj::BuildStatements() {
    QStringList names;
    for (const Column& column : m_columns)
        names << column.name;
    const QString list = names.join(QStringLiteral(", "));
    m_strSelect =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %ld").arg(list, m_strTable, m_strKeyColumn);
    m_strInsert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%s)").arg(m_strTable, list);
    m_strDelete = QStringLiteral("DELETE FROM %1 WHERE %2 = %ld").arg(m_strTable, m_strKeyColumn);
    return true;
}

QString CTesCommonObj::GetSelectSQL(long key) {
    QString sql = m_strSelect;
    sql.replace(QStringLiteral("%ld"), QString::number(key));
    if (!m_strSelectSuffix.isEmpty())
        sql += QLatin1Char(' ') + m_strSelectSuffix;
    // The suffix serves one statement only; the next read starts without it.
    m_strSelectSuffix.clear();
    return sql;
}

QString CTesCommonObj::GetInsertSQL(long key) {
    // The key goes into the member first, because the values below are taken from the members; the
    // object keeps it as its number after the insert.
    NR = int32_t(key);
    QStringList values;
    for (const Column& column : m_columns) {
        if (column.width == 0)
            values << QString::number(*static_cast<int32_t*>(column.value));
        else
            values << QLatin1Char('\'') + FieldSQLText(*static_cast<QString*>(column.value)) +
                          QLatin1Char('\'');
    }
    QString sql = m_strInsert;
    // The place is looked up before the values go in, so a text value that itself holds "%s" stays
    // as it is.
    const qsizetype at = sql.indexOf(QStringLiteral("%s"));
    if (at >= 0)
        sql.replace(at, 2, values.join(QStringLiteral(", ")));
    return sql;
}

// The creation columns stay out of the update: they belong to the row's creator, whatever
// the members hold when Modify runs.
QString CTesCommonObj::GetUpdateSQL(long key) {
    QStringList assignments;
    for (const Column& column : m_columns) {
        // Compares addresses and not names, so exactly the two creation members of this object are
        // left out.
        if (column.value == &CREATEUSER || column.value == &CREATEDATE)
            continue;
        if (column.width == 0)
            assignments << column.name + QLatin1Char('=') +
                               QString::number(*static_cast<int32_t*>(column.value));
        else
            assignments << column.name + QStringLiteral("='") +
                               FieldSQLText(*static_cast<QString*>(column.value)) +
                               QLatin1Char('\'');
    }
    // All parts go in through one arg call, which does not search inserted text again, so a value
    // such as "50%1" reaches the statement unchanged.
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4 ")
                      .arg(m_strTable, assignments.join(QLatin1Char(',')), m_strKeyColumn,
                           QString::number(key)) +
                  m_strUpdateSuffix;
    // Without a suffix the statement would end in the blank that separates the two.
    while (sql.endsWith(QLatin1Char(' ')))
        sql.chop(1);
    m_strUpdateSuffix.clear();
    return sql;
}

QString CTesCommonObj::GetDeleteSQL(long key) const {
    QString sql = m_strDelete;
    return sql.replace(QStringLiteral("%ld"), QString::number(key));
}

// A NULL column leaves its member as it stands, so Read has to clear the members first; otherwise
// a value of the row read before would survive. The columns must be bound in the order of the
// select list, which comes from the same m_columns.
bool CTesCommonObj::BindColumns() {
    m_cursor.SetNull(OdbcCursor::Null::KeepsTarget);
    for (const Column& column : m_columns) {
        if (column.width == 0)
            m_cursor.BindInt(static_cast<int32_t*>(column.value));
        else
            m_cursor.BindText(static_cast<QString*>(column.value), column.width);
    }
    return true;
}

SQLRETURN CTesCommonObj::Fetch() {
    m_cursor.Next();
    return m_cursor.Code();
}

void CTesCommonObj::FreeStatement() {
    m_cursor.Close();
}

bool CTesCommonObj::SetNr(long value) {
    NR = int32_t(value);
    return true;
}

// The target is filled even when the answer is false: "ABCD" with a maximum of 3 stores "ABC" and
// answers false. Length is counted in code points, so a cut does not split a surrogate pair.
bool CTesCommonObj::CutText(const QString& value, int maxLength, QString& target) {
    target = LeftCodePoints(value, maxLength);
    return CodePointCount(value) <= maxLength;
}

// Gives the text without its enclosing quote marks, which GetInsertSQL and GetUpdateSQL add
// themselves.
QString CTesCommonObj::FieldSQLText(const QString& value) const {
    return m_pDB->Quote(CleanText(value));
}

QString CTesCommonObj::CleanText(const QString& value) {
    return ::CleanText(value);
}

// This covers NR as well, so after a read that found nothing the object has key 0 and no longer
// points at the row it held before.
void CTesCommonObj::ClearBuffers() {
    for (Column& column : m_columns) {
        if (column.width == 0)
            *static_cast<int32_t*>(column.value) = 0;
        else
            static_cast<QString*>(column.value)->clear();
    }
}

// Besides filling the audit columns this names the writer whom MayWrite compares with the holder
// of the table lock, so it has to run before that check. A new row gets the same moment as its
// creation and its change. Without a login object the user is empty.
bool CTesCommonObj::SetAuditFields(bool newRow) {
    const QString user = m_pLogIn ? m_pLogIn->GetVollerName() : QString();
    const QString now = TimeStamp::Compact();
    SetModifyUser(user);
    SetModifyDate(now);
    if (newRow) {
        SetCreateUser(user);
        SetCreateDate(now);
    }
    return true;
}

// At a TABLE_SQL_SIZE of 100000 a statement of 99999 characters is taken and one of 100000
// refused. A refusal also empties m_szSQL, so that the statement before it cannot be run by
// mistake.
bool CTesCommonObj::SetSQL(const QString& sql, const QString& context) {
    if (sql.size() < TABLE_SQL_SIZE) {
        m_szSQL = sql;
        return true;
    }
    m_szSQL.clear();
    CIODBInfo::ShowMessage(
        QStringLiteral("%1:\nSQL statement too long: %2 characters, at most %3.")
            .arg(context, QString::number(sql.size()), QString::number(TABLE_SQL_SIZE - 1)));
    return false;
}

QString CTesCommonObj::Message(int number, const QStringList& args) const {
    return CIODBInfo::MessageText(m_pDB, number, args);
}

// Answers 1 for a row and 0 for none or for a key below 1, which asks the database nothing; a
// statement that could not run gives its error code. Callers must therefore test for 1 and not for
// a value other than 0.
int CTesCommonObj::Read(long key) {
    ClearBuffers();
    if (key < 1)
        return 0;
    if (!SetSQL(GetSelectSQL(key), QStringLiteral("CTesCommonObj::Read")))
        return SQL_ERROR;
    if (!ExecuteOwnStatement(QStringLiteral("CTesCommonObj::Read")))
        return m_nRetCode;
    int result = 0;
    if (BindColumns()) {
        m_nRetCode = Fetch();
        // SQL_SUCCESS_WITH_INFO counts as read too, so a row with a cut text is accepted here
        // although it would end a list.
        result = SQL_SUCCEEDED(m_nRetCode) ? 1 : 0;
    }
    FreeStatement();
    return result;
}

// SQL_NO_DATA is the answer of a complete list; with another code the keys gathered so far may be
// only a part. The condition and order enter the statement as given, so the caller has to quote
// the values in them.
int CTesCommonObj::List1(QList<uint32_t>* keys, const QString& condition, const QString& order) {
    keys->clear();
    const QString orderClause =
        QStringLiteral(" ORDER BY ") + (order.isEmpty() ? m_strKeyColumn : order);
    const QString context = QStringLiteral("CTesCommonObj::List1");
    if (!SetSQL(QStringLiteral("SELECT %1 FROM %2%3%4")
                    .arg(m_strKeyColumn, m_strTable, WherePart(condition), orderClause),
                context))
        return m_nRetCode = SQL_ERROR;
    if (!ExecuteOwnStatement(context))
        return m_nRetCode;
    int32_t key = 0;
    // One local variable receives every row, so a NULL has to clear it; kept as in BindColumns, it
    // would repeat the key of the row before.
    m_cursor.SetNull(OdbcCursor::Null::Clears);
    m_cursor.BindInt(&key);
    return FetchRows([&] { keys->append(uint32_t(key)); });
}

int CTesCommonObj::ListAll(QList<uint32_t>* keys) {
    return List1(keys, QString(), QString());
}

// Fills both lists in step, so that texts[i] belongs to keys[i]. Without an order the rows come
// sorted by the text column, not by the key.
int CTesCommonObj::List2(QList<uint32_t>* keys, QStringList* texts, const QString& column,
                         int width, const QString& condition, const QString& order) {
    keys->clear();
    texts->clear();
    const QString orderClause = QStringLiteral(" ORDER BY ") + (order.isEmpty() ? column : order);
    const QString context = QStringLiteral("CTesCommonObj::List2");
    if (!SetSQL(QStringLiteral("SELECT %1, %2 FROM %3%4%5")
                    .arg(m_strKeyColumn, column, m_strTable, WherePart(condition), orderClause),
                context))
        return m_nRetCode = SQL_ERROR;
    if (!ExecuteOwnStatement(context))
        return m_nRetCode;
    int32_t key = 0;
    QString value;
    m_cursor.SetNull(OdbcCursor::Null::Clears);
    m_cursor.BindInt(&key);
    m_cursor.BindText(&value, width);
    return FetchRows([&] {
        keys->append(uint32_t(key));
        texts->append(value);
    });
}

int CTesCommonObj::ListTexts(QList<uint32_t>* keys, QStringList* texts, const QString& column,
                             int width) {
    return List2(keys, texts, column, width, QString(), QString());
}

QString CTesCommonObj::WherePart(const QString& condition) {
    return condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
}

// A text longer than its column ends a list: the fetch answers SQL_SUCCESS_WITH_INFO.
int CTesCommonObj::FetchRows(const std::function<void()>& take) {
    while (m_cursor.Next() == OdbcCursor::Row::Read)
        take();
    // Taken before the statement is closed, so that it is the code of the fetch that ended the
    // loop.
    m_nRetCode = m_cursor.Code();
    FreeStatement();
    return m_nRetCode;
}

// Answers true for a refusal. A column name stands bare in the statement, where quoting as for a
// value cannot help, so only plain names get through.
bool CTesCommonObj::RefusedName(const QString& column, const QString& context) {
    if (CExDatabase::IsPlainName(column))
        return false;
    CIODBInfo::ShowMessage(QStringLiteral("%1:\nnot a column name: %2").arg(context, column));
    return true;
}

bool CTesCommonObj::RunColumnList(const QString& column, bool distinct, const QString& condition,
                                  const QString& context) {
    // Preset so that a caller that answers m_nRetCode after an early refusal reports an error and
    // not the code of an earlier statement.
    m_nRetCode = SQL_ERROR;
    if (!m_pDB || RefusedName(column, context))
        return false;
    const QString select = distinct ? QStringLiteral("SELECT DISTINCT") : QStringLiteral("SELECT");
    // Sorting by the selected column itself also keeps the DISTINCT form valid, as SQL wants the
    // sort expressions of such a query in its select list.
    return SetSQL(QStringLiteral("%1 %2 FROM %3%4 ORDER BY %2")
                      .arg(select, column, m_strTable, WherePart(condition)),
                  context) &&
           ExecuteOwnStatement(context);
}

int CTesCommonObj::ListField1(const QString& column, int width, bool distinct,
                              const QString& condition, QStringList* texts) {
    texts->clear();
    if (!RunColumnList(column, distinct, condition, QStringLiteral("CTesCommonObj::ListField1")))
        return m_nRetCode;
    QString value;
    m_cursor.SetNull(OdbcCursor::Null::Clears);
    m_cursor.BindText(&value, width);
    return FetchRows([&] { texts->append(value); });
}

int CTesCommonObj::ListField1(const QString& column, int width, bool distinct, QStringList* texts) {
    return ListField1(column, width, distinct, QString(), texts);
}

int CTesCommonObj::ListField2(const QString& column, bool distinct, const QString& condition,
                              QList<int32_t>* values) {
    values->clear();
    if (!RunColumnList(column, distinct, condition, QStringLiteral("CTesCommonObj::ListField2")))
        return m_nRetCode;
    int32_t value = 0;
    m_cursor.SetNull(OdbcCursor::Null::Clears);
    m_cursor.BindInt(&value);
    return FetchRows([&] { values->append(value); });
}

int CTesCommonObj::ListField2(const QString& column, bool distinct, QList<int32_t>* values) {
    return ListField2(column, distinct, QString(), values);
}

// Like List2 with a number in place of the text: both lists grow together, and without an order
// the rows are sorted by the value column.
int CTesCommonObj::List3(QList<uint32_t>* keys, QList<int32_t>* values, const QString& column,
                         const QString& condition, const QString& order) {
    keys->clear();
    values->clear();
    const QString context = QStringLiteral("CTesCommonObj::List3");
    m_nRetCode = SQL_ERROR;
    if (!m_pDB || RefusedName(column, context))
        return m_nRetCode;
    const QString orderClause = QStringLiteral(" ORDER BY ") + (order.isEmpty() ? column : order);
    if (!SetSQL(QStringLiteral("SELECT %1, %2 FROM %3%4%5")
                    .arg(m_strKeyColumn, column, m_strTable, WherePart(condition), orderClause),
                context) ||
        !ExecuteOwnStatement(context))
        return m_nRetCode;
    int32_t key = 0;
    int32_t value = 0;
    m_cursor.SetNull(OdbcCursor::Null::Clears);
    m_cursor.BindInt(&key);
    m_cursor.BindInt(&value);
    return FetchRows([&] {
        keys->append(uint32_t(key));
        values->append(value);
    });
}

int CTesCommonObj::List3(QList<uint32_t>* keys, QList<int32_t>* values, const QString& column) {
    return List3(keys, values, column, QString(), QString());
}

// The answer tells whether the table's DBINFO row was read. Both objects exist afterwards in
// either case, and callers use m_pIODBInfo until CloseDBInfo drops them.
bool CTesCommonObj::OpenDBInfo() {
    m_pDBInfo = std::make_unique<CDBInfoSQL>();
    m_pIODBInfo = std::make_unique<CIODBInfo>(m_pDB, m_strTable);
    return m_pIODBInfo->CreateNextFreeNumber(m_pDBInfo.get());
}

void CTesCommonObj::CloseDBInfo() {
    m_pIODBInfo.reset();
    m_pDBInfo.reset();
}

// A statement that failed is rolled back and reported like a failed commit: the transaction
// is never committed half done.
bool CTesCommonObj::WriteInTransaction(CIODBInfo& dbInfo) {
    // Writes whatever m_szSQL holds, so a successful SetSQL has to come directly before it.
    return CTableWrite::Run(m_pDB, dbInfo, {m_szSQL});
}

// Answers the key of the new row, -1 when it was not written and -2 when there was no usable key.
// The number in NR is used only in NoRowLocks mode with newNumber false; otherwise a free one is
// chosen.
int CTesCommonObj::Add(bool newNumber) {
    OpenDBInfo();
    SetAuditFields(true);
    const QString context = QStringLiteral("CTesCommonObj::Add");
    // The key is chosen and the row inserted in one transaction that first writes the table's
    // DBINFO row: a second writer waits there until the first has committed and then sees its
    // key. Left without End (no key), the transaction of its own is rolled back.
    CWriteTransaction transaction(m_pDB);
    long key = 0;
    bool ok = transaction.Usable();
    if (ok && !newNumber && m_nLockMode == NoRowLocks) {
        key = NR;
    } else if (ok) {
        QList<uint32_t> keys;
        // The key writers must be held before the keys are listed, or another writer could add one
        // in between. Only SQL_NO_DATA proves the list complete; from a list broken off early a
        // used key could look free.
        ok = m_pIODBInfo->HoldKeyWriters(context) && ListAll(&keys) == SQL_NO_DATA;
        // With a limit of 100 and 100 keys in the table nothing is left: key stays 0, neither
        // branch below runs and the answer is -2.
        if (ok && keys.size() < m_nNumberLimit)
            key = m_pIODBInfo->FindFreeNumber(m_pDBInfo.get(), keys, m_nNumberLimit);
    }
    int result = -2;
    if (ok && key >= 1 && !SetSQL(GetInsertSQL(key), context)) {
        result = -1; // refused with its own message; nothing ran
    } else if (key >= 1 || !ok) {
        // After a failure above, ok is false and the statement is not run; m_szSQL may then still
        // hold the SELECT of ListAll.
        ok = ok && m_pDB->SQL_Execute(m_szSQL);
        result = transaction.End(*m_pIODBInfo, ok) ? int(key) : -1;
    }
    CloseDBInfo();
    return result;
}

// In TableLock mode the writer set by SetAuditFields must hold the table lock. LockRows mode asks
// only that OpenDBInfo read the DBINFO row, and NoRowLocks asks nothing. It needs m_pIODBInfo, so
// OpenDBInfo comes first.
bool CTesCommonObj::MayWrite(bool dbInfoRead) {
    if (m_nLockMode == TableLock)
        return CTableWrite::HoldsLock(m_pDB, *m_pIODBInfo, GetModifyUser());
    if (m_nLockMode == LockRows && !dbInfoRead) {
        CIODBInfo::ShowMessage(Message(337));
        return false;
    }
    return true;
}

int CTesCommonObj::Modify() {
    if (!m_pDB)
        return 0;
    const bool read = OpenDBInfo();
    SetAuditFields(false);
    int result = 0;
    if (MayWrite(read) && SetSQL(GetUpdateSQL(NR), QStringLiteral("CTesCommonObj::Modify")) &&
        WriteInTransaction(*m_pIODBInfo)) {
        // Without a DBINFO row the answer is 0 even when the update was committed, which can
        // happen in NoRowLocks mode.
        result = read ? 1 : 0;
    }
    CloseDBInfo();
    return result;
}

// Unlike Modify, the answer is whether the row went, also in lock mode 2 without a DBINFO row.
int CTesCommonObj::Delete(const QStringList& dependents) {
    if (!m_pDB)
        return 0;
    const bool read = OpenDBInfo();
    // The delete stores none of these fields, but MayWrite needs the current user as writer.
    SetAuditFields(false);
    int status = 0;
    if (MayWrite(read)) {
        // The dependents' statements run first and in the same transaction, so a failure in one of
        // them also keeps the row itself.
        QStringList statements = dependents;
        statements << GetDeleteSQL(NR);
        status = CTableWrite::Run(m_pDB, *m_pIODBInfo, statements) ? 1 : 0;
    }
    CloseDBInfo();
    return status;
}

// Takes the row marks for `user`, or clears them when `set` is false. On a refusal `code` is 1
// when someone holds a row, 2 when the locks of an absent holder could not be released and 3 when
// the write failed. A false answer with code 0 and no message means that the object has no row
// locks or no connection.
bool CTesCommonObj::Semaphore(const QString& user, QString* message, int* code,
                              const QString& condition, bool set) {
    message->clear();
    *code = 0;
    if (m_nLockMode != LockRows || !m_pDB)
        return false;
    // This is the holder as of the last read and may be out of date. It only decides whether an
    // absent holder's locks are released first; whether the row is free is settled by the UPDATE
    // itself.
    const QString holder = WithoutLeadingBlanks(GetSemaphore());
    CIODBInfo dbInfo(m_pDB, QString());
    const QString now = CIODBInfo::LockTime();
    const QString context = QStringLiteral("CTesCommonObj::Semaphore");

    if (!set) {
        // Clearing touches only the user's own marks, whoever holds the row read last.
        if (!SetSQL(QStringLiteral("UPDATE %1 SET SEMAPHORE = ' ', INUSE = ' ' WHERE SEMAPHORE = "
                                   "'%2'")
                        .arg(m_strTable, m_pDB->Quote(user)),
                    context) ||
            !WriteInTransaction(dbInfo)) {
            *message = Message(336, {holder, GetInUse()});
            *code = 3;
            return false;
        }
        // The members follow only after the write succeeded; a failed release leaves them as they
        // were read.
        SEMAPHORE.clear();
        INUSE.clear();
        return true;
    }

    QString released;
    // If the row shows USER1 and USER2 wants it, USER1 is looked up in ADMINUSER. Unless he is
    // entered there as kNowhere, the take is refused with code 1; otherwise his stale locks are
    // released and his name counts as free in the UPDATE below.
    if (!holder.isEmpty() && holder != user) {
        QString aktivIn = QStringLiteral("          ");
        m_pDB->SQL_FetchString(QStringLiteral("select AKTIVIN from ADMINUSER where VOLLERNAME = "
                                              "'%1'")
                                   .arg(m_pDB->Quote(holder)),
                               &aktivIn);
        if (aktivIn != CLogIn::kNowhere) {
            *message = Message(336, {holder, GetInUse()});
            *code = 1;
            return false;
        }
        if (!dbInfo.ReleaseStaleLocks(holder)) {
            *message = Message(336, {holder, GetInUse()});
            *code = 2;
            return false;
        }
        released = holder;
    }

    // The marks change only on rows that are still free, the user's own or the released
    // holder's: of two users who both read the row free, one gets it.
    const QString seen = holder.isEmpty() ? SEMAPHORE : QString();
    const QString free =
        CIODBInfo::FreeLockCondition(*m_pDB, m_bRenewsOwnLocks ? user : QString(), released, seen);
    // The parentheses keep an OR inside the condition together: "NR = 3 OR NR = 4" without them
    // would take row 3 whether it is free or not.
    const QString rows =
        condition.isEmpty() ? QString() : QLatin1Char('(') + condition + QStringLiteral(") AND ");
    if (!SetSQL(QStringLiteral("UPDATE %1 SET SEMAPHORE = '%2', INUSE = '%3' WHERE %4%5")
                    .arg(m_strTable, m_pDB->Quote(user), now, rows, free),
                context)) {
        *message = Message(336, {holder, GetInUse()});
        *code = 3;
        return false;
    }
    const QString take = m_szSQL;
    QString blocker;
    QString blockedSince;
    // Nothing changed: the rows are already the user's (some servers count only changed rows),
    // there are none, or someone else holds them. The take counts only where the stored holder
    // is the user: a holder who released between the UPDATE and this look left the row free,
    // not taken, so the UPDATE is tried again.
    // Without renewal even the user's own holder text means another program of his has it.
    const QString notOurs =
        QStringLiteral(" FROM %1 WHERE %2%3 ORDER BY %4")
            .arg(m_strTable, rows,
                 m_bRenewsOwnLocks ? QStringLiteral("(SEMAPHORE IS NULL OR NOT SEMAPHORE = '%1')")
                                         .arg(m_pDB->Quote(user))
                                   : QStringLiteral("1 = 1"),
                 m_strKeyColumn);
    bool lost = false;
    // A refused take changed nothing: its empty transaction is committed.
    const bool stands = CWriteTransaction::Run(
        m_pDB, dbInfo,
        [&] {
            blocker.clear();
            blockedSince.clear();
            lost = false;
            SQLLEN changed = 0;
            bool executed = dbInfo.ExecuteCount(take, &changed, context);
            // With kTakeAttempts at 4 the take runs at most four times, once before the loop and
            // once after each of the first three looks. A fourth look that still finds the row
            // free sets lost.
            for (int attempt = 1; executed && changed < 1; ++attempt) {
                QString stored;
                // Leaving here keeps blocker empty, so the call ends as a success, also when the
                // condition matches no row.
                if (!m_pDB->SQL_FetchString(QStringLiteral("SELECT SEMAPHORE") + notOurs, &stored))
                    break; // every row is the user's, or there is none
                blocker = WithoutLeadingBlanks(StripBlank(stored));
                if (!blocker.isEmpty()) {
                    // Uses the same conditions and order as the look above, lowest key first, so
                    // that the time goes with the holder just found.
                    m_pDB->SQL_FetchString(QStringLiteral("SELECT INUSE") + notOurs, &blockedSince);
                    break;
                }
                if (attempt == kTakeAttempts) {
                    lost = true;
                    break;
                }
                executed = dbInfo.ExecuteCount(take, &changed, context);
            }
            if (executed && changed > 0 && !released.isEmpty()) {
                // The UPDATE may have waited for the row (another session held it) past the
                // moment the released holder logged on again, while its condition saw him as the
                // statement began. Asked afresh, a holder who is back keeps his lock.
                QString aktivIn = QStringLiteral("          ");
                m_pDB->SQL_FetchString(QStringLiteral("select AKTIVIN from ADMINUSER where "
                                                      "VOLLERNAME = '%1'")
                                           .arg(m_pDB->Quote(released)),
                                       &aktivIn);
                if (aktivIn != CLogIn::kNowhere) {
                    blocker = released;
                    blockedSince = GetInUse();
                    return false; // rolled back quietly: the holder's lock stays as it was
                }
            }
            return executed;
        },
        true);
    // With a blocker known, the refusal further down names him with code 1, also after the quiet
    // rollback. Code 3 is left for a failure with nobody to name and for a take that was lost each
    // time.
    if ((!stands && blocker.isEmpty()) || lost) {
        *message = Message(336, {holder, GetInUse()});
        *code = 3;
        return false;
    }
    if (!blocker.isEmpty()) {
        *message = Message(336, {blocker, blockedSince});
        *code = 1;
        return false;
    }
    // Set only now that the transaction stands, so a refused take leaves the marks as they were
    // read.
    SEMAPHORE = user.left(UserWidth);
    INUSE = now;
    return true;
}

bool CTesCommonObj::LockWhere(const QString& holder, QString* message, int* code,
                              const QString& condition) {
    return Semaphore(holder, message, code, condition, true);
}

bool CTesCommonObj::ReleaseHolder(const QString& holder, QString* message, int* code) {
    return Semaphore(holder, message, code, QString(), false);
}

bool CTesCommonObj::LockRow(long key) {
    if (!m_pDB || !m_pLogIn)
        return false;
    // The read brings the row's present marks, which the take compares with.
    ReadByKey(key);
    // Message and code are dropped here; a caller that wants to show who holds the row has to use
    // LockWhere.
    QString message;
    int code = 0;
    return LockWhere(m_pLogIn->GetVollerName(), &message, &code,
                     QStringLiteral("%1 = %2").arg(m_strKeyColumn, QString::number(key)));
}

QString CTesCommonObj::CreatedText() const {
    // The line break is an argument of its own, so the five values must stay in the order in which
    // message 358 has its places.
    return Message(358, {GetCreateUser(), TimeStamp::Shown(GetCreateDate()), QStringLiteral("\n"),
                         GetModifyUser(), TimeStamp::Shown(GetModifyDate())});
}

// Runs from the destructor, so it returns quietly when there is nothing to release or no open
// connection, and Semaphore's message is dropped. It clears the user's marks in the whole table,
// also on rows that he locked through another object.
void CTesCommonObj::ReleaseSemaphores() {
    if (m_nLockMode != LockRows || !m_pLogIn || !m_pDB || !m_pDB->IsOpen())
        return;
    const QString user = m_pLogIn->GetVollerName();
    if (user.isEmpty())
        return;
    QString message;
    int code = 0;
    Semaphore(user, &message, &code, QString(), false);
}

bool CTesCommonObj::ExecuteOwnStatement(const QString& context) {
    // The cursor is shared by the reads of this object, so a statement left open from before is
    // closed first.
    FreeStatement();
    const bool ran = m_cursor.Execute(m_szSQL, context);
    m_nRetCode = m_cursor.Code();
    return ran;
}
