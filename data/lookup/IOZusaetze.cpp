/*
 * Reads and writes the name suffixes of VGZUSATZ together with the separator stored beside each.
 * Whole records go through one shared select text and one column binding, number and text lists
 * through List or the block reader behind BulkList. Add and Modify give the base class a function
 * that builds the statement, and Delete hands a finished one to LockedWrite. The record's
 * ModifyUser is the writer for all three.
 */
#include "lookup/IOZusaetze.h"

#include "ExDatabase.h"

#include "IOBulkCommon.h"
#include "TesCommonStruct.h"
#include "core/DbmsDialect.h"
#include "lookup/LockedWrite.h"
#include "lookup/LookupRows.h"

CIOZusaetze::CIOZusaetze(CExDatabase* pDB) : CIOLookupTable(pDB, QStringLiteral("VGZUSATZ")) {}

namespace {

// Read and ReadAll append their clause right after the closing blank. A column added here needs
// its entry at the same place in Columns.
const QString kZusaetzeRows =
    QStringLiteral("select ZusatzNr, ZusatzBez, GetrenntMit, CreateUser, CreateDate, "
                   "ModifyUser, ModifyDate from VGZUSATZ ");

} // namespace

// The widths come from CZusatz, 50 characters for the suffix and 5 for the separator. The entries
// point into r, so it must stay alive until the row has been fetched.
QList<CIOLookupTable::Column> CIOZusaetze::Columns(CZusatz& r) {
    return {Column(&r.ZusatzNr),
            Column(&r.ZusatzBez, CZusatz::ZusatzBezWidth),
            Column(&r.GetrenntMit, CZusatz::GetrenntMitWidth),
            Column(&r.CreateUser, CZusatz::CreateUserWidth),
            Column(&r.CreateDate, CZusatz::CreateDateWidth),
            Column(&r.ModifyUser, CZusatz::ModifyUserWidth),
            Column(&r.ModifyDate, CZusatz::ModifyDateWidth)};
}

int CIOZusaetze::Read(int key, CZusatz* pRecord) {
    // Done before the test for key 0, so that a caller who ignores the answer finds an empty
    // suffix and not the one read last.
    pRecord->Clear();
    if (key == 0)
        return 0;
    SetSQL(kZusaetzeRows + Format(QStringLiteral("where ZusatzNr = %d order by ZusatzBez"),
                                  {QString::number(key)}));
    // The read reports under the context the support desk knows it by.
    return ReadRow(Columns(*pRecord), QStringLiteral("CIOZusaetze::List1"));
}

int CIOZusaetze::ReadAll(QList<CZusatz>* rows) {
    return ReadRecords(kZusaetzeRows + QStringLiteral("order by ") +
                           CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("ZusatzBez")),
                       &Columns, QStringLiteral("CIOZusaetze::List1"), rows);
}

int CIOZusaetze::List(QList<uint32_t>* keys, QStringList* texts) {
    // The same order expression as in ReadAll, so both show the suffixes in the same sequence.
    SetSQL(QStringLiteral("select ZusatzNr, ZusatzBez from VGZUSATZ order by ") +
           CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("ZusatzBez")));
    return ListRows(CZusatz::ZusatzBezWidth, keys, texts, QStringLiteral("CIOZusaetze::List"));
}

int CIOZusaetze::ListIds(QList<uint32_t>* keys) {
    // Filled by List and thrown away; only the numbers are wanted.
    QStringList texts;
    return List(keys, &texts);
}

void CIOZusaetze::BulkList(QList<int32_t>* keys, QStringList* texts) {
    CIOBulkCommon reader(m_pDB);
    reader.m_strTable = m_strTable;
    reader.m_strKeyColumn = QStringLiteral("ZUSATZNR");
    reader.m_strTextColumn = QStringLiteral("ZUSATZBEZ");
    // The lists change only if at least one row came back, so after the last suffix has been
    // deleted a list filled earlier still holds its old entries unless the caller clears it.
    LookupRows::ReadPairs(reader, keys, texts);
}

int CIOZusaetze::Add(CZusatz* pRecord, bool newNumber) {
    return AddRow(
        newNumber, pRecord->ModifyUser, &pRecord->ZusatzNr, 250,
        [this](QList<uint32_t>* keys) { return ListIds(keys); },
        [this, pRecord] {
            // Add passes the address of ZusatzNr to AddRow and the insert reads the field again
            // here, so a number assigned in between ends up in the row.
            const CZusatz& r = *pRecord;
            return Format(QStringLiteral("insert into VGZUSATZ (ZusatzNr, ZusatzBez, GetrenntMit, "
                                         "CreateUser, CreateDate, ModifyUser, ModifyDate) values "
                                         "(%d , '%s', '%s', '%s', '%s', '%s', '%s')"),
                          {QString::number(r.ZusatzNr), m_pDB->Quote(r.ZusatzBez),
                           m_pDB->Quote(r.GetrenntMit), m_pDB->Quote(r.CreateUser),
                           m_pDB->Quote(r.CreateDate), m_pDB->Quote(r.ModifyUser),
                           m_pDB->Quote(r.ModifyDate)});
        });
}

int CIOZusaetze::Modify(CZusatz* pRecord) {
    return ModifyRow(pRecord->ModifyUser, [this, pRecord] {
        const CZusatz& r = *pRecord;
        // Five values for five placeholders, the key last. A further column needs its placeholder
        // and its value at the same position.
        return Format(QStringLiteral("update VGZUSATZ set ZusatzBez = '%s', GetrenntMit = '%s', "
                                     "ModifyUser = '%s', ModifyDate = '%s' where ZusatzNr = %d"),
                      {m_pDB->Quote(r.ZusatzBez), m_pDB->Quote(r.GetrenntMit),
                       m_pDB->Quote(r.ModifyUser), m_pDB->Quote(r.ModifyDate),
                       QString::number(r.ZusatzNr)});
    });
}

QString CIOZusaetze::MakeNew(CZusatz* pRecord, const QString& text, const CLogIn* pLogIn) {
    // No Clear here, so each field is set on its own. An empty GetrenntMit is a valid setting and
    // puts the new suffix on a line of its own in the address block.
    pRecord->ZusatzNr = 0;
    pRecord->GetrenntMit.clear();
    QString name = text;
    const QString note = CutName(name, CZusatz::ZusatzBezWidth);
    pRecord->ZusatzBez = name;
    StampNew(&pRecord->CreateUser, &pRecord->CreateDate, &pRecord->ModifyUser, &pRecord->ModifyDate,
             pLogIn);
    return note;
}

QString CIOZusaetze::CreatedText(const CZusatz& record) const {
    // Qualified, since the one-argument method hides the base version that takes the four stamps.
    return CIOLookupTable::CreatedText(record.CreateUser, record.CreateDate, record.ModifyUser,
                                       record.ModifyDate);
}

int CIOZusaetze::Delete(const CZusatz& record) {
    return LockedWrite::Run(*this, record.ModifyUser,
                            {Format(QStringLiteral("delete from VGZUSATZ where ZusatzNr = %d"),
                                    {QString::number(record.ZusatzNr)})});
}
