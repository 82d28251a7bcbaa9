#include "admin/AdminGruppen.h"

#include "core/BoundStatement.h"

#include <sqlext.h>

int CAdminGruppen::Read(int groupNr, CAdminGruppe* pGroup) {
    pGroup->Clear();
    m_szSQL = QStringLiteral("select GRUPPENR, GRUPPEBEZ, FUNKTIONEN, FELDER, MENUEANZEIGE, "
                             "CHECK1, CreateUser, ModifyUser, CreateDate, ModifyDate from "
                             "AdminGruppe where GRUPPENR = %1")
                  .arg(QString::number(groupNr));
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CAdminGruppen::Read"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    statement.BindInt(&pGroup->GRUPPENR);
    statement.BindText(&pGroup->GruppeBez, CAdminGruppe::GruppeBezWidth);
    statement.BindText(&pGroup->Funktionen, CAdminGruppe::FunktionenWidth);
    statement.BindText(&pGroup->Felder, CAdminGruppe::FelderWidth);
    statement.BindInt(&pGroup->MENUEANZEIGE);
    statement.BindText(&pGroup->Check1, CAdminGruppe::Check1Width);
    statement.BindText(&pGroup->CreateUser, CAdminGruppe::CreateUserWidth);
    statement.BindText(&pGroup->ModifyUser, CAdminGruppe::ModifyUserWidth);
    statement.BindText(&pGroup->CreateDate, CAdminGruppe::CreateDateWidth);
    statement.BindText(&pGroup->ModifyDate, CAdminGruppe::ModifyDateWidth);
    m_nRetCode = statement.Fetch();
    return m_nRetCode;
}
