#pragma once
// One row of the older postcode table PLZ, which nothing reads any more.

#include "core/RecordFields.h"

#include <memory>

class CPLZ : public CTesCommonStruct {
public:
    TES_DECLARE_TEXT(PLZ, PLZ, 5)
    TES_DECLARE_TEXT(ORT, Ort, 50)

    static std::unique_ptr<CPLZ> CreateObject() { return std::make_unique<CPLZ>(); }
};
