/*
 * Reads, lists and writes the department rows of VGABTEILUNGEN. Read and List1 first set their SQL
 * text on the object and then fetch through the base class, so SetSQL has to come before ReadRow
 * or ListRows. Add picks a free number from the listed keys and inserts the row itself, while
 * Modify and Delete hand their statement to LockedWrite. Without a database nothing is queried,
 * and the writes and locks return 0.
 */
#include "lookup/IOAbteilungen.h"

#include "ExDatabase.h"
#include "IOBulkCommon.h"
#include "IODBInfo.h"
#include "core/DbmsDialect.h"
#include "core/TableWrite.h"
#include "lookup/LockedWrite.h"
#include "lookup/LookupRows.h"

#include <sqlext.h>

namespace {

// The width the department lists read names into: a longer stored name (SQLite keeps what it
// is given) still ends its list entry, not the list.
constexpr int kListNameWidth = 50;

} // namespace

CIOAbteilungen::CIOAbteilungen() : CIOLookupTable(nullptr, QString()) {}

CIOAbteilungen::CIOAbteilungen(CExDatabase* pDB)
    : CIOLookupTable(pDB, QStringLiteral("VGABTEILUNGEN")) {}

int CIOAbteilungen::Lock(const QString& user) {
    return m_pDB ? CIOLookupTable::Lock(user) : 0;
}

int CIOAbteilungen::Unlock(const QString& user) {
    return m_pDB ? CIOLookupTable::Unlock(user) : 0;
}

int CIOAbteilungen::Read(int key, CAbteilung* pRecord) {
    *pRecord = CAbteilung();
    // Key 0 is answered with the emptied record and 0, even without a database; other keys then
    // give SQL_ERROR.
    if (key == 0)
        return 0;
    if (!m_pDB)
        return SQL_ERROR;
    SetSQL(Format(QStringLiteral("select AbtNr, AbtBez, CreateUser, CreateDate, ModifyUser, "
                                 "ModifyDate from VGAbteilungen where AbtNr = %d order by AbtBez"),
                  {QString::number(key)}));
    CAbteilung& r = *pRecord;
    // The columns carry no names, so their order has to follow the select list, which differs from
    // the field order in CAbteilung.
    return ReadRow({Column(&r.AbtNr), Column(&r.AbtBez, CAbteilung::AbtBezWidth),
                    Column(&r.CREATEUSER, CAbteilung::CREATEUSERWidth),
                    Column(&r.CREATEDATE, CAbteilung::CREATEDATEWidth),
                    Column(&r.MODIFYUSER, CAbteilung::MODIFYUSERWidth),
                    Column(&r.MODIFYDATE, CAbteilung::MODIFYDATEWidth)},
                   QStringLiteral("CIOAbteilungen::Read"));
}

int CIOAbteilungen::List1(QList<uint32_t>* keys, QStringList* names) {
    if (!m_pDB) {
        keys->clear();
        names->clear();
        return SQL_ERROR;
    }
    SetSQL(QStringLiteral("select AbtNr, AbtBez from VGAbteilungen order by ") +
           CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("AbtBez")));
    return ListRows(kListNameWidth, keys, names, QStringLiteral("CIOAbteilungen::List1"));
}

// Runs the whole name query and drops the names, so the keys come in name order, not by number.
int CIOAbteilungen::ListIds(QList<uint32_t>* keys) {
    QStringList names;
    return List1(keys, &names);
}

void CIOAbteilungen::BulkList(QList<int32_t>* keys, QStringList* names) {
    // Unlike List1, this leaves both lists as they were and reports nothing.
    if (!m_pDB)
        return;
    CIOBulkCommon reader(m_pDB);
    reader.m_strTable = m_strTable;
    reader.m_strKeyColumn = QStringLiteral("ABTNR");
    reader.m_strTextColumn = QStringLiteral("ABTBEZ");
    LookupRows::ReadPairs(reader, keys, names);
}

int CIOAbteilungen::Add(CAbteilung* pRecord, bool checkLock) {
    if (!m_pDB)
        return 0;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    // With checkLock, the lock has to be held for MODIFYUSER, or nothing is inserted.
    if (checkLock && !CTableWrite::HoldsLock(m_pDB, dbInfo, pRecord->MODIFYUSER))
        return 0;
    QList<uint32_t> keys;
    ListIds(&keys);
    CDBInfoSQL info;
    const int number = dbInfo.FindFreeNumberUpTo(&info, keys, MaxDepartments);
    // Zero or less from the search goes to the caller unchanged, so only a positive result of Add
    // is a department number.
    if (number <= 0)
        return number;
    // Set before the insert runs, so the record keeps this number even when Add returns -1.
    pRecord->AbtNr = number;
    const CAbteilung& r = *pRecord;
    const QString sql = Format(
        QStringLiteral("insert into VGABTEILUNGEN (AbtNr, AbtBez, CreateUser, CreateDate, "
                       "ModifyUser, ModifyDate) values (%d , '%s', '%s', '%s', '%s', '%s')"),
        {QString::number(number), m_pDB->Quote(r.AbtBez), m_pDB->Quote(r.CREATEUSER),
         m_pDB->Quote(r.CREATEDATE), m_pDB->Quote(r.MODIFYUSER), m_pDB->Quote(r.MODIFYDATE)});
    return CTableWrite::Run(m_pDB, dbInfo, {sql}) ? number : -1;
}

int CIOAbteilungen::Modify(CAbteilung* pRecord) {
    if (!m_pDB)
        return 0;
    const CAbteilung& record = *pRecord;
    // Who created the row and when never changes.
    return LockedWrite::Run(
        *this, record.MODIFYUSER,
        {Format(QStringLiteral("update VGABTEILUNGEN set AbtBez = '%s', ModifyUser = '%s', "
                               "ModifyDate = '%s' where AbtNr = %d"),
                {m_pDB->Quote(record.AbtBez), m_pDB->Quote(record.MODIFYUSER),
                 m_pDB->Quote(record.MODIFYDATE), QString::number(record.AbtNr)})});
}

int CIOAbteilungen::Delete(const CAbteilung& record) {
    if (!m_pDB)
        return 0;
    // The statement uses only AbtNr, but the caller must still fill MODIFYUSER, because
    // LockedWrite is given it as the user.
    return LockedWrite::Run(*this, record.MODIFYUSER,
                            {Format(QStringLiteral("delete from VGABTEILUNGEN where AbtNr = %d"),
                                    {QString::number(record.AbtNr)})});
}

QString CIOAbteilungen::CreatedText(const CAbteilung& record) const {
    return CIOLookupTable::CreatedText(record.CREATEUSER, record.CREATEDATE, record.MODIFYUSER,
                                       record.MODIFYDATE);
}

QString CIOAbteilungen::MakeNew(CAbteilung* pRecord, const QString& name, const CLogIn* pLogIn) {
    // Add replaces this 0 with the number it finds.
    pRecord->AbtNr = 0;
    QString text = name;
    // The limit is the 40 of AbtBez, not the 50 of the lists; what CutName reports goes back to
    // the caller.
    const QString note = CutName(text, CAbteilung::AbtBezWidth);
    pRecord->AbtBez = text;
    StampNew(&pRecord->CREATEUSER, &pRecord->CREATEDATE, &pRecord->MODIFYUSER, &pRecord->MODIFYDATE,
             pLogIn);
    return note;
}
