#pragma once
// One bank of BLZ: its bank code and name.

#include "core/RecordFields.h"

class CBLZ : public CTesCommonStruct {
public:
    TES_DECLARE_TEXT(BLZ, BLZ, 10)
    TES_DECLARE_TEXT(BANK, Bank, 150)
};
