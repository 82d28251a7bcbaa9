#include "address/IOGVArtikel.h"

// DBINFO guards the articles under the lock name ARTIKEL.
CIOGVArtikel::CIOGVArtikel(CExDatabase* pDB) : CIOLookupTable(pDB, QStringLiteral("ARTIKEL")) {}

int CIOGVArtikel::Read(int artNr, CGVArtikel* pRecord) {
    *pRecord = CGVArtikel();
    SetSQL(Format(QStringLiteral("select ArtNr, Bez, netto, ust, bestand from GVArtikel where "
                                 "ArtNr = %d"),
                  {QString::number(artNr)}));
    CGVArtikel& r = *pRecord;
    return ReadRow({Column(&r.ArtNr), Column(&r.Bez, CGVArtikel::BezWidth), Column(&r.netto),
                    Column(&r.ust), Column(&r.bestand)},
                   QStringLiteral("CIOGVArtikel::Read"));
}

int CIOGVArtikel::List(QList<uint32_t>* numbers, QStringList* names) {
    SetSQL(QStringLiteral("select ArtNr, bez from GVArtikel order by bez"));
    return ListRows(CGVArtikel::BezWidth, numbers, names, QStringLiteral("CIOGVArtikel::List"));
}

int CIOGVArtikel::ListNr(QList<uint32_t>* numbers) {
    QStringList names;
    return List(numbers, &names);
}
