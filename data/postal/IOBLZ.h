#pragma once
// The table object of BLZ, the bank codes: the bank of a code, and the copy of the whole table
// from one database into another.

#include "postal/BLZ.h"

#include <QString>
#include <cstdint>

class CExDatabase;

class CIOBLZ {
public:
    explicit CIOBLZ(CExDatabase* pDB) : m_pDB(pDB) {}
    virtual ~CIOBLZ() = default;
    CIOBLZ(const CIOBLZ&) = delete;
    CIOBLZ& operator=(const CIOBLZ&) = delete;

    // The bank of `code`: 0 found, 100 not found (BANK empty), else the failing ODBC code. A
    // code stored with the trailing blank of older imports is found too.
    int Read(const QString& code, CBLZ* pBLZ);
    // Every bank code, by code (the second form copies them into `copy` too); the last fetch
    // code (100 after the last row).
    int List(QStringList* codes) { return List(codes, nullptr); }
    int List(QStringList* codes, QStringList* copy);
    // Replaces the row of the record's code and bank (delete, insert) in one transaction: 0
    // written, else the failing code. The first argument of the first form is not used.
    int Replace(int unused, const CBLZ& blz);
    int Replace(const CBLZ& blz) { return Replace(0, blz); }
    // Replaces the rows of the target's BLZ by those of the source's; the last fetch code (100
    // after the last row). No transaction: a failure midway leaves the rows copied so far.
    int Import(CIOBLZ* pSource, CIOBLZ* pTarget);

    int16_t m_nRetCode = 0;
    QString m_szSQL;

private:
    CExDatabase* m_pDB;
};
