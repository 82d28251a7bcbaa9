#pragma once
// One attribute (table ATTRIBUTE): a named mark of addresses. Its number 1 to 500 is also its
// place in the two flag strings of TESATTR and ATTRIBUTSFILTER (ATTRNR1 holds 1 to 250,
// ATTRNR2 251 to 500).

#include "core/RecordFields.h"

// clang-format off
#define TES_ATTRIBUT_FIELDS(INT, TEXT, CUSTOM) \
    INT(ATTRNR, AttrNr) \
    INT(ATTRLEVEL, AttrLevel) \
    INT(AKTUSER, AktUser) \
    TEXT(AttrBez, AttrBez, 40) \
    TEXT(AttrBeschreibung, AttrBeschreibung, 200) \
    TEXT(AttrWarntext, AttrWarntext, 200) \
    TEXT(AttrWarnDel, AttrWarnDel, 1) \
    TEXT(AttrEinmalig, AttrEinmalig, 1) \
    TEXT(CreateUser, CreateUser, 40) \
    TEXT(ModifyUser, ModifyUser, 40) \
    TEXT(CreateDate, CreateDate, 20) \
    TEXT(ModifyDate, ModifyDate, 20)
// clang-format on

class CAttribut : public CTesCommonStruct {
public:
    TES_ATTRIBUT_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CAttribut, TES_ATTRIBUT_FIELDS)

    void Clear() { *this = CAttribut(); }
};
