/*
 * Maps one AKTEN row, keyed by process number and address, onto the members and replaces it by
 * deletion and insertion. DeleteRow and Save share DeleteSQL, so NR and TESNR must be set before
 * either runs.
 */
#include "history/IOAkten.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "core/TableWrite.h"

CIOAkten::CIOAkten(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit)
    : CTesCommonObj(QStringLiteral("AKTEN"), pLogIn, pDB, lockMode, numberLimit) {
    AddColumn(QStringLiteral("TESNR"), &TESNR);
    AddColumn(QStringLiteral("AKTEBEZ"), &AKTEBEZ, 100);
    BuildStatements();
}

QString CIOAkten::DeleteSQL() const {
    return QStringLiteral("DELETE FROM AKTEN WHERE NR = %1 AND TESNR = %2")
        .arg(QString::number(NR), QString::number(TESNR));
}

bool CIOAkten::DeleteRow() {
    if (!m_pDB)
        return false;
    CIODBInfo dbInfo(m_pDB, QString());
    return CTableWrite::Run(m_pDB, dbInfo, {DeleteSQL()});
}

int CIOAkten::Save() {
    if (!m_pDB)
        return 0;
    // Both checks come before the delete: a refused save leaves the old row in place.
    if (NR < 1)
        return -2;
    const bool read = OpenDBInfo();
    int result = 0;
    if (read) {
        // The audit fields are set before GetInsertSQL builds its text.
        SetAuditFields(true);
        const long process = NR;
        // For a new file the delete matches no row, so first save and replacement take the same
        // path.
        const QStringList statements{DeleteSQL(), GetInsertSQL(process)};
        result = CTableWrite::Run(m_pDB, *m_pIODBInfo, statements) ? int(process) : -1;
    }
    CloseDBInfo();
    return result;
}

int CIOAkten::ReadForAdresse(int32_t process, int32_t tesNr) {
    if (process < 1)
        return Read(process); // no row, and no suffix left for the next read
    // NR alone can match rows of several addresses; address 7 adds "AND TESNR = 7".
    SetSelectSuffix(QStringLiteral("AND TESNR = ") + QString::number(tesNr));
    return Read(process);
}

CIOAkten& CIOAkten::operator=(const CIOAkten& other) {
    TESNR = other.TESNR;
    AKTEBEZ = other.AKTEBEZ;
    return *this;
}
