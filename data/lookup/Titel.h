#pragma once
// A title (VGTITEL). TitelStatus: 0 never in letter salutations, 1 only as the first title,
// any other value always. An empty long form means the short form.

#include "TesCommonStruct.h"

class CTitel : public CTesCommonStruct {
public:
    TES_INT_FIELD(TitelNr, 0)
    TES_INT_FIELD(TitelStatus, 0)
    TES_TEXT_FIELD(TitelKurzBez, 20)
    TES_TEXT_FIELD(TitelLangBez, 40)
    TES_TEXT_FIELD(CreateUser, 40)
    TES_TEXT_FIELD(ModifyUser, 40)
    TES_TEXT_FIELD(CreateDate, 20)
    TES_TEXT_FIELD(ModifyDate, 20)

    void Clear() { *this = CTitel(); }
};
