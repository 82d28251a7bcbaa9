/*
 * Keeps the letter-salutation rules of VGBRIEFANREDEN, each a name with eight whole-number fields
 * and the audit columns. Read and ReadAll share one select text and one column list, so a row read
 * singly and one read with all the others are filled the same way. Add and Modify hand the base
 * class a callback that formats the statement from the record. Salutations in VGANREDEN refer to
 * these rows by BANr, which is why Delete writes to both tables.
 */
#include "lookup/IOBAnreden.h"

#include "ExDatabase.h"

#include "IOBulkCommon.h"
#include "TesCommonStruct.h"
#include "core/DbmsDialect.h"
#include "lookup/LockedWrite.h"
#include "lookup/LookupRows.h"

CIOBAnreden::CIOBAnreden(CExDatabase* pDB)
    : CIOLookupTable(pDB, QStringLiteral("VGBRIEFANREDEN")) {}

namespace {

// The trailing space lets Read append "where" and ReadAll "order by" directly. The fourteen
// columns stand in the order of Columns below; a change to one needs the same change at the same
// place in the other.
const QString kBAnredenRows =
    QStringLiteral("select BANr, BABez, Anrede, Vorname, Nachname, Position, Kurztitel1, "
                   "Langtitel1, Kurztitel2, Langtitel2, CreateUser, CreateDate, ModifyUser, "
                   "ModifyDate from VGBriefanreden ");

} // namespace

// Takes the addresses of the members of the record passed in, so that record must outlive the
// returned list. It is static, which lets ReadAll pass it as a plain function instead of a list
// tied to one record. The five texts carry a width, the nine numbers none.
QList<CIOLookupTable::Column> CIOBAnreden::Columns(CBAnrede& r) {
    return {Column(&r.BANr),
            Column(&r.BABez, CBAnrede::BABezWidth),
            Column(&r.Anrede),
            Column(&r.Vorname),
            Column(&r.Nachname),
            Column(&r.Position),
            Column(&r.Kurztitel1),
            Column(&r.Langtitel1),
            Column(&r.Kurztitel2),
            Column(&r.Langtitel2),
            Column(&r.CreateUser, CBAnrede::CreateUserWidth),
            Column(&r.CreateDate, CBAnrede::CreateDateWidth),
            Column(&r.ModifyUser, CBAnrede::ModifyUserWidth),
            Column(&r.ModifyDate, CBAnrede::ModifyDateWidth)};
}

int CIOBAnreden::Read(int key, CBAnrede* pRecord) {
    pRecord->Clear();
    if (key == 0)
        return 0;
    SetSQL(kBAnredenRows +
           Format(QStringLiteral("where BANr = %d order by BABez"), {QString::number(key)}));
    return ReadRow(Columns(*pRecord), QStringLiteral("CIOBAnreden::Read"));
}

int CIOBAnreden::ReadAll(QList<CBAnrede>* rows) {
    return ReadRecords(kBAnredenRows + QStringLiteral("order by ") +
                           CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("BABez")),
                       &Columns, QStringLiteral("CIOBAnreden::ReadAll"), rows);
}

int CIOBAnreden::List(QList<uint32_t>* keys, QStringList* texts) {
    SetSQL(QStringLiteral("select BANr, BABez from VGBriefanreden order by ") +
           CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("BABez")));
    return ListRows(CBAnrede::BABezWidth, keys, texts, QStringLiteral("CIOBAnreden::List"));
}

int CIOBAnreden::ListIds(QList<uint32_t>* keys) {
    QStringList texts;
    return List(keys, &texts);
}

void CIOBAnreden::BulkList(QList<int32_t>* keys, QStringList* texts) {
    CIOBulkCommon reader(m_pDB);
    reader.m_strTable = m_strTable;
    reader.m_strKeyColumn = QStringLiteral("BANR");
    // No m_strNumberColumn is set, unlike in the salutations' BulkList: ReadPairs fills just the
    // number and the name.
    reader.m_strTextColumn = QStringLiteral("BABEZ");
    LookupRows::ReadPairs(reader, keys, texts);
}

int CIOBAnreden::Add(CBAnrede* pRecord, bool newNumber) {
    return AddRow(
        newNumber, pRecord->ModifyUser, &pRecord->BANr, 250,
        [this](QList<uint32_t>* keys) { return ListIds(keys); },
        [this, pRecord] {
            // The callback reads the record when it is called, not when Add passes it, so a number
            // that AddRow writes through the pointer to BANr reaches the insert.
            const CBAnrede& r = *pRecord;
            return Format(
                QStringLiteral("insert into VGBRIEFANREDEN (BANr, BABez,  Anrede, Vorname, "
                               "Nachname, Position, Kurztitel1, Langtitel1, Kurztitel2, "
                               "Langtitel2, CreateUser, CreateDate, ModifyUser, ModifyDate) "
                               "values (%d , '%s', %d, %d, %d, %d, %d, %d, %d, %d, '%s', '%s', "
                               "'%s', '%s')"),
                {QString::number(r.BANr), m_pDB->Quote(r.BABez), QString::number(r.Anrede),
                 QString::number(r.Vorname), QString::number(r.Nachname),
                 QString::number(r.Position), QString::number(r.Kurztitel1),
                 QString::number(r.Langtitel1), QString::number(r.Kurztitel2),
                 QString::number(r.Langtitel2), m_pDB->Quote(r.CreateUser),
                 m_pDB->Quote(r.CreateDate), m_pDB->Quote(r.ModifyUser),
                 m_pDB->Quote(r.ModifyDate)});
        });
}

int CIOBAnreden::Modify(CBAnrede* pRecord) {
    return ModifyRow(pRecord->ModifyUser, [this, pRecord] {
        const CBAnrede& r = *pRecord;
        // The arguments follow the placeholders, so BANr, first in the insert, comes last here for
        // the where clause. The creation stamp is not touched.
        return Format(
            QStringLiteral("update VGBRIEFANREDEN set BABez = '%s', Anrede = %d, Vorname = %d, "
                           "Nachname = %d, Position = %d, Kurztitel1 = %d, Langtitel1 = %d, "
                           "Kurztitel2 = %d, Langtitel2 = %d, ModifyUser = '%s', ModifyDate = "
                           "'%s' where BANr = %d"),
            {m_pDB->Quote(r.BABez), QString::number(r.Anrede), QString::number(r.Vorname),
             QString::number(r.Nachname), QString::number(r.Position),
             QString::number(r.Kurztitel1), QString::number(r.Langtitel1),
             QString::number(r.Kurztitel2), QString::number(r.Langtitel2),
             m_pDB->Quote(r.ModifyUser), m_pDB->Quote(r.ModifyDate), QString::number(r.BANr)});
    });
}

QString CIOBAnreden::MakeNew(CBAnrede* pRecord, const QString& text, const CLogIn* pLogIn) {
    pRecord->BANr = 0;
    pRecord->Anrede = pRecord->Vorname = pRecord->Nachname = pRecord->Position = 0;
    pRecord->Kurztitel1 = pRecord->Langtitel1 = pRecord->Kurztitel2 = pRecord->Langtitel2 = 0;
    QString name = text;
    const QString note = CutName(name, CBAnrede::BABezWidth);
    pRecord->BABez = name;
    StampNew(&pRecord->CreateUser, &pRecord->CreateDate, &pRecord->ModifyUser, &pRecord->ModifyDate,
             pLogIn);
    return note;
}

QString CIOBAnreden::CreatedText(const CBAnrede& record) const {
    // Named with its class because this method hides the base one of the same name.
    return CIOLookupTable::CreatedText(record.CreateUser, record.CreateDate, record.ModifyUser,
                                       record.ModifyDate);
}

int CIOBAnreden::Delete(const CBAnrede& record) {
    const QString number = QString::number(record.BANr);
    // With number 4, the salutations with BANr 4 first get 0, then row 4 goes. Both texts go to
    // one Run call so that neither takes effect alone; the modification stamps of the salutations
    // stay as they are.
    return LockedWrite::Run(
        *this, record.ModifyUser,
        {Format(QStringLiteral("update VGANREDEN set BANr = 0 where BANr = %d"), {number}),
         Format(QStringLiteral("delete from VGBRIEFANREDEN where BANr = %d"), {number})});
}
