#pragma once
// One row of ADMINGRUPPE: a user group with its function and field rights.

#include "TesCommonStruct.h"

class CAdminGruppe : public CTesCommonStruct {
public:
    TES_INT_FIELD(GRUPPENR, 0)
    TES_INT_FIELD(MENUEANZEIGE, 0)
    TES_TEXT_FIELD(GruppeBez, 50)
    TES_TEXT_FIELD(Funktionen, 250)
    TES_TEXT_FIELD(Felder, 100)
    TES_TEXT_FIELD(Check1, 50)
    TES_TEXT_FIELD(CreateUser, 40)
    TES_TEXT_FIELD(ModifyUser, 40)
    TES_TEXT_FIELD(CreateDate, 20)
    TES_TEXT_FIELD(ModifyDate, 20)

    void Clear() { *this = CAdminGruppe(); }
};
