/*
 * Keeps the user groups in table ADMINGRUPPE: reads one row, lists them all, and adds, changes or
 * deletes rows. A new group starts in MakeNew, which only fills the record; Add then picks its
 * number and stores it. Modify, Delete and an Add with a new number go ahead only if the table
 * lock check passes for the record's ModifyUser, so Lock comes before them and Unlock after. The
 * calls share m_nRetCode, which holds a database code after Read and List but 1 or 0 after Modify
 * and Delete.
 */
#include "admin/AdminGruppen.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TextTable.h"
#include "WriteTransaction.h"
#include "admin/AdminNotes.h"
#include "core/BoundStatement.h"
#include "core/DbmsDialect.h"
#include "core/TableWrite.h"

#include <sqlext.h>

namespace {

// Locking and the checks before a write both go by this name, so they must keep using the same
// one.
const QString kGroupTable = QStringLiteral("ADMINGRUPPE");

} // namespace

// The holder has to match the ModifyUser of the record written later; for a record from MakeNew
// that is the login's GetVollerName().
int CAdminGruppen::Lock(const QString& holder) {
    m_nRetCode = CIODBInfo::LockFor(m_pDB, kGroupTable, holder);
    return m_nRetCode;
}

int CAdminGruppen::Unlock(const QString& holder) {
    m_nRetCode = CIODBInfo::UnlockFor(m_pDB, kGroupTable, holder);
    return m_nRetCode;
}

// The record is cleared first, so a failed query leaves defaults and not the values of a group
// read earlier.
int CAdminGruppen::Read(int groupNr, CAdminGruppe* pGroup) {
    pGroup->Clear();
    m_szSQL = QStringLiteral("select GRUPPENR, GRUPPEBEZ, FUNKTIONEN, FELDER, MENUEANZEIGE, "
                             "CHECK1, CreateUser, ModifyUser, CreateDate, ModifyDate from "
                             "AdminGruppe where GRUPPENR = %1")
                  .arg(QString::number(groupNr));
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CAdminGruppen::Read"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    // The bind calls carry no column number: their order must follow the select list, where
    // MENUEANZEIGE stands between FELDER and CHECK1.
    statement.BindInt(&pGroup->GRUPPENR);
    statement.BindText(&pGroup->GruppeBez, CAdminGruppe::GruppeBezWidth);
    statement.BindText(&pGroup->Funktionen, CAdminGruppe::FunktionenWidth);
    statement.BindText(&pGroup->Felder, CAdminGruppe::FelderWidth);
    statement.BindInt(&pGroup->MENUEANZEIGE);
    statement.BindText(&pGroup->Check1, CAdminGruppe::Check1Width);
    statement.BindText(&pGroup->CreateUser, CAdminGruppe::CreateUserWidth);
    statement.BindText(&pGroup->ModifyUser, CAdminGruppe::ModifyUserWidth);
    statement.BindText(&pGroup->CreateDate, CAdminGruppe::CreateDateWidth);
    statement.BindText(&pGroup->ModifyDate, CAdminGruppe::ModifyDateWidth);
    m_nRetCode = statement.Fetch();
    return m_nRetCode;
}

// Fills two parallel lists, the name at an index belonging to the number at the same index.
// SQL_NO_DATA means all rows were read; after any other code the lists may be empty or partial.
int CAdminGruppen::List(QList<uint32_t>* numbers, QStringList* names) {
    numbers->clear();
    names->clear();
    m_szSQL = QStringLiteral("select GRUPPENR, GRUPPEBEZ from ADMINGRUPPE order by ") +
              CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("GRUPPEBEZ"));
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CAdminGruppen::List"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    int32_t number = 0;
    QString name;
    statement.BindInt(&number);
    statement.BindText(&name, CAdminGruppe::GruppeBezWidth);
    // A row whose name arrives cut (a warning) still belongs in the list.
    while (SQL_SUCCEEDED(m_nRetCode = statement.Fetch())) {
        numbers->append(uint32_t(number));
        names->append(name);
    }
    return m_nRetCode;
}

// Returns the group's number, 0 if the lock check fails or there is no usable number, and -1 if
// the write fails. Without newNumber the record's own GRUPPENR is used and the lock is not
// checked.
int CAdminGruppen::Add(CAdminGruppe* pGroup, bool newNumber) {
    CIODBInfo dbInfo(m_pDB, kGroupTable);
    m_nRetCode = 1;
    if (newNumber && !CTableWrite::HoldsLock(m_pDB, dbInfo, pGroup->ModifyUser)) {
        m_nRetCode = 0;
        return 0;
    }
    const QString context = QStringLiteral("CAdminGruppen::Add");
    // The number is chosen and the row inserted in one transaction that first writes the
    // table's DBINFO row: a second writer waits there and then sees this one's number. Left
    // without End (no number), a transaction of its own is rolled back.
    CWriteTransaction transaction(m_pDB);
    bool ok = transaction.Usable();
    int number = pGroup->GRUPPENR;
    if (ok && newNumber) {
        QList<uint32_t> used;
        QStringList names;
        // Only a list read to its end counts, since a number missing from a partial one would look
        // free.
        ok = dbInfo.HoldKeyWriters(context) && List(&used, &names) == SQL_NO_DATA;
        CDBInfoSQL row;
        // A failed read also gives 0, but with ok false it passes the next check and ends as -1;
        // no free number leaves ok true and returns 0.
        number = ok ? dbInfo.FindFreeNumberUpTo(&row, used, MaxGroups) : 0;
    }
    if (ok && number <= 0)
        return 0;
    pGroup->GRUPPENR = number;
    const CAdminGruppe& g = *pGroup;
    // Values fill the placeholders in order. Texts go through Quote because an apostrophe in a
    // name would otherwise end the SQL literal.
    m_szSQL = CTextTable::Format(
        QStringLiteral("insert into ADMINGRUPPE (GRUPPENR, GRUPPEBEZ, FUNKTIONEN, FELDER, "
                       "MENUEANZEIGE, CHECK1, CreateUser, CreateDate, ModifyUser, ModifyDate) "
                       "values (%d , '%s', '%s', '%s', %d, '%s', '%s', '%s', '%s', '%s')"),
        {QString::number(g.GRUPPENR), m_pDB->Quote(g.GruppeBez), m_pDB->Quote(g.Funktionen),
         m_pDB->Quote(g.Felder), QString::number(g.MENUEANZEIGE), m_pDB->Quote(g.Check1),
         m_pDB->Quote(g.CreateUser), m_pDB->Quote(g.CreateDate), m_pDB->Quote(g.ModifyUser),
         m_pDB->Quote(g.ModifyDate)});
    ok = ok && m_pDB->SQL_Execute(m_szSQL);
    return transaction.End(dbInfo, ok) ? number : -1;
}

// CreateUser and CreateDate are left out of the update, so the row keeps its original creation
// details. Returns 1 when written, otherwise 0.
int CAdminGruppen::Modify(CAdminGruppe* pGroup) {
    CIODBInfo dbInfo(m_pDB, kGroupTable);
    m_nRetCode = 0;
    if (!CTableWrite::HoldsLock(m_pDB, dbInfo, pGroup->ModifyUser))
        return 0;
    const CAdminGruppe& g = *pGroup;
    m_szSQL = CTextTable::Format(
        QStringLiteral("update ADMINGRUPPE set GRUPPEBEZ = '%s', FUNKTIONEN = '%s', FELDER = "
                       "'%s', MENUEANZEIGE = %d, CHECK1 = '%s', ModifyUser = '%s', ModifyDate = "
                       "'%s' where GRUPPENR = %d"),
        {m_pDB->Quote(g.GruppeBez), m_pDB->Quote(g.Funktionen), m_pDB->Quote(g.Felder),
         QString::number(g.MENUEANZEIGE), m_pDB->Quote(g.Check1), m_pDB->Quote(g.ModifyUser),
         m_pDB->Quote(g.ModifyDate), QString::number(g.GRUPPENR)});
    m_nRetCode = CTableWrite::Run(m_pDB, dbInfo, {m_szSQL}) ? 1 : 0;
    return m_nRetCode;
}

// Numbers up to and including LastBuiltIn are refused before the lock is even looked at.
int CAdminGruppen::Delete(CAdminGruppe* pGroup) {
    m_nRetCode = 0;
    if (pGroup->GRUPPENR <= LastBuiltIn)
        return 0;
    CIODBInfo dbInfo(m_pDB, kGroupTable);
    if (!CTableWrite::HoldsLock(m_pDB, dbInfo, pGroup->ModifyUser))
        return 0;
    m_szSQL = QStringLiteral("delete from ADMINGRUPPE where GRUPPENR = %1").arg(pGroup->GRUPPENR);
    m_nRetCode = CTableWrite::Run(m_pDB, dbInfo, {m_szSQL}) ? 1 : 0;
    return m_nRetCode;
}

QString CAdminGruppen::CreatedText(const CAdminGruppe& group) const {
    return AdminNotes::CreatedText(m_pDB, group.CreateUser, group.CreateDate, group.ModifyUser,
                                   group.ModifyDate);
}

// GRUPPENR stays 0 until Add assigns one. The returned note comes from fitting the name to the
// column width; without a login both user names are empty.
QString CAdminGruppen::MakeNew(CAdminGruppe* pGroup, const QString& name, const CLogIn* pLogIn) {
    pGroup->Clear();
    QString cut = name;
    const QString note = AdminNotes::CutName(m_pDB, &cut, CAdminGruppe::GruppeBezWidth);
    pGroup->GruppeBez = cut;
    pGroup->CreateDate = pGroup->ModifyDate = TimeStamp::Now();
    pGroup->CreateUser = pGroup->ModifyUser = pLogIn ? pLogIn->GetVollerName() : QString();
    return note;
}
