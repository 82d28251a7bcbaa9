#pragma once
// One sort filter (table SORTIERFILTER): up to five sort keys as field numbers.

#include "core/RecordFields.h"

// clang-format off
#define TES_SORTFILTER_FIELDS(INT, TEXT, CUSTOM) \
    INT(FILTERNR, FilterNr) \
    INT(USERNR, UserNr) \
    INT(MAKEGLOBAL, MakeGlobal) \
    INT(FELDNR1, FeldNr1) \
    INT(FELDNR2, FeldNr2) \
    INT(FELDNR3, FeldNr3) \
    INT(FELDNR4, FeldNr4) \
    INT(FELDNR5, FeldNr5) \
    TEXT(NAME, Name, 40) \
    TEXT(SEMAPHORE, Semaphore, 40) \
    TEXT(INUSE, InUse, 20) \
    TEXT(CREATEUSER, CreateUser, 40) \
    TEXT(MODIFYUSER, ModifyUser, 40) \
    TEXT(CREATEDATE, CreateDate, 20) \
    TEXT(MODIFYDATE, ModifyDate, 20)
// The fields with a read accessor: those the import of another stock copies, and the third sort
// key that the condition builders read.
#define TES_SORTFILTER_GETTERS(GET) \
    GET(NAME, Name) \
    GET(FELDNR1, FeldNr1) \
    GET(FELDNR3, FeldNr3) \
    GET(CREATEDATE, CreateDate) \
    GET(MODIFYDATE, ModifyDate)
// clang-format on

class CSortFilter : public CTesCommonStruct {
public:
    TES_SORTFILTER_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CSortFilter, TES_SORTFILTER_FIELDS)
    TES_SORTFILTER_GETTERS(TES_DECLARE_GETTER)
};
