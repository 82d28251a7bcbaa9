#pragma once
// One link from an address to another (table TESLINKS, key NR and LTESNR). Its lock marks have
// the widths of that table, as in DBINFO: SEMAPHORE 40 characters, INUSE 20.

#include "core/RecordFields.h"

// clang-format off
#define TES_TESLINK_FIELDS(INT, TEXT, CUSTOM) \
    INT(NR, Nr) \
    INT(LTESNR, LTesNr) \
    TEXT(KOMMENT, Komment, 255) \
    TEXT(SEMAPHORE, Semaphore, 40) \
    TEXT(INUSE, InUse, 20) \
    TEXT(CreateUser, CreateUser, 40) \
    TEXT(ModifyUser, ModifyUser, 40) \
    TEXT(CreateDate, CreateDate, 20) \
    TEXT(ModifyDate, ModifyDate, 20)
// clang-format on

class CTesLink : public CTesCommonStruct {
public:
    TES_TESLINK_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CTesLink, TES_TESLINK_FIELDS)
};
