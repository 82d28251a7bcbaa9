#pragma once
// A salutation (VGANREDEN) as written on an address, with the letter-salutation rule it uses.

#include "TesCommonStruct.h"

class CAnrede : public CTesCommonStruct {
public:
    TES_INT_FIELD(AnredeNr, 0)
    TES_INT_FIELD(BANr, 0)
    TES_TEXT_FIELD(AnredeBez, 50)
    TES_TEXT_FIELD(CreateUser, 40)
    TES_TEXT_FIELD(ModifyUser, 40)
    TES_TEXT_FIELD(CreateDate, 20)
    TES_TEXT_FIELD(ModifyDate, 20)

    void Clear() { *this = CAnrede(); }
};
