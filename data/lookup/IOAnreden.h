#pragma once
// The table object of the salutations (VGANREDEN).

#include "lookup/Anrede.h"
#include "core/IOLookupTable.h"

class CIOAnreden : public CIOLookupTable {
public:
    explicit CIOAnreden(CExDatabase* pDB);

    // 0 row read (or key 0: nothing runs), 100 no such row; the record is emptied first.
    int Read(int key, CAnrede* pRecord);
    // Keys and names ordered by name; answers the last fetch's code (100 after the last row).
    int List(QList<uint32_t>* keys, QStringList* texts);
    int ListIds(QList<uint32_t>* keys);
    // The whole table in one block fetch, ordered by name.
    void BulkList(QList<int32_t>* keys, QList<int32_t>* letterSalutations, QStringList* texts);
    // The key written, 0 refused, -1 not written.
    int Add(CAnrede* pRecord, bool newNumber);
    // 1 written, 0 refused or not written.
    int Modify(CAnrede* pRecord);
    // A new record named `text`; answers the note when the name had to be cut.
    QString MakeNew(CAnrede* pRecord, const QString& text, const CLogIn* pLogIn);
    QString CreatedText(const CAnrede& record) const;
};
