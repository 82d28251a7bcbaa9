#pragma once
// The processes (VORGANG): named groups of contact events with a free text. A new process
// takes the smallest free number up to the limit through the base's Add.
//
// The table lock is "VORGANG": the editor of the processes takes it before it changes or
// deletes one.

#include "core/TesCommonObj.h"

class CIOVorgang : public CTesCommonObj {
public:
    CIOVorgang(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit);
    template <class Logon, class = decltype(std::declval<Logon&>().GetDB1())>
    CIOVorgang(CLogIn* pLogIn, Logon* pLogon, int lockMode, int numberLimit)
        : CIOVorgang(pLogIn, pLogon ? pLogon->GetDB1() : nullptr, lockMode, numberLimit) {}

    bool SetVorgangBez(const QString& text) { return CutText(text, 100, VORGANGBEZ); }
    bool SetDetails(const QString& text) { return CutText(text, 250, DETAILS); }
    QString GetVorgangBez() const { return FieldText(VORGANGBEZ); }
    QString GetDetails() const { return FieldText(DETAILS); }

    // Copies the name and the details only: table, statements, key and audit columns stay.
    CIOVorgang& operator=(const CIOVorgang& other);

    // Deletes the process of the key NR for the logged-on user, who must hold the table lock
    // (otherwise message 337). The history rows of the process are detached (VORGANG -1) in the
    // same transaction, so that a refused or failed delete leaves them on their process. 1
    // deleted, 0 not.
    int Delete();
    // Whether the writer holds the table lock the editor of the processes takes (otherwise
    // message 337): the editor asks before it adds or changes a process, which the generic
    // Add and Modify do not ask in this lock mode.
    bool HoldsTableLock(const QString& writer);

    QString VORGANGBEZ;
    QString DETAILS;
};
