#pragma once
// The common part of the gift articles and campaigns: at most 50 rows under the numbers 1 to 50,
// written by the gift editors under the table lock (the login's full name must hold it) or
// directly by the import and the synchronisation, and a deleted row takes its gifts along in
// the same transaction.

#include "core/IOLookupTable.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class CLogIn;

class CIOGiftTable : public CIOLookupTable {
public:
    enum { MaxRows = 50, NameWidth = 50 };

protected:
    // `table` is the name under which DBINFO guards the table.
    CIOGiftTable(CExDatabase* pDB, const QString& table) : CIOLookupTable(pDB, table) {}

    // Every number in use.
    virtual int UsedNumbers(QList<uint32_t>* numbers) = 0;

    // With a login the lock must be the login's and the number becomes the smallest free one
    // (stored as the DBINFO counter); `check` false keeps *key and compares no holder. Without
    // a login (the direct write) no DBINFO row is read: a new number is the smallest free one,
    // else *key. Answers the number, 0 refused or none free (message 334), -1 not written.
    int AddNumbered(const CLogIn* pLogIn, bool newNumber, int32_t* key,
                    const std::function<QString()>& insert);
    // With a login under its lock: 1 written, 0 refused (message 337) or not written.
    int ModifyNumbered(const CLogIn* pLogIn, const std::function<QString()>& update);
    // Under the login's lock: the row and every gift of it in one transaction, which a failed
    // statement rolls back whole. 1 deleted, 0 refused or not written.
    int DeleteWithGifts(const CLogIn& login, const QString& deleteRow, const QString& deleteGifts);
    // The name for a new row: cut to 49 characters and "*" when longer than NameWidth; answers
    // the note on the cut (message 812 and a line end), empty when nothing was cut.
    QString NewName(const QString& name, QString* target) const;
};
