#pragma once
// The table object of the users' collection pools (SAMMELPOOL): a stored set of address numbers
// per user that outlasts the logoff.

#include "address/Sammelpool.h"
#include "core/IOLookupTable.h"

#include <QList>
#include <cstdint>

class CLogIn;

class CIOSammelpool : public CIOLookupTable {
public:
    explicit CIOSammelpool(CExDatabase* pDB);

    // Empties `tesNrs` and appends the address numbers of the user's collection; the code of
    // the last fetch (SQL_NO_DATA after the last row).
    int List(const CLogIn& login, QList<uint32_t>* tesNrs);
    int ListUser(int32_t userNr, QList<uint32_t>* tesNrs);
    // Adds the addresses of `tesNrs` that the collection of record.USERNR does not hold yet, each
    // once, in one transaction. Afterwards `tesNrs` holds exactly the numbers added, in their
    // first order. False when they could not be written (then none was).
    bool AddList(const CSammelpool& record, QList<uint32_t>* tesNrs);
    // Puts record.TESNR into the collection of record.USERNR (a second time changes nothing).
    bool Add(const CSammelpool& record);
    // Removes the numbers of `tesNrs` from the collection of record.USERNR, nothing else.
    bool RemoveList(const CSammelpool& record, const QList<uint32_t>& tesNrs);
    bool Remove(const CSammelpool& record);
    // Empties the collection of the logged-on user, of user `userNr`.
    bool Clear(const CLogIn& login);
    bool ClearUser(int32_t userNr);
};
