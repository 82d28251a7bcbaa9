/*
 * Reads and writes the countries of the table LKZL. Reading has two paths: Read1, List1, List2 and
 * ReadID query the database on each call, while LookUp and LoadedList2 answer from parallel lists
 * in memory that BulkLoad fills and Remember extends. The writing methods check the table lock
 * under the record's MODIFYUSER and pass their statements to CTableWrite::Run; they do not touch
 * the lists in memory, so a caller who goes on using those must load again or call Remember. The
 * meaning of a result differs by method: ODBC codes for reads, 0 or 1 for most writes.
 */
#include "postal/IOLandDaten.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IOBulkCommon.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TextWidth.h"
#include "core/BoundStatement.h"
#include "core/DbmsDialect.h"
#include "core/TableWrite.h"

#include <QDateTime>
#include <sqlext.h>

namespace {

// Names the table for the lock and the write helpers only. The SQL texts below spell LKZL out
// themselves.
const QString kTable = QStringLiteral("LKZL");

// One switch character of a layout text: a blank for an empty column.
QChar Switch(const QString& value) {
    // The blank keeps the later switches at their positions: with only the second of the six set
    // to "x", the text is " x    ".
    return value.isEmpty() ? QLatin1Char(' ') : value.at(0);
}

} // namespace

// The writing methods check the lock with the record's MODIFYUSER, so that field has to carry the
// user given here.
int CIOLandDaten::Lock(const QString& user) {
    m_nRetCode = CIODBInfo::LockFor(m_pDB, kTable, user);
    return m_nRetCode;
}

int CIOLandDaten::Unlock(const QString& user) {
    m_nRetCode = CIODBInfo::UnlockFor(m_pDB, kTable, user);
    return m_nRetCode;
}

bool CIOLandDaten::BulkLoad() {
    // The lists are passed by position and many share a type, so a swapped pair would compile and
    // mix up columns. A failed reload also resets m_bLoaded, after which LoadedList2 refuses to
    // answer.
    CIOBulkCommon reader(m_pDB);
    m_bLoaded = reader.BulkReadLandList(&m_ids, &m_kennz, &m_vaz, &m_land, &m_windowsPointer,
                                        &m_postfachName, &m_strassenKonv, &m_ortKonv, &m_pfPlz,
                                        &m_pfOrt, &m_gkPlz, &m_gkOrt, &m_plzDatei, &m_oldId,
                                        &m_createUser, &m_modifyUser, &m_createDate, &m_modifyDate);
    return m_bLoaded;
}

// The result is true for an unknown key as well; the caller recognizes that case by the cleared
// record. The key is compared exactly, case included, and the first of several equal keys wins.
// Without a loaded list every key is unknown.
bool CIOLandDaten::LookUp(const QString& key, CLandDaten* pLand) const {
    pLand->Clear();
    const qsizetype i = m_ids.indexOf(key);
    if (i < 0)
        return true;
    // Straight copies: the texts are as the reader stored them.
    pLand->ID = m_ids.value(i);
    // value() yields an empty default where a list is shorter than m_ids, while at() would read
    // out of range.
    pLand->KENNZ = m_kennz.value(i);
    pLand->VAZ = m_vaz.value(i);
    pLand->LAND = m_land.value(i);
    pLand->WINDOWSPOINTER = m_windowsPointer.value(i);
    pLand->POSTFACHNAME = m_postfachName.value(i);
    pLand->STRASSENKONV = m_strassenKonv.value(i);
    pLand->ORTKONV = m_ortKonv.value(i);
    pLand->PFPLZ = m_pfPlz.value(i);
    pLand->PFORT = m_pfOrt.value(i);
    pLand->GKPLZ = m_gkPlz.value(i);
    pLand->GKORT = m_gkOrt.value(i);
    pLand->PLZDATEI = m_plzDatei.value(i);
    pLand->OLDID = m_oldId.value(i);
    pLand->CREATEUSER = m_createUser.value(i);
    pLand->MODIFYUSER = m_modifyUser.value(i);
    pLand->CREATEDATE = m_createDate.value(i);
    pLand->MODIFYDATE = m_modifyDate.value(i);
    return true;
}

// Appends to every list, because one index must mean the same country in all of them; a new column
// needs its line here, in BulkLoad and in LookUp. A key already in the lists is not replaced, so
// LookUp goes on finding the earlier entry. m_bLoaded stays as it is.
void CIOLandDaten::Remember(const CLandDaten& land) {
    m_ids.append(land.ID);
    m_kennz.append(land.KENNZ);
    m_vaz.append(land.VAZ);
    m_land.append(land.LAND);
    m_windowsPointer.append(land.WINDOWSPOINTER);
    m_postfachName.append(land.POSTFACHNAME);
    m_strassenKonv.append(land.STRASSENKONV);
    m_ortKonv.append(land.ORTKONV);
    m_pfPlz.append(land.PFPLZ);
    m_pfOrt.append(land.PFORT);
    m_gkPlz.append(land.GKPLZ);
    m_gkOrt.append(land.GKORT);
    m_plzDatei.append(land.PLZDATEI);
    m_oldId.append(land.OLDID);
    m_createUser.append(land.CREATEUSER);
    m_modifyUser.append(land.MODIFYUSER);
    m_createDate.append(land.CREATEDATE);
    m_modifyDate.append(land.MODIFYDATE);
}

// Returns the ODBC code of the step that ended the read: SQL_NO_DATA when no row has the key, the
// failing code when the query could not run. The record is cleared beforehand, so no values of an
// earlier country remain in it.
int CIOLandDaten::Read1(const QString& key, CLandDaten* pLand) {
    pLand->Clear();
    m_szSQL =
        QStringLiteral("SELECT ID, KENNZ, VAZ, LAND, WINDOWSPOINTER, POSTFACHNAME, "
                       "STRASSENKONV, ORTKONV, PFPLZ, PFORT, GKPLZ, GKORT, PLZDATEI, OLDID, "
                       "CreateUser, ModifyUser, CreateDate, ModifyDate FROM LKZL where ID = ") +
        m_pDB->Literal(key);
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOLandDaten::Read1"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    CLandDaten& l = *pLand;
    // The bindings carry no column number and follow the select list in order. A column added to
    // the query needs its binding at the same place, or each later field receives its neighbour's
    // value.
    statement.BindText(&l.ID, CLandDaten::IDWidth);
    statement.BindText(&l.KENNZ, CLandDaten::KENNZWidth);
    statement.BindText(&l.VAZ, CLandDaten::VAZWidth);
    statement.BindText(&l.LAND, CLandDaten::LANDWidth);
    statement.BindInt(&l.WINDOWSPOINTER);
    statement.BindText(&l.POSTFACHNAME, CLandDaten::POSTFACHNAMEWidth);
    statement.BindText(&l.STRASSENKONV, 1);
    statement.BindText(&l.ORTKONV, 1);
    statement.BindText(&l.PFPLZ, 1);
    statement.BindText(&l.PFORT, 1);
    statement.BindText(&l.GKPLZ, 1);
    statement.BindText(&l.GKORT, 1);
    statement.BindText(&l.PLZDATEI, CLandDaten::PLZDATEIWidth);
    statement.BindText(&l.OLDID, CLandDaten::OLDIDWidth);
    statement.BindText(&l.CREATEUSER, CLandDaten::CREATEUSERWidth);
    statement.BindText(&l.MODIFYUSER, CLandDaten::MODIFYUSERWidth);
    statement.BindText(&l.CREATEDATE, CLandDaten::CREATEDATEWidth);
    statement.BindText(&l.MODIFYDATE, CLandDaten::MODIFYDATEWidth);
    m_nRetCode = statement.Fetch();
    return m_nRetCode;
}

int CIOLandDaten::ListIds(QStringList* keys) {
    QStringList names;
    return ListById(keys, &names);
}

int CIOLandDaten::ListById(QStringList* keys, QStringList* names) {
    return List1(keys, names, false);
}

// Fills two parallel lists, by key or in German name order. SQL_NO_DATA is the result of a
// complete read, not an error; CCountryResolver::Load relies on that. With any other result the
// lists may be empty or hold only the first rows.
int CIOLandDaten::List1(QStringList* keys, QStringList* names, bool byName) {
    keys->clear();
    names->clear();
    m_szSQL =
        QStringLiteral("select ID, LAND from LKZL order by ") +
        (byName ? CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("LAND")) : QStringLiteral("ID"));
    // Keeps the text of the last listing, as m_szSQL is overwritten by the next read or write.
    m_strLastSQL = m_szSQL;
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOLandDaten::List1"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    QString key;
    QString name;
    statement.BindText(&key, CLandDaten::IDWidth);
    statement.BindText(&name, CLandDaten::LANDWidth);
    while ((m_nRetCode = statement.Fetch()) == SQL_SUCCESS) {
        keys->append(key);
        names->append(name);
    }
    return m_nRetCode;
}

// Gives one entry per country in four parallel lists. True means that the rows were read to the
// end; after a failure midway the lists keep the rows read so far.
bool CIOLandDaten::List2(QStringList* keys, QStringList* labels, QStringList* names,
                         QStringList* switches) {
    keys->clear();
    labels->clear();
    names->clear();
    switches->clear();
    m_szSQL = QStringLiteral("select ID, LAND, POSTFACHNAME, STRASSENKONV, ORTKONV, PFPLZ, PFORT, "
                             "GKPLZ, GKORT from LKZL order by ID");
    m_strLastSQL = m_szSQL;
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOLandDaten::List2"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return false;
    CLandDaten row;
    statement.BindText(&row.ID, CLandDaten::IDWidth);
    statement.BindText(&row.LAND, CLandDaten::LANDWidth);
    statement.BindText(&row.POSTFACHNAME, CLandDaten::POSTFACHNAMEWidth);
    // The array serves twice, for binding and for building the text, so its order must match both
    // the last six columns of the query and the flags of LoadedList2. Position 0 is STRASSENKONV,
    // position 5 GKORT.
    QString* flags[] = {&row.STRASSENKONV, &row.ORTKONV, &row.PFPLZ,
                        &row.PFORT,        &row.GKPLZ,   &row.GKORT};
    for (QString* flag : flags)
        statement.BindText(flag, 1);
    while ((m_nRetCode = statement.Fetch()) == SQL_SUCCESS) {
        keys->append(row.ID);
        names->append(row.LAND);
        // A country without its own term for the post office box gets "POB", here and in
        // LoadedList2 alike.
        labels->append(row.POSTFACHNAME.isEmpty() ? QStringLiteral("POB") : row.POSTFACHNAME);
        QString text;
        for (const QString* flag : flags)
            text += Switch(*flag);
        switches->append(text);
    }
    keys->squeeze();
    labels->squeeze();
    names->squeeze();
    switches->squeeze();
    return m_nRetCode == SQL_NO_DATA;
}

// Builds the lists of List2 from memory, without a query. The order is that of the loaded lists,
// with remembered countries at the end, where List2 sorts by key. Without a successful BulkLoad it
// returns false and leaves the caller's lists untouched, while List2 empties them first.
bool CIOLandDaten::LoadedList2(QStringList* keys, QStringList* labels, QStringList* names,
                               QStringList* switches) const {
    if (!m_bLoaded)
        return false;
    keys->clear();
    labels->clear();
    names->clear();
    switches->clear();
    const QStringList* flags[] = {&m_strassenKonv, &m_ortKonv, &m_pfPlz,
                                  &m_pfOrt,        &m_gkPlz,   &m_gkOrt};
    for (qsizetype i = 0; i < m_ids.size(); ++i) {
        keys->append(m_ids.at(i));
        names->append(m_land.value(i));
        const QString label = m_postfachName.value(i);
        labels->append(label.isEmpty() ? QStringLiteral("POB") : label);
        QString text;
        for (const QStringList* flag : flags)
            text += Switch(flag->value(i));
        switches->append(text);
    }
    return true;
}

// Returns -1 only when the insert itself fails. A missing lock, a key already in use and a failed
// count all give 0, just as success does; Insert is the method that tells them apart.
int CIOLandDaten::Add(CLandDaten* pLand, bool checkLock) {
    CIODBInfo dbInfo(m_pDB, kTable);
    if (checkLock && !CTableWrite::HoldsLock(m_pDB, dbInfo, pLand->MODIFYUSER)) {
        m_nRetCode = 0;
        return 0;
    }
    int32_t count = -1;
    // A count that could not be read refuses the insert just like an existing key.
    if (!m_pDB->SQL_FetchLong(QStringLiteral("select count(*) from LKZL where ID = ") +
                                  m_pDB->Literal(pLand->ID),
                              &count) ||
        count != 0)
        return 0;
    const CLandDaten& l = *pLand;
    // The columns stand in a different order than in Read1: CreateDate comes before ModifyUser.
    // The values below follow this list, so a change to one needs the same change in the other.
    m_szSQL = QStringLiteral("insert into LKZL (ID, KENNZ, VAZ, LAND, WINDOWSPOINTER, "
                             "POSTFACHNAME, STRASSENKONV, ORTKONV, PFPLZ, PFORT, GKPLZ, GKORT, "
                             "PLZDATEI, OLDID, CreateUser, CreateDate, ModifyUser, ModifyDate) "
                             "values (") +
              QStringList{m_pDB->Literal(l.ID),
                          m_pDB->Literal(l.KENNZ),
                          m_pDB->Literal(l.VAZ),
                          m_pDB->Literal(l.LAND),
                          QString::number(l.WINDOWSPOINTER),
                          m_pDB->Literal(l.POSTFACHNAME),
                          m_pDB->Literal(l.STRASSENKONV),
                          m_pDB->Literal(l.ORTKONV),
                          m_pDB->Literal(l.PFPLZ),
                          m_pDB->Literal(l.PFORT),
                          m_pDB->Literal(l.GKPLZ),
                          m_pDB->Literal(l.GKORT),
                          m_pDB->Literal(l.PLZDATEI),
                          m_pDB->Literal(l.OLDID),
                          m_pDB->Literal(l.CREATEUSER),
                          m_pDB->Literal(l.CREATEDATE),
                          m_pDB->Literal(l.MODIFYUSER),
                          m_pDB->Literal(l.MODIFYDATE)}
                  .join(QStringLiteral(", ")) +
              QLatin1Char(')');
    m_nRetCode = CTableWrite::Run(m_pDB, dbInfo, {m_szSQL}) ? 0 : -1;
    return m_nRetCode;
}

int CIOLandDaten::Insert(CLandDaten* pLand) {
    // Add answers 0 both for a row written and for one refused: the lock and the key are
    // checked here, so that its 0 means written.
    CIODBInfo dbInfo(m_pDB, kTable);
    int32_t count = -1;
    // The conditions run from left to right and stop at the first that fails, so Add is reached
    // only with the lock held and the key free. It is told not to check the lock again. A failed
    // insert, -1 from Add, becomes 0 here.
    m_nRetCode =
        CTableWrite::HoldsLock(m_pDB, dbInfo, pLand->MODIFYUSER) &&
                m_pDB->SQL_FetchLong(QStringLiteral("select count(*) from LKZL where ID = ") +
                                         m_pDB->Literal(pLand->ID),
                                     &count) &&
                count == 0 && Add(pLand, false) == 0
            ? 1
            : 0;
    return m_nRetCode;
}

// Passes the record's own key as the former one, for changes that leave the key alone. A new key
// needs ModifyId, which also updates the tables that refer to it.
int CIOLandDaten::Modify(CLandDaten* pLand) {
    return ModifyId(pLand->GetID(), pLand);
}

// Writes the record over the row stored under formerKey; 1 means written, 0 refused or failed.
// CreateUser and CreateDate are not among the columns set, so the row keeps its origin whatever
// the record holds.
int CIOLandDaten::ModifyId(const QString& formerKey, CLandDaten* pLand) {
    CIODBInfo dbInfo(m_pDB, kTable);
    if (!CTableWrite::HoldsLock(m_pDB, dbInfo, pLand->MODIFYUSER)) {
        m_nRetCode = 0;
        return 0;
    }
    const CLandDaten& l = *pLand;
    const QString newKey = l.ID;
    const bool keyChanged = newKey != formerKey;
    if (keyChanged) {
        // Two countries under one key would make the addresses of both ambiguous. The row
        // itself is left out, for databases that compare keys without case.
        int32_t count = -1;
        // For a change from "de" to "DE", a database that ignores case would find the row itself
        // under the new key; the second condition excludes it, and the count stays 0.
        if (!m_pDB->SQL_FetchLong(QStringLiteral("select count(*) from LKZL where ID = ") +
                                      m_pDB->Literal(newKey) + QStringLiteral(" and ID <> ") +
                                      m_pDB->Literal(formerKey),
                                  &count) ||
            count != 0) {
            m_nRetCode = 0;
            return 0;
        }
    }
    // Built by joining, never by repeated arg(): a '%' in a value must stay as it is.
    const QStringList columns{QStringLiteral("ID = ") + m_pDB->Literal(l.ID),
                              QStringLiteral("KENNZ = ") + m_pDB->Literal(l.KENNZ),
                              QStringLiteral("VAZ = ") + m_pDB->Literal(l.VAZ),
                              QStringLiteral("LAND = ") + m_pDB->Literal(l.LAND),
                              QStringLiteral("WINDOWSPOINTER = ") +
                                  QString::number(l.WINDOWSPOINTER),
                              QStringLiteral("POSTFACHNAME = ") + m_pDB->Literal(l.POSTFACHNAME),
                              QStringLiteral("STRASSENKONV = ") + m_pDB->Literal(l.STRASSENKONV),
                              QStringLiteral("ORTKONV = ") + m_pDB->Literal(l.ORTKONV),
                              QStringLiteral("PFPLZ = ") + m_pDB->Literal(l.PFPLZ),
                              QStringLiteral("PFORT = ") + m_pDB->Literal(l.PFORT),
                              QStringLiteral("GKPLZ = ") + m_pDB->Literal(l.GKPLZ),
                              QStringLiteral("GKORT = ") + m_pDB->Literal(l.GKORT),
                              QStringLiteral("PLZDATEI = ") + m_pDB->Literal(l.PLZDATEI),
                              QStringLiteral("OLDID = ") + m_pDB->Literal(l.OLDID),
                              QStringLiteral("ModifyUser = ") + m_pDB->Literal(l.MODIFYUSER),
                              QStringLiteral("ModifyDate = ") + m_pDB->Literal(l.MODIFYDATE)};
    m_szSQL = QStringLiteral("update LKZL set ") + columns.join(QStringLiteral(", ")) +
              QStringLiteral(" where ID = ") + m_pDB->Literal(formerKey);
    // The statements go to Run as one list, to be committed together, so that a country does not
    // change its key without the rows that refer to it.
    QStringList statements{m_szSQL};
    if (keyChanged) {
        // The rows that name the country by its key follow it, or they would lose their country.
        const auto carry = [&](const QString& table, const QString& column) {
            return QStringLiteral("update ") + table + QStringLiteral(" set ") + column +
                   QStringLiteral(" = ") + m_pDB->Literal(newKey) + QStringLiteral(" where ") +
                   column + QStringLiteral(" = ") + m_pDB->Literal(formerKey);
        };
        // From "D" to "DE", each address with LANDKENNUNG 'D' gets 'DE', and the other two tables
        // do the same in their ID column. A further table that stores the country's key has to be
        // added here.
        statements << carry(QStringLiteral("ADRESSEN"), QStringLiteral("LANDKENNUNG"))
                   << carry(QStringLiteral("PLZINT"), QStringLiteral("ID"))
                   << carry(QStringLiteral("LKZLEINSTELLUNGEN"), QStringLiteral("ID"));
    }
    m_nRetCode = CTableWrite::Run(m_pDB, dbInfo, statements) ? 1 : 0;
    return m_nRetCode;
}

// The record needs its key and, in MODIFYUSER, the user who holds the lock. The statement removes
// the row of LKZL only and names none of the tables that ModifyId carries along.
int CIOLandDaten::Delete(const CLandDaten& land) {
    CIODBInfo dbInfo(m_pDB, kTable);
    m_nRetCode = CTableWrite::HoldsLock(m_pDB, dbInfo, land.MODIFYUSER) &&
                         CTableWrite::Run(m_pDB, dbInfo,
                                          {QStringLiteral("delete from LKZL where ID = ") +
                                           m_pDB->Literal(land.ID)})
                     ? 1
                     : 0;
    return m_nRetCode;
}

// Translates a former key into the present one. An empty result stands for no match and for a
// failed query alike; m_nRetCode tells them apart, SQL_NO_DATA being no match. If several
// countries share the former key, the first row delivered counts.
QString CIOLandDaten::ReadID(const QString& oldKey) {
    // The key comes from another stock: quoted as every literal, backslashes included.
    m_szSQL = QStringLiteral("SELECT ID FROM LKZL where OLDID = ") + m_pDB->Literal(oldKey);
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOLandDaten::ReadID"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return QString();
    QString id;
    statement.BindText(&id, CLandDaten::IDWidth);
    m_nRetCode = statement.Fetch();
    return SQL_SUCCEEDED(m_nRetCode) ? StripBlanked(id) : QString();
}

QString CIOLandDaten::CreatedText(const CLandDaten& land, bool) const {
    // The values fill the message by position: creator and date, a line break, then the last user
    // to change the row and that date. The bool has no effect.
    return CIODBInfo::MessageText(m_pDB, 358,
                                  {StripBlanked(land.CREATEUSER), StripBlanked(land.CREATEDATE),
                                   QStringLiteral("\n"), StripBlanked(land.MODIFYUSER),
                                   StripBlanked(land.MODIFYDATE)});
}

// Prepares a record for a new country without writing it. The key is left empty and must be set
// before Add or Insert. KENNZ, VAZ, WINDOWSPOINTER, PLZDATEI and OLDID are not touched, so they
// keep what the caller's record held. The returned note is empty unless the name had to be
// shortened.
QString CIOLandDaten::MakeNew(CLandDaten* pLand, const QString& name, CLogIn* pLogIn) {
    QString note;
    QString text = name;
    const int width = CLandDaten::LANDWidth;
    // The length is counted in code points, not in QChars. If the width were 30, a name of 33
    // would be reported as 3 too long and cut to 29 characters plus "*", which fills the column
    // exactly.
    if (const qsizetype length = CodePointCount(text); length > width) {
        note = CIODBInfo::MessageText(m_pDB, 812, {text, QString::number(length - width)}) +
               QLatin1Char('\n');
        text = LeftCodePoints(text, width - 1) + QLatin1Char('*');
    }
    pLand->ID.clear();
    pLand->POSTFACHNAME.clear();
    for (QString* flag : {&pLand->STRASSENKONV, &pLand->ORTKONV, &pLand->PFPLZ, &pLand->PFORT,
                          &pLand->GKPLZ, &pLand->GKORT})
        flag->clear();
    pLand->LAND = text;
    // One time stamp serves both fields, so a new country shows the same moment for creation and
    // last change.
    const QString now = TimeStamp::Now();
    pLand->CREATEDATE = now;
    pLand->MODIFYDATE = now;
    // Without a login both names stay empty, and the lock check of a later write would then be
    // made with an empty user.
    const QString user = pLogIn ? pLogIn->GetVollerName() : QString();
    pLand->CREATEUSER = user;
    pLand->MODIFYUSER = user;
    return note;
}
