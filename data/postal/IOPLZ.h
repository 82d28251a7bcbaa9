#pragma once
// The table object of PLZINT, the towns of a postcode per country: learning a new town,
// listing the towns of a postcode, rebuilding the table from the addresses, and the copy of the
// whole table into another database.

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
    // Adds every pair of postcode and town that the addresses use (street, post box and large
    // customer, each with the address's country) and PLZINT lacks: the number of rows added.
    // The addresses are read on `pReadDB` (the object's own connection when null), all of them
    // before the first insert; the inserts run in one transaction on the object's connection.
    // A pair with an empty part, or a part longer than its PLZINT column, is skipped. On an
    // empty or missing PLZINT message 901 and 0. The first argument is not used.
    int Update(int unused, CExDatabase* pReadDB);
    // The first town of `plz` into the emptied record: 0 read, 100 none, else the ODBC code.
    int Read(const QString& plz, CPLZINT* pPLZ);
    // Every postcode, by postcode (the second form copies them into `copy` too); the last
    // fetch code (100 after the last row).
    int List(QStringList* plzs) { return List(plzs, nullptr); }
    int List(QStringList* plzs, QStringList* copy);
    // The towns of a country and postcode, by name, for the caller's town choice; the last
    // fetch code (100 after the last row), or 0 when the statement could not run.
    int ListOrte(const QString& country, const QString& plz, QStringList* towns);
    // The countries that know the town under the postcode, by key; as ListOrte.
    int ListCountries(const QString& plz, const QString& town, QStringList* countries);
    // Replaces the rows of the target's PLZINT by those of the source's; as CIOBLZ::Import.
    int ImportPLZ(CIOPLZ* pSource, CIOPLZ* pTarget);

    int16_t m_nRetCode = 0;
    QString m_szSQL;

private:
    // Trims PLZ and ORT of the record; false when the country, the postcode or the town is
    // empty.
    static bool Complete(CPLZINT* pPLZ);
    // The first column of every row m_szSQL selects, trimmed, `width` characters wide.
    int ListColumn(int width, QStringList* values);

    CExDatabase* m_pDB;
};
