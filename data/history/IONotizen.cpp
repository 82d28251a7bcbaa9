/*
 * Creates, inserts and deletes notes of addresses in TESNOTIZ and composes their tooltip text.
 * AddText and AddTextNote turn plain text into a CNotiz record and give it to AddNew, while Add
 * inserts a finished record as it stands. MaxNotizNr finds the highest number of an address
 * through List1.
 */
#include "history/IONotizen.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "WriteTransaction.h"

#include <QDate>
#include <sqlext.h>

namespace {
// Stands in VORLAGE and WVENDE for a note without follow-up; as yyyyMMdd text it sorts after the
// dates in normal use.
const QString kNoFollowUp = QStringLiteral("99991231");
constexpr int kPiece = CNotiz::NOTIZ1Width;
} // namespace

CIONotizen::CIONotizen(CExDatabase* pDB) : CIOLookupTable(pDB, QString()) {}

bool CIONotizen::DeleteAdresse(int32_t tesNr) {
    if (!m_pDB)
        return false;
    CIODBInfo dbInfo(m_pDB, QString());
    return WriteInTransaction(
        dbInfo, {QStringLiteral("delete from TESNOTIZ where TESNR = ") + QString::number(tesNr)});
}

// The limit counts the audit text and the two line breaks as well. A whole of 450 characters stays
// as it is; one of 451 is cut to 450 and gets the three dots on top.
QString CIONotizen::WithNoteText(const QString& created, const QString& text) {
    constexpr qsizetype kTooltipLength = 450;
    const QString whole = created + QStringLiteral("\n\n") + text;
    return whole.size() > kTooltipLength ? whole.left(kTooltipLength) + QStringLiteral("...")
                                         : whole;
}

// The four parts are joined without a separator because AddTextNote splits by length alone, even
// inside a word.
QString CIONotizen::CreatedText(const CNotiz& r) const {
    return WithNoteText(
        CIOLookupTable::CreatedText(r.CreateUser, r.CreateDate, r.ModifyUser, r.ModifyDate),
        StripBlanked(r.NOTIZ1) + StripBlanked(r.NOTIZ2) + StripBlanked(r.NOTIZ3) +
            StripBlanked(r.NOTIZ4));
}

bool CIONotizen::AddText(int32_t tesNr, const CLogIn* pLogIn, const QString& text) {
    return AddTextNote(tesNr, pLogIn, text, 0, QString());
}

bool CIONotizen::AddTextNote(int32_t tesNr, const CLogIn* pLogIn, const QString& text,
                             int32_t wvUserNr, const QString& vorlage) {
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString now = Now();

    CNotiz note;
    note.TESNR = tesNr;
    note.NOTIZNR = 0;
    // Four pieces of 250 characters; anything past the 1000th character is dropped.
    note.NOTIZ1 = text.mid(0, kPiece);
    // Past the end of the text mid gives an empty string: 600 characters fill the parts with 250,
    // 250, 100 and 0.
    note.NOTIZ2 = text.mid(kPiece, kPiece);
    note.NOTIZ3 = text.mid(2 * kPiece, kPiece);
    note.NOTIZ4 = text.mid(3 * kPiece, kPiece);
    note.TAGDATUM = today;
    note.CreateUser = note.ModifyUser = pLogIn ? pLogIn->GetVollerName() : QString();
    note.CreateDate = note.ModifyDate = now;
    note.PRIVAT = 0;
    note.STUFE = 5;
    note.WVUSERNR = wvUserNr;
    note.WVENDE = kNoFollowUp;
    // With neither date nor user there is no follow-up; with both, and a date of the right length,
    // the date is taken. Everything else falls to today, for example user 7 with an empty
    // `vorlage`. Only the length is tested, not whether the text is a real date.
    if (vorlage.isEmpty() && wvUserNr == 0)
        note.VORLAGE = kNoFollowUp;
    else if (!vorlage.isEmpty() && wvUserNr != 0 && vorlage.size() == CNotiz::VORLAGEWidth)
        note.VORLAGE = vorlage;
    else
        note.VORLAGE = today;
    return AddNew(&note);
}

bool CIONotizen::Add(const CNotiz& r, bool ownTransaction) {
    // The INSERT names no columns, so the sixteen values must stand exactly in the table's column
    // order; note that both users come before both dates.
    const QString sql = Format(QStringLiteral("insert into tesnotiz values(%d, %d, %d, %d, "),
                               {QString::number(r.TESNR), QString::number(r.NOTIZNR),
                                QString::number(r.STUFE), QString::number(r.PRIVAT)}) +
                        Format(QStringLiteral("'%s', '%s', '%s', '%s', "),
                               {m_pDB->Quote(r.NOTIZ1), m_pDB->Quote(r.NOTIZ2),
                                m_pDB->Quote(r.NOTIZ3), m_pDB->Quote(r.NOTIZ4)}) +
                        Format(QStringLiteral("'%s', '%s', %d, '%s', "),
                               {m_pDB->Quote(r.TAGDATUM), m_pDB->Quote(r.VORLAGE),
                                QString::number(r.WVUSERNR), m_pDB->Quote(r.WVENDE)}) +
                        Format(QStringLiteral("'%s', '%s', '%s', '%s')"),
                               {m_pDB->Quote(r.CreateUser), m_pDB->Quote(r.ModifyUser),
                                m_pDB->Quote(r.CreateDate), m_pDB->Quote(r.ModifyDate)});
    if (!SetSQL(sql)) {
        m_nRetCode = SQL_ERROR;
        return false;
    }
    // Here commit or rollback is left to the caller.
    if (!ownTransaction) {
        const bool inserted = m_pDB->SQL_Execute(m_szSQL);
        m_nRetCode = inserted ? SQL_SUCCESS : SQL_ERROR;
        return inserted;
    }
    // A failed insert is not committed: on some servers it has aborted the transaction.
    CWriteTransaction transaction(m_pDB);
    // Without a usable transaction the insert is not tried. End is called in either case and gets
    // the outcome, and its answer, not that of the insert, decides the result.
    const bool inserted = transaction.Usable() && m_pDB->SQL_Execute(m_szSQL);
    CIODBInfo dbInfo(m_pDB, QString());
    const bool written = transaction.End(dbInfo, inserted);
    m_nRetCode = written ? SQL_SUCCESS : SQL_ERROR;
    return written;
}

// The rows come sorted by number, so the last one is the highest.
int32_t CIONotizen::MaxNotizNr(int32_t tesNr) {
    QList<uint32_t> numbers;
    QList<int32_t> addresses;
    List1(Format(QStringLiteral("SELECT TESNR, NOTIZNR FROM TESNOTIZ WHERE TESNR = %d ORDER BY "
                                "NOTIZNR"),
                 {QString::number(tesNr)}),
          &numbers, &addresses);
    return numbers.isEmpty() ? 0 : int32_t(numbers.last());
}

int CIONotizen::List1(const QString& sql, QList<uint32_t>* notizNrs, QList<int32_t>* tesNrs) {
    // The two columns are read by position as address and note number, so a statement with another
    // column list must not get through. The comparison is case-sensitive.
    if (!sql.startsWith(QLatin1String("SELECT TESNR, NOTIZNR")))
        return 0;
    return ListNumberPairs(sql, QStringLiteral("CIONotizen::List1"), tesNrs, notizNrs);
}
