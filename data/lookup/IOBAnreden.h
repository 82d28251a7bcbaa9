#pragma once
// The table object of the letter-salutation rules (VGBRIEFANREDEN).

#include "core/IOLookupTable.h"
#include "lookup/BAnrede.h"

class CIOBAnreden : public CIOLookupTable {
public:
    explicit CIOBAnreden(CExDatabase* pDB);

    int Read(int key, CBAnrede* pRecord);
    // Every row whole in the order of List, in one statement; a row with a text longer than
    // its column is left out, as Read refuses it. Answers the last fetch's code.
    int ReadAll(QList<CBAnrede>* rows);
    int List(QList<uint32_t>* keys, QStringList* texts);
    int ListIds(QList<uint32_t>* keys);
    void BulkList(QList<int32_t>* keys, QStringList* texts);
    int Add(CBAnrede* pRecord, bool newNumber);
    int Modify(CBAnrede* pRecord);
    // Deletes the row of the record's key under the table lock (the record's ModifyUser must
    // hold it, message 337 otherwise): 1 deleted, 0 refused or not committed. The salutations
    // that named it link none afterwards (BANR 0, in the same transaction), so that a letter
    // salutation that takes the number later is not linked to them.
    int Delete(const CBAnrede& record);
    QString MakeNew(CBAnrede* pRecord, const QString& text, const CLogIn* pLogIn);
    QString CreatedText(const CBAnrede& record) const;

private:
    static QList<Column> Columns(CBAnrede& r);
};
