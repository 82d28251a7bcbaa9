#pragma once
// The table object of the departments (VGABTEILUNGEN): names with their audit columns, keys 1
// to 250 under the table lock "VGABTEILUNGEN". No address refers to it; ADRESSEN.ABTEILUNG is
// a text of its own.

#include "core/IOLookupTable.h"
#include "lookup/Abteilung.h"

class CIOAbteilungen : public CIOLookupTable {
public:
    enum { MaxDepartments = 250 };

    // Without a connection: a placeholder on which every operation answers failure.
    CIOAbteilungen();
    explicit CIOAbteilungen(CExDatabase* pDB);

    int Lock(const QString& user);
    int Unlock(const QString& user);

    // Empties the record; 0 found, 100 no such row, else the failing ODBC code. Number 0
    // answers 0 at once without reading: it is no "found".
    int Read(int key, CAbteilung* pRecord);
    // Numbers and names ordered by name; the last fetch code (100 after the last row).
    int List1(QList<uint32_t>* keys, QStringList* names);
    int ListIds(QList<uint32_t>* keys);
    // Numbers and names in one block fetch; nothing for an empty table.
    void BulkList(QList<int32_t>* keys, QStringList* names);

    // Inserts the record under the smallest free number of 1 to 250, written into it: the
    // number, 0 refused (message 337) or none free (message 334), -1 not committed.
    int Add(CAbteilung* pRecord) { return Add(pRecord, true); }
    int Add(CAbteilung* pRecord, bool checkLock);
    // Name and modification stamp of the record's row: 1 written, 0 refused or not committed.
    int Modify(CAbteilung* pRecord);
    int Delete(const CAbteilung& record);

    QString CreatedText(const CAbteilung& record) const;
    // A new record named `name` (cut to 40 with "*"), stamped now by the logged-on user;
    // answers the note of the cut, empty when nothing was cut.
    QString MakeNew(CAbteilung* pRecord, const QString& name, const CLogIn* pLogIn);
};
