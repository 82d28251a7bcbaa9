#include "lookup/IOKommMedien.h"

#include "ExDatabase.h"

#include "DBInfoSQL.h"
#include "IODBInfo.h"
#include "TesCommonStruct.h"
#include "lookup/LockedWrite.h"

CIOKommMedien::CIOKommMedien(CExDatabase* pDB)
    : CIOLookupTable(pDB, QStringLiteral("KOMMUNIKATION")) {}

int CIOKommMedien::Read(int key, CKommMedium* pRecord) {
    pRecord->Clear();
    if (key == 0)
        return 0;
    SetSQL(Format(QStringLiteral("select KOMMNR, KOMMBEZ,KOMMPRIOR, KOMMSTATUS, KOMMFEST, "
                                 "KOMMCHECK, AKTUSER, CreateUser, CreateDate, ModifyUser, "
                                 "ModifyDate from KOMMUNIKATION where KOMMNR = %d"),
                  {QString::number(key)}));
    CKommMedium& r = *pRecord;
    return ReadRow({Column(&r.KommNr), Column(&r.KommBez, CKommMedium::KommBezWidth),
                    Column(&r.KommPrior), Column(&r.KommStatus),
                    Column(&r.KommFest, CKommMedium::KommFestWidth), Column(&r.KommCheck),
                    Column(&r.AktUser), Column(&r.CreateUser, CKommMedium::CreateUserWidth),
                    Column(&r.CreateDate, CKommMedium::CreateDateWidth),
                    Column(&r.ModifyUser, CKommMedium::ModifyUserWidth),
                    Column(&r.ModifyDate, CKommMedium::ModifyDateWidth)},
                   QStringLiteral("CIOKommMedien::Read"));
}

int CIOKommMedien::List(QList<uint32_t>* keys, QStringList* texts) {
    SetSQL(QStringLiteral(
        "select KOMMNR, KOMMBEZ, KOMMPRIOR from KOMMUNIKATION order by KOMMPRIOR, KOMMNR"));
    // The support desk knows the list's failures under this context.
    return ListRows(CKommMedium::KommBezWidth, keys, texts, QStringLiteral("CIOKommMedien::Add"));
}

int CIOKommMedien::ListIds(QList<uint32_t>* keys) {
    QStringList texts;
    return List(keys, &texts);
}

int CIOKommMedien::Add(CKommMedium* pRecord, bool newNumber) {
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    m_nRetCode = 1;
    if (newNumber && !HoldsLock(dbInfo, info, pRecord->ModifyUser))
        return 0;
    int key = pRecord->KommNr;
    if (newNumber) {
        QList<uint32_t> keys;
        ListIds(&keys);
        key = keys.size() >= MaxKinds ? 0 : dbInfo.FindFreeNumberUpTo(&info, keys, MaxKinds);
    }
    if (key <= 0)
        return -2;
    pRecord->KommNr = key;
    const CKommMedium& r = *pRecord;
    const QString sql = Format(
        QStringLiteral("insert into KOMMUNIKATION (KOMMNR, KOMMBEZ,KOMMPRIOR, KOMMSTATUS, "
                       "KOMMFEST, KOMMCHECK, AKTUSER, CreateUser, CreateDate, ModifyUser, "
                       "ModifyDate) values (%d , '%s', %d, %d, '%s', %d, %d, '%s', '%s', '%s', "
                       "'%s')"),
        {QString::number(r.KommNr), m_pDB->Quote(r.KommBez), QString::number(r.KommPrior),
         QString::number(r.KommStatus), m_pDB->Quote(r.KommFest), QString::number(r.KommCheck),
         QString::number(r.AktUser), m_pDB->Quote(r.CreateUser), m_pDB->Quote(r.CreateDate),
         m_pDB->Quote(r.ModifyUser), m_pDB->Quote(r.ModifyDate)});
    if (!SetSQL(sql))
        return -1;
    return WriteInTransaction(dbInfo, {m_szSQL}) ? key : -1;
}

int CIOKommMedien::Modify(CKommMedium* pRecord) {
    return ModifyRow(pRecord->ModifyUser, [this, pRecord] {
        const CKommMedium& r = *pRecord;
        return Format(
            QStringLiteral("update KOMMUNIKATION set KOMMBEZ = '%s', KOMMPRIOR = %d, "
                           "KOMMSTATUS = %d, KOMMFEST = '%s',KOMMCHECK = %d ,AKTUSER = "
                           "%d, ModifyUser = '%s', ModifyDate = '%s' where KOMMNr = %d"),
            {m_pDB->Quote(r.KommBez), QString::number(r.KommPrior), QString::number(r.KommStatus),
             m_pDB->Quote(r.KommFest), QString::number(r.KommCheck), QString::number(r.AktUser),
             m_pDB->Quote(r.ModifyUser), m_pDB->Quote(r.ModifyDate), QString::number(r.KommNr)});
    });
}

QString CIOKommMedien::MakeNew(CKommMedium* pRecord, const QString& text, const CLogIn* pLogIn) {
    pRecord->KommNr = 0;
    QString name = text;
    const QString note = CutName(name, CKommMedium::KommBezWidth);
    pRecord->KommBez = name;
    pRecord->KommPrior = 25;
    pRecord->KommStatus = 0;
    pRecord->KommFest = QStringLiteral("1");
    pRecord->KommCheck = 1;
    pRecord->AktUser = -1;
    StampNew(&pRecord->CreateUser, &pRecord->CreateDate, &pRecord->ModifyUser, &pRecord->ModifyDate,
             pLogIn);
    return note;
}

QString CIOKommMedien::CreatedText(const CKommMedium& record) const {
    return CIOLookupTable::CreatedText(record.CreateUser, record.CreateDate, record.ModifyUser,
                                       record.ModifyDate);
}

int CIOKommMedien::Delete(const CKommMedium& record) {
    const QString key = QString::number(record.KommNr);
    QStringList statements;
    // Kind n is held in TESKOMM.KOMMn; a number outside 1 to 25 has no column to empty.
    if (record.KommNr >= 1 && record.KommNr <= MaxKinds)
        statements << Format(QStringLiteral("update TESKOMM set KOMM%d = ''"), {key});
    statements << Format(QStringLiteral("delete from KOMMUNIKATION where KOMMNR = %d"), {key});
    return LockedWrite::Run(*this, record.ModifyUser, statements);
}
