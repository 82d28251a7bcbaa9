#pragma once
// A kind of communication entry (KOMMUNIKATION): row n names communication field n (1 to 25)
// of every address. Lists show the kinds by ascending KOMMPRIOR; KOMMSTATUS 1 marks a
// telephone number; KOMMFEST "1" marks the field as fixed.

#include "LookupRecord.h"

class CKommMedium : public CTesCommonStruct {
public:
    TES_INT_FIELD(KommNr, 0)
    TES_INT_FIELD(KommPrior, 0)
    TES_INT_FIELD(KommStatus, 0)
    TES_INT_FIELD(KommCheck, 0)
    TES_INT_FIELD(AktUser, 0)
    TES_LOOKUP_TEXT(KommBez, 40)
    TES_LOOKUP_TEXT(KommFest, 1)
    TES_LOOKUP_TEXT(CreateUser, 40)
    TES_LOOKUP_TEXT(ModifyUser, 40)
    TES_LOOKUP_TEXT(CreateDate, 20)
    TES_LOOKUP_TEXT(ModifyDate, 20)

    void Clear() { *this = CKommMedium(); }
};
