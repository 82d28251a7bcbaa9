/*
 * Each write takes one of two routes. With a login, adding and modifying go to the base's AddRow
 * and ModifyRow under the login's full name; without one, the number is settled here and the
 * statement runs directly in a transaction. Deleting has no direct route and needs the lock in
 * every case.
 */
#include "address/IOGiftTable.h"

#include "DBInfoSQL.h"
#include "IODBInfo.h"
#include "LogIn.h"

int CIOGiftTable::AddNumbered(const CLogIn* pLogIn, bool newNumber, int32_t* key,
                              const std::function<QString()>& insert) {
    if (pLogIn)
        return AddRow(
            newNumber, pLogIn->GetVollerName(), key, MaxRows,
            [this](QList<uint32_t>* numbers) { return UsedNumbers(numbers); }, insert);
    m_nRetCode = 1;
    // An object without a table name commits and reports like the guarded writes but stores no
    // counter in any DBINFO row.
    CIODBInfo dbInfo(m_pDB, QString());
    int number = *key;
    if (newNumber) {
        QList<uint32_t> numbers;
        UsedNumbers(&numbers);
        number = 1;
        // With 1, 2 and 4 in use the loop stops at 3. With 1 to 50 all taken it ends at 51, which
        // the check below turns into the message and 0.
        while (number <= MaxRows && numbers.contains(uint32_t(number)))
            ++number;
        if (number > MaxRows) {
            CIODBInfo::ShowMessage(Message(334, {QString::number(MaxRows)}));
            return 0;
        }
    }
    if (number <= 0)
        return number;
    *key = number;
    // The callback takes no arguments, so *key must already hold the final number when it is
    // called.
    if (!SetSQL(insert()))
        return -1;
    return WriteInTransaction(dbInfo, {m_szSQL}) ? number : -1;
}

int CIOGiftTable::ModifyNumbered(const CLogIn* pLogIn, const std::function<QString()>& update) {
    if (pLogIn)
        return ModifyRow(pLogIn->GetVollerName(), update);
    CIODBInfo dbInfo(m_pDB, QString());
    // When SetSQL fails, no transaction is started and the answer is 0.
    m_nRetCode = SetSQL(update()) && WriteInTransaction(dbInfo, {m_szSQL}) ? 1 : 0;
    return m_nRetCode;
}

int CIOGiftTable::DeleteWithGifts(const CLogIn& login, const QString& deleteRow,
                                  const QString& deleteGifts) {
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    if (!HoldsLock(dbInfo, info, login.GetVollerName()))
        return 0;
    m_nRetCode = WriteInTransaction(dbInfo, {deleteRow, deleteGifts}) ? 1 : 0;
    return m_nRetCode;
}

QString CIOGiftTable::NewName(const QString& name, QString* target) const {
    QString cut = name;
    const QString note = CutName(cut, NameWidth);
    *target = cut;
    return note;
}
