#pragma once
// One attribute filter (table ATTRIBUTSFILTER) over the 500 attribute flags of an address.
// ATTRNR1 holds one character for each of the attributes 1 to 250, ATTRNR2 for 251 to 500:
// "1" required, "2" excluded.

#include "core/RecordFields.h"

// clang-format off
#define TES_ATTRFILTER_FIELDS(INT, TEXT, CUSTOM) \
    INT(FILTERNR, FilterNr) \
    INT(USERNR, UserNr) \
    INT(MAKEGLOBAL, MakeGlobal) \
    INT(ANDMIT, AndMit) \
    INT(ANDOHNE, AndOhne) \
    TEXT(NAME, Name, 40) \
    TEXT(SEMAPHORE, Semaphore, 40) \
    TEXT(INUSE, InUse, 20) \
    TEXT(ATTRNR1, AttrNr1, 250) \
    TEXT(ATTRNR2, AttrNr2, 250) \
    TEXT(CREATEUSER, CreateUser, 40) \
    TEXT(MODIFYUSER, ModifyUser, 40) \
    TEXT(CREATEDATE, CreateDate, 20) \
    TEXT(MODIFYDATE, ModifyDate, 20)
// The fields with a read accessor: those the import of another stock copies.
#define TES_ATTRFILTER_GETTERS(GET) \
    GET(NAME, Name) \
    GET(ATTRNR1, AttrNr1) \
    GET(ATTRNR2, AttrNr2) \
    GET(CREATEDATE, CreateDate) \
    GET(MODIFYDATE, ModifyDate)
// clang-format on

class CAttrFilter : public CTesCommonStruct {
public:
    TES_ATTRFILTER_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CAttrFilter, TES_ATTRFILTER_FIELDS)
    TES_ATTRFILTER_GETTERS(TES_DECLARE_GETTER)
};
