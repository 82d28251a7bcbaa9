#include "history/IOVorgaenge.h"

CIOVorgang::CIOVorgang(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit)
    : CTesCommonObj(QStringLiteral("VORGANG"), pLogIn, pDB, lockMode, numberLimit) {
    AddColumn(QStringLiteral("VORGANGBEZ"), &VORGANGBEZ, 100);
    AddColumn(QStringLiteral("DETAILS"), &DETAILS, 250);
    BuildStatements();
}

CIOVorgang& CIOVorgang::operator=(const CIOVorgang& other) {
    VORGANGBEZ = other.VORGANGBEZ;
    DETAILS = other.DETAILS;
    return *this;
}

int CIOVorgang::Delete() {
    if (!m_pDB)
        return 0;
    // The contact history keeps its rows: they lose the process, in the same transaction.
    return CTesCommonObj::Delete(
        {QStringLiteral("UPDATE INFODATA SET VORGANG = -1 WHERE VORGANG = ") +
         QString::number(NR)});
}
