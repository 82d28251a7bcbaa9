/*
 * Keeps the communication kinds of KOMMUNIKATION, whose number also names a column of the address
 * data: kind n is TESKOMM.KOMMn. That limits the numbers to 1 to 25 and gives two methods a
 * sequence of their own. Add looks for the free number itself and reports a full table with -2,
 * and Delete clears what other tables hold under the number before it removes the row. A new
 * number and a deletion both need the table lock held by the record's ModifyUser.
 */
#include "lookup/IOKommMedien.h"

#include "ExDatabase.h"

#include "DBInfoSQL.h"
#include "IODBInfo.h"
#include "TesCommonStruct.h"
#include "WriteTransaction.h"
#include "core/TableWrite.h"
#include "lookup/LockedWrite.h"
#include "output/IOAFormate.h"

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
    // KOMMNR settles equal priorities, which easily arise because MakeNew gives 25 to each new
    // kind: kinds 8 and 3 at 25 come as 3, 8.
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
    // The lock is checked before the numbers are listed, so that no other user can take the same
    // free number in between.
    if (newNumber && !HoldsLock(dbInfo, info, pRecord->ModifyUser))
        return 0;
    int key = pRecord->KommNr;
    if (newNumber) {
        QList<uint32_t> keys;
        ListIds(&keys);
        // With 25 kinds stored the search is skipped and the key becomes 0, which ends in -2
        // below. The record is untouched up to there.
        key = keys.size() >= MaxKinds ? 0 : dbInfo.FindFreeNumberUpTo(&info, keys, MaxKinds);
    }
    // Also catches a record that comes with number 0 and newNumber false.
    if (key <= 0)
        return -2;
    // The number goes into the record before the insert is built, since the text takes it from
    // there.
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
        // KOMMFEST is a text among the number columns, hence '%s' and Quote.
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
    const int n = record.KommNr;
    // Kind n is held in TESKOMM.KOMMn; a number outside 1 to 25 has nothing to take along.
    if (n < 1 || n > MaxKinds)
        return LockedWrite::Run(
            *this, record.ModifyUser,
            {Format(QStringLiteral("delete from KOMMUNIKATION where KOMMNR = %d"),
                    {QString::number(n)})});

    CIODBInfo dbInfo(m_pDB, m_strTable);
    // Set ahead so that a refused lock leaves 0 here as well as in the answer.
    m_nRetCode = 0;
    if (!CTableWrite::HoldsLock(m_pDB, dbInfo, record.ModifyUser))
        return 0;
    // The field of kind n in releases, filters and formats. The next kind to get number n
    // starts empty: it inherits no entry, release, condition or output column of this one.
    const int field = 200 + n;
    // For kind 7 that makes column KOMM7, field code 207 in releases and filters, and 208 in
    // formats.
    const QString number = QString::number(n);
    const QString code = QString::number(field);
    // There is no where clause: the column is emptied in every row of TESKOMM. The %d forms the
    // column name here.
    QStringList statements{Format(QStringLiteral("update TESKOMM set KOMM%d = ''"), {number})};
    // Releases go whether data protection is on or not; a stock without the table has none.
    if (m_pDB->TableExists(QStringLiteral("DATENSCHUTZ")))
        statements << Format(QStringLiteral("delete from DATENSCHUTZ where FELDNR = %d"), {code});
    // The field may stand in several of the slots 1 to 10 of a filter, so each slot gets its own
    // update. For kind 7 and slot 3: set FELDNR3 = 0, VON3 = '', BIS3 = '' where FELDNR3 = 207.
    for (int line = 1; line <= 10; ++line) {
        const QString i = QString::number(line);
        statements << Format(QStringLiteral("update BEREICHSFILTER set FELDNR%d = 0, VON%d = '', "
                                            "BIS%d = '' where FELDNR%d = %d"),
                             {i, i, i, i, code})
                   << Format(QStringLiteral("update SUCHFILTER set FELDNR%d = 0, KRIT%d = '', "
                                            "WIE%d = '' where FELDNR%d = %d"),
                             {i, i, i, i, code});
    }

    CWriteTransaction transaction(m_pDB);
    bool written = transaction.Usable();
    // After the first failure the && keeps the remaining statements from running, and so also the
    // format and kind steps below.
    for (const QString& sql : statements)
        written = written && m_pDB->SQL_Execute(sql);
    // A format element carries the field code plus one.
    CIOAFormate formats(m_pDB, nullptr);
    written = written && formats.RemoveField(field + 1);
    // The kind's own row goes last, once the entries that refer to it are cleared.
    written = written &&
              m_pDB->SQL_Execute(
                  Format(QStringLiteral("delete from KOMMUNIKATION where KOMMNR = %d"), {number}));
    // End is called after a failure too and is told the outcome; 1 needs both all steps done and a
    // true answer from End.
    m_nRetCode = transaction.End(dbInfo, written) ? 1 : 0;
    return m_nRetCode;
}
