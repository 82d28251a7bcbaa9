#pragma once
// One row of ADMINGRUPPE: a user group with its function and field rights.

#include "TesCommonStruct.h"
#include "TextColumn.h"

class CAdminGruppe : public CTesCommonStruct {
public:
    TES_INT_FIELD(GRUPPENR, 0)
    TES_INT_FIELD(MENUEANZEIGE, 0)
    TES_TEXT_COLUMN(GruppeBez, 50)
    TES_TEXT_COLUMN(Funktionen, 250)
    TES_TEXT_COLUMN(Felder, 100)
    TES_TEXT_COLUMN(Check1, 50)
    TES_TEXT_COLUMN(CreateUser, 40)
    TES_TEXT_COLUMN(ModifyUser, 40)
    TES_TEXT_COLUMN(CreateDate, 20)
    TES_TEXT_COLUMN(ModifyDate, 20)

    void Clear() { *this = CAdminGruppe(); }
};
