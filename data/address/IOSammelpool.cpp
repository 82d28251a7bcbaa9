/*
 * Reads and changes the collections of address numbers that SAMMELPOOL keeps per user. Reading
 * goes through ListUser, which fetches on the object's own statement; changes are built as SQL
 * text and handed to WriteInTransaction, so that a list is stored whole or not at all. AddList
 * reads the collection first to leave out what it holds, while removing and clearing write without
 * reading.
 */
#include "address/IOSammelpool.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"

#include <QSet>
#include <sqlext.h>

CIOSammelpool::CIOSammelpool(CExDatabase* pDB)
    : CIOLookupTable(pDB, QStringLiteral("SAMMELPOOL")) {}

int CIOSammelpool::List(const CLogIn& login, QList<uint32_t>* tesNrs) {
    return ListUser(login.UserNr, tesNrs);
}

int CIOSammelpool::ListUser(int32_t userNr, QList<uint32_t>* tesNrs) {
    tesNrs->clear();
    // A statement that fails leaves the list as empty as a user without addresses does; only the
    // returned code tells the two apart.
    if (!SetSQL(Format(QStringLiteral("select TESNR from Sammelpool where USERNR = %d"),
                       {QString::number(userNr)})) ||
        !SQL_SUCCEEDED(Execute(QStringLiteral("CIOSammelpool::List"))))
        return m_nRetCode;
    int32_t tesNr = 0;
    Bind({Column(&tesNr)});
    while (FetchInto() == SQL_SUCCESS)
        tesNrs->append(uint32_t(tesNr));
    // Kept before DropStatement, so that the caller gets the code of the fetch that ended the
    // loop; AddList tests it for SQL_NO_DATA.
    const int result = m_nRetCode;
    DropStatement();
    return result;
}

bool CIOSammelpool::AddList(const CSammelpool& record, QList<uint32_t>* tesNrs) {
    QList<uint32_t> held;
    const int listed = ListUser(record.USERNR, &held);
    // With any other code the collection may be known only in part, and a number missing from held
    // could be inserted a second time.
    if (listed != SQL_NO_DATA) {
        tesNrs->clear();
        return false;
    }
    // Each number once, and none the collection holds: the key (USERNR, TESNR) refuses a pair
    // twice, and one refused insert would undo the whole list.
    QSet<uint32_t> seen(held.cbegin(), held.cend());
    QList<uint32_t> added;
    QStringList statements;
    // With 5 held and 7, 5, 7, 9 passed in, 7 and 9 are inserted and handed back.
    for (uint32_t tesNr : *tesNrs) {
        if (seen.contains(tesNr))
            continue;
        seen.insert(tesNr);
        added.append(tesNr);
        // The insert names no columns, so it relies on USERNR and TESNR being the table's first
        // two, in this order.
        statements << Format(QStringLiteral("insert into sammelpool values (%d, %d)"),
                             {QString::number(record.USERNR), QString::number(tesNr)});
    }
    *tesNrs = added;
    if (statements.isEmpty())
        return true;
    CIODBInfo dbInfo(m_pDB, QString());
    return WriteInTransaction(dbInfo, statements);
}

bool CIOSammelpool::Add(const CSammelpool& record) {
    // Delete and insert in one transaction: a refused insert rolls the delete back.
    const QString user = QString::number(record.USERNR);
    const QString tesNr = QString::number(record.TESNR);
    CIODBInfo dbInfo(m_pDB, QString());
    // With the pair (3, 42) already stored, the delete makes room for the insert and one row
    // remains.
    return WriteInTransaction(
        dbInfo, {Format(QStringLiteral("delete from sammelpool where USERNR = %d and TESNR = %d"),
                        {user, tesNr}),
                 Format(QStringLiteral("insert into sammelpool values (%d, %d)"), {user, tesNr})});
}

bool CIOSammelpool::RemoveList(const CSammelpool& record, const QList<uint32_t>& tesNrs) {
    // Row by row whatever the counts say: a list as long as the collection may still name
    // other addresses or one address twice.
    if (tesNrs.isEmpty())
        return true;
    const QString user = QString::number(record.USERNR);
    QStringList statements;
    for (uint32_t tesNr : tesNrs)
        statements << Format(QStringLiteral("delete from sammelpool where USERNR = %d and "
                                            "TESNR = %d"),
                             {user, QString::number(tesNr)});
    CIODBInfo dbInfo(m_pDB, QString());
    return WriteInTransaction(dbInfo, statements);
}

bool CIOSammelpool::Remove(const CSammelpool& record) {
    return RemoveList(record, {uint32_t(record.TESNR)});
}

bool CIOSammelpool::Clear(const CLogIn& login) {
    return ClearUser(login.UserNr);
}

bool CIOSammelpool::ClearUser(int32_t userNr) {
    CIODBInfo dbInfo(m_pDB, QString());
    return WriteInTransaction(dbInfo, {Format(QStringLiteral("delete from sammelpool where "
                                                             "usernr = %d"),
                                              {QString::number(userNr)})});
}
