/*
 * Keeps the links between addresses in TESLINKS, where a row leads from address NR to address
 * LTESNR. CIOVerknuepfungen holds one link in its own members and passes LTESNR to its base class
 * as a suffix, since both numbers are needed to find a single link. CIOTesLinks does similar work
 * on CTesLink records handed in by the caller. Both replace a link by deleting and inserting
 * within one transaction, but the first deletes the pair in both directions and the second only in
 * the given one.
 */
#include "history/IOVerknuepfungen.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "WriteTransaction.h"
#include "core/BoundStatement.h"
#include "core/TableWrite.h"

#include <sqlext.h>

namespace {

// An empty lock mark is stored as one blank, as every lockable row holds it when free.
QString MarkText(const QString& text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

CIOVerknuepfungen::CIOVerknuepfungen(CLogIn* pLogIn, CExDatabase* pDB)
    // Without row locks an insert keeps the NR the caller set: a link chooses no number.
    : CTesCommonObj(QStringLiteral("TESLINKS"), pLogIn, pDB, NoRowLocks, NumberLimit) {
    // The columns are registered with the addresses of the members, so reading overwrites LTESNR
    // and KOMMENT and writing takes their current values. BuildStatements must come last, as it
    // works from the registered columns.
    AddColumn(QStringLiteral("LTESNR"), &LTESNR);
    AddColumn(QStringLiteral("KOMMENT"), &KOMMENT, KommentWidth);
    BuildStatements();
}

// A link may be stored from either side, so both directions are removed: with NR 5 and LTESNR 9
// the rows 5 to 9 and 9 to 5 both go.
bool CIOVerknuepfungen::DeleteLink() {
    CIODBInfo dbInfo(m_pDB, QString());
    return CTableWrite::Run(m_pDB, dbInfo,
                            {
                                QStringLiteral("DELETE FROM TESLINKS WHERE NR = %1 AND LTESNR = %2")
                                    .arg(QString::number(NR), QString::number(LTESNR)),
                                QStringLiteral("DELETE FROM TESLINKS WHERE LTESNR = %1 AND NR = %2")
                                    .arg(QString::number(NR), QString::number(LTESNR)),
                            });
}

// NR is left as it is: the object takes over target and comment but stays with its own address.
CIOVerknuepfungen& CIOVerknuepfungen::operator=(const CIOVerknuepfungen& other) {
    LTESNR = other.LTESNR;
    KOMMENT = other.KOMMENT;
    return *this;
}

// The two members act independently. To remove each link of address 5, both must be 5; with NR 5
// and LTESNR 9 the rows leading from 5 and those leading to 9 would go.
bool CIOVerknuepfungen::DeleteAll() {
    if (!m_pDB)
        return false;
    return m_pDB->SQL_Execute(QStringLiteral("DELETE FROM TESLINKS WHERE NR = %1 OR LTESNR = %2")
                                  .arg(QString::number(NR), QString::number(LTESNR)));
}

bool CIOVerknuepfungen::Save() {
    // The delete and the insert end together: a refused insert rolls the delete back.
    CWriteTransaction transaction(m_pDB);
    bool ok = transaction.Usable() && DeleteLink();
    // Add is expected to return the NR the caller set; any other value counts as a refused insert
    // and makes the transaction undo the delete.
    ok = ok && Add(false) == NR;
    CIODBInfo dbInfo(m_pDB, QString());
    return transaction.End(dbInfo, ok);
}

// Loads the row into the members of this object, so a caller that still needs their values must
// save them first, as ListCandidates does.
int CIOVerknuepfungen::ReadLink(int32_t address, int32_t linked) {
    SetSelectSuffix(QStringLiteral("AND LTESNR = %1").arg(QString::number(linked)));
    return ReadByKey(address);
}

int CIOVerknuepfungen::ModifyLink() {
    // Without the suffix the update would be limited by NR alone and reach the other links of the
    // address. It is removed afterwards so that a later Modify does not inherit this LTESNR.
    SetUpdateSuffix(QStringLiteral("AND LTESNR = %1").arg(QString::number(LTESNR)));
    const int result = Modify();
    SetUpdateSuffix(QString());
    return result;
}

// With linked set, lists the addresses that tesNr links to and ignores the name; a link stored
// only from the other side does not appear. Otherwise it lists addresses of the same NAME that
// could still be linked. On false the list may hold the rows read before a failure.
bool CIOVerknuepfungen::ListCandidates(int32_t tesNr, const QString& name, bool linked,
                                       QList<Candidate>* candidates) {
    candidates->clear();
    const QString number = QString::number(tesNr);
    const QString columns =
        QStringLiteral("SELECT DISTINCT TESNR, FIRMA, NAME, VORNAME, LANDKENNUNG, PLZ, ORT, "
                       "ADRESSE, STRASSE FROM ADRESSEN");
    QString sql;
    if (linked) {
        sql = columns + QStringLiteral(", TESLINKS WHERE (NR = %1 AND TESNR = LTESNR)").arg(number);
    } else {
        const QString cleanName = CleanText(name);
        // Without a name there is nothing to search for; the list stays empty and the result is
        // false.
        if (cleanName.isEmpty())
            return false;
        // Leaves out the address itself and those already linked in either direction, so the same
        // pair is not offered twice.
        sql = columns +
              QStringLiteral(" WHERE NAME = %1 AND (TESNR <> %2 AND TESNR NOT IN (SELECT LTESNR "
                             "FROM TESLINKS WHERE NR = %2) AND TESNR NOT IN (SELECT NR FROM "
                             "TESLINKS WHERE LTESNR = %2))")
                  .arg(m_pDB->Literal(cleanName), number);
    }
    const QString visible = m_pLogIn ? StripBlanked(m_pLogIn->DefaultWhere) : QString();
    if (!visible.isEmpty())
        sql += QStringLiteral(" AND ") + visible;
    sql += QStringLiteral(" ORDER BY FIRMA, NAME, VORNAME");

    // The statement is closed before the comments are read.
    CBoundStatement statement(m_pDB);
    SQLRETURN rc = statement.Execute(sql, QStringLiteral("CIOVerknuepfungen::ListCandidates"));
    if (!SQL_SUCCEEDED(rc))
        return false;
    int32_t nr = 0;
    QString firma, nachname, vorname, lk, plz, ort, adresse, strasse;
    // Bound in the order of the SELECT list, which is not the order in which the line shows the
    // values.
    statement.BindInt(&nr);
    statement.BindText(&firma, 40);
    statement.BindText(&nachname, 40);
    statement.BindText(&vorname, 40);
    statement.BindText(&lk, 3);
    statement.BindText(&plz, 16);
    statement.BindText(&ort, 40);
    statement.BindText(&adresse, 18);
    statement.BindText(&strasse, 55);
    while ((rc = statement.Fetch()) == SQL_SUCCESS) {
        Candidate c;
        c.tesNr = nr;
        firma = StripBlanked(firma);
        QString line = QStringLiteral("%1, %2, %3, %4, %5 %6")
                           .arg(firma, StripBlanked(nachname), StripBlanked(vorname),
                                StripBlanked(lk), StripBlanked(plz), StripBlanked(ort));
        // Without a firm the line begins with its name.
        if (line.startsWith(QLatin1Char(',')))
            line.remove(0, 2);
        // With an empty firm the text starts as ", Muster, Eva"; removing two characters leaves
        // "Muster, Eva".
        c.line = line;
        c.columns = {StripBlanked(adresse), firma,
                     StripBlanked(nachname) + QStringLiteral(", ") + StripBlanked(vorname),
                     StripBlanked(strasse),
                     StripBlanked(lk) + QLatin1Char(' ') + StripBlanked(plz) + QLatin1Char(' ') +
                         StripBlanked(ort)};
        candidates->append(c);
    }
    statement.Close();
    const bool complete = rc == SQL_NO_DATA || SQL_SUCCEEDED(rc);

    // The comment of the link from the address, as stored; empty for an unlinked candidate.
    const int32_t keepNr = NR;
    // ReadLink below writes into the members, so the link held by this object is saved here and
    // put back after the loop.
    const int32_t keepLTesNr = LTESNR;
    const QString keepKomment = KOMMENT;
    for (Candidate& c : *candidates) {
        KOMMENT.clear();
        if (ReadLink(tesNr, c.tesNr) == 1)
            c.komment = KOMMENT;
    }
    NR = keepNr;
    LTESNR = keepLTesNr;
    KOMMENT = keepKomment;
    return complete;
}

CIOTesLinks::CIOTesLinks(CExDatabase* pDB) : CIOLookupTable(pDB, QStringLiteral("TESLINKS")) {}

int CIOTesLinks::List(int32_t address, QList<uint32_t>* linked) {
    linked->clear();
    if (!SetSQL(QStringLiteral("select LTESNR from TESLINKS WHERE NR = %1 order by LTESNR")
                    .arg(QString::number(address))) ||
        !SQL_SUCCEEDED(Execute(QStringLiteral("CIOTesLinks::List"))))
        return m_nRetCode;
    // Receives LTESNR for each fetched row and is copied to the list before the next fetch.
    int32_t number = 0;
    Bind({Column(&number)});
    while (FetchInto() == SQL_SUCCESS)
        linked->append(uint32_t(number));
    // Kept before DropStatement, so that the caller gets the code that ended the fetch and not one
    // from closing the statement.
    const int result = m_nRetCode;
    DropStatement();
    return result;
}

int CIOTesLinks::Read(int32_t address, int32_t linked, CTesLink* r) {
    *r = CTesLink();
    if (address == 0 || linked == 0)
        return 0;
    if (!SetSQL(QStringLiteral("select NR, LTESNR, KOMMENT, CreateUser, CreateDate, ModifyUser, "
                               "ModifyDate, INUSE, SEMAPHORE from TESLINKS where NR = %1 AND "
                               "LTESNR = %2")
                    .arg(QString::number(address), QString::number(linked))))
        return SQL_ERROR;
    const int rc = ReadRow(
        {Column(&r->NR), Column(&r->LTESNR), Column(&r->KOMMENT, CTesLink::KOMMENTWidth),
         Column(&r->CreateUser, CTesLink::CreateUserWidth),
         Column(&r->CreateDate, CTesLink::CreateDateWidth),
         Column(&r->ModifyUser, CTesLink::ModifyUserWidth),
         Column(&r->ModifyDate, CTesLink::ModifyDateWidth), Column(&r->INUSE, CTesLink::INUSEWidth),
         Column(&r->SEMAPHORE, CTesLink::SEMAPHOREWidth)},
        QStringLiteral("CIOTesLinks::Read"));
    // A row read with a warning counts as read, so callers need to compare with SQL_SUCCESS only.
    return rc == SQL_SUCCESS_WITH_INFO ? SQL_SUCCESS : rc;
}

// Returns 0 when the row is written and -1 otherwise. The record is stored as given, so the caller
// has to fill in users and dates.
int CIOTesLinks::Add(const CTesLink& r) {
    if (!m_pDB)
        return -1;
    const QString sql =
        QStringLiteral("insert into TESLINKS (NR, LTESNR, KOMMENT, CreateUser, CreateDate, "
                       "ModifyUser, ModifyDate, INUSE, SEMAPHORE) values (") +
        Format(QStringLiteral("%d , %d, '%s', '%s', '%s', '%s', '%s', '%s', '%s')"),
               {QString::number(r.NR), QString::number(r.LTESNR), m_pDB->Quote(r.KOMMENT),
                m_pDB->Quote(r.CreateUser), m_pDB->Quote(r.CreateDate), m_pDB->Quote(r.ModifyUser),
                m_pDB->Quote(r.ModifyDate), m_pDB->Quote(MarkText(r.INUSE)),
                m_pDB->Quote(MarkText(r.SEMAPHORE))});
    if (!SetSQL(sql))
        return -1;
    CIODBInfo dbInfo(m_pDB, QString());
    return WriteInTransaction(dbInfo, {m_szSQL}) ? 0 : -1;
}

// Removes only the row from NR to LTESNR; a row for the opposite direction stays, unlike in
// CIOVerknuepfungen::DeleteLink.
bool CIOTesLinks::DeletePair(const CTesLink& record) {
    if (!m_pDB)
        return false;
    CIODBInfo dbInfo(m_pDB, QString());
    return WriteInTransaction(
        dbInfo, {QStringLiteral("delete from TESLINKS where Nr = %1 and LTESNR = %2")
                     .arg(QString::number(record.NR), QString::number(record.LTESNR))});
}

int CIOTesLinks::Save(const CTesLink& record) {
    if (!m_pDB)
        return -1;
    // Both writes join this transaction: the former row goes only with the new one in place.
    CWriteTransaction transaction(m_pDB);
    // The order matters: the insert is tried only after the delete has succeeded, and a failure of
    // either is passed to End as false.
    const bool written = transaction.Usable() && DeletePair(record) && AddNew(record) == 0;
    CIODBInfo dbInfo(m_pDB, QString());
    return transaction.End(dbInfo, written) ? 0 : -1;
}
