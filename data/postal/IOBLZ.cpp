#include "postal/IOBLZ.h"

#include "DatenTxt.h"
#include "ExDatabase.h"
#include "core/BoundStatement.h"
#include "core/TableWrite.h"
#include "postal/TextColumnList.h"

#include "IODBInfo.h"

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
    // Copies that older deployments kept may hold the Windows code page: each value is read
    // as UTF-8 where it is valid UTF-8 and as Windows-1252 otherwise.
    CBoundStatement statement(pSource->m_pDB);
    statement.SetDecoder(&DatenTxt::Decode);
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
                            target->Quote(row.BLZ) + QStringLiteral("', '") +
                            target->Quote(row.BANK) + QStringLiteral("')"));
    return m_nRetCode;
}

int CIOBLZ::List(QStringList* codes, QStringList* copy) {
    m_szSQL = QStringLiteral("SELECT BLZ FROM BLZ order by BLZ");
    m_nRetCode = TextColumnList::Read(m_pDB, m_szSQL, CBLZ::BLZWidth,
                                      QStringLiteral("CIOBLZ::List"), codes, copy);
    return m_nRetCode;
}

int CIOBLZ::Replace(int, const CBLZ& blz) {
    const QString code = m_pDB->Literal(blz.BLZ);
    const QString bank = m_pDB->Literal(blz.BANK);
    m_szSQL = QStringLiteral("insert into BLZ (BLZ, BANK) VALUES (") + code + QStringLiteral(",") +
              bank + QLatin1Char(')');
    // Delete and insert commit together, so that a failed insert keeps the old row.
    CIODBInfo commit(m_pDB, QString());
    m_nRetCode = CTableWrite::Run(m_pDB, commit,
                                  {QStringLiteral("delete from BLZ where BLZ = ") + code +
                                       QStringLiteral(" AND BANK = ") + bank,
                                   m_szSQL})
                     ? SQL_SUCCESS
                     : SQL_ERROR;
    return m_nRetCode;
}
