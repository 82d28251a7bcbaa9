#pragma once
// The table object of the gift articles (GVARTIKEL): one article read, the articles listed by
// name for the gift dialogs, and the writes of the gift editors (under the lock "ARTIKEL"), the
// import and the synchronisation (direct).

#include "address/GVArtikel.h"
#include "address/IOGiftTable.h"

class CLogIn;

class CIOGVArtikel : public CIOGiftTable {
public:
    // An object without a connection; no operation may run before m_pDB is set.
    CIOGVArtikel() : CIOGVArtikel(nullptr) {}
    explicit CIOGVArtikel(CExDatabase* pDB);

    // Empties the record and reads the article; the fetch's code (SQL_NO_DATA: no such article).
    int Read(int artNr, CGVArtikel* pRecord);
    // Numbers and names of every article, ordered by name; the code of the last fetch.
    int List(QList<uint32_t>* numbers, QStringList* names);
    int ListNr(QList<uint32_t>* numbers);

    // With `check` under the login's lock and the smallest free number, otherwise under the
    // record's ArtNr. The number written; 0 refused (message 337) or none free (message 334);
    // -1 not written.
    int Add(const CLogIn& login, CGVArtikel* pRecord, bool check = true);
    // Add without the lock and without the DBINFO row.
    int AddDirect(CGVArtikel* pRecord, bool newNumber = true);
    // 1 written, 0 refused (message 337) or not written.
    int Modify(const CLogIn& login, const CGVArtikel& record);
    int ModifyDirect(const CGVArtikel& record);
    // The article and every gift of it, under the lock: 1 deleted, 0 refused or not written.
    int Delete(const CLogIn& login, const CGVArtikel& record);
    // Empties the record and gives it the name (see NewName); the number the synchronisation
    // passes along is not used.
    QString MakeNew(CGVArtikel* pRecord, const QString& name, int = 0);

protected:
    int UsedNumbers(QList<uint32_t>* numbers) override { return ListNr(numbers); }

private:
    QString InsertSQL(const CGVArtikel& record) const;
    QString UpdateSQL(const CGVArtikel& record) const;
};
