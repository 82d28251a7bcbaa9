#pragma once
// One row of SAMMELPOOL: an address in a user's collection.

#include "TesCommonStruct.h"

class CSammelpool : public CTesCommonStruct {
public:
    int32_t USERNR = 0;
    int32_t TESNR = 0;

    bool SetUserNr(int32_t value) {
        USERNR = value;
        return true;
    }
    bool SetTesNr(int32_t value) {
        TESNR = value;
        return true;
    }
};
