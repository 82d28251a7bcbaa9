#pragma once
// The table object of USERLOG: writing the log row of an address action while logging is
// switched on, and for the log files dialog the table lock "USERLOG", the lists of the log,
// its export to a text file and emptying it. Every user writes log rows at any time, without
// a table lock; emptying the log needs the lock.

#include "admin/UserLog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CExDatabase;
class CLogIn;

class CIOUserLogs {
public:
    static constexpr int Attempts = 10;

    CIOUserLogs(CExDatabase* pDB, CLogIn* pLogIn) : m_pDB(pDB), m_pLogIn(pLogIn) {}
    CIOUserLogs(const CIOUserLogs&) = delete;
    CIOUserLogs& operator=(const CIOUserLogs&) = delete;

    // 1 the lock is the holder's, 0 refused (the lock object has said why).
    int Lock(const QString& holder);
    int Unlock(const QString& holder);

    // Stamps CREATEDATE and writes the row; true when it was written. Logging off: false and
    // nothing written, with the code 1 (0 only when writing failed). A commit that fails is tried
    // again, up to ten times in all, before message 814; a statement that fails is not tried again.
    bool Add(CUserLog* pLog);
    // Stamps CREATEDATE and answers the statement Add runs, for a writer that sends it along
    // with its own statements in its transaction.
    QString InsertStatement(CUserLog* pLog) const;

    // CREATEDATE of every row, oldest first, so that the first and the last give the span of
    // the log; the last fetch's code.
    int List1(QStringList* dates);
    // Every row, oldest first, one entry per row in each list; SQL_NO_DATA after a complete
    // read, also of an empty log.
    int List2(QList<uint32_t>* logNrs, QStringList* actions, QList<uint32_t>* tesNrs,
              QStringList* adressen, QStringList* anschriften, QStringList* createUsers,
              QStringList* createDates);

    // Writes the log, oldest first, into a text file, one line per row: LOGNR, LOGACTION,
    // TESNR, CREATEUSER, CREATEDATE, ADRESSE and ANSCHRIFT, each followed by a tab, and CR LF.
    // 1 when the whole log was written; 0 after message 298 when the file cannot be written,
    // or when the log cannot be read (reported) - a caller then must not empty the log. The
    // record is the caller's; the rows are read elsewhere and leave it as it was.
    int Export(const QString& path, CUserLog* pLog);
    // Empties the log; 1 done, 0 refused or not written. The writer, the record's CreateUser,
    // must hold the table lock.
    int DeleteAll(CUserLog* pLog);

    // The time stamp of log rows, "%Y%m%d %H:%M:%S".
    static QString LogTime();
    // The end of a log row's "insert into USERLOG (...) select values" that writes the row
    // only while the log is switched on in ADMININFO, on the named database system.
    static QString WhileLogging(const QString& dbmsName);

    int16_t m_nRetCode = 0;
    QString m_szSQL;
    QString m_strMessage;

private:
    CExDatabase* m_pDB;
    CLogIn* m_pLogIn;
};
