#pragma once
// One stored import definition (table IMPORTFILTER, key FILTERNR).
// FELDZUORDNUNGEN holds one character per source column: the code of the assigned target plus 1,
// 255 for no target.

#include "core/RecordFields.h"

// clang-format off
#define TES_IMPORTFILTER_FIELDS(INT, TEXT, CUSTOM) \
    INT(FILTERNR, FilterNr) \
    INT(TYP, Typ) \
    INT(FELDTRENNER, FeldTrenner) \
    INT(SATZTRENNER, SatzTrenner) \
    INT(TEXTZEICHEN, TextZeichen) \
    TEXT(NAME, Name, 40) \
    TEXT(DATEI, Datei, 250) \
    TEXT(DRIVER, Driver, 50) \
    TEXT(FELDLAENGEN, FeldLaengen, 250) \
    TEXT(FELDZUORDNUNGEN, FeldZuordnungen, 250) \
    TEXT(CREATEUSER, CreateUser, 40) \
    TEXT(MODIFYUSER, ModifyUser, 40) \
    TEXT(CREATEDATE, CreateDate, 20) \
    TEXT(MODIFYDATE, ModifyDate, 20)
// clang-format on

class CImportFilter : public CTesCommonStruct {
public:
    TES_IMPORTFILTER_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CImportFilter, TES_IMPORTFILTER_FIELDS)
};
