#pragma once
// The table object of the gifts given (GVTESARTIKEL): one gift read, the gifts listed by
// campaign in one of the sort orders of the gift dialogs, a gift added under the smallest free
// number, changed and deleted.

#include "address/GVTesArtikel.h"
#include "core/IOLookupTable.h"

class CIOGVTesArtikel : public CIOLookupTable {
public:
    enum { MaxGifts = 50000 };
    // The order columns of List1 by the absolute value of the sort; a negative sort descends.
    enum SortBy { ByDate = 1, ByRecipient = 2, ByQuantity = 3, ByArticle = 4, BySender = 5 };

    explicit CIOGVTesArtikel(CExDatabase* pDB);

    // Empties the record and reads the gift; the fetch's code (SQL_NO_DATA: none).
    int Read(int nr, CGVTesArtikel* pRecord);
    // The gift numbers of one campaign (all campaigns for 0 or less) in the order of `sort`;
    // any other sort orders by campaign, recipient and date. The code of the last fetch.
    int List1(int campaign, QList<uint32_t>* numbers, int sort);
    // Every gift, the newest first.
    int ListNr(QList<uint32_t>* numbers);
    int ListAllNr(QList<uint32_t>* numbers);
    // The statement of List1.
    static QString ListSQL(int campaign, int sort);

    // Writes the gift, with a new number the smallest free one from 1 to MaxGifts, otherwise
    // the record's Nr. The number written, -1 not written, 0 or less no number (nothing runs).
    int Add(CGVTesArtikel* pRecord, bool newNumber);
    int AddNew(CGVTesArtikel* pRecord) { return Add(pRecord, true); }
    // 1 written, 0 not; a number without a row counts as written.
    int Delete(const CGVTesArtikel& record);
    // Changes the article, quantity and sender of the gift of the record's Nr.
    int Modify(const CGVTesArtikel& record);
};
