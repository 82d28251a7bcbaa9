/*
 * Reads, inserts, changes and deletes single notes in TESNOTIZ, where TESNR (the address) and
 * NOTIZNR together form the key, and lists the notes of one address. Delete and Modify put their
 * text into m_szSQL through SetSQL and then hand it to WriteInTransaction. AddNew without a number
 * needs a wider transaction of its own, because the choice of the number and the insert must not
 * be separated. EndFollowUp goes through Modify, and ListLines takes the numbers from
 * ListForAdresse and calls Read for each.
 */
#include "history/IONotizen.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "WriteTransaction.h"

#include <sqlext.h>

namespace {
// As yyyyMMdd text this sorts after today's date, so the queries for due rows (VORLAGE <= today)
// pass over the note; ListTermine excludes the value by name.
const QString kFollowUpEnded = QStringLiteral("99991231");
} // namespace

QString CIONotizen::NumberGuard() {
    return QStringLiteral("ADRESSEN");
}

// The record is reset first, so the early returns leave a default note and not the caller's former
// content. Address 0 is refused without a query.
bool CIONotizen::Read(int32_t tesNr, int32_t notizNr, CNotiz* pRecord) {
    *pRecord = CNotiz();
    if (tesNr == 0)
        return false;
    if (!SetSQL(Format(QStringLiteral("SELECT TESNR, NOTIZNR, STUFE, PRIVAT, WVUSERNR, NOTIZ1, "
                                      "NOTIZ2, NOTIZ3, NOTIZ4, TAGDATUM, VORLAGE, WVENDE, "
                                      "CreateUser, ModifyUser, CreateDate, ModifyDate FROM "
                                      "TESNOTIZ WHERE tesNr = %d and notiznr = %d"),
                       {QString::number(tesNr), QString::number(notizNr)})))
        return false;
    CNotiz& r = *pRecord;
    // The columns are matched by position: a field added to the SELECT must be added here at the
    // same place.
    const int code =
        ReadRow({Column(&r.TESNR), Column(&r.NOTIZNR), Column(&r.STUFE), Column(&r.PRIVAT),
                 Column(&r.WVUSERNR), Column(&r.NOTIZ1, CNotiz::NOTIZ1Width),
                 Column(&r.NOTIZ2, CNotiz::NOTIZ2Width), Column(&r.NOTIZ3, CNotiz::NOTIZ3Width),
                 Column(&r.NOTIZ4, CNotiz::NOTIZ4Width), Column(&r.TAGDATUM, CNotiz::TAGDATUMWidth),
                 Column(&r.VORLAGE, CNotiz::VORLAGEWidth), Column(&r.WVENDE, CNotiz::WVENDEWidth),
                 Column(&r.CreateUser, CNotiz::CreateUserWidth),
                 Column(&r.ModifyUser, CNotiz::ModifyUserWidth),
                 Column(&r.CreateDate, CNotiz::CreateDateWidth),
                 Column(&r.ModifyDate, CNotiz::ModifyDateWidth)},
                QStringLiteral("CIONotizen::Read2"));
    return SQL_SUCCEEDED(code) && code != SQL_NO_DATA;
}

bool CIONotizen::AddNew(CNotiz* pRecord) {
    // A number set by the caller is kept, and the note is inserted under it without the guard.
    if (pRecord->NOTIZNR > 0)
        return Add(*pRecord, true);
    // The number is chosen and the note inserted in one transaction that first writes the
    // guard's DBINFO row: a second writer waits there and then sees this note's number.
    CWriteTransaction transaction(m_pDB);
    CIODBInfo dbInfo(m_pDB, NumberGuard());
    bool ok = transaction.Usable() && dbInfo.HoldKeyWriters(QStringLiteral("CIONotizen::Add"));
    QList<uint32_t> numbers;
    QList<int32_t> addresses;
    // Only SQL_NO_DATA, the end of a complete list, is accepted. A list cut short could miss the
    // highest number and yield one that is already taken.
    ok = ok && List1(Format(QStringLiteral("SELECT TESNR, NOTIZNR FROM TESNOTIZ WHERE TESNR = "
                                           "%d ORDER BY NOTIZNR"),
                            {QString::number(pRecord->TESNR)}),
                     &numbers, &addresses) == SQL_NO_DATA;
    // One above the highest number, so gaps are not refilled: 1, 2, 5 gives 6, and an address
    // without notes starts at 1. 0 stands for a failure before this point.
    const int32_t number = ok ? (numbers.isEmpty() ? 1 : int32_t(numbers.last()) + 1) : 0;
    ok = ok && number > 0;
    if (ok) {
        pRecord->NOTIZNR = number;
        ok = Add(*pRecord, true);
    }
    // The result of End, not ok, tells whether the note is stored, since ending the transaction
    // can fail too.
    const bool written = transaction.End(dbInfo, ok);
    // The number is taken back, or a second call with the same record would enter the branch for
    // given numbers above.
    if (!written && number > 0)
        pRecord->NOTIZNR = 0;
    m_nRetCode = written ? SQL_SUCCESS : SQL_ERROR;
    return written;
}

bool CIONotizen::Delete(const CNotiz& record) {
    CIODBInfo dbInfo(m_pDB, QString());
    return SetSQL(Format(QStringLiteral("delete from TESNOTIZ where tesnr = %d and notiznr = %d"),
                         {QString::number(record.TESNR), QString::number(record.NOTIZNR)})) &&
           WriteInTransaction(dbInfo, {m_szSQL});
}

// Writes each non-key column, CreateUser and CreateDate included, so the record should come from
// Read: a field left empty overwrites the stored value.
bool CIONotizen::Modify(const CNotiz& r) {
    const QString sql =
        Format(QStringLiteral("update TESNOTIZ set Stufe = %d, Privat = %d, "),
               {QString::number(r.STUFE), QString::number(r.PRIVAT)}) +
        Format(QStringLiteral("Notiz1 = '%s', Notiz2 = '%s', Notiz3 = '%s', Notiz4 = '%s', "),
               {m_pDB->Quote(r.NOTIZ1), m_pDB->Quote(r.NOTIZ2), m_pDB->Quote(r.NOTIZ3),
                m_pDB->Quote(r.NOTIZ4)}) +
        Format(QStringLiteral("Tagdatum = '%s', Vorlage = '%s', Wvusernr = %d, Wvende = '%s', "),
               {m_pDB->Quote(r.TAGDATUM), m_pDB->Quote(r.VORLAGE), QString::number(r.WVUSERNR),
                m_pDB->Quote(r.WVENDE)}) +
        Format(QStringLiteral("CreateUser = '%s', ModifyUser = '%s', CreateDate = '%s', "
                              "ModifyDate = '%s'"),
               {m_pDB->Quote(r.CreateUser), m_pDB->Quote(r.ModifyUser), m_pDB->Quote(r.CreateDate),
                m_pDB->Quote(r.ModifyDate)}) +
        Format(QStringLiteral(" where tesnr = %d and notiznr = %d"),
               {QString::number(r.TESNR), QString::number(r.NOTIZNR)});
    CIODBInfo dbInfo(m_pDB, QString());
    return SetSQL(sql) && WriteInTransaction(dbInfo, {m_szSQL});
}

// The caller's record is changed before the write and keeps the end date even if Modify fails.
bool CIONotizen::EndFollowUp(CNotiz* pRecord) {
    pRecord->VORLAGE = kFollowUpEnded;
    pRecord->WVENDE = kFollowUpEnded;
    return Modify(*pRecord);
}

int CIONotizen::ListForAdresse(int32_t tesNr, QList<uint32_t>* notizNrs) {
    QList<int32_t> addresses;
    return List1(Format(QStringLiteral("SELECT TESNR, NOTIZNR, TAGDATUM FROM TESNOTIZ WHERE "
                                       "tesnr = %d order by TAGDATUM, NOTIZNR"),
                        {QString::number(tesNr)}),
                 notizNrs, &addresses);
}

void CIONotizen::ListLines(int32_t tesNr, const CLogIn& login, QList<uint32_t>* notizNrs,
                           QStringList* lines, QList<bool>* marked) {
    lines->clear();
    marked->clear();
    // A list that was not read to its end is dropped whole, which leaves all three lists empty.
    if (ListForAdresse(tesNr, notizNrs) != SQL_NO_DATA)
        notizNrs->clear();
    for (uint32_t notizNr : std::as_const(*notizNrs)) {
        CNotiz note;
        // A note that cannot be read still adds a line and an unset mark, so the same index fits
        // all three lists.
        const bool read = Read(tesNr, int32_t(notizNr), &note);
        // TAGDATUM is "yyyyMMdd"; the line shows it day first.
        const QString& day = note.TAGDATUM;
        lines->append(QStringLiteral("%1.%2.%3 %4")
                          .arg(day.mid(6, 2), day.mid(4, 2), day.left(4), note.CreateUser));
        // Marked are private notes and those whose level lies below the user's.
        marked->append(read && (note.PRIVAT == 1 || note.STUFE < login.Stufe));
    }
}
