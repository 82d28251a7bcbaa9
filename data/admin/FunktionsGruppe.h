#pragma once
// A group of functions: two numbers and a name. Kept with the user records; nothing stores it.

#include "TesCommonStruct.h"

class CFunktionsGruppe : public CTesCommonStruct {
public:
    TES_INT_FIELD(Nr1, 0)
    TES_INT_FIELD(Nr2, 0)
    TES_TEXT_FIELD(Text, 60)

    // The number of the group is its second one.
    bool SetNr(int32_t value) { return SetNr2(value); }

protected:
    // The setter of Text hides the base's worker of the same name.
    using CTesCommonStruct::SetText;
};
