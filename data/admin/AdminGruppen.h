#pragma once
// The table object of ADMINGRUPPE: reading and listing user groups, and adding, changing and
// deleting them under the table lock "ADMINGRUPPE". Groups 1 to 3 are built in and are never
// deleted.

#include "admin/AdminGruppe.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CExDatabase;
class CLogIn;

class CAdminGruppen {
public:
    // Group numbers run from 1 to this.
    static constexpr int MaxGroups = 50;
    // The highest of the built-in groups.
    static constexpr int LastBuiltIn = 3;

    CAdminGruppen(CExDatabase* pDB, CLogIn* pLogIn) : m_pDB(pDB), m_pLogIn(pLogIn) {}
    CAdminGruppen(const CAdminGruppen&) = delete;
    CAdminGruppen& operator=(const CAdminGruppen&) = delete;

    // 1 the lock is the holder's, 0 refused (the lock object has said why).
    int Lock(const QString& holder);
    int Unlock(const QString& holder);

    // The fetch's code: 0 read, 100 no such group. Group 0 is looked up like any other.
    int Read(int groupNr, CAdminGruppe* pGroup);
    // Numbers and names of all groups in the order of names; the last fetch's code.
    int List(QList<uint32_t>* numbers, QStringList* names);

    // The group number used (> 0), 0 when nothing was inserted (lock not held, no number
    // free), -1 when the write failed. With newNumber the writer, the record's ModifyUser, must
    // hold the table lock and the group gets the smallest free number up to 50; without, the
    // record's own number is inserted and the lock is not looked at.
    int Add(CAdminGruppe* pGroup, bool newNumber = true);
    // 1 written, 0 refused or not written; CREATEUSER and CREATEDATE stay as stored.
    int Modify(CAdminGruppe* pGroup);
    // 1 deleted (also when there was no such row), 0 refused or not written. A built-in group
    // gives 0 at once without a message; the caller moves the group's users first.
    int Delete(CAdminGruppe* pGroup);

    // Message 358 of the group's row.
    QString CreatedText(const CAdminGruppe& group) const;
    // Empties the record and fills it as a new group of that name, created now by the logged-on
    // user. The answer notes a name that had to be cut (message 812), empty otherwise.
    QString MakeNew(CAdminGruppe* pGroup, const QString& name, const CLogIn* pLogIn);

    int16_t m_nRetCode = 0;
    QString m_szSQL;

private:
    CExDatabase* m_pDB;
    CLogIn* m_pLogIn;
};
