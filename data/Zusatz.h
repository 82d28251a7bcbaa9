#pragma once
// A name suffix (VGZUSATZ) and what stands between the name and it in an address block: "_"
// is one blank; empty, or a text with a line break, puts the suffix on a line of its own.

#include "LookupRecord.h"

class CZusatz : public CTesCommonStruct {
public:
    TES_INT_FIELD(ZusatzNr, 0)
    TES_LOOKUP_TEXT(ZusatzBez, 50)
    TES_LOOKUP_TEXT(GetrenntMit, 5)
    TES_LOOKUP_TEXT(CreateUser, 40)
    TES_LOOKUP_TEXT(ModifyUser, 40)
    TES_LOOKUP_TEXT(CreateDate, 20)
    TES_LOOKUP_TEXT(ModifyDate, 20)

    void Clear() { *this = CZusatz(); }
};
