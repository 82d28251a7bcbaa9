#pragma once
// The table object of the communication kinds (KOMMUNIKATION): kind n describes communication
// field n (1 to 25) of every address; lists come ordered by priority.

#include "core/IOLookupTable.h"
#include "lookup/KommMedium.h"

class CIOKommMedien : public CIOLookupTable {
public:
    enum { MaxKinds = 25 };

    explicit CIOKommMedien(CExDatabase* pDB);

    int Read(int key, CKommMedium* pRecord);
    // Keys and names ordered by KOMMPRIOR.
    int List(QList<uint32_t>* keys, QStringList* texts);
    int ListIds(QList<uint32_t>* keys);
    // The key written (1 to 25), 0 refused, -1 not written, -2 no key free.
    int Add(CKommMedium* pRecord, bool newNumber);
    int Modify(CKommMedium* pRecord);
    // Deletes the kind under the table lock and, in the same transaction, takes its field out
    // of every address (emptied), privacy release, range and search filter condition and output
    // format: 1 deleted, 0 refused (message 337) or not committed.
    int Delete(const CKommMedium& record);
    // A new kind: priority 25, no telephone, fixed, checked, no current user.
    QString MakeNew(CKommMedium* pRecord, const QString& text, const CLogIn* pLogIn);
    QString CreatedText(const CKommMedium& record) const;
};
