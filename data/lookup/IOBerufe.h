#pragma once
// The table object of the professions (VGBERUFE).

#include "lookup/Beruf.h"
#include "core/IOLookupTable.h"

class CIOBerufe : public CIOLookupTable {
public:
    explicit CIOBerufe(CExDatabase* pDB);

    int Read(int key, CBeruf* pRecord);
    int List(QList<uint32_t>* keys, QStringList* texts);
    int ListIds(QList<uint32_t>* keys);
    void BulkList(QList<int32_t>* keys, QStringList* texts);
    int Add(CBeruf* pRecord, bool newNumber);
    int Modify(CBeruf* pRecord);
    QString MakeNew(CBeruf* pRecord, const QString& text, const CLogIn* pLogIn);
    QString CreatedText(const CBeruf& record) const;
};
