#pragma once
// The table object of ADMININFO: the database-wide switches and the schema version, and the
// table lock "ADMININFO" that the administrator dialog holds while it is open.

#include "admin/AdminInfo.h"

#include <QString>
#include <cstdint>

class CExDatabase;
class CLogIn;

class CIOAdminInfos {
public:
    CIOAdminInfos(CExDatabase* pDB, CLogIn* pLogIn) : m_pDB(pDB), m_pLogIn(pLogIn) {}
    CIOAdminInfos(const CIOAdminInfos&) = delete;
    CIOAdminInfos& operator=(const CIOAdminInfos&) = delete;

    // 1 the lock is the holder's, 0 refused (the lock object has said why).
    int Lock(const QString& holder);
    int Unlock(const QString& holder);

    // The fetch's code: 0 read, 100 no row.
    int Read(CAdminInfo* pInfo);
    // Writes the three switches of the record back to the row, in a transaction; the version
    // stays, the schema upgrade alone sets it. 1 written, 0 not (reported).
    int Modify(const CAdminInfo& info);
    // The version as decimal text ("0" without a row), or "error" when it cannot be read: a
    // database of an older schema has no VERSION column. Reports nothing.
    QString ReadVersion();

    int16_t m_nRetCode = 0;
    QString m_szSQL;

private:
    CExDatabase* m_pDB;
    CLogIn* m_pLogIn;
};
