/*
 * Brings the senders of one stock into line with those of another by comparing names, in up to
 * three steps switched by positions 0 to 2 of the settings' data groups. PellformAbgleich first
 * gathers what the steps share: the two lists of medium numbers, the user map, the sender lists of
 * both stocks and the company address. Those lists are read once and not refreshed between the
 * steps. TranslateUserNr relies on the user map built there, so it has to run after that part. The
 * sender table lock spans the whole run, while the address table is locked and released within
 * each step.
 */
#include "import/SenderReconciliation.h"

#include "Desktop.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "Services.h"
#include "TextTable.h"
#include "WriteTransaction.h"
#include "address/IOAdressen.h"
#include "address/IOPellform.h"
#include "admin/IOAdminUser.h"
#include "import/ImportProtocol.h"
#include "import/ImportSettings.h"

namespace SenderReconciliationLocal {

enum Msg {
    kMsgCurrentCount = 44,
    kMsgSourceCount = 45,
    kMsgNoUser = 438,
    kMsgNoSenders = 601,
    kMsgTitle = 888,
    kMsgUpdated = 889,
    kMsgRemoved = 890,
    kMsgCreated = 891,
    kMsgTableLocked = 1200,
    kMsgNothingRemoved = 1228,
    kMsgAddressLocked = 1250,
    kMsgNotWritten = 1251,
};
enum DlgText { kTxtUpdate = 209, kTxtRemove = 210, kTxtCreate = 211 };

// The sender's user in the current stock: the global sender keeps -1, a user without a match
// becomes 0.
int CurrentUser(CSenderReconciliation& engine, CImportContext& context, int userNr) {
    if (userNr == -1)
        return -1;
    // Here -1 can only mean "no match", because the global -1 has already returned above. Passing
    // it on would turn an ordinary sender into a global one, so an external user 7 without a
    // counterpart ends as 0.
    const int translated = engine.TranslateUserNr(context, userNr);
    return translated == -1 ? 0 : translated;
}

// Writes the sender's row and its address in one transaction: both or neither. The caller
// holds the address's record lock where the address is rewritten.
template <class Writes> bool WriteTogether(CExDatabase* db, Writes writes) {
    // The callers hand both writes over as one function, so that a failure of either decides the
    // whole transaction.
    CIODBInfo dbInfo(db, QString());
    CWriteTransaction transaction(db);
    const bool written = transaction.Usable() && writes();
    // End comes first in the condition because it has to run after a failed write too; with the
    // operands swapped, the short circuit would skip it. The result is true only when the writes
    // and the end of the transaction both succeeded.
    return transaction.End(dbInfo, written) && written;
}

} // namespace SenderReconciliationLocal

int CSenderReconciliation::TranslateUserNr(CImportContext& context, int externalUserNr) {
    using namespace SenderReconciliationLocal;
    if (externalUserNr == -1 || externalUserNr == 0)
        return externalUserNr;
    // The map runs parallel to m_arrBenutzerNr: position k holds the external number of the
    // current user at k. With current users 3 and 5 and a map of 12 and 0, external 12 gives 3.
    // The 0 of an unmatched user is never looked up, since 0 has returned above.
    const qsizetype k = m_arrBenutzerMap.indexOf(uint32_t(externalUserNr));
    if (k >= 0 && k < m_arrBenutzerNr.size())
        return int(m_arrBenutzerNr.at(k));
    context.protocol->AddLogLine(CIODBInfo::MessageText(context.current, kMsgNoUser));
    return -1;
}

int CSenderReconciliation::PellformAbgleich(CImportContext& context, bool testRun) {
    using namespace SenderReconciliationLocal;
    CImportProtocol& p = *context.protocol;
    CExDatabase* db = context.current;
    CExDatabase* source = context.source;
    CLogIn& login = *context.login;
    const auto msg = [db](int number, const QStringList& args = {}) {
        return CIODBInfo::MessageText(db, number, args);
    };
    // A position missing from the list reads as 0, so a short list leaves the step switched off.
    const auto switchOn = [&context](int n) {
        return context.settings->m_arrDatengruppen.value(n) == 1;
    };
    // The counts are cleared before the first return, so a run stopped at once does not show those
    // of the run before.
    for (int& count : m_counts)
        count = 0;
    if (p.CheckCancel() || !source)
        return 0;
    const QString user = login.GetVollerName();
    CServices::Desktop().BeginWaitCursor();
    p.AddLogLine(QString());
    p.AddLogLine(msg(kMsgTitle));

    QList<int32_t> sourceMedia, currentMedia;
    // The two lists are filled before any address is touched, because ReworkKomms needs them to
    // move the entries in the update and create steps.
    if (m_media)
        m_media->SchrittKommMedien(context, testRun, &sourceMedia, &currentMedia);

    // Users of the same full name in both stocks.
    QStringList currentNames, externalNames;
    QList<uint32_t> externalNumbers;
    CIOAdminUser(db, &login).List1(&m_arrBenutzerNr, &currentNames);
    CIOAdminUser(source, &login).List1(&externalNumbers, &externalNames);
    m_arrBenutzerMap.clear();
    for (const QString& name : currentNames) {
        // One entry is appended for each current user, with or without a match, as the positions
        // must stay those of m_arrBenutzerNr. Where several external users share a full name, the
        // first one listed counts.
        const qsizetype j = externalNames.indexOf(name);
        m_arrBenutzerMap.append(j >= 0 ? externalNumbers.at(j) : 0);
    }

    CIOPellform senders(db);
    CIOPellform externalSenders(source);
    // Without the table lock every sender write would be refused one by one: the import writes
    // none and says so once (the lock's own box names the holder).
    const bool holdsSenders = senders.Lock(user) == 1;
    // A test run goes through the steps without the lock too, as it only counts; the code that
    // writes stands behind a separate check of testRun.
    const bool mayWrite = holdsSenders || testRun;
    if (!mayWrite)
        p.AddLogLine(msg(kMsgTableLocked), CImportProtocol::Failed);
    // A sender not written, with the holder of its address's lock when that was the cause.
    const auto refused = [&](const QString& name, const QString& holder = {}) {
        p.AddLogLine(holder.isEmpty() ? msg(kMsgNotWritten, {name})
                                      : msg(kMsgAddressLocked, {name, holder}),
                     CImportProtocol::Failed);
    };
    senders.List(nullptr, &m_arrAbsNr, &m_arrAbsNamen, false, true);
    p.AddLogLine(msg(kMsgCurrentCount, {QString::number(m_arrAbsNr.size())}));
    externalSenders.List(nullptr, &m_arrAbsNrExtern, &m_arrAbsNamenExtern, false, true);
    p.AddLogLine(msg(kMsgSourceCount, {QString::number(m_arrAbsNrExtern.size())}));

    CPellform global;
    CIOAdressen addresses(db);
    CIOAdressen externalAddresses(source);
    CAdresse company;
    // The sender read under -1 leads to the company address. Its ADRESSE is the code given to
    // updated and created addresses, so no step can start without it.
    if (!senders.Read(-1, &global) || !addresses.Read(global.tesnr, &company)) {
        CIODBInfo::ShowMessage(msg(kMsgNoSenders));
        // This return lies behind the lock and the wait cursor, so both have to be undone here as
        // at the end of the method.
        if (holdsSenders)
            senders.Unlock(user);
        CServices::Desktop().EndWaitCursor();
        return 0;
    }
    const QString companyCode = company.ADRESSE;
    const int32_t globalTesNr = global.tesnr;
    p.AddLogLine(QString());
    CTextTable* texts = context.texts;

    if (switchOn(0)) {
        p.AddLogLine(texts->GetDlgText4(kTxtUpdate));
        addresses.Lock(user);
        for (qsizetype i = 0; i < m_arrAbsNr.size(); ++i) {
            if (p.CheckCancel())
                break;
            const QString& name = m_arrAbsNamen.at(i);
            // Nameless senders are left out of the matching; otherwise an empty name would pair
            // with the first nameless external sender.
            const qsizetype j = name.isEmpty() ? -1 : m_arrAbsNamenExtern.indexOf(name);
            if (j < 0)
                continue;
            // Both addresses must be there: an address that cannot be read would be written
            // over empty, or lose its attributes.
            CAdresse internal;
            CPellform external;
            if (!addresses.Read(m_arrAbsNr.at(i), &internal) ||
                !externalSenders.Read(int32_t(m_arrAbsNrExtern.at(j)), &external) ||
                external.address->TESNR <= 0) {
                if (!testRun)
                    refused(name);
                continue;
            }
            // The external row supplies the content, but the address number stays that of the
            // current stock and the user is translated to it.
            CPellform row = external;
            row.tesnr = int32_t(m_arrAbsNr.at(i));
            row.usernr = CurrentUser(*this, context, external.usernr);
            // The external address replaces the internal one except for its number, the company
            // code and the two attribute fields, which keep the values of the current stock.
            CAdresse updated = *external.address;
            updated.TESNR = int32_t(m_arrAbsNr.at(i));
            updated.ADRESSE = companyCode;
            updated.ATTRNR1 = internal.ATTRNR1;
            updated.ATTRNR2 = internal.ATTRNR2;
            if (m_media)
                m_media->ReworkKomms(sourceMedia, currentMedia, &updated);
            if (!testRun) {
                if (!mayWrite)
                    continue;
                // The record lock first: an address another user holds is not written, and
                // neither is its sender. The lock is given back after the write.
                QString holder;
                if (addresses.LockAdresse(&updated, user, true, &holder) != 1) {
                    refused(name, holder);
                    continue;
                }
                // The two calls report success differently, Add with 0 and Modify with 1. When Add
                // fails, Modify is not tried.
                const bool written = WriteTogether(db, [&] {
                    return senders.Add(login, row) == 0 && addresses.Modify(updated, &login) == 1;
                });
                // The record lock is released before the result is looked at, so a failed write
                // gives it back as well.
                addresses.LockAdresse(&updated, user, false);
                if (!written) {
                    refused(name);
                    continue;
                }
            }
            // A test run gets here without having written, having passed the same name and read
            // checks, so its count leaves out unreadable pairs too.
            ++m_counts[0];
        }
        p.AddLogLine(msg(kMsgUpdated, {QString::number(m_counts[0])}));
        addresses.Unlock(user);
    }

    if (switchOn(1)) {
        p.AddLogLine(texts->GetDlgText4(kTxtRemove));
        addresses.Lock(user);
        if (m_arrAbsNrExtern.isEmpty())
            p.AddLogLine(msg(kMsgNothingRemoved));
        // The second condition keeps the loop from starting when the source has no senders;
        // without it every named sender except the global one would count as missing there.
        for (qsizetype i = 0; i < m_arrAbsNr.size() && !m_arrAbsNrExtern.isEmpty(); ++i) {
            if (p.CheckCancel())
                break;
            const QString& name = m_arrAbsNamen.at(i);
            // A sender without a name stays, because nothing can tell whether it has a
            // counterpart.
            if (name.isEmpty() || m_arrAbsNamenExtern.contains(name) ||
                int32_t(m_arrAbsNr.at(i)) == globalTesNr)
                continue;
            // Stays true in a test run, which therefore counts the sender without reading or
            // deleting its row.
            bool removed = true;
            if (!testRun) {
                if (!mayWrite)
                    continue;
                CPellform row;
                // The row is read again right before deletion, and a row of user -1 is refused
                // even if its address is not the company's.
                removed = senders.Read(int32_t(m_arrAbsNr.at(i)), &row) && row.usernr != -1 &&
                          senders.Delete(login, row, false) == 1;
                if (!removed)
                    refused(name);
            }
            if (removed)
                ++m_counts[1];
        }
        p.AddLogLine(msg(kMsgRemoved, {QString::number(m_counts[1])}));
        addresses.Unlock(user);
    }

    if (switchOn(2)) {
        p.AddLogLine(texts->GetDlgText4(kTxtCreate));
        // The names of the company address's variants, the company address itself left out.
        CAdresse listed;
        addresses.Read(globalTesNr, &listed);
        listed.TESNR = -1;
        QList<uint32_t> variants;
        addresses.ListVariantenDefault(&login, listed, &variants);
        QList<QPair<QString, QString>> present;
        for (qsizetype v = 1; v < variants.size(); ++v) {
            CAdresse variant;
            // First and last name are compared as a pair and exactly: Anna Berg does not stand in
            // the way of Berta Berg.
            if (addresses.Read(variants.at(v), &variant))
                present.append({variant.VORNAME, variant.NAME});
        }
        addresses.Lock(user);
        for (qsizetype j = 0; j < m_arrAbsNrExtern.size(); ++j) {
            if (p.CheckCancel())
                break;
            CPellform external;
            if (!externalSenders.Read(int32_t(m_arrAbsNrExtern.at(j)), &external) ||
                external.usernr == -1)
                continue;
            CAdresse created = *external.address;
            // One of the two names is enough to go on; only an address with neither is passed
            // over.
            if (created.VORNAME.isEmpty() && created.NAME.isEmpty())
                continue;
            if (present.contains({created.VORNAME, created.NAME}))
                continue;
            if (!testRun) {
                if (!mayWrite)
                    continue;
                // Attributes and SEMAPHORE are not carried over from the source, and the company
                // code makes the new address a variant of the company address.
                created.ResetAttribute();
                created.ADRESSE = companyCode;
                created.SEMAPHORE.clear();
                if (m_media)
                    m_media->ReworkKomms(sourceMedia, currentMedia, &created);
                CPellform row = external;
                row.usernr = CurrentUser(*this, context, external.usernr);
                // A new address without its sender would be a variant the next run skips.
                const bool written = WriteTogether(db, [&] {
                    // The address has to be added first: the sender's row takes its number from
                    // created.TESNR afterwards.
                    if (addresses.AddNew(&created, &login) <= 0)
                        return false;
                    row.tesnr = created.TESNR;
                    return senders.Insert(login, row) == 0;
                });
                if (!written) {
                    refused(StripBlanked(external.name));
                    continue;
                }
            }
            ++m_counts[2];
        }
        p.AddLogLine(msg(kMsgCreated, {QString::number(m_counts[2])}));
        addresses.Unlock(user);
    }

    // Only a lock this run obtained is given back.
    if (holdsSenders)
        senders.Unlock(user);
    CServices::Desktop().EndWaitCursor();
    // A stop inside one of the loops also ends with 1; the counts then cover what was done up to
    // that point.
    return 1;
}
