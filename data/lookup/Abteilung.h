#pragma once
// One department name (table VGABTEILUNGEN, key AbtNr).

#include "core/RecordFields.h"

// clang-format off
#define TES_ABTEILUNG_FIELDS(INT, TEXT, CUSTOM) \
    INT(AbtNr, AbtNr) \
    TEXT(AbtBez, AbtBez, 40) \
    TEXT(CREATEUSER, CreateUser, 40) \
    TEXT(MODIFYUSER, ModifyUser, 40) \
    TEXT(CREATEDATE, CreateDate, 20) \
    TEXT(MODIFYDATE, ModifyDate, 20)
// clang-format on

class CAbteilung : public CTesCommonStruct {
public:
    TES_ABTEILUNG_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CAbteilung, TES_ABTEILUNG_FIELDS)
};
