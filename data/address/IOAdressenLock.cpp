#include "address/IOAdressen.h"

#include "IOAdressenColumns.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "WriteTransaction.h"
#include "admin/IOAdminUser.h"
#include "core/BoundStatement.h"
#include "core/TesCommonObj.h"

#include <sqlext.h>

using namespace AdressenColumns;

int CIOAdressen::Lock(const QString& holder) {
    return m_nRetCode = int16_t(CIODBInfo::LockFor(m_pDB, m_strTable, holder));
}

int CIOAdressen::Unlock(const QString& holder) {
    return m_nRetCode = int16_t(CIODBInfo::UnlockFor(m_pDB, m_strTable, holder));
}

bool CIOAdressen::StoredHolder(long tesNr, QString* pHolder) {
    pHolder->clear();
    m_szSQL = QStringLiteral("select SEMAPHORE from ADRESSEN where TESNR = %1")
                  .arg(QString::number(tesNr));
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOAdressen::LockAdresse"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return false;
    statement.BindText(pHolder, CAdresse::SEMAPHOREWidth);
    m_nRetCode = statement.Fetch();
    return SQL_SUCCEEDED(m_nRetCode);
}

bool CIOAdressen::HoldRow(long tesNr) {
    m_szSQL = QStringLiteral("update ADRESSEN set SEMAPHORE = SEMAPHORE where TESNR = %1")
                  .arg(QString::number(tesNr));
    CIODBInfo dbInfo(m_pDB, QString());
    SQLLEN changed = 0;
    return dbInfo.ExecuteCount(m_szSQL, &changed, QStringLiteral("CIOAdressen::HoldRow"));
}

bool CIOAdressen::WriteLockMarks(long tesNr, const QString& sql, const QString& context) {
    CIODBInfo dbInfo(m_pDB, QString());
    SQLLEN changed = 0;
    const bool stands = CWriteTransaction::Run(m_pDB, dbInfo, [&] {
        changed = 0;
        // The row by its key first: the condition on SEMAPHORE may lead MariaDB through the
        // index on SEMAPHORE, which locks the index entry before the row; a take locks the row
        // first and then the entry it changes, and the two orders deadlock.
        if (!HoldRow(tesNr))
            return false;
        m_szSQL = sql;
        // A row that no longer holds what was read stays as it is: the empty transaction
        // ends as it is, and the caller is told that nothing changed.
        return dbInfo.ExecuteCount(sql, &changed, context);
    });
    return stands && changed > 0;
}

// The one conditional UPDATE of the record objects: the row becomes the holder's only while it
// is still free, so that of two users who both read it free exactly one gets it.
int CIOAdressen::TakeFreeLock(CAdresse* pAdresse, const QString& holder, const QString& seen,
                              QString* pHolder) {
    CTesCommonObj row(m_strTable, nullptr, m_pDB, CTesCommonObj::LockRows, 0);
    row.SetKeyColumn(QStringLiteral("TESNR"));
    // A lock the holder already has counts as held: a second program of his gets none.
    row.SetRenewsOwnLocks(false);
    row.SEMAPHORE = seen;
    QString message;
    int code = 0;
    if (!row.Semaphore(holder, &message, &code,
                       QStringLiteral("TESNR = %1").arg(QString::number(pAdresse->TESNR)), true)) {
        // A take cut off with the connection may stand on the server all the same (its commit
        // went through, its answer did not): the lock is his to give back at the next chance,
        // as one whose release failed, or else it stays his own until he logs on again.
        if (m_pDB->IsConnectionLost())
            if (CLogIn* left = LeftLocksOf(holder))
                left->LocksToReturn.insert(pAdresse->TESNR);
        QString stored;
        if (pHolder && StoredHolder(pAdresse->TESNR, &stored))
            *pHolder = HolderText(stored);
        if (Diagnostic(m_pDB->m_pLogIn))
            PutClipboardText(QStringLiteral("\n\nLock: ") + m_szSQL, false);
        return 0;
    }
    pAdresse->SEMAPHORE = holder.left(CAdresse::SEMAPHOREWidth);
    pAdresse->INUSE = row.INUSE;
    return 1;
}

int CIOAdressen::LockAdresse(CAdresse* pAdresse, const QString& holder, bool take,
                             QString* pHolder) {
    if (pHolder)
        pHolder->clear();
    if (pAdresse->TESNR < 1 || HolderText(holder).isEmpty())
        return 0;
    // Every take and release is a chance to give back what could not be given back before.
    CLogIn* left = LeftLocksOf(holder);
    CIOAdminUser users(m_pDB, m_pDB->m_pLogIn);
    if (take)
        users.ReturnLeftAdressLocks();
    const int32_t tesNr = pAdresse->TESNR;
    QString stored;
    if (!StoredHolder(tesNr, &stored))
        return 0;
    const QString current = HolderText(stored);
    if (take) {
        if (current == holder) {
            // A lock his logon could not give back is still his: he takes it up again.
            if (left && left->LocksToReturn.remove(tesNr)) {
                pAdresse->SEMAPHORE = holder.left(CAdresse::SEMAPHOREWidth);
                return 1;
            }
            if (pHolder)
                *pHolder = current;
            return 0;
        }
        // Another holder's lock is taken over only when he is no longer logged on anywhere
        // (a crashed session); the record object asks and refuses otherwise.
        return TakeFreeLock(pAdresse, holder, stored, pHolder);
    }
    if (current != holder) {
        if (left)
            left->LocksToReturn.remove(tesNr);
        return 0;
    }
    QList<int32_t> held;
    if (!users.ReleaseAdressLocksOf(holder, {tesNr}, &held) || !held.isEmpty()) {
        // A row held by another session keeps the lock until the next chance; the user is not
        // troubled with it, and the address stays his meanwhile.
        if (!held.isEmpty() && left)
            left->LocksToReturn.insert(tesNr);
        if (Diagnostic(m_pDB->m_pLogIn))
            PutClipboardText(QStringLiteral("\n\nUnlock: ") + m_szSQL, false);
        return 0;
    }
    if (left)
        left->LocksToReturn.remove(tesNr);
    pAdresse->SEMAPHORE.clear();
    pAdresse->INUSE.clear();
    users.ReturnLeftAdressLocks();
    return 1;
}

CLogIn* CIOAdressen::LeftLocksOf(const QString& holder) const {
    CLogIn* login = m_pDB ? m_pDB->m_pLogIn : nullptr;
    return login && login->GetVollerName() == holder ? login : nullptr;
}

bool CIOAdressen::HeldByOtherSession(long tesNr) {
    const QString dbms = m_pDB->GetDBMSName();
    if (dbms.compare(QLatin1String("PostgreSQL")) != 0 &&
        dbms.compare(QLatin1String("MariaDB")) != 0)
        return false;
    const QString nr = QString::number(tesNr);
    int32_t stored = 0;
    int32_t free = 0;
    // The row passed over by a look that takes it without waiting is another session's.
    return m_pDB->SQL_FetchLong(
               QStringLiteral("select count(*) from ADRESSEN where TESNR = %1").arg(nr), &stored) &&
           stored > 0 &&
           m_pDB->SQL_FetchLong(QStringLiteral("select count(*) from (select TESNR from ADRESSEN "
                                               "where TESNR = %1 for update skip locked) F")
                                    .arg(nr),
                                &free) &&
           free == 0;
}

int CIOAdressen::LockAdresseForUser(CAdresse* pAdresse, CLogIn* pLogIn, bool take) {
    return LockAdresse(pAdresse, pLogIn->GetVollerName(), take);
}

int CIOAdressen::LockAdresseMobil(CAdresse* pAdresse, CLogIn* pLogIn, bool take) {
    const QString user = pLogIn->GetVollerName();
    const QString mobile = pLogIn->GetMobilSemaphore();
    if (pAdresse->TESNR < 1 || mobile.isEmpty())
        return 0;
    QString stored;
    if (!StoredHolder(pAdresse->TESNR, &stored))
        return 0;
    const QString current = HolderText(stored);
    const QString context = QStringLiteral("CIOAdressen::LockAdresseMobil");
    const QString now = CIODBInfo::LockTime();
    if (take) {
        if (current.isEmpty())
            return TakeFreeLock(pAdresse, mobile, stored, nullptr);
        if (current != user)
            return 0;
        // The user's own lock goes over to his mobile copy, as long as it is still his.
        const QString sql = QStringLiteral("update ADRESSEN set SEMAPHORE = %1, INUSE = %2 where "
                                           "TESNR = %3 and SEMAPHORE = %4")
                                .arg(m_pDB->Literal(mobile), m_pDB->Literal(now),
                                     QString::number(pAdresse->TESNR), m_pDB->Literal(stored));
        if (!WriteLockMarks(pAdresse->TESNR, sql, context))
            return 0;
        pAdresse->SEMAPHORE = mobile.left(CAdresse::SEMAPHOREWidth);
        pAdresse->INUSE = now;
        return 1;
    }
    if (current != mobile && current != user)
        return 0;
    const QString sql = QStringLiteral("update ADRESSEN set SEMAPHORE = ' ', INUSE = ' ' where "
                                       "TESNR = %1 and SEMAPHORE = %2")
                            .arg(QString::number(pAdresse->TESNR), m_pDB->Literal(stored));
    if (!WriteLockMarks(pAdresse->TESNR, sql, context))
        return 0;
    pAdresse->SEMAPHORE.clear();
    pAdresse->INUSE.clear();
    return 1;
}

int CIOAdressen::ListLocked(QList<uint32_t>* numbers, const QString& holder) {
    numbers->clear();
    m_szSQL = QStringLiteral("select TESNR from ADRESSEN where SEMAPHORE = %1 order by TESNR")
                  .arg(m_pDB->Literal(holder));
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOAdressen::ListLocked"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    int32_t number = 0;
    statement.BindInt(&number);
    while ((m_nRetCode = statement.Fetch()) == SQL_SUCCESS)
        numbers->append(uint32_t(number));
    return m_nRetCode;
}

int CIOAdressen::CheckRights(CLogIn* pLogIn, const CAdresse& adresse) {
    QStringList trail;
    const int code = RightsCode(pLogIn, adresse, true, &trail);
    if (Diagnostic(pLogIn)) {
        QString text;
        for (const QString& line : trail)
            text += line + QLatin1Char('\n');
        text += QLatin1Char('\n') + StripBlanked(adresse.ADRESSE) + QLatin1Char('\n') +
                StripBlanked(adresse.SEMAPHORE) + QLatin1Char('\n') + pLogIn->GetVollerName();
        CServices::Messages().Show(text);
    }
    return code;
}

bool CIOAdressen::RightsAllowChange(CLogIn* pLogIn, const CAdresse& adresse) {
    const int code = RightsCode(pLogIn, adresse, false, nullptr);
    return code == MayChange || code == LocalOfOther;
}

int CIOAdressen::RightsCode(CLogIn* pLogIn, const CAdresse& adresse, bool withLock,
                            QStringList* trail) {
    const QString holder = withLock ? HolderText(adresse.SEMAPHORE) : QString();
    const QString user = pLogIn->GetVollerName();
    const QString& functions = pLogIn->Funktionen;
    auto granted = [&functions](int place) {
        return place < functions.size() && functions.at(place) == QLatin1Char('1');
    };
    auto denied = [&functions](int place) {
        return place >= functions.size() || functions.at(place) == QLatin1Char('0');
    };
    const bool admin = pLogIn->Admin != 0;
    QStringList unused;
    if (!trail)
        trail = &unused;
    int code = MayChange;
    // An empty field-rights string grants nothing: the lock and the rights are checked for
    // every user.
    if (!holder.isEmpty() && holder != user && holder != pLogIn->GetMobilSemaphore()) {
        code = LockedByOther;
        *trail << QStringLiteral("1 1");
    } else if (!granted(RightChangeAddresses)) {
        code = NoChangeRight;
        *trail << QStringLiteral("1 5");
    } else if (!admin) {
        const QString creator = StripBlanked(adresse.CREATEUSER);
        if (adresse.LOKAL == 1 && denied(RightLocalNotOverridden)) {
            if (granted(RightLocalCreatorOnly)) {
                if (creator != user) {
                    code = LocalOfOther;
                    *trail << QStringLiteral("L 2");
                }
            } else if (!CIOAdminUser(m_pDB, pLogIn).IsGroupMember(pLogIn, creator)) {
                code = LocalOfOther;
                *trail << QStringLiteral("L 2a");
            }
        }
        const int attribute = pLogIn->BenutzerAttribut;
        if (attribute > 0 && attribute <= CAdresse::AttributeCount) {
            const QChar flag = adresse.GetAttribute(attribute);
            if (pLogIn->BAttrArt == 2 && flag == QLatin1Char('1')) {
                code = HasForbiddenAttribute;
                *trail << QStringLiteral("1 3");
            } else if (pLogIn->BAttrArt == 3 && flag == QLatin1Char('0')) {
                code = LacksRequiredAttribute;
                *trail << QStringLiteral("1 4");
            }
        }
    }
    return code;
}
