#pragma once
// A profession (VGBERUFE).

#include "LookupRecord.h"

class CBeruf : public CTesCommonStruct {
public:
    TES_INT_FIELD(BerufNr, 0)
    TES_LOOKUP_TEXT(BerufBez, 50)
    TES_LOOKUP_TEXT(CreateUser, 40)
    TES_LOOKUP_TEXT(ModifyUser, 40)
    TES_LOOKUP_TEXT(CreateDate, 20)
    TES_LOOKUP_TEXT(ModifyDate, 20)

    void Clear() { *this = CBeruf(); }
};
