#pragma once
// One note of an address (table TESNOTIZ, key TESNR and NOTIZNR): up to 1000 characters in four
// pieces of 250, also serving as follow-up (VORLAGE) and appointment.

#include "core/RecordFields.h"

// clang-format off
#define TES_NOTIZ_FIELDS(INT, TEXT, CUSTOM) \
    INT(TESNR, TesNr) \
    INT(NOTIZNR, NotizNr) \
    INT(STUFE, Stufe) \
    INT(PRIVAT, Privat) \
    INT(WVUSERNR, WvUserNr) \
    TEXT(NOTIZ1, Notiz1, 250) \
    TEXT(NOTIZ2, Notiz2, 250) \
    TEXT(NOTIZ3, Notiz3, 250) \
    TEXT(NOTIZ4, Notiz4, 250) \
    TEXT(TAGDATUM, TagDatum, 8) \
    TEXT(VORLAGE, Vorlage, 8) \
    TEXT(WVENDE, WvEnde, 8) \
    TEXT(CreateUser, CreateUser, 40) \
    TEXT(ModifyUser, ModifyUser, 40) \
    TEXT(CreateDate, CreateDate, 20) \
    TEXT(ModifyDate, ModifyDate, 20)
// The fields with a read accessor: those the import of another stock copies.
#define TES_NOTIZ_GETTERS(GET) \
    GET(NOTIZ1, Notiz1) \
    GET(NOTIZ2, Notiz2) \
    GET(NOTIZ3, Notiz3) \
    GET(NOTIZ4, Notiz4) \
    GET(TAGDATUM, TagDatum) \
    GET(VORLAGE, Vorlage) \
    GET(WVENDE, WvEnde) \
    GET(CreateUser, CreateUser) \
    GET(ModifyUser, ModifyUser) \
    GET(CreateDate, CreateDate) \
    GET(ModifyDate, ModifyDate)
// clang-format on

class CNotiz : public CTesCommonStruct {
public:
    TES_NOTIZ_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CNotiz, TES_NOTIZ_FIELDS)
    TES_NOTIZ_GETTERS(TES_DECLARE_GETTER)
};
