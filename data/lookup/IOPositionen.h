#pragma once
// The table object of the positions (VGPOSITIONEN). Besides the lookup operations it reads the
// whole table with every column in one block fetch, which the address formatting loads once.

#include "core/IOLookupTable.h"
#include "lookup/Position.h"

class CIOPositionen : public CIOLookupTable {
public:
    explicit CIOPositionen(CExDatabase* pDB);

    // The record is emptied first (flags "n").
    int Read(int key, CPosition* pRecord);
    int List(QList<uint32_t>* keys, QStringList* texts);
    int ListIds(QList<uint32_t>* keys);
    void BulkList(QList<int32_t>* keys, QStringList* texts);
    // Every row, ordered by POSITIONBEZ, into thirteen parallel arrays in column order. Answers
    // the code of the last step (0 also for an empty table); on failure every array is empty.
    int BulkRead(QList<int32_t>* positionNr, QStringList* positionBez, QStringList* posGebBez,
                 QStringList* mitVorname, QStringList* mitNachname, QStringList* mitKurztitel1,
                 QStringList* mitLangtitel1, QStringList* mitKurztitel2, QStringList* mitLangtitel2,
                 QStringList* createUser, QStringList* createDate, QStringList* modifyUser,
                 QStringList* modifyDate);
    int Add(CPosition* pRecord, bool newNumber);
    int Modify(CPosition* pRecord);
    // Deletes the row of the record's key under the table lock (the record's ModifyUser must
    // hold it, message 337 otherwise): 1 deleted, 0 refused or not committed.
    int Delete(const CPosition& record);
    // The text becomes PositionBez; PosGebBez stays empty and every flag "n".
    QString MakeNew(CPosition* pRecord, const QString& text, const CLogIn* pLogIn);
    QString CreatedText(const CPosition& record) const;
};
