#pragma once
// The table object of the field captions (FELDNAMEN, per field number and language) and of the
// field usage (FELDINFO, per field number): reads, the caption and usage arrays the main
// program keeps for its list columns, the preferred communication fields, the save of one
// caption, and the column expression of a field number.

#include "admin/Feldname.h"
#include "core/IOLookupTable.h"
#include "core/ListBatch.h"

// Entries of the arrays indexed by field number: 751 (0 to 750) in the main program, 251 in
// the two administration programs. A build sets it with -DFIELD_ARRAY_SIZE=n.
#ifndef FIELD_ARRAY_SIZE
#define FIELD_ARRAY_SIZE 751
#endif

class CIODBInfo;

class CIOFeldnamen : public CIOLookupTable {
public:
    enum { FieldArraySize = FIELD_ARRAY_SIZE };

    explicit CIOFeldnamen(CExDatabase* pDB);

    // Both rows of the number: 0 both read, 100 no FELDNAMEN row (nothing else is read, the
    // record stays cleared) or no FELDINFO row (the captions are filled all the same).
    int Read(int language, int fieldNumber, CFeldname* pRecord);
    // Field numbers in FELDNR order: kind 1 the German rows of fields in use, 2 all German
    // rows but of the usages "i" and "l", 3 those in use and the communication fields; any
    // other kind every row of every language.
    int List1(int kind, QList<uint32_t>& numbers);
    // The short captions of a language indexed by field number.
    int List2(int language, QStringList& shortCaptions);
    // Numbers and short captions of the German rows, by number.
    int List3(QList<uint32_t>& numbers, QStringList& shortCaptions);
    // Numbers and short captions of a language as two parallel lists.
    int List4(int language, QList<uint32_t>& numbers, QStringList& shortCaptions);

    // Captions, usages and fixed flags indexed by field number, and the preferred field of
    // each communication medium (a number stays untouched when no field qualifies). The
    // communication kinds are read on `pKommDB`, the logon's third connection (the object's
    // own connection when null).
    // `read`: the rows of FieldInfoList from a batch read; null: the list is read here.
    void ListFieldInfo(CExDatabase* pKommDB, int language, QStringList& captions,
                       QStringList& usages, QList<uint32_t>& fixedFlags, int* email, int* internet,
                       int* telephone, int* fax, int* sms, int* wap, int* mobile,
                       const QList<QStringList>* read = nullptr);
    void ListFields(CExDatabase* pKommDB, int language, QStringList& captions, QStringList& usages,
                    int* email, int* internet, int* telephone, int* fax, int* sms, int* wap,
                    int* mobile);
    // Number, short caption and usage of every field of the language that has both rows, in
    // FELDNR order, in one block fetch.
    int BulkListFieldInfo(QList<int32_t>& numbers, QStringList& shortCaptions, QStringList& usages,
                          int language);
    // BulkListFieldInfo's read as one list of a batch read, and the batch's rows of it.
    static CListBatch::List FieldInfoList(int language);
    static void TakeFieldInfo(const QList<QStringList>& rows, QList<int32_t>& numbers,
                              QStringList& shortCaptions, QStringList& usages);

    // Replaces the FELDNAMEN row of the record's number and language: 1 written, 0 refused
    // (message 337) or not written; the old row then stays as it was. FELDINFO is never
    // written here.
    int Save(CFeldname* pRecord, bool checkLock);
    // The same under the lock of `writer`, whatever the record's stamps say: the delivered
    // captions go back with the stamps they had.
    int SaveAs(CFeldname* pRecord, const QString& writer);
    int Add(CFeldname* pRecord) { return Save(pRecord, true); }
    int Add(CFeldname* pRecord, bool checkLock) { return Save(pRecord, checkLock); }
    int Modify(CFeldname* pRecord) { return Save(pRecord, true); }
    // A new record captioned `caption` (cut at 40 characters); answers the note of the cut.
    QString MakeNew(CFeldname& record, const QString& caption, const CLogIn* pLogIn);
    // Who created and changed the caption (message 358's lines), then the original caption and
    // short caption (message 360).
    QString CreatedText(const CFeldname& record) const;

    // The column expression of a field number for the address tables ("ADRESSEN.NAME"); some
    // fields name several columns, separated by ", ". Empty for numbers without a column.
    static QString FieldColumnName(int code);

private:
    // The replacement of the row, without a lock check.
    int Write(CIODBInfo& dbInfo, CFeldname* pRecord);
    int ListNumbers(QList<uint32_t>& numbers, const QString& context);
};
