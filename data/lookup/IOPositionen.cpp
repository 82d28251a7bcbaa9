/*
 * Composes the SQL for VGPOSITIONEN and carries its thirteen columns between the database and
 * CPosition records, key and text lists or parallel arrays. Single reads and plain lists set a
 * statement and leave the fetching to ReadRow and ListRows of the base class, while the two bulk
 * reads hand table and column names to a CIOBulkCommon reader on the same connection. Inserts and
 * updates are passed to AddRow and ModifyRow as functions that build the statement, and a delete
 * goes through LockedWrite. The writes name their user by the record's ModifyUser, so a caller has
 * to set it first.
 */
#include "lookup/IOPositionen.h"

#include "ExDatabase.h"

#include "IOBulkCommon.h"
#include "TesCommonStruct.h"
#include "core/DbmsDialect.h"
#include "lookup/LockedWrite.h"
#include "lookup/LookupRows.h"

CIOPositionen::CIOPositionen(CExDatabase* pDB)
    : CIOLookupTable(pDB, QStringLiteral("VGPOSITIONEN")) {}

int CIOPositionen::Read(int key, CPosition* pRecord) {
    // Emptied before the key is looked at, so that key 0, which runs no query, still leaves a
    // blank record instead of the previous one.
    pRecord->Clear();
    if (key == 0)
        return 0;
    SetSQL(Format(QStringLiteral("select PositionNr, PositionBez, PosGebBez, MITVORNAME, "
                                 "MITNACHNAME, MITKURZTITEL1,MITLANGTITEL1,MITKURZTITEL2,"
                                 "MITLANGTITEL2, CreateUser, CreateDate, ModifyUser, ModifyDate "
                                 "from VGPOSITIONEN where PositionNr = %d order by PositionBez"),
                  {QString::number(key)}));
    CPosition& r = *pRecord;
    // The columns carry no names and are matched by position, so this list has to keep the order
    // of the select list above. A flag is one character wide.
    return ReadRow({Column(&r.PositionNr), Column(&r.PositionBez, CPosition::PositionBezWidth),
                    Column(&r.PosGebBez, CPosition::PosGebBezWidth), Column(&r.MitVorname, 1),
                    Column(&r.MitNachname, 1), Column(&r.MitKurztitel1, 1),
                    Column(&r.MitLangtitel1, 1), Column(&r.MitKurztitel2, 1),
                    Column(&r.MitLangtitel2, 1), Column(&r.CreateUser, CPosition::CreateUserWidth),
                    Column(&r.CreateDate, CPosition::CreateDateWidth),
                    Column(&r.ModifyUser, CPosition::ModifyUserWidth),
                    Column(&r.ModifyDate, CPosition::ModifyDateWidth)},
                   QStringLiteral("CIOPositionen::Read"));
}

int CIOPositionen::List(QList<uint32_t>* keys, QStringList* texts) {
    SetSQL(QStringLiteral("select PositionNr, PositionBez from VGPOSITIONEN order by ") +
           CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("PositionBez")));
    return ListRows(CPosition::PositionBezWidth, keys, texts,
                    QStringLiteral("CIOPositionen::List"));
}

int CIOPositionen::ListIds(QList<uint32_t>* keys) {
    // List needs somewhere to put the texts, which are dropped here. The keys therefore come in
    // the German order of PositionBez, not in numeric order.
    QStringList texts;
    return List(keys, &texts);
}

// An empty table or a failed read leaves both lists as the caller passed them, because ReadPairs
// clears them only once it has rows. BulkRead differs: it empties its arrays first.
void CIOPositionen::BulkList(QList<int32_t>* keys, QStringList* texts) {
    CIOBulkCommon reader(m_pDB);
    reader.m_strTable = m_strTable;
    reader.m_strKeyColumn = QStringLiteral("POSITIONNR");
    reader.m_strTextColumn = QStringLiteral("POSITIONBEZ");
    LookupRows::ReadPairs(reader, keys, texts);
}

int CIOPositionen::BulkRead(QList<int32_t>* positionNr, QStringList* positionBez,
                            QStringList* posGebBez, QStringList* mitVorname,
                            QStringList* mitNachname, QStringList* mitKurztitel1,
                            QStringList* mitLangtitel1, QStringList* mitKurztitel2,
                            QStringList* mitLangtitel2, QStringList* createUser,
                            QStringList* createDate, QStringList* modifyUser,
                            QStringList* modifyDate) {
    QStringList* const texts[] = {positionBez,   posGebBez,     mitVorname,    mitNachname,
                                  mitKurztitel1, mitLangtitel1, mitKurztitel2, mitLangtitel2,
                                  createUser,    createDate,    modifyUser,    modifyDate};
    // Emptied before the read and filled only after it succeeded, so the early return below cannot
    // leave old rows behind or arrays of unequal length.
    positionNr->clear();
    for (QStringList* list : texts)
        list->clear();
    m_nRetCode = 0;

    CIOBulkCommon reader(m_pDB);
    reader.m_strTable = m_strTable;
    reader.m_strKeyColumn = QStringLiteral("POSITIONNR");
    reader.m_strTextColumn = QStringLiteral("POSITIONBEZ");
    // Read forward to the end of the result: no count first.
    reader.m_nRowCount = CIOBulkCommon::kAllRows;
    // The statement carries its own select list and German order, which is why BulkListColumns
    // gets no order further down.
    reader.m_strStatement = reader.BuildSelect(
        QStringLiteral("SELECT POSITIONNR, POSITIONBEZ, POSGEBBEZ, MITVORNAME, MITNACHNAME, "
                       "MITKURZTITEL1,MITLANGTITEL1,MITKURZTITEL2,MITLANGTITEL2, CreateUser, "
                       "CreateDate, ModifyUser, ModifyDate"),
        QString(), QString(), CDbmsDialect::GermanOrder(m_pDB, reader.m_strTextColumn));
    // Rooms in characters with the terminator; 0 is the number column.
    const QList<int> rooms{0,
                           CPosition::PositionBezWidth + 1,
                           CPosition::PosGebBezWidth + 1,
                           2,
                           2,
                           2,
                           2,
                           2,
                           2,
                           CPosition::CreateUserWidth + 1,
                           CPosition::CreateDateWidth + 1,
                           CPosition::ModifyUserWidth + 1,
                           CPosition::ModifyDateWidth + 1};
    QList<QStringList> rows;
    m_nRetCode = reader.BulkListColumns(rooms, &rows, QString(), QString(), QString());
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    // Only the rows the fetch delivered: others may have deleted some since the count.
    for (const QStringList& row : rows) {
        positionNr->append(row.at(0).toInt());
        // Column 0 is the number, so text c stands in column c + 1: c = 0 takes POSITIONBEZ from
        // column 1, c = 11 takes ModifyDate from column 12. The texts array has to follow the
        // select list for this to hold.
        for (int c = 0; c < 12; ++c)
            texts[c]->append(row.at(c + 1));
    }
    return m_nRetCode;
}

int CIOPositionen::Add(CPosition* pRecord, bool newNumber) {
    return AddRow(
        newNumber, pRecord->ModifyUser, &pRecord->PositionNr, 250,
        [this](QList<uint32_t>* keys) { return ListIds(keys); },
        [this, pRecord] {
            // The record is read when AddRow calls this function, not when Add starts, so the
            // insert takes PositionNr as it stands by then, including a number stored through the
            // pointer passed above.
            const CPosition& r = *pRecord;
            return Format(
                QStringLiteral("insert into VGPOSITIONEN (PositionNr, PositionBez, PosGebBez, "
                               "MITVORNAME, MITNACHNAME, MITKURZTITEL1,MITLANGTITEL1,"
                               "MITKURZTITEL2,MITLANGTITEL2, CreateUser, CreateDate, ModifyUser, "
                               "ModifyDate) values (%d , '%s', '%s', '%s', '%s', '%s', '%s', "
                               "'%s', '%s', '%s', '%s', '%s', '%s')"),
                {QString::number(r.PositionNr), m_pDB->Quote(r.PositionBez),
                 m_pDB->Quote(r.PosGebBez), m_pDB->Quote(r.MitVorname), m_pDB->Quote(r.MitNachname),
                 m_pDB->Quote(r.MitKurztitel1), m_pDB->Quote(r.MitLangtitel1),
                 m_pDB->Quote(r.MitKurztitel2), m_pDB->Quote(r.MitLangtitel2),
                 m_pDB->Quote(r.CreateUser), m_pDB->Quote(r.CreateDate), m_pDB->Quote(r.ModifyUser),
                 m_pDB->Quote(r.ModifyDate)});
        });
}

int CIOPositionen::Modify(CPosition* pRecord) {
    return ModifyRow(pRecord->ModifyUser, [this, pRecord] {
        const CPosition& r = *pRecord;
        // CreateUser and CreateDate are not in the set list, so a change keeps who created the
        // row. The key is the first value of the insert but the last one here, after the ten set
        // values.
        return Format(
            QStringLiteral("update VGPOSITIONEN set PositionBez = '%s', PosGebBez = '%s', "
                           "MITVORNAME = '%s', MITNACHNAME = '%s', MITKURZTITEL1 = "
                           "'%s',MITLANGTITEL1 = '%s',MITKURZTITEL2 = '%s',MITLANGTITEL2 = '%s', "
                           "ModifyUser = '%s', ModifyDate = '%s' where PositionNr = %d"),
            {m_pDB->Quote(r.PositionBez), m_pDB->Quote(r.PosGebBez), m_pDB->Quote(r.MitVorname),
             m_pDB->Quote(r.MitNachname), m_pDB->Quote(r.MitKurztitel1),
             m_pDB->Quote(r.MitLangtitel1), m_pDB->Quote(r.MitKurztitel2),
             m_pDB->Quote(r.MitLangtitel2), m_pDB->Quote(r.ModifyUser), m_pDB->Quote(r.ModifyDate),
             QString::number(r.PositionNr)});
    });
}

QString CIOPositionen::MakeNew(CPosition* pRecord, const QString& text, const CLogIn* pLogIn) {
    pRecord->Clear();
    // A copy, because text is const and CutName works on the string it is given. The note it
    // returns goes back to the caller.
    QString name = text;
    const QString note = CutName(name, CPosition::PositionBezWidth);
    pRecord->PositionBez = name;
    StampNew(&pRecord->CreateUser, &pRecord->CreateDate, &pRecord->ModifyUser, &pRecord->ModifyDate,
             pLogIn);
    return note;
}

QString CIOPositionen::CreatedText(const CPosition& record) const {
    // The class name is needed: this method hides the base one of the same name, and the call with
    // four texts would not compile without it.
    return CIOLookupTable::CreatedText(record.CreateUser, record.CreateDate, record.ModifyUser,
                                       record.ModifyDate);
}

int CIOPositionen::Delete(const CPosition& record) {
    // Of the record, only PositionNr and ModifyUser matter here; the other fields may be blank.
    return LockedWrite::Run(
        *this, record.ModifyUser,
        {Format(QStringLiteral("delete from VGPOSITIONEN where PositionNr = %d"),
                {QString::number(record.PositionNr)})});
}
