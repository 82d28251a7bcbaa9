#pragma once
// The table object of the titles (VGTITEL).

#include "core/IOLookupTable.h"
#include "lookup/Titel.h"

class CIOTitel : public CIOLookupTable {
public:
    explicit CIOTitel(CExDatabase* pDB);

    int Read(int key, CTitel* pRecord);
    // Every row whole in the order of List, in one statement; a row with a text longer than
    // its column is left out, as Read refuses it. Answers the last fetch's code.
    int ReadAll(QList<CTitel>* rows);
    int List(QList<uint32_t>* keys, QStringList* texts);
    int ListIds(QList<uint32_t>* keys);
    // Keys, short and long forms ordered by the short form; an empty long form is given as
    // the short form.
    void BulkList(QList<int32_t>* keys, QStringList* shortForms, QStringList* longForms);
    int Add(CTitel* pRecord, bool newNumber);
    int Modify(CTitel* pRecord);
    // Deletes the row of the record's key under the table lock (the record's ModifyUser must
    // hold it, message 337 otherwise): 1 deleted, 0 refused or not committed.
    int Delete(const CTitel& record);
    // The text becomes the short form (cut at its 20 characters); the long form stays empty.
    QString MakeNew(CTitel* pRecord, const QString& text, const CLogIn* pLogIn);
    QString CreatedText(const CTitel& record) const;

private:
    static QList<Column> Columns(CTitel& r);
};
