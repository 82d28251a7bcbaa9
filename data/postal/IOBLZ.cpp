#include "postal/IOBLZ.h"

#include "ExDatabase.h"
#include "core/BoundStatement.h"
#include "postal/SourceRows.h"

#include <sqlext.h>

int CIOBLZ::Read(const QString& code, CBLZ* pBLZ) {
    pBLZ->BLZ.clear();
    pBLZ->BANK.clear();
    // Older imports stored the codes with one trailing blank; only some databases pad
    // comparisons, so both spellings are asked for.
    const QString quoted = m_pDB->Quote(code);
    m_szSQL = QStringLiteral("SELECT BANK FROM BLZ WHERE BLZ = '") + quoted +
              QStringLiteral("' OR BLZ = '") + quoted + QStringLiteral(" '");
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOBLZ::Read"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    statement.BindText(&pBLZ->BANK, CBLZ::BANKWidth);
    m_nRetCode = statement.Fetch();
    pBLZ->SetBLZ(code);
    return m_nRetCode;
}

int CIOBLZ::Import(CIOBLZ* pSource, CIOBLZ* pTarget) {
    m_szSQL = QStringLiteral("SELECT BLZ, BANK FROM BLZ order by BLZ");
    CSourceRows statement(pSource->m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOBLZ::Import"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    CBLZ row;
    statement.BindText(&row.BLZ, CBLZ::BLZWidth);
    statement.BindText(&row.BANK, CBLZ::BANKWidth);
    CExDatabase* target = pTarget->m_pDB;
    target->SQL_Execute(QStringLiteral("delete from BLZ"));
    while ((m_nRetCode = statement.Fetch()) == SQL_SUCCESS)
        target->SQL_Execute(QStringLiteral("insert into BLZ (BLZ, BANK) values ('") +
                            m_pDB->Quote(row.BLZ) + QStringLiteral("', '") +
                            m_pDB->Quote(row.BANK) + QStringLiteral("')"));
    return m_nRetCode;
}
