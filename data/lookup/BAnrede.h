#pragma once
// A letter-salutation rule (VGBRIEFANREDEN): the place (1 to 8, 0 left out) of each name part
// in the letter salutation.

#include "TesCommonStruct.h"

class CBAnrede : public CTesCommonStruct {
public:
    TES_INT_FIELD(BANr, 0)
    TES_INT_FIELD(Anrede, 0)
    TES_INT_FIELD(Vorname, 0)
    TES_INT_FIELD(Nachname, 0)
    TES_INT_FIELD(Position, 0)
    TES_INT_FIELD(Kurztitel1, 0)
    TES_INT_FIELD(Langtitel1, 0)
    TES_INT_FIELD(Kurztitel2, 0)
    TES_INT_FIELD(Langtitel2, 0)
    TES_TEXT_FIELD(BABez, 50)
    TES_TEXT_FIELD(CreateUser, 40)
    TES_TEXT_FIELD(ModifyUser, 40)
    TES_TEXT_FIELD(CreateDate, 20)
    TES_TEXT_FIELD(ModifyDate, 20)

    void Clear() { *this = CBAnrede(); }
};
