#pragma once
// The table object of USERLOG: writing the log row of an address action while logging is
// switched on. Every user writes log rows at any time, without a table lock.

#include "admin/UserLog.h"

#include <QString>
#include <cstdint>

class CExDatabase;
class CLogIn;

class CIOUserLogs {
public:
    static constexpr int Attempts = 10;

    CIOUserLogs(CExDatabase* pDB, CLogIn* pLogIn) : m_pDB(pDB), m_pLogIn(pLogIn) {}
    CIOUserLogs(const CIOUserLogs&) = delete;
    CIOUserLogs& operator=(const CIOUserLogs&) = delete;

    // Stamps CREATEDATE and writes the row; true when it was written. Logging off: false and
    // nothing written. A commit that fails is tried again, up to ten times in all, before
    // message 814; a statement that fails is not tried again.
    bool Add(CUserLog* pLog);

    // The time stamp of log rows, "%Y%m%d %H:%M:%S".
    static QString LogTime();

    int16_t m_nRetCode = 0;
    QString m_szSQL;

private:
    CExDatabase* m_pDB;
    CLogIn* m_pLogIn;
};
