/*
 * Holds one profession row as a number and width-limited texts, all of which Clear returns to
 * their initial values.
 */
#pragma once
// A profession (VGBERUFE).

#include "TesCommonStruct.h"

class CBeruf : public CTesCommonStruct {
public:
    TES_INT_FIELD(BerufNr, 0)
    TES_TEXT_FIELD(BerufBez, 50)
    TES_TEXT_FIELD(CreateUser, 40)
    TES_TEXT_FIELD(ModifyUser, 40)
    TES_TEXT_FIELD(CreateDate, 20)
    TES_TEXT_FIELD(ModifyDate, 20)

    void Clear() { *this = CBeruf(); }
};
