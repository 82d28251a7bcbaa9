#pragma once
// The table object of PLZINT, the towns of a postcode per country: learning a new town,
// listing the towns of a postcode, and the copy of the whole table into another database.

#include "postal/PLZINT.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class CExDatabase;

class CIOPLZ {
public:
    explicit CIOPLZ(CExDatabase* pDB) : m_pDB(pDB) {}
    virtual ~CIOPLZ() = default;
    CIOPLZ(const CIOPLZ&) = delete;
    CIOPLZ& operator=(const CIOPLZ&) = delete;

    // Trims PLZ and ORT in the record and inserts the triple unless an equal row exists.
    // -1 when a part is empty, else the number of equal rows found (0 when it inserted).
    int AddIfNew(CPLZINT* pPLZ);
    // The towns of a country and postcode, by name, for the caller's town choice; the last
    // fetch code (100 after the last row), or 0 when the statement could not run.
    int ListOrte(const QString& country, const QString& plz, QStringList* towns);
    // Replaces the rows of the target's PLZINT by those of the source's; as CIOBLZ::Import.
    int ImportPLZ(CIOPLZ* pSource, CIOPLZ* pTarget);

    int16_t m_nRetCode = 0;
    QString m_szSQL;

private:
    CExDatabase* m_pDB;
};
