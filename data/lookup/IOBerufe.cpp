/*
 * Keeps the professions of VGBERUFE, a plain list of numbers and names with audit columns. Reads
 * fill the caller's record or lists from SQL built here, and writes go through the base class or
 * LockedWrite with the record's ModifyUser. A record starts in MakeNew with number 0, can get its
 * number on the way through Add, and is afterwards found by that number in Read, Modify and
 * Delete.
 */
#include "lookup/IOBerufe.h"

#include "ExDatabase.h"

#include "IOBulkCommon.h"
#include "TesCommonStruct.h"
#include "core/DbmsDialect.h"
#include "lookup/LockedWrite.h"
#include "lookup/LookupRows.h"

CIOBerufe::CIOBerufe(CExDatabase* pDB) : CIOLookupTable(pDB, QStringLiteral("VGBERUFE")) {}

int CIOBerufe::Read(int key, CBeruf* pRecord) {
    // Emptied before the key test, so that key 0 also leaves no values of an earlier record
    // behind.
    pRecord->Clear();
    if (key == 0)
        return 0;
    SetSQL(Format(QStringLiteral("select BerufNr, BerufBez, CreateUser, CreateDate, ModifyUser, "
                                 "ModifyDate from VGBerufe where BerufNr = %d order by BerufBez"),
                  {QString::number(key)}));
    CBeruf& r = *pRecord;
    // Each target stands at the place of its column in the select list; the texts come with the
    // width of their member.
    return ReadRow({Column(&r.BerufNr), Column(&r.BerufBez, CBeruf::BerufBezWidth),
                    Column(&r.CreateUser, CBeruf::CreateUserWidth),
                    Column(&r.CreateDate, CBeruf::CreateDateWidth),
                    Column(&r.ModifyUser, CBeruf::ModifyUserWidth),
                    Column(&r.ModifyDate, CBeruf::ModifyDateWidth)},
                   QStringLiteral("CIOBerufe::Read"));
}

int CIOBerufe::List(QList<uint32_t>* keys, QStringList* texts) {
    SetSQL(QStringLiteral("select BerufNr, BerufBez from VGBerufe order by ") +
           CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("BerufBez")));
    return ListRows(CBeruf::BerufBezWidth, keys, texts, QStringLiteral("CIOBerufe::List"));
}

int CIOBerufe::ListIds(QList<uint32_t>* keys) {
    // List needs a place for the names, which are not used here; the numbers therefore come in
    // name order, not ascending.
    QStringList texts;
    return List(keys, &texts);
}

void CIOBerufe::BulkList(QList<int32_t>* keys, QStringList* texts) {
    CIOBulkCommon reader(m_pDB);
    reader.m_strTable = m_strTable;
    reader.m_strKeyColumn = QStringLiteral("BERUFNR");
    reader.m_strTextColumn = QStringLiteral("BERUFBEZ");
    LookupRows::ReadPairs(reader, keys, texts);
}

int CIOBerufe::Add(CBeruf* pRecord, bool newNumber) {
    return AddRow(
        newNumber, pRecord->ModifyUser, &pRecord->BerufNr, 250,
        [this](QList<uint32_t>* keys) { return ListIds(keys); },
        [this, pRecord] {
            const CBeruf& r = *pRecord;
            return Format(QStringLiteral("insert into VGBERUFE (BerufNr, BerufBez, CreateUser, "
                                         "CreateDate, ModifyUser, ModifyDate) values (%d , '%s', "
                                         "'%s', '%s', '%s', '%s')"),
                          {QString::number(r.BerufNr), m_pDB->Quote(r.BerufBez),
                           m_pDB->Quote(r.CreateUser), m_pDB->Quote(r.CreateDate),
                           m_pDB->Quote(r.ModifyUser), m_pDB->Quote(r.ModifyDate)});
        });
}

int CIOBerufe::Modify(CBeruf* pRecord) {
    return ModifyRow(pRecord->ModifyUser, [this, pRecord] {
        // The callback holds the pointer, not a copy of the record, so the record must live until
        // ModifyRow returns.
        const CBeruf& r = *pRecord;
        return Format(QStringLiteral("update VGBerufe set BerufBez = '%s', ModifyUser = '%s', "
                                     "ModifyDate = '%s' where BerufNr = %d"),
                      {m_pDB->Quote(r.BerufBez), m_pDB->Quote(r.ModifyUser),
                       m_pDB->Quote(r.ModifyDate), QString::number(r.BerufNr)});
    });
}

QString CIOBerufe::MakeNew(CBeruf* pRecord, const QString& text, const CLogIn* pLogIn) {
    pRecord->BerufNr = 0;
    QString name = text;
    // A name longer than the column is cut here, in the copy, and the caller learns of it by the
    // returned note.
    const QString note = CutName(name, CBeruf::BerufBezWidth);
    pRecord->BerufBez = name;
    StampNew(&pRecord->CreateUser, &pRecord->CreateDate, &pRecord->ModifyUser, &pRecord->ModifyDate,
             pLogIn);
    return note;
}

QString CIOBerufe::CreatedText(const CBeruf& record) const {
    return CIOLookupTable::CreatedText(record.CreateUser, record.CreateDate, record.ModifyUser,
                                       record.ModifyDate);
}

int CIOBerufe::Delete(const CBeruf& record) {
    // From the record only the number and ModifyUser are used; the other fields need not match the
    // row.
    return LockedWrite::Run(*this, record.ModifyUser,
                            {Format(QStringLiteral("delete from VGBerufe where BerufNr = %d"),
                                    {QString::number(record.BerufNr)})});
}
