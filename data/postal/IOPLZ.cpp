#include "postal/IOPLZ.h"

#include "DatenTxt.h"
#include "ExDatabase.h"
#include "core/BoundStatement.h"

#include <sqlext.h>

namespace {

QString InsertStatement(const CExDatabase& db, const CPLZINT& row) {
    return QStringLiteral("insert into PLZINT (ID, PLZ, ORT) values (") + db.Literal(row.ID) +
           QStringLiteral(", ") + db.Literal(row.PLZ) + QStringLiteral(", ") + db.Literal(row.ORT) +
           QLatin1Char(')');
}

} // namespace

int CIOPLZ::AddIfNew(CPLZINT* pPLZ) {
    if (StripBlanked(pPLZ->ID).trimmed().isEmpty())
        return -1;
    for (QString* part : {&pPLZ->PLZ, &pPLZ->ORT}) {
        const QString trimmed = part->trimmed();
        if (trimmed.isEmpty())
            return -1;
        *part = trimmed;
    }
    int32_t count = 0;
    m_szSQL = QStringLiteral("select count(ID) from PLZINT where ID = ") +
              m_pDB->Literal(pPLZ->ID) + QStringLiteral(" and PLZ = ") + m_pDB->Literal(pPLZ->PLZ) +
              QStringLiteral(" and ORT = ") + m_pDB->Literal(pPLZ->ORT);
    if (!m_pDB->SQL_FetchLong(m_szSQL, &count))
        count = 0;
    if (count == 0) {
        m_szSQL = InsertStatement(*m_pDB, *pPLZ);
        m_pDB->SQL_Execute(m_szSQL);
    }
    return count;
}

int CIOPLZ::ListOrte(const QString& country, const QString& plz, QStringList* towns) {
    towns->clear();
    m_szSQL = QStringLiteral("SELECT ORT FROM PLZINT where ID = ") + m_pDB->Literal(country) +
              QStringLiteral(" AND PLZ = ") + m_pDB->Literal(plz) + QStringLiteral(" order by ORT");
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.ExecuteQuiet(m_szSQL);
    if (!SQL_SUCCEEDED(m_nRetCode))
        return 0;
    QString town;
    statement.BindText(&town, CPLZINT::ORTWidth);
    while ((m_nRetCode = statement.Fetch()) == SQL_SUCCESS)
        towns->append(town);
    return m_nRetCode;
}

int CIOPLZ::ImportPLZ(CIOPLZ* pSource, CIOPLZ* pTarget) {
    m_szSQL = QStringLiteral("SELECT ID, PLZ, ORT FROM PLZINT order by ID, PLZ, ORT");
    // Copies that older deployments kept may hold the Windows code page: each value is read
    // as UTF-8 where it is valid UTF-8 and as Windows-1252 otherwise.
    CBoundStatement statement(pSource->m_pDB);
    statement.SetDecoder(&DatenTxt::Decode);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOPLZ::ImportPLZ"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    CPLZINT row;
    statement.BindText(&row.ID, CPLZINT::IDWidth);
    statement.BindText(&row.PLZ, CPLZINT::PLZWidth);
    statement.BindText(&row.ORT, CPLZINT::ORTWidth);
    CExDatabase* target = pTarget->m_pDB;
    target->SQL_Execute(QStringLiteral("delete from PLZINT"));
    while ((m_nRetCode = statement.Fetch()) == SQL_SUCCESS)
        target->SQL_Execute(InsertStatement(*target, row));
    return m_nRetCode;
}
