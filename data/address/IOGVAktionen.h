#pragma once
// The table object of the gift campaigns (GVAKTION): one campaign read, and the campaigns
// listed, all of them or those running on one day.

#include "address/GVAktion.h"
#include "core/IOLookupTable.h"

class CIOGVAktionen : public CIOLookupTable {
public:
    explicit CIOGVAktionen(CExDatabase* pDB);

    // Empties the record and reads the campaign; the fetch's code (SQL_NO_DATA: none).
    int Read(int aktionNr, CGVAktion* pRecord);
    // The numbers of the campaigns in the order of their names: all of them for an empty day,
    // otherwise those whose period ("%Y%m%d", both ends included) holds the day. The code of
    // the last fetch.
    int List(QList<uint32_t>* numbers, const QString& day);
};
