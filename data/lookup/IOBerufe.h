#pragma once
// The table object of the professions (VGBERUFE).

#include "core/IOLookupTable.h"
#include "lookup/Beruf.h"

class CIOBerufe : public CIOLookupTable {
public:
    explicit CIOBerufe(CExDatabase* pDB);

    int Read(int key, CBeruf* pRecord);
    int List(QList<uint32_t>* keys, QStringList* texts);
    int ListIds(QList<uint32_t>* keys);
    void BulkList(QList<int32_t>* keys, QStringList* texts);
    int Add(CBeruf* pRecord, bool newNumber);
    int Modify(CBeruf* pRecord);
    // Deletes the row of the record's key under the table lock (the record's ModifyUser must
    // hold it, message 337 otherwise): 1 deleted, 0 refused or not committed.
    int Delete(const CBeruf& record);
    QString MakeNew(CBeruf* pRecord, const QString& text, const CLogIn* pLogIn);
    QString CreatedText(const CBeruf& record) const;
};
