#pragma once
// The table object of the letter-salutation rules (VGBRIEFANREDEN).

#include "lookup/BAnrede.h"
#include "core/IOLookupTable.h"

class CIOBAnreden : public CIOLookupTable {
public:
    explicit CIOBAnreden(CExDatabase* pDB);

    int Read(int key, CBAnrede* pRecord);
    int List(QList<uint32_t>* keys, QStringList* texts);
    int ListIds(QList<uint32_t>* keys);
    void BulkList(QList<int32_t>* keys, QStringList* texts);
    int Add(CBAnrede* pRecord, bool newNumber);
    int Modify(CBAnrede* pRecord);
    QString MakeNew(CBAnrede* pRecord, const QString& text, const CLogIn* pLogIn);
    QString CreatedText(const CBAnrede& record) const;
};
