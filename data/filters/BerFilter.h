#pragma once
// One range filter (table BEREICHSFILTER): up to ten fields, each between a lower and an upper
// bound.

#include "core/RecordFields.h"

// clang-format off
#define TES_BERFILTER_FIELDS(INT, TEXT, CUSTOM) \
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
    TEXT(VON1, Von1, 40) \
    TEXT(VON2, Von2, 40) \
    TEXT(VON3, Von3, 40) \
    TEXT(VON4, Von4, 40) \
    TEXT(VON5, Von5, 40) \
    TEXT(VON6, Von6, 40) \
    TEXT(VON7, Von7, 40) \
    TEXT(VON8, Von8, 40) \
    TEXT(VON9, Von9, 40) \
    TEXT(VON10, Von10, 40) \
    TEXT(BIS1, Bis1, 40) \
    TEXT(BIS2, Bis2, 40) \
    TEXT(BIS3, Bis3, 40) \
    TEXT(BIS4, Bis4, 40) \
    TEXT(BIS5, Bis5, 40) \
    TEXT(BIS6, Bis6, 40) \
    TEXT(BIS7, Bis7, 40) \
    TEXT(BIS8, Bis8, 40) \
    TEXT(BIS9, Bis9, 40) \
    TEXT(BIS10, Bis10, 40) \
    TEXT(CREATEUSER, CreateUser, 40) \
    TEXT(MODIFYUSER, ModifyUser, 40) \
    TEXT(CREATEDATE, CreateDate, 20) \
    TEXT(MODIFYDATE, ModifyDate, 20)
// clang-format on

class CBerFilter : public CTesCommonStruct {
public:
    TES_BERFILTER_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CBerFilter, TES_BERFILTER_FIELDS)

    int32_t GetFeldNr3() const { return FELDNR3; }
};
