#include "WriteTransaction.h"

#include "ExDatabase.h"
#include "IODBInfo.h"

CWriteTransaction::CWriteTransaction(CExDatabase* pDB) : m_pDB(pDB) {
    if (!m_pDB || !m_pDB->IsOpen()) {
        m_usable = false;
        return;
    }
    if (m_pDB->IsInTransaction()) {
        m_joined = true;
        return;
    }
    if (!m_pDB->CanTransact())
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
