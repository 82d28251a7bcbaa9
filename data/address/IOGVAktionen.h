#pragma once
// The table object of the gift campaigns (GVAKTION): one campaign read, the campaigns listed,
// all of them or those running on one day, and the writes of the gift editors (under the lock
// "AKTIONEN"), the import and the synchronisation (direct).

#include "address/GVAktion.h"
#include "address/IOGiftTable.h"

class CLogIn;

class CIOGVAktionen : public CIOGiftTable {
public:
    // An object without a connection; no operation may run before m_pDB is set.
    CIOGVAktionen() : CIOGVAktionen(nullptr) {}
    explicit CIOGVAktionen(CExDatabase* pDB);

    // Empties the record and reads the campaign; the fetch's code (SQL_NO_DATA: none).
    int Read(int aktionNr, CGVAktion* pRecord);
    // The numbers of the campaigns in the order of their names: all of them for an empty day,
    // otherwise those whose period ("%Y%m%d", both ends included) holds the day. The code of
    // the last fetch.
    int List(QList<uint32_t>* numbers, const QString& day);
    // Every campaign number, whatever its period.
    int ListIds(QList<uint32_t>* numbers) { return List(numbers, QString()); }
    // Numbers and names of every campaign, ordered by name.
    int ListAll(QList<uint32_t>* numbers, QStringList* names);

    // The writes as those of CIOGVArtikel, under the lock "AKTIONEN" and the key AktionNr.
    int Add(const CLogIn& login, CGVAktion* pRecord, bool check = true);
    int AddDirect(CGVAktion* pRecord, bool newNumber = true);
    int Modify(const CLogIn& login, const CGVAktion& record);
    int ModifyDirect(const CGVAktion& record);
    // The campaign and every gift of it, under the lock: 1 deleted, 0 refused or not written.
    int Delete(const CLogIn& login, const CGVAktion& record);
    QString MakeNew(CGVAktion* pRecord, const QString& name, int = 0);

protected:
    int UsedNumbers(QList<uint32_t>* numbers) override { return ListIds(numbers); }

private:
    QString InsertSQL(const CGVAktion& record) const;
    QString UpdateSQL(const CGVAktion& record) const;
};
