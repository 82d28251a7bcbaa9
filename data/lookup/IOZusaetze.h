#pragma once
// The table object of the name suffixes (VGZUSATZ).

#include "core/IOLookupTable.h"
#include "lookup/Zusatz.h"

class CIOZusaetze : public CIOLookupTable {
public:
    explicit CIOZusaetze(CExDatabase* pDB);

    int Read(int key, CZusatz* pRecord);
    // Every row whole in the order of List, in one statement; a row with a text longer than
    // its column is left out, as Read refuses it. Answers the last fetch's code.
    int ReadAll(QList<CZusatz>* rows);
    int List(QList<uint32_t>* keys, QStringList* texts);
    int ListIds(QList<uint32_t>* keys);
    void BulkList(QList<int32_t>* keys, QStringList* texts);
    int Add(CZusatz* pRecord, bool newNumber);
    int Modify(CZusatz* pRecord);
    // Deletes the row of the record's key under the table lock (the record's ModifyUser must
    // hold it, message 337 otherwise): 1 deleted, 0 refused or not committed.
    int Delete(const CZusatz& record);
    QString MakeNew(CZusatz* pRecord, const QString& text, const CLogIn* pLogIn);
    QString CreatedText(const CZusatz& record) const;

private:
    static QList<Column> Columns(CZusatz& r);
};
