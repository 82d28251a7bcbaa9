/*
 * Keeps the action log in USERLOG: adds entries, lists them, exports them as tab-separated text
 * and empties the table. Add lets the insert itself decide whether logging is switched on, so
 * callers need not ask beforehand. List2 and Export share one statement and one binding and
 * therefore deliver the same rows in the same time order. Emptying the log needs the table lock,
 * taken with Lock under the name that the record carries in CreateUser; adding an entry does not
 * check it.
 */
#include "admin/IOUserLogs.h"

#include "ExDatabase.h"
#include "HeldDatabaseFiles.h"
#include "IODBInfo.h"
#include "TesCommonStruct.h"
#include "WriteTransaction.h"
#include "admin/IOAdminInfos.h"
#include "core/BoundStatement.h"
#include "core/TableWrite.h"

#include <QDateTime>
#include <QFile>
#include <sqlext.h>

namespace {

const QString kLogTable = QStringLiteral("USERLOG");

// The statement of the list and the export; CREATEDATE ("%Y%m%d %H:%M:%S") sorts by time.
const QString kLogRows = QStringLiteral("select LOGNR, LOGACTION , TESNR, ADRESSE, ANSCHRIFT, "
                                        "CREATEUSER, CREATEDATE from USERLOG order by CREATEDATE");

// The binds follow the column order of kLogRows and must change together with it. Fetch writes
// into *pRow, so the record has to live as long as rows are fetched.
void BindLogRow(CBoundStatement& statement, CUserLog* pRow) {
    statement.BindInt(&pRow->LOGNR);
    statement.BindText(&pRow->LogAction, CUserLog::LogActionWidth);
    statement.BindInt(&pRow->TESNR);
    statement.BindText(&pRow->Adresse, CUserLog::AdresseWidth);
    statement.BindText(&pRow->Anschrift, CUserLog::AnschriftWidth);
    statement.BindText(&pRow->CreateUser, CUserLog::CreateUserWidth);
    statement.BindText(&pRow->CreateDate, CUserLog::CreateDateWidth);
}

} // namespace

// DeleteAll looks for this holder through the CreateUser of the record it is given.
int CIOUserLogs::Lock(const QString& holder) {
    m_nRetCode = CIODBInfo::LockFor(m_pDB, kLogTable, holder);
    return m_nRetCode;
}

int CIOUserLogs::Unlock(const QString& holder) {
    m_nRetCode = CIODBInfo::UnlockFor(m_pDB, kLogTable, holder);
    return m_nRetCode;
}

int CIOUserLogs::List1(QStringList* dates) {
    dates->clear();
    m_szSQL = QStringLiteral("select CREATEDATE from USERLOG order by CREATEDATE");
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOUserLogs::List1"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    QString date;
    statement.BindText(&date, CUserLog::CreateDateWidth);
    // The loop ends at the last row or at an error; the code it returns tells which, with
    // SQL_NO_DATA (100) for a complete list.
    while (SQL_SUCCEEDED(m_nRetCode = statement.Fetch()))
        dates->append(StripBlanked(date));
    return m_nRetCode;
}

// Seven parallel lists: the same index in each belongs to one log entry. They are cleared before
// the first database call, so a failure there does not leave entries of an earlier call behind.
int CIOUserLogs::List2(QList<uint32_t>* logNrs, QStringList* actions, QList<uint32_t>* tesNrs,
                       QStringList* adressen, QStringList* anschriften, QStringList* createUsers,
                       QStringList* createDates) {
    logNrs->clear();
    actions->clear();
    tesNrs->clear();
    adressen->clear();
    anschriften->clear();
    createUsers->clear();
    createDates->clear();
    int32_t count = 0;
    if (!m_pDB->SQL_FetchLong(QStringLiteral("select count(*) from USERLOG"), &count)) {
        m_nRetCode = SQL_ERROR;
        return m_nRetCode;
    }
    // An empty log answers the same code as a list read to its end, without running the sorted
    // select.
    m_nRetCode = SQL_NO_DATA;
    if (count <= 0)
        return m_nRetCode;
    m_szSQL = kLogRows;
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOUserLogs::List2"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    CUserLog row;
    BindLogRow(statement, &row);
    while (SQL_SUCCEEDED(m_nRetCode = statement.Fetch())) {
        logNrs->append(uint32_t(row.LOGNR));
        actions->append(StripBlanked(row.LogAction));
        tesNrs->append(uint32_t(row.TESNR));
        adressen->append(StripBlanked(row.Adresse));
        anschriften->append(StripBlanked(row.Anschrift));
        createUsers->append(StripBlanked(row.CreateUser));
        createDates->append(StripBlanked(row.CreateDate));
    }
    return m_nRetCode;
}

int CIOUserLogs::Export(const QString& path, [[maybe_unused]] CUserLog* pLog) {
    QFile file(path);
    // The common way out for trouble with the file: message 298 with the path, and 0 as the
    // result. Failures of the database return 0 without this message.
    const auto refuse = [&] {
        m_strMessage = CIODBInfo::MessageText(m_pDB, 298, {path});
        CIODBInfo::ShowMessage(m_strMessage);
        return 0;
    };
    // Not over a stock of this program's connections.
    if (HeldDatabaseFiles::Contains(path) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return refuse();
    // The file is already open and truncated at this point, so a select that fails leaves it
    // empty.
    m_szSQL = kLogRows;
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOUserLogs::Export"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return 0;
    // A row of its own: the caller's record keeps the writer it names for emptying the log.
    CUserLog row;
    BindLogRow(statement, &row);
    const QChar tab = QLatin1Char('\t');
    while (SQL_SUCCEEDED(m_nRetCode = statement.Fetch())) {
        // The stamps come before the address here, unlike in the select. A tab follows each of the
        // seven fields, the last one too, and the line end is written out as CR LF because the
        // file is not opened in text mode.
        const QString line = QString::number(row.LOGNR) + tab + StripBlanked(row.LogAction) + tab +
                             QString::number(row.TESNR) + tab + StripBlanked(row.CreateUser) + tab +
                             StripBlanked(row.CreateDate) + tab + StripBlanked(row.Adresse) + tab +
                             StripBlanked(row.Anschrift) + tab + QStringLiteral("\r\n");
        if (file.write(line.toUtf8()) < 0)
            return refuse();
    }
    // The loop also stops when a fetch fails; SQL_NO_DATA alone shows that the last row was
    // reached.
    if (m_nRetCode != SQL_NO_DATA) {
        // The file does not hold the whole log.
        statement.Report(QStringLiteral("CIOUserLogs::Export"));
        return 0;
    }
    // The writes are buffered, so a full disk may not show before the flush or the close; both are
    // checked before 1 is returned.
    if (!file.flush())
        return refuse();
    file.close();
    return file.error() == QFileDevice::NoError ? 1 : refuse();
}

int CIOUserLogs::DeleteAll(CUserLog* pLog) {
    CIODBInfo dbInfo(m_pDB, kLogTable);
    // Set in advance, so that a refused lock leaves 0 here just as a delete that was not committed
    // does.
    m_nRetCode = 0;
    if (!CTableWrite::HoldsLock(m_pDB, dbInfo, pLog->CreateUser))
        return 0;
    m_szSQL = QStringLiteral("delete from USERLOG");
    m_nRetCode = CTableWrite::Run(m_pDB, dbInfo, {m_szSQL}) ? 1 : 0;
    return m_nRetCode;
}

QString CIOUserLogs::LogTime() {
    return TimeStamp::UserLog();
}

// The text is put behind a select of constants and decides how many rows that select gives. With 3
// matching ADMININFO rows the count gives a single row with N = 3 and one entry is written; with
// no match N is 0 and nothing is written. " J " counts as switched on, since the value is trimmed
// and put in lower case.
QString CIOUserLogs::WhileLogging(const QString& dbmsName) {
    // Decided by the statement itself: no read of ADMININFO before every logged write. At most
    // one row, with any number of ADMININFO rows. MariaDB builds a temporary table for the
    // counting derived table at every run, which cost it as much as the insert: there the
    // condition is an EXISTS without a FROM.
    return dbmsName.compare(QLatin1String("MariaDB")) == 0
               ? QStringLiteral("where exists (select 1 from ADMININFO where "
                                "LOWER(TRIM(LOGONOFF)) = 'j')")
               : QStringLiteral("from (select COUNT(*) AS N from ADMININFO where "
                                "LOWER(TRIM(LOGONOFF)) = 'j') LOGGING where N > 0");
}

// Stamps the caller's record with the current time as a side effect. The time is fixed in the
// text, so repeated attempts in Add write the same CREATEDATE.
QString CIOUserLogs::InsertStatement(CUserLog* pLog) const {
    pLog->CreateDate = LogTime();
    const QString logging = WhileLogging(m_pDB->GetDBMSName());
    // All values go into a single arg call, which replaces the markers in one pass. With chained
    // calls, a "%2" inside an address would be taken for a marker.
    return QStringLiteral("insert into USERLOG (LOGNR, LOGACTION ,TESNR, ADRESSE, ANSCHRIFT, "
                          "CREATEUSER, CREATEDATE ) select %1 , '%3', %2, '%4','%5', '%6', "
                          "'%7' %8")
        .arg(QString::number(pLog->LOGNR), QString::number(pLog->TESNR),
             m_pDB->Quote(pLog->LogAction), m_pDB->Quote(pLog->Adresse),
             m_pDB->Quote(pLog->Anschrift), m_pDB->Quote(pLog->CreateUser),
             m_pDB->Quote(pLog->CreateDate), logging);
}

// True means that an entry was really written. On false, m_nRetCode tells the cases apart: 1 when
// logging is switched off, 0 when the write failed.
bool CIOUserLogs::Add(CUserLog* pLog) {
    m_szSQL = InsertStatement(pLog);

    CIODBInfo dbInfo(m_pDB, QStringLiteral("USERLOG"));
    // Another pass is made only when the insert ran but the transaction did not end successfully.
    // Each pass has its own transaction object, gone before the next one starts.
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        CWriteTransaction transaction(m_pDB);
        SQLLEN written = 0;
        if (!transaction.Usable() ||
            !dbInfo.ExecuteCount(m_szSQL, &written, QStringLiteral("CIOUserLogs::Add"))) {
            // Reported by the connection; the same statement would fail again. An own
            // transaction is rolled back as the object goes, a caller's is left to the caller.
            m_nRetCode = 0;
            return false;
        }
        if (transaction.End(dbInfo, true)) {
            // Logging switched off writes nothing, and nothing failed.
            m_nRetCode = 1;
            return written > 0;
        }
    }
    // Reached when every attempt failed at the end of its transaction; a failed statement has
    // already returned above.
    CIODBInfo::ShowMessage(CIODBInfo::MessageText(m_pDB, 814));
    m_nRetCode = 0;
    return false;
}
