#pragma once
// One row of SAMMELPOOL: an address in a user's collection.

#include "TesCommonStruct.h"

class CSammelpool : public CTesCommonStruct {
public:
    TES_INT_FIELD(USERNR, 0)
    TES_INT_FIELD(TESNR, 0)
};
