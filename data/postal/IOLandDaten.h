#pragma once
// The table object of LKZL, the countries. Beside reading and writing rows it can hold the
// whole table in memory (BulkLoad) and answer a country from there (LookUp): the address
// formatter asks for the country of every address it formats.

#include "core/TableSqlSize.h"
#include "postal/LandDaten.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CExDatabase;
class CLogIn;

class CIOLandDaten {
public:
    CIOLandDaten(CExDatabase* pDB, CLogIn* /*pLogIn*/) : m_pDB(pDB) {}
    virtual ~CIOLandDaten() = default;
    CIOLandDaten(const CIOLandDaten&) = delete;
    CIOLandDaten& operator=(const CIOLandDaten&) = delete;

    int Lock(const QString& user);
    int Unlock(const QString& user);

    // Appends the whole table, ordered by ID, to the in-memory copy; true when it was read.
    bool BulkLoad();
    // The country of `key` from the in-memory copy (exact, case counts); an unknown key leaves
    // the record empty. Always true; no statement runs.
    bool LookUp(const QString& key, CLandDaten* pLand) const;
    // Appends one country to the in-memory copy, as the block read does for each row.
    void Remember(const CLandDaten& land);

    // 0 found, 100 not found, else the failing ODBC code.
    int Read1(const QString& key, CLandDaten* pLand);
    int ListIds(QStringList* keys);
    int ListById(QStringList* keys, QStringList* names);
    // ID and LAND of every row, by LAND when `byName`, else by ID.
    int List1(QStringList* keys, QStringList* names, bool byName);
    // The layout columns of every row by ID: the P.O.-box label ("POB" when empty) and a switch
    // text of six characters (STRASSENKONV, ORTKONV, PFPLZ, PFORT, GKPLZ, GKORT; a blank for an
    // empty one). True when every row was read.
    bool List2(QStringList* keys, QStringList* labels, QStringList* names, QStringList* switches);
    // List2's lists from the in-memory copy, which BulkLoad read in the same order; false, and
    // the lists untouched, when the copy was not read whole. No statement runs.
    bool LoadedList2(QStringList* keys, QStringList* labels, QStringList* names,
                     QStringList* switches) const;

    // Inserts the country unless its ID exists: 0, or -1 when the commit failed. With
    // `checkLock` the writer (ModifyUser) must hold the table lock (message 337 otherwise).
    int Add(CLandDaten* pLand, bool checkLock);
    // The editor's insert: Add under the table lock, answering 1 when the row went in and 0
    // when it was refused, the ID exists or the commit failed.
    int Insert(CLandDaten* pLand);
    int Modify(CLandDaten* pLand);
    // Updates the row of `formerKey` under the table lock. A changed key is carried to the
    // addresses, postcodes and country settings that use the former one, in the same
    // transaction; a new key that another country already has is refused. 1 written, else 0.
    int ModifyId(const QString& formerKey, CLandDaten* pLand);
    // Deletes the country's row under the table lock (the record's ModifyUser must hold it,
    // message 337 otherwise): 1 deleted, 0 refused or not committed.
    int Delete(const CLandDaten& land);
    // The key of the country that carried `oldKey` in an older stock (OLDID); empty when none
    // does or the statement failed.
    QString ReadID(const QString& oldKey);
    // Who created and changed the row (message 358); `flag` changes nothing.
    QString CreatedText(const CLandDaten& land, bool flag = false) const;
    // A new country named `name` (cut to 50 with "*"); returns the note of the cut, if any.
    QString MakeNew(CLandDaten* pLand, const QString& name, CLogIn* pLogIn);

    int16_t m_nRetCode = 0;
    QString m_strLastSQL;
    QString m_szSQL;

private:
    CExDatabase* m_pDB;

    // The in-memory copy; position i of every list is one country.
    QStringList m_ids, m_kennz, m_vaz, m_land, m_postfachName, m_strassenKonv, m_ortKonv, m_pfPlz,
        m_pfOrt, m_gkPlz, m_gkOrt, m_plzDatei, m_oldId, m_createUser, m_modifyUser, m_createDate,
        m_modifyDate;
    QList<int32_t> m_windowsPointer;
    // BulkLoad read the whole table.
    bool m_bLoaded = false;
};
