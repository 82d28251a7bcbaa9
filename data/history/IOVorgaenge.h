#pragma once
// The processes (VORGANG): named groups of contact events with a free text. A new process
// takes the smallest free number up to the limit through the base's Add.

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

    QString VORGANGBEZ;
    QString DETAILS;
};
