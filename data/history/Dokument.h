#pragma once
// One document of an address (table TESDOKS, key TESNR and DOKNR): a file on disk linked to it.

#include "core/RecordFields.h"

// clang-format off
#define TES_DOKUMENT_FIELDS(INT, TEXT, CUSTOM) \
    INT(TESNR, TesNr) \
    INT(DOKNR, DokNr) \
    INT(STUFE, Stufe) \
    INT(PRIVAT, Privat) \
    INT(WVUSERNR, WvUserNr) \
    TEXT(NOTIZ, Notiz, 250) \
    TEXT(PATH, Path, 250) \
    TEXT(FILENAME, Filename, 250) \
    TEXT(VORLAGE, Vorlage, 8) \
    TEXT(CreateUser, CreateUser, 40) \
    TEXT(ModifyUser, ModifyUser, 40) \
    TEXT(CreateDate, CreateDate, 20) \
    TEXT(ModifyDate, ModifyDate, 20)
// clang-format on

class CDokument : public CTesCommonStruct {
public:
    TES_DOKUMENT_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CDokument, TES_DOKUMENT_FIELDS)
};
