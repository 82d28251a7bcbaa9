#include "address/IOGVAktionen.h"

#include "ExDatabase.h"

// DBINFO guards the campaigns under the lock name AKTIONEN.
CIOGVAktionen::CIOGVAktionen(CExDatabase* pDB) : CIOLookupTable(pDB, QStringLiteral("AKTIONEN")) {}

int CIOGVAktionen::Read(int aktionNr, CGVAktion* pRecord) {
    *pRecord = CGVAktion();
    SetSQL(Format(QStringLiteral("select AktionNr, Bez, von, bis from GVAktion where AktionNr = "
                                 "%d"),
                  {QString::number(aktionNr)}));
    CGVAktion& r = *pRecord;
    return ReadRow({Column(&r.AktionNr), Column(&r.Bez, CGVAktion::BezWidth),
                    Column(&r.von, CGVAktion::vonWidth), Column(&r.bis, CGVAktion::bisWidth)},
                   QStringLiteral("CIOGVAktionen::Read"));
}

int CIOGVAktionen::List(QList<uint32_t>* numbers, const QString& day) {
    if (day.isEmpty()) {
        SetSQL(QStringLiteral("select AktionNr, Bez from GVAktion order by Bez"));
    } else {
        const QString quoted = m_pDB->Quote(day);
        SetSQL(Format(QStringLiteral("select AktionNr, bez from GVAktion where von <= '%s' and "
                                     "bis >= '%s' order by Bez"),
                      {quoted, quoted}));
    }
    QStringList names;
    return ListRows(CGVAktion::BezWidth, numbers, &names, QStringLiteral("CIOGVAktionen::List"));
}
