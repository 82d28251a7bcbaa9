#pragma once
// One country of LKZL: its key, name, short codes, P.O.-box label, the switches of its
// address layout and the audit fields. The switches PFPLZ, PFORT, GKPLZ and GKORT hold '1' for
// yes; '0', empty and one blank mean no.

#include "core/RecordFields.h"

class CLandDaten : public CTesCommonStruct {
public:
    TES_DECLARE_INT(WINDOWSPOINTER, WindowsPointer)
    TES_DECLARE_TEXT(ID, ID, 3)
    TES_DECLARE_TEXT(KENNZ, Kennz, 4)
    TES_DECLARE_TEXT(VAZ, VAZ, 4)
    TES_DECLARE_TEXT(LAND, Land, 50)
    TES_DECLARE_TEXT(POSTFACHNAME, PostfachName, 20)
    TES_DECLARE_TEXT(STRASSENKONV, StrassenKonv, 1)
    TES_DECLARE_TEXT(ORTKONV, OrtKonv, 1)
    TES_DECLARE_TEXT(PFPLZ, PFPLZ, 1)
    TES_DECLARE_TEXT(PFORT, PFOrt, 1)
    TES_DECLARE_TEXT(GKPLZ, GKPLZ, 1)
    TES_DECLARE_TEXT(GKORT, GKOrt, 1)
    TES_DECLARE_TEXT(PLZDATEI, PLZDatei, 250)
    TES_DECLARE_TEXT(OLDID, OldID, 3)
    TES_DECLARE_TEXT(CREATEUSER, CreateUser, 40)
    TES_DECLARE_TEXT(MODIFYUSER, ModifyUser, 40)
    TES_DECLARE_TEXT(CREATEDATE, CreateDate, 20)
    TES_DECLARE_TEXT(MODIFYDATE, ModifyDate, 20)

    QString GetID() const { return StripBlanked(ID); }

    void Clear() { *this = CLandDaten(); }
};
