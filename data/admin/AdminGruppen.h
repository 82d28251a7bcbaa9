#pragma once
// The table object of ADMINGRUPPE: reading one user group.

#include "admin/AdminGruppe.h"

#include <QString>
#include <cstdint>

class CExDatabase;
class CLogIn;

class CAdminGruppen {
public:
    CAdminGruppen(CExDatabase* pDB, CLogIn* pLogIn) : m_pDB(pDB), m_pLogIn(pLogIn) {}
    CAdminGruppen(const CAdminGruppen&) = delete;
    CAdminGruppen& operator=(const CAdminGruppen&) = delete;

    // The fetch's code: 0 read, 100 no such group. Group 0 is looked up like any other.
    int Read(int groupNr, CAdminGruppe* pGroup);

    int16_t m_nRetCode = 0;
    QString m_szSQL;

private:
    CExDatabase* m_pDB;
    CLogIn* m_pLogIn;
};
