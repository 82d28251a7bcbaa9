#pragma once
// A kind of communication entry (KOMMUNIKATION): row n names communication field n (1 to 25)
// of every address. Lists show the kinds by ascending KOMMPRIOR; KOMMSTATUS 1 marks a
// telephone number; KOMMFEST "1" marks the field as fixed.

#include "TesCommonStruct.h"

class CKommMedium : public CTesCommonStruct {
public:
    TES_INT_FIELD(KommNr, 0)
    TES_INT_FIELD(KommPrior, 0)
    TES_INT_FIELD(KommStatus, 0)
    TES_INT_FIELD(KommCheck, 0)
    TES_INT_FIELD(AktUser, 0)
    TES_TEXT_FIELD(KommBez, 40)
    TES_TEXT_FIELD(KommFest, 1)
    TES_TEXT_FIELD(CreateUser, 40)
    TES_TEXT_FIELD(ModifyUser, 40)
    TES_TEXT_FIELD(CreateDate, 20)
    TES_TEXT_FIELD(ModifyDate, 20)

    void Clear() { *this = CKommMedium(); }
};
