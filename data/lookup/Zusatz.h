#pragma once
// A name suffix (VGZUSATZ) and what stands between the name and it in an address block: "_"
// is one blank; empty, or a text with a line break, puts the suffix on a line of its own.

#include "TesCommonStruct.h"

class CZusatz : public CTesCommonStruct {
public:
    TES_INT_FIELD(ZusatzNr, 0)
    TES_TEXT_FIELD(ZusatzBez, 50)
    TES_TEXT_FIELD(GetrenntMit, 5)
    TES_TEXT_FIELD(CreateUser, 40)
    TES_TEXT_FIELD(ModifyUser, 40)
    TES_TEXT_FIELD(CreateDate, 20)
    TES_TEXT_FIELD(ModifyDate, 20)

    void Clear() { *this = CZusatz(); }
};
