/*
 * Keeps the salutations of VGANREDEN: builds the SQL text for each operation and hands it to the
 * table base class or to LockedWrite. A new salutation goes from MakeNew, which leaves its number
 * at 0, to Add, which can give it one and inserts the row. Add, Modify and Delete pass on the
 * record's ModifyUser as the user of the write, so that field has to be set before any of them
 * runs. BANr links a salutation to a letter salutation, and 0 links none.
 */
#include "lookup/IOAnreden.h"

#include "ExDatabase.h"

#include "IOBulkCommon.h"
#include "TesCommonStruct.h"
#include "core/DbmsDialect.h"
#include "lookup/LockedWrite.h"
#include "lookup/LookupRows.h"

CIOAnreden::CIOAnreden(CExDatabase* pDB) : CIOLookupTable(pDB, QStringLiteral("VGANREDEN")) {}

int CIOAnreden::Read(int key, CAnrede* pRecord) {
    pRecord->Clear();
    // Number 0 is what MakeNew gives a record not yet stored, so no row is looked for; the record
    // is already empty by then.
    if (key == 0)
        return 0;
    SetSQL(Format(QStringLiteral("select AnredeNr, AnredeBez, BANr, CreateUser, CreateDate, "
                                 "ModifyUser, ModifyDate from VGAnreden where AnredeNr = %d "
                                 "order by AnredeBez"),
                  {QString::number(key)}));
    return ReadRow({Column(&pRecord->AnredeNr),
                    Column(&pRecord->AnredeBez, CAnrede::AnredeBezWidth), Column(&pRecord->BANr),
                    Column(&pRecord->CreateUser, CAnrede::CreateUserWidth),
                    Column(&pRecord->CreateDate, CAnrede::CreateDateWidth),
                    Column(&pRecord->ModifyUser, CAnrede::ModifyUserWidth),
                    Column(&pRecord->ModifyDate, CAnrede::ModifyDateWidth)},
                   QStringLiteral("CIOAnreden::Read"));
}

int CIOAnreden::List(QList<uint32_t>* keys, QStringList* texts) {
    SetSQL(QStringLiteral("select AnredeNr, AnredeBez from VGAnreden order by ") +
           CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("AnredeBez")));
    return ListRows(CAnrede::AnredeBezWidth, keys, texts, QStringLiteral("CIOAnreden::List"));
}

int CIOAnreden::ListIds(QList<uint32_t>* keys) {
    // List is run whole and its names dropped, so the numbers come in name order: 3 "Frau" before
    // 1 "Herr" gives 3, 1.
    QStringList texts;
    return List(keys, &texts);
}

void CIOAnreden::BulkList(QList<int32_t>* keys, QList<int32_t>* letterSalutations,
                          QStringList* texts) {
    CIOBulkCommon reader(m_pDB);
    reader.m_strTable = m_strTable;
    reader.m_strKeyColumn = QStringLiteral("ANREDENR");
    reader.m_strNumberColumn = QStringLiteral("BANR");
    reader.m_strTextColumn = QStringLiteral("ANREDEBEZ");
    QList<QStringList> rows;
    // Leaving before the clears keeps the caller's three lists as they were when the read fails.
    if (!LookupRows::Read(reader, {0, 0, 250}, &rows))
        return;
    keys->clear();
    letterSalutations->clear();
    texts->clear();
    for (const QStringList& row : rows) {
        // One append per list and row keeps the three lists parallel. toInt gives 0 for a text
        // that is no number, which in BANr reads as "no letter salutation".
        keys->append(row.at(0).toInt());
        letterSalutations->append(row.at(1).toInt());
        texts->append(row.at(2));
    }
}

int CIOAnreden::Add(CAnrede* pRecord, bool newNumber) {
    return AddRow(
        newNumber, pRecord->ModifyUser, &pRecord->AnredeNr, 250,
        [this](QList<uint32_t>* keys) { return ListIds(keys); },
        [this, pRecord] {
            // Formatted inside the callback, because AddRow gets a pointer to AnredeNr and may set
            // it first; a text built before the call would carry the old number.
            return Format(QStringLiteral("insert into VGANREDEN (AnredeNr, AnredeBez, BANr, "
                                         "CreateUser, CreateDate, ModifyUser, ModifyDate) values "
                                         "(%d , '%s', %d, '%s', '%s', '%s', '%s')"),
                          {QString::number(pRecord->AnredeNr), m_pDB->Quote(pRecord->AnredeBez),
                           QString::number(pRecord->BANr), m_pDB->Quote(pRecord->CreateUser),
                           m_pDB->Quote(pRecord->CreateDate), m_pDB->Quote(pRecord->ModifyUser),
                           m_pDB->Quote(pRecord->ModifyDate)});
        });
}

int CIOAnreden::Modify(CAnrede* pRecord) {
    return ModifyRow(pRecord->ModifyUser, [this, pRecord] {
        // CreateUser and CreateDate are left out, so the row keeps the stamp of its creation.
        return Format(QStringLiteral("update VGAnreden set AnredeBez = '%s', BANr = %d, "
                                     "ModifyUser = '%s', ModifyDate = '%s' where AnredeNr = %d"),
                      {m_pDB->Quote(pRecord->AnredeBez), QString::number(pRecord->BANr),
                       m_pDB->Quote(pRecord->ModifyUser), m_pDB->Quote(pRecord->ModifyDate),
                       QString::number(pRecord->AnredeNr)});
    });
}

int CIOAnreden::Delete(const CAnrede& record) {
    return LockedWrite::Run(*this, record.ModifyUser,
                            {Format(QStringLiteral("delete from VGANREDEN where AnredeNr = %d"),
                                    {QString::number(record.AnredeNr)})});
}

QString CIOAnreden::MakeNew(CAnrede* pRecord, const QString& text, const CLogIn* pLogIn) {
    pRecord->AnredeNr = 0;
    pRecord->BANr = 0;
    QString name = text;
    // CutName shortens its argument in place, hence the copy; the record takes the name only after
    // the cut, so that it fits the column.
    const QString note = CutName(name, CAnrede::AnredeBezWidth);
    pRecord->AnredeBez = name;
    StampNew(&pRecord->CreateUser, &pRecord->CreateDate, &pRecord->ModifyUser, &pRecord->ModifyDate,
             pLogIn);
    return note;
}

QString CIOAnreden::CreatedText(const CAnrede& record) const {
    return CIOLookupTable::CreatedText(record.CreateUser, record.CreateDate, record.ModifyUser,
                                       record.ModifyDate);
}
