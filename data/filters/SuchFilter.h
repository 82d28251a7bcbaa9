#pragma once
// One search filter (table SUCHFILTER): up to ten criteria, each a field, a value and a
// comparison code.

#include "core/RecordFields.h"

// clang-format off
#define TES_SUCHFILTER_FIELDS(INT, TEXT, CUSTOM) \
    INT(FILTERNR, FilterNr) \
    INT(USERNR, UserNr) \
    INT(MAKEGLOBAL, MakeGlobal) \
    INT(FELDNR1, FeldNr1) \
    INT(FELDNR2, FeldNr2) \
    INT(FELDNR3, FeldNr3) \
    INT(FELDNR4, FeldNr4) \
    INT(FELDNR5, FeldNr5) \
    INT(FELDNR6, FeldNr6) \
    INT(FELDNR7, FeldNr7) \
    INT(FELDNR8, FeldNr8) \
    INT(FELDNR9, FeldNr9) \
    INT(FELDNR10, FeldNr10) \
    TEXT(NAME, Name, 40) \
    TEXT(SEMAPHORE, Semaphore, 40) \
    TEXT(INUSE, InUse, 20) \
    TEXT(KRIT1, Krit1, 40) \
    TEXT(KRIT2, Krit2, 40) \
    TEXT(KRIT3, Krit3, 40) \
    TEXT(KRIT4, Krit4, 40) \
    TEXT(KRIT5, Krit5, 40) \
    TEXT(KRIT6, Krit6, 40) \
    TEXT(KRIT7, Krit7, 40) \
    TEXT(KRIT8, Krit8, 40) \
    TEXT(KRIT9, Krit9, 40) \
    TEXT(KRIT10, Krit10, 40) \
    TEXT(WIE1, Wie1, 1) \
    TEXT(WIE2, Wie2, 1) \
    TEXT(WIE3, Wie3, 1) \
    TEXT(WIE4, Wie4, 1) \
    TEXT(WIE5, Wie5, 1) \
    TEXT(WIE6, Wie6, 1) \
    TEXT(WIE7, Wie7, 1) \
    TEXT(WIE8, Wie8, 1) \
    TEXT(WIE9, Wie9, 1) \
    TEXT(WIE10, Wie10, 1) \
    TEXT(CREATEUSER, CreateUser, 40) \
    TEXT(MODIFYUSER, ModifyUser, 40) \
    TEXT(CREATEDATE, CreateDate, 20) \
    TEXT(MODIFYDATE, ModifyDate, 20)
// clang-format on

class CSuchFilter : public CTesCommonStruct {
public:
    TES_SUCHFILTER_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CSuchFilter, TES_SUCHFILTER_FIELDS)

    int32_t GetFeldNr3() const { return FELDNR3; }
};
