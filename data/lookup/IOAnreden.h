#pragma once
// The table object of the salutations (VGANREDEN).

#include "core/IOLookupTable.h"
#include "lookup/Anrede.h"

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
    // Deletes the row of the record's key under the table lock (the record's ModifyUser must
    // hold it, message 337 otherwise): 1 deleted, 0 refused or not committed.
    int Delete(const CAnrede& record);
    // A new record named `text`; answers the note when the name had to be cut.
    QString MakeNew(CAnrede* pRecord, const QString& text, const CLogIn* pLogIn);
    QString CreatedText(const CAnrede& record) const;
};
