#pragma once
// A title (VGTITEL). TitelStatus: 0 never in letter salutations, 1 only as the first title,
// any other value always. An empty long form means the short form.

#include "LookupRecord.h"

class CTitel : public CTesCommonStruct {
public:
    TES_INT_FIELD(TitelNr, 0)
    TES_INT_FIELD(TitelStatus, 0)
    TES_LOOKUP_TEXT(TitelKurzBez, 20)
    TES_LOOKUP_TEXT(TitelLangBez, 40)
    TES_LOOKUP_TEXT(CreateUser, 40)
    TES_LOOKUP_TEXT(ModifyUser, 40)
    TES_LOOKUP_TEXT(CreateDate, 20)
    TES_LOOKUP_TEXT(ModifyDate, 20)

    void Clear() { *this = CTitel(); }
};
