/*
 * Reads, writes and lists the TESDOKS rows, which are identified by address and document number.
 * Statements are composed as text, stored through SetSQL in m_szSQL and then either executed for
 * reading or passed to a transaction for writing. AddNew chooses a free number under the same
 * guard as the notes and leaves the insert to Add; EndFollowUp likewise relies on Modify. The two
 * listings with a time order bind local variables, collect all rows and sort them in memory,
 * because the stored time texts cannot be ordered by the database.
 */
#include "history/IODokumente.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "WriteTransaction.h"
#include "history/IONotizen.h"

#include <QDateTime>
#include <algorithm>
#include <sqlext.h>

namespace {

const QString kNoDocumentFollowUp = QStringLiteral("99991231");

// The audit texts are "dd.MM.yyyy HH:mm:ss", day first, so their text order is no time order;
// rows are ordered by the time they name. A text that names none sorts first.
QDateTime DocumentTime(const QString& text) {
    const QDateTime time =
        QDateTime::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    // Unreadable texts all get the same time, so among them the document number decides the order
    // in both listings.
    return time.isValid() ? time : QDateTime::fromMSecsSinceEpoch(0);
}

} // namespace

CIODokumente::CIODokumente(CExDatabase* pDB) : CIOLookupTable(pDB, QString()) {}

QString CIODokumente::CreatedText(const CDokument& r) const {
    // The qualified name reaches the base's version with four texts, which the method of the same
    // name here hides.
    return CIONotizen::WithNoteText(
        CIOLookupTable::CreatedText(r.CreateUser, r.CreateDate, r.ModifyUser, r.ModifyDate),
        StripBlanked(r.NOTIZ));
}

bool CIODokumente::Read(int32_t tesNr, int32_t dokNr, CDokument* pRecord) {
    *pRecord = CDokument();
    if (tesNr == 0)
        return false;
    if (!SetSQL(Format(QStringLiteral("SELECT TESNR, DOKNR, STUFE, PRIVAT, WVUSERNR, NOTIZ, PATH, "
                                      "FILENAME, VORLAGE, CreateUser, ModifyUser, CreateDate, "
                                      "ModifyDate FROM TESDOKS WHERE tesNr = %d and doknr = %d"),
                       {QString::number(tesNr), QString::number(dokNr)})))
        return false;
    CDokument& r = *pRecord;
    // The targets are matched to the columns by position, so this list must keep the order of the
    // SELECT above.
    const int code = ReadRow(
        {Column(&r.TESNR), Column(&r.DOKNR), Column(&r.STUFE), Column(&r.PRIVAT),
         Column(&r.WVUSERNR), Column(&r.NOTIZ, CDokument::NOTIZWidth),
         Column(&r.PATH, CDokument::PATHWidth), Column(&r.FILENAME, CDokument::FILENAMEWidth),
         Column(&r.VORLAGE, CDokument::VORLAGEWidth),
         Column(&r.CreateUser, CDokument::CreateUserWidth),
         Column(&r.ModifyUser, CDokument::ModifyUserWidth),
         Column(&r.CreateDate, CDokument::CreateDateWidth),
         Column(&r.ModifyDate, CDokument::ModifyDateWidth)},
        QStringLiteral("CIODokumente::Read2"));
    return SQL_SUCCEEDED(code) && code != SQL_NO_DATA;
}

bool CIODokumente::AddNew(CDokument* pRecord) {
    // A number set by the caller is kept as it is; neither the guard nor the search for the
    // highest number is used then.
    if (pRecord->DOKNR > 0)
        return Add(*pRecord, true);
    // As for notes: the number is chosen and the row inserted in one transaction that first
    // writes the guard's DBINFO row, so a second writer waits and then sees this number.
    CWriteTransaction transaction(m_pDB);
    CIODBInfo dbInfo(m_pDB, CIONotizen::NumberGuard());
    // The guard must be held before the numbers are read. Otherwise two writers could both read 5
    // as the highest number and both insert 6.
    bool ok = transaction.Usable() && dbInfo.HoldKeyWriters(QStringLiteral("CIODokumente::Add"));
    QList<uint32_t> numbers;
    QList<int32_t> addresses;
    // Only SQL_NO_DATA proves that the list was read to its end. After a broken read the last
    // number collected might not be the highest, and its successor could already be in use.
    ok = ok && List1(Format(QStringLiteral("SELECT TESNR, DOKNR FROM TESDOKS WHERE TESNR = %d "
                                           "ORDER BY DOKNR"),
                            {QString::number(pRecord->TESNR)}),
                     &numbers, &addresses) == SQL_NO_DATA;
    // Numbers 1, 2 and 5 give 6, as gaps are not filled; an address without documents starts at 1.
    // After a failure the number is 0, which stops the insert below.
    const int32_t number = ok ? (numbers.isEmpty() ? 1 : int32_t(numbers.last()) + 1) : 0;
    ok = ok && number > 0;
    if (ok) {
        pRecord->DOKNR = number;
        // The transaction opened above is still active, so this insert becomes part of it and ends
        // with it.
        ok = Add(*pRecord, true);
    }
    const bool written = transaction.End(dbInfo, ok);
    // The record gets its 0 back when nothing was written. If it kept the number, another AddNew
    // would take the branch for given numbers and skip the guard.
    if (!written && number > 0)
        pRecord->DOKNR = 0;
    // Set last, because listing the numbers and the insert have left their own codes in
    // m_nRetCode.
    m_nRetCode = written ? SQL_SUCCESS : SQL_ERROR;
    return written;
}

bool CIODokumente::Add(const CDokument& r, bool ownTransaction) {
    // The column list and the value pieces must stay in step: wvusernr comes after vorlage here,
    // unlike in the SELECT of Read.
    const QString sql =
        Format(QStringLiteral("insert into TESDOKS (tesnr, doknr, stufe, privat, notiz, path, "
                              "filename, vorlage, wvusernr, createuser, modifyuser, createdate, "
                              "modifydate) values(%d, %d, %d, %d, "),
               {QString::number(r.TESNR), QString::number(r.DOKNR), QString::number(r.STUFE),
                QString::number(r.PRIVAT)}) +
        Format(QStringLiteral("'%s', '%s', '%s', "),
               {m_pDB->Quote(r.NOTIZ), m_pDB->Quote(r.PATH), m_pDB->Quote(r.FILENAME)}) +
        Format(QStringLiteral("'%s', %d, "),
               {m_pDB->Quote(r.VORLAGE), QString::number(r.WVUSERNR)}) +
        Format(QStringLiteral("'%s', '%s', '%s', '%s')"),
               {m_pDB->Quote(r.CreateUser), m_pDB->Quote(r.ModifyUser), m_pDB->Quote(r.CreateDate),
                m_pDB->Quote(r.ModifyDate)});
    if (!SetSQL(sql)) {
        m_nRetCode = SQL_ERROR;
        return false;
    }
    // Run directly on the connection, the insert leaves commit and rollback to the caller.
    if (!ownTransaction) {
        const bool inserted = m_pDB->SQL_Execute(m_szSQL);
        m_nRetCode = inserted ? SQL_SUCCESS : SQL_ERROR;
        return inserted;
    }
    CIODBInfo dbInfo(m_pDB, QString());
    const bool written = WriteInTransaction(dbInfo, {m_szSQL});
    m_nRetCode = written ? SQL_SUCCESS : SQL_ERROR;
    return written;
}

bool CIODokumente::Delete(const CDokument& record) {
    CIODBInfo dbInfo(m_pDB, QString());
    // A statement that SetSQL refuses is not executed, as the && stops before the transaction.
    return SetSQL(Format(QStringLiteral("delete from TESDOKS where tesnr = %d and doknr = %d"),
                         {QString::number(record.TESNR), QString::number(record.DOKNR)})) &&
           WriteInTransaction(dbInfo, {m_szSQL});
}

// Writes every column except the key, the creation user and date included, so the record should
// have been read completely before; fields left empty would overwrite the stored ones. TESNR and
// DOKNR only select the row, so a document cannot be moved to another address this way.
bool CIODokumente::Modify(const CDokument& r) {
    const QString sql =
        Format(QStringLiteral("update TESDOKS set Stufe = %d, Privat = %d, "),
               {QString::number(r.STUFE), QString::number(r.PRIVAT)}) +
        Format(QStringLiteral("Notiz = '%s', PATH = '%s', FILENAME = '%s', "),
               {m_pDB->Quote(r.NOTIZ), m_pDB->Quote(r.PATH), m_pDB->Quote(r.FILENAME)}) +
        Format(QStringLiteral("Vorlage = '%s', Wvusernr = %d, "),
               {m_pDB->Quote(r.VORLAGE), QString::number(r.WVUSERNR)}) +
        Format(QStringLiteral("CreateUser = '%s', ModifyUser = '%s', CreateDate = '%s', "
                              "ModifyDate = '%s'"),
               {m_pDB->Quote(r.CreateUser), m_pDB->Quote(r.ModifyUser), m_pDB->Quote(r.CreateDate),
                m_pDB->Quote(r.ModifyDate)}) +
        Format(QStringLiteral(" where tesnr = %d and doknr = %d"),
               {QString::number(r.TESNR), QString::number(r.DOKNR)});
    CIODBInfo dbInfo(m_pDB, QString());
    return SetSQL(sql) && WriteInTransaction(dbInfo, {m_szSQL});
}

bool CIODokumente::EndFollowUp(CDokument* pRecord) {
    // The record keeps the new value even when Modify fails.
    pRecord->VORLAGE = kNoDocumentFollowUp;
    return Modify(*pRecord);
}

int32_t CIODokumente::MaxDokNr(int32_t tesNr) {
    int32_t highest = 0;
    // The descending order puts the highest number into the first row, the one fetched. A failed
    // read gives 0 too. No guard is held, so another writer may add a higher number right
    // afterwards.
    const bool read = m_pDB->SQL_FetchLong(
        Format(QStringLiteral("SELECT DOKNR FROM TESDOKS WHERE tesnr = %d order by DOKNR DESC"),
               {QString::number(tesNr)}),
        &highest);
    return read && highest >= 1 ? highest : 0;
}

int CIODokumente::List1(const QString& sql, QList<uint32_t>* dokNrs, QList<int32_t>* tesNrs) {
    // The comparison is case-sensitive and fixes the column order: the first column fills tesNrs,
    // the second dokNrs, although the parameters stand the other way round.
    if (!sql.startsWith(QLatin1String("SELECT TESNR, DOKNR")))
        return 0;
    return ListNumberPairs(sql, QString(), tesNrs, dokNrs);
}

int CIODokumente::ListForAdresse(int32_t tesNr, QList<uint32_t>* dokNrs) {
    dokNrs->clear();
    if (!SetSQL(Format(QStringLiteral("SELECT DOKNR, CREATEDATE FROM TESDOKS WHERE tesnr = %d"),
                       {QString::number(tesNr)})) ||
        !SQL_SUCCEEDED(Execute(QStringLiteral("CIODokumente::ListForAdresse"))))
        return m_nRetCode;
    int32_t dokNr = 0;
    QString created;
    // Each fetch overwrites these two variables, so the loop must copy them into rows before the
    // next one.
    Bind({Column(&dokNr), Column(&created, CDokument::CreateDateWidth)});
    QList<std::pair<QDateTime, int32_t>> rows;
    while (FetchInto() == SQL_SUCCESS)
        rows.append({DocumentTime(created), dokNr});
    // Kept before the statement is dropped, so that the caller gets the code of the last fetch.
    const int result = m_nRetCode;
    DropStatement();
    // Pairs compare by time first, then by document number, so equal times come in ascending
    // number order.
    std::sort(rows.begin(), rows.end());
    for (const auto& row : std::as_const(rows))
        dokNrs->append(uint32_t(row.second));
    return result;
}

void CIODokumente::QDListBericht(const CLogIn& login, int32_t tesNr, QStringList* entries) {
    entries->clear();
    const bool admin = login.Admin == 1;
    // A user with Stufe 3 gets documents of STUFE 3 and above. Anyone but an administrator is also
    // limited to rows whose WVUSERNR is his own number or 0. The brackets around the OR keep the
    // conditions joined by AND valid for both cases.
    QString condition =
        admin ? Format(QStringLiteral("TESDOKS.STUFE >= %d"), {QString::number(login.Stufe)})
              : Format(QStringLiteral("TESDOKS.STUFE >= %d AND (TESDOKS.WVUSERNR = %d OR "
                                      "TESDOKS.WVUSERNR = 0)"),
                       {QString::number(login.Stufe), QString::number(login.UserNr)});
    const QString visible = StripBlanked(login.DefaultWhere);
    // The user's general filter is a condition on ADRESSEN, so it is applied in a subselect of
    // address numbers instead of to TESDOKS itself.
    if (!visible.isEmpty())
        condition += QStringLiteral(" AND TESDOKS.tesnr in (select tesnr from ADRESSEN where ") +
                     visible + QLatin1Char(')');
    if (!SetSQL(Format(QStringLiteral("SELECT DOKNR, ModifyUser, ModifyDate, NOTIZ, PATH, "
                                      "FILENAME, PRIVAT, CreateUser FROM TESDOKS WHERE "
                                      "TESDOKS.TESNR = %d AND %s"),
                       {QString::number(tesNr), condition})) ||
        !SQL_SUCCEEDED(Execute(QStringLiteral("CIODokumente::QDListBericht"))))
        return;
    CDokument r;
    Bind({Column(&r.DOKNR), Column(&r.ModifyUser, CDokument::ModifyUserWidth),
          Column(&r.ModifyDate, CDokument::ModifyDateWidth),
          Column(&r.NOTIZ, CDokument::NOTIZWidth), Column(&r.PATH, CDokument::PATHWidth),
          Column(&r.FILENAME, CDokument::FILENAMEWidth), Column(&r.PRIVAT),
          Column(&r.CreateUser, CDokument::CreateUserWidth)});
    struct Entry {
        QDateTime changed;
        int32_t dokNr;
        QString text;
    };
    QList<Entry> rows;
    const QString user = login.GetVollerName();
    const QString locked = Message(2);
    while (FetchInto() == SQL_SUCCESS) {
        // The creator is recognised by his full name as stored in CreateUser, not by a user
        // number. A PRIVAT value other than 0 and 1 yields the locked text for everyone.
        const bool readable = r.PRIVAT == 0 || (r.PRIVAT == 1 && (admin || user == r.CreateUser));
        // PATH and FILENAME are joined without a separator, so PATH has to end with its own. A
        // locked entry still shows time and user of the change.
        const QString text =
            readable ? Format(QStringLiteral("%s %s\n%s%s\n%s"),
                              {r.ModifyDate, r.ModifyUser, r.PATH, r.FILENAME, r.NOTIZ})
                     : Format(QStringLiteral("%s %s\n%s"), {r.ModifyDate, r.ModifyUser, locked});
        rows.append({DocumentTime(r.ModifyDate), r.DOKNR, text});
    }
    DropStatement();
    // The latest change first; equal times by the higher number.
    std::sort(rows.begin(), rows.end(), [](const Entry& a, const Entry& b) {
        return a.changed != b.changed ? a.changed > b.changed : a.dokNr > b.dokNr;
    });
    for (const Entry& row : std::as_const(rows))
        entries->append(row.text);
}
