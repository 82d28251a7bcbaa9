#include "history/IOVorgaenge.h"

CIOVorgang::CIOVorgang(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit)
    : CTesCommonObj(QStringLiteral("VORGANG"), pLogIn, pDB, lockMode, numberLimit) {
    AddColumn(QStringLiteral("VORGANGBEZ"), &VORGANGBEZ, 100);
    AddColumn(QStringLiteral("DETAILS"), &DETAILS, 250);
    BuildStatements();
}
