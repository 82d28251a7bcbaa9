#pragma once
// A salutation (VGANREDEN) as written on an address, with the letter-salutation rule it uses.

#include "LookupRecord.h"

class CAnrede : public CTesCommonStruct {
public:
    TES_INT_FIELD(AnredeNr, 0)
    TES_INT_FIELD(BANr, 0)
    TES_LOOKUP_TEXT(AnredeBez, 50)
    TES_LOOKUP_TEXT(CreateUser, 40)
    TES_LOOKUP_TEXT(ModifyUser, 40)
    TES_LOOKUP_TEXT(CreateDate, 20)
    TES_LOOKUP_TEXT(ModifyDate, 20)

    void Clear() { *this = CAnrede(); }
};
