/*
 * Reads, lists, counts and writes the users of ADMINUSER, and releases the address locks users
 * leave in ADRESSEN.SEMAPHORE. New numbers, changes and deletions need the table lock, and changes
 * and deletions also check that group 1 keeps a member. Password hashes go into the table but are
 * not handed out by Read; checking a password reads the hash on its own. Locks are released by
 * holder name or by mobile key, so the text in SEMAPHORE decides which method reaches an address.
 */
#include "admin/IOAdminUser.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TextWidth.h"
#include "WriteTransaction.h"
#include "admin/AdminNotes.h"
#include "admin/PasswordHash.h"
#include "core/BoundStatement.h"
#include "core/DbmsDialect.h"
#include "core/TableWrite.h"

#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <sqlext.h>

namespace {

const QString kTable = QStringLiteral("ADMINUSER");

// Read binds its fields in exactly this order; a column added or moved here must be added or moved
// there too, or values end up in the wrong fields.
const QString kSelect = QStringLiteral(
    "SELECT USERNR, GRUPPENR, STUFE, BENUTZERATTRIBUT, BATTRART, LOGINTIME, AKTIVIN, GLOBAL, "
    "VOLLERNAME, NAME, PASSWORT, POS1, POS2, CHECK1, CHECK2, CHECK3, CreateUser, ModifyUser, "
    "CreateDate, ModifyDate FROM ADMINUSER ");

// Every list of users, ordered by full name in List.
const QString kListAll = QStringLiteral("select USERNR, VOLLERNAME from ADMINUSER");

// The stored form of a password: a hash, or nothing.
QString PasswordLiteral(const CExDatabase& db, const QString& value) {
    // Add puts this between quotes, so anything that is not a hash is stored as an empty text and
    // a password in plain form never reaches the column.
    return CPasswordHash::IsHash(value) ? db.Quote(value) : QString();
}

} // namespace

CIOAdminUser::CIOAdminUser(CExDatabase* pDB, CLogIn* pLogIn) : m_pDB(pDB), m_pLogIn(pLogIn) {}

int CIOAdminUser::Lock(const QString& holder) {
    m_nRetCode = CIODBInfo::LockFor(m_pDB, kTable, holder);
    return m_nRetCode;
}

int CIOAdminUser::Unlock(const QString& holder) {
    m_nRetCode = CIODBInfo::UnlockFor(m_pDB, kTable, holder);
    return m_nRetCode;
}

// A number other than 0 decides alone and the name is ignored; number 0 searches by logon name or,
// with byFullName, by full name. If several rows match, the one first by full name is taken. The
// record is emptied first, so without a row it holds defaults and the fetch's code tells the
// difference.
int CIOAdminUser::Read(int userNr, const QString& name, CAdminUser* pUser, bool byFullName) {
    pUser->Clear();
    if (userNr != 0)
        m_szSQL =
            kSelect +
            QStringLiteral("where USERNR = %1 order by VOLLERNAME").arg(QString::number(userNr));
    else
        m_szSQL =
            kSelect + QStringLiteral("where %1 = '%2' order by VOLLERNAME")
                          .arg(byFullName ? QStringLiteral("VOLLERNAME") : QStringLiteral("NAME"),
                               m_pDB->Quote(name));
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOAdminUser::Read"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    statement.BindInt(&pUser->USERNR);
    statement.BindInt(&pUser->GRUPPENR);
    statement.BindInt(&pUser->STUFE);
    statement.BindInt(&pUser->BENUTZERATTRIBUT);
    statement.BindInt(&pUser->BATTRART);
    statement.BindText(&pUser->LoginTime, CAdminUser::LoginTimeWidth);
    statement.BindText(&pUser->AktivIn, CAdminUser::AktivInWidth);
    statement.BindText(&pUser->Global, CAdminUser::GlobalWidth);
    statement.BindText(&pUser->VollerName, CAdminUser::VollerNameWidth);
    statement.BindText(&pUser->Name, CAdminUser::NameWidth);
    statement.BindText(&pUser->Passwort, CAdminUser::PasswortWidth);
    statement.BindText(&pUser->Pos1, CAdminUser::Pos1Width);
    statement.BindText(&pUser->Pos2, CAdminUser::Pos2Width);
    statement.BindText(&pUser->Check1, CAdminUser::Check1Width);
    statement.BindText(&pUser->Check2, CAdminUser::Check2Width);
    statement.BindText(&pUser->Check3, CAdminUser::Check3Width);
    statement.BindText(&pUser->CreateUser, CAdminUser::CreateUserWidth);
    statement.BindText(&pUser->ModifyUser, CAdminUser::ModifyUserWidth);
    statement.BindText(&pUser->CreateDate, CAdminUser::CreateDateWidth);
    statement.BindText(&pUser->ModifyDate, CAdminUser::ModifyDateWidth);
    m_nRetCode = statement.Fetch();
    // The hash is bound because the select list holds it, then dropped. Modify relies on this: a
    // record read and written back has no hash and so leaves the stored one alone.
    pUser->Passwort.clear();
    return m_nRetCode;
}

// The given statement selects a number and a text, in that order, and carries no order by, since
// the order by full name is added here. With names null only the numbers are collected. The answer
// is the code that ended the loop, so a complete list ends with 100 and not with a success code.
int CIOAdminUser::List(const QString& sql, const QString& context, QList<uint32_t>* numbers,
                       QStringList* names) {
    numbers->clear();
    if (names)
        names->clear();
    m_szSQL = sql + QStringLiteral(" order by ") +
              CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("VOLLERNAME"));
    m_strLastSQL = m_szSQL;
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, context);
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    int32_t number = 0;
    QString name;
    statement.BindInt(&number);
    statement.BindText(&name, CAdminUser::VollerNameWidth);
    // A row whose name arrives cut (a warning) still belongs in the list.
    while (SQL_SUCCEEDED(m_nRetCode = statement.Fetch())) {
        numbers->append(uint32_t(number));
        if (names)
            names->append(name);
    }
    return m_nRetCode;
}

int CIOAdminUser::ListGroupUsers(int groupNr, QList<uint32_t>* numbers) {
    return List(kListAll + QStringLiteral(" where GRUPPENR = %1").arg(groupNr),
                QStringLiteral("CIOAdminUser::ListGroupUsers"), numbers, nullptr);
}

// Counts by whichever name is given. With both, it counts users who bear the full name under
// another logon name, so a user's own row does not count against him: for "Anna Berg" with logon
// name "berg", only a second "Anna Berg" with a different logon name gives 1. A failed query gives
// 0 as well.
int CIOAdminUser::CountNames(const QString& fullName, const QString& name) {
    QString sql;
    if (fullName.isEmpty() && name.isEmpty())
        return 0;
    if (fullName.isEmpty())
        sql = QStringLiteral("select count(*) from ADMINUSER where NAME = %1")
                  .arg(m_pDB->Literal(name));
    else if (name.isEmpty())
        sql = QStringLiteral("select count(*) from ADMINUSER where VOLLERNAME = %1")
                  .arg(m_pDB->Literal(fullName));
    else
        sql = QStringLiteral("select count(*) from ADMINUSER where VOLLERNAME = %1 and NAME <> %2")
                  .arg(m_pDB->Literal(fullName), m_pDB->Literal(name));
    m_szSQL = sql;
    int32_t count = 0;
    return m_pDB->SQL_FetchLong(sql, &count) ? count : 0;
}

int CIOAdminUser::List1(QList<uint32_t>* numbers, QStringList* names) {
    return List(kListAll, QStringLiteral("CIOAdminUser::List1"), numbers, names);
}

int CIOAdminUser::List2(QList<uint32_t>* numbers, QStringList* comboStrings) {
    return List(kListAll, QStringLiteral("CIOAdminUser::List2"), numbers, comboStrings);
}

int CIOAdminUser::ListLogonNames(QList<uint32_t>* numbers, QStringList* logonNames) {
    return List(QStringLiteral("select USERNR, NAME from ADMINUSER"),
                QStringLiteral("CIOAdminUser::ListLogonNames"), numbers, logonNames);
}

// State 0 lists users with a logon mark, 1 those without, and any other value lists all. A NULL in
// AKTIVIN meets neither condition, so such a user shows up only in the full list.
int CIOAdminUser::List3(int state, QList<uint32_t>* numbers) {
    QString sql = kListAll;
    if (state == 0)
        sql = kListAll + QStringLiteral(" where (AKTIVIN <> '%1')").arg(CLogIn::kNowhere);
    else if (state == 1)
        sql = kListAll + QStringLiteral(" where (AKTIVIN = '%1')").arg(CLogIn::kNowhere);
    return List(sql, QStringLiteral("CIOAdminUser::List3"), numbers, nullptr);
}

bool CIOAdminUser::IsGroupMember(CLogIn* pLogIn, const QString& fullName) {
    int32_t count = 0;
    const QString sql = QStringLiteral("select count(VOLLERNAME) from ADMINUSER where VOLLERNAME = "
                                       "'%1' AND GRUPPENR = %2")
                            .arg(m_pDB->Quote(fullName), QString::number(pLogIn->GruppeNr));
    // Exactly one match is required: two users of the same full name in the group count 2 and give
    // false, as does a failed query.
    return m_pDB->SQL_FetchLong(sql, &count) && count == 1;
}

int CIOAdminUser::CountUsers() {
    int32_t count = -1;
    // A failed query gives -1, which a caller can tell from an empty table.
    if (!m_pDB->SQL_FetchLong(QStringLiteral("select count(*) from ADMINUSER"), &count))
        return -1;
    return count;
}

int CIOAdminUser::CountLoggedIn() {
    int32_t count = -1;
    if (!m_pDB->SQL_FetchLong(QStringLiteral("select count(*) from ADMINUSER where AKTIVIN <> '%1'")
                                  .arg(CLogIn::kNowhere),
                              &count))
        return -1;
    return count;
}

bool CIOAdminUser::CountUsersAndLoggedIn(int* users, int* loggedIn) {
    // A NULL mark counts as no logon, as the condition of CountLoggedIn leaves it out.
    CBoundStatement statement(m_pDB);
    // The case yields NULL for rows without a mark, and count() skips NULLs: ten users of whom
    // three are logged on give 10 and 3. One statement delivers both numbers, so they come from
    // the same reading of the table.
    const QString sql = QStringLiteral("select count(*), count(case when AKTIVIN <> '%1' then 1 "
                                       "end) from ADMINUSER")
                            .arg(CLogIn::kNowhere);
    const QString context = QStringLiteral("CIOAdminUser::CountUsersAndLoggedIn");
    if (!SQL_SUCCEEDED(statement.Execute(sql, context)))
        return false;
    int32_t all = -1;
    int32_t marked = -1;
    statement.BindInt(&all);
    statement.BindInt(&marked);
    const SQLRETURN rc = statement.Fetch();
    // The two outputs are written only after a successful fetch; on failure the caller's values
    // stay as they were.
    if (!SQL_SUCCEEDED(rc)) {
        statement.Report(context);
        return false;
    }
    *users = all;
    *loggedIn = marked;
    return true;
}

// With newNumber, the writer named in ModifyUser must hold the table lock, because two sessions
// looking for a free number at once could find the same one. Without it, the record's own number
// is used and the lock is not checked. The answer is the number used, 0 or less when no usable
// number was found, and -1 when the write failed.
int CIOAdminUser::Add(CAdminUser* pUser, bool newNumber) {
    CIODBInfo dbInfo(m_pDB, kTable);
    m_nRetCode = 1;
    int key = pUser->USERNR;
    if (newNumber) {
        if (!CTableWrite::HoldsLock(m_pDB, dbInfo, pUser->ModifyUser)) {
            m_nRetCode = 0;
            return 0;
        }
        // The numbers in use go into the search, which is bounded by MaxUsers.
        QList<uint32_t> used;
        ListNumbers(&used);
        CDBInfoSQL row;
        dbInfo.CreateNextFreeNumber(&row);
        key = dbInfo.FindFreeNumberUpTo(&row, used, MaxUsers);
    }
    if (key <= 0)
        return key;
    // The record takes the number before the statement is built, so the caller finds it there
    // afterwards.
    pUser->USERNR = key;
    // A full name holding "%1" stays as typed, since the pieces are joined only after each has had
    // its own arg() call.
    const CAdminUser& u = *pUser;
    // Each piece is filled in one pass, so that no value is read for a placeholder.
    m_szSQL =
        QStringLiteral("insert into ADMINUSER (USERNR, GRUPPENR, STUFE, BENUTZERATTRIBUT, "
                       "BATTRART, LOGINTIME, AKTIVIN, GLOBAL, VOLLERNAME, NAME, PASSWORT, "
                       "POS1, POS2, CHECK1, CHECK2, CHECK3, CreateUser, CreateDate, "
                       "ModifyUser, ModifyDate) values (%1 , %2, %3, %4, %5,  '%6', '%7', "
                       "'%8', '%9', ")
            .arg(QString::number(u.USERNR), QString::number(u.GRUPPENR), QString::number(u.STUFE),
                 QString::number(u.BENUTZERATTRIBUT), QString::number(u.BATTRART),
                 m_pDB->Quote(u.LoginTime), m_pDB->Quote(u.AktivIn), m_pDB->Quote(u.Global),
                 m_pDB->Quote(u.VollerName)) +
        QStringLiteral("'%1', '%2', '%3', '%4', '%5', '%6', '%7', '%8', '%9', ")
            .arg(m_pDB->Quote(u.Name), PasswordLiteral(*m_pDB, u.Passwort), m_pDB->Quote(u.Pos1),
                 m_pDB->Quote(u.Pos2), m_pDB->Quote(u.Check1), m_pDB->Quote(u.Check2),
                 m_pDB->Quote(u.Check3), m_pDB->Quote(u.CreateUser), m_pDB->Quote(u.CreateDate)) +
        QStringLiteral("'%1', '%2')").arg(m_pDB->Quote(u.ModifyUser), m_pDB->Quote(u.ModifyDate));
    return CTableWrite::Run(m_pDB, dbInfo, {m_szSQL}) ? key : -1;
}

// Writes the record over the row of its number, provided ModifyUser holds the table lock. A user
// who is to be in group 1 needs no further check, as that cannot lower the number of
// administrators; for any other group the last administrator is refused with message 606.
int CIOAdminUser::Modify(CAdminUser* pUser) {
    CIODBInfo dbInfo(m_pDB, kTable);
    if (!CTableWrite::HoldsLock(m_pDB, dbInfo, pUser->ModifyUser) ||
        (pUser->GRUPPENR != 1 && !KeepsAnAdministrator(pUser->USERNR, 606))) {
        m_nRetCode = 0;
        return 0;
    }
    const CAdminUser& u = *pUser;
    // Read never hands the hash out: a record without a new one keeps the stored hash.
    const QString password = CPasswordHash::IsHash(u.Passwort)
                                 ? QStringLiteral("PASSWORT = '%1', ").arg(m_pDB->Quote(u.Passwort))
                                 : QString();
    // CreateUser and CreateDate are left out, so the stored creation marks survive whatever the
    // record holds.
    m_szSQL = QStringLiteral("update ADMINUSER set GRUPPENR = %1, STUFE = %2, BENUTZERATTRIBUT = "
                             "%3, BATTRART = %4, LOGINTIME = '%5', AKTIVIN = '%6', GLOBAL = '%7', "
                             "VOLLERNAME = '%8', NAME = '%9', ")
                  .arg(QString::number(u.GRUPPENR), QString::number(u.STUFE),
                       QString::number(u.BENUTZERATTRIBUT), QString::number(u.BATTRART),
                       m_pDB->Quote(u.LoginTime), m_pDB->Quote(u.AktivIn), m_pDB->Quote(u.Global),
                       m_pDB->Quote(u.VollerName), m_pDB->Quote(u.Name)) +
              password +
              QStringLiteral("POS1 = '%1', POS2 = '%2', CHECK1 = '%3', CHECK2 = '%4', CHECK3 = "
                             "'%5',  ModifyUser = '%6', ModifyDate = '%7' where USERNR = %8")
                  .arg(m_pDB->Quote(u.Pos1), m_pDB->Quote(u.Pos2), m_pDB->Quote(u.Check1),
                       m_pDB->Quote(u.Check2), m_pDB->Quote(u.Check3), m_pDB->Quote(u.ModifyUser),
                       m_pDB->Quote(u.ModifyDate), QString::number(u.USERNR));
    m_nRetCode = CTableWrite::Run(m_pDB, dbInfo, {m_szSQL}) ? 1 : 0;
    return m_nRetCode;
}

int CIOAdminUser::Delete(CAdminUser* pUser) {
    CIODBInfo dbInfo(m_pDB, kTable);
    m_nRetCode = 0;
    // The lock is checked first, since the count of administrators is only worth something while
    // other writers are kept out. Refusing the last one shows message 607.
    if (!CTableWrite::HoldsLock(m_pDB, dbInfo, pUser->ModifyUser) ||
        !KeepsAnAdministrator(pUser->USERNR, 607))
        return 0;
    m_szSQL = QStringLiteral("delete from ADMINUSER where USERNR = %1").arg(pUser->USERNR);
    m_nRetCode = CTableWrite::Run(m_pDB, dbInfo, {m_szSQL}) ? 1 : 0;
    return m_nRetCode;
}

// Answers 1 when the user is in group 1 and nobody else is, 0 otherwise and -1 when a count
// failed. With users 1 and 4 in group 1, user 4 gives self 1 and others 1, so 0; once user 1 has
// left, others is 0 and the answer 1. A user of another group has self 0 and gives 0.
int CIOAdminUser::LastAdministrator(int userNr) {
    int32_t self = 0;
    int32_t others = 0;
    const QString where = QStringLiteral("select count(*) from ADMINUSER where GRUPPENR = 1 and ");
    if (!m_pDB->SQL_FetchLong(where + QStringLiteral("USERNR = %1").arg(userNr), &self) ||
        !m_pDB->SQL_FetchLong(where + QStringLiteral("USERNR <> %1").arg(userNr), &others))
        return -1;
    return self > 0 && others == 0 ? 1 : 0;
}

bool CIOAdminUser::KeepsAnAdministrator(int userNr, int message) {
    // The table lock keeps other writers of our programs out between this count and the write.
    const int last = LastAdministrator(userNr);
    if (last == 1)
        CIODBInfo::ShowMessage(CIODBInfo::MessageText(m_pDB, message));
    // Only a certain 0 lets the write go on: a failed count, -1, refuses too, without the message.
    return last == 0;
}

QString CIOAdminUser::CreatedText(const CAdminUser& user) const {
    return AdminNotes::CreatedText(m_pDB, user.CreateUser, user.CreateDate, user.ModifyUser,
                                   user.ModifyDate);
}

// Empties the record and fills names and creation marks; number, group and password stay at their
// defaults for the caller to set. The logon name is the first 20 characters of the full name after
// its cut, so the "*" of a cut name, at place 40, does not get into it. Without a login the
// creator stays empty.
QString CIOAdminUser::MakeNew(CAdminUser* pUser, const QString& fullName, const CLogIn* pLogIn) {
    pUser->Clear();
    QString name = fullName;
    const QString note = AdminNotes::CutName(m_pDB, &name, CAdminUser::VollerNameWidth);
    pUser->VollerName = name;
    pUser->Name = LeftCodePoints(name, CAdminUser::NameWidth);
    pUser->CreateDate = pUser->ModifyDate = TimeStamp::Now();
    pUser->CreateUser = pUser->ModifyUser = pLogIn ? pLogIn->GetVollerName() : QString();
    return note;
}

namespace {

// The trim function and LIKE wildcard of the login's database system, as far as they are
// plain: anything else never reaches the statement.
QString TrimFunction(const CLogIn* pLogIn) {
    // The name goes into the SQL unquoted, so it must be a bare identifier: "RTRIM" passes, while
    // "TRIM(x" or an empty setting falls back to TRIM.
    const QString name = pLogIn ? StripBlanked(pLogIn->TrimFunc).trimmed() : QString();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch() ? name : QStringLiteral("TRIM");
}

QString LikeWildcard(const CLogIn* pLogIn) {
    const QString wildcard = pLogIn ? StripBlanked(pLogIn->LikeWildcard).trimmed() : QString();
    // Only "*" is taken over; any other setting becomes "%".
    return wildcard == QLatin1String("*") ? wildcard : QStringLiteral("%");
}

// An address carries a record lock when its SEMAPHORE holds more than blanks. (Comparing the
// trimmed text with both '' and ' ' would count every address on a server that does not pad
// texts for comparison.)
QString LockedCondition(const CLogIn* pLogIn) {
    // COALESCE makes a NULL count as not locked. The count and the release share this condition,
    // so they agree on what a lock is.
    return QStringLiteral("%1(COALESCE(SEMAPHORE, '')) <> ''").arg(TrimFunction(pLogIn));
}

} // namespace

// Counts marks of mobile copies as well as ordinary locks, so the number can stay above 0 after
// ReleaseAdressLocks. A failed query also gives 0.
int CIOAdminUser::CountLockedAdressen(const CLogIn* pLogIn) {
    int32_t count = 0;
    m_szSQL =
        QStringLiteral("select count(TESNR) from ADRESSEN where %1").arg(LockedCondition(pLogIn));
    return m_pDB->SQL_FetchLong(m_szSQL, &count) ? count : 0;
}

// Frees the addresses of all users but leaves marks beginning with "MOB": those belong to mobile
// copies still out, whose keys begin that way, and are ended by EndMobileCheckOut.
bool CIOAdminUser::ReleaseAdressLocks(const CLogIn* pLogIn) {
    m_szSQL = QStringLiteral("update ADRESSEN set SEMAPHORE = ' ' where %1 and SEMAPHORE NOT "
                             "LIKE 'MOB%2'")
                  .arg(LockedCondition(pLogIn), LikeWildcard(pLogIn));
    CIODBInfo dbInfo(m_pDB, QString());
    return CTableWrite::Run(m_pDB, dbInfo, {m_szSQL});
}

// Appends without clearing, so that a long list read in pieces gathers in one result. True needs
// the loop to end at the regular end of data; a fetch that breaks off gives false, and a partial
// list is not taken for the whole.
bool CIOAdminUser::ReadNumbers(const QString& sql, QList<int32_t>* numbers,
                               const QString& context) {
    m_szSQL = sql;
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(sql, context);
    if (!SQL_SUCCEEDED(m_nRetCode))
        return false;
    int32_t number = 0;
    statement.BindInt(&number);
    while (SQL_SUCCEEDED(m_nRetCode = statement.Fetch()))
        numbers->append(number);
    return m_nRetCode == SQL_NO_DATA;
}

namespace {
// How often a release asks again for rows another session held, and the pause before the
// second ask (growing by as much each time): 300 ms in all.
constexpr int kFreePasses = 4;
// The pauses before the second, third and fourth pass are 50, 100 and 150 ms.
constexpr int kFreePauseMs = 50;
} // namespace

// Frees addresses locked under the holder's name, all of them when numbers is empty, otherwise
// only those listed. It works in one transaction: read the holder's rows, take those no other
// session holds, then clear the marks on the rows taken. Rows that could not be taken are no
// failure; they are handed back in pHeld for a later try.
bool CIOAdminUser::ReleaseAdressLocksOf(const QString& holder, const QList<int32_t>& numbers,
                                        QList<int32_t>* pHeld, bool askAgain) {
    if (pHeld)
        pHeld->clear();
    const QString context = QStringLiteral("CIOAdminUser::ReleaseAdressLocksOf");
    // Goes into each statement, the final update included, so a row that has passed to another
    // holder since the first read is not touched.
    const QString mine = QStringLiteral("SEMAPHORE = ") + m_pDB->Literal(holder);
    // SQLite locks the whole file, not rows: nothing there is held by a row lock.
    const QString dbms = m_pDB->GetDBMSName();
    const bool rowLocks = dbms.compare(QLatin1String("PostgreSQL")) == 0 ||
                          dbms.compare(QLatin1String("MariaDB")) == 0;
    // Long lists go in pieces, so that no statement grows without bound.
    constexpr qsizetype kPiece = 500;
    // 1200 numbers give lists of 500, 500 and 200; an empty list gives none, so the loops over it
    // send nothing.
    auto pieces = [](const QList<int32_t>& all) {
        QStringList lists;
        for (qsizetype at = 0; at < all.size(); at += kPiece) {
            QStringList piece;
            for (const int32_t n : all.mid(at, kPiece))
                piece << QString::number(n);
            lists << piece.join(QStringLiteral(", "));
        }
        return lists;
    };
    CIODBInfo dbInfo(m_pDB, QString());
    QList<int32_t> held;
    const bool stands = CWriteTransaction::Run(
        m_pDB, dbInfo,
        [&] {
            held.clear();
            // The holder's rows as stored, read without waiting for any of them ...
            QList<int32_t> candidates;
            if (numbers.isEmpty()) {
                if (!ReadNumbers(QStringLiteral("select TESNR from ADRESSEN where ") + mine,
                                 &candidates, context))
                    return false;
            } else {
                for (const QString& list : pieces(numbers))
                    if (!ReadNumbers(QStringLiteral("select TESNR from ADRESSEN where TESNR in "
                                                    "(%1) and %2")
                                         .arg(list, mine),
                                     &candidates, context))
                        return false;
            }
            // ... then those that no other session holds, each by its key, taken without a
            // wait: a held row is passed over. Another user's write holds a row for a moment
            // only: the rows passed over are asked again a few times within a fraction of a
            // second, far below the server's lock wait.
            QList<int32_t> free;
            held = candidates;
            // Each pass asks only for what is still held: with candidates 5, 6 and 7 and 6 locked
            // elsewhere, the first pass takes 5 and 7 and the second asks for 6 alone. The loop
            // ends early once nothing is left, and without askAgain it runs once.
            for (int pass = 1; pass <= (askAgain ? kFreePasses : 1) && !held.isEmpty(); ++pass) {
                if (pass > 1)
                    QThread::msleep(ulong(kFreePauseMs * (pass - 1)));
                for (const QString& list : pieces(held)) {
                    const QString sql = QStringLiteral("select TESNR from ADRESSEN where TESNR "
                                                       "in (%1) and %2")
                                            .arg(list, mine);
                    // The rows found stay locked for this session until the transaction ends, so
                    // the update below need not wait for them. On other systems the plain select
                    // finds them all.
                    if (!ReadNumbers(rowLocks ? sql + QStringLiteral(" for update skip locked")
                                              : sql,
                                     &free, context))
                        return false;
                }
                // A row whose mark changed since the first read is not found either and so stays
                // in held; the first read of a later call leaves it out.
                held.removeIf([&free](int32_t n) { return free.contains(n); });
            }
            for (const QString& list : pieces(free)) {
                m_szSQL = QStringLiteral("update ADRESSEN set SEMAPHORE = ' ', INUSE = ' ' where "
                                         "TESNR in (%1) and %2")
                              .arg(list, mine);
                if (!m_pDB->SQL_Execute(m_szSQL))
                    return false;
            }
            return true;
        },
        true);
    // Filled only when the transaction stands; after a failure the list is empty, which does not
    // mean that all rows were freed.
    if (stands && pHeld)
        *pHeld = held;
    return stands;
}

// Tries once more to free the addresses noted in LocksToReturn. Afterwards the set holds just the
// rows still held elsewhere; if the release fails it stays as it is, so the next call tries the
// same rows again.
void CIOAdminUser::ReturnLeftAdressLocks() {
    CLogIn* login = m_pLogIn;
    // The test for an empty set is essential: ReleaseAdressLocksOf takes an empty list to mean all
    // of the holder's rows and would free addresses he is still working on. An open transaction
    // puts the release off, as it runs one of its own.
    if (!login || login->LocksToReturn.isEmpty() || m_pDB->IsInTransaction())
        return;
    QList<int32_t> numbers(login->LocksToReturn.begin(), login->LocksToReturn.end());
    // A QSet has no fixed order; sorting gives the statements the same order of numbers each time.
    std::sort(numbers.begin(), numbers.end());
    QList<int32_t> held;
    // A row no longer his (an administrator released it) drops out as well. Each later chance
    // asks once: the rows were held beyond a moment already.
    if (ReleaseAdressLocksOf(login->GetVollerName(), numbers, &held, false))
        login->LocksToReturn = QSet<int32_t>(held.begin(), held.end());
}

// Ends a user's mobile check-out by clearing his key from the addresses, with his other locks
// released before that if asked. POS2 and CHECK1 change in the record; no statement here writes
// them to his row, so that is left to the caller.
int CIOAdminUser::EndMobileCheckOut(CAdminUser* pUser, bool releaseLocks) {
    // Taken before POS2 and CHECK1 change: GetMobileKey reads both, and afterwards would derive a
    // key from the present name, which may not be the one the addresses carry.
    const QString key = pUser->GetMobileKey();
    const QString formerPos2 = pUser->Pos2;
    const QString formerCheck1 = pUser->Check1;
    QString inUse;
    m_pDB->SQL_FetchString(
        QStringLiteral("select INUSE from ADRESSEN where SEMAPHORE = '%1'").arg(m_pDB->Quote(key)),
        &inUse);
    pUser->Pos2 = LeftCodePoints(inUse, CAdminUser::Pos2Width);
    pUser->Check1.clear();
    int result = 1;
    if (releaseLocks)
        result = ReleaseLocks(pUser);
    if (result != 0) {
        m_szSQL = QStringLiteral("update ADRESSEN set SEMAPHORE = ' ' where SEMAPHORE = '%1'")
                      .arg(m_pDB->Quote(key));
        if (!m_pDB->SQL_Execute(m_szSQL)) {
            // The addresses are still checked out: the record keeps saying so.
            pUser->Pos2 = formerPos2;
            pUser->Check1 = formerCheck1;
            result = 0;
        }
    }
    return result;
}

// Releases what the user holds under his full name and POS2, in a transaction of its own. Unless
// keepCheckOut is set, POS2 is emptied first, and ReleaseUserLocks then gets the emptied value.
int CIOAdminUser::ReleaseLocks(CAdminUser* pUser, bool keepCheckOut) {
    if (!keepCheckOut)
        pUser->Pos2.clear();
    CIODBInfo dbInfo(m_pDB, kTable);
    CWriteTransaction transaction(m_pDB);
    // An unusable transaction skips the release, but End still runs and its answer decides the
    // result.
    const bool released =
        transaction.Usable() && dbInfo.ReleaseUserLocks(pUser->GetVollerName(), pUser->GetPos2());
    return transaction.End(dbInfo, released) ? 1 : 0;
}

// Writes only the hash of one user, under the same limits as CAdminUser::SetPasswort, without
// asking for the table lock or changing the row's modification marks.
bool CIOAdminUser::SetPassword(int userNr, const QString& password) {
    // Neither cut nor left empty: a password the logon could not check is refused.
    if (password.isEmpty() || password.size() > CAdminUser::PasswordWidth)
        return false;
    const QString hash = CPasswordHash::Make(password);
    if (hash.isEmpty())
        return false;
    // Not kept in m_szSQL: the statement holds the hash.
    return m_pDB->SQL_Execute(
        QStringLiteral("update ADMINUSER set PASSWORT = '%1' where USERNR = %2")
            .arg(m_pDB->Quote(hash), QString::number(userNr)));
}

// True only when exactly one user has the logon name and his hash matches; an empty password, an
// unreadable table or an unknown name all give a plain false.
bool CIOAdminUser::VerifyPassword(const QString& logonName, const QString& password) {
    if (password.isEmpty())
        return false;
    CBoundStatement statement(m_pDB);
    const QString sql = QStringLiteral("select PASSWORT from ADMINUSER where NAME = '%1'")
                            .arg(m_pDB->Quote(logonName));
    if (!SQL_SUCCEEDED(statement.Execute(sql, QStringLiteral("CIOAdminUser::VerifyPassword"))))
        return false;
    QString hash;
    statement.BindText(&hash, CAdminUser::PasswortWidth);
    if (!SQL_SUCCEEDED(statement.Fetch()))
        return false;
    // A second user of the same logon name makes the name ambiguous: no logon.
    if (SQL_SUCCEEDED(statement.Fetch()))
        return false;
    // Reached only when the second fetch brought no row, so hash is still that of the first.
    return CPasswordHash::Verify(hash, password);
}
