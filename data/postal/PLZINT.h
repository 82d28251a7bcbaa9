#pragma once
// One town of PLZINT: a country key, a postcode and one of its towns.

#include "core/RecordFields.h"

class CPLZINT : public CTesCommonStruct {
public:
    TES_DECLARE_TEXT(ID, ID, 3)
    TES_DECLARE_TEXT(PLZ, PLZ, 15)
    TES_DECLARE_TEXT(ORT, Ort, 50)
};
