#pragma once
// One FELDNAMEN row of one language together with the FELDINFO row of the same field number.

#include "LookupRecord.h"

class CFeldname : public CTesCommonStruct {
public:
    TES_INT_FIELD(FeldNr, 0)
    TES_INT_FIELD(Language, 0)
    TES_INT_FIELD(Laenge, 0)
    TES_INT_FIELD(Nachkomma, 0)
    TES_INT_FIELD(FeldCheck, 0)
    TES_LOOKUP_TEXT(FeldBez, 40)
    TES_LOOKUP_TEXT(FeldKurz, 20)
    TES_LOOKUP_TEXT(OriginalFeldBez, 40)
    TES_LOOKUP_TEXT(OriginalFeldKurz, 20)
    TES_LOOKUP_TEXT(Nutzung, 1)
    TES_LOOKUP_TEXT(MussKannGesperrt, 1)
    TES_LOOKUP_TEXT(FeldTyp, 1)
    TES_LOOKUP_TEXT(DDEName, 20)
    TES_LOOKUP_TEXT(CreateUser, 40)
    TES_LOOKUP_TEXT(ModifyUser, 40)
    TES_LOOKUP_TEXT(CreateDate, 20)
    TES_LOOKUP_TEXT(ModifyDate, 20)

    void Clear() { *this = CFeldname(); }
};
