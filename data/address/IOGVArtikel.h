#pragma once
// The table object of the gift articles (GVARTIKEL): one article read, and the articles listed
// by name for the gift dialogs.

#include "address/GVArtikel.h"
#include "core/IOLookupTable.h"

class CIOGVArtikel : public CIOLookupTable {
public:
    explicit CIOGVArtikel(CExDatabase* pDB);

    // Empties the record and reads the article; the fetch's code (SQL_NO_DATA: no such article).
    int Read(int artNr, CGVArtikel* pRecord);
    // Numbers and names of every article, ordered by name; the code of the last fetch.
    int List(QList<uint32_t>* numbers, QStringList* names);
    int ListNr(QList<uint32_t>* numbers);
};
