/*
 * Runs the SQL of a lookup table: reads go through one cursor, writes through a transaction. A
 * read keeps a fixed order: SetSQL stores the text, Execute runs it, Bind names the targets,
 * FetchInto fills them row by row and DropStatement closes the cursor. Statement text, cursor and
 * last return code are shared members, so a second read on the same object ends the first. AddRow
 * and ModifyRow get their statement from a callback, which runs after any lock check they make.
 */
#include "core/IOLookupTable.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "TextWidth.h"
#include "core/TableWrite.h"

#include <QDateTime>
#include <sqlext.h>

CIOLookupTable::CIOLookupTable(CExDatabase* pDB, const QString& table)
    : m_pDB(pDB), m_strTable(table), m_cursor(pDB) {}

CIOLookupTable::~CIOLookupTable() {
    DropStatement();
}

int CIOLookupTable::Lock(const QString& user) {
    m_nRetCode = CIODBInfo::LockFor(m_pDB, m_strTable, user);
    return m_nRetCode;
}

int CIOLookupTable::Unlock(const QString& user) {
    m_nRetCode = CIODBInfo::UnlockFor(m_pDB, m_strTable, user);
    return m_nRetCode;
}

QString CIOLookupTable::CreatedText(const QString& createUser, const QString& createDate,
                                    const QString& modifyUser, const QString& modifyDate) const {
    return Message(358, {StripBlanked(createUser), StripBlanked(createDate), QStringLiteral("\n"),
                         StripBlanked(modifyUser), StripBlanked(modifyDate)});
}

QString CIOLookupTable::Now() {
    return TimeStamp::Now();
}

// A text of TABLE_SQL_SIZE characters or more is refused and the stored one cleared, so that a
// later Execute fails instead of running the previous statement.
bool CIOLookupTable::SetSQL(const QString& sql) {
    if (sql.size() >= TABLE_SQL_SIZE) {
        m_szSQL.clear();
        return false;
    }
    m_szSQL = sql;
    return true;
}

int16_t CIOLookupTable::Execute(const QString& context) {
    DropStatement();
    if (m_szSQL.isEmpty()) {
        m_nRetCode = SQL_ERROR;
        return m_nRetCode;
    }
    // An empty context asks for a run without a report; a failure then shows only in the return
    // code.
    if (context.isEmpty()) {
        if (!m_cursor.ExecuteQuiet(m_szSQL))
            DropStatement();
    } else {
        m_cursor.Execute(m_szSQL, context);
    }
    m_nRetCode = m_cursor.Code();
    return m_nRetCode;
}

void CIOLookupTable::DropStatement() {
    m_cursor.Close();
}

void CIOLookupTable::ReportFailure(const QString& context) {
    m_cursor.Report(context);
}

// The list must follow the order of the result columns, and the targets must live until the last
// fetch, as each fetch writes into them.
void CIOLookupTable::Bind(const QList<Column>& columns) {
    for (const Column& column : columns) {
        if (column.text)
            m_cursor.BindText(column.text, column.width);
        else
            m_cursor.BindInt(column.number);
    }
}

int16_t CIOLookupTable::FetchInto() {
    m_cursor.Next();
    m_nRetCode = m_cursor.Code();
    return m_nRetCode;
}

int CIOLookupTable::ListNumberPairs(const QString& sql, const QString& context,
                                    QList<int32_t>* first, QList<uint32_t>* second) {
    first->clear();
    second->clear();
    if (!SetSQL(sql) || !SQL_SUCCEEDED(Execute(context)))
        return m_nRetCode;
    int32_t a = 0;
    int32_t b = 0;
    Bind({Column(&a), Column(&b)});
    while (FetchInto() == SQL_SUCCESS) {
        first->append(a);
        second->append(uint32_t(b));
    }
    // The loop ends on the first code other than SQL_SUCCESS. After a complete list that is
    // SQL_NO_DATA, so callers must not take it for a failure. It is saved before the statement is
    // dropped.
    const int result = m_nRetCode;
    DropStatement();
    return result;
}

int CIOLookupTable::ReadRow(const QList<Column>& columns, const QString& context) {
    if (!SQL_SUCCEEDED(Execute(context)))
        return m_nRetCode;
    Bind(columns);
    FetchInto();
    DropStatement();
    return m_nRetCode;
}

int CIOLookupTable::ReadRows(const QList<Column>& columns, const QString& context,
                             const std::function<void()>& take) {
    if (!SQL_SUCCEEDED(Execute(context)))
        return m_nRetCode;
    Bind(columns);
    while (SQL_SUCCEEDED(FetchInto())) {
        // A row read with a warning is not handed on, but reading continues. take() must copy what
        // it needs, since the next fetch overwrites the targets.
        if (m_nRetCode == SQL_SUCCESS)
            take();
    }
    const int result = m_nRetCode;
    DropStatement();
    return result;
}

int CIOLookupTable::ListRows(int width, QList<uint32_t>* keys, QStringList* texts,
                             const QString& context) {
    keys->clear();
    texts->clear();
    m_strLastSQL = m_szSQL;
    if (!SQL_SUCCEEDED(Execute(context)))
        return m_nRetCode;
    int32_t key = 0;
    QString text;
    Bind({Column(&key), Column(&text, width)});
    while (FetchInto() == SQL_SUCCESS) {
        // The target is a signed 32-bit number and the cast keeps its bits, so -1 becomes
        // 4294967295.
        keys->append(uint32_t(key));
        texts->append(text);
    }
    const int result = m_nRetCode;
    DropStatement();
    return result;
}

// Also fills info, which AddRow then passes to the number search. A failed read and a lock under
// another name end alike, with the message and return code 0.
bool CIOLookupTable::HoldsLock(CIODBInfo& dbInfo, CDBInfoSQL& info, const QString& modifyUser) {
    const bool read = dbInfo.CreateNextFreeNumber(&info);
    m_nRetCode = read ? 1 : 0;
    if (read && info.GetSemaphore() == modifyUser)
        return true;
    CIODBInfo::ShowMessage(Message(337));
    m_nRetCode = 0;
    return false;
}

bool CIOLookupTable::WriteInTransaction(CIODBInfo& dbInfo, const QStringList& statements) {
    return CTableWrite::Run(m_pDB, dbInfo, statements);
}

QString CIOLookupTable::CutName(QString& text, int width) const {
    const qsizetype length = CodePointCount(text);
    if (length <= width)
        return QString();
    // The note quotes the full text, so it is built before the cut. With width 10 and 13 code
    // points it reports 3, and the text becomes 9 code points plus '*', exactly 10. Counting code
    // points keeps surrogate pairs whole.
    const QString note = Message(812, {text, QString::number(length - width)}) + QLatin1Char('\n');
    text = LeftCodePoints(text, width - 1) + QLatin1Char('*');
    return note;
}

QString CIOLookupTable::Message(int number, const QStringList& args) const {
    if (!m_pDB || !m_pDB->m_pTexts)
        return QString();
    return Format(m_pDB->m_pTexts->GetMsgText(number), args);
}

QString CIOLookupTable::Format(const QString& format, const QStringList& args) {
    return CTextTable::Format(format, args);
}

// Without newNumber the row takes the number already in *key, and the lock is not checked here.
// Returns the number written, 0 when the lock is not held, or -1 when the statement is too long or
// the write fails.
int CIOLookupTable::AddRow(bool newNumber, const QString& modifyUser, int32_t* key, int limit,
                           const std::function<int(QList<uint32_t>*)>& listIds,
                           const std::function<QString()>& insert) {
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    m_nRetCode = 1;
    if (newNumber && !HoldsLock(dbInfo, info, modifyUser))
        return 0;
    int number = *key;
    if (newNumber) {
        QList<uint32_t> keys;
        listIds(&keys);
        number = dbInfo.FindFreeNumberUpTo(&info, keys, limit);
    }
    // No usable number: the search result goes back as it is and *key stays untouched. Otherwise
    // *key is set before insert() runs, so the callback can build the statement from the new
    // number.
    if (number <= 0)
        return number;
    *key = number;
    if (!SetSQL(insert()))
        return -1;
    return WriteInTransaction(dbInfo, {m_szSQL}) ? number : -1;
}

int CIOLookupTable::ModifyRow(const QString& modifyUser, const std::function<QString()>& update) {
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    if (!HoldsLock(dbInfo, info, modifyUser))
        return 0;
    // The write is tried only when the statement fitted; either failure gives 0, the same answer
    // as a missing lock.
    m_nRetCode = SetSQL(update()) && WriteInTransaction(dbInfo, {m_szSQL}) ? 1 : 0;
    return m_nRetCode;
}

// One call of Now() serves both dates, so a new row's two stamps are identical. Without a login
// both names are empty.
void CIOLookupTable::StampNew(QString* createUser, QString* createDate, QString* modifyUser,
                              QString* modifyDate, const CLogIn* pLogIn) {
    *createDate = *modifyDate = Now();
    *createUser = *modifyUser = pLogIn ? pLogIn->GetVollerName() : QString();
}
