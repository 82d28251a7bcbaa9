#pragma once
// The sender data of the office product (PELLFORM): one row per sender, keyed by the sender's
// address; the row of user -1 is the global default sender. Rows are written only by the
// holder of the table lock "PELLFORM".

#include "address/Pellform.h"
#include "core/IOLookupTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CExDatabase;
class CLogIn;

class CIOPellform : public CIOLookupTable {
public:
    enum { NameWidth = 50 };

    // An object without a connection, for a caller that sets m_pDB later; no operation may
    // run before.
    CIOPellform() : CIOPellform(nullptr) {}
    explicit CIOPellform(CExDatabase* pDB);

    // The sender of the address (-1: the global sender) with its address record; true when a
    // row was read. Otherwise the record is left cleared, its address empty.
    bool Read(int32_t tesNr, CPellform* record);
    // Senders by name. With `ownDepartment` and a login, only those whose address is in the
    // department of the user's own sender (all when the user has none). The global sender only
    // with `withGlobal`.
    void List(const CLogIn* pLogIn, QList<uint32_t>* tesNrs, QStringList* names, bool ownDepartment,
              bool withGlobal);
    void ListAll(QList<uint32_t>* tesNrs, QStringList* names) {
        List(nullptr, tesNrs, names, false, false);
    }
    // The same with the numbers appended to those `tesNrs` already holds (the names are the
    // list's alone).
    void ListAll(QList<uint32_t>* tesNrs, QStringList* names, bool append) {
        QList<uint32_t> listed;
        ListAll(&listed, names);
        if (!append)
            tesNrs->clear();
        tesNrs->append(listed);
    }
    void ListFor(const CLogIn& login, QList<uint32_t>* tesNrs, QStringList* names,
                 bool ownDepartment) {
        List(&login, tesNrs, names, ownDepartment, false);
    }
    // The sender of the PIN (any case) first, then the senders of its department, or with
    // `sameDepartment` false of every department of the department groups that contain it.
    // Empty when no sender has the PIN or its address cannot be read.
    void ListZF(const CLogIn& login, QList<uint32_t>* tesNrs, QStringList* names,
                const QString& pin, bool sameDepartment);
    // The address of the user's own sender, 0 when there is none.
    int32_t FindTesNrOfUser(const CLogIn& login);

    // Removes the sender of the record's address; for the global sender's record its row, or
    // with `all` every row. 1 deleted; 0 without the lock (message 337) or not written.
    int Delete(const CLogIn& login, const CPellform& record, bool all);
    // Replaces the sender's row by the record (Insert after the lock check).
    int Add(const CLogIn& login, const CPellform& record);
    // Removes the sender's former rows and inserts the record in one transaction, so that a
    // failed insert leaves the former row in place. 0 written or refused (message 337), -1 not
    // written. Without `replace` (filling a fresh copy) the row is only inserted, with no lock.
    int Insert(const CLogIn& login, const CPellform& record, bool replace = true);

    // Clears the record and gives it the name, cut to 49 characters and "*" when longer than
    // 50; the note on the cut, empty when nothing was cut.
    QString MakeNew(CPellform* record, const QString& name);

    // Empties every field and the address.
    static void Clear(CPellform* record);

private:
    QString DeleteSQL(const CPellform& record, bool all) const;
    QString InsertSQL(const CPellform& record) const;
    // Appends the rows of the statement (tesnr, name, usernr); `skip` is left out, and the
    // global sender unless `withGlobal`.
    void AppendRows(const QString& context, QList<uint32_t>* tesNrs, QStringList* names,
                    bool withGlobal, int32_t skip);
    // The department of the address, read with its row; false when it cannot be read.
    bool AddressOf(int32_t tesNr, CAdresse* adresse);
};
