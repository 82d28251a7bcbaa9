/*
 * Reads, lists and writes senders, with one field table, CPellform::Fields(), driving clearing,
 * reading and inserting alike. A sender's address is fetched separately through AddressOf, which
 * also supplies the department that the lists filter by. Both lists build a statement of the same
 * three columns and leave the fetching to AppendRows. Add, Delete and a replacing Insert check the
 * table lock first and then hand their statements to one transaction.
 */
#include "address/IOPellform.h"

#include "Clipboard.h"
#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "address/IOAdressen.h"

#include <sqlext.h>

namespace {

// The order must match CPellform::Fields(), numbers first and then texts, because Read binds and
// InsertSQL lists its values by position. A column added or moved on one side only would put
// values into the wrong fields.
const QString kPellformColumns =
    QStringLiteral("tesnr, usernr, durchwahl, uz, pin, room, name, gruss, grussa, pos, posa, abt, "
                   "abta, brief, kbrief, sbrief, fax, mem");

// The senders of the addresses of a department, or of every department of its groups.
QString SendersOfDepartments(const QString& departments) {
    // The placeholder takes the operator along with its operand, so the same text serves "= ..."
    // for one department and "in (...)" for several.
    return QStringLiteral("select tesnr, name, usernr from pellform where tesnr in (select tesnr "
                          "from ADRESSEN where abteilung %1) order by name")
        .arg(departments);
}

} // namespace

CIOPellform::CIOPellform(CExDatabase* pDB) : CIOLookupTable(pDB, QStringLiteral("PELLFORM")) {}

// The address is overwritten in place, so the record must already own an address object.
void CIOPellform::Clear(CPellform* r) {
    for (const auto& f : CPellform::Fields().numbers)
        r->*f.field = 0;
    for (const auto& f : CPellform::Fields().texts)
        (r->*f.field).clear();
    *r->address = CAdresse();
}

// Numbers of zero or below answer false without a query and leave *adresse as it was. The 0 that
// FindTesNrOfUser gives for a user without a sender therefore needs no check of its own.
bool CIOPellform::AddressOf(int32_t tesNr, CAdresse* adresse) {
    if (tesNr <= 0)
        return false;
    CIOAdressen adressen(m_pDB);
    return adressen.Read(tesNr, adresse);
}

bool CIOPellform::Read(int32_t tesNr, CPellform* r) {
    Clear(r);
    // The global sender's row carries the number of a real address, so -1 has to be looked up in
    // usernr; 12, for example, is looked up in tesnr.
    const QString where = tesNr == -1 ? QStringLiteral("usernr = -1")
                                      : QStringLiteral("tesnr = %1").arg(QString::number(tesNr));
    if (!SetSQL(QStringLiteral("select %1 from Pellform where %2").arg(kPellformColumns, where)))
        return false;
    QList<Column> columns;
    for (const auto& f : CPellform::Fields().numbers)
        columns << Column(&(r->*f.field));
    for (const auto& f : CPellform::Fields().texts)
        columns << Column(&(r->*f.field), f.width);
    const int rc = ReadRow(columns, QStringLiteral("CIOPellform::Read"));
    const bool read = SQL_SUCCEEDED(rc);
    // A failed read clears the record again, so that no partly filled fields reach the caller. A
    // row whose address cannot be read still counts as read, only with an empty address.
    if (!read)
        Clear(r);
    else if (!AddressOf(r->tesnr, r->address.get()))
        *r->address = CAdresse();
    return read;
}

// Expects the statement to be set already and appends without clearing, which lets ListZF put its
// own first entry in front. If the statement fails, both lists stay as they are.
void CIOPellform::AppendRows(const QString& context, QList<uint32_t>* tesNrs, QStringList* names,
                             bool withGlobal, int32_t skip) {
    if (!SQL_SUCCEEDED(Execute(context)))
        return;
    int32_t tesNr = 0;
    int32_t userNr = 0;
    QString name;
    Bind({Column(&tesNr), Column(&name, NameWidth), Column(&userNr)});
    while (FetchInto() == SQL_SUCCESS) {
        if (tesNr == skip || (userNr == -1 && !withGlobal))
            continue;
        tesNrs->append(uint32_t(tesNr));
        names->append(name);
    }
    DropStatement();
}

void CIOPellform::List(const CLogIn* pLogIn, QList<uint32_t>* tesNrs, QStringList* names,
                       bool ownDepartment, bool withGlobal) {
    tesNrs->clear();
    names->clear();
    // This statement also remains the fallback: without a login, without an own sender or with an
    // unreadable address it is not replaced, and every department is listed.
    QString sql = QStringLiteral("select tesnr, name, usernr from Pellform order by name");
    if (ownDepartment && pLogIn) {
        CAdresse own;
        if (AddressOf(FindTesNrOfUser(*pLogIn), &own))
            sql = SendersOfDepartments(
                m_pDB->Literal(StripBlanked(own.ABTEILUNG)).prepend(QStringLiteral("= ")));
    }
    if (SetSQL(sql))
        AppendRows(QStringLiteral("CIOPellform::List"), tesNrs, names, withGlobal, 0);
}

void CIOPellform::ListZF(const CLogIn& login, QList<uint32_t>* tesNrs, QStringList* names,
                         const QString& pin, bool sameDepartment) {
    tesNrs->clear();
    names->clear();
    const QString upperFunc = StripBlanked(login.UpperFunc);
    const QString literal = m_pDB->Literal(pin.toUpper());
    const QString pinValue =
        upperFunc.isEmpty() ? literal : QStringLiteral("%1(%2)").arg(upperFunc, literal);
    int32_t senderNr = 0;
    // Both lists are already empty here, so each early return leaves the caller with no entries.
    if (!m_pDB->SQL_FetchLong(
            QStringLiteral("select tesnr from pellform where pin = %1").arg(pinValue), &senderNr))
        return;
    CAdresse sender;
    if (!AddressOf(senderNr, &sender))
        return;
    tesNrs->append(uint32_t(senderNr));
    names->append(StripBlanked(sender.NAME));
    const QString department = m_pDB->Literal(StripBlanked(sender.ABTEILUNG));
    // If department A is in groups 1 and 2, with B also in group 1 and C in group 2, the wider
    // choice covers A, B and C. A department in no group matches nothing there, not even itself,
    // and only the PIN's sender is listed.
    const QString departments =
        sameDepartment
            ? QStringLiteral("= ") + department
            : QStringLiteral("in (select distinct abteilung from abtgruppe where gruppenr in "
                             "(select distinct gruppenr from abtgruppe where abteilung = %1))")
                  .arg(department);
    // The PIN's own sender stays the first entry and is not listed again. The global sender is
    // listed where its address belongs.
    if (SetSQL(SendersOfDepartments(departments)))
        AppendRows(QStringLiteral("CIOPellform::ListZF"), tesNrs, names, true, senderNr);
}

int32_t CIOPellform::FindTesNrOfUser(const CLogIn& login) {
    int32_t tesNr = 0;
    if (!m_pDB->SQL_FetchLong(QStringLiteral("select tesnr from pellform where usernr = %1")
                                  .arg(QString::number(login.UserNr)),
                              &tesNr))
        return 0;
    return tesNr;
}

// For an ordinary sender the condition on usernr spares the global row, which may share the same
// address. The flag for deleting everything takes effect only with the global sender's record.
QString CIOPellform::DeleteSQL(const CPellform& r, bool all) const {
    if (r.usernr != -1)
        return QStringLiteral("delete from Pellform where tesnr = %1 and usernr <> -1")
            .arg(QString::number(r.tesnr));
    return all ? QStringLiteral("delete from Pellform")
               : QStringLiteral("delete from Pellform where usernr = -1");
}

QString CIOPellform::InsertSQL(const CPellform& r) const {
    QStringList values;
    for (const auto& f : CPellform::Fields().numbers)
        values << QString::number(r.*f.field);
    for (const auto& f : CPellform::Fields().texts)
        values << m_pDB->Literal(r.*f.field);
    return QStringLiteral("insert into PELLFORM (%1) values (%2)")
        .arg(kPellformColumns, values.join(QStringLiteral(", ")));
}

int CIOPellform::Delete(const CLogIn& login, const CPellform& r, bool all) {
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    if (!HoldsLock(dbInfo, info, login.GetVollerName()))
        return 0;
    return WriteInTransaction(dbInfo, {DeleteSQL(r, all)}) ? 1 : 0;
}

int CIOPellform::Add(const CLogIn& login, const CPellform& r) {
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    if (!HoldsLock(dbInfo, info, login.GetVollerName()))
        return 0;
    return Insert(login, r);
}

int CIOPellform::Insert(const CLogIn& login, const CPellform& r, bool replace) {
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    // Without replacing, the lock is not consulted and the DBINFO object serves only the
    // transaction.
    if (replace && !HoldsLock(dbInfo, info, login.GetVollerName()))
        return 0;
    const QString insert = InsertSQL(r);
    // The statement is put on the clipboard before the write, so it is there even when the write
    // fails.
    if (StripBlanked(login.Debug) == QLatin1String("1"))
        CServices::Clipboard().SetText(insert, true);
    if (!replace)
        return WriteInTransaction(dbInfo, {insert}) ? 0 : -1;
    // The delete must come first, or it would remove the row just inserted. Passing false keeps a
    // replaced global sender from emptying the whole table.
    return WriteInTransaction(dbInfo, {DeleteSQL(r, false), insert}) ? 0 : -1;
}

QString CIOPellform::MakeNew(CPellform* r, const QString& name) {
    // Clearing comes before the name is set, since it empties the name along with the other texts.
    Clear(r);
    QString text = name;
    const QString note = CutName(text, NameWidth);
    r->name = text;
    return note;
}
