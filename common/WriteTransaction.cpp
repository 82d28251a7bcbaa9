#include "WriteTransaction.h"

#include "ExDatabase.h"
#include "IODBInfo.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

CWriteTransaction::CWriteTransaction(CExDatabase* pDB, Write write) : m_pDB(pDB) {
    if (!m_pDB || !m_pDB->IsOpen()) {
        m_usable = false;
        return;
    }
    if (m_pDB->IsInTransaction()) {
        m_joined = true;
        return;
    }
    // A conflict that an earlier write outside the transaction rule noted is not this one's.
    if (!m_pDB->ConflictsRetried())
        m_pDB->TakeConflict();
    // The text's own transaction ends with it: End only reports a failed one.
    if (write == Write::OneText || !m_pDB->CanTransact())
        return;
    m_opened = m_pDB->BeginTrans();
    m_usable = m_opened;
}

CWriteTransaction::~CWriteTransaction() {
    if (m_opened && m_pDB->IsInTransaction())
        m_pDB->Rollback();
}

bool CWriteTransaction::End(CIODBInfo& dbInfo, bool written) {
    if (m_joined)
        return written;
    // A transaction that could not begin wrote nothing: reported like a failed write.
    m_opened = false;
    return dbInfo.CommitOrRollback(written && m_usable) == 1;
}

bool CWriteTransaction::Run(CExDatabase* pDB, CIODBInfo& dbInfo, const std::function<bool()>& write,
                            bool quiet, const QString& heldText) {
    if (pDB && pDB->IsInTransaction()) {
        CWriteTransaction joined(pDB);
        return joined.End(dbInfo, write());
    }
    const bool outer = pDB && !pDB->ConflictsRetried();
    if (outer) {
        pDB->SetConflictsRetried(true);
        pDB->SetLastWriteHeld(false);
    }
    bool stands = false;
    QElapsedTimer clock;
    clock.start();
    for (int attempt = 1;; ++attempt) {
        if (pDB)
            pDB->TakeConflict();
        {
            CWriteTransaction transaction(pDB);
            const bool written = transaction.Usable() && write();
            // A conflict ends the attempt: its transaction is rolled back as the object goes.
            if (!pDB || !pDB->ConflictNoted()) {
                if (!written && quiet)
                    break; // rolled back as the object goes
                stands = transaction.End(dbInfo, written);
                if (stands || !pDB || !pDB->ConflictNoted())
                    break;
            }
        }
        // A row that another session held through the whole of the server's lock wait is
        // held by no short transaction of another user: running the write again would wait
        // as long once more. It is given up at once, with one message.
        if (pDB && pDB->HeldNoted()) {
            pDB->SetLastWriteHeld(true);
            if (!pDB->HeldToProtocol())
                CIODBInfo::ShowMessage(heldText.isEmpty()
                                           ? CIODBInfo::MessageText(pDB, CExDatabase::kHeldMessage)
                                           : heldText);
            break;
        }
        // Each attempt may wait a server's lock wait at a statement: none begins that could
        // end beyond the bound.
        if (attempt == kConflictAttempts ||
            clock.elapsed() + CDatabase::kLockWaitSeconds * 1000 > kConflictBoundMs) {
            CIODBInfo::ShowMessage(CIODBInfo::MessageText(pDB, CExDatabase::kConflictMessage));
            break;
        }
        // The other transaction ends meanwhile; the spread keeps two victims from meeting
        // again at once.
        QThread::msleep(10UL * ulong(attempt) + QRandomGenerator::global()->bounded(20U));
    }
    if (pDB) {
        pDB->TakeConflict();
        if (outer)
            pDB->SetConflictsRetried(false);
    }
    return stands;
}
